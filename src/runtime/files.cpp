// The file table: numbers 0..39 to C streams, with one-entry caches for the
// common case of a loop that reads or writes one file.
#include "runtime/files.h"

#include <fcntl.h>
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/text_edges.h"
#include "terminal/edited_line.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"
#include "values/failure.h"
#include "values/utf8.h"

file_info user_file[MAX_USER_FILE];
object last_r_file_no = NOVALUE;
FILE *last_r_file_ptr = nullptr;
object last_w_file_no = NOVALUE;
FILE *last_w_file_ptr = nullptr;

namespace {

[[noreturn]] COLD void invalid_open_mode() { RTFatal("invalid open mode"); }

constexpr int MAX_FILE_NAME = 254;
constexpr int SPRINTF_NUMBER = -9999999;
constexpr int LINE_CHUNK = 1040;

struct open_mode {
    const char *name;    // as the program writes it
    const char *c_mode;  // as fopen wants it
    int access;
};
constexpr open_mode open_modes[] = {
    {"r", "r", ACCESS_READ},     {"rb", "rb", ACCESS_READ},     {"w", "w", ACCESS_WRITE},
    {"wb", "wb", ACCESS_WRITE},  {"a", "a", ACCESS_APPEND},     {"ab", "ab", ACCESS_APPEND},
    {"u", "r+", ACCESS_UPDATE},  {"ub", "r+b", ACCESS_UPDATE},
};

// A line read through the C library's line reader; kept between calls so
// that reading a file line by line does not allocate per line.
char *line_buffer = nullptr;
size_t line_capacity = 0;

bool is_standard_stream(FILE *f) { return f == stdin || f == stdout || f == stderr; }

// A text-mode file of a UTF-8 program: written as UTF-8, read decoded.
FILE *open_text_file(const char *path, const char *c_mode) {
    int flags = c_mode[0] == 'r' ? (c_mode[1] == '+' ? O_RDWR : O_RDONLY)
              : c_mode[0] == 'w' ? O_WRONLY | O_CREAT | O_TRUNC
                                 : O_WRONLY | O_CREAT | O_APPEND;
    int fd = long_open(path, flags);
    if (fd < 0) return nullptr;
    return open_utf8_text_stream(fd, c_mode);
}

// The standard streams' numbers follow EnterWorld's new streams.
void take_standard_streams() {
    user_file[0].stream = stdin;
    if (user_file[1].access) user_file[1].stream = stdout;
    if (user_file[2].access) user_file[2].stream = stderr;
    last_r_file_no = last_w_file_no = NOVALUE;
    last_r_file_ptr = last_w_file_ptr = nullptr;
}

bool output_lost = false;  // said once: later failures of the same kind add nothing

// The file number of a stream being written, -1 when the program has none.
int number_of(FILE *f) {
    if (f == stdout) return 1;
    for (int fn = 3; fn < MAX_USER_FILE; fn++)
        if (user_file[fn].access != 0 && user_file[fn].stream == f) return fn;
    return -1;
}

void lost_output_text(char *text, size_t size, int fn, int err) {
    int n = snprintf(text, size, "can't write to file %d", fn);
    if (err && n > 0 && (size_t)n < size) snprintf(text + n, size - (size_t)n, " (%s)", strerror(err));
}

void lost_output(int fn, int err) {
    if (output_lost) return;
    output_lost = true;
    if (err == EPIPE) Cleanup(1);
    char text[200];
    lost_output_text(text, sizeof text, fn, err);
    RTFatal("%s", text);
}

// Before the keyboard is read, everything written so far must be visible.
void show_output_before_reading() {
    flush_screen();
    fflush(stdout);
}

}  // namespace

void TakeStandardStreams() { take_standard_streams(); }

void InitFiles() {
    for (auto &f : user_file) f = {nullptr, 0};
    user_file[0] = {stdin, ACCESS_READ};
    user_file[1] = {stdout, ACCESS_WRITE};
    user_file[2] = {stderr, ACCESS_WRITE};
    last_r_file_no = last_w_file_no = NOVALUE;
    last_r_file_ptr = last_w_file_ptr = nullptr;
}

