// Slices: reading s[start..end] and assigning to it, with the checks of
// both.
#include "runtime/sequences.h"
#include "values/failure.h"

namespace {

// A slice index: an integer, or a double truncated toward zero.
int32_t slice_index(object x, const char *not_atom_message) {
    if (IsInt(x)) return x;
    if (IsAtom(x)) return trunc_to_int32(DblValue(x));
    RTFatal("%s", not_atom_message);
}

struct SliceBounds {
    int32_t start, end, length;
};

SliceBounds checked_bounds(object s, object start, object end) {
    SliceBounds b;
    b.start = slice_index(start, "slice lower index is not an atom");
    b.end = slice_index(end, "slice upper index is not an atom");
    // Wraps only where the checks fail on an earlier rule.
    b.length = (int32_t)((uint32_t)b.end - (uint32_t)b.start + 1u);
    CheckSlice(s, b.start, b.end, b.length);
    return b;
}

}  // namespace

void CheckSlice(object s, int32_t start, int32_t end, int32_t length) {
    if (IsAtom(s)) RTFatal("attempt to slice an atom");
    if (start <= 0) RTFatal("slice lower index is less than 1 (%ld)", (long)start);
    if (end < 0) RTFatal("slice upper index is less than 0 (%ld)", (long)end);
    if (length < 0) RTFatal("slice length is less than 0 (%ld)", (long)length);
    int32_t n = SeqPtr(s)->length;
    if ((int64_t)start > (int64_t)n + 1 || (length > 0 && start > n))
        RTFatal("slice starts past end of sequence (%ld > %ld)", (long)start, (long)n);
    if (end > n) RTFatal("slice ends past end of sequence (%ld > %ld)", (long)end, (long)n);
}

void RHS_Slice(object *target, object s, object start, object end) {
    SliceBounds b = checked_bounds(s, start, end);
    s1 *seq = SeqPtr(s);
    int32_t n = seq->length, m = b.length;
    object *e = Elems(seq);
    // Words from the block's start to the last element: header (3 words
    // before element slots counted from 0), free leading slots, elements.
    int64_t last_word = 3 + ((int64_t)(seq->elems - to_offset(seq)) - 12) / 4 + n;
    if (*target == s && seq->refs == 1 && last_word < 8 * ((int64_t)m + 1)) {
        // Keep the slice in the same block: drop the elements outside it and
        // move `elems` forward over the dropped head.
        for (int32_t i = 1; i < b.start; i++) DeRef1(e[i]);
        for (int32_t i = b.end + 1; i <= n; i++) DeRef1(e[i]);
        SetElems(seq, e + (b.start - 1));
        seq->length = m;
        seq->spare += n - b.end;
        Elems(seq)[m + 1] = NOVALUE;
        return;
    }
    s1 *slice = NewS1(m);
    object *dst = Elems(slice);
    for (int32_t i = 1; i <= m; i++) {
        object x = e[b.start - 1 + i];
        Ref(x);
        dst[i] = x;
    }
    StoreCell(target, MakeSeq(slice));
}

void AssignSlice(object *cell, object start, object end, object value) {
    SliceBounds b = checked_bounds(*cell, start, end);
    s1 *seq = SeqPtr(*cell);
    if (seq->refs != 1) {
        seq = SequenceCopy(seq);
        *cell = MakeSeq(seq);
    }
    object *slot = Elems(seq) + b.start;  // element start
    int32_t m = b.length;
    if (IsAtom(value)) {
        if (IsBlock(value)) *RefsPtr(value) += m;
        for (int32_t i = 0; i < m; i++) StoreCell(&slot[i], value);
        return;
    }
    s1 *v = SeqPtr(value);
    if (v->length != m)
        RTFatal("lengths do not match on assignment to slice (%ld != %ld)", (long)m, (long)v->length);
    object *src = Elems(v) + 1;
    for (int32_t i = 0; i < m; i++) {
        object x = src[i];
        Ref(x);
        StoreCell(&slot[i], x);
    }
}
