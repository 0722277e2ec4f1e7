// Object encoding, blocks, counting and freeing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <cstring>

#include "executor/fatal.h"
#include "values/object.h"
#include "test_support.h"

namespace {

// Pins down how a 32-bit object word tells integers, doubles, sequences and NOVALUE apart, and how
// counted blocks are laid out, shared and freed. The tests build values with NewS1, NewDouble,
// NewString or seq_of, inspect them through the accessors, and compare reference counts before and
// after a release. Elements must hold valid objects before their sequence is released, because the
// release passes on to them. The death tests run the failing call in a child process, so the
// parent can go on using the same values.
const auto *region_env = ::testing::AddGlobalTestEnvironment(new ScratchRegion("values_test"));

TEST(Values, ClassTestsAtTheRangeEnds) {
    struct Case {
        object word;
        bool integer, atom, sequence, dbl, counted;
    };
    // Read as signed words, the classes lie in order: sequences lowest, then doubles, then
    // NOVALUE, then integers. Each boundary is tested from both sides, so an off-by-one comparison
    // shows up here.
    const Case cases[] = {
        {0, true, true, false, false, false},
        {MAXINT, true, true, false, false, false},            // 0x3FFFFFFF
        {MININT, true, true, false, false, false},            // 0xC0000000
        {-1, true, true, false, false, false},
        {NOVALUE, false, true, false, false, false},          // 0xBFFFFFFF
        {NOVALUE - 1, false, true, false, true, true},        // 0xBFFFFFFE: last double
        {MIN_ATOM, false, true, false, true, true},           // 0xA0000000: first double
        {MIN_ATOM - 1, false, false, true, false, true},      // 0x9FFFFFFF: last sequence
        {(object)0x80000000u, false, false, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << (uint32_t)c.word);
        EXPECT_EQ(IsInt(c.word), c.integer);
        EXPECT_EQ(IsAtom(c.word), c.atom);
        EXPECT_EQ(IsSequence(c.word), c.sequence);
        EXPECT_EQ(IsDouble(c.word), c.dbl);
        EXPECT_EQ(IsBlock(c.word), c.counted);
    }
    // NOVALUE is the word just below the integers, 0xC0000000 - 1 = 0xBFFFFFFF. It passes as an
    // atom but has no block to count.
    EXPECT_EQ(NOVALUE, MININT - 1);
}

TEST(Values, ReferencesRoundTripToTheirBlocks) {
    s1 *s = NewS1(3);
    object so = MakeSeq(s);
    EXPECT_TRUE(IsSequence(so));
    EXPECT_EQ(SeqPtr(so), s);
    object dobj = NewDouble(2.5);
    EXPECT_TRUE(IsDouble(dobj));
    EXPECT_EQ(DblValue(dobj), 2.5);
    EXPECT_EQ(DblPtr(dobj)->refs, 1);
    EXPECT_EQ(*RefsPtr(dobj), 1);
    for (int i = 1; i <= 3; i++) Elems(s)[i] = i;
    DeRef1(so);
    DeRef1(dobj);
}

TEST(Values, DoubleToIntKeepsOnlyIntegralValuesInRange) {
    struct Case {
        double v;
        bool becomes_int;
    };
    // Integers span -2^30 to 2^30 - 1, so both ends convert and the next value outward stays a
    // double. -0.0 becomes integer 0 and loses its sign, which the comparison below accepts
    // because 0.0 == -0.0.
    const Case cases[] = {{1073741823.0, true}, {-1073741824.0, true}, {0.0, true},   {-0.0, true},
                          {1073741824.0, false}, {-1073741825.0, false}, {2.5, false}, {-2.5, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        object o = NewDouble(c.v);
        object r = DoubleToInt(o);
        if (c.becomes_int) {
            EXPECT_TRUE(IsInt(r));
            EXPECT_EQ((double)r, c.v);
        } else {
            EXPECT_EQ(r, o);  // the same double, counts untouched
        }
        EXPECT_EQ(DblPtr(o)->refs, 1);
        // DoubleToInt does not use up its argument, so o is released on both paths. r needs no
        // release: it is either an integer or the same word as o.
        DeRef1(o);
    }
}

TEST(Values, MakeAtom32CrossesToDoublesAboveTheIntegerRange) {
    EXPECT_EQ(make_atom32(0x3FFFFFFF), 1073741823);
    object a = make_atom32(0x40000000);
    ASSERT_TRUE(IsDouble(a));
    EXPECT_EQ(DblValue(a), 1073741824.0);
    // The argument is taken as unsigned: all bits set gives 4294967295, not -1.
    object b = make_atom32(0xFFFFFFFF);
    ASSERT_TRUE(IsDouble(b));
    EXPECT_EQ(DblValue(b), 4294967295.0);
    DeRef1(a);
    DeRef1(b);
}

TEST(Values, NewS1LaysOutHeaderElementsAndTerminator) {
    s1 *e = NewS1(0);
    EXPECT_EQ(e->length, 0);
    EXPECT_EQ(e->refs, 1);
    EXPECT_EQ(e->spare, 0);
    // The terminator sits at length + 1, which is slot 1 for an empty sequence.
    EXPECT_EQ(Elems(e)[1], NOVALUE);
    EXPECT_EQ((char *)&Elems(e)[1], (char *)e + 16);  // element 1 follows the header
    EXPECT_EQ((uintptr_t)e % 8, 0u);
    DeRef1(MakeSeq(e));

    s1 *s = NewS1(5);
    EXPECT_EQ(s->length, 5);
    EXPECT_EQ(Elems(s)[6], NOVALUE);
    for (int i = 1; i <= 5; i++) Elems(s)[i] = 0;
    DeRef1(MakeSeq(s));
}

TEST(Values, NewStringBytesAreUnsigned) {
    object empty = NewString("");
    EXPECT_EQ(SeqPtr(empty)->length, 0);
    EXPECT_EQ(Elems(SeqPtr(empty))[1], NOVALUE);
    // Read as signed chars, the last two bytes would come out as -32 and -1.
    object s = NewString("a\xE0\xFF");
    s1 *p = SeqPtr(s);
    ASSERT_EQ(p->length, 3);
    EXPECT_EQ(Elems(p)[1], 'a');
    EXPECT_EQ(Elems(p)[2], 224);
    EXPECT_EQ(Elems(p)[3], 255);
    // The explicit length keeps the embedded zero; counting up to the first zero would give 1.
    object n = NewStringN("a\0b", 3);
    EXPECT_EQ(SeqPtr(n)->length, 3);
    EXPECT_EQ(Elems(SeqPtr(n))[2], 0);
    // 0 and NOVALUE fill the unused places, since releasing them does nothing.
    DeRef5(empty, s, n, 0, NOVALUE);
}

TEST(Values, SequenceCopyCountsElementsAndReleasesTheSource) {
    object dbl = NewDouble(1.5);
    object inner = seq_of({1, 2});
    // seq_of takes over the references it is given, so src now holds the only one to dbl and to
    // inner.
    object src = seq_of({7, dbl, inner});
    RefDS(src);  // shared: the copy must leave the source alive
    // SequenceCopy uses up one reference to its source: src drops from 2 to 1, while dbl and inner
    // rise to 2.
    s1 *copy = SequenceCopy(SeqPtr(src));
    EXPECT_EQ(SeqPtr(src)->refs, 1);
    EXPECT_EQ(DblPtr(dbl)->refs, 2);
    EXPECT_EQ(SeqPtr(inner)->refs, 2);
    EXPECT_EQ(copy->length, 3);
    EXPECT_EQ(copy->spare, 0);
    EXPECT_EQ(Elems(copy)[1], 7);
    EXPECT_EQ(Elems(copy)[2], dbl);
    EXPECT_EQ(Elems(copy)[4], NOVALUE);

    // The last reference: copying frees the source, leaving the elements
    // owned by the copies alone.
    s1 *copy2 = SequenceCopy(SeqPtr(src));
    // The two owners are now copy and copy2; a count of 3 would mean the freed source had kept its
    // hold.
    EXPECT_EQ(DblPtr(dbl)->refs, 2);
    EXPECT_EQ(SeqPtr(inner)->refs, 2);
    DeRef1(MakeSeq(copy2));
    EXPECT_EQ(DblPtr(dbl)->refs, 1);
    DeRef1(MakeSeq(copy));
}

TEST(Values, DeRefOfIntegersAndNoValueChangesNothing) {
    DeRef1(NOVALUE);
    DeRef1(0);
    DeRef1(MAXINT);
    DeRef1(MININT);
    object s = seq_of({1});
    RefDS(s);
    DeRef1(s);
    EXPECT_EQ(SeqPtr(s)->refs, 1);
    DeRef1(s);
}

TEST(Values, DeepNestingFreesWithoutRecursion) {
    object o = MakeSeq(NewS1(0));
    for (int i = 0; i < 100000; i++) {
        s1 *s = NewS1(2);
        // The reference moves into the slot, so no RefDS is needed. Each level owns the one before
        // it, and a free that called itself per level would go 100000 calls deep.
        Elems(s)[1] = o;
        Elems(s)[2] = NewDouble(i);
        o = MakeSeq(s);
    }
    DeRef1(o);
}

TEST(Values, SharedChildrenSurviveTheFreeOfTheirParent) {
    object shared = seq_of({1, 2, 3});
    object parent = seq_of({shared, shared});
    RefDS(shared);
    // The count goes from 1 to 3; freeing parent releases both slots and leaves 1.
    RefDS(shared);  // one for each slot of parent, one held here
    DeRef1(parent);
    EXPECT_EQ(SeqPtr(shared)->refs, 1);
    EXPECT_EQ(Elems(SeqPtr(shared))[3], 3);
    DeRef1(shared);
}

TEST(Values, ArgumentConversionsTruncateTowardZero) {
    object a = NewDouble(-2.9);
    object b = NewDouble(4294967295.0);
    object c = NewDouble(300.7);
    EXPECT_EQ(get_int(7), 7);
    // Rounding down would give -3 instead.
    EXPECT_EQ(get_int(a), -2);
    EXPECT_EQ(get_pos_int("peek", b), 4294967295u);
    EXPECT_EQ(doChar(0x141), 0x41);
    // 300.7 is cut to 300, whose low eight bits are 44.
    EXPECT_EQ(doChar(c), 300 & 0xFF);
    char buf[8];
    // Only the low byte of an element is kept, so 0x1E0 is written as 0xE0.
    object s = seq_of({'h', 'i', 0x1E0});
    MakeCString(buf, s);
    EXPECT_STREQ(buf, "hi\xE0");
    MakeCString(buf, 'x');
    EXPECT_STREQ(buf, "x");
    DeRef5(a, b, c, s, 0);
}

using ValuesDeath = ::testing::Test;

TEST(ValuesDeath, NewS1RefusesMoreThanTheElementLimit) {
    EXPECT_EXIT(NewS1(1073741801), ::testing::ExitedWithCode(1),
                "Your program has run out of memory.\nOne moment please...");
}

TEST(ValuesDeath, ANegativeCountIsOutOfMemoryNotAWriteBeforeTheBlock) {
    // With a length of -3 the terminator would belong in slot -2, ahead of the first element.
    EXPECT_EXIT(NewS1(-3), ::testing::ExitedWithCode(1),
                "Your program has run out of memory.\nOne moment please...");
}

TEST(ValuesDeath, SequencesAreNotIntegersOrCharacters) {
    object s = seq_of({1});
    EXPECT_EXIT(get_int(s), ::testing::ExitedWithCode(1), "an integer was expected, not a sequence");
    EXPECT_EXIT(get_pos_int("poke", s), ::testing::ExitedWithCode(1),
                "poke: an integer was expected, not a sequence");
    object nested = seq_of({'a', s});
    char buf[4];
    EXPECT_EXIT(MakeCString(buf, nested), ::testing::ExitedWithCode(1),
                "sequence found inside character string");
}

#ifdef OSTRUNE_CHECKED
// The checked build stops at the first broken invariant of an accessor.
TEST(ValuesDeath, CheckedAccessorsStopAtABrokenInvariant) {
    object s = seq_of({1, 2});
    object x = NewDouble(2.5);
    EXPECT_DEATH((void)SeqPtr(x), "internal check failed: IsSequence\\(o\\)");
    EXPECT_DEATH((void)DblPtr(s), "internal check failed: IsDouble\\(o\\)");
    EXPECT_DEATH((void)SeqPtr(7), "internal check failed: IsSequence\\(o\\)");
    // This header lives on the stack, so the check must fail on its address and not on its
    // contents.
    s1 stray = {};
    EXPECT_DEATH((void)Elems(&stray), "internal check failed: in_region");
    *RefsPtr(x) = 0;  // as if released once too often
    // The child inherits the zero count and stops there. The parent has to put the count back to 1
    // before its own release, or the same check would end the test run.
    EXPECT_DEATH(DeRef1(x), "internal check failed");
    EXPECT_DEATH(DeRefDS(x), "internal check failed");
    *RefsPtr(x) = 1;
    DeRef1(x);
    DeRef1(s);
}
#endif

}  // namespace
