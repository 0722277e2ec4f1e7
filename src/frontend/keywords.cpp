// The keyword and built-in table and the token display table.
#include "frontend/keywords.h"

#include "frontend/symtab.h"
#include "handoff/opcodes.h"
#include "handoff/vocabulary.h"
#include "values/cp866.h"

namespace {

// Expands the shared keyword and built-in lists into one table while the interpreter is compiled,
// and works out the hash chains of its rows. Static assertions stop the build when the row counts
// are off or a built-in disagrees with its opcode's row. At run time two linear searches serve the
// front end: one gives the display text of a token, the other the option that a word after `with`
// names.
constexpr int F = TK_FUNC_NAME, P = TK_PROC_NAME, T = TK_TYPE_NAME;
constexpr int OTHER = E_OTHER_EFFECT, ALL = E_ALL_EFFECT;

// Each macro takes one spelling from a list row and passes the rest on unchanged, so the English
// and Russian rows of a word share token, opcode, arguments and effect.
#define OSTRUNE_KW_ENGLISH(en, ru, tok) {en, SCOPE_KEYWORD, tok, 0, 0, 0},
#define OSTRUNE_KW_RUSSIAN(en, ru, tok) {CP866(ru), SCOPE_KEYWORD, tok, 0, 0, 0},
#define OSTRUNE_BI_ENGLISH(en, ru, tok, op, args, eff) {en, SCOPE_BUILTIN, tok, op, args, eff},
#define OSTRUNE_BI_RUSSIAN(en, ru, tok, op, args, eff) {CP866(ru), SCOPE_BUILTIN, tok, op, args, eff},
// Every list row becomes +1, so the assertions below evaluate 0 +1 +1 and so on; the leading 0
// starts the sum.
#define OSTRUNE_COUNT_ROW(...) +1

static_assert(0 OSTRUNE_KEYWORDS(OSTRUNE_COUNT_ROW) == NUM_KEYWORDS);
static_assert(0 OSTRUNE_BUILTINS(OSTRUNE_COUNT_ROW) == NUM_BUILTINS);
// 2 * 24 + 2 * 75 + 1 = 199, the last 1 being the `_toplevel_` row.
static_assert(2 * NUM_KEYWORDS + 2 * NUM_BUILTINS + 1 == KEYLIST_ROWS);

// A built-in's row agrees with its opcode's: the opcode has a handler, and
// emit_op's shape for it takes the built-in's arguments and gives a result
// exactly when the built-in is a function or type.
constexpr bool builtin_fits(int token, int op, int args) {
    const OpcodeInfo &row = opcode_info[op];
    if (!has_handler(op)) return false;
    // A function shape takes one argument fewer than the layout has words, a procedure shape as
    // many: with three words, a function fits with two arguments and a procedure with three.
    int words = layout_words(row.layout);
    switch (row.shape) {
    case EMIT_CUSTOM: return true;
    case EMIT_UNARY: case EMIT_UNARY_INH: return token != P && args == 1;
    case EMIT_BINARY: case EMIT_BINARY_INH: return token != P && args == 2;
    case EMIT_FUNC: return token != P && args == words - 1;
    case EMIT_TARGET: case EMIT_TARGET_INT: return token != P && args == 0;
    case EMIT_PROC: return token == P && args == words;
    case EMIT_BARE: return token == P && args == 0;
    // A shape not listed above fails the build for a built-in that uses it, so a new shape needs
    // its own case here.
    default: return false;
    }
}
#define OSTRUNE_BI_FITS(en, ru, tok, op, args, eff) \
    static_assert(builtin_fits(tok, op, args), "the built-in " en " does not fit the row of its opcode");
OSTRUNE_BUILTINS(OSTRUNE_BI_FITS)
#undef OSTRUNE_BI_FITS

}  // namespace

// The empty first row makes row k sit at index k. The order of the four expansions sets the
// distance between a word and its twin (row 49 pairs with 124), so they cannot be swapped.
constexpr keylist_row keylist[KEYLIST_ROWS + 1] = {
    {"", 0, 0, 0, 0, 0},
    OSTRUNE_KEYWORDS(OSTRUNE_KW_ENGLISH)
    OSTRUNE_KEYWORDS(OSTRUNE_KW_RUSSIAN)
    OSTRUNE_BUILTINS(OSTRUNE_BI_ENGLISH)
    OSTRUNE_BUILTINS(OSTRUNE_BI_RUSSIAN)
    {"_toplevel_", SCOPE_BUILTIN, TK_PROC_NAME, 0, 0, E_ALL_EFFECT},
};
static_assert(std::string_view(keylist[TOPLEVEL_ROW].name) == "_toplevel_");

