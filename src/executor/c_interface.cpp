// Shared libraries, C routine definitions and the calls c_proc / c_func.
#include "executor/c_interface.h"

#include <dlfcn.h>
#include <ffi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "executor/call_stack.h"
#include "executor/fatal.h"
#include "runtime/machine.h"

c_routine_entry *c_routine = nullptr;
int c_routine_next = 0;
int c_routine_size = 0;

struct ffi_cif_holder {
    ffi_cif cif;
    ffi_type **arg_types;  // one per parameter
    int32_t *codes;        // the parameter codes, truncated to integers
    int arg_count;
};

namespace {

constexpr int MAX_NAME = 1039;
constexpr int MAX_C_ARGS = 1024;

// The handles open_dll gave out. Only these reach the loader again: a made-up
// handle would send dlsym into arbitrary memory.
void **dll_handles = nullptr;
int dll_count = 0;

bool known_handle(void *h) {
    for (int i = 0; i < dll_count; i++)
        if (dll_handles[i] == h) return true;
    return false;
}

bool valid_type(int32_t t) {
    return (t >= 0x01000001 && t <= 0x03000008) || (t >= E_FIRST_OBJECT_TYPE && t <= E_OBJECT_TYPE);
}

// A type code given as an atom: a double is truncated.
int32_t type_code(object t) { return IsInt(t) ? t : trunc_to_int32(DblValue(t)); }

ffi_type *arg_ffi_type(int32_t t) {
    switch (t) {
    case C_FLOAT_TYPE: return &ffi_type_float;
    case C_DOUBLE_TYPE: return &ffi_type_double;
    case C_CHAR_TYPE: return &ffi_type_sint8;
    case C_UCHAR_TYPE: return &ffi_type_uint8;
    case C_SHORT_TYPE: return &ffi_type_sint16;
    case C_USHORT_TYPE: return &ffi_type_uint16;
    default: return t >= E_FIRST_OBJECT_TYPE ? &ffi_type_uint32 : &ffi_type_sint64;
    }
}

ffi_type *result_ffi_type(int32_t t) {
    if (t == 0) return &ffi_type_void;
    if (t == C_FLOAT_TYPE) return &ffi_type_float;
    if (t == C_DOUBLE_TYPE) return &ffi_type_double;
    return &ffi_type_sint64;  // narrowed afterwards by the code
}

// A C string of a name sequence of at most MAX_NAME characters.
void name_text(char *buffer, object name, const char *not_sequence, const char *too_long) {
    if (!IsSequence(name)) RTFatal("%s", not_sequence);
    if (SeqPtr(name)->length > MAX_NAME) RTFatal("%s", too_long);
    MakeCString(buffer, name);
}

object elem(object s, int i) { return Elems(SeqPtr(s))[i]; }

// dlsym with the loader's own verdict: null when it reports an error.
void *lookup_symbol(void *handle, const char *name) {
    if (!known_handle(handle)) return nullptr;
    dlerror();
    void *p = dlsym(handle, name);
    if (dlerror() != nullptr) return nullptr;
    return p;
}

// The routine's name for a message: empty when longer than 99 characters.
const char *message_name(const c_routine_entry &e, char *buffer) {
    buffer[0] = 0;
    s1 *s = SeqPtr(e.name);
    if (s->length <= 99) MakeCString(buffer, e.name);
    return buffer;
}

// The 64-bit register value of a number for an integer parameter, the
// number truncated toward zero: 0 to 2^64-1 reach an unsigned 8-byte
// parameter whole and a negative number arrives as its two's complement
// (the narrower kinds take the same pattern's low bits). Beyond, the nearest
// end: 2^64 is how a double rounds 2^64-1.
int64_t integer_argument(object v) {
    if (IsInt(v)) return v;
    double x = DblValue(v);
    if (x >= 9223372036854775808.0)
        return x < 18446744073709551616.0 ? (int64_t)(uint64_t)x : (int64_t)UINT64_MAX;
    return trunc_to_int64(x);
}

}  // namespace

