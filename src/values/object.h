// The tagged 32-bit object word, the sequence and double blocks, and the
// routines that make, share and free them.
//
// The word (read as signed 32 bits):
//   0x00000000..0x3FFFFFFF, 0xC0000000..0xFFFFFFFF  31-bit integer, the value itself
//   0x80000000..0x9FFFFFFF  sequence reference: (offset >> 3) | 0x80000000
//   0xA0000000..0xBFFFFFFE  double reference:   (offset >> 3) + 0xA0000000
//   0xBFFFFFFF              NOVALUE (unassigned variable, sequence terminator)
//
// Every block an object refers to lives in one reserved region of at most
// 4 GiB (`mem_base`), so a reference keeps the 29-bit form: the word shifted
// left by 3 (tag bits fall off the top of 32 bits) is the block's offset in
// the region. Turning a reference into a pointer is one shift and one add.
// Any other 32-bit "address" word of the system's layouts (the `elems` field,
// hand-off blocks, call-back temporaries) is likewise an offset in the region;
// `to_offset` / `from_offset` convert.
//
// The accessors' names follow one scheme: `Is...` tests a word's class,
// `Make...` turns a block into a word, `...Ptr` a word into its block,
// `New...` allocates, `Ref...`/`DeRef...` count a reference up or down, and
// `StoreCell` stores a word and releases the one it replaces.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int32_t object;

// The checked build (OSTRUNE_CHECKED) tests the invariants of the value
// accessors; a broken one ends the process at once with the test, its file
// and line. Otherwise the tests cost nothing.
#ifdef OSTRUNE_CHECKED
[[noreturn, gnu::cold]] void check_failed(const char *test, const char *file, int line);
#define OSTRUNE_CHECK(test) ((test) ? (void)0 : check_failed(#test, __FILE__, __LINE__))
#else
#define OSTRUNE_CHECK(test) ((void)0)
#endif

constexpr object MININT = -1073741824;       // 0xC0000000
constexpr object MAXINT = 1073741823;        // 0x3FFFFFFF
constexpr object NOVALUE = -1073741825;      // 0xBFFFFFFF, one below MININT
constexpr object MIN_ATOM = -0x60000000;     // 0xA0000000: first double reference
constexpr double MININT_DBL = -1073741824.0;
constexpr double MAXINT_DBL = 1073741823.0;

// The region every object block lives in.
extern char *mem_base;
extern size_t mem_region_size;

inline uint32_t to_offset(const void *p) {
    return p ? (uint32_t)((const char *)p - mem_base) : 0;
}
inline void *from_offset(uint32_t off) { return off ? mem_base + off : nullptr; }
inline bool in_region(const void *p) {
    return (const char *)p >= mem_base && (const char *)p < mem_base + mem_region_size;
}

// Sequence block: 16-byte header, then element slots, then the NOVALUE
// terminator. `elems` is the region offset of the slot just before element 1.
struct s1 {
    uint32_t elems;
    int32_t length;
    int32_t refs;
    int32_t spare;
};
static_assert(sizeof(s1) == 16);

// Double block: the count sits at offset 8, as in the sequence block.
struct d {
    double dbl;
    int32_t refs;
};
static_assert(offsetof(d, refs) == offsetof(s1, refs));

// ---- class tests ----------------------------------------------------------
inline bool IsInt(object o) { return o > NOVALUE; }
inline bool IsAtom(object o) { return o >= MIN_ATOM; }
inline bool IsSequence(object o) { return o < MIN_ATOM; }
inline bool IsDouble(object o) { return o >= MIN_ATOM && o < NOVALUE; }
inline bool IsBlock(object o) { return o < NOVALUE; }  // a block to count
// Both integers: one test on the two words' sum is not exact, so test each.
inline bool BothInt(object a, object b) { return a > NOVALUE && b > NOVALUE; }
// An integer result fits 31 bits: one unsigned comparison. The offset is
// taken in unsigned arithmetic, where it wraps instead of overflowing.
inline bool FitsInt(int64_t v) {
    return (uint64_t)v - (uint64_t)(int64_t)MININT <= (uint64_t)(MAXINT - (int64_t)MININT);
}

// ---- reference <-> block --------------------------------------------------
inline s1 *SeqPtr(object o) {
    OSTRUNE_CHECK(IsSequence(o));
    return (s1 *)(mem_base + ((uint32_t)o << 3));
}
inline d *DblPtr(object o) {
    OSTRUNE_CHECK(IsDouble(o));
    return (d *)(mem_base + ((uint32_t)o << 3));
}
inline int32_t *RefsPtr(object o) { return (int32_t *)(mem_base + ((uint32_t)o << 3) + 8); }
inline object MakeSeq(const s1 *p) {
    return (object)((to_offset(p) >> 3) | 0x80000000u);
}
inline object MakeDbl(const d *p) {
    return (object)((to_offset(p) >> 3) + 0xA0000000u);
}
inline double DblValue(object o) { return DblPtr(o)->dbl; }

