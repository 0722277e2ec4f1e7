// The dispatcher's slow paths: subscripts out of the fast range, calls that
// displace an active routine, restoring saved activations, general for-loops,
// and the small built-ins that only fail or set switches.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "executor/activation.h"
#include "executor/dispatch.h"
#include "executor/exec_builtins.h"
#include "executor/exec_slow.h"
#include "executor/fatal.h"
#include "executor/lookup.h"
#include "handoff/opcodes.h"
#include "executor/program.h"
#include "runtime/arithmetic.h"
#include "terminal/screen.h"

// Takes over from the dispatcher where an instruction leaves its fast path. Helpers that continue
// the program return what the dispatcher needs next, such as a usable subscript, the next pc or
// whether an activation was stacked; the others fail with a run-time error. The two loop helpers
// work as a pair, since the start of a loop chooses which end instruction will run. Tracing shares
// TraceOn, TraceBeyond and TraceStack between the start-of-line code and the trace() built-in, and
// reaches the screen only through hooks that may be null.
int TraceLineBuff[TraceLineSize];
int TraceLineNext = 0;
int traced_lines = 0;
int start_line = 0;
int file_trace = 0;
int trace_enabled = 1;
int TraceStack = 0;
trace_screen_hooks trace_screen = {};

namespace {

// An integer gets here only to be reported, since one in range needs no recovery; a double may
// still prove valid. The reading flag changes the error raised, not which subscripts are accepted.
int32_t recover_subscript(object index, s1 *s, bool reading) {
    if (IsInt(index)) {
        if (reading) RangeReading(index, s->length);
        BadSubscript(index, s->length);
    }
    if (IsSequence(index)) {
        if (reading) RTFatal("subscript must be an atom\n(reading an element of a sequence)");
        SubsNotAtom();
    }
    // Truncation comes before the range test: with length 3, 3.9 selects element 3, while 0.5
    // becomes 0 and fails. NaN fails both comparisons.
    double d = std::trunc(DblValue(index));
    if (d >= 1.0 && d <= (double)s->length) return (int32_t)d;
    if (reading) RangeReading(index, s->length);
    BadSubscript(index, s->length);
}

}  // namespace

int32_t recover_rhs_subscript(object index, s1 *s) { return recover_subscript(index, s, true); }
int32_t recover_lhs_subscript(object index, s1 *s) { return recover_subscript(index, s, false); }

// Out of line on purpose: inlined into the dispatcher, the block handling
// pushes its registers (pc among them) to memory in every handler.
bool call_displaced(symtab_ptr r, const object *arg_words) {
    // An argument may be one of r's own cells (a recursive call passing its
    // parameters on): take every value before any cell is overwritten.
    char *const mb = mem_base;
    int n = r->arg_count;
    if (n <= 2) {
        // The common counts without a copy loop.
        object vals[2];
        if (n > 0) vals[0] = *(object *)(mb + (uint32_t)arg_words[0]);
        if (n > 1) vals[1] = *(object *)(mb + (uint32_t)arg_words[1]);
        return displace_activation(r, vals, n);
    }
    if (n <= 8) {
        object vals[8];
        for (int i = 0; i < n; i++) vals[i] = *(object *)(mb + (uint32_t)arg_words[i]);
        return displace_activation(r, vals, n);
    }
    // Only calls with more than 8 arguments pay for an allocation. The block is freed here once
    // displace_activation has returned.
    auto *vals = (object *)EMalloc(sizeof(object) * (size_t)n);
    for (int i = 0; i < n; i++) vals[i] = *(object *)(mb + (uint32_t)arg_words[i]);
    bool stacked = displace_activation(r, vals, n);
    EFree(vals);
    return stacked;
}

// Here args holds the values themselves, not cell offsets, so no gathering step is needed.
bool call_displaced_seq(symtab_ptr r, const object *args) { return displace_activation(r, args, r->arg_count); }

symtab_ptr routine_from_id(object id, object args, bool want_function) {
    uint32_t i = get_pos_int("call_proc/call_func", id);
    if (i >= (uint32_t)e_routine_next) InvalidRoutineId();
    symtab_ptr r = e_routine[i];
    if (!want_function && r->token != ROUTINE_PROC)
        RTFatal("the value returned by %s() must be assigned or used", sym_name(r));
    if (want_function && r->token == ROUTINE_PROC) RTFatal("%s() does not return a value", sym_name(r));
    if (!IsSequence(args)) RTFatal("argument list must be a sequence");
    // The count must match exactly, because call_displaced_seq passes on arg_count values without
    // looking at the sequence's length.
    int n = SeqPtr(args)->length;
    if (n != r->arg_count)
        RTFatal("call to %s() via routine-id should pass %d argument%s, not %d", sym_name(r), r->arg_count,
                r->arg_count == 1 ? "" : "s", n);
    return r;
}

