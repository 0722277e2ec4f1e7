// The machine-level services behind machine_func and machine_proc.
#include "runtime/machine.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/machine_io.h"
#include "runtime/random.h"
#include "runtime/text_edges.h"
#include "terminal/screen.h"
#include "values/failure.h"

// Carries out the numbered machine-level requests of a program. machine() turns the code into an
// integer, refuses codes that are out of range or have no support here, then calls the service
// installed in the table or, where that slot is null, builtin_service, which passes codes it has
// no case for to machine_io. Arguments are unpacked through machine_element and machine_atom,
// which stop the run on a wrong shape, so the cases use their results unchecked. Codes 42 and 43
// work on the two break variables, and codes 35 and 67 on the random generator's seeds.
int allow_break = 1;
int control_c_count = 0;

namespace {

constexpr int MAX_SERVICE = MAX_MACHINE_SERVICE;
// Indexed directly by code, hence one slot more than the highest code. Static storage starts as
// null, and null means that builtin_service answers.
machine_service services[MAX_SERVICE + 1];

[[noreturn]] void not_supported(const char *name) {
    RTFatal("%s is not supported in Ostrune for %s", name, "Linux");
}

// A name makes machine() stop the run with it, even if a service is installed for that code; null
// lets the code go on.
const char *unsupported_name(int code) {
    switch (code) {
    case 2: case 11: return "draw_line()";
    case 3: return "palette()";
    case 4: return "pixel()";
    case 18: return "ellipse()";
    case 21: return "get_pixel()";
    case 27: return "all_palette()";
    case 28: return "get_display_page()";
    case 29: return "set_display_page()";
    case 32: return "allocate_low()";
    case 33: return "free_low()";
    case 34: return "dos_interrupt()";
    case 36: return "use_vesa()";
    default: return nullptr;
    }
}

// Codes that must leave the trace screen before they run. Codes 2, 11, 18 and 34 are also in
// unsupported_name, so they leave it first and then fail.
bool screen_first(int code) {
    switch (code) {
    case 2: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 14:
    case 15: case 18: case 24: case 25: case 26: case 34: case 54: case 58: case 59:
        return true;
    default:
        return false;
    }
}


// Copies memory in the machine's own byte order, one element per byte; elements count from 1,
// hence i + 1. On a little-endian machine the double 1.0 gives {0, 0, 0, 0, 0, 0, 240, 63}.
object bytes_of(const void *p, int n) {
    s1 *s = NewS1(n);
    const uint8_t *b = (const uint8_t *)p;
    for (int i = 0; i < n; i++) Elems(s)[i + 1] = b[i];
    return MakeSeq(s);
}

// The inverse of bytes_of. Requiring exactly n elements means p is completely filled before the
// caller reads it. Just the low 8 bits of an element are kept: 256 is stored as 0 and -1 as 255.
void from_bytes(object s, void *p, int n) {
    if (!IsSequence(s)) RTFatal("in machine_func a sequence was expected, not an atom");
    if (SeqPtr(s)->length != n) RTFatal("sequence has wrong length");
    uint8_t *b = (uint8_t *)p;
    for (int i = 0; i < n; i++) b[i] = (uint8_t)get_int(Elems(SeqPtr(s))[i + 1]);
}


// Sizes from 0 to 2^32 are accepted, a double being truncated first. A size outside that range, or
// a failed malloc, gives address 0 instead of stopping the run; a sequence is an error.
object allocate_executable(object n) {
    int64_t size = IsInt(n) ? n : IsAtom(n) ? trunc_to_int64(DblValue(n)) : -1;
    if (IsSequence(n)) IntegerExpected("allocate");
    if (size < 0 || size > ((int64_t)1 << 32)) return 0;
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    char *p = (char *)malloc((size_t)size ? (size_t)size : 1);
    if (!p) return 0;
    // Every page the block touches may hold machine code the program calls.
    uintptr_t first = (uintptr_t)p & ~(uintptr_t)(pagesize - 1);
    // mprotect works on whole pages, so the start is rounded down and the end up. With 4096-byte
    // pages, a block at 0x5010 of 0x2000 bytes covers 0x5000 up to 0x8000, three pages.
    uintptr_t last = ((uintptr_t)p + (size_t)size + pagesize - 1) & ~(uintptr_t)(pagesize - 1);
    mprotect((void *)first, last - first, PROT_READ | PROT_WRITE | PROT_EXEC);
    return address_atom(p);
}

object builtin_service(int code, object arg) {
    switch (code) {
    case 0:
        return NewDouble(3200000000.0);
    case 1: case 38: case 15: case 24: case 54:
        return 1;
    case 5:
        get_int(arg);
        return 0;
    case 6:
        get_int(arg);
        return 1;
    case 7:
        return Wrap(arg);
    case 8:
        do_scroll(get_int(machine_element(arg, 2)), get_int(machine_element(arg, 3)), get_int(machine_element(arg, 1)));
        return 1;
    case 9:
        return SetTColor(arg);
    case 10:
        return SetBColor(arg);
    case 12:
        return NewConfig();
    case 14:
        return -1;
    case 16:
        return allocate_executable(arg);
    // Address 0, which a failed allocation returns, is harmless here because free ignores null.
    case 17:
        free(atom_address("free", arg));
        return 1;
    case 23: {
        // Up to 256 characters, each up to four bytes of UTF-8.
        char buf[4 * 256 + 1];
        // Outside a UTF-8 world a character is one byte, so 257 leaves room for 256 and the
        // terminator. In a UTF-8 world bytes don't tell the character count, so the limit is
        // checked again after conversion.
        if (!getcwd(buf, in_utf8_world() ? sizeof buf : 257)) RTFatal("current directory not available");
        object dir = text_from_system(buf);
        if (SeqPtr(dir)->length > 256) {
            DeRef1(dir);
            RTFatal("current directory not available");
        }
        return dir;
    }
    case 25:
        return _gettextposition();
    case 30: case 55:
        return 0;
    case 31:
        if (get_int(arg) != 0) not_supported("set_active_page");
        return 1;
    case 35: {
        int32_t s = get_int(arg);
        // Wrapping arithmetic: any 32-bit seed is accepted.
        seed1 = (int32_t)((uint32_t)s + 1u);
        seed2 = (int32_t)(998u - (uint32_t)s);
        // The generator's seeds are kept away from zero. Seed 0 gives 1 and 998; -1 would make
        // seed1 zero and 998 would make seed2 zero, and each becomes 1.
        if (seed1 == 0) seed1 = 1;
        if (seed2 == 0) seed2 = 1;
        return 1;
    }
    case 42:
        allow_break = get_int(arg);
        return 1;
    // Reading the count also clears it, so a call reports the interrupts since the previous one.
    case 43: {
        int n = control_c_count;
        control_c_count = 0;
        return n;
    }
    case 44:
        return memory_copy(machine_element(arg, 1), machine_element(arg, 2), machine_element(arg, 3));
    case 45:
        return memory_set(machine_element(arg, 1), machine_element(arg, 2), machine_element(arg, 3));
    case 46: {
        double v = machine_atom(arg);
        return bytes_of(&v, 8);
    }
    case 47: {
        double v;
        from_bytes(arg, &v, 8);
        return NewDouble(v);
    }
    // The value is rounded to single precision before its bytes are taken, so 0.1 does not come
    // back from code 49 as the same double.
    case 48: {
        float f = (float)machine_atom(arg);
        return bytes_of(&f, 4);
    }
    case 49: {
        float f;
        from_bytes(arg, &f, 4);
        return NewDouble((double)f);
    }
    case 53:
        return 3;
    case 63: {
        if (!IsSequence(arg) || SeqPtr(arg)->length > 1039) return 0;
        return chdir(system_text(arg).c_str()) == 0;
    }
    case 64: {
        // A negative count sleeps not at all (not ~136 years).
        int32_t seconds = get_int(arg);
        if (seconds > 0) sleep((unsigned)seconds);
        return 1;
    }
    case 67: {
        // The generator's state: read with an atom, restored from {seed1, seed2}.
        if (IsSequence(arg)) {
            seed1 = get_int(machine_element(arg, 1));
            seed2 = get_int(machine_element(arg, 2));
            if (seed1 == 0) seed1 = 1;
            if (seed2 == 0) seed2 = 1;
            return 1;
        }
        s1 *state = NewS1(2);
        Elems(state)[1] = MakeInt64(seed1);
        Elems(state)[2] = MakeInt64(seed2);
        return MakeSeq(state);
    }
    case 83:
        // The world the program lives in, for library code that meets C or
        // the system: 1 when every text edge speaks UTF-8.
        return in_utf8_world() ? 1 : 0;
    case 84: {
        // A library routine's own failure, reported as every run-time
        // error is: the message, the line of the call, "ex.err".
        if (!IsSequence(arg)) RTFatal("machine_proc/func: argument has the wrong shape");
        // The extra byte is for the terminator that a C string needs.
        std::string message((size_t)SeqPtr(arg)->length + 1, '\0');
        MakeCString(message.data(), arg);
        // The text is passed as an argument, not as the format, so a % in it is printed as it
        // stands; at most 900 bytes are shown.
        RTFatal("%.900s", message.c_str());
    }
    case 85: {
        // How walk_dir sees a directory: {1 when the name is a symbolic
        // link else 0, the canonical path or -1 when it has none}, or -1
        // when the name is not there.
        std::string name = system_text(arg);
        struct stat st;
        // lstat looks at the link itself, so a link whose target is gone is still found and gives
        // {1, -1}; stat would report it as absent.
        if (lstat(name.c_str(), &st) != 0) return -1;
        char *canonical = realpath(name.c_str(), nullptr);
        s1 *result = NewS1(2);
        Elems(result)[1] = S_ISLNK(st.st_mode) ? 1 : 0;
        Elems(result)[2] = canonical ? text_from_system(canonical) : -1;
        // realpath with a null buffer allocates its result, which is released once its text has
        // been converted; after a failure this frees null, which does nothing.
        free(canonical);
        return MakeSeq(result);
    }
    default:
        return machine_io(code, arg);
    }
}

}  // namespace

