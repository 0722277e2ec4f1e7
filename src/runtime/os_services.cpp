// Keys, environment, shell commands, the date and the elapsed-time clock.
#include "runtime/os_services.h"

#include <poll.h>
#include <sys/times.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "runtime/text_edges.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"
#include "values/cp866_table.h"
#include "values/failure.h"
#include "values/text_world.h"
#include "values/utf8.h"

long clocks_per_sec = 1000000;
long clk_tck = 100;

namespace {

constexpr int MAX_COMMAND = 1039;

// Before a shell command the terminal gets its own settings back and sees
// everything written so far.
void prepare_for_command() {
    flush_screen();
    fflush(nullptr);
    EndGraphics();
}

// Bytes that gets or getc made the C library read ahead from standard
// input come before anything still in the descriptor.
bool stdin_has_buffered_bytes() { return stdin->_IO_read_ptr < stdin->_IO_read_end; }

// One byte from the keyboard's descriptor, or -1 (nothing waiting, the
// end of input).
int read_key_byte() {
    unsigned char c;
    for (;;) {
        ssize_t n = read(0, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}

// The rest of a UTF-8 character whose first byte was typed: a terminal
// sends a character's bytes together, so they are waited for only briefly.
// The character comes back as its CP866 byte; one CP866 lacks as '?', or
// in a UTF-8 program as its band value.
int finish_typed_character(int first) {
    constexpr int CONTINUATION_WAIT_MS = 100;
    unsigned char bytes[4] = {(unsigned char)first};
    size_t have = 1;
    char32_t c;
    auto typed_byte = [] {
        struct pollfd p = {0, POLLIN, 0};
        return poll(&p, 1, CONTINUATION_WAIT_MS) > 0 ? read_key_byte() : -1;
    };
    if (utf8::gather_one(bytes, &have, &c, typed_byte) == 0) return '?';
    int b = cp866::byte_of(c);
    return b >= 0 ? b : in_utf8_world() ? UNICODE_BAND + (int)c : '?';
}

// The same for a character whose bytes the standard input stream holds.
int finish_buffered_character(int first) {
    unsigned char bytes[4] = {(unsigned char)first};
    size_t have = 1;
    char32_t c;
    auto buffered_byte = [] { return stdin_has_buffered_bytes() ? getc(stdin) : -1; };
    return utf8::gather_one(bytes, &have, &c, buffered_byte) > 0 ? utf8::element_of(c) : '?';
}

}  // namespace

int nodelaych(int wait) {
    flush_screen();
    fflush(stdout);
    noecho(wait);
    if (stdin_has_buffered_bytes()) {
        int c = (unsigned char)getc(stdin);
        // Bytes the stream holds are UTF-8 as typed in a UTF-8 program.
        if (c >= 0x80 && in_utf8_world()) return finish_buffered_character(c);
        return c;
    }
    // Standard input that is not a terminal ignores the key modes, so a
    // read that must not wait is polled first.
    if (!wait && !in_from_keyb) {
        struct pollfd p = {0, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return -1;
    }
    // Bytes already in the stream were converted by it; these are raw.
    int c = read_key_byte();
    if (c >= 0x80 && stdin_converts) c = finish_typed_character(c);
    return c;
}

int get_key(int wait) { return nodelaych(wait); }

bool key_waiting(int timeout_ms) {
    flush_screen();
    fflush(stdout);
    noecho(1);
    if (stdin_has_buffered_bytes()) return true;
    struct pollfd p = {0, POLLIN, 0};
    return poll(&p, 1, timeout_ms) > 0;
}

void key_gets(char *buffer, size_t size) {
    // The column is counted here: the tracked cursor does not move while
    // standard output is not the terminal.
    int start_col = screen_col, col = screen_col;
    size_t used = 0;
    buffer[0] = 0;
    for (;;) {
        int key = nodelaych(1);
        if (key == -1 || key == '\n' || key == '\r') break;
        if (key < 26 || key > 127 || col > 78) continue;
        size_t at = (size_t)(col - start_col);
        if (at + 1 >= size) continue;
        char echo[2] = {(char)key, 0};
        screen_output(stdout, echo);
        col++;
        buffer[at] = (char)key;
        if (at + 1 > used) {
            used = at + 1;
            buffer[used] = 0;
        }
    }
}

object EGetEnv(object name) {
    if (!IsSequence(name)) RTFatal("argument to getenv must be a sequence");
    const char *value = getenv(system_text(name).c_str());
    return value ? text_from_system(value) : -1;
}

void system_call(object command, object mode) {
    if (!IsSequence(command)) RTFatal("first argument of system() must be a sequence");
    if (!IsAtom(mode)) RTFatal("second argument of system() must be an atom");
    if (SeqPtr(command)->length > MAX_COMMAND) RTFatal("system() command is too long");
    int wait = get_int(mode);
    std::string text = system_text(command);
    prepare_for_command();
    int status = system(text.c_str());
    (void)status;
    if (wait == 1) get_key(1);
}

object system_exec_call(object command, object mode) {
    if (!IsSequence(command)) RTFatal("first argument of system_exec() must be a sequence");
    if (!IsAtom(mode)) RTFatal("second argument of system_exec() must be an atom");
    if (SeqPtr(command)->length > MAX_COMMAND) return -1;
    int wait = get_int(mode);
    std::string text = system_text(command);
    prepare_for_command();
    int status = system(text.c_str());
    if (wait == 1) get_key(1);
    return MakeInt64(status);
}

object Date() {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    s1 *s = NewS1(8);
    object *e = Elems(s);
    e[1] = local.tm_year;
    e[2] = local.tm_mon + 1;
    e[3] = local.tm_mday;
    e[4] = local.tm_hour;
    e[5] = local.tm_min;
    e[6] = local.tm_sec;
    e[7] = local.tm_wday + 1;
    e[8] = local.tm_yday + 1;
    return MakeSeq(s);
}

double current_time() {
    struct tms buf;
    clock_t ticks = times(&buf);
    long rate = clk_tck > 0 ? clk_tck : sysconf(_SC_CLK_TCK);
    return (double)ticks / (double)rate;
}
