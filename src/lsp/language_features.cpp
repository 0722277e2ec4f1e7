// Hover, completion, definitions, references, symbols and signatures.
#include "lsp/language_features.h"

#include <algorithm>
#include <set>

#include "frontend/keywords.h"
#include "frontend/symtab.h"
#include "frontend/tokens.h"
#include "lsp/builtin_docs.h"
#include "values/utf8.h"

using nlohmann::json;

namespace {

// Answers an editor's requests about a document: diagnostics, hover, completion, definition,
// references, outline and signature help. Most answers start from the editor's position, find the
// symbol there in the model of the last compilation, and turn it into JSON. Hover falls back to
// the text itself where the model knows no symbol, while completion and signature help read the
// text first and then search the model and the vocabulary. Three ways of counting meet here:
// scanner bytes in the model, UTF-8 bytes in a converted line, and UTF-16 units in the editor, so
// a column must be converted before it passes from one to another.
constexpr int FIRST_RUSSIAN_BUILTIN_ROW = FIRST_BUILTIN_ROW + NUM_BUILTINS;
// The English built-ins come first and the Russian ones follow in the same order. If the first row
// were 100 and there were 10 built-ins, English would take 100 to 109 and Russian 110 to 119.
constexpr int LAST_BUILTIN_ROW = FIRST_BUILTIN_ROW + 2 * NUM_BUILTINS - 1;

// LSP's kinds.
enum { COMPLETION_FUNCTION = 3, COMPLETION_VARIABLE = 6, COMPLETION_CLASS = 7, COMPLETION_MODULE = 9,
       COMPLETION_KEYWORD = 14, COMPLETION_SNIPPET = 15, COMPLETION_CONSTANT = 21 };
// The protocol numbers outline symbols separately from completion items: a function is 12 here but
// 3 above, so the two sets must not be mixed.
enum { SYMBOL_CLASS = 5, SYMBOL_FUNCTION = 12, SYMBOL_VARIABLE = 13, SYMBOL_CONSTANT = 14 };

// Symbol-table entries in this range have the same numbers as the rows of keylist, which lets
// callers pass an entry where a row is expected.
bool is_vocabulary(int entry) { return entry >= 1 && entry <= KEYLIST_ROWS; }
bool is_builtin_row(int row) { return row >= FIRST_BUILTIN_ROW && row <= LAST_BUILTIN_ROW; }
// Russian keywords and built-ins are each moved back by the size of their block; an English row,
// or a number outside the blocks, comes back unchanged.
int english_row(int row) {
    if (row > NUM_KEYWORDS && row <= 2 * NUM_KEYWORDS) return row - NUM_KEYWORDS;
    return row >= FIRST_RUSSIAN_BUILTIN_ROW && row <= LAST_BUILTIN_ROW ? row - NUM_BUILTINS : row;
}
// Moves a row to the same place in the other language's block. Applying it twice gives the first
// row again, and a row outside the blocks is its own twin.
int twin_row(int row) {
    if (row >= 1 && row <= NUM_KEYWORDS) return row + NUM_KEYWORDS;
    if (row > NUM_KEYWORDS && row <= 2 * NUM_KEYWORDS) return row - NUM_KEYWORDS;
    if (row >= FIRST_BUILTIN_ROW && row < FIRST_RUSSIAN_BUILTIN_ROW) return row + NUM_BUILTINS;
    if (row >= FIRST_RUSSIAN_BUILTIN_ROW && row <= LAST_BUILTIN_ROW) return row - NUM_BUILTINS;
    return row;
}

// Setting bit 32 folds ASCII capitals onto small letters, so one range test serves both: 'A' is
// 0x41 and becomes 0x61.
bool is_name_byte(unsigned char c) { return c == '_' || c >= 0x80 || (c >= '0' && c <= '9') || ((c | 32) >= 'a' && (c | 32) <= 'z'); }

// The characters a name is made of: Latin letters, digits, '_' and every
// other character CP866 has (the scanner takes all its upper half as letters).
bool is_name_character(char32_t c) {
    if (c < 0x80) return is_name_byte((unsigned char)c);
    char encoded[4];
    // The character is encoded back to UTF-8 because the CP866 conversion takes text. For U+0434 n
    // is 2, the first byte is 0xC0 | 0x10 = 0xD0 and the last is 0x80 | 0x34 = 0xB4.
    int n = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (n == 2) {
        encoded[0] = (char)(0xC0 | (c >> 6));
    } else if (n == 3) {
        encoded[0] = (char)(0xE0 | (c >> 12));
        encoded[1] = (char)(0x80 | ((c >> 6) & 0x3F));
    } else {
        encoded[0] = (char)(0xF0 | (c >> 18));
        encoded[1] = (char)(0x80 | ((c >> 12) & 0x3F));
        encoded[2] = (char)(0x80 | ((c >> 6) & 0x3F));
    }
    encoded[n - 1] = (char)(0x80 | (c & 0x3F));
    std::string out;
    // A character that CP866 lacks leaves the conversion incomplete and so ends a name. The U+FFFD
    // that character_at gives for a bad byte is such a character.
    return utf8::to_cp866(std::string_view(encoded, (size_t)n), out).complete;
}

// The character of a UTF-8 line that starts at byte i, and its length (a
// byte that is not UTF-8 is a character of its own).
char32_t character_at(std::string_view line, size_t i, int *length) {
    char32_t c = 0xFFFD;
    int n = utf8::decode_one((const unsigned char *)line.data() + i, line.size() - i, &c);
    *length = n > 0 ? n : 1;
    // The length is at least 1 even for a bad byte, so loops that advance by it cannot stall.
    return n > 0 ? c : 0xFFFD;
}

// The start of the character that ends just before byte i.
size_t previous_character(std::string_view line, size_t i) {
    // The step back comes before the test, so i must be above 0 or it would wrap around. Bytes of
    // the form 10xxxxxx continue a character: in 61 D0 B4, starting from 3, the loop passes B4 and
    // stops at 1.
    do i--;
    while (i > 0 && ((unsigned char)line[i] & 0xC0) == 0x80);
    return i;
}

// [begin, end) of the name around byte i of a UTF-8 line (only what is
// before i unless through_end); begin == end when there is none.
void name_around(std::string_view line, size_t i, bool through_end, size_t &begin, size_t &end) {
    // Grows the range one whole character at a time. In "foo bar" with i at 5, begin moves to 4;
    // end stays at 5, or goes to 7 with through_end.
    int n;
    begin = i;
    while (begin > 0) {
        size_t p = previous_character(line, begin);
        if (!is_name_character(character_at(line, p, &n))) break;
        begin = p;
    }
    end = i;
    if (through_end)
        while (end < line.size() && is_name_character(character_at(line, end, &n))) end += (size_t)n;
}

// Negative values are raised to 0, as the protocol has no positions below it; a line of 0 in the
// model would otherwise become -1.
json position_json(int line, int character) { return {{"line", std::max(0, line)}, {"character", std::max(0, character)}}; }

// The editor's range of scanner bytes [column, column + length) on a line (from 1).
json range_json(const source_text &text, int line, int column, int length) {
    // Both ends are converted separately because a length in scanner bytes need not equal the
    // number of UTF-16 units the editor counts.
    return {{"start", position_json(line - 1, EditorColumn(text, line, column))},
            {"end", position_json(line - 1, EditorColumn(text, line, column + length))}};
}

json location_json(const program_model &model, int file_no, int line, int column, int length) {
    // The index is used without a check, so file_no must be the number of a file in the model.
    const model_file &f = model.files[(size_t)file_no];
    return {{"uri", UriOfPath(f.path)}, {"range", range_json(f.text, line, column, length)}};
}

// A name of the vocabulary or of a file read as UTF-8 is CP866; a file read
// as bytes keeps the bytes it was written in.
std::string shown_name(const program_model &model, const model_symbol &s) {
    if (s.file_no > 0 && (size_t)s.file_no < model.files.size()) {
        const source_text &t = model.files[(size_t)s.file_no].text;
        if (!t.read_as_utf8 && !t.editor_sees_bytes) return s.name;
    }
    return ShownText(s.name);
}

// The name under or just before the editor's position, as UTF-8, and where it starts.
std::string word_at(const source_text &text, editor_position at, bool through_end, int *start_utf16 = nullptr) {
    // The editor counts lines from 0 and source_text from 1. Where the editor sees the raw bytes,
    // the line is turned into UTF-8 first, since the name functions below work on UTF-8 only.
    std::string line = text.editor_sees_bytes ? utf8::from_cp866(text.line(at.line + 1)) : std::string(text.line(at.line + 1));
    size_t begin, end;
    name_around(line, ByteOfEditorColumn(line, at.character), through_end, begin, end);
    if (start_utf16) *start_utf16 = Utf16Length(std::string_view(line).substr(0, begin));
    return line.substr(begin, end - begin);
}

// The conversion is the lossy one, so text with characters outside CP866 still gives a string to
// compare with.
std::string as_cp866(const std::string &utf8_text) {
    std::string out;
    utf8::to_cp866_lossy(utf8_text, out);
    return out;
}

const model_symbol *routine_twin(const program_model &model, const model_symbol &s) {
    auto it = model.twins.find(s.entry);
    return it == model.twins.end() ? nullptr : model.symbol(it->second);
}

std::string declaration_text(const program_model &model, const model_symbol &s) {
    std::string name = shown_name(model, s);
    if (s.is_routine()) {
        std::string text = SymbolKindWord(s) + " " + name + "(";
        for (size_t i = 0; i < s.params.size(); i++) {
            if (i) text += ", ";
            const model_symbol *p = model.symbol(s.params[i]);
            // A parameter whose symbol is not found adds no text, though its comma stays, so the
            // later parameters keep their numbers.
            if (p) text += ShownText(p->type_name) + " " + shown_name(model, *p);
        }
        return text + ")";
    }
    if (s.token == TK_NAMESPACE) return "namespace " + name;
    if (s.constant) return "constant " + name;
    // A variable without a recorded type is shown as an object.
    std::string type = s.type_name.empty() ? "object" : ShownText(s.type_name);
    return type + " " + name;
}

std::string builtin_signature(int row, bool english) {
    const builtin_doc *d = FindBuiltinDoc(keylist[english_row(row)].name);
    // Callers put the result straight into their text, so a missing description leaves an empty
    // place and is no error.
    if (!d) return "";
    std::string sig = d->signature;
    // Only the part before the bracket is replaced, so the parameters read the same in both
    // languages. The signature must contain a '(', as substr throws when find gives npos.
    if (!english) sig = ShownText(keylist[row].name) + sig.substr(sig.find('('));
    return sig;
}

std::string builtin_hover(int row) {
    // Going through the English row first makes either spelling give the same text, and the
    // description is looked up by the English name.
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
        // A parameter is a private symbol like any other, so it is recognised by its entry in the
        // routine's parameter list.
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
    // The twin's comment is used only when the routine has none of its own, so a comment need be
    // written above just one of the pair.
    if (comment.empty() && twin) comment = model.comment_above(*twin);
    if (twin) text += "\n\ntwin: `" + shown_name(model, *twin) + "`";
    if (!comment.empty()) text += "\n\n" + comment;
    return text;
}

const model_symbol *symbol_at(const document_view &doc, editor_position at) {
    // A file number of 0 means the document is not part of the model, so no occurrence can be
    // looked up.
    if (doc.file_no == 0) return nullptr;
    const name_occurrence *o = doc.model.occurrence_at(doc.file_no, at.line + 1, at.character);
    return o ? doc.model.symbol(o->entry) : nullptr;
}

int vocabulary_row(const std::string &cp866_name) {
    for (int row = 1; row < KEYLIST_ROWS; row++)
        if (cp866_name == keylist[row].name) return row;
    // 0 is not a row, so the range tests of the callers reject it without a separate check.
    return 0;
}

json markdown(const std::string &text) { return {{"contents", {{"kind", "markdown"}, {"value", text}}}}; }

// Decides by scope whether a name can be offered on a line counted from 1. Names of other files
// pass only when they are global.
bool visible_at(const document_view &doc, const model_symbol &s, int line) {
    switch (s.scope) {
    case SCOPE_GLOBAL: return true;
    case SCOPE_LOCAL: return s.file_no == doc.file_no;
    case SCOPE_PRIVATE:
    case SCOPE_LOOP_PRIVATE: {
        if (s.file_no != doc.file_no) return false;
        const model_symbol *r = doc.model.symbol(s.routine);
        // A last_line of 0 sets no lower limit, so the names of a routine whose end is not
        // recorded stay visible below its first line.
        return r && line >= r->line && (r->last_line == 0 || line <= r->last_line);
    }
    case SCOPE_LOOP_LOCAL: return s.file_no == doc.file_no;
    default: return false;
    }
}

struct snippet {
    const char *label;
    const char *body;
    const char *detail;
};
// Each ${n:text} is a stop the Tab key visits in order, with text as its default; $0 is the last
// stop, inside the block.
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

// The routine name and argument number of the innermost open call before the cursor.
bool open_call(const source_text &text, editor_position at, std::string &name, int &argument) {
    std::string region;
    for (int l = std::max(1, at.line + 1 - 30); l <= at.line; l++) region += text.shown_line(l) + "\n";
    std::string last = text.shown_line(at.line + 1);
    region += last.substr(0, ByteOfEditorColumn(last, at.character));
    struct open_bracket {
        char kind;
        size_t at;
        int commas;
    };
    // Each bracket still open at the cursor has an entry with its own comma count, innermost last.
    std::vector<open_bracket> stack;
    for (size_t i = 0; i < region.size(); i++) {
        char c = region[i];
        // Brackets and commas inside a string must not count. A newline ends the skipping too, so
        // an unclosed quote hides only the rest of its line, and a backslash takes the next
        // character with it.
        if (c == '"' || c == '\'') {
            for (i++; i < region.size() && region[i] != c && region[i] != '\n'; i++)
                if (region[i] == '\\') i++;
        } else if (c == '-' && i + 1 < region.size() && region[i + 1] == '-') {
            while (i < region.size() && region[i] != '\n') i++;
        } else if (c == '(' || c == '{' || c == '[') {
            stack.push_back({c, i, 0});
        } else if ((c == ')' || c == '}' || c == ']') && !stack.empty()) {
            // The kinds of the brackets are not compared. A closing bracket whose opening one lies
            // before the scanned lines finds the stack empty and is ignored.
            stack.pop_back();
        } else if (c == ',' && !stack.empty()) {
            // A comma belongs to the innermost bracket. In "f(a, {1, 2}, " the one within the
            // braces is dropped along with them, so f has 2 commas and the cursor is in argument
            // 2, counted from 0.
            stack.back().commas++;
        }
    }
    // Looks from the innermost bracket outwards, passing over braces, square brackets and
    // parentheses with no name before them. In "foo(1, (2 + " the inner parenthesis follows a
    // comma, so the call found is foo with argument 1.
    for (size_t k = stack.size(); k > 0; k--) {
        if (stack[k - 1].kind != '(') continue;
        size_t end = stack[k - 1].at;
        while (end > 0 && (region[end - 1] == ' ' || region[end - 1] == '\t')) end--;
        size_t begin;
        size_t ignored;
        name_around(region, end, false, begin, ignored);
        if (begin == end) continue;
        name = region.substr(begin, end - begin);
        argument = stack[k - 1].commas;
        return true;
    }
    return false;
}

// Cuts a signature into the parameter texts the editor highlights: "f(integer a, sequence b)"
// gives "integer a" and "sequence b". The pieces keep their spelling, since the editor finds each
// one by searching the signature's label.
std::vector<std::string> parameter_labels(const std::string &signature) {
    std::vector<std::string> labels;
    size_t open = signature.find('('), close = signature.rfind(')');
    // Empty brackets must give no labels; the loop below would make one empty label of them.
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return labels;
    std::string inside = signature.substr(open + 1, close - open - 1);
    size_t at = 0;
    while (at <= inside.size()) {
        size_t comma = inside.find(',', at);
        if (comma == std::string::npos) comma = inside.size();
        std::string p = inside.substr(at, comma - at);
        p.erase(0, p.find_first_not_of(' '));
        labels.push_back(p);
        // After the last piece, at becomes the size plus 1, which ends the loop.
        at = comma + 1;
    }
    return labels;
}

}  // namespace

