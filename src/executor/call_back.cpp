// Native entry points that call a routine of the program (call_back), and the
// nested run of the executor that serves each such call.
#include <ffi.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "executor/c_interface.h"
#include "executor/call_stack.h"
#include "executor/fatal.h"
#include "executor/lookup.h"
#include "executor/program_load.h"
#include "executor/tasks.h"
#include "handoff/opcodes.h"
#include "runtime/machine.h"

namespace {

constexpr int MAX_CALL_BACK_ARGS = 9;

// Each nested call-back takes native stack (the native caller's frames, the
// executor's); the language's own recursion does not. A chain of call-backs
// that would exhaust the stack stops the run instead, with the native frame
// of the outermost call-back as the measure.
const char *outermost_frame = nullptr;
int call_back_depth = 0;

// Who each running call-back serves, outermost first (the task switch
// needs it: see refuse_crossed_call_backs).
struct call_back_level {
    int task;
    symtab_ptr routine;
};
std::vector<call_back_level> levels;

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
// A typed entry point also knows the C types of its arguments and result.
struct call_back_stub {
    ffi_cif cif;
    ffi_type *arg_types[MAX_CALL_BACK_ARGS];
    symtab_ptr routine;
    object *code;  // OP_CALL_ROUTINE routine, argument cells, result cell; OP_CALLBACK_RETURN
    int32_t arg_codes[MAX_CALL_BACK_ARGS];
    int32_t result_code;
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

// The untyped form: every argument a 64-bit word, the result an integer.
void native_entry(ffi_cif *, void *ret, void **args, void *user) {
    auto *stub = (call_back_stub *)user;
    *(ffi_sarg *)ret = 0;
    if (gameover) return;
    object values[MAX_CALL_BACK_ARGS];
    int n = stub->routine->arg_count;
    for (int i = 0; i < n; i++) values[i] = native_word(*(uint64_t *)args[i]);
    object result = general_call_back(stub->routine, stub->code, values);
    if (IsInt(result)) *(ffi_sarg *)ret = result;
    else if (IsDouble(result)) *(ffi_sarg *)ret = trunc_to_int64(DblValue(result));
    else RTFatal("%s: an integer was expected, not a sequence", "call-back");
}

// The libffi type of a C scalar type code; null for any other code.
ffi_type *scalar_ffi_type(int32_t t) {
    switch (t) {
    case C_CHAR_TYPE: return &ffi_type_sint8;
    case C_UCHAR_TYPE: return &ffi_type_uint8;
    case C_SHORT_TYPE: return &ffi_type_sint16;
    case C_USHORT_TYPE: return &ffi_type_uint16;
    case 0x01000004: return &ffi_type_sint32;
    case 0x02000004: return &ffi_type_uint32;
    case C_LONG64_TYPE: return &ffi_type_sint64;
    case C_ULONG64_TYPE: return &ffi_type_uint64;
    case C_FLOAT_TYPE: return &ffi_type_float;
    case C_DOUBLE_TYPE: return &ffi_type_double;
    default: return nullptr;
    }
}

// A result for native code in its C type. libffi wants an integer narrower
// than a register widened to a whole one.
void store_result(void *ret, const ffi_type *type, const c_value &v) {
    if (type == &ffi_type_float) *(float *)ret = v.f;
    else if (type == &ffi_type_double) *(double *)ret = v.dbl;
    else if (type == &ffi_type_sint8) *(ffi_sarg *)ret = v.i8;
    else if (type == &ffi_type_uint8) *(ffi_arg *)ret = v.u8;
    else if (type == &ffi_type_sint16) *(ffi_sarg *)ret = v.i16;
    else if (type == &ffi_type_uint16) *(ffi_arg *)ret = v.u16;
    else if (type == &ffi_type_sint32) *(ffi_sarg *)ret = (int32_t)v.i64;
    else if (type == &ffi_type_uint32) *(ffi_arg *)ret = (uint32_t)v.i64;
    else if (type != &ffi_type_void) *(int64_t *)ret = v.i64;
}

// The typed form: each argument read in its C type and converted as a C
// function's result of that type is; the result converted as an argument.
void typed_entry(ffi_cif *cif, void *ret, void **args, void *user) {
    auto *stub = (call_back_stub *)user;
    c_value r;
    r.i64 = 0;
    if (gameover) {
        store_result(ret, cif->rtype, r);
        return;
    }
    object values[MAX_CALL_BACK_ARGS];
    int n = stub->routine->arg_count;
    for (int i = 0; i < n; i++) {
        c_value v;
        v.i64 = 0;
        memcpy(&v, args[i], stub->arg_types[i]->size);
        values[i] = c_result_object(stub->arg_codes[i], v);
    }
    object result = general_call_back(stub->routine, stub->code, values);
    if (stub->result_code == 0) return;
    if (IsSequence(result)) RTFatal("%s: an atom was expected, not a sequence", "call-back");
    c_argument_value(stub->result_code, result, &r);
    store_result(ret, cif->rtype, r);
}

// The types of {routine id, argument types, result type} into the stub.
void declare_types(call_back_stub *stub, object types, object result) {
    if (!IsSequence(types)) RTFatal("argument size list must be a sequence");
    s1 *ts = SeqPtr(types);
    int n = stub->routine->arg_count;
    if (ts->length != n)
        RTFatal("call_back: the routine has %d parameter%s, not %d", n, n == 1 ? "" : "s", (int)ts->length);
    for (int i = 0; i < n; i++) {
        stub->arg_codes[i] = c_argument_type(Elems(ts)[i + 1]);
        stub->arg_types[i] = scalar_ffi_type(stub->arg_codes[i]);
        if (!stub->arg_types[i]) RTFatal("a call-back's argument types must be C types");
    }
    stub->result_code = c_result_type(result);
    if (stub->result_code != 0 && !scalar_ffi_type(stub->result_code))
        RTFatal("a call-back's return type must be a C type");
}

}  // namespace

object CallBack(object x) {
    object id = x;
    object types = NOVALUE, result = 0;
    if (IsSequence(x)) {
        s1 *s = SeqPtr(x);
        const object *e = Elems(s);
        // {'+', id} or {id, {argument types}, result type}: any other shape
        // is neither form.
        bool untyped = s->length == 2;
        bool typed = s->length == 3 && IsAtom(e[1]) && IsSequence(e[2]);
        if (!untyped && !typed)
            RTFatal("call_back() argument must be routine_id, or {'+', routine_id}, "
                    "or {routine_id, {argument types}, result type}");
        if (typed) {
            id = e[1];
            types = e[2];
            result = e[3];
        } else {
            if (e[1] != '+') RTFatal("for cdecl, use call_back({'+', routine_id})");
            id = e[2];
        }
    }
    // On this platform both untyped forms are the one C convention: the
    // caller removes its arguments, and the entry point reads just the
    // routine's.
    int32_t n = get_int(id);
    if (n < 0 || n >= e_routine_next) RTFatal("call_back: bad routine id\n");
    symtab_ptr r = e_routine[n];
    if (r->token == ROUTINE_PROC) RTFatal("call-back routine must be a function or type");
    if (r->arg_count > MAX_CALL_BACK_ARGS) RTFatal("routine has too many parameters for call-back");

