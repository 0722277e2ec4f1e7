// The QXENCODING switch and the converting streams.
//
// A converting stream is a C stream whose bytes pass through a conversion on
// their way to or from a descriptor, so every writer (the screen layer,
// the printer, the report writers) stays byte-oriented and one byte stays
// one screen cell.
#include "terminal/text_encoding.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

#include "terminal/screen.h"
#include "values/utf8.h"

encoding_mode qx_encoding = encoding_mode::AUTO;
bool stdin_converts = false, stdout_converts = false, stderr_converts = false;
bool reports_in_utf8 = false;

namespace {

struct converting_fd {
    int fd;
    bool decode_input;  // reads: UTF-8 becomes CP866; otherwise bytes pass as they are
    std::string carry;  // input: the start of a character cut short by a read
    // Output: how many bytes the stream has handed on, and the ranges of
    // them (counted the same way) that were UTF-8 already and pass as they
    // are. Ranges are added in order, so the first is always the next.
    uint64_t handed_on = 0;
    std::deque<std::pair<uint64_t, uint64_t>> raw;
    FILE *stream = nullptr;
    int error = 0;  // output: why the first write or the close failed
};

// The error of the report stream closed last: the C library forgets why a
// write failed once it has dropped the buffer, so the stream keeps it.
int closed_stream_error = 0;

// Every converting stream open, so that a stream can be known for one.
// Never destroyed: streams are still flushed after static destructors run.
std::vector<converting_fd *> &converting = *new std::vector<converting_fd *>;

converting_fd *cookie_of(FILE *f) {
    for (converting_fd *c : converting)
        if (c->stream == f) return c;
    return nullptr;
}

bool write_all(int fd, const char *p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= (size_t)w;
    }
    return true;
}

// A write to a report's descriptor failed: the first reason is kept.
ssize_t write_failed(int &error) {
    if (!error) error = errno;
    return -1;
}

ssize_t write_as_utf8(void *cookie, const char *buf, size_t size) {
    auto *c = (converting_fd *)cookie;
    char out[4096];
    size_t used = 0;
    for (size_t i = 0; i < size; i++) {
        if (used + 3 > sizeof out) {
            if (!write_all(c->fd, out, used)) return write_failed(c->error);
            used = 0;
        }
        uint64_t at = c->handed_on + i;
        if (!c->raw.empty() && at >= c->raw.front().first) {
            out[used++] = buf[i];
            if (at + 1 >= c->raw.front().second) c->raw.pop_front();
            continue;
        }
        used += (size_t)utf8::encode_cp866((unsigned char)buf[i], out + used);
    }
    c->handed_on += size;
    if (used && !write_all(c->fd, out, used)) return write_failed(c->error);
    return (ssize_t)size;
}