object EOpen(object name, object mode) {
    if (!IsSequence(mode)) RTFatal("open mode must be a sequence");
    if (!IsSequence(name)) RTFatal("device or file name must be a sequence");
    if (SeqPtr(name)->length > MAX_FILE_NAME) RTFatal("file name for open() is too long");
    if (SeqPtr(mode)->length > 3) invalid_open_mode();
    char mode_text[4];
    MakeCString(mode_text, mode);
    const open_mode *m = nullptr;
    for (const auto &candidate : open_modes)
        if (strcmp(candidate.name, mode_text) == 0) m = &candidate;
    if (!m) invalid_open_mode();
    int fn = 3;
    while (fn < MAX_USER_FILE && user_file[fn].access != 0) fn++;
    if (fn == MAX_USER_FILE) RTFatal("can't open -- too many open files");
    std::string name_text = system_text(name);
    if (strcasecmp(name_text.c_str(), "con") == 0) con_was_opened = 1;
    FILE *f = in_utf8_world() && !strchr(m->c_mode, 'b') ? open_text_file(name_text.c_str(), m->c_mode)
                                                         : long_fopen(name_text.c_str(), m->c_mode);
    if (!f) return -1;
    user_file[fn] = {f, m->access};
    return fn;
}

int CheckFileNumber(object n) {
    int fn;
    if (IsInt(n))
        fn = n;
    else if (IsAtom(n))
        fn = trunc_to_int32(DblValue(n));
    else
        RTFatal("file number must be an atom");
    if (fn < 0 || fn >= MAX_USER_FILE) RTFatal("bad file number (%ld)", (long)fn);
    return fn;
}

void EClose(object n) {
    last_r_file_no = last_w_file_no = NOVALUE;
    last_r_file_ptr = last_w_file_ptr = nullptr;
    int fn = CheckFileNumber(n);
    file_info &f = user_file[fn];
    if (f.access == 0) return;
    FILE *stream = f.stream;
    bool written = (f.access & ACCESS_WRITE) != 0 && stream != stderr;
    f = {nullptr, 0};
    forget_read_ahead(stream);
    // Output lost at any write shows at the latest here.
    bool failed = written && ferror(stream);
    int err = 0;
    // The standard streams also carry the interpreter's own messages, so
    // closing their numbers only flushes them and takes the number away.
    if ((is_standard_stream(stream) ? fflush(stream) : fclose(stream)) != 0 && written) {
        failed = true;
        err = errno;
    }
    if (failed) lost_output(fn, err);
}

FILE *which_file(object n, int access, int *found) {
    int fn = CheckFileNumber(n);
    const file_info &f = user_file[fn];
    if (found) *found = f.access;
    if (f.access & access) return f.stream;
    if (f.access != 0) RTFatal("wrong file mode for attempted operation");
    RTFatal("file number %d is not open", fn);
}

int NumberOpen() {
    int count = 0;
    for (int fn = 3; fn < MAX_USER_FILE; fn++)
        if (user_file[fn].access != 0) count++;
    return count;
}

namespace {
bool last_r_file_utf8 = false;  // the cached file is a UTF-8 edge
}

FILE *read_stream(object n) {
    if (n == last_r_file_no) return last_r_file_ptr;
    FILE *f = which_file(n, ACCESS_READ);
    last_r_file_no = IsInt(n) ? n : NOVALUE;
    last_r_file_ptr = f;
    last_r_file_utf8 = speaks_utf8(f);
    return f;
}

FILE *write_stream(object n) {
    if (n == last_w_file_no) return last_w_file_ptr;
    FILE *f = n == SPRINTF_NUMBER ? DOING_SPRINTF : which_file(n, ACCESS_WRITE);
    last_w_file_no = IsInt(n) ? n : NOVALUE;
    last_w_file_ptr = f;
    return f;
}

