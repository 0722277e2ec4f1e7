// The answers to an editor's questions about one document, from the model
// of its last compilation: the diagnostics it publishes (diagnostics.cpp),
// hover (hover.cpp), completion (completion.cpp), definition, references and
// document symbols (navigation.cpp), signature help (signature_help.cpp).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "lsp/program_model.h"

struct editor_position {
    int line;       // from 0
    int character;  // UTF-16 units
};

// The document at `path` with the text the editor holds.
struct document_view {
    const program_model &model;
    const std::string &path;
    const source_text &text;  // as the editor holds it now
    int file_no;              // in the model; 0 when the model does not know it
};

// The diagnostics of `path` in the model: a main file's all (those of its
// includes on its first line), an included file's its own.
nlohmann::json Diagnostics(const program_model &model, const std::string &path);
nlohmann::json Hover(const document_view &doc, editor_position at);
nlohmann::json Completion(const document_view &doc, editor_position at);
nlohmann::json Definition(const document_view &doc, editor_position at);
nlohmann::json References(const document_view &doc, editor_position at, bool with_declaration);
nlohmann::json DocumentSymbols(const document_view &doc);
nlohmann::json SignatureHelp(const document_view &doc, editor_position at);
