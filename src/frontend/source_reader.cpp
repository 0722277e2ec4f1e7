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

std::string ThisLine = "\n";
int bp = 1;
int line_number = 0;
int gline_number = 0;
int current_file_no = 1;
std::vector<slist_record> slist;
std::vector<char *> all_source;
int current_source_next = SOURCE_CHUNK;  // the first text always opens a chunk

namespace {

// getline's buffer, grown as needed: lines may be of any length.
char *line_buffer = nullptr;
size_t line_capacity = 0;

}  // namespace

void read_line() {
    line_number++;
    gline_number++;
    // A file is decoded whole before its first line is read.
    if (line_number == 1) src_file = decode_source(src_file);
    ssize_t n = src_file ? getline(&line_buffer, &line_capacity, src_file) : -1;
    if (n < 0) ThisLine.assign(1, (char)END_OF_FILE_CHAR);
    else ThisLine.assign(line_buffer, (size_t)n);
    bp = 1;
    if (ThisLine.back() != '\n') ThisLine.push_back('\n');
    AppendSourceLine();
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
        text += ThisLine;
    }
    if (!slist.empty()) {
        slist_record &prev = slist.back();
        // Lines with text are never merged: only text-less records repeat.
        if (text.empty() && prev.src == 0 && prev.file_no == current_file_no &&
            line_number == prev.line + 1 + prev.repeat && options == prev.options) {
            prev.repeat++;
            return;
        }
    }
    slist.push_back(slist_record{pack_source(text), line_number, current_file_no, options, 0});
}

int pack_source(std::string_view text) {
    if (text.empty()) return 0;
    if (text.size() >= (size_t)SOURCE_CHUNK) text = text.substr(0, 80);
    if (current_source_next + (int)text.size() >= SOURCE_CHUNK) {
        object address = allocate(SOURCE_CHUNK);
        char *chunk = address == 0 ? nullptr : (char *)atom_to_address(address);
        if (!chunk) CompileErr("out of memory - turn off trace and profile");
        std::memset(chunk, 0, SOURCE_CHUNK);
        all_source.push_back(chunk);
        current_source_next = 1;
    }
    int start = current_source_next;
    char *chunk = all_source.back();
    std::memcpy(chunk + start, text.data(), text.size());
    chunk[start + text.size() - 1] = 0;  // the line's '\n'
    current_source_next = start + (int)text.size();
    return start + SOURCE_CHUNK * ((int)all_source.size() - 1);
}
