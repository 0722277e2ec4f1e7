// The front end's driver: the install directory, the choice of the main file
// (from the command line or the prompt, with the suffix and PATH searches),
// and the run of the front-end phases.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/options.h"
#include "executor/fatal.h"
#include "executor/program_load.h"
#include "executor/run.h"
#include "frontend/compile_errors.h"
#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/il_listing.h"
#include "frontend/source_encoding.h"
#include "runtime/files.h"
#include "runtime/text_edges.h"
#include "terminal/screen.h"
#include "terminal/text_encoding.h"
#include "values/utf8.h"

std::vector<std::string> fe_args;

namespace {

bool is_slash(char c) { return strchr(SLASH_CHARS, c) != nullptr && c != 0; }

bool has_slash(const std::string &name) {
    for (char c : name)
        if (is_slash(c)) return true;
    return false;
}

// A '.' after the last directory separator.
bool has_extension(const std::string &name) {
    bool dot = false;
    for (char c : name) {
        if (c == '.')
            dot = true;
        else if (is_slash(c))
            dot = false;
    }
    return dot;
}

// A source file is a readable regular file or a pipe: never a directory, and
// never a device such as /dev/zero, whose one endless line would be read
// until memory ran out.
FILE *open_source(const std::string &name, const char *mode) {
    FILE *f = fopen(name.c_str(), mode);
    if (!f) return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
        fclose(f);
        return nullptr;
    }
    return f;
}

// The program "-": standard input, when it is a file, a pipe, a socket or a
// terminal (the same guard against endless devices as for named files), or
// a device that is empty at once, such as /dev/null: an empty program, as
// from an empty pipe. The reader closes the main file at its end, so it gets
// a stream of its own and the program's standard input stays open.
FILE *open_standard_input() {
    struct stat st;
    if (fstat(0, &st) != 0) return nullptr;
    bool readable = S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || isatty(0);
    if (!readable && !S_ISCHR(st.st_mode)) return nullptr;
    int fd = dup(0);
    if (fd < 0) return nullptr;
    FILE *f = fdopen(fd, "r");
    if (!f) {
        close(fd);
        return nullptr;
    }
    if (!readable) {
        int c = getc(f);
        if (c != EOF || !feof(f)) {
            fclose(f);
            return nullptr;
        }
    }
    return f;
}

std::string object_to_string(object s) {
    s1 *p = SeqPtr(s);
    std::string text;
    text.reserve((size_t)p->length);
    for (int i = 1; i <= p->length; i++) text += (char)doChar(Elems(p)[i]);
    return text;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string prompt_for_name() {
    screen_output(stderr, "Ostrune Interpreter ");
    screen_output(stderr, INTERPRETER_VERSION);
    screen_output(stderr, " ");
    screen_output(stderr, "for Linux.\n");
    screen_output(stderr, "\nfile name to execute? ");
    object line = EGets(0);
    screen_output(stderr, "\n");
    std::string name = IsSequence(line) ? object_to_string(line) : std::string();
    DeRef1(line);
    size_t first = 0;
    while (first < name.size() && is_blank(name[first])) first++;
    if (first == name.size()) FrontEndCleanup(1);  // nothing typed, or end of input
    size_t last = name.size();
    while (last > first && is_blank(name[last - 1])) last--;
    // Keyboard text arrives as CP866; the file system gets the name as typed.
    std::string typed = name.substr(first, last - first);
    return stdin_converts ? utf8::from_cp866(typed) : typed;
}

void set_main_file_name(const std::string &name) {
    if (file_name.empty()) file_name.emplace_back();
    if (file_name.size() < 2)
        file_name.push_back(name);
    else
        file_name[1] = name;
}

}  // namespace

FILE *e_path_open(const std::string &name, const char *mode) {
    if (FILE *f = open_source(name, mode)) return f;
    if (has_slash(name)) return nullptr;
    const char *path = getenv("PATH");
    if (!path) return nullptr;
    std::string walk = std::string(path) + PATH_SEPARATOR;
    std::string dir;
    for (char c : walk) {
        if (c == '\t') continue;
        if (c == ' ' && dir.empty()) continue;
        if (c != PATH_SEPARATOR) {
            dir += c;
            continue;
        }
        if (dir.empty()) continue;
        while (!dir.empty() && dir.back() == ' ') dir.pop_back();
        std::string candidate = dir + SLASH + name;
        if (FILE *f = open_source(candidate, mode)) {
            set_main_file_name(candidate);
            return f;
        }
        dir.clear();
    }
    return nullptr;
}

std::string full_path(std::string_view name) {
    for (size_t i = name.size(); i > 0; i--)
        if (is_slash(name[i - 1])) return std::string(name.substr(0, i));
    return std::string(".") + SLASH;
}

FILE *ProcessOptions() {
    std::string name;
    if (fe_args.size() < 3) {
        name = prompt_for_name();
        fe_args = {fe_args.empty() ? std::string() : fe_args[0], name};
        file_name_entered = name;
    } else {
        name = fe_args[2];
        if (name == STDIN_FILE_NAME) {
            set_main_file_name(STDIN_SHOWN_NAME);
            return open_standard_input();
        }
    }
    set_main_file_name(name);
    if (has_extension(name)) return e_path_open(name, "r");
    static const char *const suffixes[] = {".exu", ".exw", ".ex", ""};
    for (const char *suffix : suffixes) {
        std::string candidate = name + suffix;
        set_main_file_name(candidate);
        if (FILE *f = e_path_open(candidate, "r")) return f;
    }
    set_main_file_name(name + ".exu");
    return nullptr;
}

void SetInstallDirectory() {
    if (const char *dir = getenv("QXDIR"))
        qxdir = dir;
    else if (const char *home = getenv("HOME"))
        qxdir = std::string(home) + "/ostrune";
    else
        qxdir = "ostrune";
}

void fe_run() {
    object args = Command_Line();
    fe_args.clear();
    s1 *a = SeqPtr(args);
    // Back to the bytes the system gave (decoded in a UTF-8 program).
    for (int i = 1; i <= a->length; i++) fe_args.push_back(system_text(Elems(a)[i]));
    DeRef1(args);

    SetInstallDirectory();

    fe::CheckMode = RunMode == run_mode::check;
    fe::WaitAtEnd = RunMode == run_mode::run;

    if (RunMode == run_mode::interactive) {
        fe::WaitAtEnd = false;
        RunPrompt();
    }
    FILE *main_file = ProcessOptions();
    if (!main_file) {
        SettleWorldWithoutMainFile();
        std::string msg = "Can't open " + NameForMessages(file_name[1]) + "\n";
        screen_output(stderr, msg.c_str());
        if (fe::WaitAtEnd) {
            screen_output(stderr, "\nPress Enter\n");
            flush_screen();
            fflush(stdout);
            getc(stdin);
        }
        FrontEndCleanup(1);
    }
    main_path = full_path(file_name[1]);
    if (RunMode != run_mode::run) {
        if (!ParseProgram(main_file)) FrontEndCleanup(1);
        if (RunMode == run_mode::check) fe::CheckFinish();
        screen_output(stdout, il_listing().c_str());
        FrontEndCleanup(0);
    }
    // The one place where the two halves meet: what the front end compiled
    // is what program load takes, and what it loaded is what runs.
    std::optional<handoff_blocks> compiled = CompileProgram(main_file);
    if (!compiled) FrontEndCleanup(1);
    RunProgram(LoadProgram(*compiled));
    FrontEndCleanup(0);
}
