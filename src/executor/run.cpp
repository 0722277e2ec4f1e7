// The start of a loaded program: the hand-off service, the executor's
// start-up, and the run of the top-level code.
#include "executor/run.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "executor/c_interface.h"
#include "executor/call_stack.h"
#include "executor/dispatch.h"
#include "executor/exec_slow.h"
#include "executor/fatal.h"
#include "executor/program_load.h"
#include "executor/tasks.h"
#include "runtime/machine.h"
#include "runtime/os_services.h"

void (*load_diagnostics)() = nullptr;



object start_backend(object x) {
    // Once a program runs, its blocks are loaded, and a second start on
    // addresses a program made up would convert arbitrary memory.
    if (program_blocks.symbols) machine_not_supported(65);
    if (!IsSequence(x) || SeqPtr(x)->length != 4) RTFatal("BACKEND requires a sequence of length 4");
    object *e = Elems(SeqPtr(x));
    handoff_blocks blocks;
    blocks.symbols = get_pos_int("backend", e[1]);
    blocks.lines = get_pos_int("backend", e[2]);
    blocks.settings = get_pos_int("backend", e[3]);
    blocks.literals = get_pos_int("backend", e[4]);
    RunProgram(LoadProgram(blocks));
    return 1;
}

void RunProgram(const loaded_program &program) {
    be_init();
    Execute(sym_code(program.top_level));
}

void be_init() {
    clocks_per_sec = 1000000;
    clk_tck = sysconf(_SC_CLK_TCK);
    char *name = (char *)EMalloc(7);
    memcpy(name, "ex.err", 7);
    TempErrName = name;
    InitExecute();
}

void InitExecute() {
    signal(SIGINT, INT_Handler);
    signal(SIGILL, Machine_Handler);
    signal(SIGSEGV, Machine_Handler);
    TraceOn = 0;
    ProfileOn = 1;
    TraceBeyond = 1000000000;
    InitTraceWindow();
    if (load_diagnostics) load_diagnostics();
    InitStack(200, 1);
    InitTask();
    TopLevelSub->resident_task = current_task;
}

void Execute(object *code) {
    do_exec(code);
    Executing = 0;
}

