// The scanner: bytes of the current line into tokens. Names are looked up as
// they are read; numbers and strings become literal entries.
#include "frontend/scanner.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "frontend/compile_errors.h"
#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/keywords.h"
#include "frontend/name_index.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"
#include "values/text_world.h"

// Indexed by the unsigned byte from getch. An entry is either a CC_ class that Scanner still has
// to work on, or the token number itself for a byte such as ',' that is a whole token. InitLex has
// to fill both tables before the first Scanner call.
signed char char_class[256];
// Nonzero for bytes that can continue a name. Digits and '_' are set here although neither has
// class CC_LETTER, so neither can start a name.
unsigned char id_char[256];
// Keyword codes: compact one-byte forms of keylist rows (see IndexKey).
const char ascii_part[] = "\1\2\3\4\5\6\7\10\13\14\16\17\20\21\22\23\24\25\26\27\30\31\33\34";
// InitLex loops to a literal 24 over this table. The - 1 drops the string's terminating zero.
static_assert(sizeof ascii_part - 1 == 24);

namespace {

[[noreturn]] COLD void tab_in_string() { CompileErr("tab character found in string - use \\t instead"); }

constexpr int BUILTIN_CODE_BYTE = 127;
constexpr int BUILTIN_CODE_BIAS = 146;

bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The byte returned is already consumed, so reader.bp points just past it and a caller that
// doesn't want it must call ungetch.
int skip_blanks() {
    int c;
    do c = getch();
    while (is_blank(c));
    return c;
}

// The keylist row of a keyword code byte.
int IndexKey(int c) {
    // The codes step over tab (9) and newline (10), which have classes of their own, so later
    // codes sit two above their row: 11 gives row 9 and 14 gives row 12.
    if (c <= 10) return c;
    if (c <= 12) return c - 2;
    if (c == 13) return c;
    return c - 2;
}

// End of a line (a newline or a comment): a pending include starts here.
void end_of_line() {
    // The push has to come before read_line, so that the next line is read from the source it sets
    // up.
    if (reader.start_include) IncludePush();
    read_line();
}

Token name_token() {
    int start = reader.bp - 2;  // the first letter, 0-based
    while (id_char[getch()]) {
    }
    ungetch();
    Token t = keyfind(std::string_view(reader.ThisLine).substr(start, reader.bp - 1 - start), -1);
    if (name_index.recording) NoteName(t.entry, start, reader.bp - 1 - start);
    if (t.number != TK_NAMESPACE) return t;

    // A namespace, then maybe ':' and a name in that namespace's file.
    if (skip_blanks() != ':') {
        ungetch();
        return t;
    }
    int c = skip_blanks();
    int second = reader.bp - 2;
    while (id_char[c]) c = getch();
    ungetch();
    if (reader.bp - 1 == second) CompileErr("an identifier is expected here");
    object space = symtab.SymTab[t.entry].value;
    int space_file = IsInt(space) ? space : 0;
    t = keyfind(std::string_view(reader.ThisLine).substr(second, reader.bp - 1 - second), space_file);
    if (name_index.recording) NoteName(t.entry, second, reader.bp - 1 - second);
    switch (t.number) {
    case TK_VARIABLE: t.number = TK_QUALIFIED_VAR; break;
    case TK_FUNC_NAME: t.number = TK_QUALIFIED_FUNC; break;
    case TK_PROC_NAME: t.number = TK_QUALIFIED_PROC; break;
    case TK_TYPE_NAME: t.number = TK_QUALIFIED_TYPE; break;
    default: break;
    }
    return t;
}

// Expects a whole number that is not negative, as hex_number produces, so one upper bound decides
// between an integer and a double entry.
int literal_for(double v) {
    return v <= MAXINT_DBL ? NewIntSym(v) : NewDoubleSym(v);
}

// After '#': hexadecimal digits are 0-9 and A-F only.
bool hex_number(Token &t) {
    // Collected as a double so that a long literal cannot overflow an int. "#FF" gives 15 * 16 +
    // 15 = 255, while "#1f" gives 1 and leaves "f" to be read as a name.
    double v = 0;
    int digits = 0;
    for (;;) {
        int c = getch();
        int value;
        if (is_digit(c)) value = c - '0';
        else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
        else break;
        v = v * 16 + value;  // exact: the first inexact step is past 2^53
        digits++;
    }
    ungetch();
    // The reader is back just after the '#', which lets Scanner test for "#!".
    if (digits == 0) return false;
    t = Token{TK_NUMBER, literal_for(v)};
    return true;
}

// A number starting with a digit or '.' (the byte just read).
Token number_token(int first) {
    std::string text(1, (char)first);
    bool integral = first != '.';
    int c = getch();
    for (; is_digit(c); c = getch()) text.push_back((char)c);
    if (c == '.') {
        int after = getch();
        if (after == '.') {
            // the number ends before a slice
            ungetch();
            // Both dots go back, so "1..5" comes out as the number 1, a TK_SLICE and the number 5.
            ungetch();
            goto convert;
        }
        if (text[0] == '.') CompileErr("only one decimal point allowed");
        text.push_back('.');
        if (!is_digit(after)) CompileErr("fractional part of number is missing");
        for (c = after; is_digit(c); c = getch()) text.push_back((char)c);
        integral = false;
    }
    if (c == 'e' || c == 'E') {
        text.push_back((char)c);
        c = getch();
        if (c != '+' && c != '-' && !is_digit(c)) CompileErr("exponent not formed correctly");
        text.push_back((char)c);
        for (c = getch(); is_digit(c); c = getch()) text.push_back((char)c);
        integral = false;
    }
    ungetch();
convert:
    if (integral) {
        // MakeInt answers -1 for more than nine digits. Such text goes on to the double conversion
        // below, where a value up to MAXINT_DBL still becomes an integer entry. Text with a point
        // or an exponent skips both integer paths, so "1.0" gets a double entry.
        int i = MakeInt(text);
        if (i != -1) return Token{TK_NUMBER, NewIntSym(i)};
    }
    std::optional<double> d = my_sscanf(text);
    if (!d) {
        // no digit before the exponent, or none after its sign
        std::string mantissa = text.substr(0, text.find_first_of("eE"));
        // ".e5" has no digit in its mantissa and is reported as a bad number; "1e+" has one, so
        // its exponent is blamed.
        bool has_digit = mantissa.find_first_of("0123456789") != std::string::npos;
        CompileErr(has_digit ? "exponent not formed correctly" : "number not formed correctly");
    }
    if (integral && *d <= MAXINT_DBL) return Token{TK_NUMBER, NewIntSym(*d)};
    return Token{TK_NUMBER, NewDoubleSym(*d)};
}

// The band character just read by getch(), or 0 for a plain byte.
int32_t band_char_read(int c) {
    if (c != BAND_CHAR_PLACEHOLDER || reader.line_bands.empty()) return 0;
    return band_char_at(reader.bp - 1);
}

// A character CP866 lacks outside a literal or a comment (in a name, say).
[[noreturn]] COLD void misplaced_band_char(int32_t value) {
    CompileErr("character U+%04X can only be in a string, a character constant or a comment",
               (unsigned)(value - UNICODE_BAND));
}

Token char_constant() {
    int c = getch();
    if (int32_t band = band_char_read(c)) {
        if (getch() != '\'') CompileErr("character constant is missing a closing '");
        return Token{TK_NUMBER, NewIntSym(band)};
    }
    if (c == '\\') {
        c = EscapeChar(getch());
    } else if (c == '\t') {
        tab_in_string();
    } else if (c == '\'') {
        CompileErr("single-quote character is empty");
    }
    if (getch() != '\'') CompileErr("character constant is missing a closing '");
    return Token{TK_NUMBER, NewIntSym(c)};
}

// A string holding band characters: its bytes, with the band values put in
// at their places.
int band_string_literal(std::string_view text, const std::vector<std::pair<size_t, int32_t>> &bands) {
    object s = NewStringN(text.data(), text.size());
    object *e = Elems(SeqPtr(s));
    for (const auto &[index, value] : bands) e[index + 1] = value;
    int entry = NewStringSym(s);
    DeRefDS(s);
    return entry;
}

Token string_constant() {
    std::string text;
    std::vector<std::pair<size_t, int32_t>> bands;  // rare: only for characters CP866 lacks
    for (;;) {
        int c = getch();
        if (c == '"') break;
        if (c == '\\') c = EscapeChar(getch());
        else if (c == '\t') tab_in_string();
        else if (c == '\r' || c == '\n') CompileErr("end of line reached with no closing \"");
        else if (int32_t band = band_char_read(c)) bands.emplace_back(text.size(), band);
        text.push_back((char)c);
    }
    if (!bands.empty()) return Token{TK_STRING, band_string_literal(text, bands)};
    return Token{TK_STRING, NewStringSym(std::string_view(text))};
}

// An operator that becomes an op-assignment when '=' follows.
Token maybe_op_equals(int token, int op_equals) {
    // Also used for '<' and '>', where the longer token is a comparison and not an assignment.
    if (getch() == '=') return Token{op_equals, 0};
    ungetch();
    return Token{token, 0};
}

}  // namespace

