// The printer of `print`, `?`, the trace screen and the error report.
//
// Layout rules: no blanks after commas; a line is cut before a sequence that
// would start past the width (cut_line(1)) and after a comma when six
// more columns would not fit (cut_line(6)). In the pretty form a sequence
// holding a non-empty sequence shows one element per line, indented by
// the base indentation + 2 × depth.
#include "runtime/print.h"

#include <climits>
#include <cstring>

#include "runtime/print_platform.h"
#include "runtime/printf.h"
#include "values/cp866.h"
#include "values/text_world.h"

using print_platform::is_screen;

namespace {

// chars saturates here, so that a flat `print` of billions of characters
// never wraps the counter (the plain form's width is INT_MAX).
constexpr int CHARS_CEILING = INT_MAX - 64;

inline bool stopped(const print_state &p) { return p.chars < 0; }

inline void count_chars(print_state &p, size_t n) {
    if (p.chars < 0) return;
    if (n >= (size_t)(CHARS_CEILING - p.chars))
        p.chars = CHARS_CEILING;
    else
        p.chars += (int)n;
}

// Writes a piece and counts its columns.
void put(print_state &p, const char *text, size_t len) {
    screen_output(p.file, text);
    count_chars(p, len);
}

void stop_printing(print_state &p) { p.chars = -1; }

const char SPACES[] = "                                                                ";

// n blanks; counted in chars only when asked.
void put_spaces(print_state &p, long long n, bool counted) {
    const long long run = (long long)sizeof SPACES - 1;
    while (n > 0) {
        long long k = n < run ? n : run;
        screen_output(p.file, SPACES + (run - k));
        if (counted) count_chars(p, (size_t)k);
        n -= k;
    }
}

void print_atom(print_state &p, object x) {
    char buf[40];
    if (IsInt(x)) {
        int n = print_platform::decimal_text(buf, x);
        put(p, buf, (size_t)n);
        if (p.show_ascii && (shows_as_character(x) || (in_unicode_band(x) && in_utf8_world() && !is_screen(p.file))))
            count_chars(p, (size_t)show_ascii_char(p.file, x));
    } else {
        int n = snprintf(buf, sizeof buf, "%.10g", printable_double(DblValue(x)));
        put(p, buf, (size_t)n);
    }
}

bool holds_nonempty_sequence(const s1 *s) {
    const object *e = Elems(s);
    for (int i = 1; i <= s->length; i++)
        if (IsSequence(e[i]) && SeqPtr(e[i])->length > 0) return true;
    return false;
}

// Starts a sequence: cuts the line if needed and writes "{" (and "}" when it
// is empty). Returns true when a frame was pushed for its elements.
bool open(print_state &p, object x) {
    cut_line(p, 1);
    if (stopped(p)) return false;
    const s1 *s = SeqPtr(x);
    bool broken = p.pretty && holds_nonempty_sequence(s);
    put(p, "{", 1);
    if (s->length == 0) {
        put(p, "}", 1);
        return false;
    }
    p.level++;
    p.walk.push_back({s, 1, broken});
    return true;
}

}  // namespace

void rPrint(print_state &p, object x) {
    if (p.lines == 0) return;
    if (IsAtom(x)) {
        print_atom(p, x);
        return;
    }
    std::vector<print_state::open_sequence> &walk = p.walk;
    size_t base = walk.size();
    if (!open(p, x)) return;
    while (walk.size() > base) {
        print_state::open_sequence &top = walk.back();
        if (top.next > top.seq->length) {
            bool broken = top.broken;
            walk.pop_back();
            p.level--;
            if (broken) {
                indent(p);
                if (stopped(p)) break;
            }
            put(p, "}", 1);
            if (walk.size() == base) break;
        } else {
            object e = Elems(top.seq)[top.next];
            if (top.broken) {
                indent(p);
                if (stopped(p)) break;
            }
            if (IsAtom(e)) {
                print_atom(p, e);
            } else {
                if (open(p, e)) continue;  // its elements first
                if (stopped(p)) break;
            }
        }
        // An element of the sequence now on top has been printed whole.
        print_state::open_sequence &parent = walk.back();
        if (parent.next < parent.seq->length) {
            put(p, ",", 1);
            cut_line(p, 6);
            if (stopped(p)) break;
        }
        parent.next++;
    }
    walk.resize(base);
}

void cut_line(print_state &p, int n) {
    if (p.lines == 0 || stopped(p) || (long long)p.chars + n <= p.width) return;
    p.chars = 0;
    if (is_screen(p.file) && p.pretty) {
        put(p, "\n", 0);
        if (--p.lines == 0) the_end(p);
    } else if (--p.lines == 0) {
        put(p, "...", 0);
        stop_printing(p);
    } else {
        put(p, "\n", 0);
    }
}

void indent(print_state &p) {
    if (p.lines <= 0 || stopped(p)) return;
    if (p.chars > 0) {
        put(p, "\n", 0);
        p.chars = 0;
    }
    put_spaces(p, (long long)p.start + 2LL * p.level, true);
    if (--p.lines == 0) the_end(p);
}

void the_end(print_state &p) {
    if (!is_screen(p.file) || !p.pretty) {
        put(p, "...", 0);
        stop_printing(p);
        return;
    }
    screen_output(p.file, "\n");
    screen_output(p.file, "* Press Enter to continue, or q to quit\n");
    screen_output(p.file, "\n");
    flush_screen();
    int key = get_key(1);
    buffer_screen();
    // No key can come once standard input has ended: stop as for 'q'.
    if (key == 'q' || key == 'Q' || key < 0) {
        stop_printing(p);
        return;
    }
    ClearScreen();
    put_spaces(p, p.chars, false);
    p.lines = line_max - 5 > 0 ? line_max - 5 : 1;
}

int show_ascii_char(FILE *stream, int c) {
    if (in_unicode_band(c) && !is_screen(stream)) {
        // A report of a UTF-8 program: the character itself.
        screen_output(stream, "'");
        screen_output_character(stream, c);
        screen_output(stream, "'");
        return 3;
    }
    if (!is_screen(stream) || !print_platform::colour_screen()) {
        char quoted[4] = {'\'', (char)c, '\'', 0};
        screen_output(stream, quoted);
        return 3;
    }
    int was_buffered = !must_flush;
    flush_screen();
    SetTColor(13);
    char shown[2] = {c == ' ' ? (char)254 : (char)c, 0};
    screen_output(stream, shown);
    SetTColor(15);
    if (was_buffered) buffer_screen();
    return 1;
}

void StdPrint(object file, object x, int pretty) {
    if (file == SPRINTF_FILE_NO) CheckFileNumber(file);  // not a file of print
    print_state p;
    p.file = write_stream(file);
    p.pretty = pretty;
    p.width = pretty ? col_max - 8 : INT_MAX;
    p.lines = INT_MAX;
    buffer_screen();
    rPrint(p, x);
    flush_screen();
    if (pretty) screen_output(p.file, "\n");
}

bool Print(FILE *stream, object x, int lines, int width, int start, int pretty) {
    print_state p;
    p.file = stream;
    p.chars = start;
    p.start = start + 1;
    p.lines = lines;
    p.width = width;
    p.pretty = pretty;
    p.show_ascii = stream != stderr;
    buffer_screen();
    rPrint(p, x);
    flush_screen();
    return stopped(p);
}
