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
#include <cstring>
#include <string>
#include <strings.h>

#include "values/utf8.h"

encoding_mode qx_encoding = encoding_mode::AUTO;
bool stdin_converts = false, stdout_converts = false, stderr_converts = false;
bool reports_in_utf8 = false;

namespace {

struct converting_fd {
    int fd;
    std::string carry;  // input: the start of a character cut short by a read
};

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

ssize_t write_as_utf8(void *cookie, const char *buf, size_t size) {
    int fd = ((converting_fd *)cookie)->fd;
    char out[4096];
    size_t used = 0;
    for (size_t i = 0; i < size; i++) {
        if (used + 3 > sizeof out) {
            if (!write_all(fd, out, used)) return -1;
            used = 0;
        }
        used += (size_t)utf8::encode_cp866((unsigned char)buf[i], out + used);
    }
    if (used && !write_all(fd, out, used)) return -1;
    return (ssize_t)size;
}

// Each character read becomes one byte, so the CP866 text never needs more
// room than the UTF-8 it came from.
ssize_t read_as_cp866(void *cookie, char *buf, size_t size) {
    auto *in = (converting_fd *)cookie;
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

int close_fd(void *cookie) {
    auto *c = (converting_fd *)cookie;
    int r = close(c->fd);
    delete c;
    return r;
}

FILE *converting_stream(int fd, const char *mode) {
    cookie_io_functions_t io{};
    if (mode[0] == 'r')
        io.read = read_as_cp866;
    else
        io.write = write_as_utf8;
    io.close = close_fd;
    auto *c = new converting_fd{fd, {}};
    FILE *f = fopencookie(c, mode, io);
    if (!f) delete c;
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
void convert_standard(FILE *&stream, int fd, const char *mode) {
    FILE *f = converting_stream(fd, mode);
    if (!f) return;
    int buffering = fd == 2 ? _IONBF : isatty(fd) ? _IOLBF : _IOFBF;
    setvbuf(f, nullptr, buffering, BUFSIZ);
    stream = f;
}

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

void EnterWorld(text_world world) { program_world = world; }

FILE *open_report_file(const char *name) {
    if (!reports_in_utf8) return fopen(name, "w");
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FILE *f = converting_stream(fd, "w");
    if (!f) close(fd);
    return f;
}
