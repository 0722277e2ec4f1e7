// Completion: keywords, built-ins and the names visible at the cursor in
// both languages, each with its twin, and snippets.
#include "lsp/language_features.h"

#include <set>

#include "frontend/keywords.h"
#include "frontend/symtab.h"
#include "frontend/tokens.h"
#include "lsp/feature_support.h"

using nlohmann::json;

namespace {

// LSP's completion item kinds.
enum { COMPLETION_FUNCTION = 3, COMPLETION_VARIABLE = 6, COMPLETION_CLASS = 7, COMPLETION_MODULE = 9,
       COMPLETION_KEYWORD = 14, COMPLETION_SNIPPET = 15, COMPLETION_CONSTANT = 21 };

struct snippet {
    const char *label;
    const char *body;
    const char *detail;
};
// In the bodies ${1:...} is a tab stop with its default text, and $0 is where the cursor ends up.
const snippet snippets[] = {
    {"if", "if ${1:condition} then\n\t$0\nend if", "if ... then ... end if"},
    {"for", "for ${1:i} = ${2:1} to ${3:n} do\n\t$0\nend for", "for ... do ... end for"},
    {"while", "while ${1:condition} do\n\t$0\nend while", "while ... do ... end while"},
    {"procedure", "procedure ${1:name}(${2})\n\t$0\nend procedure", "procedure ... end procedure"},
    {"function", "function ${1:name}(${2})\n\t$0\n\treturn ${3:0}\nend function", "function ... end function"},
    {"type", "type ${1:name}(object ${2:x})\n\treturn ${3:1}\nend type", "type ... end type"},
    {"если", "если ${1:условие} то\n\t$0\nстоп если", "if ... end if"},
    {"от", "от ${1:i} = ${2:1} до ${3:n} цикл\n\t$0\nстоп от", "for ... end for"},
    {"пока", "пока ${1:условие} цикл\n\t$0\nстоп пока", "while ... end while"},
    {"процедура", "процедура ${1:имя}(${2})\n\t$0\nстоп процедура", "procedure ... end procedure"},
    {"функция", "функция ${1:имя}(${2})\n\t$0\n\tвыдать ${3:0}\nстоп функция", "function ... end function"},
};

// Tells whether the name may be offered on this line, counted from 1. A private name needs the
// cursor between its routine's first and last line; a last_line of 0 leaves the routine open
// downwards, so its names stay on offer to the end of the file.
bool visible_at(const document_view &doc, const model_symbol &s, int line) {
    switch (s.scope) {
    case SCOPE_GLOBAL: return true;
    case SCOPE_LOCAL: return s.file_no == doc.file_no;
    case SCOPE_PRIVATE:
    case SCOPE_LOOP_PRIVATE: {
        if (s.file_no != doc.file_no) return false;
        const model_symbol *r = doc.model.symbol(s.routine);
        return r && line >= r->line && (r->last_line == 0 || line <= r->last_line);
    }
    case SCOPE_LOOP_LOCAL: return s.file_no == doc.file_no;
    default: return false;
    }
}

}  // namespace

// Gathers vocabulary rows first, then the program's symbols, then snippets, keeping those that
// start with what is typed before the cursor. With nothing typed every prefix test succeeds, so
// everything visible is offered.
json Completion(const document_view &doc, editor_position at) {
    std::string typed = word_at(doc.text, at, false);
    std::string prefix = as_cp866(typed);
    json items = json::array();
    std::set<std::string> labels;
    // The first item with a label wins. As the vocabulary is added first, a program's symbol that
    // is spelled like a built-in adds no second entry.
    auto add = [&](const std::string &label, int kind, const std::string &detail) {
        if (!labels.insert(label).second) return;
        items.push_back({{"label", label}, {"kind", kind}, {"detail", detail}});
    };
    // Names are compared in both encodings: the vocabulary and files read as UTF-8 hold CP866,
    // while a file kept as bytes may hold the very bytes typed.
    auto matches = [&](const std::string &cp866_name) {
        return cp866_name.compare(0, prefix.size(), prefix) == 0 ||
               cp866_name.compare(0, typed.size(), typed) == 0;
    };
    for (int row = 1; row <= LAST_BUILTIN_ROW; row++) {
        if (!matches(keylist[row].name)) continue;
        std::string twin = ShownText(keylist[twin_row(row)].name);
        if (is_builtin_row(row)) {
            std::string sig = builtin_signature(row, row < FIRST_RUSSIAN_BUILTIN_ROW);
            int kind = keylist[row].token == TK_TYPE_NAME ? COMPLETION_CLASS : COMPLETION_FUNCTION;
            add(ShownText(keylist[row].name), kind, twin + " — " + sig);
        } else {
            add(ShownText(keylist[row].name), COMPLETION_KEYWORD, "keyword " + twin);
        }
    }
    int line = at.line + 1;
    for (const auto &[entry, s] : doc.model.symbols) {
        // A file number of 0 or less marks a symbol of no source file; the vocabulary was already
        // offered above.
        if (s.file_no <= 0 || !matches(s.name) || !visible_at(doc, s, line)) continue;
        int kind = s.is_routine() ? (s.token == TK_TYPE_NAME ? COMPLETION_CLASS : COMPLETION_FUNCTION)
                   : s.token == TK_NAMESPACE ? COMPLETION_MODULE
                   : s.constant         ? COMPLETION_CONSTANT
                                        : COMPLETION_VARIABLE;
        std::string detail = declaration_text(doc.model, s);
        // The twin goes in front of the declaration, so the other language's name is seen first.
        if (const model_symbol *twin = routine_twin(doc.model, s)) detail = shown_name(doc.model, *twin) + " — " + detail;
        add(shown_name(doc.model, s), kind, detail);
    }
    for (const snippet &sn : snippets) {
        // Snippets bypass add, so the keyword "if" and the snippet "if" both appear, told apart by
        // their kind. An insertTextFormat of 2 tells the editor to expand the tab stops and not
        // insert them literally.
        if (as_cp866(sn.label).compare(0, prefix.size(), prefix) != 0) continue;
        items.push_back({{"label", sn.label}, {"kind", COMPLETION_SNIPPET}, {"detail", sn.detail},
                         {"insertText", sn.body}, {"insertTextFormat", 2}});
    }
    return {{"isIncomplete", false}, {"items", items}};
}
