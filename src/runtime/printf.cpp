// The format language of `printf` and `sprintf`.
//
// A conversion is "%", a run of the characters 0-9 . + - (flags, width and
// precision, as C reads them), and one of d x o e f g s. Each conversion
// takes the next element of the value list, or the value itself when that
// is an atom. The C library formats each conversion into a buffer sized to
// its result, so no width or precision can overflow anything.
#include "runtime/printf.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/print.h"
#include "runtime/print_platform.h"
#include "runtime/text_edges.h"
#include "values/failure.h"

namespace {

// Literal text is written in runs of at most this many characters.
constexpr int LITERAL_RUN = 99;

// A growable byte buffer that lives for the run: printf is hot, so the
// common short conversion costs no allocation.
struct grow_buffer {
    char *bytes = nullptr;
    size_t capacity = 0;
    char *reserve(size_t n) {
        if (n > capacity) {
            size_t c = capacity ? capacity : 256;
            while (c < n) c = c > SIZE_MAX / 2 ? n : c * 2;
            char *p = (char *)realloc(bytes, c);
            if (!p) SpaceNeeded();
            bytes = p;
            capacity = c;
        }
        return bytes;
    }
};

grow_buffer converted;  // one conversion's text
grow_buffer string_arg; // the C string of a "%s" value

// Formats one conversion; the result stays valid until the next call. Null
// when the result would be longer than C's formatting can count (width and
// precision within its range, but their sum beyond it).
const char *format_one(const char *c_format, ...) PRINTF_LIKE(1, 2);
const char *format_one(const char *c_format, ...) {
    char *buf = converted.reserve(256);
    va_list ap;
    va_start(ap, c_format);
    errno = 0;
    int n = vsnprintf(buf, converted.capacity, c_format, ap);
    va_end(ap);
    if (n < 0 && errno == EOVERFLOW) return nullptr;
    // Otherwise a negative count means no memory for the result.
    if (n < 0) SpaceNeeded();
    if ((size_t)n >= converted.capacity) {
        buf = converted.reserve((size_t)n + 1);
        va_start(ap, c_format);
        n = vsnprintf(buf, (size_t)n + 1, c_format, ap);
        va_end(ap);
        if (n < 0) SpaceNeeded();
    }
    return buf;
}

// The flags, width and precision as C's formatted output accepts them:
// [-+0]* [1-9][0-9]* ( "." [0-9]* )?. Anything else of the allowed
// characters ("5-3", "1.2.3") is not a conversion C accepts.
// *too_large names the part whose number C cannot take (beyond its int
// range), or is null.
bool c_accepts(const std::string &middle, const char **too_large) {
    size_t i = 0, n = middle.size();
    *too_large = nullptr;
    // The digits from i on, as far as they go; true when their number
    // exceeds what C's int holds.
    auto beyond_int = [&]() {
        long long v = 0;
        bool over = false;
        for (; i < n && middle[i] >= '0' && middle[i] <= '9'; i++) {
            v = v * 10 + (middle[i] - '0');
            if (v > INT_MAX) {
                over = true;
                v = INT_MAX;
            }
        }
        return over;
    };
    while (i < n && (middle[i] == '-' || middle[i] == '+' || middle[i] == '0')) i++;
    if (beyond_int()) *too_large = "width";
    if (i < n && middle[i] == '.') {
        i++;
        if (beyond_int() && !*too_large) *too_large = "precision";
    }
    return i == n;
}

// The middle part with its precision removed.
std::string without_precision(const std::string &middle) {
    size_t dot = middle.find('.');
    return dot == std::string::npos ? middle : middle.substr(0, dot);
}

// The C format of one conversion: "%", the middle part, the conversion.
std::string c_format(const std::string &middle, const char *conversion) {
    std::string f;
    f.reserve(middle.size() + 4);
    f += '%';
    f += middle;
    f += conversion;
    return f;
}

struct printf_run {
    FILE *out;
    bool building;  // sprintf
    char literal[LITERAL_RUN + 1];
    int literal_len = 0;

