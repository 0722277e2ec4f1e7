// The trace screen: switching between it and the program's screen, the
// source window, the variable grid and the keys of a trace stop.
#include "diagnostics/trace_screen.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "diagnostics/error_report.h"
#include "executor/activation.h"
#include "executor/call_stack.h"
#include "executor/exec_slow.h"
#include "executor/fatal.h"
#include "executor/lookup.h"
#include "executor/program.h"
#include "runtime/os_services.h"
#include "runtime/print.h"
#include "terminal/screen.h"

int var_lines = 0, vars_per_line = 0, num_trace_lines = 0, display_size = 0;
display_cell display_list[MAX_VAR_LINES * MAX_VARS_PER_LINE];
int tstamp = 0;
int trace_line = 0;
int highlight_line = 0;
int prev_file_no = 0;
int first_debug = 1;

namespace {

constexpr int STATUS_FG = 15, STATUS_BG = 3;
constexpr int LINE_FG = 0, CURRENT_BG = 6, OTHER_BG = 7;
constexpr int NAME_FG = 15, NAME_BG = 4;
constexpr int VALUE_FG = 15, VALUE_BG = 0;
constexpr int PROMPT_BG = 11;

// The images of the screen not showing, and the program screen's state.
screen_image_t main_image;
screen_image_t debug_image;
bool debug_image_ready = false;
int main_line = 1, main_col = 1, main_wrap = 1, main_fg = 7, main_bg = 0;
int debug_line = 1, debug_col = 1;

int window_first = 1;  // global line on row 2

// While the trace screen draws itself, its own output must not send the
// terminal back to the program's screen (the terminal does that for any
// program output while the trace screen shows).
int drawing = 0;
struct drawing_guard {
    drawing_guard() { drawing++; }
    ~drawing_guard() { drawing--; }
};

// Drawing that reaches the terminal as the cells it changed.
struct screen_update {
    screen_update() { begin_screen_update(); }
    ~screen_update() { end_screen_update(); }
};

// Failures raised while drawing must still find their way back to the
// program's screen.
[[noreturn]] void fail_while_drawing(const char *message) {
    drawing = 0;
    finish_screen_updates();
    RTFatal("%s", message);
}

void leave_for_program() {
    if (drawing || current_screen == MAIN_SCREEN) return;
    MainScreen();
}

void end_for_good() {
    drawing = 0;
    finish_screen_updates();
    MainScreen();
}

// A resized window is noticed while the trace screen waits for a key.
volatile sig_atomic_t window_resized = 0;
void note_resize(int) { window_resized = 1; }
void watch_window_size() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    struct sigaction sa {};
    sa.sa_handler = note_resize;
    sigemptyset(&sa.sa_mask);
    // Reads the program is waiting in go on; the key wait polls, which a
    // signal always interrupts.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, nullptr);
}

int global_line_count() { return exec_slist ? *(const int32_t *)exec_slist : 0; }

const char *name_ext(int file_no) {
    const char *path = exec_file_name(file_no);
    const char *b = path;
    for (const char *p = path; *p; p++)
        if (*p == '/' || *p == '\\' || *p == ':') b = p + 1;
    return b;
}

int file_of(int line) { return line >= 1 && line <= global_line_count() ? exec_slist[line].file_no : 0; }

void put_text(const char *text) { screen_output(nullptr, text); }

void put_blanks(int n) {
    static const char blanks[] = "                    ";
    while (n > 0) {
        int k = n < CELL_WIDTH ? n : CELL_WIDTH;
        put_text(blanks + CELL_WIDTH - k);
        n -= k;
    }
}

void set_colors(int fg, int bg) {
    SetTColor(fg);
    SetBColor(bg);
}

}  // namespace

void compute_trace_layout() {
    var_lines = (line_max - 1) / 6;
    if (var_lines > MAX_VAR_LINES) var_lines = MAX_VAR_LINES;
    vars_per_line = col_max / CELL_WIDTH;
    if (vars_per_line > MAX_VARS_PER_LINE) vars_per_line = MAX_VARS_PER_LINE;
    num_trace_lines = line_max - var_lines - 2;
    display_size = var_lines * vars_per_line;
}

