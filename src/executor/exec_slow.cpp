// The dispatcher's slow paths: subscripts out of the fast range, calls that
// displace an active routine, restoring saved activations, general for-loops,
// and the small built-ins that only fail or set switches.
#include <cmath>
#include <cstdio>

#include "diagnostics/fatal.h"
#include "diagnostics/lookup.h"
#include "executor/dispatch.h"
#include "executor/exec_builtins.h"
#include "executor/execute.h"
#include "executor/opcodes.h"
#include "executor/program_load.h"
#include "executor/tasks.h"
#include "runtime/arithmetic.h"
#include "terminal/screen.h"

const char *type_error_msg = TYPE_ERROR_PLAIN;
int TraceLineBuff[TraceLineSize];
int TraceLineNext = 0;
int traced_lines = 0;
int start_line = 0;
int file_trace = 0;
int trace_enabled = 1;

namespace {

int32_t recover_subscript(object index, s1 *s, bool reading) {
    if (IS_ATOM_INT(index)) {
        if (reading) RangeReading(index, s->length);
        BadSubscript(index, s->length);
    }
    if (IS_SEQUENCE(index)) {
        if (reading) RTFatal("subscript must be an atom\n(reading an element of a sequence)");
        SubsNotAtom();
    }
    double d = std::trunc(DBL_VAL(index));
    if (d >= 1.0 && d <= (double)s->length) return (int32_t)d;
    if (reading) RangeReading(index, s->length);
    BadSubscript(index, s->length);
}

// Saved block: word 0 the owning task, word 1 the next block (offset), then
// the cell values: private cells in `next` order, then the temporaries.
struct saved_block {
    int32_t task;
    uint32_t next;
    object values[1];
};

inline symtab_ptr first_private(symtab_ptr r) {
    symtab_ptr p = sym_next(r);
    return p && p->scope <= SCOPE_LAST_PRIVATE ? p : nullptr;
}
inline symtab_ptr next_private(symtab_ptr p) {
    p = sym_next(p);
    return p && p->scope <= SCOPE_LAST_PRIVATE ? p : nullptr;
}

}  // namespace

int cell_count(symtab_ptr r) {
    int n = 0;
    for (symtab_ptr p = first_private(r); p; p = next_private(p)) n++;
    for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) n++;
    return n;
}

namespace {

// Freed saved blocks by cell count, for reuse: recursion displaces and
// restores one block per call, and this keeps that off the allocator.
// A free block links to the next through its `next` word.
constexpr int CACHED_SIZES = 64;
uint32_t free_blocks[CACHED_SIZES];

// A new block tagged `task` at the front of r's saved list, with room for
// every cell of r (program load made stack_space at least the cell count).
saved_block *push_block(symtab_ptr r, int task) {
    int n = r->stack_space;
    saved_block *b;
    if (n < CACHED_SIZES && free_blocks[n]) {
        b = (saved_block *)from_offset(free_blocks[n]);
        free_blocks[n] = b->next;
    } else {
        b = (saved_block *)EMalloc(sizeof(int32_t) * (size_t)(n + 2));
    }
    b->task = task;
    b->next = r->saved_privates;
    r->saved_privates = to_offset(b);
    return b;
}

void free_block(symtab_ptr r, saved_block *b) {
    int n = r->stack_space;
    if (n < CACHED_SIZES) {
        b->next = free_blocks[n];
        free_blocks[n] = to_offset(b);
    } else {
        EFree(b);
    }
}

// Moves the current cell values of r into a fresh block, leaving NOVALUE.
// Argument values, read before any cell changes, then go into the first cells.
void displace(symtab_ptr r, const object *args, int nargs) {
    saved_block *b = push_block(r, r->resident_task);
    int k = 0, i = 0;
    for (symtab_ptr p = first_private(r); p; p = next_private(p)) {
        b->values[k++] = p->value;
        if (i < nargs) {
            object v = args[i++];
            Ref(v);
            p->value = v;
        } else {
            p->value = NOVALUE;
        }
    }
    for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) {
        b->values[k++] = t->value;
        t->value = NOVALUE;
    }
}

}  // namespace

int32_t recover_rhs_subscript(object index, s1 *s) { return recover_subscript(index, s, true); }
int32_t recover_lhs_subscript(object index, s1 *s) { return recover_subscript(index, s, false); }

