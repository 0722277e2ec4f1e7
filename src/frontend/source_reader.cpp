// Reading source lines and recording them in the source-line list, with the
// packed text of traced and profiled lines.
#include "frontend/source_reader.h"

#include <cstdlib>
#include <cstring>

#include "frontend/compile_errors.h"
#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/memory_utils.h"
#include "frontend/source_encoding.h"
#include "terminal/text_encoding.h"
#include "values/utf8.h"

source_state reader;
FILE *(*OpenOverlay)(const std::string &path) = nullptr;

namespace {

// getline's buffer, grown as needed: lines may be of any length.
char *line_buffer = nullptr;
size_t line_capacity = 0;

// The band characters of the line just read into ThisLine.
void take_line_bands(file_bands &bands) {
    while (bands.next < bands.chars.size() && bands.chars[bands.next].line < reader.line_number) bands.next++;
    while (bands.next < bands.chars.size() && bands.chars[bands.next].line == reader.line_number)
        reader.line_bands.push_back(bands.chars[bands.next++]);
}

}  // namespace

std::string ShownFileName(int file_no) {
    return file_no >= 1 && file_no <= file_count() ? NameForMessages(file_name[file_no]) : std::string();
}

void StartSource(FILE *main_file) {
    // A compilation ended by a compile error leaves its files open.
    if (reader.src_file && reader.src_file != main_file) fclose(reader.src_file);
    for (const include_record &r : reader.IncludeStk)
        if (r.src_file && r.src_file != main_file) fclose(r.src_file);
    reader = {};
    reader.src_file = main_file;
    reports_in_utf8 = false;  // until the main file settles the world
}

const std::string &CurrentFileName() {
    static const std::string none;
    int f = reader.current_file_no;
    return f >= 1 && f <= file_count() ? file_name[f] : none;
}

void read_line() {
    if (fe::ShouldAbandon && fe::ShouldAbandon()) fe::Abandon();
    reader.line_number++;
    reader.gline_number++;
    // A file is decoded whole before its first line is read.
    if (reader.line_number == 1 && (!reader.decoded_stream || reader.src_file != reader.decoded_stream))
        reader.src_file = decode_source(reader.src_file);
    ssize_t n = reader.src_file ? getline(&line_buffer, &line_capacity, reader.src_file) : -1;
    if (n < 0) reader.ThisLine.assign(1, (char)END_OF_FILE_CHAR);
    else reader.ThisLine.assign(line_buffer, (size_t)n);
    reader.bp = 1;
    if (reader.ThisLine.back() != '\n') reader.ThisLine.push_back('\n');
    if (!reader.line_bands.empty()) reader.line_bands.clear();
    size_t f = (size_t)reader.current_file_no;
    if (f < reader.file_band_chars.size()) take_line_bands(reader.file_band_chars[f]);
    AppendSourceLine();
}

int32_t band_char_at(int column) {
    for (const band_char &b : reader.line_bands)
        if (b.column == column) return b.value;
    return 0;
}

void AppendSourceLine() {
    int options = 0;
    std::string text;
    if (OpTrace || OpProfileStatement || OpProfileTime) {
        if (OpTrace) options |= LINE_TRACE;
        if (OpProfileTime) options |= LINE_PROFILE_TIME;
        if (OpProfileStatement) options |= LINE_PROFILE_STATEMENT;
        // The executor keeps a profiled line's 32-bit count in front of its text.
        if (OpProfileStatement || OpProfileTime) text.assign(4, '\0');
        text += reader.ThisLine;
    }
    if (!reader.slist.empty()) {
        slist_record &prev = reader.slist.back();
        // Lines with text are never merged: only text-less records repeat.
        if (text.empty() && prev.src == 0 && prev.file_no == reader.current_file_no &&
            reader.line_number == prev.line + 1 + prev.repeat && options == prev.options) {
            prev.repeat++;
            return;
        }
    }
    reader.slist.push_back(slist_record{pack_source(text), reader.line_number, reader.current_file_no, options, 0});
}

int pack_source(std::string_view text) {
    if (text.empty()) return 0;
    if (text.size() >= (size_t)SOURCE_CHUNK) text = text.substr(0, 80);
    if (reader.current_source_next + (int)text.size() >= SOURCE_CHUNK) {
        object address = allocate(SOURCE_CHUNK);
        char *chunk = address == 0 ? nullptr : (char *)atom_to_address(address);
        if (!chunk) CompileErr("out of memory - turn off trace and profile");
        std::memset(chunk, 0, SOURCE_CHUNK);
        reader.all_source.push_back(chunk);
        reader.current_source_next = 1;
    }
    int start = reader.current_source_next;
    char *chunk = reader.all_source.back();
    std::memcpy(chunk + start, text.data(), text.size());
    chunk[start + text.size() - 1] = 0;  // the line's '\n'
    reader.current_source_next = start + (int)text.size();
    return start + SOURCE_CHUNK * ((int)reader.all_source.size() - 1);
}