    void write(const char *text) { screen_output(out, text); }

    void flush_literal() {
        if (literal_len == 0) return;
        literal[literal_len] = 0;
        write(literal);
        literal_len = 0;
    }
    void add_literal(char c) {
        literal[literal_len++] = c;
        if (literal_len == LITERAL_RUN) flush_literal();
    }
    // A character CP866 lacks (or a byte of the byte band) in the format.
    void add_band(object c) {
        flush_literal();
        screen_output_character(out, c);
    }
    void string_with_bands(const std::string &middle, object v);

    // Fails with what was gathered so far on its way out.
    [[noreturn]] void fail(const std::string &message) {
        flush_literal();
        flush_screen();
        RTFatal("%s", message.c_str());
    }

    void convert(const std::string &directive, object v);
    // Writes one conversion's text, or fails when C could not count it.
    void write_converted(const std::string &directive, const char *text) {
        if (!text) fail("format width is too large (" + directive + ")");
        write(text);
    }
};

bool holds_band(object v) {
    if (IsAtom(v)) return is_band_element(v);
    const s1 *s = SeqPtr(v);
    const object *e = Elems(s);
    for (int i = 1; i <= s->length; i++)
        if (is_band_element(e[i])) return true;
    return false;
}

// "%s" of a text holding band elements: C would count their bytes, so the
// width and the precision are counted here, in elements (the text ends at
// a 0 element, as a C string does).
void printf_run::string_with_bands(const std::string &middle, object v) {
    bool left = false;
    size_t i = 0;
    while (i < middle.size() && (middle[i] == '-' || middle[i] == '+' || middle[i] == '0')) left |= middle[i++] == '-';
    size_t width = 0, precision = SIZE_MAX;
    for (; i < middle.size() && middle[i] >= '0' && middle[i] <= '9'; i++) width = width * 10 + (size_t)(middle[i] - '0');
    if (i < middle.size() && middle[i] == '.') {
        precision = 0;
        for (i++; i < middle.size(); i++) precision = precision * 10 + (size_t)(middle[i] - '0');
    }
    const object one[2] = {0, v};  // an atom is a text of one character
    const object *e = IsAtom(v) ? one : Elems(SeqPtr(v));
    size_t length = 0, limit = IsAtom(v) ? 1 : (size_t)SeqPtr(v)->length;
    while (length < limit && length < precision && (is_band_element(e[length + 1]) || doChar(e[length + 1]) != 0))
        length++;
    auto pad = [&]() {
        for (size_t k = length; k < width; k++) add_literal(' ');
    };
    if (!left) pad();
    for (size_t k = 1; k <= length; k++) {
        if (is_band_element(e[k]))
            add_band(e[k]);
        else
            add_literal((char)doChar(e[k]));
    }
    if (left) pad();
    flush_literal();
}

void printf_run::convert(const std::string &directive, object v) {
    char conv = directive.back();
    std::string middle = directive.substr(1, directive.size() - 2);
    if (!strchr("dxoefgs", conv) || conv == 0) fail("Unknown printf format (" + directive + ")");
    if (conv != 's' && IsSequence(v)) fail(directive + " format: an atom was expected, not a sequence");

    // A run that C formatting does not accept is written as it stands, as the
    // C library itself writes it.
    const char *too_large;
    if (!c_accepts(middle, &too_large)) {
        write(directive.c_str());
        return;
    }
    if (too_large) fail(std::string("format ") + too_large + " is too large (" + directive + ")");

    switch (conv) {
    case 'd':
        if (IsInt(v) && middle.empty()) {
            char digits[16];
            print_platform::decimal_text(digits, v);
            write(digits);
        } else if (IsInt(v)) {
            write_converted(directive, format_one(c_format(middle, "ld").c_str(), (long)v));
        } else {
            double x = DblValue(v);
            x = printable_double(x);
            if (x >= -2147483648.0 && x <= 2147483647.0)
                write_converted(directive, format_one(c_format(middle, "ld").c_str(), (long)(int32_t)x));
            else
                write_converted(directive, format_one(c_format(without_precision(middle), ".0f").c_str(), x));
        }
        return;
    case 'x':
    case 'o': {
        // Negative numbers show their 32-bit pattern, truncated toward zero
        // as for "d"; those up to 4294967295 are truncated, and beyond it
        // only whole numbers below 2^64 (addresses among them) show their
        // digits.
        uint64_t bits;
        if (IsInt(v)) {
            bits = (uint32_t)v;
        } else {
            double x = DblValue(v);
            if (x >= -2147483648.0 && x < 0.0)
                bits = (uint32_t)(int32_t)x;
            else if (x >= 0.0 && x <= 4294967295.0)
                bits = (uint64_t)x;
            else if (x > 4294967295.0 && x < 18446744073709551616.0 && x == std::floor(x))
                bits = (uint64_t)x;
            else
                fail("number is too big for %x or %o format");
        }
        write_converted(directive, format_one(c_format(middle, conv == 'x' ? "lX" : "lo").c_str(), (unsigned long)bits));
        return;
    }
    case 'e':
    case 'f':
    case 'g': {
        double x = IsInt(v) ? (double)v : DblValue(v);
        x = printable_double(x);
        const char conversion[2] = {conv, 0};
        write_converted(directive, format_one(c_format(middle, conversion).c_str(), x));
        return;
    }
    default: {  // 's'
        if (holds_band(v)) {
            string_with_bands(middle, v);
            return;
        }
        size_t length = IsSequence(v) ? (size_t)SeqPtr(v)->length : 1;
        char *text = string_arg.reserve(length + 1);
        MakeCString(text, v);
        if (middle.empty()) write(text);
        else write_converted(directive, format_one(c_format(middle, "s").c_str(), text));
        return;
    }
    }
}

bool is_spec_char(int c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-'; }

}  // namespace

object EPrintf(object file, object format, object values) {
    printf_run run;
    run.building = file == SPRINTF_FILE_NO;
    if (run.building && collect) {
        // Left by a sprintf that failed (a crash routine may run after it).
        object stale = take_collected();
        DeRef1(stale);
    }
    run.out = write_stream(file);
    buffer_screen();