void c_argument_value(int32_t t, object v, c_value *slot) {
    if (t == C_FLOAT_TYPE || t == C_DOUBLE_TYPE) {
        if (!IsAtom(v)) RTFatal("arguments to C routines must be atoms");
        double x = IsInt(v) ? (double)v : DblValue(v);
        if (t == C_FLOAT_TYPE) slot->f = (float)x;
        else slot->dbl = x;
    } else if (t < E_FIRST_OBJECT_TYPE) {
        if (!IsAtom(v)) RTFatal("arguments to C routines must be atoms");
        int64_t x = integer_argument(v);
        switch (t) {
        case C_CHAR_TYPE: slot->i8 = (int8_t)x; break;
        case C_UCHAR_TYPE: slot->u8 = (uint8_t)x; break;
        case C_SHORT_TYPE: slot->i16 = (int16_t)x; break;
        case C_USHORT_TYPE: slot->u16 = (uint16_t)x; break;
        default: slot->i64 = x; break;
        }
    } else {
        if (t == E_SEQUENCE_TYPE) {
            if (IsInt(v)) RTFatal("passing an integer where a sequence is required");
            if (IsDouble(v)) RTFatal("passing an atom where a sequence is required");
        }
        if (IsSequence(v) && t != E_SEQUENCE_TYPE && t != E_OBJECT_TYPE)
            RTFatal("passing a sequence where an atom is required");
        Ref(v);  // the called code owns this reference
        slot->u32 = (uint32_t)v;
    }
}

object c_result_object(int32_t t, const c_value &r) {
    if (t == C_DOUBLE_TYPE) return NewDouble(r.dbl);
    if (t == C_FLOAT_TYPE) return NewDouble((double)r.f);
    int32_t size = t & 0xFF;
    int32_t kind = (int32_t)((uint32_t)t >> 24);
    int64_t x = r.i64;
    if (size == 4) {
        if (kind == 2) return make_atom32((uint32_t)x);
        if (kind >= 6 && kind <= 9) {
            // A word of the integer class beyond 31 bits is no object: it
            // would break every integer fast path. It becomes its number.
            object o = (object)(uint32_t)x;
            return IsInt(o) ? MakeInt64(o) : o;
        }
        return MakeInt64((int32_t)x);
    }
    switch (t) {
    case C_CHAR_TYPE: return (int8_t)x;
    case C_UCHAR_TYPE: return (uint8_t)x;
    case C_SHORT_TYPE: return (int16_t)x;
    case C_USHORT_TYPE: return (uint16_t)x;
    case C_LONG64_TYPE: return MakeInt64(x);
    case C_ULONG64_TYPE: {
        uint64_t u = (uint64_t)x;
        return u <= (uint64_t)MAXINT ? (object)u : NewDouble((double)u);
    }
    default: return 0;
    }
}

int32_t c_argument_type(object t) {
    if (IsSequence(t)) RTFatal("argument type may not be a sequence");
    int32_t code = type_code(t);
    if (!valid_type(code)) RTFatal("Invalid argument type");
    return code;
}

int32_t c_result_type(object t) {
    if (IsSequence(t)) RTFatal("return type must be an atom");
    int32_t code = type_code(t);
    if (code != 0 && !valid_type(code)) RTFatal("Invalid return type");
    return code;
}

namespace {

ffi_cif_holder *prepare_call(object types, int32_t result_type) {
    s1 *s = SeqPtr(types);
    int n = (int)s->length;
    auto *h = (ffi_cif_holder *)EMalloc(sizeof(ffi_cif_holder));
    h->arg_count = n;
    h->arg_types = (ffi_type **)EMalloc(sizeof(ffi_type *) * (size_t)(n + 1));
    h->codes = (int32_t *)EMalloc(sizeof(int32_t) * (size_t)(n + 1));
    for (int i = 0; i < n; i++) {
        h->codes[i] = type_code(Elems(s)[i + 1]);
        h->arg_types[i] = arg_ffi_type(h->codes[i]);
    }
    if (ffi_prep_cif(&h->cif, FFI_DEFAULT_ABI, (unsigned)n, result_ffi_type(result_type), h->arg_types) != FFI_OK)
        RTFatal("C routine cannot be called with these types");
    return h;
}

}  // namespace

object OpenDll(object name) {
    char buffer[MAX_NAME + 1];
    name_text(buffer, name, "open_dll() argument must be a sequence", "name for open_dll() is too long");
    void *h = dlopen(buffer, RTLD_LAZY | RTLD_GLOBAL);
    if (!h) return 0;
    if (!known_handle(h)) {
        dll_handles = (void **)ERealloc(dll_handles, sizeof(void *) * (size_t)(dll_count + 1));
        dll_handles[dll_count++] = h;
    }
    return address_atom(h);
}