// Returns the first word of the body (pc + 7), or the exit address if the loop must not run at
// all, as with 5 to 1 by 1.
object *for_general(object *pc) {
    char *mb = mem_base;
    object init = *(object *)(mb + (uint32_t)pc[3]);
    object limit = *(object *)(mb + (uint32_t)pc[2]);
    object inc = *(object *)(mb + (uint32_t)pc[1]);
    if (!IsAtom(init)) RTFatal("for-loop variable is not an atom");
    if (!IsAtom(limit)) RTFatal("for-loop limit is not an atom");
    if (!IsAtom(inc)) RTFatal("for-loop increment is not an atom");
    // A zero increment counts as upward, and so does NaN, because NaN < 0.0 is false.
    bool up = IsInt(inc) ? inc >= 0 : !(DblValue(inc) < 0.0);
    object past = binary_op_a(up ? OP_GREATER : OP_LESS, init, limit);
    object *exit = (object *)(mb + (uint32_t)pc[6]);
    if (past == 1) return exit;
    DeRef1(past);
    int form = up ? OP_ENDFOR_UP : OP_ENDFOR_DOWN;
    // The matching end instruction is the five words just before the exit, which is why
    // endfor_general leaves the loop at pc + 5.
    object *end = exit - 5;
    if (end[0] != opcode_word(form)) {
        auto *routine = (symtab_ptr)(mb + (uint32_t)pc[4]);
        // All activations of a routine share this code. If one is displaced, it may be inside the
        // same loop counting the other way, so the end instruction must be the general form and
        // not one fixed to this direction.
        end[0] = opcode_word(has_displaced_activation(routine) ? OP_ENDFOR : form);
    }
    return pc + 7;
}

// The next value is tested before it is stored, so the variable keeps its last value from the
// body: 1 to 10 by 3 ends with 10, not 13.
object *endfor_general(object *pc, bool up) {
    char *mb = mem_base;
    object *var = (object *)(mb + (uint32_t)pc[3]);
    object limit = *(object *)(mb + (uint32_t)pc[2]);
    object inc = *(object *)(mb + (uint32_t)pc[4]);
    object n = binary_op_a(OP_PLUS, *var, inc);
    object past = binary_op_a(up ? OP_GREATER : OP_LESS, n, limit);
    if (past == 1) {
        DeRef1(n);
        return pc + 5;
    }
    DeRef1(past);
    StoreCell(var, n);
    return (object *)(mb + (uint32_t)pc[1]);
}

// A double with an integral value that fits the integer form counts as an integer: 5.0 gives 1,
// 2.5 gives 0.
object integer_of(object v) {
    if (IsInt(v)) return 1;
    if (IsDouble(v)) return IsInt(DoubleToInt(v));
    return 0;
}

