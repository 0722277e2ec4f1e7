// Screen updates written as the cells they change, and the alternate screen.
//
// While an update is open, term_out is a stream that discards, so the
// drawing code runs unchanged and only the image records it; at the end the
// image is compared with what the terminal showed.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "terminal/screen.h"

bool on_alternate_screen = false;

static ssize_t discard(void *, const char *, size_t size) { return (ssize_t)size; }

FILE *open_discarding_stream() {
    cookie_io_functions_t io{};
    io.write = discard;
    return fopencookie(nullptr, "w", io);
}

namespace {

int update_depth = 0;
FILE *real_out = nullptr;  // term_out while an update is open
screen_image_t shown;      // what the terminal shows, when known
bool shown_known = true;
bool cursor_kept = false;  // the terminal put its cursor back itself

FILE *discarding_stream() {
    static FILE *f = open_discarding_stream();
    return f;
}

// A blank looks the same in any foreground colour.
bool looks_same(const screen_cell &a, const screen_cell &b) {
    return a.ch == b.ch && a.bg == b.bg && (a.fg == b.fg || a.ch == ' ');
}

// Equal cells between two changes shorter than this are written again:
// cheaper than a cursor move.
constexpr int GAP_WORTH_A_MOVE = 6;

void write_changes() {
    int fg = -1, bg = -1;
    bool written = false;
    for (int line = 1; line <= line_max; line++) {
        const screen_cell *now = screen_image[line - 1];
        const screen_cell *was = shown[line - 1];
        for (int col = 1; col <= col_max;) {
            if (shown_known && looks_same(now[col - 1], was[col - 1])) {
                col++;
                continue;
            }
            int last = col;
            for (int j = col + 1, gap = 0; j <= col_max && gap < GAP_WORTH_A_MOVE; j++) {
                if (!shown_known || !looks_same(now[j - 1], was[j - 1])) {
                    last = j;
                    gap = 0;
                } else {
                    gap++;
                }
            }
            fprintf(term_out, "\033[%d;%dH", line, col);
            written = true;
            for (; col <= last; col++) {
                const screen_cell &c = now[col - 1];
                if (c.fg != fg) emit_fg(fg = c.fg);
                if (c.bg != bg) emit_bg(bg = c.bg);
                fputc(c.ch, term_out);
            }
        }
    }
    // The cursor and the colours where the drawing left them. A cursor the
    // terminal restored is where the program's text really ended, which the
    // tracked one (counted from the top, wherever the run started) is not.
    emit_fg(current_fg_color);
    emit_bg(current_bg_color);
    if (written || !cursor_kept) SetPosition(screen_line, screen_col < 1 ? 1 : screen_col);
    cursor_kept = false;
    fflush(term_out);
}

void write_now(const char *codes) {
    FILE *out = update_depth > 0 ? real_out : term_out;
    fputs(codes, out);
    fflush(out);
}

bool term_is(const char *name) {
    const char *term = getenv("TERM");
    return term && strcmp(term, name) == 0;
}

}  // namespace

const screen_image_t &blank_screen() {
    static screen_image_t img;
    static bool filled = false;
    if (!filled) {
        for (auto &row : img)
            for (screen_cell &c : row) c = screen_cell{' ', 7, 0};
        filled = true;
    }
    return img;
}

void begin_screen_update() {
    if (update_depth++ > 0) return;
    flush_screen();
    memcpy(shown, screen_image, sizeof shown);
    shown_known = true;
    real_out = term_out;
    term_out = discarding_stream();
}

void end_screen_update() {
    if (update_depth == 0 || --update_depth > 0) return;
    flush_screen();
    term_out = real_out;
    real_out = nullptr;
    write_changes();
}

void finish_screen_updates() {
    if (update_depth == 0) return;
    update_depth = 1;
    end_screen_update();
}

void terminal_shows(const screen_image_t *image, bool cursor_restored) {
    shown_known = image != nullptr;
    if (image) memcpy(shown, *image, sizeof shown);
    cursor_kept = cursor_restored;
}

// The Linux console and dumb terminals have no alternate screen.
bool alternate_screen_available() { return out_to_screen && !term_is("linux") && !term_is("dumb"); }

void enter_alternate_screen() {
    if (on_alternate_screen) return;
    write_now("\033[?1049h");
    on_alternate_screen = true;
}

void leave_alternate_screen() {
    if (!on_alternate_screen) return;
    write_now("\033[?1049l");
    on_alternate_screen = false;
}

void restore_terminal_look() {
    finish_screen_updates();
    leave_alternate_screen();
    if (colors_were_set && out_to_screen) {
        fputs("\033[0m", term_out);
        fflush(term_out);
        colors_were_set = false;
    }
}

void restore_terminal_look_from_signal() {
    // The descriptor itself: a stream may be in the middle of a write.
    static const char leave[] = "\033[?1049l";
    static const char reset[] = "\033[0m";
    if (on_alternate_screen && write(1, leave, sizeof leave - 1) < 0) return;
    if (colors_were_set && out_to_screen && write(1, reset, sizeof reset - 1) < 0) return;
}