object DefineC(object definition) {
    if (!IsSequence(definition) || SeqPtr(definition)->length != 4)
        RTFatal("define_c_proc/func argument must be a sequence of 4 elements");
    object lib = elem(definition, 1), where = elem(definition, 2);
    object types = elem(definition, 3), result = elem(definition, 4);
    void *address;
    object name;
    if (IsSequence(lib)) {
        if (SeqPtr(lib)->length != 0)
            RTFatal("first argument of define_c_proc/func must be an atom or an empty sequence");
        if (IsSequence(where)) {
            if (SeqPtr(where)->length != 2) RTFatal("expected {'+', address} as second argument of define_c_proc/func");
            where = elem(where, 2);
        }
        address = atom_address("define_c_proc/func", where);
        char text[64];
        snprintf(text, sizeof text, "machine code routine at %lx", (unsigned long)(uintptr_t)address);
        name = NewString(text);
    } else {
        void *handle = atom_address("define_c_proc/func", lib);
        char buffer[MAX_NAME + 1];
        name_text(buffer, where, "routine name must be a sequence", "routine name is too long");
        address = lookup_symbol(handle, buffer);
        if (!address) return -1;
        name = where;
        Ref(name);
    }
    if (!IsSequence(types)) RTFatal("argument size list must be a sequence");
    s1 *ts = SeqPtr(types);
    // The arguments of a call go on the machine stack: a list no C routine
    // could declare would only overflow it.
    if (ts->length > MAX_C_ARGS) RTFatal("define_c_proc/func: at most %d argument types", MAX_C_ARGS);
    for (int i = 1; i <= ts->length; i++) c_argument_type(Elems(ts)[i]);
    int32_t rt = c_result_type(result);

    if (c_routine_next >= c_routine_size) {
        int size = c_routine_size ? 2 * c_routine_size : 20;
        c_routine = (c_routine_entry *)ERealloc(c_routine, sizeof(c_routine_entry) * (size_t)size);
        c_routine_size = size;
    }
    Ref(types);
    c_routine_entry &e = c_routine[c_routine_next];
    e.address = address;
    e.name = name;
    e.arg_types = types;
    e.result_type = rt;
    e.reserved = 0;
    e.call = prepare_call(types, rt);
    return c_routine_next++;
}

object DefineCVar(object definition) {
    if (!IsSequence(definition) || SeqPtr(definition)->length != 2)
        RTFatal("define_c_var argument must be a sequence of 2 elements");
    void *handle = atom_address("define_c_proc/func", elem(definition, 1));
    char buffer[MAX_NAME + 1];
    name_text(buffer, elem(definition, 2), "variable name must be a sequence", "variable name is too long");
    void *p = lookup_symbol(handle, buffer);
    if (!p) return -1;
    return address_atom(p);
}

object call_c(int is_function, object id, object arguments) {
    uint32_t n = get_pos_int("c_proc/c_func", id);
    if (n >= (uint32_t)c_routine_next) RTFatal("c_proc/c_func: bad routine number (%d)", (int)n);
    if (!IsSequence(arguments)) RTFatal("c_proc/c_func: argument list must be a sequence");
    const c_routine_entry &e = c_routine[n];
    char name[100];
    if (is_function && e.result_type == 0) RTFatal("%s does not return a value", message_name(e, name));
    if (!is_function && e.result_type != 0) RTFatal("%s returns a value", message_name(e, name));
    ffi_cif_holder *h = e.call;
    s1 *args = SeqPtr(arguments);
    if (args->length != h->arg_count)
        RTFatal("C routine %s() needs %d argument%s, not %d", message_name(e, name), h->arg_count,
                h->arg_count == 1 ? "" : "s", (int)args->length);

    // Arguments in a fixed area for the common counts, else on the heap.
    constexpr int LOCAL = 16;
    c_value local_values[LOCAL];
    void *local_pointers[LOCAL];
    c_value *values = local_values;
    void **pointers = local_pointers;
    if (h->arg_count > LOCAL) {
        values = (c_value *)EMalloc(sizeof(c_value) * (size_t)h->arg_count);
        pointers = (void **)EMalloc(sizeof(void *) * (size_t)h->arg_count);
    }
    for (int i = 0; i < h->arg_count; i++) {
        values[i].i64 = 0;
        c_argument_value(h->codes[i], Elems(args)[i + 1], &values[i]);
        pointers[i] = &values[i];
    }
    // The result area is at least a full register: libffi widens small results.
    c_value result;
    result.i64 = 0;
    ffi_call(&h->cif, FFI_FN(e.address), &result, pointers);
    if (values != local_values) {
        EFree(values);
        EFree(pointers);
    }
    return is_function ? c_result_object(e.result_type, result) : 0;
}