// Element i (from 1) of a sequence block is Elems(s)[i]; Elems(s)[length+1]
// is the terminator.
inline object *Elems(const s1 *s) {
    OSTRUNE_CHECK(in_region(s) && s->elems != 0 && s->elems < mem_region_size);
    return (object *)(mem_base + s->elems);
}
inline void SetElems(s1 *s, object *slot_before_first) { s->elems = to_offset(slot_before_first); }
// The slot just before element 1 of a fresh block: the header's last word.
inline object *FreshElems(s1 *s) { return (object *)((char *)s + 12); }

// ---- counting -------------------------------------------------------------
void de_reference(object o);    // count just reached 0: free the tree
void de_reference_i(object o);  // free just this block (holds no references)

inline void RefDS(object o) { ++*RefsPtr(o); }  // known block
inline void Ref(object o) {
    if (IsBlock(o)) ++*RefsPtr(o);
}
inline void DeRefDS(object o) {
    OSTRUNE_CHECK(IsBlock(o) && *RefsPtr(o) > 0);
    if (--*RefsPtr(o) == 0) de_reference(o);
}
inline void DeRef1(object o) {
    OSTRUNE_CHECK(!IsBlock(o) || *RefsPtr(o) > 0);
    if (IsBlock(o) && --*RefsPtr(o) == 0) de_reference(o);
}
void DeRef5(object a, object b, object c, object d5, object e);

// The most elements a sequence may have; a longer request is out of memory.
constexpr int64_t MAX_SEQ_LENGTH = 1073741800;  // 0x3FFFFFE8

// ---- allocation -----------------------------------------------------------
void InitEMalloc();
void *EMalloc(size_t n);               // never returns null: out of memory ends the run
void *ERealloc(void *p, size_t n);
void EFree(void *p);
[[noreturn]] void SpaceNeeded();       // the out-of-memory failure
extern long pagesize;

// ---- construction ---------------------------------------------------------
s1 *NewS1(int64_t n);
object NewString(const char *s);
object NewStringN(const char *s, size_t n);  // bytes may include 0
s1 *SequenceCopy(s1 *a);
object NewDouble(double v);
object DoubleToInt(object o);
object make_atom32(uint32_t v);
inline object MakeInt64(int64_t v) { return FitsInt(v) ? (object)v : NewDouble((double)v); }

// ---- storing --------------------------------------------------------------
// Double blocks whose last reference a store dropped, kept for the next
// double result: floating-point loops that alternate a temporary between a
// sequence element and a fresh result then reuse blocks instead of freeing
// one and allocating one per operation. A pooled block has no owner.
constexpr int DOUBLE_POOL_SIZE = 32;
extern object double_pool[DOUBLE_POOL_SIZE];
extern int double_pool_count;

// Drops a cell's reference to the value it held.
inline void release_old(object old) {
    if (IsBlock(old) && --*RefsPtr(old) == 0) {
        if (IsDouble(old) && double_pool_count < DOUBLE_POOL_SIZE)
            double_pool[double_pool_count++] = old;
        else
            de_reference(old);
    }
}

// A double block for a new result: a pooled one when there is one.
inline object new_double(double v) {
    if (double_pool_count) {
        object o = double_pool[--double_pool_count];
        d *p = DblPtr(o);
        p->dbl = v;
        p->refs = 1;
        return o;
    }
    return NewDouble(v);
}

// Every store into a cell, variable or element: the new value (already
// owning its reference) goes in first, then the old content is released, so
// a cell given back the value it holds keeps it.
inline void StoreCell(object *cell, object v) {
    object old = *cell;
    *cell = v;
    release_old(old);
}

// Call-back temporaries: 12-byte records in the executor's symbol-record form
// holding only `value` (NOVALUE), `next` and the `mode` byte (MODE_TEMP).
struct callback_temp {
    object value;
    uint32_t next;
    uint8_t mode;
    uint8_t pad[3];
};
static_assert(sizeof(callback_temp) == 12);
callback_temp *tmp_alloc();
extern callback_temp *call_back_arg[10];  // [1]..[9]; [0] unused
extern callback_temp *call_back_result;

// ---- conversions ----------------------------------------------------------
int32_t trunc_to_int32(double v);
int64_t trunc_to_int64(double v);
int32_t get_int(object x);
uint32_t get_pos_int(const char *name, object x);
// The byte of one character: an integer's low byte, except that a character
// of the band CP866 lacks (values/text_world.h) is '?'. The rule of every
// byte edge; a UTF-8 edge writes band characters as themselves
// (runtime/text_edges.h).
int doChar(object x);
void MakeCString(char *buffer, object x);  // buffer holds length(x) + 1 bytes
