// Native entry points that call a routine of the program (call_back), and the
// nested run of the executor that serves each such call.
#include <ffi.h>

#include <sys/resource.h>

#include <cstdlib>

#include "diagnostics/fatal.h"
#include "diagnostics/lookup.h"
#include "executor/call_stack.h"
#include "executor/opcodes.h"
#include "executor/program_load.h"
#include "runtime/c_interface.h"
#include "runtime/machine.h"

namespace {

constexpr int MAX_CALL_BACK_ARGS = 9;

// Set when the process is exiting: library code that calls back from exit
// handlers finds no program to run.
bool gameover = false;
bool exit_watch_installed = false;
void mark_gameover() { gameover = true; }

// Each nested call-back takes native stack (the native caller's frames, the
// executor's); the language's own recursion does not. A chain of call-backs
// that would exhaust the stack stops the run instead, with the native frame
// of the outermost call-back as the measure.
const char *outermost_frame = nullptr;
int call_back_depth = 0;

size_t stack_budget() {
    static size_t budget = 0;
    if (!budget) {
        rlimit r{};
        size_t limit = 8u << 20;
        if (getrlimit(RLIMIT_STACK, &r) == 0 && r.rlim_cur != RLIM_INFINITY && r.rlim_cur < limit) limit = r.rlim_cur;
        budget = limit / 2;
    }
    return budget;
}

// One native entry point: a libffi closure whose handler knows the routine
// and the two-instruction program that calls it. Lives until the run ends.
struct call_back_stub {
    ffi_cif cif;
    ffi_type *arg_types[MAX_CALL_BACK_ARGS];
    symtab_ptr routine;
    object *code;  // OP_CALL_ROUTINE routine, argument cells, result cell; OP_CALLBACK_RETURN
};

// A native argument word as a value. Words are unsigned; a word whose high
// half only repeats the sign of a negative 32-bit int is that int's 32-bit
// pattern, as the caller meant it.
object native_word(uint64_t w) {
    if (w <= (uint64_t)MAXINT) return (object)w;
    if ((w >> 32) == 0xFFFFFFFFu && (w & 0x80000000u)) return make_atom32((uint32_t)w);
    return NewDouble((double)w);
}

// The program run for a call: built once per entry point, in the front
// end's form and converted by program load, then the cells filled in.
object *call_program(symtab_ptr r) {
    int argc = r->arg_count;
    int n = 2 + argc + 1 + 1;
    auto *code = (object *)EMalloc(sizeof(object) * (size_t)(n + 1));
    code[0] = n;
    code[1] = OP_CALL_ROUTINE;
    code[2] = symbol_index(r);
    for (int i = 0; i <= argc; i++) code[3 + i] = 0;
    code[n] = OP_CALLBACK_RETURN;
    code_set_pointers(code);
    for (int i = 0; i < argc; i++) code[3 + i] = (object)to_offset(call_back_arg[i + 1]);
    code[3 + argc] = (object)to_offset(call_back_result);
    return code + 1;
}

void native_entry(ffi_cif *, void *ret, void **args, void *user) {
    auto *stub = (call_back_stub *)user;
    uint64_t words[MAX_CALL_BACK_ARGS] = {};
    int n = stub->routine->arg_count;
    for (int i = 0; i < n; i++) words[i] = *(uint64_t *)args[i];
    *(ffi_sarg *)ret = (ffi_sarg)general_call_back(stub->routine, stub->code, words);
}

}  // namespace

object CallBack(object x) {
    object id = x;
    if (IS_SEQUENCE(x)) {
        s1 *s = SEQ_PTR(x);
        if (s->length != 2) RTFatal("call_back() argument must be routine_id, or {'+', routine_id}");
        if (Elems(s)[1] != '+') RTFatal("for cdecl, use call_back({'+', routine_id})");
        id = Elems(s)[2];
    }
    // On this platform both forms are the one C convention: the caller
    // removes its arguments, and the entry point reads just the routine's.
    int32_t n = get_int(id);
    if (n < 0 || n >= e_routine_next) RTFatal("call_back: bad routine id\n");
    symtab_ptr r = e_routine[n];
    if (r->token == ROUTINE_PROC) RTFatal("call-back routine must be a function or type");
    if (r->arg_count > MAX_CALL_BACK_ARGS) RTFatal("routine has too many parameters for call-back");

    auto *stub = (call_back_stub *)EMalloc(sizeof(call_back_stub));
    stub->routine = r;
    stub->code = call_program(r);
    for (int i = 0; i < r->arg_count; i++) stub->arg_types[i] = &ffi_type_uint64;
    if (ffi_prep_cif(&stub->cif, FFI_DEFAULT_ABI, (unsigned)r->arg_count, &ffi_type_sint64, stub->arg_types) != FFI_OK)
        RTFatal("call_back: cannot make an entry point");
    void *entry = nullptr;
    auto *closure = (ffi_closure *)ffi_closure_alloc(sizeof(ffi_closure), &entry);
    if (!closure) SpaceNeeded();
    if (ffi_prep_closure_loc(closure, &stub->cif, native_entry, stub, entry) != FFI_OK)
        RTFatal("call_back: cannot make an entry point");
    if (!exit_watch_installed) {
        exit_watch_installed = true;
        atexit(mark_gameover);
    }
    return address_atom(entry);
}

int64_t general_call_back(symtab_ptr routine, object *code, const uint64_t args[9]) {
    if (gameover) return 0;
    int n = routine->arg_count;
    for (int k = 0; k < n; k++) {
        callback_temp *cell = call_back_arg[k + 1];
        object old = cell->value;
        cell->value = native_word(args[k]);
        DeRef1(old);
    }

    // A marker frame {tpc, null} under the nested run: the routine's return
    // finds no routine to restore and goes on to OP_CALLBACK_RETURN.
    // The real frame, not a local's address, which a sanitizer may move off the stack.
    const char *here = (const char *)__builtin_frame_address(0);
    if (call_back_depth == 0) outermost_frame = here;
    else if ((size_t)(outermost_frame - here) > stack_budget()) RTFatal("call-backs nested too deeply");

    object *saved_tpc = tpc;
    if (expr_top >= expr_limit) BiggerStack();
    expr_top[0] = to_offset(saved_tpc);
    expr_top[1] = 0;
    expr_top += 2;
    call_back_depth++;
    do_exec(code);
    call_back_depth--;
    expr_top -= 2;
    tpc = saved_tpc;

    object result = call_back_result->value;
    if (IS_ATOM_INT(result)) return result;
    if (IS_ATOM_DBL(result)) return trunc_to_int64(DBL_VAL(result));
    RTFatal("%s: an integer was expected, not a sequence", "call-back");
}
