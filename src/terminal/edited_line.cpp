// The edited read of a typed line, on libedit (histedit.h). The library is
// opened with dlopen: start-up stays as it was, and without it a line is
// read as the terminal's own line discipline gives it.
#include "terminal/edited_line.h"

#include <dlfcn.h>
#include <histedit.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <clocale>
#include <csignal>
#include <cstring>
#include <strings.h>

#include "terminal/screen.h"
#include "terminal/text_encoding.h"
#include "values/utf8.h"

namespace {

// The few entry points used, looked up once.
struct libedit_entry_points {
    decltype(&el_init) init;
    decltype(&el_gets) gets;
    decltype(&el_set) set;
    decltype(&::history_init) start_history;
    decltype(&::history) history_call;
    decltype(&el_line) line;
    decltype(&el_cursor) cursor;
    decltype(&el_deletestr) delete_before;
    decltype(&el_reset) reset;
};

bool load_libedit(libedit_entry_points &e) {
    void *lib = dlopen("libedit.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    e.init = (decltype(e.init))dlsym(lib, "el_init");
    e.gets = (decltype(e.gets))dlsym(lib, "el_gets");
    e.set = (decltype(e.set))dlsym(lib, "el_set");
    e.start_history = (decltype(e.start_history))dlsym(lib, "history_init");
    e.history_call = (decltype(e.history_call))dlsym(lib, "history");
    e.line = (decltype(e.line))dlsym(lib, "el_line");
    e.cursor = (decltype(e.cursor))dlsym(lib, "el_cursor");
    e.delete_before = (decltype(e.delete_before))dlsym(lib, "el_deletestr");
    e.reset = (decltype(e.reset))dlsym(lib, "el_reset");
    return e.init && e.gets && e.set && e.start_history && e.history_call && e.line && e.cursor &&
           e.delete_before && e.reset;
}

constexpr int HISTORY_LINES = 500;
// Marks the colour codes inside the prompt, which take no room on the screen.
constexpr char PROMPT_CODES = '\1';

struct editor {
    libedit_entry_points lib{};
    EditLine *el = nullptr;
    History *history = nullptr;
    std::string prompt;  // what the cursor's line shows before the line
};

// The program's editor (gets and prompt_string), and the interactive
// prompt's, whose history is its own.
editor *the_editor = nullptr;
bool editor_failed = false;
editor *prompt_editor = nullptr;
bool prompt_editor_failed = false;
editor *editing = nullptr;  // the one reading now

const char *current_prompt(EditLine *) { return editing->prompt.c_str(); }

// Ctrl-D: at an empty line the end of input, as the terminal's own is (and
// with nothing shown for it); elsewhere it deletes the character under the
// cursor.
unsigned char end_or_delete(EditLine *el, int) {
    const LineInfo *line = editing->lib.line(el);
    if (line->buffer == line->lastchar) return CC_EOF;
    if (line->cursor == line->lastchar) return CC_ERROR;
    editing->lib.cursor(el, 1);
    editing->lib.delete_before(el, 1);
    return CC_REFRESH;
}

// The terminal's character set is UTF-8, set for the C library while the
// editor decodes and measures the keys typed.
class locale_for_editing {
public:
    locale_for_editing() {
        const char *old = setlocale(LC_CTYPE, nullptr);
        saved_ = old ? old : "C";
        const char *set = setlocale(LC_CTYPE, "") ? nl_langinfo(CODESET) : nullptr;
        utf8_ = set && (strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "utf8") == 0);
    }
    ~locale_for_editing() { setlocale(LC_CTYPE, saved_.c_str()); }
    bool utf8() const { return utf8_; }

private:
    std::string saved_;
    bool utf8_ = false;
};

editor *open_editor(editor *&the_editor, bool &editor_failed) {
    if (the_editor || editor_failed) return the_editor;
    editor_failed = true;
    auto *ed = new editor;
    if (!load_libedit(ed->lib)) {
        delete ed;
        return nullptr;
    }
    // Streams of the editor's own on the same terminal: the program's may
    // convert, and the editor reads and writes the terminal's bytes.
    int in_fd = dup(descriptor_of(stdin)), out_fd = dup(descriptor_of(stdout));
    FILE *in = in_fd >= 0 ? fdopen(in_fd, "r") : nullptr;
    FILE *out = out_fd >= 0 ? fdopen(out_fd, "w") : nullptr;
    if (!in || !out) {
        if (in) fclose(in); else if (in_fd >= 0) close(in_fd);
        if (out) fclose(out); else if (out_fd >= 0) close(out_fd);
        delete ed;
        return nullptr;
    }
    ed->el = ed->lib.init("ostrune", in, out, out);
    ed->history = ed->lib.start_history();
    if (!ed->el || !ed->history) {
        delete ed;
        return nullptr;
    }
    HistEvent event;
    ed->lib.history_call(ed->history, &event, H_SETSIZE, HISTORY_LINES);
    ed->lib.history_call(ed->history, &event, H_SETUNIQUE, 1);
    ed->lib.set(ed->el, EL_EDITOR, "emacs");
    ed->lib.set(ed->el, EL_HIST, ed->lib.history_call, ed->history);
    ed->lib.set(ed->el, EL_PROMPT_ESC, current_prompt, PROMPT_CODES);
    ed->lib.set(ed->el, EL_ADDFN, "ostrune-end-or-delete", "end of input or delete a character",
                end_or_delete);
    ed->lib.set(ed->el, EL_BIND, "^D", "ostrune-end-or-delete", nullptr);
    // The terminal's own keys for the ends of words, lines and input.
    ed->lib.set(ed->el, EL_BIND, "\033[H", "ed-move-to-beg", nullptr);
    ed->lib.set(ed->el, EL_BIND, "\033[F", "ed-move-to-end", nullptr);
    ed->lib.set(ed->el, EL_BIND, "\033OH", "ed-move-to-beg", nullptr);
    ed->lib.set(ed->el, EL_BIND, "\033OF", "ed-move-to-end", nullptr);
    ed->lib.set(ed->el, EL_BIND, "\033[1~", "ed-move-to-beg", nullptr);
    ed->lib.set(ed->el, EL_BIND, "\033[4~", "ed-move-to-end", nullptr);
    ed->lib.set(ed->el, EL_BIND, "\033[3~", "ed-delete-next-char", nullptr);
    editor_failed = false;
    the_editor = ed;
    return ed;
}

// The cell's text as the terminal shows it.
void append_cell(std::string &out, unsigned char ch) {
    if (stdout_converts) {
        char bytes[3];
        out.append(bytes, (size_t)utf8::encode_cp866(ch, bytes));
    } else {
        out.push_back((char)ch);
    }
}

// The cursor's line up to the cursor, as a prompt the editor writes again
// over itself, in its colours.
std::string prompt_on_cursor_line() {
    std::string prompt;
    if (screen_line < 1 || screen_line > line_max) return prompt;
    int end = screen_col - 1 < col_max ? screen_col - 1 : col_max;
    int fg = -1, bg = -1;
    for (int col = 1; col <= end && col <= MAX_COLS; col++) {
        const screen_cell &cell = screen_image[screen_line - 1][col - 1];
        // Colour codes only once the program has set colours: until then
        // the terminal shows its own.
        if (colors_were_set && !colors_off && (cell.fg != fg || cell.bg != bg)) {
            fg = cell.fg;
            bg = cell.bg;
            char code[32];
            snprintf(code, sizeof code, "%c\033[%dm\033[3%dm\033[4%dm%c", PROMPT_CODES,
                     (fg & 8) ? 1 : 22, fg & 7, bg & 7, PROMPT_CODES);
            prompt += code;
        }
        append_cell(prompt, cell.ch);
    }
    return prompt;
}

}  // namespace