namespace {

void clear_display_list() {
    for (display_cell &c : display_list) c = display_cell{nullptr, 0, SHOWN_REDRAW, 0, 0.0};
    tstamp = 0;
}

int cell_row(int i) { return i / vars_per_line + num_trace_lines + 3; }
int cell_col(int i) { return (i % vars_per_line) * CELL_WIDTH + 1; }

void write_status_line(int file_no) {
    char text[MAX_COLS + 1];
    int n = snprintf(text, sizeof text, " %.20s  F1=main  F2=trace  Enter  down-arrow  ?  q  Q  !",
                     name_ext(file_no));
    if (n < 0) n = 0;
    if (n > col_max) n = col_max;
    for (int i = n; i < col_max; i++) text[i] = ' ';
    text[col_max] = 0;
    SetPosition(1, 1);
    set_colors(STATUS_FG, STATUS_BG);
    put_text(text);
    prev_file_no = file_no;
}

bool in_window(int line) { return line >= window_first && line < window_first + num_trace_lines; }

bool is_traced(int line) {
    return line >= 1 && line <= global_line_count() && (exec_slist[line].options & LINE_TRACE) &&
           exec_slist[line].src;
}

bool is_file_level(symtab_ptr s) { return s->scope == SCOPE_LOCAL || s->scope == SCOPE_GLOBAL; }

bool file_level_name(const char *name) {
    int n = symbol_count();
    for (int i = 1; i <= n; i++) {
        symtab_ptr s = symbol_record(i);
        if (is_file_level(s) && s->name && !is_routine_token(s->token) && strcmp(sym_name(s), name) == 0)
            return true;
    }
    return false;
}

// A key, with the terminal's sequences for the arrow and function keys
// folded into single codes; KEY_RESIZE when the window's size changed
// while waiting (the new size is in line_max and col_max).
constexpr int KEY_DOWN = 258, KEY_F1 = 265, KEY_F2 = 266, KEY_OTHER = 300, KEY_RESIZE = 301;
// A terminal sends a key's sequence at once: an Esc alone for this long is
// the Esc key.
constexpr int ESC_ALONE_MS = 50;
constexpr int RESIZE_CHECK_MS = 250;
int read_key() {
    while (!key_waiting(RESIZE_CHECK_MS)) {
        if (window_resized) {
            window_resized = 0;
            NewConfig();
            return KEY_RESIZE;
        }
    }
    int c = get_key(1);
    if (c != 27) return c;
    if (!key_waiting(ESC_ALONE_MS)) return KEY_OTHER;
    c = get_key(1);
    if (c == 'O') {  // application-mode sequences
        c = get_key(1);
        return c == 'B' ? KEY_DOWN : c == 'P' ? KEY_F1 : c == 'Q' ? KEY_F2 : c < 0 ? c : KEY_OTHER;
    }
    if (c != '[') return c < 0 ? c : KEY_OTHER;
    c = get_key(1);
    if (c == 'B') return KEY_DOWN;
    if (c < '0' || c > '9') return c < 0 ? c : KEY_OTHER;
    int number = 0;
    while (c >= '0' && c <= '9') {
        if (number < 1000) number = number * 10 + (c - '0');
        c = get_key(1);
    }
    if (c < 0) return c;
    if (c != '~') return KEY_OTHER;
    return number == 11 ? KEY_F1 : number == 12 ? KEY_F2 : KEY_OTHER;
}

// A line typed at the prompt, echoed as it comes; backspace takes back the
// last character. The row ends the line as well as Enter does.
void read_name(char *buffer, size_t size) {
    size_t used = 0;
    for (;;) {
        int key = get_key(1);
        if (key < 0 || key == '\n' || key == '\r') break;
        if ((key == 8 || key == 127) && used > 0) {
            used--;
            if (screen_col > 1) {
                SetPosition(screen_line, screen_col - 1);
                put_text(" ");
                SetPosition(screen_line, screen_col - 1);
            }
            continue;
        }
        // Names may hold Russian letters: CP866 bytes 128 to 255.
        if (key < 32 || key == 127 || used + 1 >= size || screen_col >= col_max) continue;
        buffer[used++] = (char)key;
        char echo[2] = {(char)key, 0};
        put_text(echo);
        flush_screen();
    }
    buffer[used] = 0;
}

// Shows a variable asked for by name on the prompt row.
void ask_variable() {
    int row = num_trace_lines + 2;
    if (row > line_max) return;
    SetPosition(row, 1);
    set_colors(15, 0);
    blank_lines(row - 1, 1);
    SetPosition(row, 1);
    set_colors(15, PROMPT_BG);
    put_text("variable name?");
    set_colors(15, 0);
    char buffer[80];
    read_name(buffer, sizeof buffer);
    char *name = buffer;
    while (*name == ' ' || *name == '\t') name++;
    size_t n = strlen(name);
    while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '\t')) name[--n] = 0;
    if (n == 0) {
        blank_lines(row - 1, 1);
        return;
    }
    symtab_ptr s = RTLookup(name, file_of(start_line), tpc, nullptr, 999999999);
    if (s && !is_routine_token(s->token) && s->mode != MODE_TEMP) {
        DisplayVar(s, 1);
        return;
    }
    if (screen_col + 1 <= col_max) SetPosition(row, screen_col + 1);
    put_text("- not defined at this point");
}

