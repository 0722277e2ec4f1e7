// The scanner on source lines: token streams compared as tables, and every
// malformed token with its report.
#include <cmath>
#include <cstring>
#include <map>

#include "front_end_fixture.h"
#include "values/cp866.h"

namespace {

// Codes that are not in the table come back as "#" plus the number, so a mismatch still shows
// which token arrived. TK_EXIT and TK_WITHOUT are such codes, and the tests that need them compare
// the number directly.
std::string token_label(int number) {
    static const std::map<int, std::string> names = {
        {TK_LESS, "<"}, {TK_GREATER_EQ, ">="}, {TK_EQUALS_SIGN, "="}, {TK_NOT_EQUAL, "!="}, {TK_LESS_EQ, "<="},
        {TK_GREATER, ">"}, {TK_MINUS, "-"}, {TK_PLUS, "+"}, {TK_STAR, "*"}, {TK_SLASH, "/"}, {TK_AMPERSAND, "&"},
        {TK_SLICE, ".."}, {TK_PLUS_EQUALS, "+="}, {TK_MINUS_EQUALS, "-="}, {TK_STAR_EQUALS, "*="},
        {TK_SLASH_EQUALS, "/="}, {TK_AMPERSAND_EQUALS, "&="}, {TK_BANG, "!"}, {TK_ILLEGAL_CHAR, "illegal"},
        {TK_DOLLAR, "$"}, {TK_COLON, ":"}, {TK_OPEN_BRACE, "{"}, {TK_CLOSE_BRACE, "}"}, {TK_OPEN_PAREN, "("},
        {TK_CLOSE_PAREN, ")"}, {TK_OPEN_BRACKET, "["}, {TK_CLOSE_BRACKET, "]"}, {TK_COMMA, ","},
        {TK_QUESTION, "?"}, {TK_IF, "if"}, {TK_THEN, "then"}, {TK_END, "end"}, {TK_AND, "and"},
        {TK_VARIABLE, "var"}, {TK_FUNC_NAME, "func"}, {TK_PROC_NAME, "proc"}, {TK_TYPE_NAME, "type"},
        {TK_NAMESPACE, "namespace"}, {TK_QUALIFIED_VAR, "qvar"}, {TK_QUALIFIED_FUNC, "qfunc"},
        {TK_QUALIFIED_PROC, "qproc"}, {TK_QUALIFIED_TYPE, "qtype"}, {TK_NUMBER, "num"}, {TK_STRING, "str"},
        {TK_WHILE, "while"}, {TK_XOR, "xor"},
    };
    auto it = names.find(number);
    return it != names.end() ? it->second : "#" + std::to_string(number);
}

// "num 5" for an integer literal, "num 0.5d" for a double one, "str abc",
// "var x" for a name, the operator itself otherwise.
std::string describe(const Token &t) {
    std::string s = token_label(t.number);
    // Entry 0 means the token carries no symbol, as with an operator, and a keyword's label
    // already says everything, so both stop here. It must come before the table lookup, whose name
    // or value is wanted only for the other tokens.
    if (t.entry == 0 || symtab.SymTab[t.entry].scope == SCOPE_KEYWORD) return s;
    const sym_entry &e = symtab.SymTab[t.entry];
    if (t.number == TK_NUMBER) {
        char buf[64];
        // The trailing "d" keeps an integer and a double of equal value apart: 1 prints as "num 1"
        // but 1.0 as "num 1d". Seventeen significant digits are enough to tell any two doubles
        // apart.
        if (IsInt(e.value)) snprintf(buf, sizeof buf, "%d", e.value);
        else snprintf(buf, sizeof buf, "%.17gd", DblValue(e.value));
        return s + " " + buf;
    }
    if (t.number == TK_STRING) {
        std::string text;
        s1 *seq = SeqPtr(e.value);
        // Elements count from 1, so the loop runs up to and including length. An empty string
        // gives "str " with its trailing space, which the table has to match.
        for (int i = 1; i <= seq->length; i++) text.push_back((char)Elems(seq)[i]);
        return s + " " + text;
    }
    return s + " " + e.name;
}

std::string stream(const std::vector<Token> &tokens) {
    std::string out;
    for (const Token &t : tokens) out += (out.empty() ? "" : " | ") + describe(t);
    return out;
}

struct StreamCase {
    const char *source;
    const char *tokens;
};

// A row passes only if the whole stream matches, so a missing or extra token fails it too. Some
// rows pin less obvious rules: "!>" is the negation of ">", hence "<="; in "1..5" the first dot is
// not a decimal point; 1073741823 is the last literal kept as an integer and the next one up is a
// double; hex digits are upper case, so "#1a" splits into 1 and a name; \x1a ends the input, later
// lines included, while \r drops only the rest of its line.
const StreamCase stream_cases[] = {
    {"x!>y", "var x | <= | var y"},
    {"a!b", "var a | ! | var b"},
    {"x!=y !<z", "var x | != | var y | >= | var z"},
    {"1..5", "num 1 | .. | num 5"},
    {"s[2..$]", "var s | [ | num 2 | .. | $ | ]"},
    {".5", "num 0.5d"},
    {"999999999", "num 999999999"},
    {"1073741823", "num 1073741823"},
    {"1073741824", "num 1073741824d"},
    {"0000000001", "num 1"},
    {"1.0 1e5 1E-2 12.5e2", "num 1d | num 100000d | num 0.01d | num 1250d"},
    {"1e400 1e-400", "num infd | num 0d"},
    {"#3FFFFFFF #40000000", "num 1073741823 | num 1073741824d"},
    {"#1a", "num 1 | var a"},
    {"#FFFFFFFFFFFFFFFF", "num 1.8446744073709552e+19d"},
    {"'a' '\\n' '\\'' '\"'", "num 97 | num 10 | num 39 | num 34"},
    {"\"a\\tb\\\"\\\\\\r\"", "str a\tb\"\\\r"},
    {"\"\"", "str "},
    {"_x", "illegal | var x"},
    {"a_1b", "var a_1b"},
    {"x -- comment\ny", "var x | var y"},
    {"x --\n-- whole line\n\ny", "var x | var y"},
    {"a\x1a b\nc", "var a"},
    {"a\rb c\nd", "var a | var d"},
    {"+= -= *= /= &=", "+= | -= | *= | /= | &="},
    {"< > = & + - * /", "< | > | = | & | + | - | * | /"},
    {"$ : { } ( ) [ ] , ?", "$ | : | { | } | ( | ) | [ | ] | , | ?"},
    {"; @ ^ ` | ~ % \x1d", "illegal | illegal | illegal | illegal | illegal | illegal | illegal | illegal"},
    {"if then end and while xor", "if | then | end | and | while | xor"},
    {"length puts integer", "func length | proc puts | type integer"},
    {"#!/usr/bin/ostrune\nx", "var x"},
    {"\x01 \x1c \x10", "if | end | and"},  // keyword codes: rows 1, 26 (the Russian end) and 14
    {"\x7f\xc3 \x7f\x93", "func length | if"},  // built-in codes: rows 49 and 1
    {"\x7f x", "illegal | var x"},            // a code byte that names no row
};

class ScannerTest : public FrontEndTest {};

TEST_F(ScannerTest, TokenStreams) {
    for (const StreamCase &c : stream_cases) {
        SCOPED_TRACE(c.source);
        open_main(c.source);
        EXPECT_EQ(stream(all_tokens()), c.tokens);
        // Every row opens its own source, so the file is closed here. Clearing the pointer keeps
        // later code from using or closing a FILE that is already gone.
        fclose(reader.src_file);
        reader.src_file = nullptr;
    }
}

TEST_F(ScannerTest, RussianKeywordsAndBuiltinsAreTheEnglishOnes) {
    open_main(std::string(CP866("если то стоп длина ряд выйти")) + " exit");
    std::vector<Token> t = all_tokens();
    // Six Russian words and "exit" make seven tokens. This is an ASSERT because the lines below
    // index up to t[6] and would read past the end of a shorter vector.
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].number, TK_IF);
    EXPECT_EQ(t[1].number, TK_THEN);
    EXPECT_EQ(t[2].number, TK_END);
    EXPECT_EQ(t[3].number, TK_FUNC_NAME);
    // Row 49 is the built-in `length`, so equal opcodes show that the Russian word names the same
    // operation, not merely some function.
    EXPECT_EQ(symtab.SymTab[t[3].entry].opcode, symtab.SymTab[49].opcode);
    EXPECT_EQ(t[4].number, TK_TYPE_NAME);
    EXPECT_EQ(t[4].entry, symtab.sequence_type_r);
    EXPECT_EQ(t[5].number, TK_EXIT);
    EXPECT_EQ(t[6].number, TK_EXIT);
    // Case matters in both alphabets.
    open_main(CP866("и_побитно И_побитно"));
    t = all_tokens();
    // The lower-case spelling matches no built-in and becomes an ordinary variable; only the one
    // with the capital letter is the function.
    EXPECT_EQ(t[0].number, TK_VARIABLE);
    EXPECT_EQ(t[1].number, TK_FUNC_NAME);
}

