// The language's vocabulary: every keyword and built-in in its English and
// Russian spelling, and the display names of tokens for syntax errors.
#pragma once

#include <string_view>

// What a built-in call may change (`effect` of a keylist row, `effects` of a
// routine): bits 0..28 are variables (entry index mod 29), bit 29 the world
// outside the program's variables; all 30 bits for code that can run the
// program itself.
constexpr int E_OTHER_EFFECT = 0x20000000;
constexpr int E_ALL_EFFECT = 0x3FFFFFFF;

struct keylist_row {
    const char *name;  // CP866 bytes for the Russian rows
    int scope;         // SCOPE_KEYWORD or SCOPE_BUILTIN
    int token;
    int opcode;        // built-ins; 0 for keywords and _toplevel_
    int num_args;
    int effect;
};

// Row k becomes symbol-table entry k, so the order is fixed:
//   1..24 English keywords, 25..48 their Russian twins (row 24 + k),
//   49..123 English built-ins, 124..198 their Russian twins (row 75 + k),
//   199 the top-level routine.
constexpr int KEYLIST_ROWS = 199;
constexpr int NUM_KEYWORDS = 24;
constexpr int NUM_BUILTINS = 75;
constexpr int FIRST_BUILTIN_ROW = 2 * NUM_KEYWORDS + 1;  // 49
extern const keylist_row keylist[KEYLIST_ROWS + 1];  // [0] unused

// The rows' places in the symbol table's hash chains once loaded, worked out
// when the interpreter is compiled: a chain holds its rows in row order, so
// user declarations, put at the heads later, are met first.
struct keylist_chains {
    int hash[KEYLIST_ROWS + 1];       // each row's bucket
    int hash_next[KEYLIST_ROWS + 1];  // the next row in that bucket, 0 for none
    int buckets_used;
    int head_bucket[KEYLIST_ROWS];    // [0 .. buckets_used-1]: a bucket and
    int head_row[KEYLIST_ROWS];       // the first row of its chain
};
extern const keylist_chains keylist_chain;
constexpr int TOPLEVEL_ROW = KEYLIST_ROWS;

struct token_name_row {
    int token;
    const char *text;
};
constexpr int TOKEN_NAME_ROWS = 59;
extern const token_name_row token_name[TOKEN_NAME_ROWS];  // in search order

// Display text of a token for syntax errors; "this ..." for tokens without a row.
const char *LexName(int token);

// The words after `with` and `without`, each in both spellings.
enum with_option { WITH_TYPE_CHECK, WITH_PROFILE, WITH_PROFILE_TIME, WITH_TRACE, WITH_WARNING, WITH_OPTIONS };
struct with_option_row {
    const char *english;
    const char *russian;  // CP866 bytes
};
extern const with_option_row with_options[WITH_OPTIONS];  // indexed by with_option
// The option a word names (either spelling), or WITH_OPTIONS for none.
with_option FindWithOption(std::string_view word);
