// The task table and the scheduler's choices, driven directly: real-time
// windows and batches depend on the clock, which a program cannot pin down,
// so these tests hand the scheduler its `now` and inspect the table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "executor/call_stack.h"
#include "executor/dispatch.h"
#include "executor/lookup.h"
#include "executor/tasks.h"
#include "handoff/opcodes.h"
#include "runtime/os_services.h"
#include "test_support.h"

namespace {

class Region : public ::testing::Environment {
public:
    void SetUp() override { InitEMalloc(); }
};
const auto *region = ::testing::AddGlobalTestEnvironment(new Region);

// A procedure record with `argc` parameters, as program load leaves it.
symtab_ptr fake_procedure(const char *name, int argc) {
    auto *r = (symtab_ptr)EMalloc(sizeof(symtab_entry));
    memset(r, 0, sizeof *r);
    char *n = (char *)EMalloc(strlen(name) + 1);
    strcpy(n, name);
    r->name = to_offset(n);
    r->token = ROUTINE_PROC;
    r->arg_count = argc;
    r->resident_task = -1;
    return r;
}

object empty_args() { return MakeSeq(NewS1(0)); }

object pair(double a, double b) {
    s1 *s = NewS1(2);
    Elems(s)[1] = NewDouble(a);
    Elems(s)[2] = NewDouble(b);
    return MakeSeq(s);
}

class Tasks : public ::testing::Test {
protected:
    void SetUp() override {
        static symtab_ptr table[2];
        table[0] = fake_procedure("job", 0);
        table[1] = fake_procedure("pair_job", 2);
        e_routine = table;
        e_routine_next = 2;
        do_exec(nullptr);  // program load's encoding of the task start
        InitStack(200, 1);
        InitTask();
        // The main task stands at a yield instruction.
        tpc = (object *)EMalloc(16) + 1;
        tpc[-1] = 0;
        tpc[0] = opcode_word(OP_TASK_YIELD);
    }
    // A new task, its table index and its id.
    int create() {
        object id = task_create(0, empty_args());
        int t = which_task(id);
        DeRef1(id);
        return t;
    }
    // Follows a list from its head.
    static std::vector<int> list(int head) {
        std::vector<int> out;
        for (int p = head; p != -1; p = tcb[p].next) out.push_back(p);
        return out;
    }
};

TEST_F(Tasks, InitialTaskRunsTimeShared) {
    EXPECT_EQ(tcb_size, 1);
    EXPECT_EQ(current_task, 0);
    EXPECT_EQ(tcb[0].rid, -1);
    EXPECT_EQ(tcb[0].type, TASK_TIME_SHARED);
    EXPECT_EQ(tcb[0].status, TASK_ACTIVE);
    EXPECT_EQ(list(ts_first), std::vector<int>{0});
    EXPECT_EQ(rt_first, -1);
    object self = task_self();
    EXPECT_TRUE(IsDouble(self));
    EXPECT_EQ(DblValue(self), 0.0);
}

TEST_F(Tasks, NewTasksAreSuspendedRealTimeWithIdsInOrder) {
    for (int k = 1; k <= 3; k++) {
        object id = task_create(0, empty_args());
        ASSERT_TRUE(IsDouble(id));
        EXPECT_EQ(DblValue(id), (double)k);
        DeRef1(id);
    }
    EXPECT_EQ(tcb_size, 4);
    EXPECT_EQ(tcb[2].type, TASK_REAL_TIME);
    EXPECT_EQ(tcb[2].status, TASK_SUSPENDED);
    EXPECT_EQ(tcb[2].max_start, 1e300);
    EXPECT_EQ(tcb[2].pc, nullptr);
    EXPECT_EQ(task_status(2), 0);
    EXPECT_EQ(list(ts_first), std::vector<int>{0});  // in no list until scheduled
}

TEST_F(Tasks, DeadEntryIsReusedButItsIdIsNot) {
    int a = create();
    create();
    terminate_task(a);
    EXPECT_EQ(task_status(1), -1);
    int c = create();
    EXPECT_EQ(c, a);
    EXPECT_EQ(tcb[c].tid, 3.0);
    object ids = task_list();
    s1 *s = SeqPtr(ids);
    ASSERT_EQ(s->length, 3);
    EXPECT_EQ(DblValue(Elems(s)[1]), 0.0);
    EXPECT_EQ(DblValue(Elems(s)[2]), 3.0);  // table order
    EXPECT_EQ(DblValue(Elems(s)[3]), 2.0);
}

TEST_F(Tasks, IdsWrapToTheSmallestFreeNumber) {
    create();                    // id 1
    next_task_id = 9e15 - 1;
    create();                    // id 9e15 - 1
    EXPECT_EQ(next_task_id, 9e15);
    EXPECT_EQ(id_wrap, 0);
    create();                    // id 9e15: ids wrap
    EXPECT_EQ(id_wrap, 1);
    EXPECT_EQ(next_task_id, 2.0);
    int t = create();
    EXPECT_EQ(tcb[t].tid, 2.0);
    EXPECT_EQ(next_task_id, 3.0);
}

TEST_F(Tasks, TimeSharedTasksGoToTheHeadOfTheList) {
    int a = create(), b = create(), c = create();
    task_schedule(1, 1);
    task_schedule(2, 1);
    task_schedule(3, 1);
    EXPECT_EQ(list(ts_first), (std::vector<int>{c, b, a, 0}));
    // An active time-shared task keeps its place when rescheduled.
    task_schedule(2, 5);
    EXPECT_EQ(list(ts_first), (std::vector<int>{c, b, a, 0}));
    EXPECT_EQ(tcb[b].runs_max, 5);
    object count = NewDouble(2.7);
    task_schedule(1, count);
    EXPECT_EQ(tcb[a].runs_max, 2);
    // Suspended tasks leave the list; rescheduling puts them at the head.
    task_suspend(2);
    EXPECT_EQ(list(ts_first), (std::vector<int>{c, a, 0}));
    EXPECT_EQ(task_status(2), 0);
    task_schedule(2, 1);
    EXPECT_EQ(list(ts_first), (std::vector<int>{b, c, a, 0}));
    // Moving to real time.
    task_schedule(3, pair(0.01, 0.02));
    EXPECT_EQ(list(ts_first), (std::vector<int>{b, a, 0}));
    EXPECT_EQ(list(rt_first), std::vector<int>{c});
}

TEST_F(Tasks, RealTimeBatchSizes) {
    struct Case {
        double min;
        int runs_max;
    } cases[] = {{0.5, 1}, {0.005, 1}, {0.004, 2}, {0.001, 10}, {0.0003, 33}, {1e-9, 1000000000}, {0.0, 1000000000}};
    for (const Case &k : cases) {
        int t = create();
        task_schedule(make_atom32((uint32_t)tcb[t].tid), pair(k.min, 1.0));
        EXPECT_EQ(tcb[t].runs_max, k.runs_max) << "min time " << k.min;
        EXPECT_NEAR(tcb[t].max_start - tcb[t].min_start, 1.0 - k.min, 1e-6);
        EXPECT_EQ(tcb[t].status, TASK_ACTIVE);
    }
}

TEST_F(Tasks, TimeSharedRefillChoosesTheLastOfTheList) {
    int a = create();
    task_schedule(1, 1);
    // Both have one run; the main task uses its run and yields: a goes.
    tcb[0].runs_left = 0;
    object *here = tpc;
    scheduler(100.0);
    EXPECT_EQ(current_task, a);
    EXPECT_EQ(tcb[0].pc, here);             // where the main task stopped
    EXPECT_EQ(tcb[a].run_start, -1.0);      // time-shared: no clock reading
    EXPECT_EQ(expr_top - expr_stack, 1);    // a fresh stack, base word only
    // a has used its run too: everything is refilled and the main task
    // (last of the list) resumes one word past its yield.
    tcb[a].runs_left = 0;
    scheduler(100.0);
    EXPECT_EQ(current_task, 0);
    EXPECT_EQ(tpc, here + 1);
    EXPECT_EQ(tcb[a].runs_left, 1);
    EXPECT_EQ(tcb[0].runs_left, 1);
}

TEST_F(Tasks, EarliestDeadlineFirstTiesInListOrder) {
    int a = create(), b = create(), c = create();
    for (int t : {a, b, c}) {
        tcb[t].type = TASK_REAL_TIME;
        tcb[t].status = TASK_ACTIVE;
        tcb[t].runs_max = 3;
        tcb[t].runs_left = 0;
        tcb[t].min_start = 5.0;
        tcb[t].next = -1;
    }
    // List order c, b, a.
    rt_first = c;
    tcb[c].next = b;
    tcb[b].next = a;
    tcb[a].max_start = 7.0;
    tcb[b].max_start = 6.0;
    tcb[c].max_start = 6.0;
    // Windows still closed: the main task goes on, but c (first of the two
    // earliest) has been given a fresh batch.
    object *here = tpc;
    scheduler(4.0);
    EXPECT_EQ(current_task, 0);
    EXPECT_EQ(tpc, here + 1);
    EXPECT_EQ(tcb[c].runs_left, 3);
    EXPECT_EQ(tcb[b].runs_left, 0);
    // Windows open: c runs, started at now.
    scheduler(5.5);
    EXPECT_EQ(current_task, c);
    EXPECT_EQ(tcb[c].run_start, 5.5);
}

TEST_F(Tasks, ClockStopIgnoresRealTimeAndStartShiftsWindows) {
    int a = create();
    task_schedule(1, pair(0.0, 0.0));
    task_clock_stop();
    EXPECT_EQ(clock_stopped, 1);
    tcb[0].runs_left = 0;
    object *here = tpc;
    scheduler(1e9);  // a's window is long open, but the clock is stopped
    EXPECT_EQ(current_task, 0);
    EXPECT_EQ(tpc, here + 1);
    double before = tcb[a].max_start;
    save_clock -= 2.0;  // as if stopped two seconds ago
    task_clock_start();
    EXPECT_EQ(clock_stopped, 0);
    EXPECT_GE(tcb[a].max_start - before, 2.0);
}

TEST_F(Tasks, YieldOfAFastRealTimeTaskKeepsItsWindowWithinABatch) {
    // Make a the running task in the middle of a batch begun at this very
    // clock reading: yielding keeps its window. A tick of the clock during
    // the yield starts a new window and may switch tasks, so then try again
    // from a fresh table.
    for (int attempt = 0; attempt < 5; attempt++) {
        if (attempt > 0) SetUp();
        int a = create();
        task_schedule(1, pair(0.001, 0.001));
        ASSERT_EQ(tcb[a].runs_max, 10);
        tcb[0].runs_left = 0;
        current_task = a;
        tcb[a].pc = tpc;
        tcb[a].runs_left = 4;
        double now = current_time();
        tcb[a].run_start = now;
        tcb[a].min_start = now - 1;
        tcb[a].max_start = now + 1;
        task_yield();
        if (current_time() != now) continue;
        EXPECT_EQ(current_task, a);
        EXPECT_EQ(tcb[a].runs_left, 3);
        EXPECT_EQ(tcb[a].max_start, now + 1);
        return;
    }
    FAIL() << "the clock kept moving";
}

using TasksDeath = Tasks;

TEST_F(TasksDeath, MessagesOfTheTaskRoutines) {
    struct Case {
        void (*call)();
        const char *message;
    } cases[] = {
        {[] { task_create(MakeSeq(NewS1(0)), empty_args()); }, "task_create: an integer was expected, not a sequence"},
        {[] { task_create(7, empty_args()); }, "invalid routine id"},
        {[] { task_create(0, 5); }, "Argument list must be a sequence"},
        {[] { task_create(1, empty_args()); }, "Incorrect number of arguments \\(passing 0 where 2 are expected\\)"},
        {[] { task_schedule(empty_args(), 1); }, "task id must not be a sequence"},
        {[] { task_suspend(empty_args()); }, "a task id must be an atom"},
        {[] { task_status(empty_args()); }, "a task id must be an atom"},
        {[] { task_schedule(42, 1); }, "Invalid task id:         42"},
        {[] { task_schedule(0, 0); }, "number of executions must be an integer value greater than 0"},
        {[] { task_schedule(0, NewDouble(2.5e9)); }, "number of executions must be an integer value greater than 0"},
        {[] { task_schedule(0, MakeSeq(NewS1(3))); }, "second argument must be \\{min-time, max-time\\}"},
        {[] { task_schedule(0, pair(-1, 1)); }, "min and max times must be greater than or equal to 0"},
        {[] { task_schedule(0, pair(2, 1)); }, "task min time must be <= task max time"},
    };
    // The failure report file goes to a scratch directory.
    std::string dir = make_scratch_dir("tasks_test");
    ASSERT_FALSE(dir.empty());
    for (const Case &k : cases) {
        EXPECT_EXIT(
            {
                if (chdir(dir.c_str()) == 0) k.call();
            },
            ::testing::ExitedWithCode(1), k.message);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
