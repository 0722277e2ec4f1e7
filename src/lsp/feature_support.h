// What the answers to an editor share: the vocabulary's rows (a keyword or
// built-in and its twin in the other language), names in the editor's
// text, positions and places as JSON, and how a symbol is written.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "frontend/keywords.h"
#include "lsp/language_features.h"
#include "lsp/program_model.h"

// ---- the vocabulary: rows of the keyword and built-in table ----------------
constexpr int FIRST_RUSSIAN_BUILTIN_ROW = FIRST_BUILTIN_ROW + NUM_BUILTINS;
constexpr int LAST_BUILTIN_ROW = FIRST_BUILTIN_ROW + 2 * NUM_BUILTINS - 1;
bool is_vocabulary(int entry);  // the symbol-table entry is a row of the table
bool is_builtin_row(int row);
int english_row(int row);       // the English spelling's row of a keyword or built-in
int twin_row(int row);          // the other language's row
int vocabulary_row(const std::string &cp866_name);  // 0 for none
// "length(x)", or with the Russian name "длина(x)"; "" for no description.
std::string builtin_signature(int row, bool english);

// ---- names in the editor's UTF-8 text ----------------------------------------
// Latin letters, digits, '_' and every other character CP866 has.
bool is_name_character(char32_t c);
// The character starting at byte i and its length (a byte that is not UTF-8 is one).
char32_t character_at(std::string_view line, size_t i, int *length);
size_t previous_character(std::string_view line, size_t i);  // start of the one before byte i
// [begin, end) of the name around byte i (only what is before i unless through_end).
void name_around(std::string_view line, size_t i, bool through_end, size_t &begin, size_t &end);
// The name under (through_end) or just before the editor's position, as
// UTF-8; *start_utf16, when given, gets its editor column.
std::string word_at(const source_text &text, editor_position at, bool through_end, int *start_utf16 = nullptr);
std::string as_cp866(const std::string &utf8_text);

// ---- positions and places ----------------------------------------------------
nlohmann::json position_json(int line, int character);  // from 0
// The editor's range of scanner bytes [column, column + length) on a line (from 1).
nlohmann::json range_json(const source_text &text, int line, int column, int length);
nlohmann::json location_json(const program_model &model, int file_no, int line, int column, int length);

// ---- symbols -----------------------------------------------------------------
std::string shown_name(const program_model &model, const model_symbol &s);  // UTF-8
const model_symbol *routine_twin(const program_model &model, const model_symbol &s);
// "function f(integer a, sequence b)", "sequence s", "constant C".
std::string declaration_text(const program_model &model, const model_symbol &s);
// The symbol whose name is under the editor's position, or null.
const model_symbol *symbol_at(const document_view &doc, editor_position at);
