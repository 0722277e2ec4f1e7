// puts, print, ?, the budgeted printer and the printf/sprintf format language.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <initializer_list>
#include <cstring>
#include <string>
#include <unistd.h>

#include "runtime/files.h"
#include "runtime/print.h"
#include "runtime/printf.h"
#include "runtime/puts.h"
#include "terminal/screen.h"
#include "values/object.h"
#include "test_support.h"

namespace {

// Sets up what all tests in this program share: the base class first, then the file table. It runs
// once, not before each test, so tests that change shared state have to put it back or set what
// they need.
struct Region : ScratchRegion {
    Region() : ScratchRegion("print_test") {}
    void SetUp() override {
        ScratchRegion::SetUp();
        InitFiles();
    }
};
// The environment must be registered before the tests are run, which initialising a
// namespace-scope variable achieves. GoogleTest takes ownership of the object and deletes it.
const auto *region_env = ::testing::AddGlobalTestEnvironment(new Region);

// ---- building values -------------------------------------------------------

object Str(const char *text) { return NewString(text); }
object Dbl(double v) { return NewDouble(v); }

// Copies the elements into a string, so the result stays valid after the sequence is released.
// Elements count from 1 and are cast directly to characters, so they must be integers, not
// doubles.
std::string Text(object s) {
    std::string out;
    const s1 *p = SeqPtr(s);
    for (int i = 1; i <= p->length; i++) out.push_back((char)Elems(p)[i]);
    return out;
}

// Formats through EPrintf with the special file number that makes it return a sequence instead of
// writing. The text is copied out before the result is released.
std::string Sprintf(object format, object values) {
    object r = EPrintf(SPRINTF_FILE_NO, format, values);
    EXPECT_TRUE(IsSequence(r));
    std::string t = Text(r);
    DeRef1(r);
    return t;
}

std::string Contents(FILE *f) {
    fflush(f);
    // Reading starts from the beginning whatever was written last, and the flush before it brings
    // buffered output into the file.
    rewind(f);
    std::string out;
    // An int keeps EOF apart from a byte of 255, which a char could confuse.
    int c;
    while ((c = fgetc(f)) != EOF) out.push_back((char)c);
    return out;
}

// File number 5 writes to a fresh temporary file, read back by Written().
constexpr int TEST_FILE = 5;
struct FileOutput {
    FILE *f = tmpfile();
    FileOutput() {
        user_file[TEST_FILE] = {f, ACCESS_WRITE};
        // Goes with every change of the table entry, so that nothing remembered about the last
        // file written carries over to the new one.
        last_w_file_no = NOVALUE;
    }
    ~FileOutput() {
        // The entry is emptied before the file is closed, so the table does not keep a pointer to
        // a closed file.
        user_file[TEST_FILE] = {nullptr, 0};
        last_w_file_no = NOVALUE;
        fclose(f);
    }
    std::string Written() { return Contents(f); }
};

// Standard output as the terminal, driven into a temporary file.
struct ScreenOutput {
    FILE *f = tmpfile();
    // Member initialisers run before the constructor body, so the old settings are saved before
    // the body replaces them.
    FILE *saved_out = term_out;
    int saved_to_screen = out_to_screen;
    ScreenOutput() {
        term_out = f;
        out_to_screen = 1;
        // A fixed page of 24 lines by 80 columns with the cursor at the top left makes the output
        // independent of any real terminal.
        line_max = 24;
        col_max = 80;
        screen_line = screen_col = 1;
        user_file[1] = {stdout, ACCESS_WRITE};
        last_w_file_no = NOVALUE;
    }
    ~ScreenOutput() {
        // Pending output must go out while term_out still names the temporary file; after the next
        // line it would reach the real one. The page size is not put back, so a test that depends
        // on it sets it itself.
        flush_screen();
        term_out = saved_out;
        out_to_screen = saved_to_screen;
        last_w_file_no = NOVALUE;
        fclose(f);
    }
    std::string Written() {
        flush_screen();
        return Contents(f);
    }
};

// A message as a death-test pattern that matches it literally.
std::string Literal(const char *message) {
    std::string pattern;
    for (const char *p = message; *p; p++) {
        // Death tests treat the expected text as a regular expression, so "(%)" has to become
        // "\(%\)". The loop stops before the terminating zero, which strchr would otherwise find
        // as a match.
        if (strchr("()[]{}.*+?|^$\\", *p)) pattern.push_back('\\');
        pattern.push_back(*p);
    }
    return pattern;
}

// The run ends with status 1 and the message on standard error.
#define EXPECT_FAILS(statement, message) \
    EXPECT_EXIT(statement, ::testing::ExitedWithCode(1), Literal(message))


// ---- printf / sprintf ------------------------------------------------------

struct FormatCase {
    const char *format;
    // Either a single atom or a sequence of values. A string meant for one %s must therefore be
    // wrapped in a sequence, or its characters are taken as separate values.
    object values;
    const char *expected;
};

TEST(Sprintf, FormatLanguage) {
    const FormatCase cases[] = {
        // the value list: an atom serves every conversion, a sequence gives its elements
        {"%d %d\n", 5, "5 5\n"},
        {"%s\n", Str("abc"), "a\n"},
        {"%s\n", seq_of({Str("abc")}), "abc\n"},
        {"%d", seq_of({1, 2, 3}), "1"},  // surplus values are ignored
        {"no conversions", seq_of({}), "no conversions"},
        {"100%%", seq_of({}), "100%"},
        {"%%%d%%", 7, "%7%"},
        // flags, width and precision as C reads them
        {"%5.2f|%-4d|%04d\n", seq_of({Dbl(3.14159), 7, 7}), " 3.14|7   |0007\n"},
        {"%+d|%+d", seq_of({5, -5}), "+5|-5"},
        {"[%6s][%-6s][%.2s]", seq_of({Str("ab"), Str("ab"), Str("abcd")}), "[    ab][ab    ][ab]"},
        {"%s", 65, "A"},
        {"%s", Dbl(66.9), "B"},
        {"%s|%s", seq_of({Str(""), seq_of({72, Dbl(105.5)})}), "|Hi"},
        // d: integers, doubles truncated toward zero, big doubles as whole numbers
        {"%d", Dbl(1e10), "10000000000"},
        {"%d", Dbl(3.9), "3"},
        {"%d", Dbl(-3.9), "-3"},
        {"%d", Dbl(2147483647.0), "2147483647"},
        {"%d", Dbl(-2147483648.0), "-2147483648"},
        {"%d", Dbl(2147483648.0), "2147483648"},
        {"%d", Dbl(-1e12), "-1000000000000"},
        {"%14d|%-13d|", seq_of({Dbl(1e10), Dbl(1e10)}), "   10000000000|10000000000  |"},
        {"%.3d", Dbl(1e10), "10000000000"},  // no precision for the whole-number form
        {"%d", MAXINT, "1073741823"},
        {"%d", MININT, "-1073741824"},
        // x and o: upper-case hexadecimal, 32-bit results
        {"%x", 255, "FF"},
        {"%x", Dbl(4294967295.0), "FFFFFFFF"},
        {"%x", -1, "FFFFFFFF"},
        {"%x", Dbl(-1.5), "FFFFFFFF"},
        {"%x", Dbl(3e9), "B2D05E00"},
        {"%x", Dbl(-2147483648.0), "80000000"},
        {"%08x|%-4x|", seq_of({255, 10}), "000000FF|A   |"},
        {"%o", 8, "10"},
        {"%o", -1, "37777777777"},
        // beyond 32 bits: whole non-negative numbers below 2^64 show their digits
        {"%x", Dbl(4294967296.0), "100000000"},
        {"%o", Dbl(4294967296.0), "40000000000"},
        {"%x", Dbl(18446744073709549568.0), "FFFFFFFFFFFFF800"},
        {"%020x", Dbl(140737488355328.0), "00000000800000000000"},
        // e, f, g: the value as a double
        {"%f", 2, "2.000000"},
        {"%e", 1, "1.000000e+00"},
        {"%g|%g", seq_of({Dbl(0.5), Dbl(1e20)}), "0.5|1e+20"},
        {"%.3f", Dbl(1.0 / 3), "0.333"},
        {"%10.4e", Dbl(12345.678), "1.2346e+04"},
        // not a conversion C accepts: written as it stands
        {"[%5-3d]", 7, "[%5-3d]"},
        {"[%1.2.3d]", 7, "[%1.2.3d]"},
    };
    for (const auto &c : cases) {
        // The format is added to the message because all the cases share this one assertion.
        EXPECT_EQ(Sprintf(Str(c.format), c.values), c.expected) << "format " << c.format;
    }
}

TEST(Sprintf, AtomAndEmptyFormats) {
    // An atom as the format is a single character: 65 is "A", and 66.2 is cut to 66, "B".
    EXPECT_EQ(Sprintf(65, 0), "A");
    EXPECT_EQ(Sprintf(Dbl(66.2), 0), "B");
    // Calls EPrintf directly because the helper returns only text, and an empty text would not
    // show that the result is a sequence of length 0.
    object empty = EPrintf(SPRINTF_FILE_NO, Str(""), 0);
    ASSERT_TRUE(IsSequence(empty));
    EXPECT_EQ(SeqPtr(empty)->length, 0);
    // A format of doubles is converted character by character too.
    EXPECT_EQ(Sprintf(seq_of({Dbl(37.0), Dbl(100.0)}), 42), "42");
}

TEST(Sprintf, ResultsOfAnySize) {
    // Wider than every fixed buffer of the run-time library.
    std::string wide = Sprintf(Str("%3000d|"), 7);
    // The width covers the number alone: 2999 blanks and the 7 make 3000, and the bar is one more.
    // From index 2990 on there remain 9 blanks, "7" and "|".
    ASSERT_EQ(wide.size(), 3001u);
    EXPECT_EQ(wide.substr(2990), std::string(9, ' ') + "7|");
    EXPECT_EQ(Sprintf(Str("%-2000s|"), seq_of({Str("ab")})), "ab" + std::string(1998, ' ') + "|");
    // "1", the point and 1500 zeros make 1502 characters.
    EXPECT_EQ(Sprintf(Str("%.1500f"), 1).size(), 1502u);

    std::string long_text(5000, 'x');
    EXPECT_EQ(Sprintf(Str("%s"), seq_of({Str(long_text.c_str())})), long_text);

    // Literal text longer than one literal run.
    std::string literal;
    for (int i = 0; i < 350; i++) literal.push_back((char)('a' + i % 26));
    EXPECT_EQ(Sprintf(Str((literal + "%d" + literal).c_str()), 1), literal + "1" + literal);
}

TEST(Printf, ToAFile) {
    // Both calls write to the same open file, so their texts follow each other. Writing to a file
    // returns 0, where the sprintf number returns a sequence.
    FileOutput out;
    EXPECT_EQ(EPrintf(TEST_FILE, Str("%d-%s\n"), seq_of({12, Str("ab")})), 0);
    EXPECT_EQ(EPrintf(Dbl(TEST_FILE + 0.5), Str("x"), 0), 0);  // a double file number
    EXPECT_EQ(out.Written(), "12-ab\nx");
}

struct FailureCase {
    // The file number also selects the wording: the shortage of values names printf() for file 2
    // and sprintf() for the sprintf number.
    object file;
    const char *format;
    object values;
    const char *message;
};

TEST(PrintfDeathTest, Failures) {
    // The order of checks shows here: a lone "%" with a value is incomplete, but with an empty
    // list the missing value is reported first. The message quotes the specifier up to the
    // character that stopped it, so "% d" shows "% ". For %x and %o the limits are tight: 2^64 is
    // the first number refused above, and -2147483649 lies one below the lowest accepted.
    const FailureCase cases[] = {
        {SPRINTF_FILE_NO, "%", seq_of({1}), "format specifier is incomplete (%)"},
        {SPRINTF_FILE_NO, "ab%-5.", 1, "format specifier is incomplete (%-5.)"},
        {SPRINTF_FILE_NO, "%c", seq_of({65}), "Unknown printf format (%c)"},
        {SPRINTF_FILE_NO, "%5X", 1, "Unknown printf format (%5X)"},
        {SPRINTF_FILE_NO, "% d", 1, "Unknown printf format (% )"},
        {2, "%d %d", seq_of({1}), "not enough values to print in printf()"},
        {SPRINTF_FILE_NO, "%d", seq_of({}), "not enough values to print in sprintf()"},
        {SPRINTF_FILE_NO, "%", seq_of({}), "not enough values to print in sprintf()"},
        {SPRINTF_FILE_NO, "%x", Dbl(-1.5e10), "number is too big for %x or %o format"},
        {SPRINTF_FILE_NO, "%o", Dbl(18446744073709551616.0), "number is too big for %x or %o format"},
        {SPRINTF_FILE_NO, "%x", Dbl(-2147483649.0), "number is too big for %x or %o format"},
        {SPRINTF_FILE_NO, "%s", seq_of({seq_of({65, seq_of({66})})}), "sequence found inside character string"},
        {SPRINTF_FILE_NO, "%d", seq_of({seq_of({1, 2})}), "%d format: an atom was expected, not a sequence"},
    };
    // Each statement runs in a child process, so ending the run there leaves this process free to
    // go on to the next case.
    for (const auto &c : cases) {
        EXPECT_FAILS(EPrintf(c.file, Str(c.format), c.values), c.message) << "format " << c.format;
    }
    // 37 is the percent sign; the nested sequence stands where the conversion letter is expected.
    EXPECT_FAILS(EPrintf(SPRINTF_FILE_NO, seq_of({37, seq_of({100})}), 1), "sequence found inside character string");
    // A width or precision beyond what C's formatting counts is refused as such.
    EXPECT_FAILS(EPrintf(SPRINTF_FILE_NO, Str("%99999999999d"), 1), "format width is too large");
    // 2147483648 is one more than the largest 32-bit int. The minus sign is the left-justify flag
    // and does not belong to the width.
    EXPECT_FAILS(EPrintf(SPRINTF_FILE_NO, Str("%-2147483648s"), 1), "format width is too large");
    EXPECT_FAILS(EPrintf(SPRINTF_FILE_NO, Str("%.2147483648f"), 1), "format precision is too large");
}

TEST(PrintfDeathTest, OutputBeforeAFailureStaysWritten) {
    // This runs in the child process of the death test, so its change to the file table is not
    // seen here. The output is passed back through a file with a name, since both processes can
    // open that.
    auto fail_half_way = [] {
        user_file[TEST_FILE] = file_info{fopen("partial.txt", "w"), ACCESS_WRITE};
        last_w_file_no = NOVALUE;
        EPrintf(TEST_FILE, Str("abc%d %d"), seq_of({1}));
    };
    EXPECT_EXIT(fail_half_way(), ::testing::ExitedWithCode(1), "not enough values");
    FILE *f = fopen("partial.txt", "r");
    ASSERT_NE(f, nullptr);
    // The literal "abc", the converted 1 and the blank are already out when the second %d finds no
    // value.
    EXPECT_EQ(Contents(f), "abc1 ");
    fclose(f);
}

// ---- puts ------------------------------------------------------------------

TEST(Puts, CharactersAndStrings) {
    // Doubles are cut to whole character codes: 66.7 writes "B" and 69.2 writes "E". The empty
    // sequence writes nothing.
    FileOutput out;
    EPuts(TEST_FILE, seq_of({65, Dbl(66.7), 67}));
    EPuts(TEST_FILE, 68);
    EPuts(TEST_FILE, Dbl(69.2));
    EPuts(TEST_FILE, seq_of({}));
    // A byte 0 reaches a file.
    EPuts(TEST_FILE, seq_of({'x', 0, 'y'}));
    // The length is given explicitly because a string built from the literal alone would end at
    // the zero byte.
    EXPECT_EQ(out.Written(), std::string("ABCDE") + std::string("x\0y", 3));
}

TEST(Puts, LongStringsArriveWhole) {
    FileOutput out;
    std::string text;
    // The codes run from 32 to 121, so none is zero; Str takes a C string and would end at the
    // first zero.
    for (int i = 0; i < 5000; i++) text.push_back((char)(32 + i % 90));
    EPuts(TEST_FILE, Str(text.c_str()));
    EXPECT_EQ(out.Written(), text);
}

TEST(Puts, AByteZeroEndsTheChunkOnTheScreen) {
    ScreenOutput screen;
    // On the screen "cd" is lost after the zero, while the same kind of string reaches a file
    // whole. The newline from the next call still appears, so only that piece is cut short.
    EPuts(1, seq_of({'a', 'b', 0, 'c', 'd'}));
    EPuts(1, Str("\n"));
    EXPECT_EQ(screen.Written(), "ab\n");
}

TEST(PutsDeathTest, Failures) {
    EXPECT_FAILS(EPuts(1, seq_of({65, seq_of({66})})), "sequence found inside character string");
    // sprintf's number is no file outside sprintf.
    EXPECT_FAILS(EPuts(SPRINTF_FILE_NO, Str("x")), "bad file number (-9999999)");
    EXPECT_FAILS(StdPrint(SPRINTF_FILE_NO, 1, 0), "bad file number (-9999999)");
}

// ---- print and ? -----------------------------------------------------------

std::string Printed(object x, int pretty) {
    // Each call gets a fresh file, so results never mix. The value stays with the caller: one test
    // prints the same sequence twice, and another releases its value after printing.
    FileOutput out;
    StdPrint(TEST_FILE, x, pretty);
    return out.Written();
}

TEST(StdPrint, Layouts) {
    // The pretty form takes its width from the screen's columns even when it writes to a file, so
    // the value is fixed here rather than left to an earlier test.
    col_max = 80;
    EXPECT_EQ(Printed(seq_of({1, Dbl(2.5), Str("ab")}), 0), "{1,2.5,{97,98}}");
    EXPECT_EQ(Printed(65, 1), "65\n");
    EXPECT_EQ(Printed(Dbl(1.0 / 3), 0), "0.3333333333");
    EXPECT_EQ(Printed(Dbl(-1e300), 0), "-1e+300");
    EXPECT_EQ(Printed(seq_of({MININT, MAXINT, -7, 0}), 0), "{-1073741824,1073741823,-7,0}");
    EXPECT_EQ(Printed(seq_of({}), 1), "{}\n");
    EXPECT_EQ(Printed(seq_of({seq_of({}), seq_of({})}), 1), "{{},{}}\n");  // empty elements do not break
    EXPECT_EQ(Printed(seq_of({1, seq_of({2, 3})}), 1), "{\n  1,\n  {2,3}\n}\n");
    EXPECT_EQ(Printed(seq_of({seq_of({1, seq_of({2})}), 3}), 1), "{\n  {\n    1,\n    {2}\n  },\n  3\n}\n");
    EXPECT_EQ(Printed(seq_of({seq_of({1, seq_of({2})}), 3}), 0), "{{1,{2}},3}");
    // print never shows characters
    EXPECT_EQ(Printed(Str("A"), 1), "{65}\n");
}

TEST(StdPrint, LongFlatSequenceBreaksBeforeTheWidth) {
    col_max = 80;  // width 72
    s1 *s = NewS1(40);
    for (int i = 1; i <= 40; i++) Elems(s)[i] = 10;
    std::string expected = "{";
    // The first line holds "{" and 22 elements of 3 characters, 67 columns. The other 18 elements
    // follow on the second line: 17 with a comma and the last with the closing brace.
    for (int i = 0; i < 22; i++) expected += "10,";
    expected += "\n";
    for (int i = 0; i < 17; i++) expected += "10,";
    expected += "10}\n";
    EXPECT_EQ(Printed(MakeSeq(s), 1), expected);
    // print has no width
    std::string flat = Printed(MakeSeq(s), 0);
    EXPECT_EQ(flat.find('\n'), std::string::npos);
    // The opening brace is 1 character. Each of the 40 elements takes 3, two digits and a comma,
    // or the closing brace after the last one.
    EXPECT_EQ(flat.size(), 1 + 40 * 3u);
}

TEST(StdPrint, DeepNestingNeedsNoMachineStack) {
    const int depth = 1000000;
    // The innermost value is an empty sequence that adds a pair of braces of its own, so wrapping
    // it depth times gives depth + 1 pairs. A printer that called itself for each level would use
    // up the stack at this depth.
    object o = seq_of({});
    for (int i = 0; i < depth; i++) o = seq_of({o});
    std::string out = Printed(o, 0);
    ASSERT_EQ(out.size(), 2u * (depth + 1));
    EXPECT_EQ(out.substr(0, 3), "{{{");
    EXPECT_EQ(out.substr(out.size() - 3), "}}}");
    DeRef1(o);
}

TEST(StdPrint, ToTheScreen) {
    ScreenOutput screen;
    // The pretty form ends with a newline and the plain form does not, so the second value starts
    // at the left margin and nothing follows it.
    StdPrint(1, seq_of({1, seq_of({2, 3})}), 1);
    StdPrint(1, Dbl(2.5), 0);
    EXPECT_EQ(screen.Written(), "{\n  1,\n  {2,3}\n}\n2.5");
}

// ---- the budgeted printer --------------------------------------------------

std::string Budgeted(object x, int lines, int width, int start, int pretty) {
    // A real file is passed here, so running out of lines ends the output with "..." instead of
    // the prompt that the screen gets.
    FILE *f = tmpfile();
    Print(f, x, lines, width, start, pretty);
    std::string out = Contents(f);
    fclose(f);
    return out;
}

// Puts the same object into every place without adding references, so x should be a plain integer,
// as in all the calls here.
object Repeated(int n, object x) {
    s1 *s = NewS1(n);
    for (int i = 1; i <= n; i++) Elems(s)[i] = x;
    return MakeSeq(s);
}

TEST(Print, OneLineBudget) {
    // The type-check display: one line, 50 columns, plain form.
    std::string expected = "{";
    // "{" and 11 times "200," take 45 columns. The dots bring the line to 48, within the width of
    // 50, where another element and the dots would need 52.
    for (int i = 0; i < 11; i++) expected += "200,";
    expected += "...";
    EXPECT_EQ(Budgeted(Repeated(30, 200), 1, 50, 0, 0), expected);
    EXPECT_EQ(Budgeted(Repeated(3, 200), 1, 50, 0, 0), "{200,200,200}");
    // No lines: nothing at all.
    EXPECT_EQ(Budgeted(Repeated(3, 200), 0, 50, 0, 0), "");
}

// Elements are indented 3 columns beyond the start: with start 6 they stand after 9 blanks, with
// start 0 after 3. In the second case the two lines are "{" and "1,", and the third gets only its
// indentation and the dots.
TEST(Print, NestedFormFromAStartColumn) {
    // The error report's form: "    x = " then the value from column 7.
    EXPECT_EQ(Budgeted(seq_of({1, seq_of({2, 3})}), 500, 77, 6, 1), "{\n         1,\n         {2,3}\n       }");
    // The budget runs out at an indentation.
    EXPECT_EQ(Budgeted(seq_of({1, seq_of({2, 3}), 4}), 2, 77, 0, 1), "{\n   1,\n   ...");
    // ... and at a cut line.
    std::string cut = Budgeted(Repeated(40, 1000), 2, 20, 0, 1);
    // "{" and three elements of 5 characters fill 16 of 20 columns, so a fourth would not fit. The
    // second line is the last one allowed and ends in the dots.
    EXPECT_EQ(cut, "{1000,1000,1000,\n1000,1000,1000,...");
}

TEST(Print, ShowsCharactersAfterIntegers) {
    // Only integers from 32 to 126 are followed by their character: 7 and 127 stay bare, and so
    // does the double 65.0, although it prints as 65.
    EXPECT_EQ(Budgeted(seq_of({65, 7, 126, 127, 32, Dbl(65.0)}), 500, 77, 0, 1), "{65'A',7,126'~',127,32' ',65}");
    // The quoted characters count toward the width: 3 columns each.
    std::string out = Budgeted(Repeated(12, 65), 3, 20, 0, 0);
    // "65'A'," takes 6 columns, so three of them and the brace fill 19 of 20. Counting only "65,"
    // would put more elements on a line.
    EXPECT_EQ(out, "{65'A',65'A',65'A',\n65'A',65'A',65'A',\n65'A',65'A',65'A',...");
}

TEST(Print, NoCharactersOnStandardError) {
    // The printer has to be given stderr itself, since that stream is what is tested, so
    // descriptor 2 is redirected beneath it. Flushing before each switch keeps text buffered for
    // one destination from landing in the other.
    FILE *f = tmpfile();
    fflush(stderr);
    int saved = dup(2);
    dup2(fileno(f), 2);
    Print(stderr, seq_of({65, 66}), 1, 50, 0, 0);
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    EXPECT_EQ(Contents(f), "{65,66}");
    fclose(f);
}

TEST(Print, ColouredCharactersOnTheTraceScreen) {
    ScreenOutput screen;
    int saved = color_trace;
    color_trace = 1;
    // The result is the number of columns used: 1 for a coloured character, 3 for one in quotes.
    // The null file selects the trace screen.
    EXPECT_EQ(show_ascii_char(nullptr, 'A'), 1);
    EXPECT_EQ(show_ascii_char(nullptr, ' '), 1);
    color_trace = 0;
    EXPECT_EQ(show_ascii_char(nullptr, 'B'), 3);
    color_trace = saved;
    std::string out = screen.Written();
    EXPECT_NE(out.find("\033[35m"), std::string::npos) << out;  // colour 13: bright magenta
    EXPECT_NE(out.find('A'), std::string::npos);
    // A blank would be invisible in colour alone, so the search is for the byte that replaces it.
    EXPECT_NE(out.find((char)254), std::string::npos);  // a blank shows as a block
    EXPECT_NE(out.find("'B'"), std::string::npos);
}

// The continuation prompt reads its key from standard input.
void WithKeys(const char *keys, void (*body)()) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], keys, strlen(keys)), (ssize_t)strlen(keys));
    // With the write end closed, a reader that asks for more keys than were supplied meets the end
    // of input instead of waiting forever. The keys are all written before anyone reads, so they
    // must fit in the pipe's buffer.
    close(fds[1]);
    int saved = dup(0);
    dup2(fds[0], 0);
    close(fds[0]);
    // The body is a plain function pointer, so a lambda passed here cannot capture anything.
    // Standard input is put back once it returns.
    body();
    dup2(saved, 0);
    close(saved);
}

