// Built-ins the dispatcher forwards to the library, and the memory-access
// built-ins it performs itself.
#include "executor/exec_builtins.h"

#include <sys/times.h>

#include <cmath>
#include <cstring>

#include "executor/c_interface.h"
#include "executor/call_stack.h"
#include "executor/fatal.h"
#include "executor/program.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "runtime/os_services.h"
#include "runtime/print.h"
#include "runtime/printf.h"
#include "runtime/text_edges.h"
#include "terminal/screen.h"


namespace {

// Carries out built-in routines for the dispatcher. Most entries check little or nothing and
// forward to the run-time library, while the peek and poke family reads and writes raw memory
// here. Peeks get their address and count from peek_args. Pokes turn each value into memory form
// with poke_byte or poke_word, so the atom and the sequence forms follow the same rules. Several
// entries that use the terminal or run outside code first call main_screen to leave the trace
// screen.
[[noreturn]] COLD void poked_sequence() { RTFatal("sequence to be poked must only contain atoms"); }

void main_screen() {
    if (leave_trace_screen) leave_trace_screen();
}

// peek/peek4: an address, or {address, count}.
struct peek_range {
    const uint8_t *p;
    uint32_t n;
    // Keeps {address, 1} apart from a bare address: the first yields a one-element sequence, the
    // second an atom.
    bool many;
};

peek_range peek_args(object x, const char *name) {
    if (IsAtom(x)) return {(const uint8_t *)atom_address(name, x), 1, false};
    s1 *s = SeqPtr(x);
    if (s->length != 2) RTFatal("argument to peek() must be an atom or a 2-element sequence");
    const uint8_t *p = (const uint8_t *)atom_address(name, Elems(s)[1]);
    object n = Elems(s)[2];
    if (IsSequence(n)) IntegerExpected(name);
    // The sign is tested on the value as a double before get_pos_int sees it, so -1 and even -0.5
    // stop with this message.
    double count = IsInt(n) ? (double)n : DblValue(n);
    if (count < 0) RTFatal("number of bytes to peek is less than 0");
    return {p, get_pos_int(name, n), true};
}

object peek4(object x, bool is_signed) {
    peek_range r = peek_args(x, "peek4s/peek4u");
    auto word = [&](const uint8_t *p) -> object {
        uint32_t w;
        // memcpy lets the address have any alignment, which a direct 32-bit load would not.
        memcpy(&w, p, 4);
        // Four bytes of 0xFF become -1 here, while the unsigned form passes on 4294967295.
        if (is_signed) return MakeInt64((int32_t)w);
        return make_atom32(w);
    };
    if (!r.many) return word(r.p);
    s1 *s = NewS1(r.n);
    // The offset is computed in size_t: in 32 bits, 4 * i would wrap to 0 at i = 2^30.
    for (uint32_t i = 0; i < r.n; i++) Elems(s)[i + 1] = word(r.p + 4 * (size_t)i);
    return MakeSeq(s);
}

uint8_t poke_byte(object v) {
    // Memory holds bytes: a character CP866 lacks has none.
    if (IsInt(v)) return in_unicode_band(v) ? '?' : (uint8_t)v;
    // The fraction is dropped first, then all but the low eight bits: 300.7 becomes 300 and is
    // stored as 44.
    if (IsAtom(v)) return (uint8_t)(int16_t)trunc_to_int32(DblValue(v));
    poked_sequence();
}

uint32_t poke_word(object v) {
    if (IsInt(v)) return (uint32_t)v;
    if (IsAtom(v)) {
        double d = DblValue(v);
        // The range joins signed and unsigned 32-bit values. Written as a negated test, it also
        // rejects NaN, for which both comparisons are false.
        if (!(d >= -2147483648.0 && d <= 4294967295.0)) RTFatal("poke4 is limited to 32-bit numbers");
        // The step through int64_t makes negative values wrap as wanted: -1.0 becomes 0xFFFFFFFF,
        // whereas converting a negative double straight to uint32_t is undefined.
        return (uint32_t)(int64_t)d;
    }
    poked_sequence();
}

}  // namespace

object exec_gets(object file) {
    if (IsInt(file) && might_go_screen(file)) main_screen();
    return EGets(file);
}

object exec_getc(object file) {
    if (IsInt(file) && might_go_screen(file)) main_screen();
    return EGetc(file);
}

