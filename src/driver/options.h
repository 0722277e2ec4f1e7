// The interpreter's own options. They are recognised only as the first
// argument and only in their exact spelling, so that every other first
// argument (./--help included) stays the name of a program to run.
#pragma once

enum class run_mode {
    run,         // compile and run the program (no option given)
    check,       // --check FILE: compile only, diagnostics as file:line:column
    il_listing,  // --il FILE: compile only, print the IL of every routine
    lsp,         // --lsp: a language server on standard input and output
    interactive, // -i [FILE [ARGUMENT ...]]: the interactive prompt (after running FILE)
};

extern run_mode RunMode;

// Acts on an option in argv[1]: --version and --help print and exit, a
// wrong command line gets a message and exit status 2; --check and --il set
// RunMode and are taken out of the vector (as -i, which sets it too), which then reads
// {interpreter, FILE}. Call before the run-time services come up.
void TakeOptions(int &argc, char **&argv);

// The main file "-": the program is read from standard input, under this name.
constexpr const char *STDIN_FILE_NAME = "-";
constexpr const char *STDIN_SHOWN_NAME = "<stdin>";
