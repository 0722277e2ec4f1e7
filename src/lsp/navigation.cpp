// Go to definition, find references and the symbols of a document.
#include "lsp/language_features.h"

#include <algorithm>

#include "frontend/symtab.h"
#include "frontend/tokens.h"
#include "lsp/feature_support.h"

using nlohmann::json;

namespace {

// LSP's symbol kinds.
enum { SYMBOL_CLASS = 5, SYMBOL_FUNCTION = 12, SYMBOL_VARIABLE = 13, SYMBOL_CONSTANT = 14 };
}  // namespace

// Null covers two cases: no symbol under the cursor, and a symbol without a declaration in a
// source file, such as a vocabulary word, whose file_no stays 0.
json Definition(const document_view &doc, editor_position at) {
    const model_symbol *s = symbol_at(doc, at);
    if (!s || s->file_no <= 0 || s->line <= 0) return nullptr;
    return location_json(doc.model, s->file_no, s->line, s->column, s->length);
}

// Uses are matched by table entry, not by spelling, so a same-named variable of another routine
// stays out, while uses in every file of the compilation are included. Finding nothing gives an
// empty array, not null.
json References(const document_view &doc, editor_position at, bool with_declaration) {
    json list = json::array();
    const model_symbol *s = symbol_at(doc, at);
    if (!s) return list;
    for (const name_occurrence &o : doc.model.occurrences)
        if (o.entry == s->entry && (with_declaration || !o.declares))
            list.push_back(location_json(doc.model, o.file_no, o.line, o.column, o.length));
    return list;
}

json DocumentSymbols(const document_view &doc) {
    json list = json::array();
    if (doc.file_no == 0) return list;
    std::vector<const model_symbol *> mine;
    // routine == 0 keeps parameters and privates out, leaving the names declared at the top level
    // of this file.
    for (const auto &[entry, s] : doc.model.symbols)
        if (s.file_no == doc.file_no && s.routine == 0 && (s.scope == SCOPE_GLOBAL || s.scope == SCOPE_LOCAL) &&
            s.token != TK_NAMESPACE)
            mine.push_back(&s);
    // The symbols come from an unordered map, so source order has to be restored here.
    std::sort(mine.begin(), mine.end(), [](auto *a, auto *b) { return a->line < b->line || (a->line == b->line && a->column < b->column); });
    const source_text &text = doc.model.files[(size_t)doc.file_no].text;
    for (const model_symbol *s : mine) {
        json name_range = range_json(text, s->line, s->column, s->length);
        json whole = name_range;
        if (s->is_routine() && s->last_line >= s->line)
            whole = {{"start", position_json(s->line - 1, 0)},
                     {"end", position_json(s->last_line - 1, Utf16Length(text.shown_line(s->last_line)))}};
        int kind = s->is_routine() ? (s->token == TK_TYPE_NAME ? SYMBOL_CLASS : SYMBOL_FUNCTION)
                   : s->constant  ? SYMBOL_CONSTANT
                                  : SYMBOL_VARIABLE;
        list.push_back({{"name", shown_name(doc.model, *s)}, {"detail", declaration_text(doc.model, *s)},
                        {"kind", kind}, {"range", whole}, {"selectionRange", name_range}});
    }
    return list;
}
