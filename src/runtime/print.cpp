// The printer of `print`, `?`, the trace screen and the error report.
//
// Layout rules: no blanks after commas; a line is cut before a sequence that
// would start past `print_width` (cut_line(1)) and after a comma when six
// more columns would not fit (cut_line(6)). In the pretty form a sequence
// holding a non-empty sequence shows one element per line, indented by
// `print_start` + 2 × depth.
#include "runtime/print.h"

#include <climits>
#include <cstring>
#include <vector>

#include "runtime/print_platform.h"
#include "runtime/printf.h"

FILE *print_file = nullptr;
int print_lines = 0;
int print_width = 0;
int print_chars = 0;
int print_start = 0;
int print_level = 0;
int print_pretty = 0;
int show_ascii = 0;

using print_platform::is_screen;

namespace {

// print_chars saturates here, so that a flat `print` of billions of
// characters never wraps the counter (the plain form's width is INT_MAX).
constexpr int CHARS_CEILING = INT_MAX - 64;

inline bool stopped() { return print_chars < 0; }

inline void count_chars(size_t n) {
    if (print_chars < 0) return;
    if (n >= (size_t)(CHARS_CEILING - print_chars))
        print_chars = CHARS_CEILING;
    else
        print_chars += (int)n;
}

// Writes a piece and counts its columns.
void put(const char *text, size_t len) {
    screen_output(print_file, text);
    count_chars(len);
}

void stop_printing() { print_chars = -1; }

const char SPACES[] = "                                                                ";

// n blanks; counted in print_chars only when asked.
void put_spaces(long long n, bool counted) {
    const long long run = (long long)sizeof SPACES - 1;
    while (n > 0) {
        long long k = n < run ? n : run;
        screen_output(print_file, SPACES + (run - k));
        if (counted) count_chars((size_t)k);
        n -= k;
    }
}

void print_atom(object x) {
    char buf[40];
    if (IS_ATOM_INT(x)) {
        int n = print_platform::decimal_text(buf, x);
        put(buf, (size_t)n);
        if (show_ascii && x >= 32 && x <= 126) count_chars((size_t)show_ascii_char(print_file, x));
    } else {
        int n = snprintf(buf, sizeof buf, "%.10g", DBL_VAL(x));
        put(buf, (size_t)n);
    }
}

bool holds_nonempty_sequence(const s1 *s) {
    const object *e = Elems(s);
    for (int i = 1; i <= s->length; i++)
        if (IS_SEQUENCE(e[i]) && SEQ_PTR(e[i])->length > 0) return true;
    return false;
}

// One open sequence of the walk. Nesting is kept on the heap, not the C
// stack, so a sequence nested a million deep prints without overflowing it.
struct open_sequence {
    const s1 *seq;
    int next;     // element to print next
    bool broken;  // one element a line
};

std::vector<open_sequence> walk;

// Starts a sequence: cuts the line if needed and writes "{" (and "}" when it
// is empty). Returns true when a frame was pushed for its elements.
bool open(object x) {
    cut_line(1);
    if (stopped()) return false;
    const s1 *s = SEQ_PTR(x);
    bool broken = print_pretty && holds_nonempty_sequence(s);
    put("{", 1);
    if (s->length == 0) {
        put("}", 1);
        return false;
    }
    print_level++;
    walk.push_back({s, 1, broken});
    return true;
}

}  // namespace

void rPrint(object x) {
    if (print_lines == 0) return;
    if (IS_ATOM(x)) {
        print_atom(x);
        return;
    }
    size_t base = walk.size();
    if (!open(x)) return;
    while (walk.size() > base) {
        open_sequence &top = walk.back();
        if (top.next > top.seq->length) {
            bool broken = top.broken;
            walk.pop_back();
            print_level--;
            if (broken) {
                indent();
                if (stopped()) break;
            }
            put("}", 1);
            if (walk.size() == base) break;
        } else {
            object e = Elems(top.seq)[top.next];
            if (top.broken) {
                indent();
                if (stopped()) break;
            }
            if (IS_ATOM(e)) {
                print_atom(e);
            } else {
                if (open(e)) continue;  // its elements first
                if (stopped()) break;
            }
        }
        // An element of the sequence now on top has been printed whole.
        open_sequence &parent = walk.back();
        if (parent.next < parent.seq->length) {
            put(",", 1);
            cut_line(6);
            if (stopped()) break;
        }
        parent.next++;
    }
    walk.resize(base);
    // Give back what a very deep sequence made the walk take.
    if (base == 0 && walk.capacity() > 65536) std::vector<open_sequence>().swap(walk);
}

void cut_line(int n) {
    if (print_lines == 0 || stopped() || (long long)print_chars + n <= print_width) return;
    print_chars = 0;
    if (is_screen(print_file) && print_pretty) {
        put("\n", 0);
        if (--print_lines == 0) the_end();
    } else if (--print_lines == 0) {
        put("...", 0);
        stop_printing();
    } else {
        put("\n", 0);
    }
}

void indent() {
    if (print_lines <= 0 || stopped()) return;
    if (print_chars > 0) {
        put("\n", 0);
        print_chars = 0;
    }
    put_spaces((long long)print_start + 2LL * print_level, true);
    if (--print_lines == 0) the_end();
}

void the_end() {
    if (!is_screen(print_file) || !print_pretty) {
        put("...", 0);
        stop_printing();
        return;
    }
    screen_output(print_file, "\n");
    screen_output(print_file, "* Press Enter to continue, or q to quit\n");
    screen_output(print_file, "\n");
    flush_screen();
    int key = get_key(1);
    buffer_screen();
    // No key can come once standard input has ended: stop as for 'q'.
    if (key == 'q' || key == 'Q' || key < 0) {
        stop_printing();
        return;
    }
    ClearScreen();
    put_spaces(print_chars, false);
    print_lines = line_max - 5 > 0 ? line_max - 5 : 1;
}

int show_ascii_char(FILE *stream, int c) {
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
    print_file = write_stream(file);
    print_pretty = pretty;
    print_width = pretty ? col_max - 8 : INT_MAX;
    print_lines = INT_MAX;
    print_chars = 0;
    print_start = 0;
    print_level = 0;
    show_ascii = 0;
    buffer_screen();
    rPrint(x);
    flush_screen();
    if (pretty) screen_output(print_file, "\n");
}

void Print(FILE *stream, object x, int lines, int width, int start, int pretty) {
    print_file = stream;
    print_chars = start;
    print_start = start + 1;
    print_lines = lines;
    print_width = width;
    print_pretty = pretty;
    print_level = 0;
    show_ascii = stream != stderr;
    buffer_screen();
    rPrint(x);
    flush_screen();
}