TEST_F(ScannerTest, QualifiedNames) {
    // File 2 declares a global variable, a function and a type; `ns` names it.
    int ns = NameSpace_declaration(keyfind("ns", -1).entry);
    // The namespace's value is the number of the file it stands for. It has to equal the file_no
    // that `declare` sets below, or the qualified names would not be found there.
    symtab.SymTab[ns].value = 2;
    auto declare = [](const char *name, int token) {
        int h = hashfn(name);
        // The bucket's current head is handed to NewEntry before the bucket is pointed at the new
        // entry. Reversing the two steps would lose the entries already in that bucket.
        int e = NewEntry(name, 0, SCOPE_GLOBAL, token, h, symtab.buckets[h], 0);
        symtab.SymTab[e].file_no = 2;
        symtab.buckets[h] = e;
    };
    declare("v", TK_VARIABLE);
    declare("f", TK_FUNC_NAME);
    declare("p", TK_PROC_NAME);
    declare("t", TK_TYPE_NAME);
    // Blanks around the colon are allowed, and a namespace with no colon after it stays a plain
    // namespace token. `length` is a built-in that file 2 does not declare, so ns:length comes out
    // as a qualified variable and not as a function.
    open_main("ns : v ns:f ns:p\tns:t ns ns:length");
    EXPECT_EQ(stream(all_tokens()), "qvar v | qfunc f | qproc p | qtype t | namespace ns | qvar length");
}

