// The emitter driven directly, for what a program cannot reach or show:
// integer inference on each kind of symbol and the internal error.
#include <gtest/gtest.h>

#include <unistd.h>

#include "driver/driver.h"
#include "frontend/emitter.h"
#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/parser.h"
#include "frontend/symtab.h"
#include "values/cp866.h"

namespace {

class Emitter : public testing::Test {
protected:
    void SetUp() override {
        static bool started = false;
        if (!started) {
            qx_startup(1000000, sysconf(_SC_CLK_TCK));
            started = true;
        }
        file_name.assign({"", "prog.ex"});
        InitGlobals();
        InitSymTab();
        InitEmit();
        InitParser();
    }

    // A file-level variable of the given declared type.
    int Variable(const char *name, int type) {
        int v = keyfind(name, -1).entry;
        symtab.SymTab[v].scope = SCOPE_LOCAL;
        symtab.SymTab[v].declared_type = type;
        return v;
    }
};

TEST_F(Emitter, IsIntegerByKindOfSymbol) {
    EXPECT_TRUE(IsInteger(Variable("a", symtab.integer_type)));
    EXPECT_FALSE(IsInteger(Variable("b", symtab.integer_type_r)));  // only the English name counts
    EXPECT_FALSE(IsInteger(Variable("c", symtab.atom_type)));

    EXPECT_TRUE(IsInteger(NewIntSym((int32_t)5)));
    EXPECT_TRUE(IsInteger(NewDoubleSym(5.0)));
    EXPECT_TRUE(IsInteger(NewDoubleSym(-1073741824.0)));
    EXPECT_FALSE(IsInteger(NewDoubleSym(1073741824.0)));
    EXPECT_FALSE(IsInteger(NewDoubleSym(2.5)));
    EXPECT_FALSE(IsInteger(NewStringSym(std::string_view("ab"))));

    int t = NewTempSym();
    EXPECT_FALSE(IsInteger(t));
    TempInteger(t);
    EXPECT_TRUE(IsInteger(t));
}

TEST_F(Emitter, UserTypeWithIntegerParameterCountsAsInteger) {
    // type small(integer i): its parameter follows the routine on the chain.
    int type = keyfind("small", -1).entry;
    symtab.SymTab[type].scope = SCOPE_LOCAL;
    symtab.SymTab[type].token = TK_TYPE_NAME;
    ExtendToRoutine(type);
    int param = NewEntry("i", 0, SCOPE_PRIVATE, TK_VARIABLE, hashfn("i"), 0, symtab.integer_type);
    ASSERT_EQ(symtab.SymTab[type].next, param);
    EXPECT_TRUE(IsInteger(Variable("v", type)));
    symtab.SymTab[param].declared_type = symtab.sequence_type;
    EXPECT_FALSE(IsInteger(Variable("w", type)));
    EXPECT_TRUE(IsKnownSequence(Variable("z", type)));
}

TEST_F(Emitter, PopFreesTemporariesAndTempKeepHoldsThem) {
    int t = NewTempSym();
    emit_opnd(t);
    EXPECT_EQ(Pop(), t);
    EXPECT_EQ(symtab.SymTab[t].scope, 0);
    EXPECT_EQ(NewTempSym(), t);  // reused at once
    TempFree(t);
    TempKeep(t);
    EXPECT_NE(NewTempSym(), t);
}

TEST_F(Emitter, UnknownOpcodeIsAnInternalError) {
    EXPECT_EXIT(emit_op(999), testing::ExitedWithCode(1), "unknown opcode: 999");
}

}  // namespace
