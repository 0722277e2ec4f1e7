// Failure entry and end of run.
#include "executor/fatal.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "executor/call_stack.h"
#include "executor/program.h"
#include "handoff/handoff.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "runtime/print.h"
#include "runtime/warnings_pager.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"

const char *TempErrName = "ex.err";
FILE *TempErrFile = nullptr;
const char *crash_msg = nullptr;
const char *last_traced_line = nullptr;
int Executing = 0;
int gameover = 0;
int TempErrDiscarded = 0;
int crash_count = 0;

void (*report_runtime_failure)(const char *msg, void *var) = nullptr;
void (*run_crash_routines)() = nullptr;
void (*write_profile)() = nullptr;

namespace {

int cleaning_up = 0;       // Cleanup has started: a failure inside it just exits
int failing_outside = 0;   // RTFatal's own report is being written
int failure_reported = 0;  // the run is failing and has said why
int output_checked = 0;    // Cleanup has checked the program's output
// Reports in progress: a crash routine that fails starts a second one
// (into "ex_crash.err"); a report writer that keeps failing is cut short.
int reports_started = 0;
constexpr int MAX_NESTED_REPORTS = 3;

bool crash_routines_started() { return crash_count > 0; }

// The executor's copy of the compilation's warnings.
int handed_warning_count() { return warning_count; }
const char *handed_warning(int i) {
    return warning_offsets ? (const char *)from_offset(warning_offsets[i]) : nullptr;
}

[[noreturn]] void exit_now(int status) {
    gameover = 1;
    flush_screen();
    restore_terminal_look();
    EndGraphics();
    fflush(nullptr);
    exit(status);
}

[[noreturn]] void fail_with_message(const char *message) {
    failure_reported = 1;
    if (cleaning_up || failing_outside) {
        // A failure while the run is already ending: say it once and stop.
        fprintf(stderr, "\nFatal run-time error:\n%s\n\n", message);
        exit_now(1);
    }
    if (Executing && report_runtime_failure && reports_started < MAX_NESTED_REPORTS) {
        reports_started++;
        report_runtime_failure(message, nullptr);
        Cleanup(1);  // the report writer ends the run; this is only a guard
    }
    failing_outside = 1;
    bool screen_replaced = crash_msg && !crash_routines_started();
    if (screen_replaced) {
        screen_output(stderr, crash_msg);
    } else {
        screen_output(stderr, "\nFatal run-time error:\n");
        screen_output(stderr, message);
        screen_output(stderr, "\n\n");
    }
    OpenErrFile();
    fputs("Fatal run-time error:\n", TempErrFile);
    fputs(message, TempErrFile);
    fputs("\n", TempErrFile);
    if (last_traced_line) {
        fputs(last_traced_line, TempErrFile);
        fputs("\n", TempErrFile);
        if (!screen_replaced) {
            screen_output(stderr, last_traced_line);
            screen_output(stderr, "\n");
        }
    }
    int lost = CloseErrFile();
    if (lost > 0) say_report_unwritten(TempErrName, lost);
    failing_outside = 0;
    if (run_crash_routines) run_crash_routines();
    Cleanup(1);
}

}  // namespace

void RTFatalType(object *pc, bool returned_sequence) {
    tpc = pc;
    failure_reported = 1;
    auto *var = (symtab_entry *)from_offset((uint32_t)*pc);
    if (Executing && report_runtime_failure && reports_started < MAX_NESTED_REPORTS) {
        reports_started++;
        report_runtime_failure(returned_sequence ? "\ntype_check failure (type returned a sequence!), "
                                                 : "\ntype_check failure, ",
                               var);
        Cleanup(1);
    }
    const char *name = var && var->name ? sym_name(var) : "?";
    RTFatal("type_check failure, %.99s", name);
}

