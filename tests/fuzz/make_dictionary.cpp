// Writes the compile fuzzer's dictionary from the interpreter's own keyword
// table, so that it cannot drift from the language:
//   ostrune_fuzz_dictionary OUT LIBRARY_DIR
// Every keyword, built-in and `with` option in both languages (the Russian
// ones in CP866, as the scanner reads them, and in UTF-8, as the source
// decoder takes them), the operators and punctuation, and the names of the
// library's files for `include`.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "frontend/keywords.h"
#include "values/cp866.h"
#include "values/utf8.h"

namespace {

// The notation that no table holds: what the scanner reads between names.
const char *const NOTATION[] = {
    "=",  "!=", "<",  "<=", ">",  ">=", "+",  "-",  "*",  "/",  "&",  "+=", "-=", "*=",  "/=", "&=",
    "?",  "!",  ":",  ",",  "(",  ")",  "[",  "]",  "{",  "}",  "..", "$",  "--", "\"",  "'",  "#",
    "\\", "\\n", "\\t", "\\r", "\\\\", "\\\"", "\\'", "0", "1", "-1", "1.5", "1e308", "1e-308", "#FF",
    "1073741823", "1073741824", "-1073741824", "\n", "\t", "\r\n", "as", "\xEF\xBB\xBF",
};

// One dictionary entry: the bytes quoted, every byte that is not plain
// printable ASCII as \xNN.
std::string entry(const std::string &bytes) {
    std::string out = "\"";
    char hex[5];
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += (char)c;
        } else {
            snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

bool ascii(const std::string &s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x80; });
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s OUT LIBRARY_DIR\n", argv[0]);
        return 2;
    }
    std::set<std::string> words;
    auto add = [&](const std::string &word) {
        words.insert(word);
        if (!ascii(word)) words.insert(utf8::from_cp866(word));
    };
    for (int row = 1; row <= KEYLIST_ROWS; row++)
        if (keylist[row].name[0] != '_') add(keylist[row].name);  // the top-level routine cannot be written
    for (const with_option_row &o : with_options) {
        add(o.english);
        add(o.russian);
    }
    add(CP866("как"));  // the Russian `as` of an include
    for (const char *piece : NOTATION) words.insert(piece);
    for (const auto &f : std::filesystem::directory_iterator(argv[2]))
        if (f.path().extension() == ".e") words.insert(f.path().filename().string());

    std::ofstream out(argv[1], std::ios::binary);
    out << "# Made by ostrune_fuzz_dictionary from the keyword table; do not edit.\n";
    for (const std::string &w : words) out << entry(w) << "\n";
    return out ? 0 : 1;
}
