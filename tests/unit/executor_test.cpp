// The hand-off blocks as program load reads them, program load's checks,
// and the address-to-line lookups over the loaded records. Running programs
// is the golden tests' job; these cover what a program cannot reach.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "executor/call_stack.h"
#include "executor/decompress.h"
#include "executor/dispatch.h"
#include "executor/lookup.h"
#include "executor/program_load.h"
#include "executor/run.h"
#include "front_end_fixture.h"
#include "frontend/backend.h"
#include "frontend/parser.h"
#include "handoff/opcodes.h"

// The executor's entry (its header's globals clash with the front end's).
void do_exec(object *code);

namespace {

int32_t word(uint32_t block, int i) { return ((int32_t *)from_offset(block))[i]; }

class HandOffTest : public FrontEndTest {
protected:
    handoff_blocks blocks{};

    void compile(const std::string &source) {
        open_main(source);
        InitEmit();
        InitParser();
        parser();
        blocks = WriteBackEndBlocks();
    }

    symtab_entry *record(int i) {
        return (symtab_entry *)from_offset(blocks.symbols + (uint32_t)sizeof(symtab_entry) * (uint32_t)i);
    }
    int count() { return word(blocks.symbols, 0); }

    symtab_entry *named(const char *name) {
        symtab_entry *found = nullptr;
        for (int i = 1; i <= count(); i++) {
            symtab_entry *r = record(i);
            if (r->name && strcmp((const char *)from_offset(r->name), name) == 0) found = r;
        }
        return found;
    }

    // Converts the blocks in place, as program load does before running.
    void load() {
        program_blocks = blocks;
        do_exec(nullptr);
        fe_set_pointers();
    }
};

TEST_F(HandOffTest, SymbolBlockLayout) {
    compile("constant c = 3\ninteger x\nx = 5\nprocedure p(integer a)\n    ? a + 1.5\nend procedure\np(x)\n");
    // Record 0 holds only the count.
    for (int k = 1; k < 13; k++) EXPECT_EQ(word(blocks.symbols, k), 0) << k;

    symtab_entry *top = named("_toplevel_");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->first_line, 1);
    EXPECT_EQ(top->arg_count, 0);
    ASSERT_NE(top->code, 0u);
    const int32_t *code = (const int32_t *)from_offset(top->code);
    EXPECT_EQ(code[code[0]], OP_STOP);

    symtab_entry *len = named("length");
    ASSERT_NE(len, nullptr);
    EXPECT_EQ(len->code, 0u);
    EXPECT_EQ(len->line_table, 0u);
    EXPECT_EQ(len->arg_count, 1);

