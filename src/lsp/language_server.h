// `ostrune --lsp`: a Language Server Protocol server on standard input and
// output, answering from the interpreter's own compiler.
#pragma once

// Serves until the editor sends "exit" or closes the input, then ends the
// process: status 0 after a "shutdown" request, 1 otherwise.
[[noreturn]] void RunLanguageServer();
