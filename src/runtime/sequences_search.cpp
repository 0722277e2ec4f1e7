// find, find_from, match and match_from.
#include "runtime/compare.h"
#include "runtime/sequences.h"
#include "values/failure.h"

namespace {

// Search equality: the same word is equal, two different integers differ,
// anything else is decided by compare (so 1 equals 1.0).
inline bool same_element(object a, object b) {
    if (a == b) return true;
    // Two integers with different words can't be equal, so compare is left for pairs where at
    // least one side is not an integer.
    if (BothInt(a, b)) return false;
    return compare(a, b) == 0;
}

// The first element of s, from position `from`, equal to x; 0 when none.
object find_in(object x, s1 *s, int32_t from) {
    object *e = Elems(s);
    // Counting from slot 0 makes p - e the 1-based index. With from at length + 1, p starts on the
    // terminator and the result is 0.
    object *p = e + from;
    if (IsInt(x)) {
        for (object y; (y = *p) != NOVALUE; ++p) {
            if (y == x) return (object)(p - e);
            // An integer y that failed the word test is already ruled out, so only other elements,
            // such as a double 1.0 for x = 1, cost a call to compare.
            if (!IsInt(y) && compare(x, y) == 0) return (object)(p - e);
        }
    } else if (IsAtom(x)) {
        for (object y; (y = *p) != NOVALUE; ++p)
            if (compare(x, y) == 0) return (object)(p - e);
    } else {
        // Sequences of different lengths are never equal, so the length test spares a deep
        // comparison.
        int32_t len = SeqPtr(x)->length;
        for (object y; (y = *p) != NOVALUE; ++p)
            if (IsSequence(y) && SeqPtr(y)->length == len && compare(x, y) == 0)
                return (object)(p - e);
    }
    return 0;
}

// A start position: an integer or a truncated double, from 1 to n + 1.
int32_t start_position(object start, int32_t n, const char *routine) {
    int32_t i;
    if (IsInt(start))
        i = start;
    else if (IsAtom(start))
        i = trunc_to_int32(DblValue(start));
    else
        RTFatal("third argument of %s() must be an atom", routine);
    // n + 1 is accepted and finds nothing: with n = 5, a start of 6 gives 0 and 7 ends the run.
    // The sum is 64-bit so that it can't overflow.
    if (i < 1 || (int64_t)i > (int64_t)n + 1)
        RTFatal("third argument of %s() is out of bounds (%ld)", routine, (long)i);
    return i;
}

// Needs a non-empty pattern, since pe[1] is read unconditionally; check_match_arguments ensures
// it.
object match_in(s1 *pattern, s1 *s, int32_t from) {
    int32_t np = pattern->length;
    // The last position where the whole pattern fits: 4 for length 5 and np 2. A pattern longer
    // than s gives 0 or less, so the loop never runs.
    int64_t last = (int64_t)s->length - np + 1;
    object *pe = Elems(pattern);
    object *se = Elems(s);
    object first = pe[1];
    for (int64_t p = from; p <= last; p++) {
        if (!same_element(first, se[p])) continue;
        // Element 1 has already matched. For {2,3} in {1,2,3}, p = 2 compares pe[2] with se[3], i
        // reaches 3 and 2 is returned.
        int32_t i = 2;
        while (i <= np && same_element(pe[i], se[p + i - 1])) i++;
        if (i > np) return (object)p;
    }
    return 0;
}

void check_match_arguments(object pattern, object s, const char *routine) {
    if (!IsSequence(pattern)) RTFatal("first argument of %s() must be a sequence", routine);
    if (!IsSequence(s)) RTFatal("second argument of %s() must be a sequence", routine);
    if (SeqPtr(pattern)->length == 0)
        RTFatal("first argument of %s() must be a non-empty sequence", routine);
}

}  // namespace

object find(object x, object s) {
    if (!IsSequence(s)) RTFatal("second argument of find() must be a sequence");
    return find_in(x, SeqPtr(s), 1);
}

object find_from(object x, object s, object start) {
    if (!IsSequence(s)) RTFatal("second argument of find_from() must be a sequence");
    s1 *seq = SeqPtr(s);
    return find_in(x, seq, start_position(start, seq->length, "find_from"));
}

object e_match(object pattern, object s) {
    check_match_arguments(pattern, s, "match");
    return match_in(SeqPtr(pattern), SeqPtr(s), 1);
}

object e_match_from(object pattern, object s, object start) {
    // Comes first because the length of s, which bounds start, can be read only once s is known to
    // be a sequence.
    check_match_arguments(pattern, s, "match_from");
    s1 *seq = SeqPtr(s);
    return match_in(SeqPtr(pattern), seq, start_position(start, seq->length, "match_from"));
}
