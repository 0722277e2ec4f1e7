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

// The row of a name, or 0.
int row_of(const char *name) {
    // Rows are numbered from 1, which leaves 0 free to mean "not found". The first match wins, so
    // a repeated name would hide its later row from this search.
    for (int k = 1; k <= KEYLIST_ROWS; k++)
        if (std::strcmp(keylist[k].name, name) == 0) return k;
    return 0;
}

// The places that the symbol table relies on, by name: a built-in added to
// the table moves the Russian rows, not these relations.
TEST(Keywords, RowsAreInTheirFixedPlaces) {
    struct Row {
        const char *english, *russian;
        int token;
        int opcode;
    };
    const Row rows[] = {
        {"if", CP866("если"), TK_IF, 0},
        {"elsif", CP866("а_если"), TK_ELSIF, 0},
        {"xor", CP866("но"), TK_XOR, 0},
        {"length", CP866("длина"), TK_FUNC_NAME, OP_LENGTH},
        {"and_bits", CP866("И_побитно"), TK_FUNC_NAME, OP_AND_BITS},
        {"match_from", CP866("сопоставить_от"), TK_FUNC_NAME, OP_MATCH_FROM},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.english);
        // Only the English row is asserted to exist. A missing Russian name gives 0 and still
        // fails below, because the row expected for it is greater than zero.
        int en = row_of(r.english), ru = row_of(r.russian);
        ASSERT_NE(en, 0);
        // Keywords fill rows 1 to NUM_KEYWORDS, so the row number alone tells the part. A twin
        // lies one whole part further on: "if" is row 1, so its Russian twin is row 1 +
        // NUM_KEYWORDS, while a built-in moves by NUM_BUILTINS.
        bool keyword = en <= NUM_KEYWORDS;
        EXPECT_EQ(ru, en + (keyword ? NUM_KEYWORDS : NUM_BUILTINS));
        EXPECT_EQ(keylist[en].token, r.token);
        EXPECT_EQ(keylist[en].opcode, r.opcode);
    }
    // The first row of each part, and the top level last.
    EXPECT_EQ(row_of("if"), 1);
    EXPECT_EQ(row_of("length"), FIRST_BUILTIN_ROW);
    EXPECT_EQ(row_of("_toplevel_"), KEYLIST_ROWS);
    // Both parts appear once in each language. The one extra row is "_toplevel_", which has no
    // twin.
    EXPECT_EQ(KEYLIST_ROWS, 2 * NUM_KEYWORDS + 2 * NUM_BUILTINS + 1);
    EXPECT_EQ(keylist[KEYLIST_ROWS].token, TK_PROC_NAME);
    EXPECT_EQ(keylist[KEYLIST_ROWS].scope, SCOPE_BUILTIN);
    EXPECT_EQ(keylist[KEYLIST_ROWS].effect, E_ALL_EFFECT);
}

TEST(Keywords, RussianTwinsMatchTheirEnglishRows) {
    // Compares everything in a pair of rows that must not depend on the language. The names are
    // the exception: they have to differ, or a search by name would stop at the English row and
    // never reach the twin.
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
    for (int k = 1; k <= NUM_KEYWORDS; k++) {
        same(k, k + NUM_KEYWORDS);
        EXPECT_EQ(keylist[k].scope, SCOPE_KEYWORD);
    }
    // Only the English half of the built-ins is walked; adding NUM_BUILTINS reaches the Russian
    // half, which ends just before the last row.
    for (int k = FIRST_BUILTIN_ROW; k < FIRST_BUILTIN_ROW + NUM_BUILTINS; k++) {
        same(k, k + NUM_BUILTINS);
        EXPECT_EQ(keylist[k].scope, SCOPE_BUILTIN);
    }
    // The set drops duplicates, so its size equals the row count only if no name occurs twice,
    // within one language or across both.
    std::set<std::string> names;
    for (int k = 1; k <= KEYLIST_ROWS; k++) names.insert(keylist[k].name);
    EXPECT_EQ(names.size(), (size_t)KEYLIST_ROWS) << "every name is distinct";
}

TEST(Keywords, BuiltinArgumentsAndEffects) {
    struct Row {
        const char *name;
        int args;
        int effect;
    };
    const Row rows[] = {
        {"printf", 3, E_OTHER_EFFECT},
        {"clear_screen", 0, E_OTHER_EFFECT},
        {"get_key", 0, 0},
        {"c_proc", 2, E_ALL_EFFECT},
        {"task_yield", 0, E_ALL_EFFECT},
        {"find_from", 3, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        int k = row_of(r.name);
        // Row 0 would pass the bounds of the array without being part of the vocabulary, so a name
        // that is not found ends the test here.
        ASSERT_NE(k, 0);
        EXPECT_EQ(keylist[k].num_args, r.args);
        EXPECT_EQ(keylist[k].effect, r.effect);
    }
}

TEST(Keywords, LexName) {
    struct Case {
        int token;
        const char *text;
    };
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
    // Several tokens share one text, so the token number is added to the message to show which
    // case failed.
    for (const Case &c : cases) EXPECT_STREQ(LexName(c.token), c.text) << c.token;
    // Collecting the tokens in a set exposes a second row for the same token, which the texts
    // above could not reveal.
    std::set<int> tokens;
    for (const token_name_row &r : token_name) tokens.insert(r.token);
    EXPECT_EQ(tokens.size(), (size_t)TOKEN_NAME_ROWS) << "one row per token";
}

}  // namespace
