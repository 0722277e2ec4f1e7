// One compilation of a document as the editor holds it, with the open
// documents standing in for their files: the diagnostics, the declared
// names and every place a name is used, copied out of the front end before
// the next compilation starts it afresh.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/compile_errors.h"
#include "frontend/name_index.h"
#include "lsp/text_position.h"

struct model_symbol {
    int entry = 0;
    std::string name;  // CP866 bytes, as the compiler holds it
    int token = 0;     // TK_VARIABLE, TK_FUNC_NAME, TK_PROC_NAME, TK_TYPE_NAME, TK_NAMESPACE
    int scope = 0;     // SCOPE_
    bool constant = false;
    int file_no = 0;   // of the declaration; 0 for the vocabulary
    int line = 0, column = 0, length = 0;  // the declaring name, in scanner bytes
    int routine = 0;        // the routine a parameter or private belongs to
    int declared_type = 0;  // entry of the declared type
    std::string type_name;  // its name, CP866
    int arg_count = 0;      // routines
    int var_number = 0;
    std::vector<int> params;  // routines: the parameters' entries, in order
    int last_line = 0;        // routines: the line of their `end`
    bool is_routine() const;
};

struct model_file {
    std::string path;  // absolute
    source_text text;
};

struct program_model {
    std::string main_path;
    std::vector<model_file> files;  // by file number; [0] unused
    std::vector<fe::compile_diagnostic> diagnostics;
    std::unordered_map<int, model_symbol> symbols;  // by entry: declared names and the vocabulary used
    std::vector<name_occurrence> occurrences;
    // The library writes a routine's Russian twin right after the English
    // one, which carries the comment: routine entry -> its twin's, both ways.
    std::unordered_map<int, int> twins;
    bool compiled = false;

    // The comment lines just above a declaration, without their dashes, joined.
    std::string comment_above(const model_symbol &s) const;

    const model_symbol *symbol(int entry) const;
    int file_of_path(const std::string &path) const;  // 0 for none
    // The occurrence under the editor's position, or null.
    const name_occurrence *occurrence_at(int file_no, int line, int utf16) const;
};

// The open documents by absolute path: their text stands in for the file.
using open_documents = std::map<std::string, std::string>;

// Compiles `path` (one of `documents`, or a file on disk) as a main file.
// Null when the compilation was abandoned because `abandon` answered true
// between two lines (a newer edit is waiting).
std::shared_ptr<const program_model> CompileModel(const std::string &path, const open_documents &documents,
                                                  bool (*abandon)());

// The word for a symbol's kind: function, procedure, type, namespace,
// constant or variable.
std::string SymbolKindWord(const model_symbol &s);