// The trace screen afresh for a new window size.
void relayout() {
    drawing_guard guard;
    screen_update update;
    terminal_shows(nullptr);
    compute_trace_layout();
    clear_display_list();
    Refresh(start_line, true);
    if (highlight_line >= 1 && highlight_line <= line_max) SetPosition(highlight_line, 1);
}

void show_main_until_key() {
    MainScreen();
    int key;
    do key = read_key();
    while (key == KEY_F1 || key == KEY_RESIZE);
    ShowDebug();
}

// Text of a value for a cell; *ch is the character shown after an integer,
// or -1.
void value_text(object v, char *text, size_t size, int *ch) {
    *ch = -1;
    if (v == NOVALUE) snprintf(text, size, "<no value>");
    else if (IsInt(v)) {
        snprintf(text, size, "%ld", (long)v);
        if ((v >= 32 && v <= 127) || shows_as_character(v)) *ch = v;
    } else if (IsDouble(v)) snprintf(text, size, "%.10g", printable_double(DblValue(v)));
    else text[0] = 0;
}

bool colour_screen() {
    bool mono = config.monitor == 1 || config.monitor == 2 || config.mode == 7 || config.numcolors < 16;
    return color_trace && !mono;
}

// The whole screen for a sequence that does not fit its row.
void show_full_value(symtab_ptr s) {
    // The view is drawn straight to the terminal, since it waits for a key.
    finish_screen_updates();
    static screen_image_t saved;
    screen_copy(screen_image, saved);
    int saved_line = screen_line, saved_col = screen_col;
    set_colors(15, 0);
    ClearScreen();
    put_text(sym_name(s));
    put_text("=");
    int lines = line_max - 5 > 0 ? line_max - 5 : 1;
    Print(nullptr, s->value, lines, col_max - 8, (int)strlen(sym_name(s)) + 1, 1);
    put_text("\n\n* Press Enter to resume trace\n");
    get_key(1);
    screen_update update;
    // What the value's lines did at the screen's foot is not tracked.
    terminal_shows(nullptr);
    screen_copy(saved, screen_image);
    SetPosition(saved_line, saved_col);
}

}  // namespace

void InitDebug() {
    first_debug = 1;
    trace_line = 0;
    debug_image_ready = false;
    debug_line = debug_col = 1;
}

void LeaveTraceScreen() { leave_for_program(); }
void EndTraceScreen() { end_for_good(); }

