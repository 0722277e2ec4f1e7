// Append, concatenation, slicing, comparison and element-wise arithmetic on
// long sequences.
#include <benchmark/benchmark.h>

#include "handoff/opcodes.h"
#include "runtime/arithmetic.h"
#include "runtime/sequences.h"

namespace {

// Times the run-time library's sequence operations and reports throughput in elements through
// SetItemsProcessed. Constructing region during static initialisation runs InitEMalloc before main
// can start a benchmark. Operands that stay unchanged are built once by integers() ahead of the
// timed loop, while a sequence that is grown or cut down is built afresh in each iteration and
// dropped with DeRef1. DoNotOptimize keeps the compiler from discarding results that nothing else
// reads.
struct Region {
    Region() { InitEMalloc(); }
};
const Region region;

// Elements are stored from index 1, so n = 3 gives {1, 2, 3}; n = 0 skips the loop.
object integers(int64_t n) {
    s1 *s = NewS1(n);
    for (int64_t i = 1; i <= n; i++) Elems(s)[i] = (object)i;
    return MakeSeq(s);
}

// Appending one by one to a private sequence: amortised constant time.
void BM_AppendPrivate(benchmark::State &state) {
    for (auto _ : state) {
        object s = MakeSeq(NewS1(0));
        for (int64_t i = 0; i < state.range(0); i++) Append(&s, s, (object)i);
        benchmark::DoNotOptimize(s);
        DeRef1(s);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendPrivate)->Arg(1000)->Arg(1000000);

void BM_PrependPrivate(benchmark::State &state) {
    for (auto _ : state) {
        object s = MakeSeq(NewS1(0));
        for (int64_t i = 0; i < state.range(0); i++) Prepend(&s, s, (object)i);
        benchmark::DoNotOptimize(s);
        DeRef1(s);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrependPrivate)->Arg(1000)->Arg(100000);

// a & b into a third variable: a new exact block each time.
void BM_ConcatNew(benchmark::State &state) {
    object a = integers(state.range(0)), b = integers(state.range(0));
    object target = NOVALUE;
    for (auto _ : state) Concat(&target, a, b);
    // Each pass takes n elements from a and n from b, so the argument 1000 counts as 2000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_ConcatNew)->Arg(1000)->Arg(1000000);

// s = s & short: in place into the spare room.
void BM_ConcatInPlace(benchmark::State &state) {
    object tail = integers(4);
    for (auto _ : state) {
        object s = integers(100);
        for (int64_t i = 0; i < state.range(0); i++) Concat(&s, s, tail);
        benchmark::DoNotOptimize(s);
        DeRef1(s);
    }
    // Each step adds the four elements of tail, 400000 items for the argument 100000. The 100
    // starting elements are built inside the timing but not counted.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_ConcatInPlace)->Arg(100000);

// s = s[2..$] repeatedly: elems moves forward, nothing is copied.
void BM_TailSliceInPlace(benchmark::State &state) {
    for (auto _ : state) {
        // Building the source is linear work that would blur the cost of the slices, so the clock
        // stops for it.
        state.PauseTiming();
        object s = integers(state.range(0));
        state.ResumeTiming();
        // n is both the upper bound and the current length. Slicing 2..n drops one element, so the
        // next pass must use n - 1; the loop ends with one element left.
        for (int32_t n = (int32_t)state.range(0); n > 1; n--) RHS_Slice(&s, s, 2, n);
        benchmark::DoNotOptimize(s);
        DeRef1(s);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TailSliceInPlace)->Arg(100000);

// t = s[2..$] with s shared: a copy each time.
void BM_SliceCopy(benchmark::State &state) {
    object s = integers(state.range(0));
    object t = NOVALUE;
    for (auto _ : state) RHS_Slice(&t, s, 2, (object)state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SliceCopy)->Arg(1000)->Arg(1000000);

void BM_CompareEqual(benchmark::State &state) {
    // Two separately built sequences with equal contents: no differing element can end the
    // comparison early.
    object a = integers(state.range(0)), b = integers(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(compare(a, b));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompareEqual)->Arg(1000)->Arg(1000000);

void BM_CompareNested(benchmark::State &state) {
    // {{1, 2}, {1, 2}, ...}: one descent per element.
    auto nested = [&] {
        s1 *s = NewS1(state.range(0));
        // Each element gets its own {1, 2}, so a and b share no inner sequence.
        for (int64_t i = 1; i <= state.range(0); i++) Elems(s)[i] = integers(2);
        return MakeSeq(s);
    };
    object a = nested(), b = nested();
    for (auto _ : state) benchmark::DoNotOptimize(compare(a, b));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompareNested)->Arg(100000);

void BM_FindInteger(benchmark::State &state) {
    object s = integers(state.range(0));
    // The sequence holds 1 to n, so -1 is never found and no match can cut the search short.
    for (auto _ : state) benchmark::DoNotOptimize(find(-1, s));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindInteger)->Arg(1000000);

void BM_PlusSequenceAtom(benchmark::State &state) {
    object s = integers(state.range(0));
    for (auto _ : state) {
        object r = binary_op(OP_PLUS, s, 1);
        benchmark::DoNotOptimize(r);
        DeRef1(r);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlusSequenceAtom)->Arg(1000)->Arg(1000000);

}  // namespace
