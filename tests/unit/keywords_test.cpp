// The vocabulary table: fixed row order, Russian twins, token display names.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "frontend/keywords.h"
#include "frontend/symtab.h"
#include "handoff/opcodes.h"
#include "values/cp866.h"

namespace {

// Pins down the layout of keylist, which other code may address by row number, and the texts that
// LexName gives for tokens. The rows fall into blocks: English keywords from 1, their Russian
// twins from 25, English builtins from 49, their twins from 124, and _toplevel_ in row 199. Sample
// rows fix the ends of the blocks, and the loops that follow then compare every English row with
// its twin at a constant distance.
TEST(Keywords, RowsAreInTheirFixedPlaces) {
    struct Row {
        int row;
        const char *name;
        int token;
        int opcode;
    };
    const Row rows[] = {
        {1, "if", TK_IF, 0},
        {24, "xor", TK_XOR, 0},
        {25, CP866("если"), TK_IF, 0},
        {33, CP866("а_если"), TK_ELSIF, 0},
        {48, CP866("но"), TK_XOR, 0},
        {49, "length", TK_FUNC_NAME, OP_LENGTH},
        {123, "match_from", TK_FUNC_NAME, OP_MATCH_FROM},
        {124, CP866("длина"), TK_FUNC_NAME, OP_LENGTH},
        {168, CP866("И_побитно"), TK_FUNC_NAME, OP_AND_BITS},
        {198, CP866("сопоставить_от"), TK_FUNC_NAME, OP_MATCH_FROM},
        {199, "_toplevel_", TK_PROC_NAME, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_STREQ(keylist[r.row].name, r.name);
        EXPECT_EQ(keylist[r.row].token, r.token);
        EXPECT_EQ(keylist[r.row].opcode, r.opcode);
    }
    EXPECT_EQ(keylist[199].scope, SCOPE_BUILTIN);
    EXPECT_EQ(keylist[199].effect, E_ALL_EFFECT);
}

TEST(Keywords, RussianTwinsMatchTheirEnglishRows) {
    // Everything but the name must agree, so that a program means the same in either vocabulary.
    auto same = [](int en, int ru) {
        SCOPED_TRACE(keylist[en].name);
        EXPECT_EQ(keylist[en].scope, keylist[ru].scope);
        EXPECT_EQ(keylist[en].token, keylist[ru].token);
        EXPECT_EQ(keylist[en].opcode, keylist[ru].opcode);
        EXPECT_EQ(keylist[en].num_args, keylist[ru].num_args);
        EXPECT_EQ(keylist[en].effect, keylist[ru].effect);
        // Russian names are CP866: every byte of a Cyrillic letter is >= 128.
        EXPECT_NE(std::strcmp(keylist[en].name, keylist[ru].name), 0);
    };
    // The twin lies NUM_KEYWORDS rows further on: "if" in row 1 pairs with row 25, and "xor" in
    // row 24 with row 48.
    for (int k = 1; k <= NUM_KEYWORDS; k++) {
        same(k, k + NUM_KEYWORDS);
        EXPECT_EQ(keylist[k].scope, SCOPE_KEYWORD);
    }
    // The same scheme with NUM_BUILTINS: "length" in row 49 pairs with row 124, and "match_from"
    // in row 123 with row 198.
    for (int k = FIRST_BUILTIN_ROW; k < FIRST_BUILTIN_ROW + NUM_BUILTINS; k++) {
        same(k, k + NUM_BUILTINS);
        EXPECT_EQ(keylist[k].scope, SCOPE_BUILTIN);
    }
    // A set drops repeats, so one name used twice, in either language, would leave fewer names
    // than rows.
    std::set<std::string> names;
    for (int k = 1; k <= KEYLIST_ROWS; k++) names.insert(keylist[k].name);
    EXPECT_EQ(names.size(), (size_t)KEYLIST_ROWS) << "every name is distinct";
}

TEST(Keywords, BuiltinArgumentsAndEffects) {
    struct Row {
        int row;
        int args;
        int effect;
    };
    // The rows cover the three effect values used here. An effect does not follow from the
    // argument count: get_key and task_yield both take none, yet their effects differ.
    const Row rows[] = {
        {58, 3, E_OTHER_EFFECT},   // printf
        {59, 0, E_OTHER_EFFECT},   // clear_screen
        {63, 0, 0},                // get_key
        {101, 2, E_ALL_EFFECT},    // c_proc
        {115, 0, E_ALL_EFFECT},    // task_yield
        {122, 3, 0},               // find_from
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(keylist[r.row].name);
        EXPECT_EQ(keylist[r.row].num_args, r.args);
        EXPECT_EQ(keylist[r.row].effect, r.effect);
    }
}

TEST(Keywords, LexName) {
    struct Case {
        int token;
        const char *text;
    };
    // Several tokens may share one text, as plain and qualified variables do, so a text cannot be
    // mapped back to its token.
    const Case cases[] = {
        {TK_EQUALS_SIGN, "'='"},
        {TK_QUESTION, "'?'"},
        {TK_QUALIFIED_VAR, "a variable"},
        {TK_VARIABLE, "a variable"},
        {TK_END_OF_FILE, "the end of file"},
        {TK_NEWLINE, "end-of-line"},
        {TK_PROC_NAME, "a procedure"},
        {TK_QUALIFIED_PROC, "a procedure"},
        {TK_STRING, "a character string"},
        {TK_XOR, "this ..."},
        {TK_DOLLAR, "this ..."},
        {TK_PLUS_EQUALS, "this ..."},
        {TK_MINUS_EQUALS, "this ..."},
        {TK_STAR_EQUALS, "this ..."},
        {TK_SLASH_EQUALS, "this ..."},
        {TK_AMPERSAND_EQUALS, "this ..."},
    };
    for (const Case &c : cases) EXPECT_STREQ(LexName(c.token), c.text) << c.token;
    // Distinct texts are not required, but distinct tokens are: a repeated token would make this
    // set smaller than the table.
    std::set<int> tokens;
    for (const token_name_row &r : token_name) tokens.insert(r.token);
    EXPECT_EQ(tokens.size(), (size_t)TOKEN_NAME_ROWS) << "one row per token";
}

}  // namespace
