// The interactive prompt: reads an input (a line, and more lines while the
// construct it opens is unfinished), compiles it as an addition to the
// program, loads it and runs its top-level code, then asks again.
//
// An input is first compiled as statements and declarations; when that
// fails, as one expression whose value `?` shows (so `x = 1` assigns, and
// `x`, `x + 1`, `f(2)` show a value). When either stops at the end of the
// input, more lines may complete it: the continuation prompt asks for them.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/driver.h"
#include "executor/fatal.h"
#include "executor/interactive_run.h"
#include "executor/program_addition.h"
#include "frontend/compile_errors.h"
#include "frontend/globals.h"
#include "frontend/interactive.h"
#include "frontend/source_encoding.h"
#include "terminal/edited_line.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"
#include "values/failure.h"
#include "values/text_world.h"

namespace {

constexpr const char *FIRST_PROMPT = "> ";
constexpr const char *CONTINUATION_PROMPT = "... ";
constexpr const char *HISTORY_NAME = ".ostrune_history";

std::string history_file() {
    const char *home = getenv("HOME");
    return home && *home ? std::string(home) + "/" + HISTORY_NAME : std::string();
}

// Typed text is UTF-8 where the terminal speaks it.
bool typed_in_utf8() {
    if (qx_encoding == encoding_mode::CP866) return false;
    return in_utf8_world() || locale_is_utf8();
}

enum class typed { LINE, END, INTERRUPTED };

// One line from the keyboard: edited on a terminal, else as standard input
// gives it (no prompt is written when it is no terminal).
typed read_typed_line(const char *prompt, std::string &line) {
    static const std::string history = history_file();
    switch (read_prompt_line(prompt, history, &interrupt_at_prompt, line)) {
    case prompt_read::LINE: return typed::LINE;
    case prompt_read::END: return typed::END;
    case prompt_read::INTERRUPTED: return typed::INTERRUPTED;
    case prompt_read::UNAVAILABLE: break;
    }
    // The prompt goes where messages go, so that output sent to a file
    // holds the program's text alone.
    bool terminal = isatty(0);
    if (terminal) {
        screen_output(stderr, prompt);
        flush_screen();
    }
    fflush(stdout);
    line.clear();
    interrupt_at_prompt = 0;
    for (;;) {
        int c = getc(stdin);
        if (c == EOF) {
            if (ferror(stdin) && interrupt_at_prompt) {
                clearerr(stdin);
                interrupt_at_prompt = 0;
                if (terminal) screen_output(stderr, "\n");
                return typed::INTERRUPTED;
            }
            if (ferror(stdin) && errno == EINTR) {
                clearerr(stdin);
                continue;
            }
            // A terminal's end of input is typed again for the next read.
            clearerr(stdin);
            if (terminal) {
                screen_output(stderr, "\n");
                flush_screen();
            }
            if (line.empty()) return typed::END;
            line.push_back('\n');
            return typed::LINE;
        }
        line.push_back((char)c);
        if (c == '\n') {
            // The terminal echoed the line: the screen's cursor is below it.
            if (terminal) record_typed_text(line.data(), line.size());
            return typed::LINE;
        }
    }
}

bool is_blank(const std::string &text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

void show_warnings(const compiled_input &c) {
    for (const std::string &w : c.warnings) screen_output(stderr, w.c_str());
}

void show_error(const std::string &error) {
    if (error.empty()) return;
    screen_output(stderr, error.c_str());
    flush_screen();
}

// After a run the prompt starts on a line of its own, on the main screen.
void back_at_prompt() {
    if (current_screen != MAIN_SCREEN && leave_trace_screen) leave_trace_screen();
    if (out_to_screen && screen_col > 1) screen_output(stdout, "\n");
    flush_screen();
    fflush(stdout);
    fflush(stderr);
}

void load_and_run(const compiled_input &c) {
    show_warnings(c);
    LoadAddition(c.addition);
    RunAddition();
    back_at_prompt();
}

// The statement's error, unless the input began as no statement can: then
// the expression's tells more.
const std::string &error_to_show(const compiled_input &statements, const compiled_input &expression) {
    bool began_as_expression = statements.error.find("unknown command") != std::string::npos ||
                               statements.error.find("function result must be assigned or used") != std::string::npos;
    return began_as_expression && !expression.error.empty() ? expression.error : statements.error;
}

// The file named after -i, or an empty main file whose byte-order mark,
// under QXENCODING auto in a UTF-8 locale, makes the prompt's world UTF-8.
FILE *open_main_file() {
    if (fe_args.size() >= 3) {
        FILE *f = ProcessOptions();
        if (!f) {
            SettleWorldWithoutMainFile();
            screen_output(stderr, ("Can't open " + NameForMessages(file_name[1]) + "\n").c_str());
            Cleanup(1);
        }
        return f;
    }
    file_name.assign({std::string(), PROMPT_FILE_NAME});
    static const char mark[] = "\xEF\xBB\xBF";
    bool utf8 = qx_encoding == encoding_mode::AUTO && locale_is_utf8();
    FILE *f = fmemopen(nullptr, 4, "w+");
    if (f && utf8) {
        fputs(mark, f);
        rewind(f);
    }
    return f;
}

}  // namespace

void RunPrompt() {
    FILE *main_file = open_main_file();
    main_path = full_path(file_name[1]);
    NoteStopPoints(true);
    compiled_input first = StartInteractive(main_file);
    if (first.outcome != input_outcome::COMPILED) {
        show_error(first.error);
        first = CompileTyped("", false, false);
        if (first.outcome != input_outcome::COMPILED) Cleanup(1);
    }
    show_warnings(first);
    LoadAddition(first.addition);
    StartInteractiveRuns();
    RunAddition();
    back_at_prompt();
    if (isatty(0) && isatty(1)) {
        std::string banner = std::string("Ostrune Interpreter ") + INTERPRETER_VERSION + " for " + version_name +
                             ". Ctrl-D or abort(0) ends.\n";
        screen_output(stderr, banner.c_str());
    }

    bool utf8 = typed_in_utf8();
    std::string pending;
    for (;;) {
        std::string line;
        typed t = read_typed_line(pending.empty() ? FIRST_PROMPT : CONTINUATION_PROMPT, line);
        if (t == typed::INTERRUPTED) {
            pending.clear();
            continue;
        }
        if (t == typed::END) {
            if (pending.empty()) break;
            // An unfinished input is compiled as it stands, for its error.
            show_error(CompileTyped(pending, false, utf8).error);
            PassOverTyped(pending);
            pending.clear();
            continue;
        }
        pending += line;
        if (is_blank(pending)) {
            pending.clear();
            continue;
        }
        compiled_input statements = CompileTyped(pending, false, utf8);
        if (statements.outcome == input_outcome::COMPILED) {
            pending.clear();
            load_and_run(statements);
            continue;
        }
        compiled_input expression = CompileTyped(pending, true, utf8);
        if (expression.outcome == input_outcome::COMPILED) {
            pending.clear();
            load_and_run(expression);
            continue;
        }
        if (statements.outcome == input_outcome::INCOMPLETE || expression.outcome == input_outcome::INCOMPLETE) continue;
        show_error(error_to_show(statements, expression));
        PassOverTyped(pending);
        pending.clear();
    }
    Cleanup(0);
}