void ShowDebug() {
    if (current_screen == DEBUG_SCREEN) return;
    drawing_guard guard;
    screen_update update;
    main_line = screen_line;
    main_col = screen_col;
    main_wrap = wrap_around;
    main_fg = current_fg_color;
    main_bg = current_bg_color;
    screen_copy(screen_image, main_image);
    if (!debug_image_ready) {
        for (auto &row : debug_image)
            for (screen_cell &c : row) c = screen_cell{' ', 7, 0};
        debug_image_ready = true;
    }
    if (alternate_screen_available()) {
        enter_alternate_screen();
        terminal_shows(&blank_screen());
    } else {
        // The program's output may have left the terminal unlike its image.
        terminal_shows(nullptr);
    }
    screen_copy(debug_image, screen_image);
    SetPosition(debug_line, debug_col);
    watch_window_size();
    int old_display_size = display_size, old_per_line = vars_per_line;
    compute_trace_layout();
    wrap_around = 0;
    // A window resized since the last stop moves the cells.
    if (display_size != old_display_size || vars_per_line != old_per_line) clear_display_list();
    if (first_debug) {
        clear_display_list();
        init_class();
        first_debug = 0;
    }
    current_screen = DEBUG_SCREEN;
    Refresh(start_line, true);
}

void MainScreen() {
    if (current_screen == MAIN_SCREEN) return;
    drawing_guard guard;
    screen_update update;
    debug_line = screen_line;
    debug_col = screen_col <= col_max ? screen_col : col_max;
    screen_copy(screen_image, debug_image);
    screen_copy(main_image, screen_image);
    // The terminal kept the program's screen itself.
    if (on_alternate_screen) {
        leave_alternate_screen();
        terminal_shows(&main_image, true);
    }
    current_fg_color = main_fg;
    current_bg_color = main_bg;
    SetPosition(main_line, main_col);
    SetTColor(main_fg);
    SetBColor(main_bg);
    wrap_around = main_wrap;
    current_screen = MAIN_SCREEN;
}

void Refresh(int line, bool full) {
    drawing_guard guard;
    set_colors(7, 0);
    if (num_trace_lines > 0) blank_lines(1, num_trace_lines);
    if (full) {
        int from = num_trace_lines + 1 > 1 ? num_trace_lines + 1 : 1;
        if (from < line_max) blank_lines(from, line_max - from);
        for (display_cell &c : display_list) c.kind = SHOWN_REDRAW;
    }
    int total = global_line_count();
    if (line < num_trace_lines) {
        window_first = 1;
    } else {
        window_first = total - num_trace_lines + 1;
        if (window_first >= line) window_first = line - num_trace_lines / 2;
        if (window_first > line) window_first = line;  // a one-row window
    }
    if (window_first < 1) window_first = 1;
    int file_no = file_of(line);
    if (full || file_no != prev_file_no) write_status_line(file_no);
    for (int j = window_first; j < window_first + num_trace_lines && j <= total; j++)
        if (is_traced(j)) DisplayLine(j, j == line);
    trace_line = line;
    highlight_line = line - window_first + 2;
    UpdateGlobals();
}

void DisplayLine(int line, bool current) {
    if (!is_traced(line) || !in_window(line)) return;
    drawing_guard guard;
    const line_record &lr = exec_slist[line];
    const char *text = (const char *)from_offset(lr.src) + ((lr.options & LINE_PROFILED) ? 4 : 0);
    // The window row holds the text up to its newline; wrapping is off, so
    // what passes the right edge is dropped.
    std::string shown(text, strcspn(text, "\r\n"));
    // Other control bytes would move the cursor or drive the terminal.
    for (char &c : shown)
        if ((unsigned char)c < 32 && c != '\t') c = ' ';
    int row = line - window_first + 2;
    SetPosition(row, 1);
    set_colors(LINE_FG, current ? CURRENT_BG : OTHER_BG);
    char prefix[24];
    snprintf(prefix, sizeof prefix, current ? "%5u==>" : "%5u:  ", (unsigned)lr.line);
    put_text(prefix);
    if (color_trace && config.numcolors >= 16)
        DisplayColorLine(shown.c_str(), current ? 10 : 2);
    else
        put_text(shown.c_str());
    SetTColor(LINE_FG);
}