void OpenErrFile() {
    TempErrFile = open_report_file(TempErrName);
    TempErrDiscarded = TempErrFile == nullptr;
    if (TempErrFile) return;
    if (TempErrName[0] != 0) {
        screen_output(stderr, "Can't create error message file: ");
        screen_output(stderr, TempErrName);
        screen_output(stderr, "\n");
        int n = NumberOpen();
        if (n > 13) {
            char line[64];
            snprintf(line, sizeof line, "Too many open files? (%d)\n", n);
            screen_output(stderr, line);
        }
    }
    // The report's screen part must still be written: the rest goes
    // nowhere. A stream without a descriptor opens even when none is free.
    TempErrFile = open_discarding_stream();
    if (!TempErrFile) Cleanup(1);
}

int CloseErrFile() {
    FILE *f = TempErrFile;
    TempErrFile = nullptr;
    if (!f) return -1;
    if (TempErrDiscarded) {
        fclose(f);
        return -1;
    }
    return close_report_file(f);
}

namespace {

[[noreturn]] void end_run(int status) {
    if (cleaning_up) exit_now(status);
    Executing = 0;
    // Lost output fails the run (through RTFatal, which comes back here);
    // the crash routines it runs may still use call-backs.
    if (!output_checked) {
        output_checked = 1;
        status = check_program_output(status, failure_reported != 0);
    }
    // Before any exit handler of a library can call back into the program.
    gameover = 1;
    cleaning_up = 1;
    // Even when the run ends in the middle of drawing or of a key wait
    // (Ctrl-C), the program's screen comes back.
    finish_screen_updates();
    if (current_screen != MAIN_SCREEN && end_trace_screen) end_trace_screen();
    int warnings = handed_warning_count();
    if (warnings > 0) {
        screen_output(stderr, "\n");
        list_warnings(warnings, handed_warning, "\nPress Enter to continue, q to quit\n");
    }
    if (write_profile) write_profile();
    exit_now(status);
}

}  // namespace

void FailRun(const char *message) { fail_with_message(message); }
void EndRun(int status) { end_run(status); }

void UserCleanup(int status) { Cleanup(status); }

void ForgetFailure() {
    failing_outside = 0;
    failure_reported = 0;
    reports_started = 0;
}

void INT_Handler(int sig) {
    (void)sig;
    if (allow_break) Cleanup(1);
    signal(SIGINT, INT_Handler);
    control_c_count++;
}

void InstallInterruptHandler() { signal(SIGINT, INT_Handler); }

void atom_condition() { RTFatal("true/false condition must be an ATOM"); }

void SubsNotAtom() { RTFatal("subscript must be an atom\n(assigning to subscript of a sequence)"); }

void SubsAtomAss() { RTFatal("attempt to subscript an atom\n(assigning to it)"); }

void SubsAtomRead() { RTFatal("attempt to subscript an atom\n(reading from it)"); }

void LengthOfAtom() { RTFatal("length of an atom is not defined"); }

void InvalidRoutineId() { RTFatal("invalid routine id"); }


void NoValue(const char *var_name) { RTFatal("variable %s has not been assigned a value", var_name); }

namespace {

// A subscript as the messages show it: "%d" for an integer, "%.10g" for a double.
void format_subscript(char *out, size_t size, object index) {
    if (IsInt(index))
        snprintf(out, size, "%d", index);
    else if (IsAtom(index))
        snprintf(out, size, "%.10g", printable_double(DblValue(index)));
    else
        snprintf(out, size, "%s", "{}");
}

}  // namespace

void RangeReading(object index, int length) {
    char sub[40];
    format_subscript(sub, sizeof sub, index);
    RTFatal("subscript value %s is out of bounds, reading from a sequence of length %ld", sub, (long)length);
}

void BadSubscript(object index, int length) {
    char sub[40];
    format_subscript(sub, sizeof sub, index);
    RTFatal("subscript value %s is out of bounds, assigning to a sequence of length %ld", sub, (long)length);
}

void LocateFail() {
    failure_reported = 1;
    screen_output(stderr, "Runtime error (Traceback unavailable)");
    Cleanup(1);
}
