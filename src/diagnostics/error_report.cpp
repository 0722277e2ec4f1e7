// The report of a failure during execution.
//
// Layout of the report file, in order: a task header when tasks were used;
// the location line; the message (or the type-check text) and " \n"; the
// failing routine's privates; for each caller "\n... called from " location
// " \n" and its privates (call-back markers between); the skipped-levels
// line; the same blocks for every other task inside a routine; the
// file-level variables grouped by file; the traced lines; the warnings.
// The lines up to the other tasks' blocks also go to standard error.
#include "diagnostics/error_report.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "diagnostics/crash_routines.h"
#include "diagnostics/profiler.h"
#include "diagnostics/trace_screen.h"
#include "executor/activation.h"
#include "executor/call_stack.h"
#include "executor/exec_slow.h"
#include "executor/fatal.h"
#include "executor/interactive_run.h"
#include "executor/lookup.h"
#include "executor/program_load.h"
#include "executor/run.h"
#include "executor/tasks.h"
#include "runtime/machine.h"
#include "runtime/print.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"

int screen_err_out = 0;

namespace {

constexpr int SHOWN_CALLERS = 100;  // callers listed per task; the rest are counted
// A message is shown up to this many characters: room for the longest of
// the system's own, while a message quoting a huge text stays bounded.
constexpr int SHOWN_MESSAGE = 199;

// Report text: to the file, and to standard error while screen_err_out.
void out(const char *text) {
    fputs(text, TempErrFile);
    if (screen_err_out) screen_output(stderr, text);
}

void outf(const char *fmt, ...) PRINTF_LIKE(1, 2);
void outf(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    va_copy(again, ap);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string text(n > 0 ? (size_t)n : 0, '\0');
    vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    out(text.c_str());
}

// The text of a global line (after the profile count), or "".
const char *line_text(const line_record &lr) {
    const char *src = (const char *)from_offset(lr.src);
    if (!src) return "";
    return (lr.options & LINE_PROFILED) ? src + 4 : src;
}

const char *routine_kind(const symtab_entry *r) {
    if (r->token == ROUTINE_FUNC) return "function";
    if (r->token == ROUTINE_TYPE) return "type";
    return "procedure";
}

// A value in the nested form, beginning after "    name = ".
void print_nested(FILE *f, const char *name, object value) {
    Print(f, value, 500, 77, (int)strlen(name) + 6, 1);
}

// Makes the current task's activation of r resident, when it has one saved.
void bring_back(symtab_ptr r) {
    if (!r || r->resident_task == current_task) return;
    if (has_saved_block(r, current_task)) restore_privates(r);
}

void task_header(int t) {
    const char *name = "initial task";
    if (t != 0) {
        int rid = tcb[t].rid;
        if (rid >= 0 && rid < e_routine_next) name = sym_name(e_routine[rid]);
    }
    char text[160];
    int len = snprintf(text, sizeof text, " TASK ID %.0f %.99s ", tcb[t].tid, name);
    if (len < 0) len = 0;
    if (len >= (int)sizeof text) len = (int)sizeof text - 1;
    int dashes = len <= 51 ? 52 - len : (len <= 59 ? 1 : 60);
    out(std::string(22, '-').c_str());
    out(text);
    out((std::string((size_t)dashes, '-') + "\n").c_str());
}

void failure_text(const char *msg, symtab_ptr var) {
    if (!var) {
        outf("\n%.*s", SHOWN_MESSAGE, msg);
        return;
    }
    out(msg);
    outf("%.99s is ", var && var->name ? sym_name(var) : "?");
    object v = var ? var->value : NOVALUE;
    if (v == NOVALUE) {
        out("<no value>");
        return;
    }
    Print(TempErrFile, v, 1, 50, 0, 0);
    if (screen_err_out) Print(stderr, v, 1, 50, 0, 0);
}

// The report is done with this activation of r: its cells become free as
// after a return. The values are not released: a failure may have struck in
// the middle of an instruction, and the run is ending anyway.
void forget_activation(symtab_ptr r) {
    for (symtab_ptr s = sym_next(r); s && (s->scope == SCOPE_LOOP_PRIVATE || s->scope == SCOPE_PRIVATE);
         s = sym_next(s))
        s->value = NOVALUE;
    for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) t->value = NOVALUE;
    r->resident_task = -1;
}