int getch() {
    // Past the end (only after an error has consumed the '\n') reads as '\n'.
    int c = reader.bp <= (int)reader.ThisLine.size() ? (unsigned char)reader.ThisLine[reader.bp - 1] : '\n';
    // Advances even past the end of the line, so that one ungetch undoes exactly one getch.
    reader.bp++;
    if (c == 0) bad_zero();
    return c;
}

// Valid only while the line the byte came from is still current, so call it before end_of_line and
// not after.
void ungetch() { reader.bp--; }

void bad_zero() { CompileErr("illegal character (ASCII 0)"); }

int EscapeChar(int c) {
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '\\':
    case '"':
    case '\'': return c;
    default: CompileErr("unknown escape character");
    }
}

int MakeInt(std::string_view text) {
    // Nine digits reach at most 999999999, which fits an int. The text must be digits only, as
    // nothing here checks it.
    if (text.size() > 9) return -1;
    int v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return v;
}

// The text is checked here, and its value is then read by strtod, so that
// a literal is the double nearest to what was written (digit-by-digit
// arithmetic would lose the last bits of long literals).
std::optional<double> my_sscanf(std::string_view text) {
    // From number_token, one-byte text can only be a lone ".", because a single digit has already
    // gone through MakeInt.
    if (text.size() < 2) CompileErr("number not formed correctly");
    size_t i = 0;
    // Reads as 0 past the end, which is no digit, point or exponent letter, so the scans below
    // stop there by themselves.
    auto at = [&](size_t k) { return k < text.size() ? (unsigned char)text[k] : 0; };
    bool any_digit = false;
    for (; is_digit(at(i)); i++) any_digit = true;
    if (at(i) == '.')
        for (i++; is_digit(at(i)); i++) any_digit = true;
    if (!any_digit) return std::nullopt;
    if (at(i) == 'e' || at(i) == 'E') {
        i++;
        if (at(i) == '-' || at(i) == '+') i++;
        if (!is_digit(at(i))) return std::nullopt;
        while (is_digit(at(i))) i++;
    }
    // Just the part that was checked is converted; text after it is ignored.
    std::string number(text.substr(0, i));
    return std::strtod(number.c_str(), nullptr);
}

