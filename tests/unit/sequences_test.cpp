// Sequence building, slicing and searching, observed through the blocks'
// spare room and `elems` as well as through the values.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/sequences.h"
#include "test_support.h"
#include "value_notation.h"

namespace {

const auto *runtime_env = ::testing::AddGlobalTestEnvironment(new ScratchRegion("sequences_test"));

int32_t capacity(object s) { return SeqPtr(s)->length + SeqPtr(s)->spare; }
// Free slots before element 1.
int32_t leading_slots(object s) {
    s1 *b = SeqPtr(s);
    return (int32_t)((b->elems - to_offset(b)) - 12) / 4;
}

TEST(Append, GrowthCapacitiesAndInPlace) {
    object empty = V("{}");
    RefDS(empty);  // shared, as a literal is: the first append copies
    object var = empty;
    std::vector<int32_t> capacities;
    int resizes = 0;
    for (int i = 1; i <= 1000; i++) {
        int32_t before = var == empty ? -1 : capacity(var);
        Append(&var, var, i);
        if (capacity(var) != before) {
            capacities.push_back(capacity(var));
            if (before != -1) resizes++;
        }
    }
    EXPECT_EQ(resizes, 18);
    const std::vector<int32_t> expected = {4,   9,   15,  22,  31,  42,  56,  74,  96,  124,
                                           159, 202, 256, 324, 409, 515, 647, 812, 1019};
    EXPECT_EQ(capacities, expected);
    EXPECT_EQ(SeqPtr(empty)->refs, 1);  // the shared {} was released once
    s1 *s = SeqPtr(var);
    EXPECT_EQ(s->length, 1000);
    EXPECT_EQ(s->spare, 19);
    for (int i = 1; i <= 1000; i++) ASSERT_EQ(Elems(s)[i], i);
    EXPECT_EQ(Elems(s)[1001], NOVALUE);
    DeRef1(var);
}

TEST(Append, SharedSequenceIsCopied) {
    object t = V("{1, 2.5}");
    object target = t;
    RefDS(t);  // t and the target both hold it
    Append(&target, t, 3);
    EXPECT_NE(target, t);
    EXPECT_EQ(show(t), "{1, 2.5d}");
    EXPECT_EQ(show(target), "{1, 2.5d, 3}");
    EXPECT_EQ(SeqPtr(t)->refs, 1);
    EXPECT_EQ(*RefsPtr(Elems(SeqPtr(t))[2]), 2);  // the double is shared now
    EXPECT_EQ(SeqPtr(target)->spare, 2 / 4 + 3);
    // Into another variable: s = append(t, x) leaves t as it was.
    object other = NOVALUE;
    Append(&other, t, 9);
    EXPECT_EQ(show(t), "{1, 2.5d}");
    EXPECT_EQ(show(other), "{1, 2.5d, 9}");
}

TEST(Append, InPlaceKeepsLeadingRoom) {
    object s = NOVALUE;
    Prepend(&s, V("{1, 2, 3, 4, 5, 6, 7, 8}"), 0);  // copy: 2 + 3 leading slots, no spare
    ASSERT_EQ(leading_slots(s), 5);
    ASSERT_EQ(SeqPtr(s)->spare, 0);
    Append(&s, s, 9);  // reallocates from the first element on
    EXPECT_EQ(leading_slots(s), 5);
    EXPECT_EQ(capacity(s), 9 + 9 / 4 + 4);
    EXPECT_EQ(show(s), "{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}");
}

TEST(Prepend, CopyThenInPlace) {
    object s = NOVALUE;
    Prepend(&s, V("{}"), 1);
    EXPECT_EQ(show(s), "{1}");
    EXPECT_EQ(leading_slots(s), 3);
    EXPECT_EQ(SeqPtr(s)->spare, 0);
    object block = s;
    for (int i = 2; i <= 4; i++) {
        Prepend(&s, s, i);
        EXPECT_EQ(s, block) << "in place while leading room lasts";
        EXPECT_EQ(leading_slots(s), 4 - i);
    }
    Prepend(&s, s, 5);  // room used up: a new block with 4/4 + 3 leading slots
    EXPECT_NE(s, block);
    EXPECT_EQ(leading_slots(s), 4);
    EXPECT_EQ(show(s), "{5, 4, 3, 2, 1}");
    EXPECT_EQ(Elems(SeqPtr(s))[6], NOVALUE);
}

TEST(Concat, CasesAndInPlace) {
    object target = NOVALUE;
    Concat(&target, 1, V("2.5"));
    EXPECT_EQ(show(target), "{1, 2.5d}");
    Concat(&target, V("{1, 2}"), V("{}"));
    EXPECT_EQ(show(target), "{1, 2}");
    EXPECT_EQ(SeqPtr(target)->spare, 0);  // exactly na + nb
    Concat(&target, V("\"ab\""), 3);
    EXPECT_EQ(show(target), "{97, 98, 3}");
    Concat(&target, 0, V("{1}"));
    EXPECT_EQ(show(target), "{0, 1}");

    // x = x & x on a private sequence with spare room (from an in-place slice).
    object x = V("{7, 8, 9, 10, 11, 12, 13, 14}");
    RHS_Slice(&x, x, 1, 1);
    ASSERT_EQ(SeqPtr(x)->spare, 7);
    object block = x;
    Concat(&x, x, x);
    EXPECT_EQ(x, block);
    EXPECT_EQ(show(x), "{7, 7}");
    Concat(&x, x, x);
    EXPECT_EQ(show(x), "{7, 7, 7, 7}");

    // Fill the spare room, then grow through Append, then fill again.
    object a = NOVALUE;
    for (int i = 1; i <= 100; i++) Append(&a, a == NOVALUE ? V("{}") : a, i);
    ASSERT_EQ(SeqPtr(a)->spare, 24);  // capacity 124
    object b = V("{}");
    for (int i = 0; i < 30; i++) Append(&b, b, -i);
    Concat(&a, a, b);
    EXPECT_EQ(SeqPtr(a)->length, 130);
    EXPECT_EQ(capacity(a), 124 + 124 / 4 + 4);
    for (int i = 1; i <= 100; i++) ASSERT_EQ(Elems(SeqPtr(a))[i], i);
    for (int i = 0; i < 30; i++) ASSERT_EQ(Elems(SeqPtr(a))[101 + i], -i);
    EXPECT_EQ(Elems(SeqPtr(a))[131], NOVALUE);

    // A large right operand against a small left one: a new exact block.
    object small = V("{1}");
    Concat(&small, small, b);
    EXPECT_EQ(SeqPtr(small)->length, 31);
    EXPECT_EQ(SeqPtr(small)->spare, 0);
}

TEST(Concat, NWay) {
    object target = NOVALUE;
    object items[] = {V("\"c\""), 1, V("\"ab\""), V("{2.5}")};  // last item first
    Concat_N(&target, items, 4);
    EXPECT_EQ(show(target), "{2.5d, 97, 98, 1, 99}");
    EXPECT_EQ(*RefsPtr(Elems(SeqPtr(items[3]))[1]), 2);
    Concat_N(&target, items, 0);
    EXPECT_EQ(show(target), "{}");
    // Through cells given as region offsets.
    auto *cells = (object *)EMalloc(3 * sizeof(object));
    cells[0] = V("{1}");
    cells[1] = V("{}");
    cells[2] = 5;
    const uint32_t offsets[] = {to_offset(&cells[0]), to_offset(&cells[1]), to_offset(&cells[2])};
    Concat_Ni(&target, offsets, 3);
    EXPECT_EQ(show(target), "{5, 1}");
}

TEST(Repeat, Counts) {
    EXPECT_EQ(show(Repeat(0, 0)), "{}");
    EXPECT_EQ(show(Repeat(7, V("2.7"))), "{7, 7}");
    object x = V("{1}");
    object r = Repeat(x, 3);
    EXPECT_EQ(show(r), "{{1}, {1}, {1}}");
    EXPECT_EQ(SeqPtr(x)->refs, 4);
    DeRef1(r);
    EXPECT_EQ(SeqPtr(x)->refs, 1);
}

struct SliceCase {
    const char *start, *end, *result;  // result: the slice, or the failure message
};

TEST(Slice, ChecksInOrderAndResults) {
    const SliceCase cases[] = {
        {"4", "3", "{}"},
        {"1", "0", "{}"},
        {"2", "1", "{}"},
        {"1", "3", "{10, 20, 30}"},
        {"2.9", "3.2", "{20, 30}"},
        {"5", "4", "slice starts past end of sequence (5 > 3)"},
        {"4", "4", "slice starts past end of sequence (4 > 3)"},
        {"0", "1", "slice lower index is less than 1 (0)"},
        {"0", "-5", "slice lower index is less than 1 (0)"},  // rule 2 before rule 3
        {"1", "-1", "slice upper index is less than 0 (-1)"},
        {"3", "1", "slice length is less than 0 (-1)"},
        {"5", "3", "slice length is less than 0 (-1)"},  // rule 4 before rule 5
        {"2", "4", "slice ends past end of sequence (4 > 3)"},
        {"-1e20", "1", "slice lower index is less than 1 (-2147483648)"},
        {"{}", "1", "slice lower index is not an atom"},
        {"1", "{1}", "slice upper index is not an atom"},
    };
    for (const auto &c : cases) {
        if (c.result[0] == '{') {
            object s = V("{10, 20, 30}");
            object t = NOVALUE;
            RHS_Slice(&t, s, V(c.start), V(c.end));
            EXPECT_EQ(show(t), c.result) << c.start << ".." << c.end;
        } else {
            EXPECT_EXIT(
                {
                    object s = V("{10, 20, 30}");
                    object t = NOVALUE;
                    RHS_Slice(&t, s, V(c.start), V(c.end));
                },
                ::testing::ExitedWithCode(1), fatal_regex(c.result))
                << c.start << ".." << c.end;
            EXPECT_EXIT(
                {
                    object s = V("{10, 20, 30}");
                    AssignSlice(&s, V(c.start), V(c.end), 0);
                },
                ::testing::ExitedWithCode(1), fatal_regex(c.result))
                << "assign " << c.start << ".." << c.end;
        }
    }
    EXPECT_EXIT(CheckSlice(5, 1, 1, 1), ::testing::ExitedWithCode(1),
                fatal_regex("attempt to slice an atom"));
}

TEST(Slice, InPlaceTailMovesElems) {
    object s = V("{1, {2}, 3, 4, 5, 6, 7, 8}");
    object block = s;
    RHS_Slice(&s, s, 3, 5);  // last element at word 11 < 8 * (3 + 1)
    EXPECT_EQ(s, block);
    EXPECT_EQ(show(s), "{3, 4, 5}");
    EXPECT_EQ(leading_slots(s), 2);
    EXPECT_EQ(SeqPtr(s)->spare, 3);
    Prepend(&s, s, 2);  // the freed head is prepend room
    EXPECT_EQ(s, block);
    EXPECT_EQ(show(s), "{2, 3, 4, 5}");

    // A small part of a large block is copied out, and the block released.
    object big = NOVALUE;
    for (int i = 1; i <= 100; i++) Append(&big, big == NOVALUE ? V("{}") : big, i);
    object old = big;
    RHS_Slice(&big, big, 10, 11);
    EXPECT_NE(big, old);
    EXPECT_EQ(show(big), "{10, 11}");
    EXPECT_EQ(SeqPtr(big)->spare, 0);

    // Not private: the source is left as it was.
    object src = V("{1, 2, 3}");
    object t = NOVALUE;
    RHS_Slice(&t, src, 2, 3);
    EXPECT_EQ(show(src), "{1, 2, 3}");
    EXPECT_EQ(show(t), "{2, 3}");
}

// The in-place thresholds, on either side of the boundary.
TEST(InPlace, Thresholds) {
    // A tail slice stays in the block while the block's last element lies
    // below word 8 * (m + 1): length 12 (word 15) keeps s[1..1], 13 copies.
    for (int n : {12, 13}) {
        object s = MakeSeq(NewS1(n));
        for (int i = 1; i <= n; i++) Elems(SeqPtr(s))[i] = i;
        object block = s;
        RHS_Slice(&s, s, n, n);
        EXPECT_EQ(s == block, n == 12) << n;
        EXPECT_EQ(show(s), "{" + std::to_string(n) + "}");
        DeRef1(s);
    }
    // Concatenation works in place only when na > 8 * (nb - spare): with no
    // spare room, 9 elements take one more in place and 8 do not.
    for (int na : {8, 9}) {
        object a = MakeSeq(NewS1(na));
        for (int i = 1; i <= na; i++) Elems(SeqPtr(a))[i] = i;
        object block = a;
        Concat(&a, a, V("{0}"));
        EXPECT_EQ(capacity(a), na == 9 ? 9 + 9 / 4 + 4 : 9) << na;
        EXPECT_EQ(SeqPtr(a)->length, na + 1);
        if (na == 8) {
            EXPECT_NE(a, block);
        }
        EXPECT_EQ(Elems(SeqPtr(a))[na + 1], 0);
        DeRef1(a);
    }
    // Prepend in place needs a free slot before element 1.
    object p = V("{1}");
    object block = p;
    Prepend(&p, p, 0);
    EXPECT_NE(p, block);
    EXPECT_EQ(leading_slots(p), 1 / 4 + 3);
}

TEST(Slice, Assign) {
    object s = V("{1, 2, 3, 4}");
    AssignSlice(&s, 1, 3, 0);
    EXPECT_EQ(show(s), "{0, 0, 0, 4}");
    object half = V("0.5");
    AssignSlice(&s, 2, 3, half);
    EXPECT_EQ(*RefsPtr(half), 3);
    AssignSlice(&s, V("2.9"), 4, V("{{9}, 8, 7}"));
    EXPECT_EQ(show(s), "{0, {9}, 8, 7}");
    EXPECT_EQ(*RefsPtr(half), 1);
    AssignSlice(&s, 5, 4, V("{}"));  // empty slice at the end
    EXPECT_EQ(show(s), "{0, {9}, 8, 7}");

    // Shared: the cell gets a private copy first.
    object t = s;
    RefDS(s);
    AssignSlice(&s, 1, 1, 5);
    EXPECT_NE(s, t);
    EXPECT_EQ(show(t), "{0, {9}, 8, 7}");
    EXPECT_EQ(show(s), "{5, {9}, 8, 7}");

    // The whole sequence assigned to its own full slice.
    object u = V("{1, {2}}");
    AssignSlice(&u, 1, 2, u);
    EXPECT_EQ(show(u), "{1, {2}}");

    EXPECT_EXIT(
        {
            object v = V("{1, 2, 3}");
            AssignSlice(&v, 1, 3, V("{1, 2}"));
        },
        ::testing::ExitedWithCode(1), fatal_regex("lengths do not match on assignment to slice (3 != 2)"));
}

struct SearchCase {
    const char *x, *s;
    object found;
};

TEST(Search, FindAndMatch) {
    const SearchCase finds[] = {
        {"1", "{1.0}", 1},       {"{1}", "{{1.0}}", 1}, {"{}", "{1, {}}", 2},
        {"3", "{}", 0},          {"2.0", "{1, 2}", 2},  {"{1, 2}", "{{1}, {1, 2.0}}", 2},
        {"1", "{{1}, 1}", 2},    {"\"b\"", "\"abc\"", 0}, {"98", "\"abc\"", 2},
    };
    for (const auto &c : finds) EXPECT_EQ(find(V(c.x), V(c.s)), c.found) << c.x << " in " << c.s;
    const SearchCase matches[] = {
        {"\"bc\"", "\"abc\"", 2}, {"\"abcd\"", "\"abc\"", 0}, {"\"abc\"", "\"abc\"", 1},
        {"{1.0, {2}}", "{0, 1, {2}}", 2}, {"\"aab\"", "\"aaab\"", 2}, {"\"c\"", "\"ab\"", 0},
    };
    for (const auto &c : matches) EXPECT_EQ(e_match(V(c.x), V(c.s)), c.found) << c.x << " in " << c.s;

    EXPECT_EQ(find_from(1, V("{1, 2, 1}"), 2), 3);
    EXPECT_EQ(find_from(1, V("{1}"), 2), 0);
    EXPECT_EQ(find_from(1, V("{1, 1}"), V("2.5")), 2);
    EXPECT_EQ(e_match_from(V("\"ab\""), V("\"abab\""), 2), 3);
    EXPECT_EQ(e_match_from(V("\"ab\""), V("\"abab\""), 5), 0);
}

struct SearchFailure {
    std::function<void()> run;
    const char *message;
};

TEST(SearchDeathTest, Messages) {
    const SearchFailure cases[] = {
        {[] { find(1, 2); }, "second argument of find() must be a sequence"},
        {[] { find_from(1, 2, 1); }, "second argument of find_from() must be a sequence"},
        {[] { find_from(1, V("{1}"), V("{}")); }, "third argument of find_from() must be an atom"},
        {[] { find_from(1, V("{1}"), 3); }, "third argument of find_from() is out of bounds (3)"},
        {[] { find_from(1, V("{1}"), 0); }, "third argument of find_from() is out of bounds (0)"},
        {[] { e_match(1, V("{}")); }, "first argument of match() must be a sequence"},
        {[] { e_match(V("{1}"), 1); }, "second argument of match() must be a sequence"},
        {[] { e_match(V("{}"), V("\"abc\"")); }, "first argument of match() must be a non-empty sequence"},
        {[] { e_match_from(1, V("{}"), 1); }, "first argument of match_from() must be a sequence"},
        {[] { e_match_from(V("{1}"), 1, 1); }, "second argument of match_from() must be a sequence"},
        {[] { e_match_from(V("{}"), V("{}"), 1); },
         "first argument of match_from() must be a non-empty sequence"},
        {[] { e_match_from(V("{1}"), V("{}"), V("{}")); }, "third argument of match_from() must be an atom"},
        {[] { e_match_from(V("{1}"), V("{1}"), -1); },
         "third argument of match_from() is out of bounds (-1)"},
        {[] { Repeat(1, -1); }, "repetition count must not be negative"},
        {[] { Repeat(1, V("-0.5")); }, "repetition count must not be negative"},
        {[] { Repeat(1, V("1073741824d")); }, "repetition count is too large"},
        {[] { Repeat(1, V("{}")); }, "repetition count must be an atom"},
        {[] { Repeat(1, 1073741801); }, "Your program has run out of memory.\nOne moment please..."},
    };
    for (const auto &c : cases) EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(1), fatal_regex(c.message));
}

}  // namespace