TEST_F(ScannerTest, LiteralsAreShared) {
    open_main("\"abc\" 2.5 7 \"abc\" 2.5 7");
    std::vector<Token> t = all_tokens();
    ASSERT_EQ(t.size(), 6u);
    // Tokens i and i + 3 are the same literal written twice; sharing means both point at one
    // symbol table entry, for strings, doubles and integers alike.
    for (int i = 0; i < 3; i++) EXPECT_EQ(t[i].entry, t[i + 3].entry);
}

TEST_F(ScannerTest, StringTokenReadsOneWord) {
    // StringToken and Scanner read from the same position, so the calls below depend on their
    // order: each one starts where the previous one stopped.
    open_main("trace  warning--x\nwithout profile -- rest of line\ntrace--x rest\nnext");
    EXPECT_EQ(StringToken(), "trace");
    EXPECT_EQ(StringToken(), "warning");  // cut at "--"; the line ends anyway
    EXPECT_EQ(Scanner().number, TK_WITHOUT);
    EXPECT_EQ(StringToken(), "profile");
    EXPECT_EQ(StringToken(), "");       // a comment: the rest of the line is skipped
    EXPECT_EQ(StringToken(), "trace");  // cut at "--"; the rest of the line is skipped
    EXPECT_EQ(describe(Scanner()), "var next");
}

TEST_F(ScannerTest, NumberConversion) {
    EXPECT_EQ(MakeInt("123456789"), 123456789);
    // -1 reports that the digits do not make an integer; 1234567890 lies above 1073741823.
    EXPECT_EQ(MakeInt("1234567890"), -1);
    EXPECT_EQ(my_sscanf("12.5e2"), 1250.0);
    EXPECT_EQ(my_sscanf("1e-5"), 1.0 * std::pow(10.0, -5));
    // A literal is the double nearest to what was written, however long.
    EXPECT_EQ(my_sscanf("0.123"), 0.123);
    // This is 2^64 - 2048, the largest double below 2^64, so an error of a single unit in the last
    // place would show.
    EXPECT_EQ(my_sscanf("18446744073709549568"), 18446744073709549568.0);
    EXPECT_EQ(my_sscanf("2.2250738585072014e-308"), 2.2250738585072014e-308);
    EXPECT_EQ(my_sscanf("0.30000000000000004"), 0.30000000000000004);
    // The exponent itself is too large for a 32-bit int. A nonzero mantissa must still give
    // infinity, and a zero one must stay 0.
    EXPECT_TRUE(std::isinf(*my_sscanf("1e99999999999")));
    EXPECT_EQ(*my_sscanf("0e99999999999"), 0.0);
    // Malformed text gives an empty optional: the first has no digit before the exponent, the
    // second none after its sign.
    EXPECT_FALSE(my_sscanf(".e5").has_value());
    EXPECT_FALSE(my_sscanf("1e+").has_value());
    EXPECT_EQ(EscapeChar('n'), 10);
    EXPECT_EQ(EscapeChar('"'), '"');
}

