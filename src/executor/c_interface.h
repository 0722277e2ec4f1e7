// The shared-library interface: libraries, C routine definitions, c_proc /
// c_func, and native entry points that call back into the program.
//
// Calls follow the x86-64 System V convention through libffi. Integer
// arguments travel in 64-bit slots, so an address atom reaches a pointer
// parameter whole; a C int parameter reads the low 32 bits, as it would have
// read its 4-byte stack slot. Results of the 4-byte codes are read as 32-bit
// values; the 8-byte integer codes (0x01000008, 0x02000008) read the whole
// 64-bit register and are the codes for pointer and long results.
#pragma once

#include <cstdint>

#include "handoff/handoff.h"
#include "values/object.h"

// Type codes whose marshalling differs from a plain integer.
constexpr int32_t C_FLOAT_TYPE = 0x03000004;
constexpr int32_t C_DOUBLE_TYPE = 0x03000008;
constexpr int32_t C_CHAR_TYPE = 0x01000001;
constexpr int32_t C_UCHAR_TYPE = 0x02000001;
constexpr int32_t C_SHORT_TYPE = 0x01000002;
constexpr int32_t C_USHORT_TYPE = 0x02000002;
constexpr int32_t C_LONG64_TYPE = 0x01000008;
constexpr int32_t C_ULONG64_TYPE = 0x02000008;
constexpr int32_t E_FIRST_OBJECT_TYPE = 0x06000004;  // raw object words from here up
constexpr int32_t E_SEQUENCE_TYPE = 0x08000004;
constexpr int32_t E_OBJECT_TYPE = 0x09000004;

// A C value of a scalar type; a narrower type is in the low bytes.
union c_value {
    int64_t i64;
    int8_t i8;
    uint8_t u8;
    int16_t i16;
    uint16_t u16;
    uint32_t u32;
    float f;
    double dbl;
};

// A value as a C argument of type t (a typed call-back's result goes back
// the same way). Fails on a value the type cannot take.
void c_argument_value(int32_t t, object v, c_value *slot);
// A C result of type t as a value (a typed call-back's argument arrives the
// same way).
object c_result_object(int32_t t, const c_value &r);
// A parameter / result type code as define_c_func reads it (a double is
// truncated); fails with define_c_func's messages on a code it rejects.
int32_t c_argument_type(object t);
int32_t c_result_type(object t);

struct ffi_cif_holder;  // the prepared call, private to the implementation

// One defined C routine; entries are never removed. The first five fields are
// the record the program's definition made; `call` is the prepared call.
struct c_routine_entry {
    void *address;
    object name;        // a sequence, for messages
    object arg_types;   // the sequence of parameter codes (owned)
    int32_t result_type;
    int32_t reserved;   // always 0
    ffi_cif_holder *call;
};

extern c_routine_entry *c_routine;
extern int c_routine_next;  // entries used; an id indexes the table
extern int c_routine_size;  // entries allocated

// machine_func(50, name): the library handle as an atom, 0 if it cannot be opened.
object OpenDll(object name);
// machine_func(51, {library or {}, name or address, argument types, result type}):
// the new C routine id, or -1 when the library has no such name.
object DefineC(object definition);
// machine_func(56, {library, variable name}): the variable's address, or -1.
object DefineCVar(object definition);
// c_proc (is_function 0) and c_func (1): the converted result, 0 for c_proc.
object call_c(int is_function, object id, object arguments);

// machine_func(52, x): a native address that calls a routine of the
// program. x is a routine id or {'+', routine id} (arguments read as
// untyped 64-bit words, the result returned as an integer), or
// {routine id, argument types, result type} with define_c_func's type codes
// (each argument arrives and the result goes back in its C type).
object CallBack(object x);
// What a native entry point runs (unless the run has ended: then it returns
// 0 at once): the routine on its argument values (taken over); the result,
// still held by the call-back result cell.
object general_call_back(symtab_ptr routine, object *code, const object *args);

// The call-backs running now, as levels 1 (outermost) to
// running_call_backs: the task whose foreign call each one serves, and its
// routine.
extern int running_call_backs;
int call_back_owner(int level);
symtab_ptr call_back_routine(int level);
