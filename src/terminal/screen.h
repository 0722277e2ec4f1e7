// The program's screen: an ANSI terminal on standard output with a shadow
// image of its cells and the cursor position the output so far implies.
// Every text that may reach the screen goes through screen_output.
#pragma once

#include <cstdint>
#include <cstdio>

#include <termios.h>

#include "values/object.h"

// The stream value that means "the text being built by sprintf".
#define DOING_SPRINTF ((FILE *)(intptr_t)-9999999)

constexpr int MAX_LINES = 100;
constexpr int MAX_COLS = 200;

struct screen_cell {
    unsigned char ch;
    unsigned char fg;  // 0..15
    unsigned char bg;  // 0..7
};
typedef screen_cell screen_image_t[MAX_LINES][MAX_COLS];  // [line-1][col-1]
extern screen_image_t screen_image;

// The video configuration record, in this field order.
struct video_config {
    int32_t monitor;     // always 3
    int32_t mode;        // always 3
    int32_t numcolors;   // always 16
    int32_t numxpixels;  // always 0
    int32_t numypixels;  // always 0
    int32_t numtextrows;
    int32_t numtextcols;
    int32_t numvideopages;  // always 1
};
extern video_config config;

extern int line_max, col_max;
// The tracked cursor, from 1. A column past col_max is the terminal's
// cursor on the last column, waiting to wrap with the next character.
extern int screen_line, screen_col;
extern int must_flush;               // 1: write pending text at the end of every write
extern int wrap_around;              // 1: continue past the right edge on the next line
extern int current_fg_color, current_bg_color;
extern int out_to_screen, err_to_screen, in_from_keyb;
extern int color_trace;              // the trace screen shows colours

// 1 while the program's own screen is shown; the trace screen sets another value.
constexpr int MAIN_SCREEN = 1;
extern int current_screen;
// Switches back from the trace screen, when one is showing (the trace
// screen's; every hook here is wired by driver/hooks.cpp).
extern void (*leave_trace_screen)();
// The same at the end of a run: whatever the trace screen was doing.
extern void (*end_trace_screen)();
extern int con_was_opened;  // a file named "con" (any case) has been opened
// A write to stream f failed with errno err: the file table's
// (runtime/files.h: output_failed), which knows the program's file numbers.
extern void (*screen_write_failed)(FILE *f, int err);

// Text collected while sprintf runs: collect_next bytes used, collect_free free.
extern char *collect;
extern int collect_next, collect_free;
// The collected text as a new sequence; empties the buffer.
object take_collected();

// The stream the terminal is driven through: standard output (tests may
// point it elsewhere).
extern FILE *term_out;

extern struct termios savetty, newtty;

// `file`: a C stream, null for the screen, or DOING_SPRINTF.
void screen_output(FILE *file, const char *text);
// One element of the band of characters CP866 lacks, or of the byte band
// (values/text_world.h), to the same places as screen_output: a UTF-8 edge
// gets the character (one cell on the screen), sprintf's text keeps the
// element, any other edge gets '?' (a byte-band element: its byte).
void screen_output_character(FILE *file, int32_t v);
void expand_tabs(const char *text);
void flush_screen();   // must_flush = 1 and write pending text
void buffer_screen();  // must_flush = 0
void update_screen_string(const char *text);
// Text the terminal echoed as it was typed, line end included: recorded in
// the image and the cursor as the terminal shows it.
void record_typed_text(const char *text, size_t n);
void SetPosition(int line, int col);
void Position(object line, object col);  // the `position` built-in
void ClearScreen();
object SetTColor(object color);  // returns 1
object SetBColor(object color);  // returns 1
int set_text_color(int color);
object Wrap(object flag);        // returns 1
void blank_lines(int after, int count);
void do_scroll(int top, int bottom, int amount);
void screen_copy(screen_image_t &from, screen_image_t &to);
void screen_show();
// The colour codes of a foreground or background colour, to term_out.
void emit_fg(int color);
void emit_bg(int color);
extern bool colors_were_set;  // a colour code has been written to the terminal
extern bool colors_off;       // NO_COLOR is set: emit_fg and emit_bg write nothing

// A stream that takes every write and keeps nothing (null when none can be
// made); it needs no descriptor.
FILE *open_discarding_stream();

// Updates that reach the terminal as the cells they changed. Between
// begin_screen_update and end_screen_update (which nest) drawing changes
// only the image; the outermost end writes the cells that differ from what
// the terminal showed, then the cursor and the colours.
void begin_screen_update();
void end_screen_update();
void finish_screen_updates();  // ends every open update: failures, the end of a run
// During an update, the terminal has changed by itself (a fresh alternate
// screen, one left): it now shows `image`, or, when null, something unknown,
// and every cell is written at the end. `cursor_restored`: the terminal put
// the cursor back too, so unless cells are written it stays where it is.
void terminal_shows(const screen_image_t *image, bool cursor_restored = false);
const screen_image_t &blank_screen();  // blanks in white on black

// The terminal's alternate screen, for the trace screen: the program's
// screen and the scroll-back stay as they were while it is up.
bool alternate_screen_available();
void enter_alternate_screen();
void leave_alternate_screen();
extern bool on_alternate_screen;
// The end of a run: off the alternate screen, colours back to the
// terminal's own.
void restore_terminal_look();
// The same from a signal handler: only async-signal-safe calls.
void restore_terminal_look_from_signal();
object _gettextposition();  // {line, column}
int NewConfig();            // returns line_max
void InitInOut();
void InitGraphics();
void noecho(int min);
void echo_wait();
void EndGraphics();
bool might_go_screen(int file_no);