// Turns each compiler message into a range of this document. Those of the document itself mark a
// word; those of other files are listed only for the main program, at its top.
json Diagnostics(const program_model &model, const std::string &path) {
    json list = json::array();
    int own = model.file_of_path(path);
    for (const fe::compile_diagnostic &d : model.diagnostics) {
        // An included file shows only its own; its program shows them all.
        if (d.file_no != own && model.main_path != path) continue;
        // The protocol's severity is 1 for an error and 2 for a warning.
        json item = {{"severity", d.error ? 1 : 2}, {"source", "ostrune"}, {"message", ShownText(d.message)}};
        if (d.file_no == own && own > 0) {
            const source_text &text = model.files[(size_t)own].text;
            // Under the word the compiler stopped in (it had read its last
            // byte), or the last word before the end of the line.
            std::string line = text.editor_sees_bytes ? utf8::from_cp866(text.line(d.line)) : std::string(text.line(d.line));
            size_t b = ByteOfEditorColumn(line, EditorColumn(text, d.line, d.column - 1));
            // At the end of the line there is nothing to underline, so trailing blanks are passed
            // and the last character is taken. For "x = foo  " b goes from 9 to 7 and then 6, and
            // the whole of foo, bytes 4 to 7, is marked.
            if (b >= line.size()) {
                b = line.size();
                while (b > 0 && (line[b - 1] == ' ' || line[b - 1] == '\t')) b--;
                if (b > 0) b = previous_character(line, b);
            }
            // A character outside names is marked alone, and an empty or blank line keeps an empty
            // range.
            size_t begin = b, end = b;
            int n = 0;
            if (b < line.size() && is_name_character(character_at(line, b, &n)))
                name_around(line, b, true, begin, end);
            else if (b < line.size())
                end = b + (size_t)n;
            item["range"] = {{"start", position_json(d.line - 1, Utf16Length(std::string_view(line).substr(0, begin)))},
                             {"end", position_json(d.line - 1, Utf16Length(std::string_view(line).substr(0, end)))}};
        } else {
            // In an included file: shown on the first line, with where it is.
            std::string where = d.file_no > 0 && (size_t)d.file_no < model.files.size()
                                    ? model.files[(size_t)d.file_no].path
                                    : std::string("?");
            // The place goes into the message itself, because the range can only point into the
            // document being published.
            item["message"] = where + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                              item["message"].get<std::string>();
            item["range"] = {{"start", position_json(0, 0)}, {"end", position_json(0, 0)}};
            // location_json indexes the file list directly, so the link is added only for a valid
            // file number.
            if (d.file_no > 0 && (size_t)d.file_no < model.files.size())
                item["relatedInformation"] = json::array(
                    {{{"location", location_json(model, d.file_no, d.line, d.column - 1, 1)}, {"message", "here"}}});
        }
        list.push_back(item);
    }
    return list;
}