// The callers of the running routine, innermost first, each with the values
// of its own activation. Pops the stack as it goes.
void walk_callers() {
    int shown = 0, skipped = 0;
    // Below expr_stack + 3 lie only a stack's base words (the top-level
    // routine, or a task's base and the frame that started it).
    while (expr_top - expr_stack > 3) {
        expr_top -= 2;
        auto *ret = (object *)from_offset(return_word_offset(expr_top[0]));
        symtab_ptr left = sym_at(expr_top[1]);
        if (left) {
            forget_activation(left);
            // A recursion's earlier activation waits on the task's stack.
            if (expr_top[0] & STACKED_CALL) unstack_activation(left);
        }
        symtab_ptr caller = sym_at(expr_top[-1]);
        if (!caller) {
            // A call-back: the frame below marks where native code called in.
            out(crash_count > 0 ? "\n^^^ called to handle run-time crash\n"
                                : "\n^^^ call-back from external source\n");
            if (expr_top - expr_stack < 4) break;
            expr_top -= 2;
            ret = (object *)from_offset(return_word_offset(expr_top[0]));
            if (!ret) break;
            caller = sym_at(expr_top[-1]);
        }
        bring_back(caller);
        const object *at = ret - 1;
        symtab_ptr r = Locate(at);
        if (!r) {
            at = ret;
            r = Locate(at);
        }
        if (!r) LocateFail();
        if (shown < SHOWN_CALLERS) {
            out("\n... called from ");
            TracePrint(r, at);
            out(" \n");
            DumpPrivates(TempErrFile, r);
            shown++;
        } else {
            skipped++;
        }
    }
    if (skipped) outf("\n... (skipping %d levels)\n\n", skipped);
}

// Makes task t current for the report: its stack and saved pc, and the
// values of the routine it stopped in.
void report_as_task(int t) {
    current_task = t;
    load_task_stack(t);
    bring_back(sym_at(expr_top[-1]));
}

void global_variables() {
    FILE *f = TempErrFile;
    fputs("\n\nGlobal & Local Variables\n", f);
    int file_shown = -1;
    for (symtab_ptr s = TopLevelSub ? sym_next(TopLevelSub) : nullptr; s; s = sym_next(s)) {
        if (s->token != VARIABLE_TOKEN || s->mode != MODE_NORMAL) continue;
        if (s->scope != SCOPE_LOOP_LOCAL && s->scope != SCOPE_LOCAL && s->scope != SCOPE_GLOBAL) continue;
        if (s->file_no != file_shown) {
            fprintf(f, "\n %s:\n", exec_file_name(s->file_no));
            file_shown = s->file_no;
        }
        const char *name = s->name ? sym_name(s) : "<no-name>";
        fprintf(f, "    %s = ", name);
        if (s->value == NOVALUE)
            fputs("<no value>", f);
        else
            print_nested(f, name, s->value);
        fputs("\n", f);
    }
    fputs("\n", f);
}

void traced_lines_section() {
    if (!traced_lines) return;
    FILE *f = TempErrFile;
    fputs("\nTraced lines leading up to the failure:\n\n", f);
    int count = exec_slist ? *(const int32_t *)exec_slist : 0;
    for (int k = 0; k < TraceLineSize; k++) {
        int g = TraceLineBuff[(TraceLineNext + k) % TraceLineSize];
        if (g <= 0 || g > count) continue;
        const line_record &lr = exec_slist[g];
        fprintf(f, "%s:%u\t%s\n", exec_file_name(lr.file_no), (unsigned)lr.line, line_text(lr));
    }
    fputs("\n", f);
}

void warnings_section() {
    FILE *f = TempErrFile;
    fputs("\n", f);
    for (int i = 0; i < warning_count; i++) {
        if (warning_offsets) fputs((const char *)from_offset(warning_offsets[i]), f);
    }
}

// Where each task stands: the failing one first, with the message, then
// every other task inside a routine (off the screen). Leaves the failing
// task's stack of saved cells, as it was after its walk, in `saved`.
void report_every_task(const char *msg, symtab_ptr var, saved_stack_state &saved) {
    std::vector<char> ended((size_t)(tcb_size > 0 ? tcb_size : 1), 0);
    for (bool first = true;; first = false) {
        if (tcb_size > 1) task_header(current_task);
        symtab_ptr r = Locate(tpc);
        if (!r) LocateFail();
        TracePrint(r, tpc);
        if (first) failure_text(msg, var);
        out(" \n");
        DumpPrivates(TempErrFile, r);
        walk_callers();
        if (first) saved = saved_stack;
        ended[(size_t)current_task] = 1;

        int next = -1;
        for (int t = 0; t < tcb_size; t++) {
            if (!ended[(size_t)t] && t != current_task && task_inside_routine(t)) {
                next = t;
                break;
            }
        }
        if (next < 0) break;
        report_as_task(next);
        screen_err_out = 0;
        fputs("\n", TempErrFile);
    }
}

