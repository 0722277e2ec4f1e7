// Text to the screen: routing, the pending line with tab expansion and
// wrapping, the screen image, cursor moves, colours and scrolling.
#include "terminal/screen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "terminal/debug_log.h"
#include "terminal/text_encoding.h"
#include "values/utf8.h"
#include "values/failure.h"

// Blank (white on black) in the executable's data, so that the start writes,
// and faults in, none of it until text is shown.
#define OSTRUNE_BLANK_CELL {' ', 15, 0}
#define OSTRUNE_TWICE(x) x, x
#define OSTRUNE_TEN_TIMES(x) x, x, x, x, x, x, x, x, x, x
#define OSTRUNE_BLANK_ROW {OSTRUNE_TEN_TIMES(OSTRUNE_TEN_TIMES(OSTRUNE_TWICE(OSTRUNE_BLANK_CELL)))}
static_assert(MAX_LINES == 10 * 10 && MAX_COLS == 10 * 10 * 2, "the blank image's shape");
screen_image_t screen_image = {OSTRUNE_TEN_TIMES(OSTRUNE_TEN_TIMES(OSTRUNE_BLANK_ROW))};
#undef OSTRUNE_BLANK_ROW
#undef OSTRUNE_TEN_TIMES
#undef OSTRUNE_TWICE
#undef OSTRUNE_BLANK_CELL
video_config config = {3, 3, 16, 0, 0, 24, 80, 1};
int line_max = 24, col_max = 80;
int screen_line = 1, screen_col = 1;
int must_flush = 1;
int wrap_around = 1;
int current_fg_color = 7, current_bg_color = 0;
int out_to_screen = 0, err_to_screen = 0, in_from_keyb = 0;
int color_trace = 1;
int current_screen = MAIN_SCREEN;
void (*leave_trace_screen)() = nullptr;
void (*end_trace_screen)() = nullptr;
int con_was_opened = 0;
void (*screen_write_failed)(FILE *f, int err) = nullptr;
char *collect = nullptr;
int collect_next = 0, collect_free = 0;
FILE *term_out = stdout;
bool colors_were_set = false;
bool colors_off = false;

