// Cooperative tasks: the task table, the task built-ins, the scheduler and
// the task switch.
#include "executor/tasks.h"

#include <time.h>

#include <cmath>
#include <vector>

#include "executor/activation.h"
#include "executor/c_interface.h"
#include "executor/call_stack.h"
#include "executor/dispatch.h"
#include "executor/fatal.h"
#include "executor/lookup.h"
#include "executor/program_load.h"
#include "handoff/opcodes.h"
#include "runtime/machine.h"
#include "runtime/os_services.h"

tcb_entry *tcb = nullptr;
int tcb_size = 0;
int rt_first = -1;
int ts_first = -1;
double next_task_id = 1.0;
int id_wrap = 0;
int clock_stopped = 0;
double save_clock = -1.0;

namespace {

[[noreturn]] COLD void task_id_not_atom() { RTFatal("a task id must be an atom"); }

constexpr double clock_period = 0.01;  // sizes the batches of fast real-time tasks
constexpr double NEVER = 1e300;        // max_start of a task with no window
constexpr double MAX_TASK_ID = 9e15;   // ids stay exact integers in a double
constexpr int TASK_STACK_WORDS = 200;

// Non-null pc of a task that is running without ever having been switched to.
object *const ALREADY_RUNNING = reinterpret_cast<object *>(1);

int tcb_capacity = 0;
int waiting_count = 0;  // tasks whose `waiting` is set

// The time-out of each waiting task by task number, NEVER for none.
std::vector<double> wake_times;
double &wake_at(int t) { return wake_times[(size_t)t]; }
// The task number whose end each waiting task waits for, -1 for none.
std::vector<int> awaited_tasks;
int &awaited(int t) { return awaited_tasks[(size_t)t]; }
static_assert(sizeof(tcb_entry) == 128, "a task entry is indexed by a shift");

int earliest_task = -1;  // the scheduler's real-time choice

// The three-word program that starts a task: OP_CALL_PROC with the task's
// `rid` and `args` cells as operands. One copy serves every task, since it
// runs at once after the switch that fills it in.
object *task_start_code = nullptr;

// Each task's stack of saved cells while it is not running (beside the
// table, so that an entry stays 128 bytes).
std::vector<saved_stack_state> saved_stacks;

tcb_entry *grow_table() {
    if (tcb_size == tcb_capacity) {
        tcb_capacity = tcb_capacity ? 2 * tcb_capacity : 8;
        tcb = (tcb_entry *)ERealloc(tcb, sizeof(tcb_entry) * (size_t)tcb_capacity);
        wake_times.resize((size_t)tcb_capacity, NEVER);
        awaited_tasks.resize((size_t)tcb_capacity, -1);
        saved_stacks.resize((size_t)tcb_capacity, empty_saved_stack());
    }
    saved_stacks[(size_t)tcb_size] = empty_saved_stack();
    return &tcb[tcb_size++];
}

int &list_head(int type) { return type == TASK_REAL_TIME ? rt_first : ts_first; }

void unlink_task(int t) {
    int &head = list_head(tcb[t].type);
    if (head == t) {
        head = tcb[t].next;
    } else {
        for (int p = head; p != -1; p = tcb[p].next) {
            if (tcb[p].next == t) {
                tcb[p].next = tcb[t].next;
                break;
            }
        }
    }
    tcb[t].next = -1;
}

void push_task(int t, int type) {
    int &head = list_head(type);
    tcb[t].next = head;
    head = t;
}

bool in_list(int t) {
    for (int p = list_head(tcb[t].type); p != -1; p = tcb[p].next)
        if (p == t) return true;
    return false;
}

// Takes task t off whatever list it is on and puts it at the head of the
// list of `type`, unless it is already an active task of that type.
void move_to_list(int t, int type) {
    tcb_entry &e = tcb[t];
    if (e.type == type && e.status == TASK_ACTIVE) return;
    if (in_list(t)) unlink_task(t);
    push_task(t, type);
}

double id_value(object id) { return IsInt(id) ? (double)id : DblValue(id); }

// The entry whose id is `id`, -1 for none.
int find_task(double id) {
    for (int i = 0; i < tcb_size; i++)
        if (tcb[i].tid == id) return i;
    return -1;
}

bool id_in_use(double id) { return find_task(id) != -1; }

// An id some task was given: ids go 1, 2, 3, ... until they wrap, and then
// any whole number up to MAX_TASK_ID may have been one.
bool was_task_id(double id) {
    if (!(id >= 1.0) || id != std::floor(id)) return false;
    return id_wrap ? id <= MAX_TASK_ID : id < next_task_id;
}

void set_window(tcb_entry &e, double now) {
    e.min_start = now + e.min_time;
    e.max_start = now + e.max_time;
}

// The machine-level start of a task: a fresh stack whose base word is the
// top-level routine, and a call of its procedure with its arguments.
void start_task(int t) {
    if (!task_start_code) {
        // Let program load encode the instruction; the operands are filled
        // in per task. Words: count, opcode, routine cell, argument cell.
        task_start_code = (object *)EMalloc(4 * sizeof(object));
        task_start_code[0] = 3;
        task_start_code[1] = OP_CALL_PROC;
        task_start_code[2] = 0;
        task_start_code[3] = 0;
        code_set_pointers(task_start_code);
    }
    InitStack(TASK_STACK_WORDS, 0);
    saved_stack = saved_stacks[(size_t)t];
    task_start_code[2] = (object)to_offset(&tcb[t].rid);
    task_start_code[3] = (object)to_offset(&tcb[t].args);
    tpc = task_start_code + 1;
}

void stop_waiting(int t) {
    tcb[t].waiting = 0;
    awaited(t) = -1;
    waiting_count--;
}

// Wakes the tasks waiting for the end of task n.
void wake_awaiting(int n) {
    for (int i = 0; i < tcb_size; i++)
        if (tcb[i].waiting && awaited(i) == n) stop_waiting(i);
}

// The current task waits from its next task_yield on, until woken or until
// `seconds` have passed (NEVER: until woken).
void start_waiting(double seconds) {
    tcb_entry &c = tcb[current_task];
    if (!c.waiting) waiting_count++;
    c.waiting = 1;
    awaited(current_task) = -1;
    wake_at(current_task) = seconds >= 0 && seconds < NEVER ? current_time() + seconds : NEVER;
}

// Wakes each waiting task whose time is up. The earliest time-out of the
// scheduled tasks still waiting, NEVER when none has one; *scheduled_wait
// tells whether any scheduled task is still waiting.
double wake_due(double now, bool *scheduled_wait) {
    double earliest = NEVER;
    *scheduled_wait = false;
    for (int i = 0; i < tcb_size; i++) {
        tcb_entry &e = tcb[i];
        if (!e.waiting) continue;
        if (wake_at(i) <= now) {
            stop_waiting(i);
        } else if (e.status == TASK_ACTIVE) {
            *scheduled_wait = true;
            if (wake_at(i) < earliest) earliest = wake_at(i);
        }
    }
    return earliest;
}

int first_runnable(int head) {
    for (int p = head; p != -1; p = tcb[p].next)
        if (!tcb[p].waiting) return p;
    return -1;
}

// Sleeps until the clock reads `target` (an infinite one: for ever, in the
// longest steps nanosleep takes); returns the last reading. The clock moves
// in ticks, so a sleep that ends inside the target's tick sleeps again.
double sleep_until(double target) {
    constexpr double LONGEST_SLEEP = 1e9;
    double now = current_time();
    while (now < target) {
        double d = target - now;
        if (!(d < LONGEST_SLEEP)) d = LONGEST_SLEEP;
        struct timespec ts;
        ts.tv_sec = (time_t)d;
        ts.tv_nsec = (long)((d - std::floor(d)) * 1e9);
        if (ts.tv_sec == 0 && ts.tv_nsec < 100000) ts.tv_nsec = 100000;
        nanosleep(&ts, nullptr);  // an interrupt cuts it short: the clock decides
        now = current_time();
    }
    return now;
}

// A call-back runs its task's code on the native stack above the C frames
// of the foreign call it serves; its return leaves through them. So a task
// inside call-backs may resume only while its innermost call-back is the
// innermost one running: else its return would cross the C frames of
// another task's call.
COLD void refuse_crossed_call_backs(int t) {
    int depth = running_call_backs;
    for (int level = depth; level >= 1; level--) {
        if (call_back_owner(level) != t) continue;
        if (level == depth) return;
        RTFatal("task_yield() cannot resume task %.0f in call-back %s(): task %.0f's call-back is above it",
                tcb[t].tid, sym_name(call_back_routine(level)), tcb[call_back_owner(depth)].tid);
    }
}

void save_current_task() {
    tcb_entry &c = tcb[current_task];
    c.pc = tpc;
    c.stack = expr_stack;
    c.stack_top = expr_top;
    c.stack_max = expr_max;
    c.stack_limit = expr_limit;
    c.stack_size = stack_size;
    saved_stacks[(size_t)current_task] = saved_stack;
}

void resume_task(int t) {
    load_task_stack(t);
    restore_privates(sym_at(expr_top[-1]));
    tpc += 1;  // past the OP_TASK_YIELD it stopped in
}

}  // namespace