// The failing task's place, kept while the report walks the other tasks
// (which switches to each) and put back afterwards. `saved` is its stack of
// saved cells as the report's walk left it.
struct failing_task {
    int task;
    uint32_t *stack, *max, *limit;
    int size;
    saved_stack_state saved;

    static failing_task running_now() {
        return {current_task, expr_stack, expr_max, expr_limit, stack_size, saved_stack};
    }
    void put_back() const {
        current_task = task;
        expr_stack = stack;
        expr_max = max;
        expr_limit = limit;
        stack_size = size;
        saved_stack = saved;
    }
};

// At the interactive prompt: the report's screen part only (no "ex.err",
// no crash routines), then back to the prompt, which goes on.
[[noreturn]] void report_at_prompt(const char *msg, symtab_ptr var) {
    screen_err_out = 1;
    screen_output(stderr, "\n");
    TempErrFile = open_discarding_stream();
    TempErrDiscarded = 1;
    if (TempErrFile) {
        // The failing task's stack comes back, for the prompt to release.
        failing_task failing = failing_task::running_now();
        report_every_task(msg, var, failing.saved);
        CloseErrFile();
        failing.put_back();
    }
    ForgetFailedValue(var);
    screen_err_out = 0;
    screen_output(stderr, "\n");
    flush_screen();
    StopRun();
}

[[noreturn]] void report_hook(const char *msg, void *var) { CleanUpError(msg, (symtab_ptr)var); }

void profile_hook() {
    if (program_settings && (program_settings->any_statement_profile || program_settings->any_time_profile))
        ProfileCommand();
}

}  // namespace

void TracePrint(symtab_ptr r, const object *pc) {
    int g = FindLine(pc, r);
    if (!g) LocateFail();
    const line_record &lr = exec_slist[g];
    const char *file = exec_file_name(lr.file_no);
    if (r == TopLevelSub)
        outf("%.300s:%u", file, (unsigned)lr.line);
    else
        outf("%.300s:%u in %s %.99s() ", file, (unsigned)lr.line, routine_kind(r), sym_name(r));
}

void DumpPrivates(FILE *f, symtab_ptr r) {
    for (symtab_ptr s = sym_next(r); s && (s->scope == SCOPE_LOOP_PRIVATE || s->scope == SCOPE_PRIVATE);
         s = sym_next(s)) {
        const char *name = sym_name(s);
        if (s->value == NOVALUE) {
            fprintf(f, "    %s = <no value>\n", name);
            continue;
        }
        fprintf(f, "    %s = ", name);
        print_nested(f, name, s->value);
        fputs("\n", f);
    }
}

void CleanUpError(const char *msg, symtab_ptr var) {
    if (InteractiveRunActive()) report_at_prompt(msg, var);
    if (crash_msg) {
        // Output redirected to a file keeps exactly the program's own text.
        if (out_to_screen) ClearScreen();
        screen_output(stderr, crash_msg);
        screen_err_out = 0;
    } else {
        screen_err_out = 1;
        screen_output(stderr, "\n");
    }
    OpenErrFile();

    // The failing task's state, put back for the crash routines.
    failing_task failing = failing_task::running_now();

    report_every_task(msg, var, failing.saved);

    global_variables();
    traced_lines_section();
    warnings_section();
    // A report that did not reach its file is not pointed to: the user is
    // told why it is missing instead, even in place of a crash message.
    int lost = CloseErrFile();
    if (lost > 0) {
        screen_output(stderr, "\n");
        say_report_unwritten(TempErrName, lost);
    } else if (lost == 0 && !crash_msg) {
        screen_output(stderr, "\n--> See ");
        screen_output(stderr, TempErrName);
        screen_output(stderr, " \n");
    }

    failing.put_back();
    call_crash_routines();
    Cleanup(1);
}

void ReportRuntimeFailure(const char *msg, void *var) { report_hook(msg, var); }
void WriteProfile() { profile_hook(); }