json Hover(const document_view &doc, editor_position at) {
    // The model's answer comes first because it distinguishes names of the same spelling by place;
    // the search by word further down cannot.
    const model_symbol *s = symbol_at(doc, at);
    if (s && is_vocabulary(s->entry) && is_builtin_row(s->entry)) return markdown(builtin_hover(s->entry));
    if (s && s->file_no > 0) return markdown(symbol_hover(doc.model, *s));
    // Not reached by the last compilation (it stopped earlier): the word itself.
    std::string word = as_cp866(word_at(doc.text, at, true));
    if (word.empty()) return nullptr;
    int row = vocabulary_row(word);
    if (is_builtin_row(row)) return markdown(builtin_hover(row));
    if (row >= 1 && row <= 2 * NUM_KEYWORDS) {
        // Starting from the English row puts the two spellings in the same order whichever one is
        // under the cursor.
        int english = english_row(row);
        return markdown("keyword `" + std::string(keylist[english].name) + "` / `" +
                        ShownText(keylist[twin_row(english)].name) + "`");
    }
    // Names that belong to a routine are left out, since a spelling alone does not tell which
    // routine's variable is meant.
    for (const auto &[entry, sym] : doc.model.symbols)
        if (sym.name == word && sym.file_no > 0 && sym.routine == 0) return markdown(symbol_hover(doc.model, sym));
    return nullptr;
}

