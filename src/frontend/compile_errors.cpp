// Compile-time errors and warnings, and the front end's end of run.
#include "frontend/compile_errors.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <unordered_set>
#include <vector>

#include "frontend/globals.h"
#include "frontend/source_reader.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"

int Errors = 0;
const char *fe::TempErrName = "ex.err";
FILE *fe::TempErrFile = nullptr;
bool fe::CheckMode = false;
bool fe::WaitAtEnd = true;

namespace {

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

const char *current_file_name() {
    return current_file_no >= 1 && current_file_no <= file_count() ? file_name[current_file_no].c_str() : "";
}

bool at_end_of_file_line() { return ThisLine.size() == 2 && ThisLine[0] == END_OF_FILE_CHAR; }

// "file:line:column: kind: text" at the compiler's position: the column of
// the last byte the scanner read (where the caret of the normal message
// stands), or the file's last line at its end-of-file line. A message of
// several lines becomes one.
std::string located(const char *kind, std::string text) {
    int line = line_number;
    int column = std::max(1, bp - 1);
    if (at_end_of_file_line()) {
        line = std::max(1, line_number - 1);
        column = 1;
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::string place = file_count() > 0 ? std::string(current_file_name()) + ":" + std::to_string(line) + ":" +
                                               std::to_string(column) + ": "
                                         : std::string("ostrune: ");
    return place + kind + ": " + text + "\n";
}

// The warnings of a --check run, each located when it was raised.
std::vector<std::string> located_warnings;

void show_located_warnings() {
    for (const std::string &w : located_warnings) write_text(stderr, w);
}

void wait_for_enter() {
    if (!fe::WaitAtEnd) return;
    screen_output(stderr, "\nPress Enter\n");
    flush_screen();
    getc(stdin);
}

}  // namespace

void fe::OpenErrFile() {
    TempErrFile = open_report_file(TempErrName);
    if (!TempErrFile) {
        screen_output(stderr, (std::string("Can't create error message file: ") + TempErrName + "\n").c_str());
        UserCleanup(1);
    }
}

void CompileErr(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    Errors++;
    if (fe::CheckMode) {
        show_located_warnings();
        write_text(stderr, located("error", msg));
        UserCleanup(1);
    }
    if (file_count() > 0) msg = std::string(current_file_name()) + ":" + std::to_string(line_number) + "\n" + msg + "\n";
    fe::OpenErrFile();
    write_text(stderr, msg);
    ShowErr(stderr);
    write_text(fe::TempErrFile, msg);
    ShowErr(fe::TempErrFile);
    ShowWarnings(fe::TempErrFile);
    fputs("\n", fe::TempErrFile);
    fclose(fe::TempErrFile);
    fe::TempErrFile = nullptr;
    fe::Cleanup(1);
}

void ShowErr(FILE *f) {
    if (file_count() == 0) return;
    std::string text = at_end_of_file_line() ? std::string("<end-of-file>\n") : ThisLine;
    // Blanks up to the last byte read, tabs where the line has them, so the
    // caret stands under that byte however tabs are shown.
    int width = std::min<int>(bp - 2, (int)ThisLine.size());
    for (int i = 0; i < width; i++) text.push_back(ThisLine[i] == '\t' ? '\t' : ' ');
    text += "^\n\n";
    write_text(f, text);
}

void Warning(const char *fmt, ...) {
    if (!OpWarning) return;
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    std::string text = "Warning: " + msg + "\n";
    // A program may raise any number of warnings: look duplicates up in a set
    // that mirrors warning_list, rebuilt when someone else has changed the list.
    static std::unordered_set<std::string> seen;
    static size_t seen_count = 0;
    if (seen_count != warning_list.size()) {
        seen.clear();
        seen.insert(warning_list.begin(), warning_list.end());
        seen_count = warning_list.size();
    }
    if (seen.insert(text).second) {
        warning_list.push_back(std::move(text));
        seen_count = warning_list.size();
        if (fe::CheckMode) located_warnings.push_back(located("warning", msg));
    }
}

int ShowWarnings(FILE *f) {
    int n = (int)warning_list.size();
    if (f) {
        for (const std::string &w : warning_list) write_text(f, w);
        return n;
    }
    for (int i = 0; i < n; i++) {
        write_text(stderr, warning_list[i]);
        if ((i + 1) % 20 == 0 && fe::WaitAtEnd) {
            screen_output(stderr, "\nPress Enter to continue, q to quit\n\n");
            flush_screen();
            if (getc(stdin) == 'q') break;
        }
    }
    return n;
}

void fe::Cleanup(int status) {
    int n = ShowWarnings(nullptr);
    if (n > 0 || Errors > 0) wait_for_enter();
    UserCleanup(status);
}

void fe::CheckFinish() {
    show_located_warnings();
    UserCleanup(0);
}

void InternalErr(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    std::string text = "Internal Error at " + std::string(current_file_name()) + ":" + std::to_string(line_number) +
                       " - " + msg + "\n";
    screen_output(stderr, text.c_str());
    wait_for_enter();
    RTFatal("divide by 0");
}