std::string StringToken() {
    int c = skip_blanks();
    std::string word;
    for (; !is_blank(c) && c != '\n' && c != '\r' && c != END_OF_FILE_CHAR; c = getch()) word.push_back((char)c);
    ungetch();
    size_t comment = word.find("--");
    if (comment != std::string::npos) {
        word.resize(comment);
        // The ungetch above has to come first, since this call replaces the line. A word that
        // ended at a newline needs no call: that byte was put back and Scanner will end the line
        // when it reads it.
        if (is_blank(c)) end_of_line();  // the rest of the line is comment
    }
    return word;
}

// With OpTrace at 0, the statement parser emits no instructions to display or erase variables.
void ResetTP() {
    OpTrace = 0;
    OpProfileStatement = 0;
    OpProfileTime = 0;
    AnyStatementProfile = 0;
    AnyTimeProfile = 0;
}

void InitLex() {
    // Everything starts out illegal and later assignments override earlier ones, so the order of
    // the steps matters.
    for (int c = 0; c < 256; c++) char_class[c] = CC_ILLEGAL;
    for (int c = '0'; c <= '9'; c++) char_class[c] = CC_DIGIT;
    for (int c = 'a'; c <= 'z'; c++) char_class[c] = CC_LETTER;
    for (int c = 'A'; c <= 'Z'; c++) char_class[c] = CC_LETTER;
    // Bytes from 128 up count as letters, so names may contain multi-byte characters.
    for (int c = 128; c < 256; c++) char_class[c] = CC_LETTER;
    for (int k = 0; k < 24; k++) char_class[(unsigned char)ascii_part[k]] = CC_KEYWORD_CODE;
    char_class['.'] = CC_DOT;
    char_class['#'] = CC_HEX;
    char_class['\''] = CC_SINGLE_QUOTE;
    char_class['"'] = CC_DOUBLE_QUOTE;
    char_class[' '] = CC_BLANK;
    char_class['\t'] = CC_BLANK;
    char_class['\n'] = CC_NEWLINE;
    char_class['\r'] = CC_NEWLINE;
    char_class['-'] = TK_MINUS;
    char_class['+'] = TK_PLUS;
    char_class['*'] = TK_STAR;
    char_class['/'] = TK_SLASH;
    char_class['&'] = TK_AMPERSAND;
    char_class['<'] = TK_LESS;
    char_class['>'] = TK_GREATER;
    char_class['='] = TK_EQUALS_SIGN;
    char_class['!'] = TK_BANG;
    char_class['$'] = TK_DOLLAR;
    char_class[':'] = TK_COLON;
    char_class['{'] = TK_OPEN_BRACE;
    char_class['}'] = TK_CLOSE_BRACE;
    char_class['('] = TK_OPEN_PAREN;
    char_class[')'] = TK_CLOSE_PAREN;
    char_class['['] = TK_OPEN_BRACKET;
    char_class[']'] = TK_CLOSE_BRACKET;
    char_class[','] = TK_COMMA;
    char_class['?'] = TK_QUESTION;
    char_class[END_OF_FILE_CHAR] = TK_END_OF_FILE;
    char_class[BUILTIN_CODE_BYTE] = CC_BUILTIN_CODE;
    for (int c = 0; c < 256; c++)
        id_char[c] = c == '_' || char_class[c] == CC_LETTER || char_class[c] == CC_DIGIT;
}