void EraseSymbol(symtab_ptr s) {
    if (!s || display_size <= 0 || current_screen != DEBUG_SCREEN) {
        for (display_cell &c : display_list)
            if (c.sym == s) c = display_cell{nullptr, 0, SHOWN_REDRAW, 0, 0.0};
        return;
    }
    drawing_guard guard;
    screen_update update;
    for (int i = 0; i < display_size; i++) {
        if (display_list[i].sym != s) continue;
        display_list[i] = display_cell{nullptr, 0, SHOWN_REDRAW, 0, 0.0};
        SetPosition(cell_row(i), cell_col(i));
        set_colors(7, 0);
        int room = col_max - cell_col(i) + 1;
        put_blanks(room < CELL_WIDTH ? room : CELL_WIDTH);
    }
}

void ErasePrivates(symtab_ptr r) {
    screen_update update;
    for (symtab_ptr p = first_private(r); p; p = next_private(p)) EraseSymbol(p);
}

void DisplayVar(symtab_ptr s, int user_request) {
    if (!s || current_screen != DEBUG_SCREEN) return;
    drawing_guard guard;
    screen_update update;
    if (display_size <= 0) {
        // A screen too small for a grid still answers the user's question.
        if (user_request) show_full_value(s);
        return;
    }
    object v = s->value;
    const char *name = sym_name(s);
    bool colour = colour_screen();
    char text[40];
    int ch = -1;
    value_text(v, text, sizeof text, &ch);
    int width = (int)strlen(name) + 1 + (int)strlen(text);
    if (ch >= 0) width += colour ? 1 : 3;  // the character, or it between quotes
    int need = IsSequence(v) || width > 39 ? vars_per_line : width > 19 ? 2 : 1;
    if (need > vars_per_line) need = vars_per_line;

    int found = -1, found_count = 0;
    for (int i = 0; i < display_size; i++)
        if (display_list[i].sym == s) {
            if (found < 0) found = i;
            found_count++;
        }
    if (found >= 0) {
        const display_cell &c = display_list[found];
        bool same = (v == NOVALUE && c.kind == SHOWN_NOVALUE) ||
                    (IsInt(v) && c.kind == SHOWN_INTEGER && c.int_value == v) ||
                    (IsDouble(v) && c.kind == SHOWN_DOUBLE && c.dbl_value == DblValue(v));
        if (same) return;
        if (found_count != need) {
            EraseSymbol(s);
            found = -1;
        }
    }
    bool name_shown = found >= 0 && display_list[found].kind != SHOWN_REDRAW;
    if (found < 0) {
        // The oldest group of cells that stays within one row.
        int best = -1, best_stamp = 0;
        for (int g = 0; g + need <= display_size; g += need) {
            if (g % vars_per_line + need > vars_per_line) continue;
            int stamp = 0;
            for (int k = g; k < g + need; k++)
                if (display_list[k].time_stamp > stamp) stamp = display_list[k].time_stamp;
            if (best < 0 || stamp < best_stamp) {
                best = g;
                best_stamp = stamp;
            }
        }
        if (best < 0) return;
        for (int k = best; k < best + need; k++)
            if (display_list[k].sym) EraseSymbol(display_list[k].sym);
        found = best;
    }
    ++tstamp;
    display_cell shown{s, tstamp, SHOWN_SEQUENCE, 0, 0.0};
    if (v == NOVALUE) shown.kind = SHOWN_NOVALUE;
    else if (IsInt(v)) shown.kind = SHOWN_INTEGER, shown.int_value = v;
    else if (IsDouble(v)) shown.kind = SHOWN_DOUBLE, shown.dbl_value = DblValue(v);
    for (int k = found; k < found + need; k++) display_list[k] = shown;

    int row = cell_row(found), col = cell_col(found);
    int end_col = col + need * CELL_WIDTH;  // first column after the group
    if (end_col > col_max + 1) end_col = col_max + 1;
    int name_cols = (int)strlen(name) + 1;
    if (name_shown) {
        if (col + name_cols > col_max) return;
        SetPosition(row, col + name_cols);
    } else {
        SetPosition(row, col);
        set_colors(NAME_FG, NAME_BG);
        put_text(name);
        put_text("=");
    }
    set_colors(VALUE_FG, VALUE_BG);
    if (IsSequence(v)) {
        bool cut = Print(nullptr, v, 1, vars_per_line * CELL_WIDTH - 3, name_cols, 0);
        flush_screen();
        if (screen_col < end_col && screen_line == row) put_blanks(end_col - screen_col);
        if (cut && user_request) show_full_value(s);
        return;
    }
    put_text(text);
    if (ch >= 0) show_ascii_char(nullptr, ch);
    set_colors(VALUE_FG, VALUE_BG);
    flush_screen();
    if (screen_col < end_col && screen_line == row) put_blanks(end_col - screen_col);
}