void load_task_stack(int t) {
    const tcb_entry &e = tcb[t];
    tpc = e.pc;
    expr_stack = e.stack;
    expr_top = e.stack_top;
    expr_max = e.stack_max;
    expr_limit = e.stack_limit;
    stack_size = e.stack_size;
    saved_stack = saved_stacks[(size_t)t];
}

void InitTask() {
    tcb_size = 0;
    tcb_entry &e = *grow_table();
    e.rid = -1;
    e.tid = 0.0;
    e.type = TASK_TIME_SHARED;
    e.status = TASK_ACTIVE;
    e.run_start = 0.0;
    e.min_time = e.max_time = 0.0;
    e.min_start = e.max_start = 1.0;
    e.runs_left = e.runs_max = 1;
    e.next = -1;
    e.args = 0;
    e.pc = ALREADY_RUNNING;
    e.stack = e.stack_max = e.stack_limit = e.stack_top = nullptr;
    e.stack_size = 0;
    e.waiting = 0;
    waiting_count = 0;
    ts_first = 0;
    rt_first = -1;
    current_task = 0;
    next_task_id = 1.0;
    id_wrap = 0;
    clock_stopped = 0;
    save_clock = -1.0;
}

int which_task(object id) {
    double v = id_value(id);
    int t = find_task(v);
    if (t == -1) RTFatal("Invalid task id: %10.3g", v);
    return t;
}

