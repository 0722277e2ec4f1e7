// Compile-time errors and warnings, and the front end's end of run.
#include "frontend/compile_errors.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <unordered_set>

#include "driver/globals.h"
#include "frontend/source_reader.h"
#include "terminal/screen.h"

int Errors = 0;
const char *fe::TempErrName = "ex.err";
FILE *fe::TempErrFile = nullptr;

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

void wait_for_enter() {
    screen_output(stderr, "\nPress Enter\n");
    flush_screen();
    getc(stdin);
}

}  // namespace

void fe::OpenErrFile() {
    TempErrFile = fopen(TempErrName, "w");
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
    bool end_of_file_line = ThisLine.size() == 2 && ThisLine[0] == END_OF_FILE_CHAR;
    std::string text = end_of_file_line ? std::string("<end-of-file>\n") : ThisLine;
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
    std::string text = "Warning: " + vformat(fmt, ap) + "\n";
    va_end(ap);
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
        if ((i + 1) % 20 == 0) {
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
