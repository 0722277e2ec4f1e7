// Making, copying and freeing objects.
#include <cmath>
#include <cstring>

#include "values/failure.h"
#include "values/object.h"
#include "values/text_world.h"

s1 *NewS1(int64_t n) {
    // Unsigned, so that a negative count (a caller's fault) cannot write
    // the terminator before the block.
    if ((uint64_t)n > (uint64_t)MAX_SEQ_LENGTH) SpaceNeeded();
    auto *s = (s1 *)EMalloc((size_t)(4 * n + 20));
    object *e = FreshElems(s);
    s->elems = to_offset(e);
    s->length = (int32_t)n;
    s->refs = 1;
    s->spare = 0;
    e[n + 1] = NOVALUE;
    return s;
}

object NewStringN(const char *str, size_t n) {
    s1 *s = NewS1((int64_t)n);
    object *e = Elems(s);
    const unsigned char *p = (const unsigned char *)str;
    for (size_t i = 1; i <= n; i++) e[i] = p[i - 1];
    return MakeSeq(s);
}

object NewString(const char *str) { return NewStringN(str, strlen(str)); }

s1 *SequenceCopy(s1 *a) {
    s1 *c = NewS1(a->length);
    object *src = Elems(a) + 1;
    object *dst = Elems(c) + 1;
    for (;;) {
        object x = *src++;
        *dst++ = x;
        if (IsBlock(x))
            RefDS(x);
        else if (x == NOVALUE)
            break;
    }
    if (--a->refs == 0) de_reference(MakeSeq(a));
    return c;
}

object NewDouble(double v) {
    auto *p = (d *)EMalloc(sizeof(d));
    p->dbl = v;
    p->refs = 1;
    return MakeDbl(p);
}

object DoubleToInt(object o) {
    double v = DblValue(o);
    if (std::floor(v) == v && v <= MAXINT_DBL && v >= MININT_DBL) return (object)v;
    return o;
}

object make_atom32(uint32_t v) {
    if (v <= (uint32_t)MAXINT) return (object)v;
    return NewDouble((double)v);
}

// Frees a tree of blocks in one pass without recursion: a block about to be
// freed lends its `refs` word (parent block offset) and `length` word (offset
// of the element being visited in the parent) as the walk's stack.
object double_pool[DOUBLE_POOL_SIZE];
int double_pool_count = 0;

void de_reference(object o) {
    if (IsDouble(o)) {
        EFree(DblPtr(o));
        return;
    }
    s1 *cur = SeqPtr(o);
    cur->refs = 0;  // no parent
    object *p = Elems(cur) + 1;
    for (;;) {
        object x = *p;
        if (x > NOVALUE) {  // integer
            p++;
            continue;
        }
        if (x == NOVALUE) {
            uint32_t parent = (uint32_t)cur->refs;
            uint32_t pos = (uint32_t)cur->length;
            EFree(cur);
            if (parent == 0) return;
            cur = (s1 *)(mem_base + parent);
            p = (object *)(mem_base + pos) + 1;
            continue;
        }
        if (--*RefsPtr(x) != 0) {
            p++;
            continue;
        }
        if (IsDouble(x)) {
            EFree(DblPtr(x));
            p++;
            continue;
        }
        s1 *child = SeqPtr(x);
        child->length = (int32_t)to_offset(p);
        child->refs = (int32_t)to_offset(cur);
        cur = child;
        p = Elems(cur) + 1;
    }
}

void de_reference_i(object o) {
    if (IsDouble(o))
        EFree(DblPtr(o));
    else
        EFree(SeqPtr(o));
}

void DeRef5(object a, object b, object c, object d5, object e) {
    DeRef1(a);
    DeRef1(b);
    DeRef1(c);
    DeRef1(d5);
    DeRef1(e);
}

// Truncation toward zero as the x86 conversion instructions do it: a value
// outside the target range (or NaN) gives the "integer indefinite" pattern.
int32_t trunc_to_int32(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return (int32_t)v;
}
int64_t trunc_to_int64(double v) {
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return INT64_MIN;
    return (int64_t)v;
}

int32_t get_int(object x) {
    if (IsInt(x)) return x;
    if (IsAtom(x)) return trunc_to_int32(DblValue(x));
    RTFatal("an integer was expected, not a sequence");
}

uint32_t get_pos_int(const char *name, object x) {
    if (IsInt(x)) return (uint32_t)x;
    if (IsAtom(x)) return (uint32_t)(uint64_t)trunc_to_int64(DblValue(x));
    IntegerExpected(name);
}

int doChar(object x) {
    // A character CP866 lacks has no byte; a byte of the byte band is its
    // own low byte.
    if (IsInt(x)) return in_unicode_band(x) ? '?' : (unsigned char)x;
    if (IsAtom(x)) return (unsigned char)(uint16_t)trunc_to_int32(DblValue(x));
    RTFatal("sequence found inside character string");
}

void MakeCString(char *buffer, object x) {
    if (IsAtom(x)) {
        buffer[0] = (char)doChar(x);
        buffer[1] = 0;
        return;
    }
    s1 *s = SeqPtr(x);
    object *e = Elems(s);
    for (int i = 1; i <= s->length; i++) *buffer++ = (char)doChar(e[i]);
    *buffer = 0;
}