namespace {

// Before reading file n: the program's screen comes back when the read may
// involve it, and a terminal keyboard reads lines with echo.
FILE *prepare_read(object n) {
    if (current_screen != MAIN_SCREEN && leave_trace_screen && IsAtom(n) &&
        might_go_screen(CheckFileNumber(n)))
        leave_trace_screen();
    FILE *f = read_stream(n);
    if (f == stdin && in_from_keyb) {
        // An end of input typed at the keyboard ends one read, not all of them.
        clearerr(stdin);
        show_output_before_reading();
        echo_wait();
    }
    return f;
}

// The echo of a decoded line, as the screen image holds it: one cell a
// character.
void record_typed_line(object line) {
    const s1 *s = SeqPtr(line);
    std::string cells;
    cells.reserve((size_t)s->length);
    for (int i = 1; i <= s->length; i++) cells.push_back((char)doChar(Elems(s)[i]));
    record_typed_text(cells.data(), cells.size());
}

// getc at a UTF-8 edge: one character, whose first byte was `first`. Bytes
// that do not make a UTF-8 character leave the first one to stand for
// itself (CP866). Standard input goes character by character: a reader on
// the other side may be waiting for what it has sent so far.
object finish_character(FILE *f, int first) {
    unsigned char bytes[4] = {(unsigned char)first};
    size_t have = 1;
    char32_t c;
    if (utf8::gather_one(bytes, &have, &c, [f] { return getc_unlocked(f); }) > 0) return utf8::element_of(c);
    clearerr(f);  // an end of file found here is met again by the next read
    while (have > 1) ungetc(bytes[--have], f);
    return first;
}

// A text-mode file of a UTF-8 program is read by getc a line ahead, so that
// the whole line decides, as for gets, whether it is UTF-8 or CP866.
struct line_ahead {
    FILE *stream;
    std::vector<object> elements;
    size_t next;
    bool utf8;  // the line was UTF-8: each element is its UTF-8 form in the file
};
std::vector<line_ahead> lines_ahead;

line_ahead *ahead_of(FILE *f) {
    for (line_ahead &a : lines_ahead)
        if (a.stream == f) return &a;
    return nullptr;
}

object getc_by_line(FILE *f) {
    line_ahead *a = ahead_of(f);
    if (a && a->next < a->elements.size()) return a->elements[a->next++];
    ssize_t n = getline(&line_buffer, &line_capacity, f);
    if (n <= 0) return -1;
    if (!a) {
        lines_ahead.push_back({f, {}, 0, false});
        a = &lines_ahead.back();
    }
    object line = line_from_utf8_edge(line_buffer, (size_t)n);
    const s1 *s = SeqPtr(line);
    a->elements.assign(Elems(s) + 1, Elems(s) + 1 + s->length);
    a->utf8 = utf8::is_valid(std::string_view(line_buffer, (size_t)n));
    a->next = 0;
    DeRef1(line);
    return a->elements[a->next++];
}

// The rest of a line getc read ahead, for gets; -1 when there is none.
object rest_of_line_ahead(FILE *f) {
    line_ahead *a = ahead_of(f);
    if (!a || a->next >= a->elements.size()) return -1;
    size_t count = a->elements.size() - a->next;
    s1 *s = NewS1((int64_t)count);
    for (size_t i = 0; i < count; i++) Elems(s)[i + 1] = a->elements[a->next + i];
    a->next = a->elements.size();
    return MakeSeq(s);
}

}  // namespace

namespace {

// Bytes of standard input the C library has read and not handed out yet:
// the rest of a line getc began must be read from there.
bool stdin_holds_bytes() { return stdin->_IO_read_ptr < stdin->_IO_read_end; }

// A line typed at the terminal with editing, made into what the same line
// read through standard input gives (the stream's conversion, the echo in
// the screen image); 0 when editing is not available, -1 at end of input.
object edited_typed_line() {
    std::string bytes;
    switch (read_edited_line(bytes)) {
    case edited_read::UNAVAILABLE: return 0;
    case edited_read::END: return -1;
    case edited_read::LINE: break;
    }
    if (last_r_file_utf8) {
        object line = line_from_utf8_edge(bytes.data(), bytes.size());
        record_typed_line(line);
        return line;
    }
    std::string text;
    if (stdin_converts)
        utf8::to_cp866_lossy(bytes, text);
    else
        text = std::move(bytes);
    record_typed_text(text.data(), text.size());
    return NewStringN(text.data(), text.size());
}

}  // namespace