// Only the upper bound is tested, so i must be at least 1; element 0 is not part of the sequence.
object machine_element(object s, int i) {
    if (!IsSequence(s) || SeqPtr(s)->length < i) RTFatal("machine_proc/func: argument has the wrong shape");
    return Elems(SeqPtr(s))[i];
}

void machine_atom_expected() { RTFatal("in machine_func an atom was expected, not a sequence"); }

double machine_atom(object a) {
    if (IsInt(a)) return (double)a;
    if (IsAtom(a)) return DblValue(a);
    machine_atom_expected();
}

void machine_not_supported(int code) { RTFatal("machine_proc/func(%d,...) not supported", code); }

void set_machine_service(int code, machine_service service) {
    if (code < 0 || code > MAX_SERVICE) RTFatal("machine service %d is not in 0..%d", code, MAX_SERVICE);
    services[code] = service;
}

object machine(object code, object arg) {
    int c;
    if (IsInt(code)) {
        c = code;
    } else if (IsAtom(code)) {
        double v = DblValue(code);
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too. It also keeps the conversion to int below within range; 2.7 becomes 2.
        if (!(v >= 0.0 && v < 1073741823.0))
            RTFatal("the first argument of machine_proc/func must be a small positive integer");
        c = (int)v;
    } else {
        RTFatal("the first argument of machine_proc/func must be an integer");
    }
    // This must come before the table is indexed. Integer codes reach it without the range test
    // that doubles go through, so a negative one is caught here.
    if (c < 0 || c > MAX_SERVICE || c == 39 || c == 40 || c == 41) machine_not_supported(c);
    if (screen_first(c) && leave_trace_screen) leave_trace_screen();
    if (const char *name = unsupported_name(c)) not_supported(name);
    if (services[c]) return services[c](arg);
    return builtin_service(c, arg);
}

