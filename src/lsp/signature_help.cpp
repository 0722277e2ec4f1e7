// Signature help: the routine of the innermost call open before the cursor
// and the argument being typed.
#include "lsp/language_features.h"

#include <algorithm>
#include <vector>

#include "frontend/keywords.h"
#include "lsp/builtin_docs.h"
#include "lsp/feature_support.h"

using nlohmann::json;

namespace {

// The routine name and argument number of the innermost open call before the cursor.
bool open_call(const source_text &text, editor_position at, std::string &name, int &argument) {
    std::string region;
    // Lines count from 1 here and at.line from 0, so this takes up to 30 lines above the cursor's
    // line. Calls opened further up are not seen.
    for (int l = std::max(1, at.line + 1 - 30); l <= at.line; l++) region += text.shown_line(l) + "\n";
    std::string last = text.shown_line(at.line + 1);
    // The cursor's line is cut at the cursor, after converting its UTF-16 column to a byte offset,
    // so text to the right has no influence.
    region += last.substr(0, ByteOfEditorColumn(last, at.character));
    struct open_bracket {
        char kind;
        size_t at;
        int commas;
    };
    std::vector<open_bracket> stack;
    for (size_t i = 0; i < region.size(); i++) {
        char c = region[i];
        if (c == '"' || c == '\'') {
            // Brackets and commas inside a literal must not count. An unclosed literal ends at the
            // line break, so a quote still being typed does not swallow the following lines.
            for (i++; i < region.size() && region[i] != c && region[i] != '\n'; i++)
                if (region[i] == '\\') i++;
        } else if (c == '-' && i + 1 < region.size() && region[i + 1] == '-') {
            while (i < region.size() && region[i] != '\n') i++;
        } else if (c == '(' || c == '{' || c == '[') {
            stack.push_back({c, i, 0});
        } else if ((c == ')' || c == '}' || c == ']') && !stack.empty()) {
            // Closes the innermost bracket whatever its kind; pairs are not checked, as the text
            // is usually half-written.
            stack.pop_back();
        } else if (c == ',' && !stack.empty()) {
            // A comma belongs to the innermost open bracket only. In "foo(a, {1, 2}, " the comma
            // between 1 and 2 goes to the brace and vanishes with it, leaving foo at 2 commas,
            // which is argument number 2 counted from 0.
            stack.back().commas++;
        }
    }
    // Searches from the innermost bracket outward and passes over braces and square brackets: in
    // "foo(1, {2, " the answer is foo with argument 1.
    for (size_t k = stack.size(); k > 0; k--) {
        if (stack[k - 1].kind != '(') continue;
        size_t end = stack[k - 1].at;
        while (end > 0 && (region[end - 1] == ' ' || region[end - 1] == '\t')) end--;
        size_t begin;
        size_t ignored;
        name_around(region, end, false, begin, ignored);
        // A parenthesis with no name before it only groups an expression, so the search goes on
        // outward: "foo(1, (2 + " still yields foo.
        if (begin == end) continue;
        name = region.substr(begin, end - begin);
        argument = stack[k - 1].commas;
        return true;
    }
    return false;
}

// Splits the text between the first "(" and the last ")" at each comma: "f(integer a, object b)"
// gives "integer a" and "object b", and "f()" gives no labels.
std::vector<std::string> parameter_labels(const std::string &signature) {
    std::vector<std::string> labels;
    size_t open = signature.find('('), close = signature.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return labels;
    std::string inside = signature.substr(open + 1, close - open - 1);
    size_t at = 0;
    // The bound includes size() so that the last piece, which no comma follows, is handled;
    // setting `at` to comma + 1 then ends the loop.
    while (at <= inside.size()) {
        size_t comma = inside.find(',', at);
        if (comma == std::string::npos) comma = inside.size();
        std::string p = inside.substr(at, comma - at);
        p.erase(0, p.find_first_not_of(' '));
        labels.push_back(p);
        at = comma + 1;
    }
    return labels;
}

}  // namespace

json SignatureHelp(const document_view &doc, editor_position at) {
    std::string name;
    int argument = 0;
    if (!open_call(doc.text, at, name, argument)) return nullptr;
    // The model keeps names in CP866 while the editor's text is UTF-8, so the name is converted
    // before it is compared.
    std::string cp866 = as_cp866(name);
    std::string label, summary;
    // Routines declared in source files are tried before the built-ins, so a declared routine
    // hides a built-in of the same name.
    for (const auto &[entry, s] : doc.model.symbols)
        if (s.is_routine() && s.file_no > 0 && (s.name == cp866 || s.name == name)) {
            label = declaration_text(doc.model, s);
            // Drops the first word of the declaration, leaving the label to begin after it. With
            // no blank, npos + 1 wraps to 0 and the text stays whole.
            label = label.substr(label.find(' ') + 1);
            summary = doc.model.comment_above(s);
            // Of a pair of twins only one carries a comment, so an uncommented routine borrows the
            // other's.
            if (const model_symbol *twin = routine_twin(doc.model, s); twin && summary.empty())
                summary = doc.model.comment_above(*twin);
            break;
        }
    if (label.empty()) {
        int row = vocabulary_row(cp866);
        if (!is_builtin_row(row)) return nullptr;
        label = builtin_signature(row, row < FIRST_RUSSIAN_BUILTIN_ROW);
        // The documentation is looked up under the English row's name, so both spellings of a
        // built-in lead to the same entry.
        if (const builtin_doc *d = FindBuiltinDoc(keylist[english_row(row)].name)) summary = d->summary;
    }
    json params = json::array();
    for (const std::string &p : parameter_labels(label)) params.push_back({{"label", p}});
    return {{"signatures", json::array({{{"label", label}, {"documentation", summary}, {"parameters", params}}})},
            {"activeSignature", 0},
            {"activeParameter", std::min<int>(argument, std::max<int>(0, (int)params.size() - 1))}};
}
