// The interactive prompt's runs.
//
// Ctrl-C during a run must stop it between two instructions, where the
// program's state is whole, without a test on the dispatcher's path: the
// signal handler writes the opcode word of OP_STOP over the first word of
// every place a loop comes back to and every routine's entry (learnt as
// program load converts each routine's code), so the run stops at the next
// loop step or call. OP_STOP ends in Cleanup, which at the prompt, with a
// stop pending, puts the words back and fails the run with a message.
#include "executor/interactive_run.h"

#include <csetjmp>
#include <vector>

#include "executor/activation.h"
#include "executor/call_stack.h"
#include "executor/dispatch.h"
#include "executor/fatal.h"
#include "executor/fuse.h"
#include "executor/program.h"
#include "executor/program_load.h"
#include "executor/run.h"
#include "executor/tasks.h"
#include "handoff/opcodes.h"
#include "runtime/machine.h"
#include "values/failure.h"

volatile sig_atomic_t interrupt_at_prompt = 0;

namespace {

struct stop_point {
    object *word;
    object original;  // while the stop is written over it
};
// Grown only while no run is under way, so the signal handler walks a
// vector that does not move.
std::vector<stop_point> stop_points;
// The checks that a file-level variable has a value, which pass once and
// then step aside (OP_CHECK_ASSIGNED_ONCE): armed again when a variable
// loses its value.
std::vector<object *> once_checks;

volatile sig_atomic_t running = 0;
volatile sig_atomic_t stop_written = 0;
sigjmp_buf back_to_prompt;
void (*end_of_run)(int status) = nullptr;  // the handler Cleanup had before the prompt

void note_stop_points(const converted_code &c) {
    int n = c.code[0];
    // A call-back's entry, made during a run, stops in the routine it calls.
    if (n <= 0 || running) return;
    stop_points.push_back({c.code + 1, 0});
    for (const code_instruction &i : c.instructions) {
        if (i.pos > 1 && c.jump_target[(size_t)i.pos]) stop_points.push_back({c.code + i.pos, 0});
        if (i.op == OP_CHECK_ASSIGNED_ONCE) once_checks.push_back(c.code + i.pos);
    }
}

void write_stops() {
    if (stop_written) return;
    object stop = opcode_word(OP_STOP);
    for (stop_point &p : stop_points) {
        p.original = *p.word;
        *p.word = stop;
    }
    stop_written = 1;
}

void take_stops_back() {
    if (!stop_written) return;
    for (const stop_point &p : stop_points) *p.word = p.original;
    stop_written = 0;
}

void on_interrupt(int) {
    if (!running) {
        interrupt_at_prompt = 1;
    } else if (allow_break) {
        write_stops();
    } else {
        control_c_count++;  // the program asked to count them instead
    }
}

// Cleanup at the prompt: OP_STOP reached with a stop pending is Ctrl-C;
// every other end (abort, the end of input) ends the session.
void cleanup_at_prompt(int status) {
    if (running && stop_written) {
        take_stops_back();
        RTFatal("interrupted by Ctrl-C");
    }
    end_of_run(status);
}

// Every task but the prompt's ends, and the call stack starts afresh (a
// runaway recursion's may be huge).
void reset_after_stop() {
    Executing = 0;
    ForgetFailure();
    for (int t = 0; t < tcb_size; t++)
        if (t != current_task && tcb[t].stack != expr_stack) FreeStack(tcb[t].stack, tcb[t].stack_size);
    FreeStack(expr_stack, stack_size);
    free_saved_stack(saved_stack);
    InitTask();
    InitStack(200, 1);
    TopLevelSub->resident_task = current_task;
}

}  // namespace

void StartInteractiveRuns() {
    be_init();
    end_of_run = cleanup_handler;
    cleanup_handler = cleanup_at_prompt;
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: the prompt's read sees the interrupt
    sigaction(SIGINT, &sa, nullptr);
}

run_outcome RunAddition() {
    // The points of the code just loaded; none of it runs yet.
    if (sigsetjmp(back_to_prompt, 1) != 0) {
        running = 0;
        take_stops_back();
        reset_after_stop();
        return run_outcome::STOPPED;
    }
    running = 1;
    Executing = 1;
    do_exec(sym_code(TopLevelSub));
    running = 0;
    Executing = 0;
    take_stops_back();
    return run_outcome::COMPLETED;
}

void StopRun() { siglongjmp(back_to_prompt, 1); }

bool InteractiveRunActive() { return running != 0; }

void ForgetFailedValue(symtab_ptr var) {
    if (!var || (var->scope != SCOPE_LOCAL && var->scope != SCOPE_GLOBAL)) return;
    if (var->value != NOVALUE) DeRef1(var->value);
    var->value = NOVALUE;
    object checked = opcode_word(OP_ASSIGNED_CHECKED), check = opcode_word(OP_CHECK_ASSIGNED_ONCE);
    for (object *word : once_checks)
        if (*word == checked) *word = check;
}

void NoteStopPoints(bool on) { code_converted = on ? note_stop_points : nullptr; }
