// The program's crash routines, the crash message and the report file name.
#include "diagnostics/crash_routines.h"

#include <cstdlib>
#include <cstring>

#include "executor/call_stack.h"
#include "executor/fatal.h"
#include "executor/lookup.h"
#include "handoff/opcodes.h"
#include "executor/program_load.h"
#include "executor/tasks.h"
#include "runtime/text_edges.h"

int *crash_list = nullptr;
int crash_routines = 0;
int crash_call_back = 0;

namespace {

int crash_size = 0;
char *crash_text = nullptr;       // our copy behind crash_msg
char *crash_file_name = nullptr;  // our copy behind TempErrName

constexpr int CALL_BACK_ARGS = 9;

// A C string of a sequence of characters, in storage that lives for the run.
char *copy_text(object x) {
    s1 *s = SeqPtr(x);
    auto *text = (char *)malloc((size_t)s->length + 1);
    if (!text) SpaceNeeded();
    MakeCString(text, x);
    return text;
}

// Runs routine r with the argument 0 the way a call-back does: a two
// instruction program (call r into the call-back result, return from the
// executor) on the current stack, above a marker frame. Returns the result,
// NOVALUE for a procedure.
object call_back_with_zero(symtab_ptr r) {
    int argc = r->arg_count;
    bool has_target = r->token != ROUTINE_PROC;
    // Front-end form, converted by program load: count, then the words.
    int n = 2 + argc + (has_target ? 1 : 0) + 1;
    auto *code = (object *)EMalloc(sizeof(object) * (size_t)(n + 1));
    code[0] = n;
    code[1] = OP_CALL_ROUTINE;
    code[2] = symbol_index(r);
    for (int i = 0; i < argc; i++) code[3 + i] = 0;
    if (has_target) code[3 + argc] = 0;
    code[n] = OP_CALLBACK_RETURN;
    code_set_pointers(code);
    for (int i = 0; i < argc; i++) {
        callback_temp *arg = call_back_arg[i + 1];
        DeRef1(arg->value);
        arg->value = 0;
        code[3 + i] = (object)to_offset(arg);
    }
    DeRef1(call_back_result->value);
    call_back_result->value = NOVALUE;
    if (has_target) code[3 + argc] = (object)to_offset(call_back_result);

    object *saved_tpc = tpc;
    if (expr_top >= expr_limit) BiggerStack();
    expr_top[0] = to_offset(saved_tpc);
    expr_top[1] = 0;
    expr_top += 2;
    crash_call_back = 1;
    do_exec(code + 1);
    crash_call_back = 0;
    expr_top -= 2;
    tpc = saved_tpc;
    EFree(code);
    return call_back_result->value;
}

bool stops_the_sequence(object result) {
    if (result == NOVALUE) return false;
    if (IsInt(result)) return result != 0;
    if (IsDouble(result)) return DblValue(result) != 0.0;
    return true;  // a sequence
}

}  // namespace

void call_crash_routines() {
    if (crash_count > 0) return;
    crash_count++;
    TempErrName = "ex_crash.err";
    if (crash_routines == 0 || !expr_stack) return;

    // Back to the stack's base: no frames, no current instruction.
    expr_top = expr_stack + (current_task == 0 ? 2 : 1);
    tpc = nullptr;
    for (int i = crash_routines - 1; i >= 0; i--) {
        int id = crash_list[i];
        if (id < 0 || id >= e_routine_next) continue;
        symtab_ptr r = e_routine[id];
        if (r->arg_count > CALL_BACK_ARGS) continue;
        if (stops_the_sequence(call_back_with_zero(r))) break;
    }
}

object CrashMessage(object text) {
    free(crash_text);
    crash_text = nullptr;
    crash_msg = nullptr;
    if (IsSequence(text) && SeqPtr(text)->length > 0) {
        crash_text = copy_text(text);
        crash_msg = crash_text;
    }
    return 1;
}

object CrashFile(object name) {
    if (!IsSequence(name)) RTFatal("crash_file() argument must be a sequence");
    // A file name: UTF-8 on disk in a UTF-8 program.
    char *text = strdup(system_text(name).c_str());
    if (!text) SpaceNeeded();
    free(crash_file_name);
    crash_file_name = text;
    TempErrName = crash_file_name;
    return 1;
}

object CrashRoutine(object routine_id) {
    int32_t id = get_int(routine_id);
    if (id < 0 || id >= e_routine_next) RTFatal("invalid routine id passed to crash_routine()");
    if (crash_routines == crash_size) {
        crash_size = crash_size ? crash_size + 10 : 5;
        crash_list = (int *)realloc(crash_list, sizeof(int) * (size_t)crash_size);
        if (!crash_list) SpaceNeeded();
    }
    crash_list[crash_routines++] = id;
    return 1;
}
