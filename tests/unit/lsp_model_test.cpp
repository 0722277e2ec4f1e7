// The language server's compilation of a document: the open buffers stand in
// for their files, the names are found with their declarations, a waiting
// edit abandons the compilation, and compiling again and again is sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontend/globals.h"
#include "frontend/tokens.h"
#include "lsp/program_model.h"
#include "test_support.h"

namespace {

// Gives each test a scratch directory as its working directory and puts the old one back
// afterwards. Documents are named by absolute paths inside that directory.
class ProgramModelTest : public ::testing::Test {
protected:
    std::string dir;
    std::filesystem::path old_cwd;
    void SetUp() override {
        dir = make_scratch_dir("lsp_model");
        old_cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);  // where "ex.err" would be written
        // With no such directory and QXINC unset, the settings of the machine running the tests
        // cannot supply an include file.
        qxdir = "/nonexistent-qxdir";
        unsetenv("QXINC");
    }
    void TearDown() override { std::filesystem::current_path(old_cwd); }
    std::string path(const char *name) const { return dir + "/" + name; }
    // Symbols whose file number is not positive are passed over, so a name is looked for only
    // among those placed in a file. The pointer refers into the model and must not outlive it.
    const model_symbol *named(const program_model &m, const std::string &name) const {
        for (const auto &[entry, s] : m.symbols)
            if (s.name == name && s.file_no > 0) return &s;
        return nullptr;
    }
};

bool abandon_now() { return true; }

TEST_F(ProgramModelTest, OpenBuffersStandInForTheirFiles) {
    {
        // The copy on disk declares another function and no "twice". If it were read instead of
        // the open buffer, the call in main.ex could not be resolved.
        std::ofstream on_disk(path("lib.e"));
        on_disk << "global function gone()\n    return 0\nend function\n";
    }
    open_documents docs = {
        {path("main.ex"), "include lib.e\nsequence s\ns = twice(2, 3)\n"},
        {path("lib.e"), "-- doubles\nglobal function twice(integer a, atom b)\n    integer t\n    t = a\n"
                        "    return t * b\nend function\n"},
    };
    auto model = CompileModel(path("main.ex"), docs, nullptr);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->compiled);
    EXPECT_TRUE(model->diagnostics.empty());
    // File numbers index this list directly: main.ex is 1 and lib.e is 2, so with slot 0 two
    // documents make three entries.
    ASSERT_EQ(model->files.size(), 3u);
    EXPECT_EQ(model->files[2].path, path("lib.e"));

    const model_symbol *twice = named(*model, "twice");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->token, TK_FUNC_NAME);
    EXPECT_EQ(twice->file_no, 2);
    EXPECT_EQ(twice->line, 2);
    EXPECT_EQ(twice->column, 16);
    EXPECT_EQ(twice->last_line, 6);
    ASSERT_EQ(twice->params.size(), 2u);
    // A parameter is held as a symbol number, which has to be looked up in the same model.
    const model_symbol *b = model->symbol(twice->params[1]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(b->type_name, "atom");
    EXPECT_EQ(b->routine, twice->entry);
    const model_symbol *t = named(*model, "t");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->routine, twice->entry);
    EXPECT_EQ(t->line, 3);

    int uses = 0;
    // Each comparison adds 1 when it is true, so the sum is the number of places that refer to
    // "twice".
    for (const name_occurrence &o : model->occurrences) uses += o.entry == twice->entry;
    EXPECT_EQ(uses, 2);  // the declaration and the call
}

TEST_F(ProgramModelTest, ANamespaceIsDeclaredAtItsInclude) {
    open_documents docs = {{path("main.ex"), "include lib.e as ns\n? ns:f()\n"},
                           {path("lib.e"), "global function f()\n    return 1\nend function\n"}};
    auto model = CompileModel(path("main.ex"), docs, nullptr);
    ASSERT_TRUE(model && model->compiled);
    const model_symbol *ns = named(*model, "ns");
    ASSERT_TRUE(ns);
    EXPECT_EQ(ns->token, TK_NAMESPACE);
    EXPECT_EQ(ns->line, 1);
    EXPECT_EQ(ns->column, 17);
    // In "? ns:f()" the namespace covers columns 2 and 3, so this asks at its second letter.
    // Column 5, asked next, is the "f" after the colon.
    const name_occurrence *use = model->occurrence_at(1, 2, 3);
    ASSERT_TRUE(use);
    EXPECT_EQ(use->entry, ns->entry);
    use = model->occurrence_at(1, 2, 5);
    ASSERT_TRUE(use);
    EXPECT_EQ(model->symbol(use->entry)->file_no, 2);
}

TEST_F(ProgramModelTest, TheErrorAndTheWarningsBeforeItAreKept) {
    open_documents docs = {{path("main.ex"), "procedure p()\n    integer unused\nend procedure\nx = 1\n"}};
    auto model = CompileModel(path("main.ex"), docs, nullptr);
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->compiled);
    // The unused variable gives the warning and the undeclared x the error; their order in the
    // list is part of what is checked.
    ASSERT_EQ(model->diagnostics.size(), 2u);
    EXPECT_FALSE(model->diagnostics[0].error);
    EXPECT_TRUE(model->diagnostics[1].error);
    EXPECT_EQ(model->diagnostics[1].message, "x has not been declared");
    EXPECT_EQ(model->diagnostics[1].line, 4);
    // x itself stands at column 0, so the expected column is the one just after it.
    EXPECT_EQ(model->diagnostics[1].column, 1);
    // The relative name is looked up in the scratch directory, which starts without such a file.
    EXPECT_FALSE(std::filesystem::exists("ex.err"));
}

TEST_F(ProgramModelTest, AWaitingEditAbandonsTheCompilation) {
    open_documents docs = {{path("main.ex"), "integer x\nx = 1\n"}};
    // An abandoned compilation gives no model at all, unlike a failed one, which gives a model
    // with diagnostics. The second call shows that stopping early leaves nothing behind that
    // spoils the next compilation.
    EXPECT_EQ(CompileModel(path("main.ex"), docs, abandon_now), nullptr);
    auto model = CompileModel(path("main.ex"), docs, nullptr);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->compiled);
}

TEST_F(ProgramModelTest, CompilesAgainAndAgainWithTheirLiterals) {
    open_documents docs = {{path("main.ex"),
                            "with trace\nconstant C = {1.5, \"text\", {2, 3}}, D = C & C\nsequence s\n"
                            "s = \"abc\" & \"def\"\natom a\na = 2.5 * 4.25\n? C[2] & s & D[1..2]\n"}};
    // Doubles, strings and nested sequences are built anew in each round. Anything a round left in
    // the compiler's global state could upset a later one, so the round number is reported.
    for (int i = 0; i < 200; i++) {
        auto model = CompileModel(path("main.ex"), docs, nullptr);
        ASSERT_TRUE(model && model->compiled) << i;
    }
}

}  // namespace