bool PrivateName(const char *name, symtab_ptr r) {
    for (symtab_ptr p = first_private(r); p; p = next_private(p))
        if (strcmp(sym_name(p), name) == 0) return true;
    return false;
}

bool ValidPrivate(symtab_ptr s, symtab_ptr r) {
    if (r == TopLevelSub) return s->scope == SCOPE_LOOP_LOCAL;
    for (symtab_ptr p = first_private(r); p; p = next_private(p))
        if (p == s) return true;
    if (file_level_name(sym_name(s))) return false;
    return s->value != NOVALUE;
}

void UpdateGlobals() {
    if (display_size <= 0 || current_screen != DEBUG_SCREEN) return;
    drawing_guard guard;
    screen_update update;
    symtab_ptr r = Locate(tpc);
    if (!r) {
        drawing = 0;
        finish_screen_updates();
        LocateFail();
    }
    // The cells' occupants first: drawing one may move another.
    std::vector<symtab_ptr> shown;
    for (int i = 0; i < display_size; i++) {
        symtab_ptr s = display_list[i].sym;
        if (s && (shown.empty() || shown.back() != s)) shown.push_back(s);
    }
    for (symtab_ptr s : shown) {
        bool still = false;
        for (int i = 0; i < display_size && !still; i++) still = display_list[i].sym == s;
        if (!still) continue;
        if ((is_file_level(s) && !PrivateName(sym_name(s), r)) || ValidPrivate(s, r))
            DisplayVar(s, 0);
        else
            EraseSymbol(s);
    }
    for (symtab_ptr p = first_private(r); p; p = next_private(p)) {
        if (p->scope != SCOPE_PRIVATE || p->value == NOVALUE) continue;
        bool empty_cell = false, present = false;
        for (int i = 0; i < display_size; i++) {
            if (!display_list[i].sym) empty_cell = true;
            if (display_list[i].sym == p) present = true;
        }
        if (!empty_cell) break;
        if (!present) DisplayVar(p, 0);
    }
}

void DebugScreen() {
    {
        drawing_guard guard;
        screen_update update;
        if (current_screen == DEBUG_SCREEN) {
            if (in_window(start_line) && file_of(start_line) == prev_file_no) {
                int old = trace_line;
                trace_line = start_line;
                if (old != start_line) DisplayLine(old, false);
                DisplayLine(start_line, true);
                highlight_line = start_line - window_first + 2;
            } else {
                Refresh(start_line, false);
            }
        } else {
            ShowDebug();
        }
        if (highlight_line >= 1 && highlight_line <= line_max) SetPosition(highlight_line, 1);
    }
    for (;;) {
        int key;
        {
            drawing_guard guard;
            key = read_key();
        }
        switch (key) {
        case '\n':
        case '\r':
            return;
        case KEY_DOWN:
            TraceOn = 0;
            TraceBeyond = start_line;
            TraceStack = (int)(expr_top - expr_stack);
            return;
        case KEY_F1:
            show_main_until_key();
            break;
        case KEY_RESIZE:
            relayout();
            break;
        case '?': {
            drawing_guard guard;
            ask_variable();
            break;
        }
        case -1:  // standard input has ended: no key can come, so stop tracing
        case 'q':
            TraceOn = 0;
            MainScreen();
            return;
        case 'Q':
            TraceOn = 0;
            trace_enabled = 0;
            MainScreen();
            return;
        case '!':
            fail_while_drawing("program aborted");
        case KEY_F2:  // the trace screen is already showing
        default:
            break;
        }
    }
}