    auto *stub = (call_back_stub *)EMalloc(sizeof(call_back_stub));
    stub->routine = r;
    bool typed = types != NOVALUE;
    ffi_type *result_type = &ffi_type_sint64;
    if (typed) {
        declare_types(stub, types, result);
        result_type = stub->result_code == 0 ? &ffi_type_void : scalar_ffi_type(stub->result_code);
    } else {
        for (int i = 0; i < r->arg_count; i++) stub->arg_types[i] = &ffi_type_uint64;
    }
    stub->code = call_program(r);
    if (ffi_prep_cif(&stub->cif, FFI_DEFAULT_ABI, (unsigned)r->arg_count, result_type, stub->arg_types) != FFI_OK)
        RTFatal("call_back: cannot make an entry point");
    void *entry = nullptr;
    auto *closure = (ffi_closure *)ffi_closure_alloc(sizeof(ffi_closure), &entry);
    if (!closure) SpaceNeeded();
    if (ffi_prep_closure_loc(closure, &stub->cif, typed ? typed_entry : native_entry, stub, entry) != FFI_OK)
        RTFatal("call_back: cannot make an entry point");
    return address_atom(entry);
}

object general_call_back(symtab_ptr routine, object *code, const object *args) {
    int n = routine->arg_count;
    for (int k = 0; k < n; k++) {
        StoreCell(&call_back_arg[k + 1]->value, args[k]);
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
    levels.push_back({current_task, routine});
    running_call_backs++;
    do_exec(code);
    running_call_backs--;
    levels.pop_back();
    call_back_depth--;
    expr_top -= 2;
    tpc = saved_tpc;

    return call_back_result->value;
}

int running_call_backs = 0;
int call_back_owner(int level) { return levels[(size_t)level - 1].task; }
symtab_ptr call_back_routine(int level) { return levels[(size_t)level - 1].routine; }