object task_create(object routine_id, object args) {
    uint32_t n = get_pos_int("task_create", routine_id);
    if (n >= (uint32_t)e_routine_next) InvalidRoutineId();
    symtab_ptr r = e_routine[n];
    if (r->token != ROUTINE_PROC) RTFatal("specify the routine id of a procedure, not a function or type");
    if (!IsSequence(args)) RTFatal("Argument list must be a sequence");
    int len = SeqPtr(args)->length;
    if (len != r->arg_count)
        RTFatal("Incorrect number of arguments (passing %d where %d are expected)", len, r->arg_count);

    int t = -1;
    for (int i = 0; i < tcb_size; i++) {
        if (tcb[i].status == TASK_DEAD) {
            t = i;
            break;
        }
    }
    object old_args = 0;
    if (t >= 0) {
        FreeStack(tcb[t].stack, tcb[t].stack_size);
        free_saved_stack(saved_stacks[(size_t)t]);
        old_args = tcb[t].args;
    } else {
        grow_table();
        t = tcb_size - 1;
    }
    tcb_entry &e = tcb[t];
    e.tid = next_task_id;
    e.rid = (object)n;
    e.type = TASK_REAL_TIME;
    e.status = TASK_SUSPENDED;
    e.run_start = e.min_time = e.max_time = e.min_start = 0.0;
    e.max_start = NEVER;
    e.runs_left = e.runs_max = 1;
    e.next = -1;
    RefDS(args);
    e.args = args;
    DeRef1(old_args);
    e.pc = nullptr;
    e.stack = e.stack_max = e.stack_limit = e.stack_top = nullptr;
    e.stack_size = 0;
    e.waiting = 0;

    if (!id_wrap && e.tid < MAX_TASK_ID) {
        next_task_id = e.tid + 1.0;
    } else {
        id_wrap = 1;
        double g = 1.0;
        while (g < MAX_TASK_ID && id_in_use(g)) g += 1.0;
        next_task_id = g;
    }
    return NewDouble(e.tid);
}

void task_schedule(object task_id, object schedule) {
    if (IsSequence(task_id)) RTFatal("task id must not be a sequence");
    int t = which_task(task_id);
    tcb_entry &e = tcb[t];

    if (IsAtom(schedule)) {
        int32_t count = 0;
        if (IsInt(schedule)) {
            count = schedule;
        } else {
            double v = DblValue(schedule);
            if (v > 0.0 && v <= MAXINT_DBL) count = (int32_t)v;
        }
        if (count < 1) RTFatal("number of executions must be an integer value greater than 0");
        // A task that has ended cannot run again: resuming it would continue
        // past the return that ended it.
        if (e.status == TASK_DEAD) return;
        e.runs_max = count;
        move_to_list(t, TASK_TIME_SHARED);
        e.type = TASK_TIME_SHARED;
        e.status = TASK_ACTIVE;
        return;
    }

    s1 *s = SeqPtr(schedule);
    if (s->length != 2) RTFatal("second argument must be {min-time, max-time}");
    object lo = Elems(s)[1], hi = Elems(s)[2];
    if (!IsAtom(lo) || !IsAtom(hi)) RTFatal("min and max times must be atoms");
    double min_time = id_value(lo), max_time = id_value(hi);
    if (!(min_time >= 0.0) || !(max_time >= 0.0)) RTFatal("min and max times must be greater than or equal to 0");
    if (min_time > max_time) RTFatal("task min time must be <= task max time");
    if (e.status == TASK_DEAD) return;

    e.min_time = min_time;
    if (min_time >= clock_period / 2)
        e.runs_max = 1;
    else if (min_time <= 1e-9)
        e.runs_max = 1000000000;
    else
        e.runs_max = (int)std::floor(clock_period / min_time);
    e.max_time = max_time;
    double now = current_time();
    e.min_start = now + min_time;
    e.max_start = now + max_time;
    e.run_start = now;
    move_to_list(t, TASK_REAL_TIME);
    e.type = TASK_REAL_TIME;
    e.status = TASK_ACTIVE;
}

