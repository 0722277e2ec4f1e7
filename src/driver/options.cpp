// The options --version, --help, -i, --check FILE, --il FILE and --lsp.
#include "driver/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/globals.h"

// Turns the first command-line word into a run mode or an immediate exit. TakeOptions compares
// that word with each spelling in turn; the two helpers above it end the process, so the checks
// that call them need no else branch. An accepted mode is left in RunMode, which otherwise keeps
// its initial value, run. Where a mode may be followed by a program, the vector is shortened so
// that later code finds FILE at argv[1], just as in a plain run.
run_mode RunMode = run_mode::run;

namespace {

constexpr const char *USAGE =
    "Usage: ostrune [FILE [ARGUMENT ...]]\n"
    "       ostrune -i [FILE [ARGUMENT ...]]\n"
    "       ostrune --check FILE\n"
    "       ostrune --il FILE\n"
    "       ostrune --lsp\n"
    "       ostrune --version | --help\n"
    "\n"
    "Compiles and runs the Ostrune program FILE; the arguments after it are the\n"
    "program's own (command_line). A FILE without an extension is tried as\n"
    "FILE.exu, FILE.exw, FILE.ex and FILE; a name without '/' is also searched\n"
    "along PATH. FILE \"-\" reads the program from standard input. With no FILE\n"
    "the interpreter asks for one.\n"
    "\n"
    "Options (only as the first argument; ./--help names a program):\n"
    "  -i [FILE]     the interactive prompt: declarations, statements and\n"
    "                includes typed take effect at once and stay; an\n"
    "                expression typed alone shows its value as ? does; with\n"
    "                FILE, runs it first and keeps what it declared. Ctrl-C\n"
    "                stops the running statement, Ctrl-D or abort ends;\n"
    "                history in ~/.ostrune_history\n"
    "  --check FILE  compile only, run nothing: every error and warning on\n"
    "                standard error as FILE:LINE:COLUMN: error|warning: TEXT;\n"
    "                exit status 1 on an error, 0 otherwise\n"
    "  --il FILE     compile only and print the IL of every routine\n"
    "  --lsp         serve editors: a Language Server Protocol server on\n"
    "                standard input and output (diagnostics, hover,\n"
    "                completion, definitions, references)\n"
    "  --version     print the version line\n"
    "  --help        print this text\n"
    "\n"
    "Environment:\n"
    "  QXDIR       install directory: includes are searched in QXDIR/include\n"
    "              (default $HOME/ostrune), then in the interpreter's own\n"
    "              library, ../share/ostrune/include beside its executable\n"
    "  QXINC       further include directories, separated by ':'\n"
    "  QXENCODING  text encoding of sources and terminal: auto, cp866 or utf8\n"
    "  LINES, COLUMNS  screen size when the terminal does not tell\n"
    "\n"
    "Files, in the current directory:\n"
    "  ex.err      report of a compile error or run-time failure\n"
    "  ex.pro      execution counts of the lines compiled with profile\n"
    "  ctrace.out  the last 500 lines run under trace(3)\n"
    "\n"
    "Exit status: 0 at a normal end, 1 after an error, N for abort(N),\n"
    "2 for a wrong command line.\n"
    "\n"
    "See ostrune(1).\n";

[[noreturn]] void print_and_exit(const char *text) {
    fputs(text, stdout);
    // Standard output may be buffered, so a failed write can surface only at the flush; ferror
    // also catches one that fputs met earlier. Either gives status 1.
    exit(fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1);
}

[[noreturn]] void usage_error(const char *option, const char *problem) {
    fprintf(stderr, "ostrune: %s %s\nTry 'ostrune --help'.\n", option, problem);
    exit(2);
}

}  // namespace

// Both parameters are references: advancing argv and lowering argc drops a word from the caller's
// own view without copying the vector, and argv[argc] still falls on the same terminating null.
void TakeOptions(int &argc, char **&argv) {
    // Without a first argument, argv[1] is no string that strcmp could read.
    if (argc < 2) return;
    const char *option = argv[1];
    bool help = strcmp(option, "--help") == 0;
    if (help || strcmp(option, "--version") == 0) {
        if (argc > 2) usage_error(option, "takes no arguments");
        if (help) print_and_exit(USAGE);
        // The banner's first line, as the prompt shows it.
        std::string version = std::string("Ostrune Interpreter ") + INTERPRETER_VERSION + " for " + version_name + ".\n";
        // exit does not unwind the stack, so the characters of version stay valid until the
        // process ends.
        print_and_exit(version.c_str());
    }
    if (strcmp(option, "--lsp") == 0) {
        if (argc > 2) usage_error(option, "takes no arguments");
        RunMode = run_mode::lsp;
        return;
    }
    if (strcmp(option, "-i") == 0) {
        RunMode = run_mode::interactive;
        // {interpreter, -i, FILE, ...} becomes {interpreter, FILE, ...}.
        argv[1] = argv[0];
        // For -i a.ex x, argc goes from 4 to 3 and argv[1] is a.ex; for -i alone, argc becomes 1,
        // as if nothing had been given.
        argv++;
        argc--;
        return;
    }
    // Held locally, so that RunMode changes only once the argument count has passed.
    run_mode mode;
    if (strcmp(option, "--check") == 0)
        mode = run_mode::check;
    else if (strcmp(option, "--il") == 0)
        mode = run_mode::il_listing;
    else
        return;
    // argc counts the interpreter and the option too, so exactly 3 is right: --il alone has 2, and
    // --check a.ex b.ex has 4.
    if (argc < 3) usage_error(option, "needs a file name");
    if (argc > 3) usage_error(option, "takes one file name");
    RunMode = mode;
    // {interpreter, option, FILE} becomes {interpreter, FILE}.
    argv[1] = argv[0];
    argv++;
    argc--;
}
