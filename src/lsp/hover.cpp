// Hover: a built-in's calls and description in both names, a name of the
// program's with its declaration, place and comment.
#include "lsp/language_features.h"

#include <algorithm>

#include "frontend/keywords.h"
#include "frontend/symtab.h"
#include "lsp/builtin_docs.h"
#include "lsp/feature_support.h"

using nlohmann::json;

namespace {

// Builds the Markdown shown when the editor points at a name. Hover first asks the model of the
// last compilation for the symbol at the position and describes it as a built-in or as a name of
// the program. When that gives nothing, it takes the word from the text, converts it to CP866 and
// tries the vocabulary, then the symbols that belong to no routine. Built-ins and keywords are
// turned to their English row first, so both spellings give the same text.
std::string builtin_hover(int row) {
    int english = english_row(row);
    int russian = twin_row(english);
    const builtin_doc *d = FindBuiltinDoc(keylist[english].name);
    std::string text = "```ostrune\n" + builtin_signature(english, true) + "\n" + builtin_signature(russian, false) +
                       "\n```\n" + "built-in `" + keylist[english].name + "` / `" + ShownText(keylist[russian].name) + "`";
    if (d) text += ": " + std::string(d->summary);
    return text;
}

std::string symbol_hover(const program_model &model, const model_symbol &s) {
    std::string text = "```ostrune\n" + declaration_text(model, s) + "\n```\n";
    if (s.scope == SCOPE_PRIVATE || s.scope == SCOPE_LOOP_PRIVATE) {
        const model_symbol *r = model.symbol(s.routine);
        // Parameters have private scope as well; only the routine's parameter list tells them from
        // its other variables.
        bool parameter = r && std::find(r->params.begin(), r->params.end(), s.entry) != r->params.end();
        text += std::string(parameter ? "parameter" : "private variable") + (r ? " of " + shown_name(model, *r) : "") + ", ";
    } else if (s.scope == SCOPE_GLOBAL) {
        text += "global, ";
    }
    text += "declared in " + (model.files.size() > (size_t)s.file_no && s.file_no > 0
                                  ? model.files[(size_t)s.file_no].path : std::string("?")) +
            ":" + std::to_string(s.line);
    std::string comment = model.comment_above(s);
    const model_symbol *twin = routine_twin(model, s);
    // A routine without a comment of its own borrows the one above its twin, so one comment serves
    // both names.
    if (comment.empty() && twin) comment = model.comment_above(*twin);
    if (twin) text += "\n\ntwin: `" + shown_name(model, *twin) + "`";
    if (!comment.empty()) text += "\n\n" + comment;
    return text;
}

json markdown(const std::string &text) { return {{"contents", {{"kind", "markdown"}, {"value", text}}}}; }

}  // namespace

json Hover(const document_view &doc, editor_position at) {
    const model_symbol *s = symbol_at(doc, at);
    if (s && is_vocabulary(s->entry) && is_builtin_row(s->entry)) return markdown(builtin_hover(s->entry));
    if (s && s->file_no > 0) return markdown(symbol_hover(doc.model, *s));
    // Not reached by the last compilation (it stopped earlier): the word itself.
    std::string word = as_cp866(word_at(doc.text, at, true));
    if (word.empty()) return nullptr;
    int row = vocabulary_row(word);
    // vocabulary_row gives 0 for an unknown word, which fails both this range test and the keyword
    // test below.
    if (is_builtin_row(row)) return markdown(builtin_hover(row));
    if (row >= 1 && row <= 2 * NUM_KEYWORDS) {
        int english = english_row(row);
        return markdown("keyword `" + std::string(keylist[english].name) + "` / `" +
                        ShownText(keylist[twin_row(english)].name) + "`");
    }
    for (const auto &[entry, sym] : doc.model.symbols)
        if (sym.name == word && sym.file_no > 0 && sym.routine == 0) return markdown(symbol_hover(doc.model, sym));
    // A null result tells the editor there is nothing to show.
    return nullptr;
}