// Each character read becomes one byte, so the CP866 text never needs more
// room than the UTF-8 it came from.
ssize_t read_as_cp866(void *cookie, char *buf, size_t size) {
    auto *in = (converting_fd *)cookie;
    if (!in->decode_input) {
        // Bytes converted before the world was settled come first.
        if (!in->carry.empty()) {
            size_t n = in->carry.size() < size ? in->carry.size() : size;
            memcpy(buf, in->carry.data(), n);
            in->carry.erase(0, n);
            return (ssize_t)n;
        }
        for (;;) {
            ssize_t n = read(in->fd, buf, size);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }
    for (;;) {
        char raw[4096];
        size_t room = size < sizeof raw ? size : sizeof raw;
        size_t have = in->carry.size();
        if (room <= have) room = have + 1;
        memcpy(raw, in->carry.data(), have);
        ssize_t n = read(in->fd, raw + have, room - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        std::string text;
        if (n == 0) {
            // The end of input (or of a terminal read that does not wait):
            // an unfinished character is not one.
            if (have) text.assign(have, '?');
            in->carry.clear();
        } else {
            size_t left = utf8::to_cp866_lossy(std::string_view(raw, have + (size_t)n), text);
            in->carry.assign(raw + have + (size_t)n - left, left);
            if (text.empty()) continue;  // only the start of a character so far
        }
        memcpy(buf, text.data(), text.size());
        return (ssize_t)text.size();
    }
}

int seek_fd(void *cookie, off64_t *position, int whence) {
    auto *c = (converting_fd *)cookie;
    off_t at = lseek(c->fd, (off_t)*position, whence);
    if (at < 0) return -1;
    c->carry.clear();
    *position = at;
    return 0;
}

int close_fd(void *cookie) {
    auto *c = (converting_fd *)cookie;
    for (size_t i = 0; i < converting.size(); i++)
        if (converting[i] == c) converting.erase(converting.begin() + (ptrdiff_t)i);
    int r = close(c->fd);
    if (r != 0 && !c->error) c->error = errno;
    closed_stream_error = c->error;
    delete c;
    return r;
}

FILE *converting_stream(int fd, const char *mode, bool decode_input = true) {
    cookie_io_functions_t io{};
    bool reads = mode[0] == 'r' || strchr(mode, '+');
    bool writes = mode[0] != 'r' || strchr(mode, '+');
    if (reads) io.read = read_as_cp866;
    if (writes) io.write = write_as_utf8;
    io.seek = seek_fd;
    io.close = close_fd;
    auto *c = new converting_fd{fd, decode_input, {}, 0, {}, nullptr};
    FILE *f = fopencookie(c, mode, io);
    if (!f) {
        delete c;
        return nullptr;
    }
    c->stream = f;
    converting.push_back(c);
    return f;
}

// A report file that is not UTF-8: its bytes go out as they are, and the
// stream keeps why a write failed.
struct report_fd {
    int fd;
    int error;
};

ssize_t write_report(void *cookie, const char *buf, size_t size) {
    auto *r = (report_fd *)cookie;
    if (!write_all(r->fd, buf, size)) return write_failed(r->error);
    return (ssize_t)size;
}

int close_report(void *cookie) {
    auto *r = (report_fd *)cookie;
    int result = close(r->fd);
    if (result != 0 && !r->error) r->error = errno;
    closed_stream_error = r->error;
    delete r;
    return result;
}

FILE *report_stream(int fd) {
    cookie_io_functions_t io{};
    io.write = write_report;
    io.close = close_report;
    auto *r = new report_fd{fd, 0};
    FILE *f = fopencookie(r, "w", io);
    if (!f) delete r;
    return f;
}

// The usual spellings on purpose: any case, and utf-8 beside utf8. An
// empty value is the default.
encoding_mode mode_from_environment() {
    const char *v = getenv("QXENCODING");
    if (!v || !*v || strcasecmp(v, "auto") == 0) return encoding_mode::AUTO;
    if (strcasecmp(v, "cp866") == 0) return encoding_mode::CP866;
    if (strcasecmp(v, "utf8") == 0 || strcasecmp(v, "utf-8") == 0) return encoding_mode::UTF8;
    fprintf(stderr, "QXENCODING must be auto, cp866 or utf8, not \"%s\"\n", v);
    exit(1);
}

// Replaces a standard stream by a converting one on the same descriptor,
// with the buffering the C library gives that kind of stream. The old
// stream is left as it is: nothing was written through it, and the C
// library never closes it.
bool convert_standard(FILE *&stream, int fd, const char *mode) {
    FILE *f = converting_stream(fd, mode);
    if (!f) return false;
    int buffering = fd == 2 ? _IONBF : isatty(fd) ? _IOLBF : _IOFBF;
    setvbuf(f, nullptr, buffering, BUFSIZ);
    stream = f;
    return true;
}

// A standard output stream that does not convert yet is made to: what it
// holds goes out first, as the bytes it was.
void make_converting(FILE *&stream, int fd, bool &converts) {
    if (converts) return;
    FILE *old = stream;
    fflush(old);
    if (!convert_standard(stream, fd, "w")) return;
    converts = true;
    if (term_out == old) term_out = stream;
}

// In the UTF-8 world standard output and error convert whatever they are.
void enter_utf8_world() {
    make_converting(stdout, 1, stdout_converts);
    make_converting(stderr, 2, stderr_converts);
    // Typed keys and the prompt's answer arrive decoded.
    stdin_converts = true;
    // A file or a pipe gets the text only.
    static FILE *nowhere = nullptr;
    if (!out_to_screen && !nowhere) nowhere = open_discarding_stream();
    if (!out_to_screen && nowhere) term_out = nowhere;
}

// glibc's mark of a stream whose buffer holds output.
constexpr int CURRENTLY_PUTTING = 0x800;

}  // namespace

bool locale_is_utf8() {
    // Only to read the character set: the rest of the run keeps the C
    // locale, so nothing else the C library does changes.
    const char *old = setlocale(LC_CTYPE, nullptr);
    std::string saved = old ? old : "C";
    bool utf8 = false;
    if (setlocale(LC_CTYPE, "")) {
        const char *set = nl_langinfo(CODESET);
        utf8 = set && (strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "utf8") == 0);
    }
    setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

void InitEncoding() {
    qx_encoding = mode_from_environment();
    stdin_converts = stdout_converts = stderr_converts = false;
    if (qx_encoding == encoding_mode::CP866) return;
    bool all = qx_encoding == encoding_mode::UTF8;
    bool terminal_utf8 = !all && (isatty(0) || isatty(1) || isatty(2)) && locale_is_utf8();
    stdin_converts = all || (terminal_utf8 && isatty(0));
    stdout_converts = all || (terminal_utf8 && isatty(1));
    stderr_converts = all || (terminal_utf8 && isatty(2));
    if (stdin_converts) convert_standard(stdin, 0, "r");
    if (stdout_converts) convert_standard(stdout, 1, "w");
    if (stderr_converts) convert_standard(stderr, 2, "w");
}

void (*on_world_entered)() = nullptr;

void EnterWorld(text_world world) {
    program_world = world;
    if (converting_fd *in = cookie_of(stdin)) in->decode_input = world == text_world::CP866;
    if (world == text_world::UTF8) enter_utf8_world();
    if (on_world_entered) on_world_entered();
}

FILE *open_utf8_text_stream(int fd, const char *c_mode) {
    FILE *f = converting_stream(fd, c_mode, false);
    if (!f) close(fd);
    return f;
}

bool speaks_utf8(FILE *f) {
    if (!in_utf8_world() || !f) return false;
    return f == stdin || f == stdout || f == stderr || cookie_of(f) != nullptr;
}

void write_through(FILE *f, const char *bytes, size_t n) {
    if (converting_fd *c = cookie_of(f)) {
        uint64_t pending = (f->_flags & CURRENTLY_PUTTING) ? (uint64_t)(f->_IO_write_ptr - f->_IO_write_base) : 0;
        uint64_t at = c->handed_on + pending;
        if (!c->raw.empty() && c->raw.back().second == at)
            c->raw.back().second += n;
        else
            c->raw.emplace_back(at, at + n);
    }
    if (fwrite(bytes, 1, n, f) != n && screen_write_failed) screen_write_failed(f, errno);
}

int descriptor_of(FILE *f) {
    if (converting_fd *c = cookie_of(f)) return c->fd;
    return fileno(f);
}

FILE *open_report_file(const char *name) {
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FILE *f = reports_in_utf8 ? converting_stream(fd, "w") : report_stream(fd);
    if (!f) close(fd);
    return f;
}

int close_report_file(FILE *f) {
    closed_stream_error = 0;
    bool lost = ferror(f) != 0;
    if (fclose(f) != 0) lost = true;
    if (closed_stream_error) return closed_stream_error;
    return lost ? EIO : 0;
}

void say_report_unwritten(const char *name, int error) {
    std::string text = std::string("Can't write error message file: ") + name + " (" + strerror(error) + ")\n";
    screen_output(stderr, text.c_str());
}
