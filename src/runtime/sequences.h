// Building and searching sequences: concatenation, append, prepend, repeat,
// slices on both sides of an assignment, find and match.
//
// Target cells: the builders receive the address of the cell that receives
// the result. They work in place when the sequence being changed is private
// to that cell (its count is 1 and the cell holds it), using the spare room
// after the terminator or the free slots before element 1; otherwise they
// build a new block, store it, and release the cell's old value.
//
// Growth rule: a sequence of length n that needs a new or larger block to
// grow by append or prepend gets room for n + n/4 + 4 elements.
#pragma once

#include <cstdint>

#include "values/object.h"

// Element capacity of a block grown from length n.
inline int64_t grown_capacity(int64_t n) { return n + n / 4 + 4; }

// s with x added at the end / the front, into *target. Both take over one
// reference to x (the caller adds it).
void Append(object *target, object s, object x);
void Prepend(object *target, object s, object x);
// a & b into *target (two sequences or two atoms; a sequence and an atom are
// passed on to Append or Prepend).
void Concat(object *target, object a, object b);
// The concatenation of n items held last item first: items[n-1] comes first.
void Concat_N(object *target, const object *items, int n);
// The same, each item reached through its cell: items are the region offsets
// of value cells, as the operand words of the n-way concatenation hold them.
void Concat_Ni(object *target, const uint32_t *items, int n);
// count copies of item, a new sequence.
object Repeat(object item, object count);

// s[start..end] into *target.
void RHS_Slice(object *target, object s, object start, object end);
// (*cell)[start..end] := value; cell holds the sequence whose slice is assigned.
void AssignSlice(object *cell, object start, object end, object value);
// Ends the run unless start..end (of the given length) is a valid slice of s.
void CheckSlice(object s, int32_t start, int32_t end, int32_t length);

// Searching: integer indexes from 1, 0 for no match.
object find(object x, object s);
object find_from(object x, object s, object start);
object e_match(object pattern, object s);
object e_match_from(object pattern, object s, object start);