object EGets(object n) {
    FILE *f = prepare_read(n);
    if (f == stdin && in_from_keyb && !stdin_holds_bytes()) {
        object line = edited_typed_line();
        if (line != 0) return line;
    }
    if (last_r_file_utf8 && !lines_ahead.empty()) {
        object rest = rest_of_line_ahead(f);
        if (rest != -1) return rest;
    }
    int c = getc_unlocked(f);
    if (c == EOF) return -1;
    // The first LINE_CHUNK bytes are read by hand; a longer line goes on
    // through the C library's line reader, which has no length limit.
    char chunk[LINE_CHUNK];
    int len = 0;
    chunk[len++] = (char)c;
    while (c != '\n' && len < LINE_CHUNK) {
        c = getc_unlocked(f);
        if (c == EOF) break;
        chunk[len++] = (char)c;
    }
    bool typed = f == stdin && in_from_keyb;
    bool utf8 = last_r_file_utf8;
    if (typed && !utf8) record_typed_text(chunk, (size_t)len);
    object line;
    if (utf8) {
        // Decoded as one line: a character is never cut by the chunk.
        if (len == LINE_CHUNK && chunk[len - 1] != '\n') {
            std::string text(chunk, (size_t)len);
            ssize_t rest = getline(&line_buffer, &line_capacity, f);
            if (rest > 0) text.append(line_buffer, (size_t)rest);
            line = line_from_utf8_edge(text.data(), text.size());
        } else {
            line = line_from_utf8_edge(chunk, (size_t)len);
        }
        if (typed) record_typed_line(line);
    } else if (len == LINE_CHUNK && chunk[len - 1] != '\n') {
        ssize_t rest = getline(&line_buffer, &line_capacity, f);
        if (rest < 0) rest = 0;
        if (typed) record_typed_text(line_buffer, (size_t)rest);
        s1 *s = NewS1((int64_t)len + rest);
        object *e = Elems(s);
        for (int i = 0; i < len; i++) e[i + 1] = (unsigned char)chunk[i];
        for (ssize_t i = 0; i < rest; i++) e[len + 1 + i] = (unsigned char)line_buffer[i];
        line = MakeSeq(s);
        c = rest > 0 ? line_buffer[rest - 1] : 0;
    } else {
        line = NewStringN(chunk, (size_t)len);
    }
    return line;
}

object EGetc(object n) {
    FILE *f = prepare_read(n);
    if (last_r_file_utf8 && !is_standard_stream(f)) return getc_by_line(f);
    int c = getc_unlocked(f);
    if (c == EOF) return -1;
    object x = c;
    if (c >= 0x80 && last_r_file_utf8) x = finish_character(f, c);
    if (f == stdin && in_from_keyb) {
        char typed = (char)doChar(x);
        record_typed_text(&typed, 1);
    }
    return x;
}

void output_failed(FILE *f, int err) {
    if (f == stderr) return;
    int fn = number_of(f);
    if (fn >= 0) lost_output(fn, err);
}

int check_program_output(int status, bool failed) {
    if (output_lost) return status;
    flush_screen();
    for (int fn = 1; fn < MAX_USER_FILE; fn++) {
        FILE *f = user_file[fn].stream;
        if (!(user_file[fn].access & ACCESS_WRITE) || f == stderr) continue;
        errno = 0;
        int err = fflush(f) != 0 ? errno : 0;
        if (err == 0 && !ferror(f)) continue;
        if (err == EPIPE) {
            output_lost = true;
            return status ? status : 1;
        }
        if (!failed) lost_output(fn, err);
        // The failure's own report stands; this is one more fact about the run.
        output_lost = true;
        char text[200];
        lost_output_text(text, sizeof text, fn, err);
        screen_output(stderr, text);
        screen_output(stderr, "\n");
        return status;
    }
    return status;
}

int64_t read_ahead_bytes(FILE *f) {
    const line_ahead *a = ahead_of(f);
    if (!a) return 0;
    int64_t bytes = 0;
    for (size_t i = a->next; i < a->elements.size(); i++) {
        char form[4];
        bytes += a->utf8 ? utf8::encode_element(a->elements[i], form) : 1;
    }
    return bytes;
}

void forget_read_ahead(FILE *f) {
    for (size_t i = 0; i < lines_ahead.size(); i++)
        if (lines_ahead[i].stream == f) lines_ahead.erase(lines_ahead.begin() + (ptrdiff_t)i);
}

FILE *long_fopen(const char *path, const char *mode) { return fopen(path, mode); }

int long_open(const char *path, int flags) { return open(path, flags, 0666); }
