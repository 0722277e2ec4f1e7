// The one place that wires the hooks (hooks.h), and the services table.
#include "driver/hooks.h"

#include "diagnostics/crash_routines.h"
#include "diagnostics/error_report.h"
#include "diagnostics/trace_screen.h"
#include "executor/c_interface.h"
#include "executor/call_stack.h"
#include "executor/exec_slow.h"
#include "executor/fatal.h"
#include "executor/lookup.h"
#include "executor/run.h"
#include "executor/tasks.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"
#include "values/failure.h"

namespace {

struct service_row {
    int code;
    machine_service service;
};

// The machine services above the run-time library: the shared-library
// interface, the hand-off, a routine's shape and the task waits (executor),
// the crash routines (diagnostics).
constexpr service_row upper_services[] = {
    {37, CrashMessage},  {50, OpenDll},      {51, DefineC},          {52, CallBack},
    {56, DefineCVar},    {57, CrashFile},    {65, start_backend},    {66, CrashRoutine},
    {80, RoutineShape},  {81, task_wait_service}, {82, task_wake_service},
    {86, task_end_wait_service},
};

constexpr bool codes_in_range() {
    for (const service_row &r : upper_services)
        if (r.code < 0 || r.code > MAX_MACHINE_SERVICE) return false;
    return true;
}
static_assert(codes_in_range(), "a machine-service code beyond MAX_MACHINE_SERVICE");

}  // namespace

void WireHooks() {
    fatal_handler = FailRun;
    cleanup_handler = EndRun;

    screen_write_failed = output_failed;
    on_world_entered = TakeStandardStreams;
    leave_trace_screen = LeaveTraceScreen;
    end_trace_screen = EndTraceScreen;

    trace_screen = {DebugScreen, ShowDebug, UpdateGlobals, DisplayVar, ErasePrivates, EraseSymbol};
    report_runtime_failure = ReportRuntimeFailure;
    run_crash_routines = call_crash_routines;
    write_profile = WriteProfile;
    load_diagnostics = InitDebug;
    // Program load converts opcodes into the dispatcher's words: its table
    // is the dispatcher's to fill.
    do_exec(nullptr);

    for (const service_row &r : upper_services) set_machine_service(r.code, r.service);
}