Token Scanner() {
    for (;;) {
        int c = skip_blanks();
        int cls = char_class[c];
        switch (cls) {
        case CC_LETTER:
            return name_token();
        case CC_NEWLINE:
            end_of_line();
            continue;
        case TK_EQUALS_SIGN:
            return Token{TK_EQUALS_SIGN, 0};
        case TK_LESS:
            return maybe_op_equals(TK_LESS, TK_LESS_EQ);
        case TK_GREATER:
            return maybe_op_equals(TK_GREATER, TK_GREATER_EQ);
        case TK_BANG:
            c = getch();
            if (c == '=') return Token{TK_NOT_EQUAL, 0};
            if (c == '>') return Token{TK_LESS_EQ, 0};
            if (c == '<') return Token{TK_GREATER_EQ, 0};
            ungetch();
            return Token{TK_BANG, 0};
        case TK_MINUS:
            c = getch();
            if (c == '-') {
                end_of_line();  // a comment
                continue;
            }
            if (c == '=') return Token{TK_MINUS_EQUALS, 0};
            ungetch();
            return Token{TK_MINUS, 0};
        case TK_PLUS:
            return maybe_op_equals(TK_PLUS, TK_PLUS_EQUALS);
        case TK_STAR:
            return maybe_op_equals(TK_STAR, TK_STAR_EQUALS);
        case TK_SLASH:
            return maybe_op_equals(TK_SLASH, TK_SLASH_EQUALS);
        case TK_AMPERSAND:
            return maybe_op_equals(TK_AMPERSAND, TK_AMPERSAND_EQUALS);
        case CC_HEX: {
            Token t;
            if (hex_number(t)) return t;
            c = getch();
            if (c == '!') {
                if (reader.line_number < 2) {
                    end_of_line();  // a #! first line
                    continue;
                }
                CompileErr("#! may only be on the first line of a program");
            }
            CompileErr("hex number not formed correctly");
        }
        case TK_END_OF_FILE:
            if (reader.start_include) {
                // An include line cut short by the end-of-file byte: the
                // include is the file's last act. Closing the file first
                // makes reading it, back from the included file, give its end.
                if (reader.src_file) fclose(reader.src_file);
                reader.src_file = nullptr;
                end_of_line();
                continue;
            }
            return Token{TK_END_OF_FILE, 0};
        case CC_KEYWORD_CODE:
            return Token{keylist[IndexKey(c)].token, 0};
        case CC_BUILTIN_CODE: {
            int row = getch() - BUILTIN_CODE_BIAS;
            if (row < 1 || row > KEYLIST_ROWS) {
                // no such row: the code byte alone is an illegal character
                ungetch();
                return Token{TK_ILLEGAL_CHAR, 0};
            }
            return keyfind(keylist[row].name, -1);
        }
        case CC_DIGIT:
            return number_token(c);
        case CC_DOT:
            if (getch() == '.') return Token{TK_SLICE, 0};
            ungetch();
            return number_token(c);
        case CC_SINGLE_QUOTE:
            return char_constant();
        case CC_DOUBLE_QUOTE:
            return string_constant();
        default:
            if (int32_t band = band_char_read(c)) misplaced_band_char(band);
            if (cls <= CC_ILLEGAL) return Token{cls, 0};
            InternalErr("Scanner()");
        }
    }
}
