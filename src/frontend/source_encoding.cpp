// Decoding UTF-8 source files into CP866 text.
#include "frontend/source_encoding.h"

#include <algorithm>
#include <vector>

#include "frontend/compile_errors.h"
#include "frontend/globals.h"
#include "frontend/source_reader.h"
#include "terminal/text_encoding.h"
#include "values/utf8.h"

namespace {

std::string read_all(FILE *f) {
    std::string bytes;
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    return bytes;
}

// A stream that reads the text back; it owns its copy.
FILE *text_stream(const std::string &text) {
    // One byte to spare: the stream ends what it holds with a 0 byte.
    FILE *f = fmemopen(nullptr, text.size() + 1, "w+");
    if (!f) CompileErr("out of memory - can't hold the source file");
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    return f;
}

// The line of the offending sequence as far as it can be shown in CP866,
// with '?' standing for the sequence and the caret under it.
[[noreturn]] void report_undecodable(std::string_view text, const utf8::strict_result &r,
                                     std::string_view converted) {
    size_t line_start = converted.rfind('\n');
    line_start = line_start == std::string_view::npos ? 0 : line_start + 1;
    reader.line_number = (int)std::count(converted.begin(), converted.end(), '\n') + 1;
    std::string line(converted.substr(line_start));
    int column = (int)line.size();
    line.push_back('?');
    char32_t c;
    int len = utf8::decode_one((const unsigned char *)text.data() + r.stop, text.size() - r.stop, &c);
    size_t rest = r.stop + (size_t)(len > 0 ? len : 1);
    size_t rest_end = text.find('\n', rest);
    if (rest_end == std::string_view::npos) rest_end = text.size();
    utf8::to_cp866_lossy(text.substr(rest, rest_end - rest), line);
    line.push_back('\n');
    reader.ThisLine = line;
    reader.bp = column + 2;
    if (r.lacking) CompileErr("character U+%04X has no CP866 form", (unsigned)r.character);
    CompileErr("byte #%02X is not UTF-8", (unsigned)(unsigned char)text[r.stop]);
}

}  // namespace

FILE *decode_source(FILE *f) {
    if (!f || qx_encoding == encoding_mode::CP866) return f;
    std::string bytes = read_all(f);
    if (bytes.empty()) return f;  // at its end already
    bool mark = bytes.starts_with(utf8::BYTE_ORDER_MARK);
    std::string_view text(bytes);
    if (mark) text.remove_prefix(utf8::BYTE_ORDER_MARK.size());
    std::string converted;
    utf8::strict_result r = utf8::to_cp866(text, converted);
    bool utf8_file = mark || qx_encoding == encoding_mode::UTF8 || (r.complete && r.multibyte);
    if (!utf8_file) {
        // A file read again from its start (a pipe cannot be) costs no copy.
        if (fseek(f, 0, SEEK_SET) == 0) return f;
        fclose(f);
        return text_stream(bytes);
    }
    fclose(f);
    std::vector<bool> &utf8_files = reader.read_as_utf8;
    if ((int)utf8_files.size() <= reader.current_file_no) utf8_files.resize((size_t)reader.current_file_no + 1);
    utf8_files[(size_t)reader.current_file_no] = true;
    if (reader.current_file_no == 1) reports_in_utf8 = true;
    if (!r.complete) {
        reader.src_file = nullptr;
        report_undecodable(text, r, converted);
    }
    return text_stream(converted);
}

bool source_read_as_utf8(int file_no) {
    return file_no >= 0 && (size_t)file_no < reader.read_as_utf8.size() && reader.read_as_utf8[(size_t)file_no];
}

std::string name_as_written(std::string_view name, int file_no) {
    if (!source_read_as_utf8(file_no)) return std::string(name);
    return utf8::from_cp866(name);
}
