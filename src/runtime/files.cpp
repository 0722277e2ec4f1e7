// The file table: numbers 0..39 to C streams, with one-entry caches for the
// common case of a loop that reads or writes one file.
#include "runtime/files.h"

#include <fcntl.h>
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "terminal/screen.h"
#include "values/failure.h"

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
    char name_text[MAX_FILE_NAME + 1];
    MakeCString(name_text, name);
    if (strcasecmp(name_text, "con") == 0) con_was_opened = 1;
    FILE *f = long_fopen(name_text, m->c_mode);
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

FILE *read_stream(object n) {
    if (n == last_r_file_no) return last_r_file_ptr;
    FILE *f = which_file(n, ACCESS_READ);
    last_r_file_no = IsInt(n) ? n : NOVALUE;
    last_r_file_ptr = f;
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

}  // namespace

object EGets(object n) {
    FILE *f = prepare_read(n);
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
    if (typed) record_typed_text(chunk, (size_t)len);
    object line;
    if (len == LINE_CHUNK && chunk[len - 1] != '\n') {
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
    int c = getc_unlocked(f);
    if (c == EOF) return -1;
    if (f == stdin && in_from_keyb) {
        char typed = (char)c;
        record_typed_text(&typed, 1);
    }
    return (unsigned char)c;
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

FILE *long_fopen(const char *path, const char *mode) { return fopen(path, mode); }

int long_open(const char *path, int flags) { return open(path, flags, 0666); }