void exec_print(object file, object x) { StdPrint(file, x, 0); }
void exec_qprint(object file, object x) { StdPrint(file, x, 1); }
object exec_open(object name, object mode) { return EOpen(name, mode); }
void exec_close(object file) { EClose(file); }
// EPrintf hands back an object even when it prints; a procedure has no use for it, so it is
// released here.
void exec_printf(object file, object format, object values) { DeRef1(EPrintf(file, format, values)); }
object exec_sprintf(object format, object values) { return EPrintf(-9999999, format, values); }
object exec_getenv(object name) { return EGetEnv(name); }
object exec_command_line() { return Command_Line(); }
object exec_date() { return Date(); }
object exec_time() { return NewDouble(current_time()); }
object exec_platform() { return 3; }

object exec_get_key() {
    main_screen();
    object k = get_key(0);
    // Outside tracing a single poll is the answer, with -1 standing for no key.
    if (!TraceOn || k != -1) return k;
    // While tracing, each poll costs the user a step on the trace screen:
    // give a key up to 8 seconds of the clock to arrive.
    struct tms t;
    clock_t start = times(&t);
    // times() counts clock ticks, so the limit is in ticks too: with the fallback of 100 per
    // second it is 800.
    long limit = 8 * (clk_tck > 0 ? clk_tck : 100);
    while (k == -1 && times(&t) - start < limit) k = get_key(0);
    return k;
}

void exec_system(object command, object mode) {
    main_screen();
    system_call(command, mode);
}

object exec_system_exec(object command, object mode) {
    main_screen();
    return system_exec_call(command, mode);
}

void exec_position(object line, object column) {
    // The column is checked before the line, so if both are sequences the message names the second
    // argument.
    if (IsSequence(column)) RTFatal("second argument of position() is not an atom");
    if (IsSequence(line)) RTFatal("first argument of position() is not an atom");
    Position(line, column);
}

void exec_clear_screen() {
    main_screen();
    ClearScreen();
}

void exec_machine_proc(object code, object arg) { DeRef1(machine(code, arg)); }

object exec_peek(object address) {
    peek_range r = peek_args(address, "peek");
    if (!r.many) return *r.p;
    s1 *s = NewS1(r.n);
    for (uint32_t i = 0; i < r.n; i++) Elems(s)[i + 1] = r.p[i];
    return MakeSeq(s);
}

object exec_peek4s(object address) { return peek4(address, true); }
object exec_peek4u(object address) { return peek4(address, false); }

void exec_poke(object address, object value) {
    if (IsSequence(address)) RTFatal("first argument to poke must be an atom");
    uint8_t *p = (uint8_t *)atom_address("poke", address);
    if (IsAtom(value)) {
        *p = poke_byte(value);
        return;
    }
    // Elements go to consecutive bytes in order, and an empty sequence writes nothing.
    s1 *s = SeqPtr(value);
    object *e = Elems(s);
    for (int i = 1; i <= s->length; i++) *p++ = poke_byte(e[i]);
}

void exec_poke4(object address, object value) {
    if (IsSequence(address)) RTFatal("first argument to poke4 must be an atom");
    uint8_t *p = (uint8_t *)atom_address("poke4", address);
    if (IsAtom(value)) {
        uint32_t w = poke_word(value);
        memcpy(p, &w, 4);
        return;
    }
    s1 *s = SeqPtr(value);
    object *e = Elems(s);
    for (int i = 1; i <= s->length; i++, p += 4) {
        uint32_t w = poke_word(e[i]);
        memcpy(p, &w, 4);
    }
}

void exec_call(object address) {
    if (IsSequence(address)) RTFatal("argument to call() must be an atom");
    main_screen();
    void (*code)() = (void (*)())atom_address("call", address);
    code();
}

void exec_pixel(object, object) { Pixel(); }
object exec_get_pixel(object) { return Get_Pixel(); }
void exec_mem_copy(object dest, object src, object count) { memory_copy(dest, src, count); }
void exec_mem_set(object dest, object byte, object count) { memory_set(dest, byte, count); }

object exec_call_c(object id, object args, int is_func) { return call_c(is_func, id, args); }

int Argc = 0;
char **Argv = nullptr;

object Command_Line() {
    // Entry 0 repeats the interpreter's name and is dropped at run time. With Argc = 2 and a name
    // in file_name_entered_exec, count is 2 - 1 + 1 = 2: the interpreter, then that name.
    int first = Executing ? 1 : 0;
    bool typed = Executing && file_name_entered_exec[0] != 0;
    int count = Argc - first + (typed ? 1 : 0);
    s1 *s = NewS1(count);
    object *e = Elems(s);
    int k = 1;
    for (int i = first; i < Argc; i++) e[k++] = text_from_system(Argv[i] ? Argv[i] : "");
    if (typed) e[k++] = NewString(file_name_entered_exec);
    return MakeSeq(s);
}
