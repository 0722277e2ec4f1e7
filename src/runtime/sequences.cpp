// Concatenation, append, prepend and repeat.
#include "runtime/sequences.h"

#include "values/failure.h"

namespace {

inline bool is_private(const object *target, object s) {
    return *target == s && SeqPtr(s)->refs == 1;
}

// Copy elements up to (not including) the terminator, each counted once
// more; returns the slot after the last one written.
inline object *copy_counted(object *dst, const object *src) {
    for (object x; (x = *src) != NOVALUE; ++src) {
        Ref(x);
        *dst++ = x;
    }
    return dst;
}

// Bytes of free slots between the header and element 1.
inline size_t leading_bytes(const s1 *s) { return (size_t)(s->elems - to_offset(s)) - 12; }

// Make room in a private block whose spare room is used up: reallocate it
// for grown_capacity(length) elements from its current first element. The
// free slots before element 1 stay, and `elems` keeps its place in the block.
s1 *enlarge(s1 *s) {
    int64_t n = s->length;
    int64_t capacity = grown_capacity(n);
    if (capacity > 1073741800) SpaceNeeded();  // the limit of NewS1
    size_t lead = leading_bytes(s);
    size_t bytes = sizeof(s1) + lead + 4 * (size_t)capacity + 4;
    auto *grown = (s1 *)ERealloc(s, bytes);
    grown->elems = to_offset(grown) + 12 + (uint32_t)lead;
    grown->spare = (int32_t)(capacity - n);
    return grown;
}

// An empty block sized by the growth rule for a sequence of length n.
s1 *new_grown_block(int64_t n) { return NewS1(grown_capacity(n)); }

}  // namespace

void Append(object *target, object s, object x) {
    s1 *seq = SeqPtr(s);
    int32_t n = seq->length;
    if (is_private(target, s)) {
        if (seq->spare == 0) {
            seq = enlarge(seq);
            *target = MakeSeq(seq);  // the block may have moved
        }
        object *e = Elems(seq);
        e[n + 1] = x;
        e[n + 2] = NOVALUE;
        seq->length = n + 1;
        seq->spare--;
        return;
    }
    s1 *grown = new_grown_block(n);
    object *end = copy_counted(Elems(grown) + 1, Elems(seq) + 1);
    end[0] = x;
    end[1] = NOVALUE;
    grown->length = n + 1;
    grown->spare = (int32_t)(n / 4 + 3);
    StoreCell(target, MakeSeq(grown));
}

void Prepend(object *target, object s, object x) {
    s1 *seq = SeqPtr(s);
    int32_t n = seq->length;
    // A free slot before element 1 exists once `elems` lies past the header.
    if (is_private(target, s) && leading_bytes(seq) >= 4) {
        object *e = Elems(seq) - 1;
        SetElems(seq, e);
        e[1] = x;
        seq->length = n + 1;
        return;
    }
    s1 *grown = new_grown_block(n);
    int32_t lead = n / 4 + 3;  // free slots left before the first element
    object *e = Elems(grown) + lead;
    SetElems(grown, e);
    e[1] = x;
    copy_counted(e + 2, Elems(seq) + 1)[0] = NOVALUE;  // fills the last slot
    grown->length = n + 1;
    grown->spare = 0;
    StoreCell(target, MakeSeq(grown));
}

void Concat(object *target, object a, object b) {
    bool a_atom = IsAtom(a), b_atom = IsAtom(b);
    if (a_atom && b_atom) {
        s1 *pair = NewS1(2);
        Ref(a);
        Ref(b);
        Elems(pair)[1] = a;
        Elems(pair)[2] = b;
        StoreCell(target, MakeSeq(pair));
        return;
    }
    if (b_atom) {
        Ref(b);
        Append(target, a, b);
        return;
    }
    if (a_atom) {
        Ref(a);
        Prepend(target, b, a);
        return;
    }
    s1 *sa = SeqPtr(a);
    s1 *sb = SeqPtr(b);
    int64_t na = sa->length, nb = sb->length;
    if (is_private(target, a) && na > 8 * (nb - (int64_t)sa->spare)) {
        // In place: fill the spare room, and grow through Append when it runs
        // out. When b is a itself, its first nb elements are read from the
        // block as it now stands (it may move), and they do not change.
        bool self = a == b;
        int64_t next = 1;  // b's next element to add
        s1 *cur = sa;
        while (next <= nb) {
            object *src = Elems(self ? cur : sb);
            object *dst = Elems(cur) + cur->length + 1;
            int64_t chunk = nb - next + 1;
            if (chunk > cur->spare) chunk = cur->spare;
            for (int64_t i = 0; i < chunk; i++) {
                object x = src[next + i];
                Ref(x);
                dst[i] = x;
            }
            dst[chunk] = NOVALUE;
            cur->length += (int32_t)chunk;
            cur->spare -= (int32_t)chunk;
            next += chunk;
            if (next <= nb) {
                object x = src[next++];
                Ref(x);
                Append(target, *target, x);
                cur = SeqPtr(*target);
            }
        }
        return;
    }
    s1 *joined = NewS1(na + nb);
    object *end = copy_counted(Elems(joined) + 1, Elems(sa) + 1);
    copy_counted(end, Elems(sb) + 1);
    StoreCell(target, MakeSeq(joined));
}

namespace {

[[noreturn]] COLD void negative_repetition() { RTFatal("repetition count must not be negative"); }

// The n-way concatenation; item(i) gives item i (0-based), and the result
// takes the items from the last index down to the first.
template <typename ItemAt>
void concat_items(object *target, int n, ItemAt item) {
    if (n <= 0) {
        StoreCell(target, MakeSeq(NewS1(0)));
        return;
    }
    int64_t total = 0;
    for (int i = 0; i < n; i++) {
        object x = item(i);
        total += IsSequence(x) ? SeqPtr(x)->length : 1;
    }
    s1 *joined = NewS1(total);
    object *dst = Elems(joined) + 1;
    for (int i = n - 1; i >= 0; i--) {
        object x = item(i);
        if (IsSequence(x)) {
            dst = copy_counted(dst, Elems(SeqPtr(x)) + 1);
        } else {
            Ref(x);
            *dst++ = x;
        }
    }
    StoreCell(target, MakeSeq(joined));
}

}  // namespace

void Concat_N(object *target, const object *items, int n) {
    concat_items(target, n, [items](int i) { return items[i]; });
}

void Concat_Ni(object *target, const uint32_t *items, int n) {
    concat_items(target, n, [items](int i) { return *(const object *)from_offset(items[i]); });
}

object Repeat(object item, object count) {
    int64_t n;
    if (IsInt(count)) {
        if (count < 0) negative_repetition();
        n = count;
    } else if (IsAtom(count)) {
        double c = DblValue(count);
        if (!(c <= MAXINT_DBL)) RTFatal("repetition count is too large");
        if (c < 0.0) negative_repetition();
        n = (int64_t)c;
    } else {
        RTFatal("repetition count must be an atom");
    }
    s1 *s = NewS1(n);
    object *e = Elems(s);
    for (int64_t i = 1; i <= n; i++) e[i] = item;
    if (IsBlock(item) && n > 0) *RefsPtr(item) += (int32_t)n;
    return MakeSeq(s);
}