    if (is_band_element(format)) {
        run.add_band(format);
    } else if (IsAtom(format)) {
        char one[2] = {(char)doChar(format), 0};
        run.write(one);
    } else {
        const s1 *fs = SeqPtr(format);
        const object *fe = Elems(fs);
        const int flen = fs->length;
        const bool listed = IsSequence(values);
        int next_value = 1;
        std::string directive;
        for (int i = 1; i <= flen; i++) {
            if (is_band_element(fe[i])) {
                run.add_band(fe[i]);
                continue;
            }
            int c = doChar(fe[i]);
            if (c != '%') {
                run.add_literal((char)c);
                continue;
            }
            if (i < flen && doChar(fe[i + 1]) == '%') {
                run.add_literal('%');
                i++;
                continue;
            }
            run.flush_literal();
            object v = values;
            if (listed) {
                const s1 *vs = SeqPtr(values);
                if (next_value > vs->length)
                    run.fail(run.building ? "not enough values to print in sprintf()"
                                          : "not enough values to print in printf()");
                v = Elems(vs)[next_value++];
            }
            directive.assign(1, '%');
            for (;;) {
                if (++i > flen) run.fail("format specifier is incomplete (" + directive + ")");
                c = doChar(fe[i]);
                directive.push_back((char)c);
                if (!is_spec_char(c)) break;
            }
            run.convert(directive, v);
        }
    }

    run.flush_literal();
    flush_screen();
    if (run.building) return take_collected();
    return 0;
}
