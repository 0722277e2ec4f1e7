// What the answers share: the vocabulary's rows, names in the editor's
// text, positions as JSON, and how a symbol is written.
#include "lsp/feature_support.h"

#include <algorithm>

#include "frontend/symtab.h"
#include "frontend/tokens.h"
#include "lsp/builtin_docs.h"
#include "values/utf8.h"

using nlohmann::json;

namespace {

bool is_name_byte(unsigned char c) {
    return c == '_' || c >= 0x80 || (c >= '0' && c <= '9') || ((c | 32) >= 'a' && (c | 32) <= 'z');
}

}  // namespace

bool is_vocabulary(int entry) { return entry >= 1 && entry <= KEYLIST_ROWS; }

bool is_builtin_row(int row) { return row >= FIRST_BUILTIN_ROW && row <= LAST_BUILTIN_ROW; }

int english_row(int row) {
    if (row > NUM_KEYWORDS && row <= 2 * NUM_KEYWORDS) return row - NUM_KEYWORDS;
    return row >= FIRST_RUSSIAN_BUILTIN_ROW && row <= LAST_BUILTIN_ROW ? row - NUM_BUILTINS : row;
}

int twin_row(int row) {
    if (row >= 1 && row <= NUM_KEYWORDS) return row + NUM_KEYWORDS;
    if (row > NUM_KEYWORDS && row <= 2 * NUM_KEYWORDS) return row - NUM_KEYWORDS;
    if (row >= FIRST_BUILTIN_ROW && row < FIRST_RUSSIAN_BUILTIN_ROW) return row + NUM_BUILTINS;
    if (row >= FIRST_RUSSIAN_BUILTIN_ROW && row <= LAST_BUILTIN_ROW) return row - NUM_BUILTINS;
    return row;
}

// The characters a name is made of: Latin letters, digits, '_' and every
// other character CP866 has (the scanner takes all its upper half as letters).
bool is_name_character(char32_t c) {
    if (c < 0x80) return is_name_byte((unsigned char)c);
    char encoded[4];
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
    return utf8::to_cp866(std::string_view(encoded, (size_t)n), out).complete;
}

// The character of a UTF-8 line that starts at byte i, and its length (a
// byte that is not UTF-8 is a character of its own).
char32_t character_at(std::string_view line, size_t i, int *length) {
    char32_t c = 0xFFFD;
    int n = utf8::decode_one((const unsigned char *)line.data() + i, line.size() - i, &c);
    *length = n > 0 ? n : 1;
    return n > 0 ? c : 0xFFFD;
}

// The start of the character that ends just before byte i.
size_t previous_character(std::string_view line, size_t i) {
    do i--;
    while (i > 0 && ((unsigned char)line[i] & 0xC0) == 0x80);
    return i;
}

// [begin, end) of the name around byte i of a UTF-8 line (only what is
// before i unless through_end); begin == end when there is none.
void name_around(std::string_view line, size_t i, bool through_end, size_t &begin, size_t &end) {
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

json position_json(int line, int character) { return {{"line", std::max(0, line)}, {"character", std::max(0, character)}}; }

// The editor's range of scanner bytes [column, column + length) on a line (from 1).
json range_json(const source_text &text, int line, int column, int length) {
    return {{"start", position_json(line - 1, EditorColumn(text, line, column))},
            {"end", position_json(line - 1, EditorColumn(text, line, column + length))}};
}

json location_json(const program_model &model, int file_no, int line, int column, int length) {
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
std::string word_at(const source_text &text, editor_position at, bool through_end, int *start_utf16) {
    std::string line = text.editor_sees_bytes ? utf8::from_cp866(text.line(at.line + 1)) : std::string(text.line(at.line + 1));
    size_t begin, end;
    name_around(line, ByteOfEditorColumn(line, at.character), through_end, begin, end);
    if (start_utf16) *start_utf16 = Utf16Length(std::string_view(line).substr(0, begin));
    return line.substr(begin, end - begin);
}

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
            if (p) text += ShownText(p->type_name) + " " + shown_name(model, *p);
        }
        return text + ")";
    }
    if (s.token == TK_NAMESPACE) return "namespace " + name;
    if (s.constant) return "constant " + name;
    std::string type = s.type_name.empty() ? "object" : ShownText(s.type_name);
    return type + " " + name;
}

std::string builtin_signature(int row, bool english) {
    const builtin_doc *d = FindBuiltinDoc(keylist[english_row(row)].name);
    if (!d) return "";
    std::string sig = d->signature;
    if (!english) sig = ShownText(keylist[row].name) + sig.substr(sig.find('('));
    return sig;
}

const model_symbol *symbol_at(const document_view &doc, editor_position at) {
    if (doc.file_no == 0) return nullptr;
    const name_occurrence *o = doc.model.occurrence_at(doc.file_no, at.line + 1, at.character);
    return o ? doc.model.symbol(o->entry) : nullptr;
}

int vocabulary_row(const std::string &cp866_name) {
    for (int row = 1; row < KEYLIST_ROWS; row++)
        if (cp866_name == keylist[row].name) return row;
    return 0;
}
