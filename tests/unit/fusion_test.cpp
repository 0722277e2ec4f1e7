// Load-time fusion, seen in the listing of the code after load: which
// instruction groups fuse and which must not.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "executor/dispatch.h"
#include "executor/fuse.h"
#include "executor/loaded_listing.h"
#include "executor/program_load.h"
#include "front_end_fixture.h"
#include "frontend/backend.h"
#include "frontend/parser.h"
#include "handoff/opcodes.h"

// The executor's entry (its header's globals clash with the front end's).
void do_exec(object *code);

namespace {

// Runs a program from source text to loaded code and hands back the text of one routine. The
// inherited fixture supplies the fresh symbol table, scanner tables and working directory;
// loaded() drives the parser, the emitter and the loader over them in a fixed order. Since that
// state is global, one set-up serves one program.
class FusionTest : public FrontEndTest {
protected:
    // The after-load listing of routine `name` of `source`.
    std::string loaded(const std::string &source, const char *name) {
        // The main file has to be open with its first line read before parser() starts, and the
        // emitter and parser state has to be initialised before that too. LoadProgram then takes
        // the blocks that WriteBackEndBlocks() makes from the finished parse.
        open_main(source);
        InitEmit();
        InitParser();
        parser();
        // Comes before LoadProgram, because the code being loaded is expressed in those words.
        do_exec(nullptr);  // the dispatcher's opcode words
        LoadProgram(WriteBackEndBlocks());
        // Symbol numbers run from 1 to symbol_count() inclusive. A record may have no name, so the
        // pointer is tested before strcmp reads it.
        for (int i = 1; i <= symbol_count(); i++) {
            symtab_ptr r = symbol_record(i);
            if (r->name && strcmp(sym_name(r), name) == 0) return loaded_listing(r);
        }
        // An unknown routine gives an empty listing, in which no expected line can be found, so
        // the case fails instead of passing unnoticed.
        return "";
    }
};

// One program body and one line that its listing must contain. Expected text leaves out the
// position number at the start of the line. A closing newline in it pins the last operand; the
// OP_IF_LESS_EQ_TAKE1 case has none, so what follows its two operands is not compared.
struct fusion_case {
    const char *what;
    const char *body;      // the body of procedure p(atom a, atom b, atom c, integer i, sequence s)
    const char *expected;  // a line of p's listing after load
};

// Multiplying by 2 is emitted as adding a value to itself, so (a - b) * 2 becomes a minus into t1
// and a plus of t1 and t1, which fuse to OP_MINUS_PLUS. In (a + b) * c - a the product takes the
// sum as operand 1 and keeps its own result for the minus, hence OP_MULTIPLY_TAKE1_KEEP t1 c t1.
// In the or and while cases the second compare writes t2, as t1 already holds the short-circuit
// result.
const fusion_case fusion_cases[] = {
    // The groups that fuse.
    {"an operator and the atom check of its target", "atom x\nx = a + b\n? x\n", "OP_PLUS_ATOM a b x\n"},
    {"a division and its atom check", "atom x\nx = a / b\n? x\n", "OP_DIVIDE_ATOM a b x\n"},
    // (A compare alone before an if or while is already one compare-jump.)
    {"a compare and the if that tests it", "if a < b or c > a then\n? 1\nend if\n", "OP_GREATER_IF c a t2\n"},
    {"a compare and the while that tests it", "while a < b or c <= a do\na += 1\nend while\n",
     "OP_LESS_EQ_IF c a t2\n"},
    {"a compare and the short-circuit and", "if a = b and b != c then\n? 1\nend if\n",
     "OP_EQUALS_AND_IF a b t1\n"},
    {"two operators through a temporary read twice", "? (a - b) * 2\n", "OP_MINUS_PLUS a b t1\n"},
    {"two operators through a temporary read twice, and the atom check", "atom x\nx = (a - b) * 2\n? x\n",
     "OP_MINUS_PLUS_ATOM a b t1\n"},
    {"an element op-assignment", "s[i] *= a\n? s\n", "OP_SUBS_OPASSIGN_MULTIPLY s i t1\n"},
    // A double handed over unboxed: an operator keeps its result for the
    // next one, which takes it as operand 1 or 2 (and may keep its own).
    {"a division kept for the operator after it", "? a / b + c\n", "OP_DIVIDE_KEEP a b t1\n"},
    {"an operator taking its first operand", "? a / b + c\n", "OP_PLUS_TAKE1 t1 c t1\n"},
    {"an operator taking its second operand", "? c - a / b\n", "OP_MINUS_TAKE2 c t1 t1\n"},
    {"three operators: the middle one takes and keeps", "? (a + b) * c - a\n", "OP_MULTIPLY_TAKE1_KEEP t1 c t1\n"},
    {"the last of three into an atom", "atom x\nx = (a + b) * c - a\n? x\n", "OP_MINUS_TAKE1_ATOM t1 a x\n"},
    {"a compare-and-jump taking a sum", "if a + b <= c then\n? 1\nend if\n", "OP_IF_LESS_EQ_TAKE1 t1 c"},
    {"a compare tested by a while taking a sum", "while i < 3 and a * b <= c do\ni += 1\nend while\n",
     "OP_LESS_EQ_IF_TAKE1 t2 c t2\n"},
    // The groups that do not.
    {"a compare into a variable, read again later", "integer f\nf = a < b\nif f then\n? f\nend if\n",
     "OP_LESS a b f\n"},
    {"an operator into an integer (no atom check)", "integer k\nk = a + b\n? k\n", "OP_PLUS a b k\n"},
    {"an operator into a sequence target (no atom check)", "sequence t\nt = s + a\n? t\n", "OP_PLUS s a t\n"},
    {"an operator into a variable that the next one reads", "atom x\nx = a + b\n? x * c\n",
     "OP_PLUS_ATOM a b x\n"},
    {"two operators keep rather than chain", "? a * b - c\n", "OP_MULTIPLY_KEEP a b t1\n"},
    {"the second of two into an atom", "atom x\nx = a - b * c\n? x\n", "OP_MINUS_TAKE2_ATOM a t1 x\n"},
    {"a square", "? a * a\n", "OP_MULTIPLY_SQUARE a a t1\n"},
    {"a square into an atom", "atom x\nx = a * a\n? x\n", "OP_MULTIPLY_SQUARE_ATOM a a x\n"},
    {"a square kept for the operator after it is an operator kept", "? a * a + b\n", "OP_MULTIPLY_KEEP a a t1\n"},
    {"an atom stored and kept for the square after it", "atom x\nx = (a + b) * c\n? x * x\n",
     "OP_MULTIPLY_TAKE1_ATOM_KEEP t1 c x\n"},
    {"the square of the kept atom", "atom x\nx = (a + b) * c\n? x * x\n", "OP_MULTIPLY_SQUARE_TAKE x x t1\n"},
    {"the square of the kept atom into an atom", "atom x, y\nx = (a + b) * c\ny = x * x\n? y\n",
     "OP_MULTIPLY_SQUARE_TAKE_ATOM x x y\n"},
    {"an operator taking the kept atom", "atom x\nx = (a + b) * c\n? x - a\n", "OP_MINUS_TAKE1 x a t1\n"},
    {"a sum printed is kept for nobody", "? a + b\n", "OP_PLUS a b t1\n"},
    {"a compare whose value is printed, not tested", "? a < b\n", "OP_LESS a b t1\n"},
};

// Goes through the whole table in one test, so the failure message carries the case's description
// and its full listing. EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
TEST_F(FusionTest, ListingAfterLoadShowsWhichGroupsFuse) {
    for (const fusion_case &c : fusion_cases) {
        // The closing line is appended directly, so a body must end with its own newline.
        std::string source =
            std::string("procedure p(atom a, atom b, atom c, integer i, sequence s)\n") + c.body + "end procedure\n";
        // The leading space in the search makes the opcode match from its first letter, and the
        // operands after it make it match to its last: " OP_PLUS a b t1" is not found in a line
        // with OP_PLUS_KEEP a b t1.
        std::string listing = loaded(source, "p");
        // Each line starts with its position: match the rest of a line.
        EXPECT_NE(listing.find(std::string(" ") + c.expected), std::string::npos)
            << c.what << "\n" << listing;
        // GoogleTest sets the fixture up once for the whole test, so the loop renews it by hand
        // before the next program. The SetUp after the last case is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
    }
}

// Groups that no source text makes: a jump into the middle of a group, and
// an operator that reads the temporary twice.
class FusePass : public ::testing::Test {
protected:
    // opcode_word() is used by the test below, so the dispatcher has to be started with no code
    // first. No source is parsed here, hence no front-end fixture.
    void SetUp() override {
        InitEMalloc();
        do_exec(nullptr);
    }
    // Tells the pass which operands are temporaries: 900 and up. T and T2 qualify, while A, B and
    // X (100 to 102) count as variables.
    static bool temp_operand(object operand) { return operand >= 900; }
};

// Feeds fuse_code hand-made instructions and looks at the first opcode afterwards: a fused one if
// the group may be joined, the original one if it must stay apart.
TEST_F(FusePass, JumpIntoTheGroupAndDoubleReadsKeepItApart) {
    constexpr object A = 100, B = 101, T = 900, T2 = 901, X = 102;
    // In {7, 0, A, B, T, 0, T, 1} seven words follow the count; the zeros at 1 and 5 are places
    // for the opcodes, and the compare's target T at 4 is the operand the if reads at 6. Zero can
    // mean "no jump" in entered because position 0 holds the count and never an instruction.
    struct hand_case {
        const char *what;
        std::vector<object> words;  // [0] the count
        std::vector<code_instruction> instructions;
        int entered;  // a position some jump lands on, or 0
        int expected;
    };
    // Near twins differ in one condition. The element update fuses when load and store both name X
    // and A; a jump to 9, a store through B, or an operator reading T twice each leaves
    // OP_SUBS_OPASSIGN as it was.
    const hand_case cases[] = {
        {"compare and if", {7, 0, A, B, T, 0, T, 1}, {{1, OP_LESS}, {5, OP_IF}}, 0, OP_LESS_IF},
        {"compare and if, a jump to the if", {7, 0, A, B, T, 0, T, 1}, {{1, OP_LESS}, {5, OP_IF}}, 5, OP_LESS},
        {"compare into no temporary", {7, 0, A, B, X, 0, X, 1}, {{1, OP_LESS}, {5, OP_IF}}, 0, OP_LESS},
        {"element update", {12, 0, X, A, T, 0, T, B, T2, 0, X, A, T2},
         {{1, OP_SUBS_OPASSIGN}, {5, OP_PLUS}, {9, OP_ASSIGN_SUBS}}, 0, OP_SUBS_OPASSIGN_PLUS},
        {"element update, a jump to the store", {12, 0, X, A, T, 0, T, B, T2, 0, X, A, T2},
         {{1, OP_SUBS_OPASSIGN}, {5, OP_PLUS}, {9, OP_ASSIGN_SUBS}}, 9, OP_SUBS_OPASSIGN},
        {"element update whose operator reads the temporary twice", {12, 0, X, A, T, 0, T, T, T2, 0, X, A, T2},
         {{1, OP_SUBS_OPASSIGN}, {5, OP_PLUS}, {9, OP_ASSIGN_SUBS}}, 0, OP_SUBS_OPASSIGN},
        {"element update stored elsewhere", {12, 0, X, A, T, 0, T, B, T2, 0, X, B, T2},
         {{1, OP_SUBS_OPASSIGN}, {5, OP_PLUS}, {9, OP_ASSIGN_SUBS}}, 0, OP_SUBS_OPASSIGN},
        {"chain, a jump to the second", {12, 0, A, B, T, 0, T, T, T2, 0, T2, A, X},
         {{1, OP_PLUS}, {5, OP_MINUS}, {9, OP_PLUS}}, 5, OP_PLUS},
        {"chain of a temporary read twice", {12, 0, A, B, T, 0, T, T, X, 0, X, A, T2},
         {{1, OP_PLUS}, {5, OP_MINUS}, {9, OP_PLUS}}, 0, OP_PLUS_MINUS},
        {"three operators through temporaries keep instead of chaining", {12, 0, A, B, T, 0, T, A, T2, 0, T2, A, X},
         {{1, OP_PLUS}, {5, OP_MINUS}, {9, OP_PLUS}}, 0, OP_PLUS_KEEP},
        {"the last pair of the routine keeps (no chain without a third)", {8, 0, A, B, T, 0, T, A, T2},
         {{1, OP_PLUS}, {5, OP_MINUS}}, 0, OP_PLUS_KEEP},
        {"keep, a jump to the taker", {8, 0, A, B, T, 0, T, A, T2}, {{1, OP_PLUS}, {5, OP_MINUS}}, 5, OP_PLUS},
        {"keep for an operator reading the temporary twice", {8, 0, A, B, T, 0, T, T, T2},
         {{1, OP_PLUS}, {5, OP_MINUS}}, 0, OP_PLUS},
        {"keep into no temporary", {8, 0, A, B, X, 0, X, A, T2}, {{1, OP_PLUS}, {5, OP_MINUS}}, 0, OP_PLUS},
        {"keep for a compare tested by no jump", {12, 0, A, B, T, 0, T, A, T2, 0, T2, A, X},
         {{1, OP_DIVIDE}, {5, OP_LESS}, {9, OP_PLUS}}, 0, OP_DIVIDE},
    };
    for (const hand_case &c : cases) {
        // The pass rewrites the words in place, so it gets a copy of the constant case.
        std::vector<object> words = c.words;
        // Opcode words are known only at run time, after do_exec(nullptr), so they are filled in
        // here.
        for (const code_instruction &i : c.instructions) words[(size_t)i.pos] = opcode_word(i.op);
        // The converted code points into words, which must stay alive and unresized until the
        // check. There is one jump flag per word, the count included, so a position indexes both
        // directly.
        converted_code converted{words.data(), c.instructions, std::vector<bool>(words.size())};
        if (c.entered) converted.jump_target[(size_t)c.entered] = true;
        fuse_code(converted, temp_operand);
        EXPECT_EQ(words[1], opcode_word(c.expected)) << c.what;
    }
}

}  // namespace