TEST(Print, PromptOnTheScreenQuits) {
    ScreenOutput screen;
    // Four elements do not fit in two lines, so the prompt comes after {1}. The q ends the
    // printing there: the other elements and the closing brace never appear.
    WithKeys("q", [] { Print(nullptr, seq_of({seq_of({1}), seq_of({2}), seq_of({3}), seq_of({4})}), 2, 70, 0, 1); });
    EXPECT_EQ(screen.Written(), "{\n   {1},\n   \n* Press Enter to continue, or q to quit\n\n");
}

TEST(Print, PromptOnTheScreenContinues) {
    ScreenOutput screen;
    line_max = 7;  // two more lines a page
    // The Enter keys are supplied in advance, enough for three prompts.
    WithKeys("\n\n\n", [] { Print(nullptr, seq_of({seq_of({1}), seq_of({2}), seq_of({3})}), 2, 70, 0, 1); });
    std::string out = screen.Written();
    const std::string prompt = "\n* Press Enter to continue, or q to quit\n\n";
    // Each page ends in the prompt, then the screen is cleared and printing
    // resumes at the column it had reached.
    size_t first = out.find(prompt);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.substr(0, first), "{\n   {1},\n   ");
    // Both searches start at the first prompt, so neither can be satisfied by output from before
    // it. The three blanks before {2} show that the indentation is restored on the cleared screen.
    EXPECT_NE(out.find("\033[2J", first), std::string::npos);
    EXPECT_NE(out.find("   {2},", first), std::string::npos);
    EXPECT_NE(out.find("{3}\n"), std::string::npos) << out;
    // The closing brace comes last, so the printing ran to its end and did not stop at a prompt.
    EXPECT_EQ(out.back(), '}');
}

}  // namespace