namespace {

// The pending line: text waiting to be written at the tracked cursor. The
// cursor column of the next character is screen_col + pending_len. It never
// holds more than one screen row; the spare room covers a row of spaces
// from a tab on top of a full row.
constexpr int PENDING_SIZE = 2 * MAX_COLS + 8;
char expanded_string[PENDING_SIZE];
int pending_len = 0;  // expanded_ptr - expanded_string

void leave_trace_if_showing() {
    if (current_screen != MAIN_SCREEN && leave_trace_screen) leave_trace_screen();
}

// Free space never counts the byte kept for the terminating 0.
void collect_text(const char *text) {
    size_t n = strlen(text);
    // The text becomes one sequence, so it can never be longer than the
    // longest sequence; stopping there also keeps the counts within an int.
    if ((size_t)collect_next + n > (size_t)MAX_SEQ_LENGTH) SpaceNeeded();
    if (!collect) {
        size_t size = n + 81;
        collect = (char *)EMalloc(size);
        collect_next = 0;
        collect_free = (int)(size - 1);
    } else if ((size_t)collect_free < n) {
        size_t size = (size_t)collect_next + n + 201;
        // Grow at least by half, or a text built from many pieces is
        // copied over and over.
        size_t grown = (size_t)collect_next + (size_t)collect_next / 2;
        if (size < grown) size = grown;
        collect = (char *)ERealloc(collect, size);
        collect_free = (int)(size - 1 - (size_t)collect_next);
    }
    memcpy(collect + collect_next, text, n);
    collect_next += (int)n;
    collect_free -= (int)n;
    collect[collect_next] = 0;
}

// A band element inside the collected text: a 0 byte (which no text
// piece holds) and the value's place past UNICODE_BAND in three bytes.
bool collected_bands = false;

void collect_band(int32_t v) {
    uint32_t place = (uint32_t)(v - UNICODE_BAND);
    char mark[4] = {0, (char)(place >> 16), (char)(place >> 8), (char)place};
    collect_text("");  // the buffer exists
    if ((size_t)collect_next + 1 > (size_t)MAX_SEQ_LENGTH) SpaceNeeded();
    if (collect_free < 4) {
        size_t size = (size_t)collect_next + 4 + 201;
        collect = (char *)ERealloc(collect, size);
        collect_free = (int)(size - 1 - (size_t)collect_next);
    }
    memcpy(collect + collect_next, mark, 4);
    collect_next += 4;
    collect_free -= 4;
    collect[collect_next] = 0;
    collected_bands = true;
}

object collected_with_bands() {
    size_t elements = 0;
    for (int i = 0; i < collect_next; i += collect[i] == 0 ? 4 : 1) elements++;
    s1 *s = NewS1((int64_t)elements);
    object *e = Elems(s) + 1;
    for (int i = 0; i < collect_next;) {
        unsigned char b = (unsigned char)collect[i];
        if (b != 0) {
            *e++ = b;
            i++;
            continue;
        }
        const unsigned char *m = (const unsigned char *)collect + i + 1;
        *e++ = UNICODE_BAND + (int32_t)(((uint32_t)m[0] << 16) | ((uint32_t)m[1] << 8) | m[2]);
        i += 4;
    }
    return MakeSeq(s);
}

void write_pending() {
    if (pending_len == 0) return;
    expanded_string[pending_len] = 0;
    fwrite(expanded_string, 1, (size_t)pending_len, term_out);
    fflush(term_out);
    update_screen_string(expanded_string);
    screen_col += pending_len;
    pending_len = 0;
}

void put_pending(char c) {
    if (pending_len >= PENDING_SIZE - 1) write_pending();  // cannot happen on a sane cursor
    expanded_string[pending_len++] = c;
}

void record_cell(int line, int col, char c) {
    if (line < 1 || line > MAX_LINES || col < 1 || col > MAX_COLS) return;
    screen_cell &cell = screen_image[line - 1][col - 1];
    cell.ch = (unsigned char)c;
    cell.fg = (unsigned char)current_fg_color;
    cell.bg = (unsigned char)current_bg_color;
}

// Rewrites line L of the terminal from the image, setting a colour only
// where it changes from the previous cell.
void rewrite_line(int line) {
    SetPosition(line, 1);
    int fg = -1, bg = -1;
    for (int col = 1; col <= col_max; col++) {
        const screen_cell &cell = screen_image[line - 1][col - 1];
        if (cell.fg != fg || cell.bg != bg) {
            // The first cell always sets both; later ones only what changed.
            if (cell.fg != fg) emit_fg(cell.fg);
            if (cell.bg != bg) emit_bg(cell.bg);
            fg = cell.fg;
            bg = cell.bg;
        }
        fputc(cell.ch, term_out);
    }
    screen_col = col_max + 1;
}

int clamp_line(int line) { return line < 1 ? 1 : line > line_max ? line_max : line; }

// The terminal's line feed: down a line, or on the bottom line the screen
// scrolls up and the new bottom line is blank in the current background.
void line_feed() {
    if (screen_line < line_max) {
        screen_line++;
        return;
    }
    screen_line = line_max;
    size_t row_bytes = sizeof(screen_cell) * (size_t)col_max;
    for (int line = 1; line < line_max; line++) memcpy(screen_image[line - 1], screen_image[line], row_bytes);
    // Output that scrolls does so on every line: the blank row is kept
    // ready for the colours in use.
    static screen_cell blank_row[MAX_COLS];
    screen_cell blank = {' ', (unsigned char)current_fg_color, (unsigned char)current_bg_color};
    if (blank_row[0].ch != ' ' || blank_row[0].fg != blank.fg || blank_row[0].bg != blank.bg)
        for (screen_cell &cell : blank_row) cell = blank;
    memcpy(screen_image[line_max - 1], blank_row, row_bytes);
}

// A character printed while the cursor waits past the last column first
// takes the terminal to the start of the next line.
void wrap_line() {
    screen_col = 1;
    line_feed();
}

bool is_control(int c) { return c < ' ' || c == 127; }

// What the terminal does with a control byte: these move its cursor; the
// rest (a bell, say) leave no mark. A tab never comes here: it is sent as
// spaces.
void follow_control(int c) {
    switch (c) {
    case '\n':  // the terminal driver sends it as a carriage return and a line feed
        wrap_line();
        break;
    case '\v':
    case '\f':  // line feeds that keep the column
        if (screen_col > col_max) screen_col = col_max;
        line_feed();
        break;
    case '\r':
        screen_col = 1;
        break;
    case '\b':
        // From past the last column the cursor backs off that column too.
        if (screen_col > col_max) screen_col = col_max - 1;
        else if (screen_col > 1) screen_col--;
        break;
    default:
        break;
    }
}

// A character the terminal echoed as it was typed.
void echo_cell(unsigned char c) {
    if (screen_col > col_max) wrap_line();
    record_cell(screen_line, screen_col++, (char)c);
}

}  // namespace