namespace {

// "ctrace.out": a circular record of the last 500 traced lines, 79 bytes a
// line, with "=== THE END ===" after the newest.
FILE *ctrace_file = nullptr;
int ctrace_count = 0;
char last_traced[200];

// Padding and cutting to 78 characters plus the newline makes every record 79 bytes, which the
// seeks in ctrace rely on.
void ctrace_line(const char *text) { fprintf(ctrace_file, "%-78.78s\n", text); }

void ctrace(const char *text) {
    // The text is copied because the caller's buffer is a local, while last_traced_line must stay
    // valid after the return. This happens even when TraceOn is 0.
    snprintf(last_traced, sizeof last_traced, "%s", text);
    last_traced_line = last_traced;
    if (!TraceOn) return;
    if (!ctrace_file) {
        ctrace_file = fopen("ctrace.out", "wb");
        if (!ctrace_file) return;
    }
    // The position is just after the newest line, so these two records overwrite the blank and the
    // old end marker before writing restarts at the top of the file.
    if (++ctrace_count > 499) {
        ctrace_line("");
        ctrace_line("               ");
        fseek(ctrace_file, 0, SEEK_SET);
        ctrace_count = 1;
    }
    ctrace_line(text);
    ctrace_line("");
    ctrace_line("=== THE END ===");
    ctrace_line("");
    ctrace_line("");
    ctrace_line("");
    fflush(ctrace_file);
    // Steps back over the five trailer records (5 * 79 = 395), so the next traced line replaces
    // them.
    fseek(ctrace_file, -395, SEEK_CUR);
}

inline void screen_call(void (*entry)()) {
    if (entry) entry();
}

const char *base_name(const char *path) {
    const char *b = path;
    for (const char *p = path; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') b = p + 1;
    return b;
}

}  // namespace

void InitTraceWindow() {
    for (int &line : TraceLineBuff) line = 0;
    TraceLineNext = 0;
}

void trace_startline(int line) {
    start_line = line;
    if (file_trace) {
        const line_record &lr = exec_slist[line];
        const char *text = "";
        // The text of a profiled line starts 4 bytes into its record.
        if (lr.src) text = (const char *)from_offset(lr.src) + ((lr.options & LINE_PROFILED) ? 4 : 0);
        char buf[160];
        snprintf(buf, sizeof buf, "%.20s:%d\t%.80s", base_name(exec_file_name(lr.file_no)), lr.line, text);
        // ctrace writes to the file only while TraceOn is set, so it is raised for this one call
        // and restored; otherwise file tracing would also switch on the interactive trace.
        int saved = TraceOn;
        TraceOn = 1;
        ctrace(buf);
        TraceOn = saved;
    }
    TraceLineBuff[TraceLineNext] = line;
    if (++TraceLineNext == TraceLineSize) TraceLineNext = 0;
    traced_lines = 1;
    if (TraceBeyond == NO_TRACE_TARGET) {
        if (TraceOn) screen_call(trace_screen.debug_screen);
        return;
    }
    // A step over a line is pending: it completes once the routine that
    // started it has returned, or at a later line at the same depth.
    int depth = (int)(expr_top - expr_stack);
    if (depth < TraceStack || (line > TraceBeyond && depth == TraceStack)) {
        TraceOn = 1;
        screen_call(trace_screen.show_debug);
        screen_call(trace_screen.update_globals);
        // Cleared before debug_screen runs, so a target set there is kept.
        TraceBeyond = NO_TRACE_TARGET;
        screen_call(trace_screen.debug_screen);
    } else if (TraceOn) {
        // Tracing was turned on while the step was pending, for instance by trace(1) in the code
        // stepped over; the step is dropped and the screen shown at once.
        TraceBeyond = NO_TRACE_TARGET;
        screen_call(trace_screen.debug_screen);
    }
}

void trace_display(int op, symtab_ptr operand) {
    screen_call(trace_screen.show_debug);
    switch (op) {
    case OP_DISPLAY_VAR:
        if (trace_screen.display_var) trace_screen.display_var(operand, 0);
        break;
    case OP_ERASE_PRIVATES:
        if (trace_screen.erase_privates) trace_screen.erase_privates(operand);
        break;
    case OP_UPDATE_GLOBALS:
        screen_call(trace_screen.update_globals);
        break;
    case OP_ERASE_SYMBOL:
        if (trace_screen.erase_symbol) trace_screen.erase_symbol(operand);
        break;
    }
}

void op_trace(object mode) {
    if (IsSequence(mode)) RTFatal("argument to trace() must be an atom");
    int m = IsInt(mode) ? mode : trunc_to_int32(DblValue(mode));
    switch (m) {
    case 0:
        TraceOn = 0;
        file_trace = 0;
        if (leave_trace_screen) leave_trace_screen();
        break;
    case 1:
        // If trace_enabled is 0, the request leaves tracing off.
        TraceOn = trace_enabled;
        color_trace = 1;
        break;
    case 2:
        TraceOn = trace_enabled;
        color_trace = 0;
        break;
    case 3:
        // Mode 3 leaves TraceOn as it was, so file and screen tracing can be active together; mode
        // 0 ends both.
        file_trace = 1;
        break;
    default:
        RTFatal("argument to trace() must be 0, 1, 2 or 3");
    }
}

void op_profile(object on) {
    if (IsSequence(on)) RTFatal("argument to profile() must be an atom");
    int m = IsInt(on) ? on : trunc_to_int32(DblValue(on));
    if (m != 0 && m != 1) RTFatal("argument to profile() must be 0 or 1");
    ProfileOn = m;
}

void op_abort(object code) {
    if (IsSequence(code)) RTFatal("argument to abort() must be an atom");
    UserCleanup(IsInt(code) ? code : trunc_to_int32(DblValue(code)));
}

void exec_int_target_overflow(object *pc, object result) {
    object *target = (object *)(mem_base + (uint32_t)pc[3]);
    if (IsInt(result)) {
        *target = result;
        return;
    }
    if (IsDouble(result)) {
        object i = DoubleToInt(result);
        if (IsInt(i)) {
            // The result belongs to this instruction, so once its integer value is taken the
            // double is released: 3.0 is stored as 3. A value such as 1073741824 does not fit in
            // 31 bits and falls through to the type failure.
            DeRefDS(result);
            *target = i;
            return;
        }
    }
    // The cell keeps the offending value so that the report shows it.
    *target = result;
    RTFatalType(pc + 3);
}

void exec_subs_int_slow(object *pc, object element) {
    object *target = (object *)(mem_base + (uint32_t)pc[3]);
    if (IsDouble(element)) {
        object i = DoubleToInt(element);
        if (IsInt(i)) {
            *target = i;
            return;
        }
    }
    // Unlike the result in exec_int_target_overflow, the element still belongs to its sequence.
    // The cell therefore needs a reference of its own, and the converted case above releases
    // nothing.
    Ref(element);
    *target = element;
    RTFatalType(pc + 3);
}