json Completion(const document_view &doc, editor_position at) {
    // Only the part before the cursor is the prefix; letters after it do not narrow the list.
    std::string typed = word_at(doc.text, at, false);
    std::string prefix = as_cp866(typed);
    json items = json::array();
    std::set<std::string> labels;
    auto add = [&](const std::string &label, int kind, const std::string &detail) {
        // A label is listed once, for the first source that gives it: the vocabulary comes before
        // the program's symbols.
        if (!labels.insert(label).second) return;
        items.push_back({{"label", label}, {"kind", kind}, {"detail", detail}});
    };
    // A name passes if it starts with the typed text in CP866 or in UTF-8, because files kept as
    // bytes store names in their own encoding. An empty prefix matches every name.
    auto matches = [&](const std::string &cp866_name) {
        return cp866_name.compare(0, prefix.size(), prefix) == 0 ||
               cp866_name.compare(0, typed.size(), typed) == 0;
    };
    for (int row = 1; row <= LAST_BUILTIN_ROW; row++) {
        if (!matches(keylist[row].name)) continue;
        std::string twin = ShownText(keylist[twin_row(row)].name);
        if (is_builtin_row(row)) {
            // The row's own half of the table tells its language, so the signature has the same
            // name as the label.
            std::string sig = builtin_signature(row, row < FIRST_RUSSIAN_BUILTIN_ROW);
            int kind = keylist[row].token == TK_TYPE_NAME ? COMPLETION_CLASS : COMPLETION_FUNCTION;
            add(ShownText(keylist[row].name), kind, twin + " — " + sig);
        } else {
            add(ShownText(keylist[row].name), COMPLETION_KEYWORD, "keyword " + twin);
        }
    }
    int line = at.line + 1;
    for (const auto &[entry, s] : doc.model.symbols) {
        if (s.file_no <= 0 || !matches(s.name) || !visible_at(doc, s, line)) continue;
        int kind = s.is_routine() ? (s.token == TK_TYPE_NAME ? COMPLETION_CLASS : COMPLETION_FUNCTION)
                   : s.token == TK_NAMESPACE ? COMPLETION_MODULE
                   : s.constant         ? COMPLETION_CONSTANT
                                        : COMPLETION_VARIABLE;
        std::string detail = declaration_text(doc.model, s);
        if (const model_symbol *twin = routine_twin(doc.model, s)) detail = shown_name(doc.model, *twin) + " — " + detail;
        add(shown_name(doc.model, s), kind, detail);
    }
    for (const snippet &sn : snippets) {
        // Pushed without add, so a snippet is not lost to the keyword with the same label.
        if (as_cp866(sn.label).compare(0, prefix.size(), prefix) != 0) continue;
        items.push_back({{"label", sn.label}, {"kind", COMPLETION_SNIPPET}, {"detail", sn.detail},
                         {"insertText", sn.body}, {"insertTextFormat", 2}});
    }
    return {{"isIncomplete", false}, {"items", items}};
}