    symtab_entry *c = named("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mode, MODE_CONSTANT);
    EXPECT_EQ(c->value, 0);  // stored when its assignment runs

    symtab_entry *p = named("p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->arg_count, 1);
    EXPECT_NE(p->line_table, 0u);
    symtab_entry *a = named("a");
    EXPECT_EQ(p->next, (uint32_t)((a - record(0))));  // parameters follow their routine

    // Temporaries carry only next, mode and scope; literals point into the
    // literal block, in symbol-table order.
    bool saw_temp = false, saw_double = false;
    uint32_t last_literal = 0;
    for (int i = 1; i <= count(); i++) {
        symtab_entry *r = record(i);
        if (r->mode == MODE_TEMP) {
            saw_temp = true;
            EXPECT_EQ(r->name, 0u);
            EXPECT_EQ(r->token, 0);
            EXPECT_EQ(r->value, 0);
        } else if (r->mode == MODE_CONSTANT && r->name == 0) {
            uint32_t at = (uint32_t)r->value;
            EXPECT_GE(at, blocks.literals);
            EXPECT_GE(at, last_literal);
            last_literal = at;
            string_ptr = (const uint8_t *)from_offset(at);
            object v = decompress(0);
            if (IsDouble(v) && DblValue(v) == 1.5) saw_double = true;
        }
    }
    EXPECT_TRUE(saw_temp);
    EXPECT_TRUE(saw_double);
}

TEST_F(HandOffTest, LineAndSettingsBlocks) {
    compile("integer x\n\nx = 1\n");
    int lines = word(blocks.lines, 0);
    EXPECT_GE(lines, 3);
    const line_record *lr = (const line_record *)from_offset(blocks.lines);
    for (int k = 1; k <= 3; k++) {
        EXPECT_EQ(lr[k].line, k);
        EXPECT_EQ(lr[k].file_no, 1);
    }
    EXPECT_EQ(word(blocks.settings, 6), 0);  // no warnings
    EXPECT_EQ(word(blocks.settings, 7), 1);  // one file
    EXPECT_STREQ((const char *)from_offset((uint32_t)word(blocks.settings, 8)), "prog.ex");
    // An empty name as typed travels as a lone 0 byte.
    EXPECT_STREQ((const char *)from_offset((uint32_t)word(blocks.settings, 9)), "");
}

TEST_F(HandOffTest, RepeatCountsExpandIntoLineRecords) {
    compile("integer x\n");
    reader.slist.clear();
    reader.all_source.clear();
    reader.slist.push_back(slist_record{0, 65500, 2, 4, 99});
    reader.slist.push_back(slist_record{0, 7, 1, 0, 0});
    blocks = WriteBackEndBlocks();
    EXPECT_EQ(word(blocks.lines, 0), 101);
    const line_record *lr = (const line_record *)from_offset(blocks.lines);
    EXPECT_EQ(lr[1].line, 65500);
    EXPECT_EQ(lr[36].line, 65535);
    EXPECT_EQ(lr[37].line, 0);  // the low 16 bits of 65536
    EXPECT_EQ(lr[100].line, (65500 + 99) % 65536);
    for (int k = 1; k <= 100; k++) {
        EXPECT_EQ(lr[k].file_no, 2);
        EXPECT_EQ(lr[k].options, 4);
        EXPECT_EQ(lr[k].src, 0u);
    }
    EXPECT_EQ(lr[101].line, 7);
    EXPECT_EQ(lr[101].file_no, 1);
    EXPECT_TRUE(reader.slist.empty());
    EXPECT_EQ(SymTabLength(), 0);
}

TEST_F(HandOffTest, LoadedRecordsAndLookups) {
    compile("procedure p()\n\n    puts(1, \"\")\n    puts(1, \"\")\nend procedure\ninteger y\ny = 2\n");
    load();
    symtab_ptr p = nullptr, top = nullptr;
    for (int i = 1; i <= symbol_count(); i++) {
        symtab_ptr r = symbol_record(i);
        if (!r->name) continue;
        if (strcmp(sym_name(r), "p") == 0) p = r;
        if (strcmp(sym_name(r), "length") == 0) {
            EXPECT_EQ(r->code, 4u);  // 0 moved on one word
        }
        if (r->mode == MODE_NORMAL) {
            EXPECT_EQ(r->value, NOVALUE);
        }
    }
    top = TopLevelSub;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(p->resident_task, -1);
    EXPECT_EQ(program_blocks.literals, 0u);  // the literal block is released

    const object *pc = sym_code(p);
    EXPECT_EQ(Locate(pc), p);
    EXPECT_EQ(Locate(sym_code(top)), top);
    EXPECT_EQ(Locate(pc), p);  // and back through the cache
    // The first instruction belongs to the first statement, two lines down.
    EXPECT_EQ(FindLine(pc, p), p->first_line + 2);
    EXPECT_EQ(Locate(nullptr), nullptr);
}

TEST_F(HandOffTest, RoutineIdsAreStable) {
    compile("function f()\n    return 1\nend function\ninteger v\nv = 1\n");
    load();
    const int all = symbol_count();
    object name = NewString("f");
    object id = RoutineId(TopLevelSub, name, 1, all);
    EXPECT_GE(id, 0);
    EXPECT_EQ(RoutineId(TopLevelSub, name, 1, all), id);
    EXPECT_EQ(RoutineId(TopLevelSub, NewString("v"), 1, all), -1);
    EXPECT_EQ(RoutineId(TopLevelSub, NewString("length"), 1, all), -1);
    EXPECT_EQ(RoutineId(TopLevelSub, 5, 1, all), -1);
    // A symbol past the visible count is not found.
    EXPECT_EQ(RoutineId(TopLevelSub, NewString("f"), 1, 1), -1);
}

class LoadChecks : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        InitEMalloc();
        do_exec(nullptr);
    }
    object *code_of(std::initializer_list<int32_t> words) {
        auto *c = (object *)EMalloc(4 * words.size());
        int i = 0;
        for (int32_t w : words) c[i++] = w;
        return c;
    }
};