void call_displaced(symtab_ptr r, const object *arg_words) {
    // An argument may be one of r's own cells (a recursive call passing its
    // parameters on): take every value before any cell is overwritten.
    int n = r->arg_count;
    if (n <= 16) {
        object vals[16];
        for (int i = 0; i < n; i++) vals[i] = *(object *)(mem_base + (uint32_t)arg_words[i]);
        displace(r, vals, n);
        return;
    }
    auto *vals = (object *)EMalloc(sizeof(object) * (size_t)n);
    for (int i = 0; i < n; i++) vals[i] = *(object *)(mem_base + (uint32_t)arg_words[i]);
    displace(r, vals, n);
    EFree(vals);
}

void call_displaced_seq(symtab_ptr r, const object *args) { displace(r, args, r->arg_count); }

void release_privates(symtab_ptr r) {
    for (symtab_ptr p = first_private(r); p; p = next_private(p)) {
        object v = p->value;
        p->value = NOVALUE;
        DeRef1(v);
    }
    for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) {
        object v = t->value;
        t->value = NOVALUE;
        // A slot temp holds a raw slot offset, never a counted reference;
        // the cell stores clear it to 0, so only objects reach here.
        DeRef1(v);
    }
    r->resident_task = -1;
}

void return_from(symtab_ptr r, symtab_ptr caller) {
    // Direct recursion: the caller's activation is the newest saved block of
    // r. Release and restore in one pass over the cells.
    if (caller == r && r->saved_privates) {
        auto *b = (saved_block *)from_offset(r->saved_privates);
        if (b->task == current_task) {
            r->saved_privates = b->next;
            int k = 0;
            for (symtab_ptr p = first_private(r); p; p = next_private(p)) {
                object v = p->value;
                p->value = b->values[k++];
                DeRef1(v);
            }
            for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) {
                object v = t->value;
                t->value = b->values[k++];
                DeRef1(v);
            }
            free_block(r, b);
            r->resident_task = current_task;
            return;
        }
    }
    release_privates(r);
    if (caller && caller->resident_task != current_task) restore_privates(caller);
}

void restore_privates(symtab_ptr r) {
    if (!r || r->resident_task == current_task) return;
    if (r->resident_task != -1) {
        // The cells hold another task's activation: save it first.
        saved_block *b = push_block(r, r->resident_task);
        int k = 0;
        for (symtab_ptr p = first_private(r); p; p = next_private(p)) b->values[k++] = p->value;
        for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) b->values[k++] = t->value;
    }
    uint32_t *link = &r->saved_privates;
    saved_block *b = nullptr;
    while (*link) {
        auto *c = (saved_block *)from_offset(*link);
        if (c->task == current_task) {
            b = c;
            *link = c->next;
            break;
        }
        link = &c->next;
    }
    if (b) {
        int k = 0;
        for (symtab_ptr p = first_private(r); p; p = next_private(p)) p->value = b->values[k++];
        for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) t->value = b->values[k++];
        free_block(r, b);
    }
    r->resident_task = current_task;
}

symtab_ptr routine_from_id(object id, object args, bool want_function) {
    uint32_t i = get_pos_int("call_proc/call_func", id);
    if (i >= (uint32_t)e_routine_next) RTFatal("invalid routine id");
    symtab_ptr r = e_routine[i];
    if (!want_function && r->token != ROUTINE_PROC)
        RTFatal("the value returned by %s() must be assigned or used", sym_name(r));
    if (want_function && r->token == ROUTINE_PROC) RTFatal("%s() does not return a value", sym_name(r));
    if (!IS_SEQUENCE(args)) RTFatal("argument list must be a sequence");
    int n = SEQ_PTR(args)->length;
    if (n != r->arg_count)
        RTFatal("call to %s() via routine-id should pass %d argument%s, not %d", sym_name(r), r->arg_count,
                r->arg_count == 1 ? "" : "s", n);
    return r;
}