void task_suspend(object task_id) {
    if (IsSequence(task_id)) task_id_not_atom();
    int t = which_task(task_id);
    tcb_entry &e = tcb[t];
    if (e.status == TASK_DEAD) return;  // stays dead: see task_schedule
    if (e.status == TASK_ACTIVE) unlink_task(t);
    e.status = TASK_SUSPENDED;
    e.max_start = NEVER;
}

object task_status(object task_id) {
    if (IsSequence(task_id)) task_id_not_atom();
    double v = id_value(task_id);
    for (int i = 0; i < tcb_size; i++) {
        if (tcb[i].tid != v) continue;
        switch (tcb[i].status) {
        case TASK_ACTIVE: return 1;
        case TASK_SUSPENDED: return 0;
        default: return -1;
        }
    }
    return -1;
}

object task_self() { return NewDouble(tcb[current_task].tid); }

object task_list() {
    int n = 0;
    for (int i = 0; i < tcb_size; i++)
        if (tcb[i].status != TASK_DEAD) n++;
    s1 *s = NewS1(n);
    object *el = Elems(s);
    int k = 1;
    for (int i = 0; i < tcb_size; i++)
        if (tcb[i].status != TASK_DEAD) el[k++] = NewDouble(tcb[i].tid);
    return MakeSeq(s);
}

void task_clock_stop() {
    if (clock_stopped) return;
    save_clock = current_time();
    clock_stopped = 1;
}

void task_clock_start() {
    if (!clock_stopped) return;
    double now = current_time();
    if (save_clock >= 0 && now > save_clock) {
        double shift = now - save_clock;
        for (int i = 0; i < tcb_size; i++) {
            tcb[i].min_start += shift;
            tcb[i].max_start += shift;
        }
    }
    clock_stopped = 0;
}

void terminate_task(int n) {
    if (tcb[n].status == TASK_ACTIVE) unlink_task(n);
    if (tcb[n].waiting) stop_waiting(n);
    tcb[n].status = TASK_DEAD;
    if (waiting_count > 0) wake_awaiting(n);
}

void task_yield() {
    if (crash_count > 0) {
        // The run is ending: a crash routine that yields just goes on.
        tpc += 1;
        return;
    }
    tcb_entry &c = tcb[current_task];
    // Only real-time work reads the clock (a system call): among time-shared
    // tasks alone the reading would never be used.
    bool real_time = c.status == TASK_ACTIVE && c.type == TASK_REAL_TIME;
    double now = real_time || (rt_first != -1 && !clock_stopped) ? current_time() : 0.0;
    if (c.status == TASK_ACTIVE) {
        if (c.runs_left > 0) c.runs_left--;
        if (c.type == TASK_REAL_TIME) {
            // A fast task runs its batch within one clock reading; it gets a
            // new window only when the batch is used up or the clock moved.
            if (c.runs_max > 1 && std::fabs(c.run_start - now) < 1e-6) {
                if (c.runs_left == 0) {
                    c.runs_left = c.runs_max;
                    set_window(c, now);
                }
            } else {
                set_window(c, now);
            }
        }
    }
    scheduler(now);
}