void emit_fg(int c) {
    if (colors_off) return;
    colors_were_set = true;
    fputs((c & 8) ? "\033[1m" : "\033[22m", term_out);
    fprintf(term_out, "\033[3%dm", c & 7);
}

void emit_bg(int c) {
    if (colors_off) return;
    colors_were_set = true;
    fprintf(term_out, "\033[4%dm", c & 7);
}

object take_collected() {
    object s = !collect ? NewString("") : collected_bands ? collected_with_bands() : NewStringN(collect, (size_t)collect_next);
    collected_bands = false;
    if (collect) EFree(collect);
    collect = nullptr;
    collect_next = collect_free = 0;
    return s;
}

void screen_output(FILE *file, const char *text) {
    if (file == DOING_SPRINTF) {
        collect_text(text);
        return;
    }
    // Text for a terminal standard error travels through standard output, in
    // order with everything else, but only while standard output is that
    // terminal: a redirected standard output must receive only its own text.
    bool to_terminal = out_to_screen &&
                       (file == nullptr || file == stdout || (file == stderr && err_to_screen));
    if (to_terminal) {
        leave_trace_if_showing();
        expand_tabs(text);
        return;
    }
    if (file == nullptr) file = stdout;  // the screen, redirected: the text unchanged
    if (current_screen != MAIN_SCREEN && con_was_opened) leave_trace_if_showing();
    // When both streams end in one file, messages must follow the output
    // that came before them.
    if (file == stderr) fflush(stdout);
    if (fputs(text, file) == EOF && screen_write_failed) screen_write_failed(file, errno);
}

void screen_output_character(FILE *file, int32_t v) {
    if (file == DOING_SPRINTF) {
        collect_band(v);
        return;
    }
    bool to_terminal = out_to_screen &&
                       (file == nullptr || file == stdout || (file == stderr && err_to_screen));
    FILE *dest = to_terminal ? term_out : file ? file : stdout;
    if (!speaks_utf8(dest)) {
        // A CP866 edge has no such character; a byte of the byte band is that byte.
        char one[2] = {in_byte_band(v) ? (char)(v - BYTE_BAND) : '?', 0};
        screen_output(file, one);
        return;
    }
    char bytes[4];
    int n = utf8::encode_element(v, bytes);
    if (!to_terminal) {
        if (current_screen != MAIN_SCREEN && con_was_opened) leave_trace_if_showing();
        if (dest == stderr) fflush(stdout);
        write_through(dest, bytes, (size_t)n);
        return;
    }
    // The cells the terminal gives it; the image, which holds CP866, keeps
    // '?' in the first and blanks in the rest.
    leave_trace_if_showing();
    int width = in_unicode_band(v) ? utf8::display_width((char32_t)(v - UNICODE_BAND)) : 1;
    if (width > 0 && screen_col + pending_len + width - 1 > col_max) {
        if (!wrap_around) return;
        write_pending();
        wrap_line();
    }
    write_pending();
    write_through(term_out, bytes, (size_t)n);
    fflush(term_out);
    for (int k = 0; k < width; k++) record_cell(screen_line, screen_col++, k == 0 ? '?' : ' ');
}