namespace {

// Links each row to the nearest later row of the same bucket. If rows 3, 10 and 40 share one,
// hash_next[3] is 10, hash_next[10] is 40, hash_next[40] keeps its initial 0, and only row 3 is
// recorded as a head. Comparing all pairs costs nothing at run time.
constexpr keylist_chains make_chains() {
    keylist_chains c{};
    for (int row = 1; row <= KEYLIST_ROWS; row++) c.hash[row] = hashfn(keylist[row].name);
    for (int row = 1; row <= KEYLIST_ROWS; row++) {
        bool first = true;
        for (int earlier = 1; earlier < row; earlier++)
            if (c.hash[earlier] == c.hash[row]) first = false;
        if (first) {
            c.head_bucket[c.buckets_used] = c.hash[row];
            c.head_row[c.buckets_used] = row;
            c.buckets_used++;
        }
        for (int later = row + 1; later <= KEYLIST_ROWS; later++) {
            if (c.hash[later] == c.hash[row]) {
                c.hash_next[row] = later;
                // Without the break the link would end up at the bucket's last row and skip those
                // between.
                break;
            }
        }
    }
    return c;
}

}  // namespace

constexpr keylist_chains keylist_chain = make_chains();

// A new row needs TOKEN_NAME_ROWS raised with it: too many rows do not compile, and too large a
// count leaves a row with null text.
const token_name_row token_name[TOKEN_NAME_ROWS] = {
    {TK_AND, "'and'"},
    {TK_NUMBER, "a number"},
    {TK_BANG, "'!'"},
    {TK_BY, "'by'"},
    {TK_COLON, "':'"},
    {TK_COMMA, "','"},
    {TK_AMPERSAND, "'&'"},
    {TK_CONSTANT, "'constant'"},
    {TK_SLASH, "'/'"},
    {TK_DO, "'do'"},
    {TK_ELSE, "'else'"},
    {TK_ELSIF, "'elsif'"},
    {TK_END, "'end'"},
    {TK_END_OF_FILE, "the end of file"},
    {TK_EQUALS_SIGN, "'='"},
    {TK_EXIT, "'exit'"},
    {TK_FOR, "'for'"},
    {TK_FUNC_NAME, "a function"},
    {TK_FUNCTION, "'function'"},
    {TK_GLOBAL, "'global'"},
    {TK_GREATER, "'>'"},
    {TK_GREATER_EQ, "'>='"},
    {TK_IF, "'if'"},
    {TK_ILLEGAL_CHAR, "an illegal character"},
    {TK_INCLUDE, "'include'"},
    {TK_OPEN_BRACE, "'{'"},
    {TK_OPEN_PAREN, "'('"},
    {TK_OPEN_BRACKET, "'['"},
    {TK_LESS, "'<'"},
    {TK_LESS_EQ, "'<='"},
    {TK_MINUS, "'-'"},
    {TK_STAR, "'*'"},
    {TK_NAMESPACE, "a namespace qualifier"},
    {TK_NEWLINE, "end-of-line"},
    {TK_NOT, "'not'"},
    {TK_NOT_EQUAL, "'!='"},
    {TK_OR, "'or'"},
    {TK_PLUS, "'+'"},
    {TK_PROC_NAME, "a procedure"},
    {TK_PROCEDURE, "'procedure'"},
    {TK_QUALIFIED_VAR, "a variable"},
    {TK_QUALIFIED_FUNC, "a function"},
    {TK_QUALIFIED_PROC, "a procedure"},
    {TK_QUALIFIED_TYPE, "a type"},
    {TK_CLOSE_BRACE, "'}'"},
    {TK_CLOSE_PAREN, "')'"},
    {TK_CLOSE_BRACKET, "']'"},
    {TK_RETURN, "'return'"},
    {TK_SLICE, "a slice"},
    {TK_STRING, "a character string"},
    {TK_TO, "'to'"},
    {TK_THEN, "'then'"},
    {TK_TYPE_NAME, "a type"},
    {TK_TYPE, "'type'"},
    {TK_VARIABLE, "a variable"},
    {TK_WITH, "'with'"},
    {TK_WITHOUT, "'without'"},
    {TK_WHILE, "'while'"},
    {TK_QUESTION, "'?'"},
};

const char *LexName(int token) {
    for (const token_name_row &row : token_name)
        if (row.token == token) return row.text;
    return "this ...";
}

// The rows must follow the order of the with_option enum, since FindWithOption casts the index it
// finds.
const with_option_row with_options[WITH_OPTIONS] = {
    {"type_check", CP866("тип_про")}, {"profile", CP866("проф_оп")}, {"profile_time", CP866("проф_вр")},
    {"trace", CP866("трассир")},      {"warning", CP866("предупр")},
};

// The match is exact, and a Russian word must come as CP866 bytes. "trace" matches at index 3,
// WITH_TRACE; the result for no match is one past the last row, so test it before indexing
// with_options.
with_option FindWithOption(std::string_view word) {
    for (int i = 0; i < WITH_OPTIONS; i++)
        if (word == with_options[i].english || word == with_options[i].russian) return (with_option)i;
    return WITH_OPTIONS;
}