TEST_F(LoadChecks, RejectsBadOpcodes) {
    EXPECT_EXIT(code_set_pointers(code_of({2, 999, 0})), ::testing::ExitedWithCode(1),
                "BAD IL OPCODE: i is 1, word is 999, len is 2");
    EXPECT_EXIT(code_set_pointers(code_of({3, OP_STOP, 0, 7})), ::testing::ExitedWithCode(1),
                "BAD IL OPCODE: i is 2, word is 0, len is 3");
    EXPECT_EXIT(code_set_pointers(code_of({1, OP_SC2_NULL})), ::testing::ExitedWithCode(1), "UNKNOWN IL OPCODE");
    EXPECT_EXIT(code_set_pointers(code_of({1, OP_RESERVED_158})), ::testing::ExitedWithCode(1),
                "UNKNOWN IL OPCODE");
    // An instruction whose operands run past the end of the array.
    EXPECT_EXIT(code_set_pointers(code_of({2, OP_ASSIGN, 1})), ::testing::ExitedWithCode(1), "BAD IL OPCODE");
}

// The reserved numbers pass load (nothing emits them) and have no handler:
// running one is the failure of the shared handler.
TEST_F(LoadChecks, ReservedOpcodesFailWhenRun) {
    for (int op : {(int)OP_RESERVED_75, (int)OP_RESERVED_160, (int)OP_RESERVED_161}) {
        object *c = op == OP_RESERVED_75 ? code_of({2, op, 0}) : code_of({1, op});
        code_set_pointers(c);
        EXPECT_EXIT(do_exec(c + 1), ::testing::ExitedWithCode(1), "UNKNOWN IL OPCODE") << op;
    }
}

TEST_F(LoadChecks, ConvertsOperandsInPlace) {
    // OP_ELSE jumping to word 3; OP_STARTLINE's number stays; then OP_STOP.
    object *c = code_of({5, OP_ELSE, 3, OP_STARTLINE, 17, OP_STOP});
    code_set_pointers(c);
    EXPECT_EQ(c[1], opcode_word(OP_ELSE));
    EXPECT_EQ((uint32_t)c[2], to_offset(&c[3]));
    EXPECT_EQ(c[3], opcode_word(OP_STARTLINE));
    EXPECT_EQ(c[4], 17);
    EXPECT_EQ(c[5], opcode_word(OP_STOP));
    object *empty = code_of({0});
    code_set_pointers(empty);
    EXPECT_EQ(empty[0], 0);
}

TEST_F(LoadChecks, HandOffArgumentIsChecked) {
    EXPECT_EXIT(start_backend(NewString("abc")), ::testing::ExitedWithCode(1), "BACKEND requires a sequence of length 4");
    EXPECT_EXIT(start_backend(5), ::testing::ExitedWithCode(1), "BACKEND requires a sequence of length 4");
    s1 *s = NewS1(4);
    for (int i = 1; i <= 4; i++) Elems(s)[i] = 0;
    Elems(s)[2] = MakeSeq(NewS1(0));
    EXPECT_EXIT(start_backend(MakeSeq(s)), ::testing::ExitedWithCode(1),
                "backend: an integer was expected, not a sequence");
}

}  // namespace