namespace {

// When no task can run now: the real-time task whose window comes first
// (after waiting for it), or -1 after sleeping until a waiting task's
// time-out that comes sooner. (wait_from, wait_until) is the pair the
// real-time choice came with; a run with no task left ends here.
[[gnu::noinline]] int last_resort(double now, double wait_from, double wait_until, double next_wake, bool others_wait,
                                  double *start_time) {
    int chosen = clock_stopped ? first_runnable(rt_first) : earliest_task;
    if (chosen == -1) {
        if (!others_wait) Cleanup(0);  // no task left to run: the normal end
        if (next_wake == NEVER) RTFatal("no task can run: every task left is waiting with no time-out");
        sleep_until(next_wake);
        return -1;
    }
    if (others_wait && next_wake < now + (wait_until - wait_from)) {
        sleep_until(next_wake);
        return -1;
    }
    *start_time = Wait(wait_until - wait_from);
    return chosen;
}

// The scheduler's choice: the task to run next, and in *start_time the
// time it starts. A waiting task cannot be chosen; WAITS is false while no
// task waits, the common case, which then tests nothing.
template <bool WAITS>
int choose_task(double now, double *start_time) {
    auto waiting = [](int p) { return WAITS && tcb[p].waiting; };
    for (;;) {
        double wait_from = -1.0, wait_until = 1.0;
        double next_wake = NEVER;
        bool others_wait = false;
        if (WAITS) {
            now = current_time();
            next_wake = wake_due(now, &others_wait);
        }
        earliest_task = -1;

        if (!clock_stopped && rt_first != -1) {
            int e = -1;
            for (int p = rt_first; p != -1; p = tcb[p].next)
                if (!waiting(p) && (e == -1 || tcb[p].max_start < tcb[e].max_start)) e = p;
            earliest_task = e;
            if (e != -1) {
                if (e != current_task || tcb[e].runs_left == 0) {
                    if (tcb[current_task].type == TASK_REAL_TIME) tcb[current_task].runs_left = 0;
                    tcb[e].runs_left = tcb[e].runs_max;
                }
                if (tcb[e].min_start <= now) {
                    *start_time = now;
                    return e;
                }
                wait_from = now;
                wait_until = tcb[e].min_start;
            }
        }

        int last = -1;
        for (int p = ts_first; p != -1; p = tcb[p].next) {
            if (waiting(p)) continue;
            if (tcb[p].runs_left > 0) {
                *start_time = wait_from;
                return p;
            }
            last = p;
        }
        if (last != -1) {
            for (int p = ts_first; p != -1; p = tcb[p].next) tcb[p].runs_left = tcb[p].runs_max;
            *start_time = wait_from;
            return last;
        }

        int chosen = last_resort(now, wait_from, wait_until, next_wake, others_wait, start_time);
        if (chosen != -1) return chosen;
        // slept until a time-out: choose again
    }
}

}  // namespace

void scheduler(double now) {
    double start;
    int chosen = waiting_count > 0 ? choose_task<true>(now, &start) : choose_task<false>(now, &start);
    tcb[chosen].run_start = start;
    if (chosen == current_task) {
        tpc += 1;  // past the OP_TASK_YIELD that called
        return;
    }
    if (running_call_backs) refuse_crossed_call_backs(chosen);
    save_current_task();
    current_task = chosen;
    if (!tcb[chosen].pc)
        start_task(chosen);
    else
        resume_task(chosen);
}

double Wait(double seconds) {
    // No task can run before then: sleep, rather than spin on the clock.
    return sleep_until(current_time() + seconds);
}

object task_wait_service(object seconds) {
    double s = machine_atom(seconds);
    if (crash_count > 0) return 0;
    start_waiting(s < 0 ? NEVER : s);
    return 1;
}

object task_end_wait_service(object task_ids) {
    if (!IsSequence(task_ids)) RTFatal("the task ids must be a sequence");
    s1 *ids = SeqPtr(task_ids);
    int first_alive = -1;
    for (int i = 1; i <= ids->length; i++) {
        object id = Elems(ids)[i];
        if (IsSequence(id)) task_id_not_atom();
        int t = find_task(id_value(id));
        if (t == -1) {
            if (was_task_id(id_value(id))) continue;  // ended, and its entry reused
            t = which_task(id);  // fails: no task ever had the id
        }
        if (t == current_task) RTFatal("a task cannot wait for its own end");
        if (first_alive == -1 && tcb[t].status != TASK_DEAD) first_alive = t;
    }
    if (first_alive == -1 || crash_count > 0) return 0;
    start_waiting(NEVER);
    awaited(current_task) = first_alive;
    return 1;
}

object task_wake_service(object task_id) {
    if (IsSequence(task_id)) task_id_not_atom();
    int t = which_task(task_id);
    if (!tcb[t].waiting) return 0;
    stop_waiting(t);
    return 1;
}

bool task_inside_routine(int n) {
    if (n == current_task) return expr_top - expr_stack > (n == 0 ? 2 : 1);
    const tcb_entry &e = tcb[n];
    if (e.status == TASK_DEAD || !e.pc || !e.stack) return false;
    return e.stack_top - e.stack > (n == 0 ? 2 : 1);
}