void expand_tabs(const char *text) {
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        int c = *p;
        int col = screen_col + pending_len;
        if (c == '\t' || !is_control(c)) {
            if (col > col_max) {
                if (!wrap_around) continue;
                write_pending();
                wrap_line();
                col = 1;
            }
            if (c != '\t') {
                put_pending((char)c);
                continue;
            }
            int stop = ((col - 1) / 8 + 1) * 8 + 1;
            if (stop > col_max + 1) stop = col_max + 1;
            for (; col < stop; col++) put_pending(' ');
            continue;
        }
        if (col > col_max && !wrap_around && c != '\n' && c != '\r') continue;
        write_pending();
        fputc(c, term_out);
        fflush(term_out);
        follow_control(c);
    }
    if (must_flush && pending_len) write_pending();
}

void flush_screen() {
    must_flush = 1;
    write_pending();
}

void buffer_screen() { must_flush = 0; }

void update_screen_string(const char *text) {
    if (screen_line < 1 || screen_line > line_max) {
        char msg[TEMP_BUFF_SIZE];
        snprintf(msg, sizeof msg, "line corrupted (%d), s is %.900s, col is %d", screen_line - 1, text,
                 screen_col - 1);
        debug_msg(msg);
        return;
    }
    if (screen_col < 1) {
        char msg[40];
        snprintf(msg, sizeof msg, "col corrupted (%d)", screen_col - 1);
        debug_msg(msg);
        return;
    }
    int col = screen_col;
    for (const char *p = text; *p && *p != '\n' && *p != '\r' && col <= col_max; p++, col++)
        record_cell(screen_line, col, *p);
}

void record_typed_text(const char *text, size_t n) {
    if (!out_to_screen) return;
    bool controls_shown = (newtty.c_lflag & ECHOCTL) != 0;  // as ^X
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)text[i];
        if (c == '\n') {
            wrap_line();
        } else if (c == '\t') {
            // The cursor moves to the next tab stop over the cells.
            int stop = ((screen_col - 1) / 8 + 1) * 8 + 1;
            if (screen_col <= col_max) screen_col = stop < col_max ? stop : col_max;
        } else if (!is_control(c)) {
            echo_cell(c);
        } else if (controls_shown) {
            echo_cell('^');
            echo_cell(c ^ 64);
        }
    }
}

void SetPosition(int line, int col) {
    if (col > col_max && col_max >= 1 && line >= 1 && line <= line_max) {
        // The terminal has no column past the edge: there its cursor waits
        // on the last column to wrap, which rewriting that cell brings back.
        // Its colours are set whatever the terminal's are: a redraw may
        // have left others than the program's.
        fprintf(term_out, "\033[%d;%dH", line, col_max);
        const screen_cell &cell = screen_image[line - 1][col_max - 1];
        emit_fg(cell.fg);
        emit_bg(cell.bg);
        fputc(cell.ch, term_out);
        emit_fg(current_fg_color);
        emit_bg(current_bg_color);
    } else {
        fprintf(term_out, "\033[%d;%dH", line, col);
    }
    fflush(term_out);
    screen_line = line;
    screen_col = col;
}

void Position(object line_obj, object col_obj) {
    int line = get_int(line_obj);
    int col = get_int(col_obj);
    if (line < 1 || col < 1 || line > line_max || col > col_max)
        RTFatal("attempt to move cursor off the screen to line %d, column %d", line, col);
    leave_trace_if_showing();
    SetPosition(line, col);
}