struct ErrorCase {
    const char *source;
    const char *report;  // the whole "ex.err"
};

// Each report holds the file and line, the message, the source line and a caret line. In the first
// row six blanks put the caret under the seventh character, the blank where a digit should follow
// "1.". Leading tabs are repeated in the caret line so that the caret still lines up.
const ErrorCase error_cases[] = {
    {"x = 1. \n", "prog.ex:1\nfractional part of number is missing\nx = 1. \n      ^\n\n\n"},
    {"\t\tx = 1.\n", "prog.ex:1\nfractional part of number is missing\n\t\tx = 1.\n\t\t      ^\n\n\n"},
    {"x = .\n", "prog.ex:1\nnumber not formed correctly\nx = .\n    ^\n\n\n"},
    {"x = .e5\n", "prog.ex:1\nnumber not formed correctly\nx = .e5\n      ^\n\n\n"},
    {"x = 1e+y\n", "prog.ex:1\nexponent not formed correctly\nx = 1e+y\n      ^\n\n\n"},
    {"x = 1ey\n", "prog.ex:1\nexponent not formed correctly\nx = 1ey\n      ^\n\n\n"},
    {"x = .5.3\n", "prog.ex:1\nonly one decimal point allowed\nx = .5.3\n       ^\n\n\n"},
    {"x = #G\n", "prog.ex:1\nhex number not formed correctly\nx = #G\n     ^\n\n\n"},
    {"x = ''\n", "prog.ex:1\nsingle-quote character is empty\nx = ''\n     ^\n\n\n"},
    {"x = 'ab'\n", "prog.ex:1\ncharacter constant is missing a closing '\nx = 'ab'\n      ^\n\n\n"},
    {"x = '\t'\n", "prog.ex:1\ntab character found in string - use \\t instead\nx = '\t'\n     ^\n\n\n"},
    {"x = \"a\tb\"\n", "prog.ex:1\ntab character found in string - use \\t instead\nx = \"a\tb\"\n      ^\n\n\n"},
    {"x = \"abc\n", "prog.ex:1\nend of line reached with no closing \"\nx = \"abc\n        ^\n\n\n"},
    {"x = \"\\q\"\n", "prog.ex:1\nunknown escape character\nx = \"\\q\"\n      ^\n\n\n"},
    {"x = 1\n#! no\n", "prog.ex:2\n#! may only be on the first line of a program\n#! no\n ^\n\n\n"},
};

TEST_F(ScannerTest, MalformedTokens) {
    for (const ErrorCase &c : error_cases) {
        if (!c.report) continue;
        SCOPED_TRACE(c.source);
        open_main(c.source);
        EXPECT_COMPILE_ERROR(all_tokens());
        // The scan has to run first, since it produces the report. Comparing the whole file also
        // shows that nothing from an earlier row is left in it.
        EXPECT_EQ(read_file("ex.err"), c.report);
        fclose(reader.src_file);
        reader.src_file = nullptr;
    }
}

TEST_F(ScannerTest, NulByte) {
    // The length 5 counts a, the blank, the NUL, b and the newline. Without it the string would
    // end at the NUL and the byte under test would never reach the scanner.
    open_main(std::string("a \0b\n", 5));
    EXPECT_COMPILE_ERROR(all_tokens());
    using namespace std::string_literals;
    // The s suffix keeps the expected text whole past its embedded NUL; a plain literal would be
    // compared only up to that byte.
    EXPECT_EQ(read_file("ex.err"), "prog.ex:1\nillegal character (ASCII 0)\na \0b\n  ^\n\n\n"s);
}

TEST_F(ScannerTest, NamespaceWithoutName) {
    // `ns` must be a known namespace, so that the colon after it calls for a name. The "+" is not
    // one, and the caret lands just after the colon.
    int ns = NameSpace_declaration(keyfind("ns", -1).entry);
    symtab.SymTab[ns].value = 2;
    open_main("ns: +\n");
    EXPECT_COMPILE_ERROR(all_tokens());
    EXPECT_EQ(read_file("ex.err"), "prog.ex:1\nan identifier is expected here\nns: +\n   ^\n\n\n");
}

}  // namespace
