// Compile-time errors and warnings, and the front end's end of run.
#include "frontend/compile_errors.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "frontend/globals.h"
#include "frontend/source_reader.h"
#include "runtime/warnings_pager.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"
#include "values/text_world.h"
#include "values/utf8.h"

int Errors = 0;
bool fe::CheckMode = false;
bool fe::WaitAtEnd = true;
bool fe::QuietMode = false;
bool fe::HoldErrors = false;
std::string fe::HeldError;
bool fe::HeldAtEnd = false;
std::vector<fe::compile_diagnostic> fe::Diagnostics;
bool (*fe::ShouldAbandon)() = nullptr;
bool fe::Abandoned = false;

namespace {

constexpr const char *REPORT_FILE = "ex.err";

// A huge line or name must not make a huge message: a source line longer
// than SHOWN_LINE characters is shown as that many around the caret, a name
// as its first SHOWN_NAME; CUT_MARK stands where text was left out.
constexpr size_t SHOWN_LINE = 400;
constexpr size_t SHOWN_BEFORE_CARET = 200;
constexpr size_t SHOWN_NAME = 80;
constexpr const char *CUT_MARK = "...";

bool unwinding = false;  // see CompileErrorsUnwind

std::string vformat(const char *fmt, va_list ap) {
    va_list again;
    va_copy(again, ap);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    std::string out(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0) vsnprintf(out.data(), out.size() + 1, fmt, again);
    va_end(again);
    return out;
}

// Text for the screen goes through the terminal layer, which takes C
// strings: a 0 byte of a source line is shown as a blank, keeping the caret
// line aligned. A report file gets the bytes as they are.
void write_text(FILE *f, const std::string &text) {
    if (f == stderr || f == stdout) {
        if (text.find('\0') == std::string::npos) {
            screen_output(f, text.c_str());
        } else {
            std::string shown = text;
            std::replace(shown.begin(), shown.end(), '\0', ' ');
            screen_output(f, shown.c_str());
        }
    } else {
        fwrite(text.data(), 1, text.size(), f);
    }
}

bool at_end_of_file_line() { return reader.ThisLine.size() == 2 && reader.ThisLine[0] == END_OF_FILE_CHAR; }

void one_line(std::string &text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

// The diagnostic at the compiler's position: the column of the last byte the
// scanner read (where the caret of the normal message stands), or the file's
// last line at its end-of-file line. A message of several lines becomes one.
fe::compile_diagnostic diagnostic_here(bool error, std::string text) {
    int line = reader.line_number;
    int column = std::max(1, reader.bp - 1);
    if (at_end_of_file_line()) {
        line = std::max(1, reader.line_number - 1);
        column = 1;
    }
    one_line(text);
    return fe::compile_diagnostic{error, std::move(text), file_count() > 0 ? reader.current_file_no : 0, line, column};
}

// A --check line: the file's name as the file system has it, and
// ":line:column: kind: text" in CP866.
struct located_line {
    std::string file;
    std::string rest;
};

// "file:line:column: kind: text" at the compiler's position.
located_line located(const char *kind, std::string text) {
    fe::compile_diagnostic d = diagnostic_here(false, std::move(text));
    if (file_count() == 0) return {"", std::string("ostrune: ") + kind + ": " + d.message + "\n"};
    return {CurrentFileName(),
            ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " + kind + ": " + d.message + "\n"};
}

// The warnings' state in one compilation; StartCompileErrors starts it afresh.
struct warnings_state {
    // A program may raise any number of warnings: duplicates are looked up in
    // a set that mirrors warning_list, rebuilt when someone else has changed
    // the list.
    std::unordered_set<std::string> seen;
    size_t seen_count = 0;
    // The warnings of a --check run, each located when it was raised.
    std::vector<located_line> located_warnings;
};
warnings_state warnings;

// A --check line, for an editor to read: in one encoding, UTF-8 in a UTF-8
// program or locale, else CP866. Names inside messages are CP866 text there
// (see NameForMessages); the file's own name, when it is UTF-8, goes out as
// it is wherever the line is UTF-8 and is written here.
void write_located(const located_line &line) {
    static const bool locale_utf8 = locale_is_utf8();
    bool utf8_line = in_utf8_world() || locale_utf8;
    if (utf8_line && !stderr_converts) {
        bool utf8_name = utf8::name_as_text(line.file) != line.file;
        write_text(stderr, (utf8_name ? line.file : utf8::from_cp866(line.file)) + utf8::from_cp866(line.rest));
    } else {
        write_text(stderr, utf8::name_as_text(line.file) + line.rest);
    }
}

[[noreturn]] void hold_error(const std::string &msg) {
    fe::HeldAtEnd = at_end_of_file_line() && reader.IncludeStk.empty();
    char *text = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&text, &size);
    if (f) {
        write_text(f, msg);
        ShowErr(f);
        fclose(f);
        fe::HeldError.assign(text, size);
        free(text);
    } else {
        fe::HeldError = msg;
    }
    throw compile_error_reported{};
}

void show_located_warnings() {
    for (const located_line &w : warnings.located_warnings) write_located(w);
}

void wait_for_enter() {
    if (!fe::WaitAtEnd) return;
    screen_output(stderr, "\nPress Enter\n");
    flush_screen();
    getc(stdin);
}

FILE *open_compile_report() {
    FILE *f = open_report_file(REPORT_FILE);
    if (!f) {
        screen_output(stderr, (std::string("Can't create error message file: ") + REPORT_FILE + "\n").c_str());
        Cleanup(1);
    }
    return f;
}

}  // namespace

void StartCompileErrors() {
    Errors = 0;
    warning_list.clear();
    warnings = {};
    fe::Diagnostics.clear();
    fe::Abandoned = false;
}

void fe::Abandon() {
    Abandoned = true;
    throw compile_error_reported{};
}

CompileErrorsUnwind::CompileErrorsUnwind() : was_unwinding_(unwinding) { unwinding = true; }
CompileErrorsUnwind::~CompileErrorsUnwind() { unwinding = was_unwinding_; }

void CompileErr(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    Errors++;
    if (fe::QuietMode) {
        fe::Diagnostics.push_back(diagnostic_here(true, msg));
        throw compile_error_reported{};
    }
    if (fe::CheckMode) {
        show_located_warnings();
        write_located(located("error", msg));
        Cleanup(1);
    }
    if (file_count() > 0)
        msg = ShownFileName(reader.current_file_no) + ":" + std::to_string(reader.line_number) + "\n" + msg + "\n";
    if (fe::HoldErrors) hold_error(msg);
    // The screen first: the error reaches the user whatever becomes of the
    // report file.
    write_text(stderr, msg);
    ShowErr(stderr);
    FILE *report = open_compile_report();
    write_text(report, msg);
    ShowErr(report);
    ShowWarnings(report);
    fputs("\n", report);
    if (int lost = close_report_file(report)) say_report_unwritten(REPORT_FILE, lost);
    if (unwinding) throw compile_error_reported{};
    FrontEndCleanup(1);
}

void ShowErr(FILE *f) {
    if (file_count() == 0) return;
    const std::string &line = reader.ThisLine;
    size_t caret = (size_t)std::clamp(reader.bp - 2, 0, (int)line.size()), from = 0, to = line.size();
    bool ends_line = !line.empty() && line.back() == '\n';
    size_t length = line.size() - (ends_line ? 1 : 0);
    std::string text;
    size_t offset = 0;  // where line[from] stands in text
    if (at_end_of_file_line()) {
        text = "<end-of-file>\n";
        to = 0;
    } else if (length <= SHOWN_LINE) {
        text = line;
    } else {
        from = caret > SHOWN_BEFORE_CARET ? caret - SHOWN_BEFORE_CARET : 0;
        to = std::min(length, from + SHOWN_LINE);
        from = to > SHOWN_LINE ? std::min(from, to - SHOWN_LINE) : 0;
        if (from > 0) text = CUT_MARK;
        offset = text.size();
        text.append(line, from, to - from);
        if (to < length) text += CUT_MARK;
        if (ends_line) text += "\n";
    }
    // The characters CP866 lacks stand in the line as placeholders: a UTF-8
    // edge gets them back (each before the part of the line after it).
    size_t shown = 0;
    for (const band_char &b : reader.line_bands) {
        size_t in_line = (size_t)b.column - 1;
        if (in_line < from || in_line >= to) continue;
        size_t at = in_line - from + offset;
        if (at < shown || at >= text.size()) continue;
        write_text(f, text.substr(shown, at - shown));
        screen_output_character(f, b.value);
        shown = at + 1;
    }
    text.erase(0, shown);
    if (from > 0) text.append(std::strlen(CUT_MARK), ' ');
    // Blanks up to the last byte read, tabs where the line has them, so the
    // caret stands under that byte however tabs are shown.
    for (size_t i = from; i < caret; i++) text.push_back(line[i] == '\t' ? '\t' : ' ');
    text += "^\n\n";
    write_text(f, text);
}

std::string ShownName(const std::string &name) {
    if (name.size() <= SHOWN_NAME) return name;
    return name.substr(0, SHOWN_NAME) + CUT_MARK;
}

void Warning(const char *fmt, ...) {
    if (!OpWarning) return;
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    std::string text = "Warning: " + msg + "\n";
    if (warnings.seen_count != warning_list.size()) {
        warnings.seen.clear();
        warnings.seen.insert(warning_list.begin(), warning_list.end());
        warnings.seen_count = warning_list.size();
    }
    if (warnings.seen.insert(text).second) {
        warning_list.push_back(std::move(text));
        warnings.seen_count = warning_list.size();
        if (fe::CheckMode) warnings.located_warnings.push_back(located("warning", msg));
        if (fe::QuietMode) fe::Diagnostics.push_back(diagnostic_here(false, msg));
    }
}

int ShowWarnings(FILE *f) {
    int n = (int)warning_list.size();
    if (f) {
        for (const std::string &w : warning_list) write_text(f, w);
        return n;
    }
    list_warnings(
        n, [](int i) { return warning_list[(size_t)i].c_str(); },
        fe::WaitAtEnd ? "\nPress Enter to continue, q to quit\n\n" : nullptr);
    return n;
}

void FrontEndCleanup(int status) {
    int n = ShowWarnings(nullptr);
    if (n > 0 || Errors > 0) wait_for_enter();
    Cleanup(status);
}

void fe::CheckFinish() {
    show_located_warnings();
    Cleanup(0);
}

void InternalErr(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    if (fe::QuietMode) {
        Errors++;
        fe::Diagnostics.push_back(diagnostic_here(true, "Internal Error - " + msg));
        throw compile_error_reported{};
    }
    std::string text =
        "Internal Error at " + ShownFileName(reader.current_file_no) + ":" + std::to_string(reader.line_number) + " - " + msg + "\n";
    screen_output(stderr, text.c_str());
    wait_for_enter();
    RTFatal("divide by 0");
}