edited_read read_edited_line(std::string &bytes) {
    bytes.clear();
    if (!in_from_keyb || !out_to_screen || current_screen != MAIN_SCREEN ||
        !isatty(descriptor_of(stdin)) || !isatty(descriptor_of(stdout)))
        return edited_read::UNAVAILABLE;
    locale_for_editing locale;
    if (!locale.utf8()) return edited_read::UNAVAILABLE;
    editor *ed = open_editor(the_editor, editor_failed);
    if (!ed) return edited_read::UNAVAILABLE;
    editing = ed;
    flush_screen();
    fflush(stdout);
    ed->prompt = prompt_on_cursor_line();
    bool coloured = ed->prompt.find(PROMPT_CODES) != std::string::npos;
    // The editor writes the prompt again from the line's first column.
    write_through(term_out, "\r", 1);
    fflush(term_out);
    struct termios before;
    bool have_settings = tcgetattr(descriptor_of(stdin), &before) == 0;
    int count = 0;
    const char *line;
    do {
        errno = 0;
        line = ed->lib.gets(ed->el, &count);
    } while (!line && count < 0 && errno == EINTR);
    if (have_settings) tcsetattr(descriptor_of(stdin), TCSANOW, &before);
    if (coloured) {
        // The typed text was shown in the prompt's last colours: the
        // program's own come back for what it writes next.
        emit_fg(current_fg_color);
        emit_bg(current_bg_color);
    }
    if (!line || count <= 0) {
        // The end of input leaves the cursor after the prompt, as the
        // terminal's own Ctrl-D does.
        return edited_read::END;
    }
    bytes.assign(line, (size_t)count);
    if (bytes.back() != '\n') bytes.push_back('\n');
    if (bytes.size() > 1) {
        HistEvent event;
        ed->lib.history_call(ed->history, &event, H_ENTER, bytes.c_str());
    }
    return edited_read::LINE;
}

