// The start-of-line test that decides when a traced program stops on the
// trace screen, and the routines' cell lists that recursion and tasks use.
// A program cannot reach these: the trace screen is entered through hooks,
// which here only count their calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "executor/activation.h"
#include "executor/call_stack.h"
#include "executor/exec_slow.h"
#include "executor/program.h"
#include "handoff/opcodes.h"

namespace {

class Region : public ::testing::Environment {
public:
    void SetUp() override { InitEMalloc(); }
};
const auto *region = ::testing::AddGlobalTestEnvironment(new Region);

std::string calls;
void on_debug_screen() { calls += "D"; }
void on_show_debug() { calls += "S"; }
void on_update_globals() { calls += "U"; }
void on_display_var(symtab_ptr, int) { calls += "V"; }

class TraceSteps : public ::testing::Test {
protected:
    void SetUp() override {
        trace_screen = {on_debug_screen, on_show_debug, on_update_globals, on_display_var, nullptr, nullptr};
        calls.clear();
        file_trace = 0;
        TraceOn = 0;
        TraceBeyond = NO_TRACE_TARGET;
        InitStack(64, 1);
    }
    void TearDown() override { trace_screen = {}; }
    void set_depth(int words) { expr_top = expr_stack + words; }
};

TEST_F(TraceSteps, StopsOnEveryTracedLineOnlyWhileTraceIsOn) {
    trace_startline(5);
    EXPECT_EQ(calls, "");
    TraceOn = 1;
    trace_startline(6);
    EXPECT_EQ(calls, "D");
    EXPECT_EQ(start_line, 6);
}

TEST_F(TraceSteps, PendingStepOverALine) {
    struct step_case {
        const char *what;
        int trace_on, depth, line;
        const char *calls;
        bool completes, target_cleared;
    } cases[] = {
        {"a later line at the same depth", 0, 10, 8, "SUD", true, true},
        {"the routine that started it returned", 0, 6, 3, "SUD", true, true},
        {"the same line again at the same depth", 0, 10, 7, "", false, false},
        {"an earlier line in a deeper call", 0, 14, 2, "", false, false},
        {"a later line in a deeper call", 0, 14, 9, "", false, false},
        {"a deeper line while tracing is on", 1, 14, 9, "D", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        TraceOn = c.trace_on;
        TraceBeyond = 7;
        TraceStack = 10;
        set_depth(c.depth);
        trace_startline(c.line);
        EXPECT_EQ(calls, c.calls);
        if (c.completes) {
            EXPECT_EQ(TraceOn, 1);
        }
        EXPECT_EQ(TraceBeyond == NO_TRACE_TARGET, c.target_cleared);
    }
}

TEST_F(TraceSteps, ShowsTheScreenBeforeADisplay) {
    trace_display(OP_DISPLAY_VAR, nullptr);
    trace_display(OP_UPDATE_GLOBALS, nullptr);
    trace_display(OP_ERASE_SYMBOL, nullptr);  // no entry: only the switch to the screen
    EXPECT_EQ(calls, "SVSUS");
}

// A routine record with its private cells after it and temporaries on its
// temp_list, as program load leaves them but outside any symbol block.
TEST(RoutineCells, RecordsOutsideTheSymbolBlockAreListedAfresh) {
    auto *rec = (symtab_ptr)EMalloc(sizeof(symtab_entry) * 6);
    memset(rec, 0, sizeof(symtab_entry) * 6);
    symtab_ptr r = &rec[0], a = &rec[1], b = &rec[2], other = &rec[3], t1 = &rec[4], t2 = &rec[5];
    r->next = to_offset(a);
    a->next = to_offset(b);
    a->scope = 3;
    b->next = to_offset(other);
    b->scope = 2;
    other->scope = 5;  // a global after the privates ends them
    r->temp_list = to_offset(t1);
    t1->next = to_offset(t2);
    const routine_cells *c = cells_of(r);
    ASSERT_EQ(c->count, 4);
    EXPECT_EQ(c->privates, 2);
    EXPECT_EQ(c->cell[0], &a->value);
    EXPECT_EQ(c->cell[1], &b->value);
    EXPECT_EQ(c->cell[2], &t1->value);
    EXPECT_EQ(c->cell[3], &t2->value);
    // The same record rebuilt with fewer cells is seen as it is now.
    r->temp_list = 0;
    EXPECT_EQ(cells_of(r)->count, 2);
}

}  // namespace
