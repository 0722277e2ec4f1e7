// Value operators, the total order and the random generator, through the
// library's own entry points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "handoff/opcodes.h"
#include "runtime/arithmetic.h"
#include "runtime/math_errors.h"
#include "test_support.h"
#include "value_notation.h"

namespace {

// Operands and expected results are written as text: V turns a text into an object, the operation
// runs on it, and show turns the result back into text for the comparison. A trailing d marks a
// double in that notation, so a row fixes the representation as well as the value: "3" and "3d"
// are different results. The random tests set the shared seeds seed1 and seed2 themselves and
// depend on the order of their calls. Operations that must end the process run inside EXPECT_EXIT,
// in a child process, so the test program survives them.
const auto *runtime_env = ::testing::AddGlobalTestEnvironment(new ScratchRegion("arithmetic_test"));

// One row of a two-operand table. a is the left operand and b the right one, which matters for
// operators such as OP_MINUS and OP_REMAINDER.
struct BinaryCase {
    int op;
    const char *a, *b, *result;
};

std::string run_binary(const BinaryCase &c) { return show(binary_op(c.op, V(c.a), V(c.b))); }

// Integers run from -1073741824 to 1073741823, and a result outside that range comes back as a
// double. Multiplication is stricter, because its screen looks at the operands and not at the
// product: 20000 * 20000 = 400000000 would fit, yet it is a double, while 32767 * 16383 =
// 536821761 stays an integer. Raising the first operand by one, to 32768, is enough to switch the
// result to a double.
TEST(Arithmetic, AtomRules) {
    // Power has a similar screen: 178 to the 4th is an integer, but 179 to the 4th (1026625681)
    // and 3 to the 5th (243) are doubles although both fit. Bitwise operators truncate a double
    // toward zero, so -1.5 & 3 is -1 & 3 = 3, and read the result as a signed 32-bit number:
    // 4294967295d & 4294967295d has all bits set and gives the integer -1, while 2147483648d | 0
    // gives -2147483648d, which is too low for an integer.
    const BinaryCase cases[] = {
        // sums leave the integer range on both sides
        {OP_PLUS, "1073741823", "1", "1073741824d"},
        {OP_PLUS, "-1073741824", "-1", "-1073741825d"},
        {OP_MINUS, "-1073741824", "1", "-1073741825d"},
        {OP_MINUS, "1073741823", "-1", "1073741824d"},
        {OP_PLUS, "1", "2", "3"},
        {OP_PLUS, "1.5", "1", "2.5d"},
        {OP_PLUS, "2d", "1", "3d"},  // a double operand gives a double
        {OP_MINUS, "1", "0.25", "0.75d"},
        // the multiplication screen
        {OP_MULTIPLY, "20000", "20000", "400000000d"},
        {OP_MULTIPLY, "100", "30000", "3000000"},
        {OP_MULTIPLY, "32767", "16383", "536821761"},
        {OP_MULTIPLY, "16383", "-32768", "-536838144"},
        {OP_MULTIPLY, "32768", "16383", "536838144d"},
        {OP_MULTIPLY, "127", "4194303", "532676481"},
        {OP_MULTIPLY, "4194303", "-128", "-536870784"},
        {OP_MULTIPLY, "128", "4194303", "536870784d"},
        {OP_MULTIPLY, "4194304", "127", "532676608d"},
        {OP_MULTIPLY, "1073741823", "1073741823", "1.1529215024593633e+18d"},
        {OP_MULTIPLY, "2.5", "2", "5d"},
        // exact division stays an integer, within range
        {OP_DIVIDE, "7", "2", "3.5d"},
        {OP_DIVIDE, "6", "2", "3"},
        {OP_DIVIDE, "-7", "2", "-3.5d"},
        {OP_DIVIDE, "-1073741824", "-1", "1073741824d"},
        {OP_DIVIDE, "6d", "2", "3d"},
        {OP_DIVIDE, "1", "4d", "0.25d"},
        // remainder has the sign of the dividend
        {OP_REMAINDER, "-7", "3", "-1"},
        {OP_REMAINDER, "7", "-3", "1"},
        {OP_REMAINDER, "-1073741824", "-1", "0"},
        {OP_REMAINDER, "7.5", "2", "1.5d"},
        {OP_REMAINDER, "-7.5", "2", "-1.5d"},
        {OP_REMAINDER, "7", "-2.5", "2d"},
        // power, rule by rule
        {OP_POWER, "2", "29", "536870912"},
        {OP_POWER, "2", "30", "1073741824d"},
        {OP_POWER, "2", "0", "1"},
        {OP_POWER, "-2", "3", "-8"},
        {OP_POWER, "5", "0", "1"},
        {OP_POWER, "0", "3", "0"},
        {OP_POWER, "178", "4", "1003875856"},
        {OP_POWER, "-178", "3", "-5639752"},
        {OP_POWER, "179", "4", "1026625681d"},
        {OP_POWER, "3", "5", "243d"},
        {OP_POWER, "2", "-1", "0.5d"},
        {OP_POWER, "2d", "2", "4d"},
        {OP_POWER, "-8", "3d", "-512d"},
        {OP_POWER, "0d", "1", "0d"},
        {OP_POWER, "4", "0.5", "2d"},
        // comparisons and truth
        {OP_LESS, "1", "2d", "1"},
        {OP_EQUALS, "1", "1d", "1"},
        {OP_NOT_EQUAL, "1", "1.5", "1"},
        {OP_GREATER, "2.5", "2", "1"},
        {OP_GREATER_EQ, "2", "2d", "1"},
        {OP_LESS_EQ, "2.5", "2", "0"},
        {OP_AND, "0d", "1", "0"},
        {OP_AND, "0.5", "-1", "1"},
        {OP_OR, "0d", "0.5", "1"},
        {OP_OR, "0d", "0", "0"},
        {OP_XOR, "2d", "3", "0"},
        {OP_XOR, "0d", "3", "1"},
        {OP_AND, "5", "0", "0"},
        {OP_XOR, "5", "0", "1"},
        // bitwise: integers stay integers; doubles up to 32 bits
        {OP_XOR_BITS, "-1", "0", "-1"},
        {OP_AND_BITS, "-1073741824", "-1", "-1073741824"},
        {OP_OR_BITS, "1073741823", "-1073741824", "-1"},
        {OP_AND_BITS, "4294967295d", "4294967295d", "-1"},
        {OP_OR_BITS, "2147483648d", "0", "-2147483648d"},
        {OP_AND_BITS, "-2147483648d", "-1", "-2147483648d"},
        {OP_XOR_BITS, "1073741824d", "1", "1073741825d"},
        {OP_OR_BITS, "1.9", "0", "1"},
        {OP_AND_BITS, "-1.5", "3", "3"},
        {OP_AND_BITS, "4294967295d", "255", "255"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run lists every row that broke, with
    // its opcode and operands.
    for (const auto &c : cases)
        EXPECT_EQ(run_binary(c), c.result) << "op " << c.op << " (" << c.a << ", " << c.b << ")";
}

struct UnaryCase {
    int op;
    const char *a, *result;
};

// Negating the lowest integer leaves the range, hence 1073741824d. Floor gives an integer back for
// 1073741822.5, but for 1073741823.5 the result stays a double even though 1073741823 is itself a
// valid integer; the negative side behaves the same at -1073741823. The OP_RAND rows have a fixed
// answer because 1 is the only number from 1 to 1, and 1.9 is truncated to 1 first.
TEST(Arithmetic, UnaryRules) {
    const UnaryCase cases[] = {
        {OP_NEGATE, "-1073741824", "1073741824d"},
        {OP_NEGATE, "5", "-5"},
        {OP_NEGATE, "2.5", "-2.5d"},
        {OP_FLOOR, "7", "7"},
        {OP_FLOOR, "-3.5", "-4"},
        {OP_FLOOR, "-0.5", "-1"},
        {OP_FLOOR, "1073741822.5", "1073741822"},
        {OP_FLOOR, "1073741823.5", "1073741823d"},
        {OP_FLOOR, "-1073741822.5", "-1073741823d"},
        {OP_FLOOR, "2147483648.5", "2147483648d"},
        {OP_NOT, "0d", "1"},
        {OP_NOT, "0.1", "0"},
        {OP_NOT, "0", "1"},
        {OP_NOT_BITS, "0", "-1"},
        {OP_NOT_BITS, "-1073741824", "1073741823"},
        {OP_NOT_BITS, "4294967295d", "0"},
        {OP_NOT_BITS, "0d", "-1"},
        {OP_NOT_BITS, "1073741824d", "-1073741825d"},
        {OP_SQRT, "4", "2d"},
        {OP_SQRT, "2.25", "1.5d"},
        {OP_SQRT, "0", "0d"},
        {OP_LOG, "1", "0d"},
        {OP_SIN, "0", "0d"},
        {OP_COS, "0", "1d"},
        {OP_TAN, "0d", "0d"},
        {OP_ARCTAN, "0", "0d"},
        {OP_RAND, "1", "1"},
        {OP_RAND, "1.9", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(show(unary_op(c.op, V(c.a))), c.result) << "op " << c.op << " (" << c.a << ")";
    // The integer 1 and the double beside it go through different functions of the OP_LOG row, yet
    // both elements come back as doubles.
    EXPECT_EQ(show(unary_op(OP_LOG, V("{1, 2.718281828459045}"))), "{0d, 1d}");
}

// Integer and double elements may be mixed in one sequence, and each result is an integer or a
// double on its own account: {20000, 100} * {20000, 30000} gives {400000000d, 3000000}. An atom is
// paired with each element of a sequence at whatever level they meet, so in {{1, 2}, 3} + {10,
// {20, 30}} the 10 spreads over {1, 2} and the 3 over {20, 30}. An empty sequence with an atom
// gives an empty sequence.
TEST(Arithmetic, ElementWise) {
    const BinaryCase cases[] = {
        {OP_PLUS, "{1073741823}", "1", "{1073741824d}"},
        {OP_MINUS, "{-1073741824}", "1", "{-1073741825d}"},
        {OP_MULTIPLY, "{1, {2, 3}}", "2", "{2, {4, 6}}"},
        {OP_MINUS, "10", "{1, {2, 2.5}}", "{9, {8, 7.5d}}"},  // operand order kept
        {OP_DIVIDE, "{6, 7}", "{2, 2}", "{3, 3.5d}"},
        {OP_LESS, "{1, 2}", "{2, 1}", "{1, 0}"},
        {OP_EQUALS, "{1, {1.0}}", "1", "{1, {1}}"},
        {OP_PLUS, "{}", "1", "{}"},
        {OP_PLUS, "{{1, 2}, 3}", "{10, {20, 30}}", "{{11, 12}, {23, 33}}"},
        {OP_AND_BITS, "{4294967295d, 3}", "255", "{255, 3}"},
        {OP_POWER, "2", "{29, 30}", "{536870912, 1073741824d}"},
        {OP_MULTIPLY, "{20000, 100}", "{20000, 30000}", "{400000000d, 3000000}"},
        {OP_DIVIDE, "{-1073741824, 6}", "-1", "{1073741824d, -6}"},
        {OP_PLUS, "{1, 2.5, {3, 4.5}, 5}", "1", "{2, 3.5d, {4, 5.5d}, 6}"},
        {OP_GREATER_EQ, "1", "{0, 1.5, {1, 2}}", "{1, 0, {1, 0}}"},
        {OP_NOT_EQUAL, "{1, 2}", "{1, 2.5}", "{0, 1}"},
        {OP_REMAINDER, "{-7, 7}", "{3, -3}", "{-1, 1}"},
        {OP_XOR, "{0, 2, 0.0}", "{0, 0, 1}", "{0, 1, 1}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run_binary(c), c.result) << "op " << c.op << " (" << c.a << ", " << c.b << ")";
    EXPECT_EQ(show(unary_op(OP_NEGATE, V("{1, {-1073741824, 2.5}}"))), "{-1, {1073741824d, -2.5d}}");
    EXPECT_EQ(show(unary_op(OP_FLOOR, V("{1.5, {-1.5}, 3}"))), "{1, {-2}, 3}");
    // binary_op_a must follow the same overflow rule as binary_op when both operands are atoms.
    EXPECT_EQ(show(binary_op_a(OP_PLUS, V("1073741823"), V("1"))), "1073741824d");
}

// Row by row: the element-wise opcodes with their two functions, and every
// other opcode (a new one too) with the placeholders, wherever it is numbered.
TEST(Arithmetic, EveryRowHoldsItsOperation) {
    // The loop below indexes optable by opcode, so the table needs exactly one row for each number
    // from 0 to MAX_OPCODE.
    static_assert(OPTABLE_SIZE == MAX_OPCODE + 1);
    struct row {
        int op;
        int_op_fn intfn;
        dbl_op_fn dblfn;
    };
    // An opcode that becomes element-wise must be added here along with its table row; otherwise
    // the loop expects placeholders for it and fails.
    const row element_wise[] = {
        {OP_LESS, less, Dless},         {OP_GREATER_EQ, greatereq, Dgreatereq},
        {OP_EQUALS, equals, Dequals},   {OP_NOT_EQUAL, noteq, Dnoteq},
        {OP_LESS_EQ, lesseq, Dlesseq},  {OP_GREATER, greater, Dgreater},
        {OP_NOT, e_not, Dnot},          {OP_AND, e_and, Dand},
        {OP_OR, e_or, Dor},             {OP_MINUS, minus, Dminus},
        {OP_PLUS, add, Dadd},           {OP_NEGATE, uminus, Duminus},
        {OP_MULTIPLY, multiply, Dmultiply}, {OP_DIVIDE, divide, Ddivide},
        {OP_OR_BITS, or_bits, Dor_bits},    {OP_XOR_BITS, xor_bits, Dxor_bits},
        {OP_SQRT, e_sqrt, De_sqrt},         {OP_NOT_BITS, not_bits, Dnot_bits},
        {OP_AND_BITS, and_bits, Dand_bits}, {OP_RAND, Random, DRandom},
        {OP_REMAINDER, eremainder, Dremainder}, {OP_POWER, power, Dpower},
        {OP_ARCTAN, e_arctan, De_arctan},   {OP_LOG, e_log, De_log},
        {OP_SIN, e_sin, De_sin},            {OP_COS, e_cos, De_cos},
        {OP_TAN, e_tan, De_tan},            {OP_FLOOR, e_floor, De_floor},
        {OP_XOR, e_xor, Dxor},
    };
    for (int op = 0; op < OPTABLE_SIZE; op++) {
        // Stays null for an opcode not listed above, which makes both checks below expect the
        // placeholder functions.
        const row *found = nullptr;
        for (const row &r : element_wise)
            if (r.op == op) found = &r;
        // Adds the opcode's name to a failure, since the two checks by themselves would not say
        // which row differs.
        SCOPED_TRACE(opcode_info[op].name);
        EXPECT_TRUE(optable[op].intfn == (found ? found->intfn : no_int_op));
        EXPECT_TRUE(optable[op].dblfn == (found ? found->dblfn : no_dbl_op));
    }
}

// Opcodes without an element-wise meaning must answer NOVALUE for a whole call. Given {1, 2},
// binary_op returns the single NOVALUE and not a sequence of two, so a caller can detect the case
// with one comparison.
TEST(Arithmetic, PlaceholderRows) {
    d x{1.0, 0};
    for (int op : {0, (int)OP_CONCAT, (int)OP_LENGTH, (int)OP_FLOOR_DIV, (int)OP_MATCH_FROM}) {
        EXPECT_EQ(optable[op].intfn(1, 2), NOVALUE) << op;
        EXPECT_EQ(optable[op].dblfn(&x, &x), NOVALUE) << op;
        // Never a sequence of NOVALUE elements.
        EXPECT_EQ(binary_op(op, V("{1, 2}"), 1), NOVALUE) << op;
        EXPECT_EQ(unary_op(op, V("{1.5}")), NOVALUE) << op;
    }
    // Two real rows as a counter-check: 1 xor 0 is 1, so not all rows are placeholders.
    EXPECT_EQ(optable[OP_XOR].intfn(1, 0), 1);
    EXPECT_TRUE(optable[OP_SQRT].dblfn == De_sqrt);
}

// The reference count of s is still 1 after the call, so binary_op neither released its operand
// nor kept a reference to it. The result is a new object with a count of its own, and the caller
// has to release both.
TEST(Arithmetic, OperandsAreBorrowedAndResultsFresh) {
    object s = V("{1.5, {2}}");
    object r = binary_op(OP_PLUS, s, 1);
    EXPECT_NE(r, s);
    EXPECT_EQ(SeqPtr(s)->refs, 1);
    EXPECT_EQ(show(s), "{1.5d, {2}}");
    EXPECT_EQ(SeqPtr(r)->refs, 1);
    DeRef1(r);
    DeRef1(s);
}

// Nesting deep enough to exhaust the machine stack if walked recursively.
object nested(int depth, object innermost) {
    object o = innermost;
    for (int i = 0; i < depth; i++) {
        // Each new level holds the previous object as its only element, so nested(2, 41) is
        // {{41}}. The reference moves into the new sequence without a count being added, and the
        // outermost object owns the whole chain.
        s1 *s = NewS1(1);
        Elems(s)[1] = o;
        o = MakeSeq(s);
    }
    return o;
}

// Follows element 1 downwards in a loop, because recursion here would overflow the stack before
// the library was tested. It needs a non-empty sequence at each level, and returns the innermost
// atom without touching reference counts.
object innermost(object o) {
    while (IsSequence(o)) o = Elems(SeqPtr(o))[1];
    return o;
}

TEST(Arithmetic, DeepNestingWithoutRecursion) {
    constexpr int depth = 300000;  // far beyond what recursion on an 8 MiB stack survives
    object s = nested(depth, 41);
    object sum = binary_op(OP_PLUS, s, 1);
    EXPECT_EQ(innermost(sum), 42);
    object neg = unary_op(OP_NEGATE, s);
    EXPECT_EQ(innermost(neg), -41);
    // A second chain with equal contents but its own objects, so comparing it with s cannot be
    // settled by identity and has to go down to the two 41s.
    object other = nested(depth, 41);
    EXPECT_EQ(compare(s, other), 0);
    EXPECT_EQ(compare(s, sum), -1);
    // 41 < 41 is 0 at the bottom, and the nesting is kept, so the result must equal a chain of the
    // same depth around 0.
    object less_than = binary_op(OP_LESS, s, other);
    object zeros = nested(depth, 0);
    EXPECT_EQ(compare(less_than, zeros), 0);
    // The releases belong to the test as well: giving up a chain means going through its 300000
    // levels.
    DeRef5(s, sum, neg, other, less_than);
    DeRef1(zeros);
}

// The order is: atoms by value whatever their representation, any atom before any sequence, and
// sequences by their first differing element, with length deciding only when one is a prefix of
// the other. So {2} comes after {1, 9}, {1, 2} before {1, 2, 0}, and {1, {2}} after {1, 3},
// because {2} is a sequence and 3 an atom.
TEST(Compare, TotalOrder) {
    struct Case {
        const char *a, *b;
        int result;
    };
    const Case cases[] = {
        {"1", "{}", -1},
        {"{}", "1", 1},
        {"{1, 2}", "{1, 2, 0}", -1},
        {"{1.0}", "{1}", 0},
        {"\"abc\"", "\"abd\"", -1},
        {"{}", "{}", 0},
        {"2", "1.5", 1},
        {"-1073741824", "1073741823", -1},
        {"1d", "1", 0},
        {"{1, {2}}", "{1, {2}}", 0},
        {"{1, {2, 3}}", "{1, {2}}", 1},
        {"{{}}", "{1}", 1},
        {"{1, {2}}", "{1, 3}", 1},
        {"{0.5}", "{{}}", -1},
        {"{1, {2, {3}}, 4}", "{1, {2, {3}}, 5}", -1},
        {"{2}", "{1, 9}", 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(compare(V(c.a), V(c.b)), c.result) << c.a << " vs " << c.b;
        // equal has to agree with compare: it is 1 exactly when compare gives 0.
        EXPECT_EQ(equal(V(c.a), V(c.b)), c.result == 0) << c.a << " vs " << c.b;
    }
    // Here both operands are the very same object, unlike the rows above, where V builds two.
    object s = V("{1.5}");
    EXPECT_EQ(compare(s, s), 0);
    EXPECT_EQ(equal(s, s), 1);
}

// Programs that set their seeds rely on the same numbers coming out again, so the raw 32-bit words
// are fixed exactly. The seeds left after five words are checked too, which catches a wrong state
// that has not yet shown in the output. The last row starts from negative seeds, including the
// lowest 32-bit one.
TEST(Random, SchrageGeneratorsBitForBit) {
    struct Case {
        int32_t s1, s2;
        uint32_t first[5];
        int32_t final1, final2;
    };
    const Case cases[] = {
        {1, 1, {65538u, 3202255560u, 2692806013u, 879803990u, 1464507306u}, 732249858, 652912057},
        {123457, 998 - 123456, {1290099698u, 153028734u, 2943120125u, 2322344036u, 1805303315u},
         902651058, 797235462},
        {-5, INT32_MIN, {4294573461u, 1168638741u, 3715971188u, 4191149611u, 1267439378u},
         633717836, 633636131},
    };
    for (const auto &c : cases) {
        seed1 = c.s1;
        seed2 = c.s2;
        for (uint32_t expected : c.first) EXPECT_EQ(good_rand(), expected) << c.s1 << "," << c.s2;
        EXPECT_EQ(seed1, c.final1);
        EXPECT_EQ(seed2, c.final2);
    }
    // rand(n) is the raw word mod n, plus 1.
    seed1 = 1;
    // With both seeds back at 1, the next three calls use up the first three words of the first
    // row, in that order. Random(1000) gives 65538 mod 1000 + 1 = 539, and DRandom gives
    // 2692806013 mod 1000000000 + 1 = 692806014. An extra draw in between would shift the later
    // expectations.
    seed2 = 1;
    EXPECT_EQ(Random(1000), (object)(65538u % 1000u) + 1);
    EXPECT_EQ(Random(1073741823), (object)(3202255560u % 1073741823u) + 1);
    d n{1e9 + 0.7, 0};  // truncated to 1000000000
    EXPECT_EQ(DRandom(&n), (object)(2692806013u % 1000000000u) + 1);
    for (int i = 0; i < 100; i++) EXPECT_EQ(Random(1), 1);
}

TEST(Random, SetranSeedsFromTheClock) {
    // Zero seeds stand for a generator that has not been seeded yet.
    seed1 = 0;
    seed2 = 0;
    good_rand();  // seeds itself first
    EXPECT_NE(seed1, 0);
    EXPECT_NE(seed2, 0);
    seed1 = 7;
    setran();
    // seed1 is kept (not taken from the clock), then stepped once.
    EXPECT_EQ(seed1, (int32_t)(40014 * 7));
}

// The failing operation is wrapped in a function so that building the table does not run it; it
// runs only in the child process of EXPECT_EXIT.
struct DeathCase {
    const char *what;
    std::function<void()> run;
    const char *message;
};

TEST(ArithmeticDeathTest, Messages) {
    // The rows mark the edges of what is accepted: rand takes 1 to 1073741823, bitwise operators
    // take -2147483648 to 4294967295. One bad element is enough to end a whole sequence operation,
    // as in 1 / {1, 0}. Length errors give the left length first, and for nested sequences the
    // lengths at the level that differs, here 2 != 1.
    const DeathCase cases[] = {
        {"int / 0", [] { binary_op(OP_DIVIDE, 1, 0); }, "attempt to divide by 0"},
        {"dbl / 0.0", [] { binary_op(OP_DIVIDE, V("1.5"), V("0d")); }, "attempt to divide by 0"},
        {"1 / {1, 0}", [] { binary_op(OP_DIVIDE, 1, V("{1, 0}")); }, "attempt to divide by 0"},
        {"remainder int", [] { binary_op(OP_REMAINDER, 5, 0); },
         "can't get remainder of a number divided by 0"},
        {"remainder dbl", [] { binary_op(OP_REMAINDER, V("5.5"), V("0d")); },
         "can't get remainder of a number divided by 0"},
        {"power(0, 0)", [] { power(0, 0); }, "can't raise 0 to power <= 0"},
        {"power(0, -1)", [] { power(0, -1); }, "can't raise 0 to power <= 0"},
        {"power(0.0, -0.5)", [] { binary_op(OP_POWER, V("0d"), V("-0.5")); },
         "can't raise 0 to power <= 0"},
        {"power(-8, 1/3)", [] { binary_op(OP_POWER, -8, V("0.3333333333333333")); },
         "can't raise negative number to non-integer power"},
        {"power overflow", [] { power(10, 400); }, "math function overflow error"},
        {"power dbl overflow", [] { binary_op(OP_POWER, V("1e300"), V("2d")); },
         "math function overflow error"},
        {"log 0", [] { unary_op(OP_LOG, 0); }, "may only take log of a positive number"},
        {"log -1.0", [] { unary_op(OP_LOG, V("-1d")); }, "may only take log of a positive number"},
        {"sqrt -1", [] { unary_op(OP_SQRT, -1); }, "attempt to take square root of a negative number"},
        {"sqrt -0.5", [] { unary_op(OP_SQRT, V("{4, -0.5}")); },
         "attempt to take square root of a negative number"},
        {"rand 0", [] { unary_op(OP_RAND, 0); }, "argument to rand must be >= 1"},
        {"rand 0.5", [] { unary_op(OP_RAND, V("0.5")); }, "argument to rand must be >= 1"},
        {"rand big", [] { unary_op(OP_RAND, V("1073741824d")); },
         "argument to rand must be <= 1073741823"},
        {"and_bits 2^32", [] { binary_op(OP_AND_BITS, V("4294967296d"), 1); },
         "bitwise operations are limited to 32-bit numbers"},
        {"or_bits below", [] { binary_op(OP_OR_BITS, 1, V("-2147483649d")); },
         "bitwise operations are limited to 32-bit numbers"},
        {"not_bits 2^32", [] { unary_op(OP_NOT_BITS, V("4294967296d")); },
         "bitwise operations are limited to 32-bit numbers"},
        {"lengths", [] { binary_op(OP_PLUS, V("{1, 2, 3}"), V("{1, 2}")); },
         "sequence lengths are not the same (3 != 2)"},
        {"nested lengths", [] { binary_op(OP_PLUS, V("{{1, 2}}"), V("{{1}}")); },
         "sequence lengths are not the same (2 != 1)"},
    };
    for (const auto &c : cases)
        EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(1), fatal_regex(c.message)) << c.what;
}

TEST(ArithmeticDeathTest, MathErrorKinds) {
    const std::pair<int, const char *> kinds[] = {
        {MATH_DOMAIN, "domain"},       {MATH_SING, "singularity"},
        {MATH_OVERFLOW, "overflow"},   {MATH_UNDERFLOW, "underflow"},
        {MATH_TLOSS, "loss of significance"}, {MATH_PLOSS, "loss of significance"},
        {99, "internal"},
    };
    // Total and partial loss of significance share one text, and a number that is no known kind,
    // such as 99, is reported as internal.
    for (auto [type, name] : kinds) {
        math_error_report report{type, "pow", 0, 0, 0};
        EXPECT_EXIT(matherr(&report), ::testing::ExitedWithCode(1),
                    fatal_regex(std::string("math function ") + name + " error"));
    }
    // 10 to the -400 is too small for a double and quietly becomes 0, whereas 10 to the 400 ends
    // the process in the table above.
    EXPECT_EQ(math_pow(10, -400), 0.0);  // underflow is not reported
    // An infinite operand gives an infinite result, which does not count as overflow.
    EXPECT_TRUE(std::isinf(math_pow(INFINITY, 2)));
}

}  // namespace