object *for_general(object *pc) {
    char *mb = mem_base;
    object init = *(object *)(mb + (uint32_t)pc[3]);
    object limit = *(object *)(mb + (uint32_t)pc[2]);
    object inc = *(object *)(mb + (uint32_t)pc[1]);
    if (!IS_ATOM(init)) RTFatal("for-loop variable is not an atom");
    if (!IS_ATOM(limit)) RTFatal("for-loop limit is not an atom");
    if (!IS_ATOM(inc)) RTFatal("for-loop increment is not an atom");
    bool up = IS_ATOM_INT(inc) ? inc >= 0 : !(DBL_VAL(inc) < 0.0);
    object past = binary_op_a(up ? OP_GREATER : OP_LESS, init, limit);
    object *exit = (object *)(mb + (uint32_t)pc[6]);
    if (past == 1) return exit;
    DeRef1(past);
    int form = up ? OP_ENDFOR_UP : OP_ENDFOR_DOWN;
    object *end = exit - 5;
    if (end[0] != jumptab[form - 1]) {
        auto *routine = (symtab_ptr)(mb + (uint32_t)pc[4]);
        end[0] = jumptab[(routine->saved_privates ? OP_ENDFOR : form) - 1];
    }
    return pc + 7;
}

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
    object old = *var;
    *var = n;
    DeRef1(old);
    return (object *)(mb + (uint32_t)pc[1]);
}

object integer_of(object v) {
    if (IS_ATOM_INT(v)) return 1;
    if (IS_ATOM_DBL(v)) return IS_ATOM_INT(DoubleToInt(v));
    return 0;
}

namespace {

// "ctrace.out": a circular record of the last 500 traced lines, 79 bytes a
// line, with "=== THE END ===" after the newest.
FILE *ctrace_file = nullptr;
int ctrace_count = 0;
char last_traced[200];

void ctrace_line(const char *text) { fprintf(ctrace_file, "%-78.78s\n", text); }

void ctrace(const char *text) {
    snprintf(last_traced, sizeof last_traced, "%s", text);
    last_traced_line = last_traced;
    if (!TraceOn) return;
    if (!ctrace_file) {
        ctrace_file = fopen("ctrace.out", "wb");
        if (!ctrace_file) return;
    }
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
    fseek(ctrace_file, -395, SEEK_CUR);
}

const char *base_name(const char *path) {
    const char *b = path;
    for (const char *p = path; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') b = p + 1;
    return b;
}

}  // namespace

void trace_startline(int line) {
    start_line = line;
    if (file_trace) {
        const line_record &lr = exec_slist[line];
        const char *text = "";
        if (lr.src) text = (const char *)from_offset(lr.src) + ((lr.options & (2 | 4)) ? 4 : 0);
        char buf[160];
        snprintf(buf, sizeof buf, "%.20s:%d\t%.80s", base_name(exec_file_name(lr.file_no)), lr.line, text);
        int saved = TraceOn;
        TraceOn = 1;
        ctrace(buf);
        TraceOn = saved;
    }
    TraceLineBuff[TraceLineNext] = line;
    if (++TraceLineNext == TraceLineSize) TraceLineNext = 0;
    traced_lines = 1;
}

void op_trace(object mode) {
    if (IS_SEQUENCE(mode)) RTFatal("argument to trace() must be an atom");
    int m = IS_ATOM_INT(mode) ? mode : trunc_to_int32(DBL_VAL(mode));
    switch (m) {
    case 0:
        TraceOn = 0;
        file_trace = 0;
        if (leave_trace_screen) leave_trace_screen();
        break;
    case 1:
        TraceOn = trace_enabled;
        color_trace = 1;
        break;
    case 2:
        TraceOn = trace_enabled;
        color_trace = 0;
        break;
    case 3:
        file_trace = 1;
        break;
    default:
        RTFatal("argument to trace() must be 0, 1, 2 or 3");
    }
}

void op_profile(object on) {
    if (IS_SEQUENCE(on)) RTFatal("argument to profile() must be an atom");
    int m = IS_ATOM_INT(on) ? on : trunc_to_int32(DBL_VAL(on));
    if (m != 0 && m != 1) RTFatal("argument to profile() must be 0 or 1");
    ProfileOn = m;
}

void op_abort(object code) {
    if (IS_SEQUENCE(code)) RTFatal("argument to abort() must be an atom");
    UserCleanup(IS_ATOM_INT(code) ? code : trunc_to_int32(DBL_VAL(code)));
}

void exec_int_target_overflow(object *pc, object result) {
    object *target = (object *)(mem_base + (uint32_t)pc[3]);
    if (IS_ATOM_INT(result)) {
        *target = result;
        return;
    }
    if (IS_ATOM_DBL(result)) {
        object i = DoubleToInt(result);
        if (IS_ATOM_INT(i)) {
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
    if (IS_ATOM_DBL(element)) {
        object i = DoubleToInt(element);
        if (IS_ATOM_INT(i)) {
            *target = i;
            return;
        }
    }
    Ref(element);
    *target = element;
    RTFatalType(pc + 3);
}
