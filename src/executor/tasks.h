// Cooperative tasks: the task table, the built-ins and the scheduler.
//
// Tasks are coroutines on the executor's one thread. Each has its own call
// stack and program counter; a switch happens only inside task_yield and when
// a task's procedure returns. Routine cells are shared and swapped lazily by
// restore_privates.
#pragma once

#include <cstdint>

#include "values/object.h"

constexpr int TASK_REAL_TIME = 1;
constexpr int TASK_TIME_SHARED = 2;

constexpr int TASK_ACTIVE = 0;
constexpr int TASK_SUSPENDED = 1;
constexpr int TASK_DEAD = 2;

// One entry of the task table. `rid` and `args` double as the value cells of
// the two operands of the OP_CALL_PROC that starts the task, so the table
// lives in the object region (an operand word is the region offset of a cell).
struct tcb_entry {
    object rid;          // routine id of the task's procedure; -1 for the initial task
    double tid;          // the id the program sees
    int type;            // TASK_REAL_TIME or TASK_TIME_SHARED
    int status;          // TASK_ACTIVE, TASK_SUSPENDED or TASK_DEAD
    double run_start;    // when it last began to run (or was scheduled real-time)
    double min_time;     // real-time: least time between two activations
    double max_time;     // real-time: greatest time between them
    double min_start;    // real-time: earliest start of the next activation
    double max_start;    // real-time: latest start; 1e300 while new or suspended
    int runs_left;       // runs left in the current batch
    int runs_max;        // runs per batch
    int next;            // next task in its list, -1 at the end
    object args;         // argument sequence (one reference held)
    object *pc;          // where it resumes; null while it has never run
    // The task's call stack while it is not running.
    uint32_t *stack;
    uint32_t *stack_max;
    uint32_t *stack_limit;
    uint32_t *stack_top;
    int stack_size;
    // Waiting (queue_get, task_sleep): the task stays in its list but is not
    // chosen until woken or until its time-out (kept beside the table, so
    // that an entry stays 128 bytes).
    int waiting;
};

extern tcb_entry *tcb;  // entries 0 .. tcb_size-1; the initial task is 0
extern int tcb_size;
extern int current_task;  // executor/program.h
extern int rt_first;    // head of the real-time list, -1 when empty
extern int ts_first;    // head of the time-shared list, -1 when empty
extern double next_task_id;
extern int id_wrap;
extern int clock_stopped;
extern double save_clock;

void InitTask();
// The entry whose id equals `id` (dead entries included); fails when none.
int which_task(object id);
object task_create(object routine_id, object args);
void task_schedule(object task_id, object schedule);
// Called with tpc at the OP_TASK_YIELD instruction itself: the scheduler
// moves it on by one word when the same task goes on, and a resumed task's
// saved tpc is likewise its OP_TASK_YIELD, stepped past on resumption. The
// caller continues at tpc.
void task_yield();
object task_self();
void task_suspend(object task_id);
object task_list();
object task_status(object task_id);
void task_clock_stop();
void task_clock_start();
void terminate_task(int n);
// Chooses the next task and switches to it, leaving in tpc the instruction
// it is to execute next; ends the run (status 0) when no task is left.
void scheduler(double now);
// Waits `seconds`, sleeping (an infinite time never ends); returns the last
// clock reading.
double Wait(double seconds);

// machine_proc(81, seconds): the current task waits, from its next
// task_yield on, until woken or until `seconds` have passed (a negative or
// infinite time: until woken). Result 1, or 0 while crash routines run
// (nothing can wait then).
object task_wait_service(object seconds);
// machine_proc(82, task id): a waiting task may run again. Result 1 when it
// was waiting, else 0.
object task_wake_service(object task_id);
// machine_func(86, task ids): the current task waits, from its next
// task_yield on, until the first of the tasks that has not ended ends (or
// until woken). Result 1, or 0 when every one has ended (and while crash
// routines run). An id no longer in the table is a task that ended; one no
// task was ever given, one that is not an atom and the current task's own
// id fail.
object task_end_wait_service(object task_ids);

// The task has a call stack with a routine frame on it: the initial task
// beyond its top-level base, any other task once it has started.
bool task_inside_routine(int n);
// Makes task t's saved pc and call stack the current ones (cells untouched).
void load_task_stack(int t);