void ClearScreen() {
    fputs("\033[2J", term_out);
    // The terminal blanks its cells in the background colour: so does the image.
    for (int line = 1; line <= line_max; line++)
        for (int col = 1; col <= col_max; col++) record_cell(line, col, ' ');
    SetPosition(1, 1);
}

object SetTColor(object color) {
    int c = get_int(color);
    current_fg_color = c & 15;
    emit_fg(c);
    return 1;
}

object SetBColor(object color) {
    int c = get_int(color);
    current_bg_color = c & 7;
    emit_bg(c);
    return 1;
}

int set_text_color(int color) {
    bool mono = config.monitor == 1 || config.monitor == 2 || config.mode == 7 || config.numcolors < 16;
    if (!color_trace || mono) return 7;
    if (color == 0 && config.numxpixels > 80 && config.numypixels > 80) return 8;
    return color;
}

object Wrap(object flag) {
    wrap_around = get_int(flag) != 0;
    return 1;
}

void blank_lines(int after, int count) {
    static const char spaces[] = "                    ";  // 20
    for (int line = after + 1; line <= after + count; line++) {
        SetPosition(line, 1);
        int left = col_max;
        for (; left >= 20; left -= 20) {
            fputs(spaces, term_out);
            for (int i = 0; i < 20; i++) record_cell(line, screen_col++, ' ');
        }
        for (; left > 0; left--) {
            fputc(' ', term_out);
            record_cell(line, screen_col++, ' ');
        }
    }
    fflush(term_out);
}

void do_scroll(int top, int bottom, int amount) {
    int saved_line = screen_line, saved_col = screen_col;
    int saved_fg = current_fg_color, saved_bg = current_bg_color;
    top = clamp_line(top);
    bottom = clamp_line(bottom);
    if (top > bottom) return;  // an empty region
    // In 64 bits: the most negative amount has no 32-bit magnitude.
    if (std::llabs((long long)amount) > bottom - top) {
        blank_lines(top - 1, bottom - top + 1);
    } else if (amount > 0) {
        for (int line = top; line <= bottom - amount; line++) {
            memcpy(screen_image[line - 1], screen_image[line + amount - 1], sizeof screen_image[0]);
            rewrite_line(line);
        }
        current_bg_color = saved_bg;
        emit_bg(saved_bg);
        blank_lines(bottom - amount, amount);
    } else if (amount < 0) {
        for (int line = bottom; line >= top - amount; line--) {
            memcpy(screen_image[line - 1], screen_image[line + amount - 1], sizeof screen_image[0]);
            rewrite_line(line);
        }
        current_bg_color = saved_bg;
        emit_bg(saved_bg);
        blank_lines(top - 1, -amount);
    }
    SetPosition(saved_line, saved_col);
    emit_fg(saved_fg);
    current_fg_color = saved_fg;
    current_bg_color = saved_bg;
    fflush(term_out);
}

void screen_copy(screen_image_t &from, screen_image_t &to) {
    for (int line = 0; line < line_max; line++)
        memcpy(to[line], from[line], sizeof(screen_cell) * (size_t)col_max);
}

void screen_show() {
    for (int line = 1; line <= line_max; line++) {
        SetPosition(line, 1);
        for (int col = 1; col <= col_max; col++) {
            const screen_cell &cell = screen_image[line - 1][col - 1];
            emit_fg(cell.fg);
            emit_bg(cell.bg);
            fputc(cell.ch, term_out);
        }
    }
    screen_col = col_max + 1;
    // Text written after the redraw keeps the program's colours.
    emit_fg(current_fg_color);
    emit_bg(current_bg_color);
    fflush(term_out);
}

object _gettextposition() {
    s1 *s = NewS1(2);
    Elems(s)[1] = screen_line;
    Elems(s)[2] = screen_col + pending_len;
    return MakeSeq(s);
}

bool might_go_screen(int file_no) { return file_no < 3 || con_was_opened; }
