// Raw blocks, C strings and the byte forms of numbers, for the front end.
#include "frontend/memory_utils.h"

#include <cmath>
#include <cstring>

#include "runtime/machine.h"

namespace {

// Hands the front end raw memory blocks and converts numbers to and from their bytes. Blocks come
// from EMalloc, and allocate and allocate_string return their addresses as atoms through
// address_to_atom. Byte results are built as new sequences, whose elements count from 1 while C
// arrays count from 0.
object byte_sequence(const unsigned char *bytes, int n) {
    s1 *s = NewS1(n);
    for (int i = 0; i < n; i++) Elems(s)[i + 1] = bytes[i];
    return MakeSeq(s);
}

}  // namespace

void *allocate_bytes(size_t n) { return EMalloc(n); }

// Copies exactly n bytes, so s needs no terminator of its own.
char *allocate_cstring(const char *s, size_t n) {
    auto *p = (char *)EMalloc(n + 1);
    memcpy(p, s, n);
    p[n] = 0;
    return p;
}

object address_to_atom(const void *p) {
    auto a = (uint64_t)(uintptr_t)p;
    // An address above MAXINT does not fit an integer object and is held as a double.
    if (a <= (uint64_t)MAXINT) return (object)a;
    return NewDouble((double)a);
}

void *atom_to_address(object a) {
    if (IsInt(a)) return (void *)(uintptr_t)(intptr_t)a;
    return (void *)(uintptr_t)(uint64_t)trunc_to_int64(machine_atom(a));
}

object allocate(object n) {
    double v = machine_atom(n);
    int64_t bytes = IsInt(n) ? n : trunc_to_int64(v);
    // A negative size gives 0 without allocating; -0.5 is truncated to 0 first and does allocate.
    if (bytes < 0) return 0;
    return address_to_atom(EMalloc((size_t)bytes));
}

object allocate_string(object s) {
    if (!IsSequence(s)) machine_atom_expected();
    s1 *p = SeqPtr(s);
    auto *block = (char *)EMalloc((size_t)p->length + 1);
    MakeCString(block, s);
    return address_to_atom(block);
}

// 258 gives {2, 1, 0, 0}. fmod keeps the sign of its left operand, and floor(-1 / 256) is again
// -1, so -1 gives {-1, -1, -1, -1}.
object int_to_bytes(object x) {
    double v = machine_atom(x);
    s1 *s = NewS1(4);
    double scale = 1.0;
    for (int k = 1; k <= 4; k++) {
        double r = std::fmod(std::floor(v / scale), 256.0);
        // Finite values give whole numbers in -255..255; an infinity or a
        // NaN gives NaN, which only a double can hold.
        Elems(s)[k] = std::isfinite(r) ? (object)r : NewDouble(r);
        scale *= 256.0;
    }
    return MakeSeq(s);
}

object atom_to_float64(object a) {
    double v = machine_atom(a);
    unsigned char bytes[8];
    memcpy(bytes, &v, 8);
    return byte_sequence(bytes, 8);
}

object atom_to_float32(object a) {
    float v = (float)machine_atom(a);
    unsigned char bytes[4];
    memcpy(bytes, &v, 4);
    return byte_sequence(bytes, 4);
}

object float32_to_atom(object s) {
    if (!IsSequence(s)) machine_atom_expected();
    s1 *p = SeqPtr(s);
    // Checked before the loop, which reads four elements whatever the length.
    if (p->length != 4) RTFatal("sequence has wrong length");
    unsigned char bytes[4];
    // The cast keeps the low eight bits, so -1 becomes 255.
    for (int i = 0; i < 4; i++) bytes[i] = (unsigned char)get_int(Elems(p)[i + 1]);
    float v;
    memcpy(&v, bytes, 4);
    return NewDouble((double)v);
}
