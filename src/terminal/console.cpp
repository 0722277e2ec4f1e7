// The terminal itself: its size, the start-up tests and the keyboard modes.
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "terminal/screen.h"
#include "terminal/text_encoding.h"

struct termios savetty, newtty;

namespace {

bool have_tty_settings = false;  // standard input is a terminal whose settings we saved

// A decimal number from 1 to max, or 0.
int env_number(const char *name, int max) {
    const char *v = getenv(name);
    if (!v || !*v) return 0;
    long n = 0;
    for (const char *p = v; *p; p++) {
        if (*p < '0' || *p > '9') return 0;
        n = n * 10 + (*p - '0');
        if (n > max) return 0;
    }
    return n >= 1 ? (int)n : 0;
}

void apply_newtty() {
    if (have_tty_settings) tcsetattr(0, TCSANOW, &newtty);
}

// A signal that ends the process without Cleanup must still give the
// keyboard its settings back (tcsetattr is safe inside a handler).
void restore_and_die(int sig) {
    restore_terminal_look_from_signal();
    if (have_tty_settings) tcsetattr(0, TCSANOW, &savetty);
    signal(sig, SIG_DFL);
    raise(sig);
}

void restore_terminal_at_exit() {
    restore_terminal_look();
    EndGraphics();
}

void guard_terminal_settings() {
    static bool guarded = false;
    // The keyboard's settings and the screen's look (the trace screen's
    // alternate screen, colours) both need giving back.
    if (guarded || !(have_tty_settings || out_to_screen)) return;
    guarded = true;
    atexit(restore_terminal_at_exit);
    // Program load later gives the machine-level faults handlers of their own.
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGILL}) {
        struct sigaction old;
        // Keep a signal the parent told us to ignore ignored.
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        signal(sig, restore_and_die);
    }
}

}  // namespace

int NewConfig() {
    config.monitor = 3;
    config.mode = 3;
    config.numcolors = 16;
    config.numxpixels = 0;
    config.numypixels = 0;
    config.numvideopages = 1;
    int lines = env_number("LINES", 9998);
    int cols = env_number("COLUMNS", 99998);
    if (lines == 0 || cols == 0) {
        struct winsize ws;
        if (ioctl(0, TIOCGWINSZ, &ws) == 0) {
            lines = ws.ws_row;
            cols = ws.ws_col;
        }
    }
    if (lines < 5 || lines > 9999 || cols < 10 || cols > 99999) {
        lines = 24;
        cols = 80;
    } else {
        if (lines > MAX_LINES) lines = MAX_LINES;
        if (cols > MAX_COLS) cols = MAX_COLS;
    }
    line_max = lines;
    col_max = cols;
    config.numtextrows = lines;
    config.numtextcols = cols;
    screen_col = 1;
    return line_max;
}

void InitInOut() {
    InitEncoding();
    term_out = stdout;
    in_from_keyb = isatty(0);
    out_to_screen = isatty(1);
    err_to_screen = isatty(2);
    screen_line = 1;
    screen_col = 1;
    // NO_COLOR set to anything: the user wants no colour codes, in either world.
    const char *no_color = getenv("NO_COLOR");
    colors_off = no_color && *no_color;
    // QXENCODING=utf8 settles the world outright, before anything is read.
    if (qx_encoding == encoding_mode::UTF8) EnterWorld(text_world::UTF8);
}

void InitGraphics() {
    have_tty_settings = tcgetattr(0, &savetty) == 0;
    newtty = savetty;
    newtty.c_cc[VTIME] = 0;
    guard_terminal_settings();
    NewConfig();
    // The first call finds the image blank already; a later one starts afresh.
    static bool image_untouched = true;
    if (!image_untouched)
        for (auto &row : screen_image)
            for (auto &cell : row) cell = {' ', 15, 0};
    image_untouched = false;
}

void noecho(int min) {
    newtty.c_lflag &= ~(tcflag_t)(ECHO | ICANON);
    newtty.c_cc[VMIN] = (cc_t)min;
    apply_newtty();
}

void echo_wait() {
    newtty.c_lflag |= (tcflag_t)(ECHO | ICANON);
    newtty.c_cc[VMIN] = 1;
    apply_newtty();
}

void EndGraphics() {
    if (have_tty_settings) tcsetattr(0, TCSANOW, &savetty);
}