json Definition(const document_view &doc, editor_position at) {
    const model_symbol *s = symbol_at(doc, at);
    // Built-ins have no source file or line to go to, so the answer for them is null.
    if (!s || s->file_no <= 0 || s->line <= 0) return nullptr;
    return location_json(doc.model, s->file_no, s->line, s->column, s->length);
}

json References(const document_view &doc, editor_position at, bool with_declaration) {
    json list = json::array();
    const model_symbol *s = symbol_at(doc, at);
    if (!s) return list;
    // Occurrences are matched by symbol entry and not by spelling, so another variable of the same
    // name is not listed.
    for (const name_occurrence &o : doc.model.occurrences)
        if (o.entry == s->entry && (with_declaration || !o.declares))
            list.push_back(location_json(doc.model, o.file_no, o.line, o.column, o.length));
    return list;
}

json DocumentSymbols(const document_view &doc) {
    json list = json::array();
    if (doc.file_no == 0) return list;
    std::vector<const model_symbol *> mine;
    // The outline holds only global and local names declared in this file outside routines;
    // private and loop names would clutter it.
    for (const auto &[entry, s] : doc.model.symbols)
        if (s.file_no == doc.file_no && s.routine == 0 && (s.scope == SCOPE_GLOBAL || s.scope == SCOPE_LOCAL) &&
            s.token != TK_NAMESPACE)
            mine.push_back(&s);
    // The symbols are put in the order they stand in the text, with the column deciding between
    // names on one line.
    std::sort(mine.begin(), mine.end(), [](auto *a, auto *b) { return a->line < b->line || (a->line == b->line && a->column < b->column); });
    const source_text &text = doc.model.files[(size_t)doc.file_no].text;
    for (const model_symbol *s : mine) {
        json name_range = range_json(text, s->line, s->column, s->length);
        json whole = name_range;
        // The range must enclose selectionRange, so a routine spans from the start of its first
        // line to the end of its last. One whose last_line is 0 fails the test and keeps just the
        // range of its name.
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

// Uses the text to find the call, since a half-typed call may not have compiled. The program's own
// routines are tried before the built-ins.
json SignatureHelp(const document_view &doc, editor_position at) {
    std::string name;
    int argument = 0;
    if (!open_call(doc.text, at, name, argument)) return nullptr;
    std::string cp866 = as_cp866(name);
    std::string label, summary;
    for (const auto &[entry, s] : doc.model.symbols)
        if (s.is_routine() && s.file_no > 0 && (s.name == cp866 || s.name == name)) {
            label = declaration_text(doc.model, s);
            // Drops the kind word, so "function f(integer a)" becomes "f(integer a)".
            label = label.substr(label.find(' ') + 1);
            summary = doc.model.comment_above(s);
            if (const model_symbol *twin = routine_twin(doc.model, s); twin && summary.empty())
                summary = doc.model.comment_above(*twin);
            break;
        }
    // An empty label means no routine of the program matched. A word such as "if" before a bracket
    // is no built-in either and gives null.
    if (label.empty()) {
        int row = vocabulary_row(cp866);
        if (!is_builtin_row(row)) return nullptr;
        label = builtin_signature(row, row < FIRST_RUSSIAN_BUILTIN_ROW);
        if (const builtin_doc *d = FindBuiltinDoc(keylist[english_row(row)].name)) summary = d->summary;
    }
    json params = json::array();
    for (const std::string &p : parameter_labels(label)) params.push_back({{"label", p}});
    // The argument is held to the last parameter: 3 commas in a call with 2 parameters give 1.
    // Without parameters it is 0; the size is cast to int before subtracting, as an unsigned 0 - 1
    // would wrap.
    return {{"signatures", json::array({{{"label", label}, {"documentation", summary}, {"parameters", params}}})},
            {"activeSignature", 0},
            {"activeParameter", std::min<int>(argument, std::max<int>(0, (int)params.size() - 1))}};
}