// memset uses just the low 8 bits of the byte value, so 321 fills with 65.
int memory_set(object address, object byte, object count) {
    void *p = atom_address("mem_set", address);
    uint32_t b = get_pos_int("mem_set", byte);
    uint32_t n = get_pos_int("mem_set", count);
    memset(p, (int)b, n);
    return 1;
}

int memory_copy(object dest, object src, object count) {
    void *d = atom_address("mem_copy", dest);
    void *s = atom_address("mem_copy", src);
    uint32_t n = get_pos_int("mem_copy", count);
    // memmove allows the two ranges to overlap, which memcpy does not.
    memmove(d, s, n);
    return 1;
}

void Pixel() { not_supported("pixel()"); }
object Get_Pixel() { not_supported("get_pixel()"); }

void Machine_Handler(int) {
    RTFatal("A machine-level exception occurred during execution of this statement");
}

// A double holds integers exactly up to 2^53, so an address below that survives the trip through
// atom_address unchanged.
object address_atom(const void *p) {
    uintptr_t a = (uintptr_t)p;
    if (a <= (uintptr_t)MAXINT) return (object)a;
    return NewDouble((double)a);
}

void *atom_address(const char *name, object a) {
    if (IsInt(a)) return (void *)(intptr_t)a;
    if (IsAtom(a)) return (void *)(uintptr_t)trunc_to_int64(DblValue(a));
    IntegerExpected(name);
}