prompt_read read_prompt_line(const std::string &prompt, const std::string &history_file,
                             volatile sig_atomic_t *interrupted, std::string &bytes) {
    bytes.clear();
    if (!isatty(descriptor_of(stdin)) || !isatty(descriptor_of(stdout))) return prompt_read::UNAVAILABLE;
    locale_for_editing locale;
    if (!locale.utf8()) return prompt_read::UNAVAILABLE;
    bool first = !prompt_editor;
    editor *ed = open_editor(prompt_editor, prompt_editor_failed);
    if (!ed) return prompt_read::UNAVAILABLE;
    HistEvent event;
    if (first && !history_file.empty()) ed->lib.history_call(ed->history, &event, H_LOAD, history_file.c_str());
    editing = ed;
    flush_screen();
    fflush(stdout);
    ed->prompt = prompt;
    struct termios before;
    bool have_settings = tcgetattr(descriptor_of(stdin), &before) == 0;
    int count = 0;
    const char *line;
    *interrupted = 0;
    for (;;) {
        errno = 0;
        line = ed->lib.gets(ed->el, &count);
        if (line || count >= 0 || errno != EINTR) break;
        if (*interrupted) break;
    }
    if (have_settings) tcsetattr(descriptor_of(stdin), TCSANOW, &before);
    if (!line && *interrupted) {
        *interrupted = 0;
        ed->lib.reset(ed->el);
        write_through(term_out, "^C\n", 3);
        fflush(term_out);
        record_typed_text("\n", 1);
        return prompt_read::INTERRUPTED;
    }
    if (!line || count <= 0) {
        write_through(term_out, "\n", 1);
        fflush(term_out);
        record_typed_text("\n", 1);
        return prompt_read::END;
    }
    bytes.assign(line, (size_t)count);
    if (bytes.back() != '\n') bytes.push_back('\n');
    record_typed_text("\n", 1);
    if (bytes.size() > 1) {
        std::string entry = bytes.substr(0, bytes.size() - 1);
        ed->lib.history_call(ed->history, &event, H_ENTER, entry.c_str());
        if (!history_file.empty()) ed->lib.history_call(ed->history, &event, H_SAVE, history_file.c_str());
    }
    return prompt_read::LINE;
}
