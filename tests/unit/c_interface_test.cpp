// The shared-library interface below the language: marshalling of each type
// code both ways, routine definitions and their failure messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "executor/c_interface.h"
#include "executor/fatal.h"
#include "runtime/machine.h"
#include "values/object.h"
#include "test_support.h"

namespace {

// Native functions from this file are registered by address and then called through the interface,
// so each test sees the conversion of arguments on the way in and of the result on the way out.
// define builds the definition and returns the routine number, call_c takes that number with a
// sequence of arguments, and number reads an integer or double result alike. Misuse ends the
// process with exit code 1 and is tested in a child process, while a name that cannot be found
// only yields -1.
const auto *region_env = ::testing::AddGlobalTestEnvironment(new ScratchRegion("c_interface_test"));

// Puts a backslash before each regex metacharacter, because EXPECT_EXIT takes a pattern: "(-1)"
// becomes "\(-1\)" and matches literally.
std::string escaped(const std::string &text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// Native routines with known behaviour, defined by address.
int64_t pattern_result() { return (int64_t)0x123456789ABCDEF0; }
// All 64 bits are set, so the value read back shows how many bits were kept and whether they were
// taken as signed.
int64_t minus_one_result() { return -1; }
int char_argument(signed char c) { return c; }
int uchar_argument(unsigned char c) { return c; }
int ushort_argument(unsigned short c) { return c; }
int64_t whole_argument(int64_t v) { return v; }
double float_argument(float f) { return (double)f * 2; }
float float_result(double d) { return (float)(d / 2); }
// Each position has its own weight, so swapped or lost arguments change the sum.
int64_t sum_of_eight(int a, int b, int c, int d, int e, int f, int g, int h) {
    return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h;
}

template <typename F>
int define(F *fn, std::initializer_list<object> types, int32_t result) {
    // The empty sequence in the library's place says that the second item is the routine's address
    // and not a name to look up.
    object d = seq_of({MakeSeq(NewS1(0)), address_atom((void *)fn), seq_of(types), (object)result});
    return DefineC(d);
}

// Needs an atom. A result may arrive as an integer or a double depending on its size, and the
// tests compare the value only.
double number(object v) { return IsInt(v) ? (double)v : DblValue(v); }

// In these codes the lowest byte is the size in bytes, and the leading 01 or 02 selects signed or
// unsigned. The routine returns 0x123456789ABCDEF0, whose low byte 0xF0 reads as -16 for
// 0x01000001 and as 240 for 0x02000001.
TEST(CInterface, ResultConversionsKeepTheLowBitsOfTheirSize) {
    struct {
        int32_t code;
        double expected;
    } cases[] = {
        {0x01000004, (double)(int32_t)0x9ABCDEF0},
        {0x02000004, (double)0x9ABCDEF0u},
        {0x01000001, (double)(int8_t)0xF0},
        {0x02000001, 240},
        {0x01000002, (double)(int16_t)0xDEF0},
        {0x02000002, 0xDEF0},
        {0x02000008, (double)0x123456789ABCDEF0ull},
        {0x01000003, 0},  // a size with no conversion of its own
    };
    for (auto &c : cases) {
        int id = define(pattern_result, {}, c.code);
        EXPECT_EQ(number(call_c(1, id, MakeSeq(NewS1(0)))), c.expected) << std::hex << c.code;
    }
    int u = define(minus_one_result, {}, 0x02000004);
    EXPECT_EQ(number(call_c(1, u, MakeSeq(NewS1(0)))), 4294967295.0);
    int l = define(minus_one_result, {}, 0x01000008);
    EXPECT_EQ(call_c(1, l, MakeSeq(NewS1(0))), -1);
}

TEST(CInterface, ArgumentsNarrowToTheirDeclaredSize) {
    // 300 does not fit one byte: 300 - 256 = 44 arrives.
    EXPECT_EQ(call_c(1, define(char_argument, {0x01000001}, 0x01000004), seq_of({300})), 44);
    EXPECT_EQ(call_c(1, define(uchar_argument, {0x02000001}, 0x01000004), seq_of({-1})), 255);
    EXPECT_EQ(call_c(1, define(ushort_argument, {0x02000002}, 0x01000004), seq_of({-1})), 65535);
    int whole = define(whole_argument, {0x02000004}, 0x02000008);
    // A 4-byte integer parameter still carries a whole address.
    object big = NewDouble(81985529216486895.0);  // 0x0123456789ABCDEF
    // The number has more bits than a double can hold, but both literals round to the same double,
    // so the comparison is exact. Cutting the argument to 4 bytes would lose the upper half.
    EXPECT_EQ(number(call_c(1, whole, seq_of({big}))), 81985529216486895.0);
    // Fractions are dropped toward zero, here and for -2.9 below, which gives -2 and not -3.
    EXPECT_EQ(call_c(1, whole, seq_of({NewDouble(2.9)})), 2);
    int signed_whole = define(whole_argument, {0x01000004}, 0x01000008);
    EXPECT_EQ(call_c(1, signed_whole, seq_of({NewDouble(-2.9)})), -2);
}

TEST(CInterface, FloatingPointBothWays) {
    // The integer 3 has to be converted to a float first; passing its bits unchanged would not
    // give 6.
    EXPECT_EQ(number(call_c(1, define(float_argument, {0x03000004}, 0x03000008), seq_of({3}))), 6.0);
    EXPECT_EQ(number(call_c(1, define(float_result, {0x03000008}, 0x03000004), seq_of({NewDouble(5.0)}))), 2.5);
}

// On x86-64 Linux six integer arguments travel in registers, so the seventh and eighth go over the
// stack. The negative last argument also checks the sign there: 28 - 8 = 20.
TEST(CInterface, ArgumentsBeyondTheRegisters) {
    int id = define(sum_of_eight, {0x01000004, 0x01000004, 0x01000004, 0x01000004, 0x01000004, 0x01000004,
                                   0x01000004, 0x01000004},
                    0x01000008);
    EXPECT_EQ(call_c(1, id, seq_of({1, 1, 1, 1, 1, 1, 1, -1})), 1 + 2 + 3 + 4 + 5 + 6 + 7 - 8);
}

TEST(CInterface, MachineCodeRoutineNamesItsAddress) {
    int id = define(whole_argument, {0x01000004}, 0x01000004);
    char name[64];
    // A routine defined by address has no name, so messages identify it by that address in
    // hexadecimal.
    snprintf(name, sizeof name, "machine code routine at %lx", (unsigned long)(uintptr_t)&whole_argument);
    EXPECT_EXIT(call_c(1, id, MakeSeq(NewS1(0))), ::testing::ExitedWithCode(1),
                escaped(std::string("C routine ") + name + "() needs 1 argument, not 0"));
}

// Each definition breaks one rule and is otherwise well formed, so the expected message belongs to
// that rule.
TEST(CInterface, DefinitionFailures) {
    object empty = MakeSeq(NewS1(0));
    object fn = address_atom((void *)&whole_argument);
    struct {
        object definition;
        const char *message;
    } cases[] = {
        {seq_of({seq_of({1}), fn, empty, 0}), "first argument of define_c_proc/func must be an atom or an empty sequence"},
        {seq_of({empty, seq_of({'+', fn, 0}), empty, 0}), "expected {'+', address} as second argument of define_c_proc/func"},
        {seq_of({empty, fn, 5, 0}), "argument size list must be a sequence"},
        {seq_of({empty, fn, seq_of({empty}), 0}), "argument type may not be a sequence"},
        {seq_of({empty, fn, seq_of({0x05000004}), 0}), "Invalid argument type"},
        {seq_of({empty, fn, seq_of({0x0A000004}), 0}), "Invalid argument type"},
        {seq_of({empty, fn, empty, empty}), "return type must be an atom"},
        {seq_of({empty, fn, empty, 1}), "Invalid return type"},
        {seq_of({1, 2, empty, 0}), "routine name must be a sequence"},
    };
    for (auto &c : cases)
        EXPECT_EXIT(DefineC(c.definition), ::testing::ExitedWithCode(1), escaped(c.message)) << c.message;
    object long_name = MakeSeq(NewS1(1040));
    for (int i = 1; i <= 1040; i++) Elems(SeqPtr(long_name))[i] = 'a';
    EXPECT_EXIT(DefineC(seq_of({1, long_name, empty, 0})), ::testing::ExitedWithCode(1), "routine name is too long");
    EXPECT_EXIT(DefineCVar(seq_of({1, long_name})), ::testing::ExitedWithCode(1), "variable name is too long");
    EXPECT_EXIT(DefineCVar(seq_of({1, 2})), ::testing::ExitedWithCode(1), "variable name must be a sequence");
    // One more than the limit of 1024 argument types.
    object many = MakeSeq(NewS1(1025));
    for (int i = 1; i <= 1025; i++) Elems(SeqPtr(many))[i] = 0x01000004;
    EXPECT_EXIT(DefineC(seq_of({empty, fn, many, 0})), ::testing::ExitedWithCode(1),
                "define_c_proc/func: at most 1024 argument types");
}

TEST(CInterface, CallFailures) {
    // The three definitions are accepted; the failures come from the values passed later. Code
    // 0x08000004 demands a sequence and 0x07000004 an atom.
    int id = define(whole_argument, {0x09000004}, 0x01000004);
    int seq_id = define(whole_argument, {0x08000004}, 0x01000004);
    int int_id = define(whole_argument, {0x07000004}, 0x01000004);
    EXPECT_EXIT(call_c(1, id, 5), ::testing::ExitedWithCode(1), "c_proc/c_func: argument list must be a sequence");
    EXPECT_EXIT(call_c(1, seq_id, seq_of({7})), ::testing::ExitedWithCode(1),
                "passing an integer where a sequence is required");
    EXPECT_EXIT(call_c(1, int_id, seq_of({seq_of({1})})), ::testing::ExitedWithCode(1),
                "passing a sequence where an atom is required");
    EXPECT_EXIT(call_c(1, -1, MakeSeq(NewS1(0))), ::testing::ExitedWithCode(1),
                escaped("c_proc/c_func: bad routine number (-1)"));
    EXPECT_EXIT(CallBack(seq_of({'+'})), ::testing::ExitedWithCode(1),
                escaped("call_back() argument must be routine_id, or {'+', routine_id}, "
                        "or {routine_id, {argument types}, result type}"));
}

TEST(CInterface, UnknownNamesDefineNothing) {
    object lib = OpenDll(NewString("libc.so.6"));
    // The lookups below need a real library handle, so the test stops here without one.
    ASSERT_NE(lib, 0);
    EXPECT_EQ(OpenDll(NewString("/no/such/library.so")), 0);
    int before = c_routine_next;
    EXPECT_EQ(DefineC(seq_of({lib, NewString("no_such_symbol_here"), MakeSeq(NewS1(0)), 0})), -1);
    // A failed lookup must not use up a routine number.
    EXPECT_EQ(c_routine_next, before);
    EXPECT_EQ(DefineCVar(seq_of({lib, NewString("no_such_symbol_here")})), -1);
    EXPECT_NE(DefineCVar(seq_of({lib, NewString("environ")})), -1);
}

}  // namespace
