// Decoding source files, UTF-8 or CP866 by their content, into CP866 text.
#include "frontend/source_encoding.h"

#include <algorithm>
#include <vector>

#include "frontend/compile_errors.h"
#include "frontend/globals.h"
#include "frontend/source_reader.h"
#include "terminal/text_encoding.h"
#include "values/cp866_table.h"
#include "values/text_world.h"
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

// Characters of three bytes common in Russian text (quotes, dashes, the
// ellipsis, the euro and trade-mark signs): one of them makes a file UTF-8
// as a two-byte character does. A CP866 text that is valid UTF-8 holds
// three-byte sequences of lower-case letters (E0-EF, then two of 80-BF),
// and these few do not occur among them in practice.
bool is_telling_three_byte(char32_t c) {
    switch (c) {
    case U'\u201C':  // “
    case U'\u201D':  // ”
    case U'\u201E':  // „
    case U'\u2014':  // —
    case U'\u2013':  // –
    case U'\u2026':  // …
    case U'\u20AC':  // €
    case U'\u2122':  // ™
        return true;
    default:
        return false;
    }
}

// The line of a byte that is not UTF-8, as far as it can be shown in CP866,
// with '?' standing for the byte and the caret under it.
[[noreturn]] void report_undecodable(std::string_view text, size_t stop) {
    size_t newline = text.rfind('\n', stop);  // text[stop] is not one
    size_t line_start = newline == std::string_view::npos ? 0 : newline + 1;
    reader.line_number = (int)std::count(text.begin(), text.begin() + (long)stop, '\n') + 1;
    std::string line;
    utf8::to_cp866_lossy(text.substr(line_start, stop - line_start), line);
    int column = (int)line.size();
    line.push_back('?');
    size_t rest = stop + 1;
    size_t rest_end = text.find('\n', rest);
    if (rest_end == std::string_view::npos) rest_end = text.size();
    if (rest < rest_end) utf8::to_cp866_lossy(text.substr(rest, rest_end - rest), line);
    line.push_back('\n');
    reader.ThisLine = line;
    reader.bp = column + 2;
    CompileErr("byte #%02X is not UTF-8", (unsigned)(unsigned char)text[stop]);
}

// A UTF-8 text (valid) into CP866, with a placeholder and a table entry for
// each character CP866 lacks.
std::string convert_utf8(std::string_view text, std::vector<band_char> &bands) {
    std::string out;
    out.reserve(text.size());
    const unsigned char *p = (const unsigned char *)text.data();
    size_t n = text.size();
    int line = 1;
    size_t line_start = 0;  // in out
    for (size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            if (p[i] == '\n') {
                line++;
                line_start = out.size() + 1;
            }
            out.push_back((char)p[i++]);
            continue;
        }
        char32_t c;
        int len = utf8::decode_one(p + i, n - i, &c);
        int b = cp866::byte_of(c);
        if (b >= 0) {
            out.push_back((char)b);
        } else {
            bands.push_back(band_char{line, (int)(out.size() - line_start) + 1, UNICODE_BAND + (int32_t)c});
            out.push_back(BAND_CHAR_PLACEHOLDER);
        }
        i += (size_t)len;
    }
    return out;
}

// A file read as CP866 whose bytes are UTF-8 all the same: the reader
// should know which one it wrote. The warning stands at that line.
void warn_read_as_cp866(int line) {
    int saved_line = reader.line_number, saved_bp = reader.bp;
    std::string saved_text = reader.ThisLine;
    reader.line_number = line;
    reader.bp = 2;
    reader.ThisLine.assign(1, '\n');
    Warning("%s:%d - valid UTF-8 read as CP866; start the file with a byte-order mark, or set QXENCODING=utf8, "
            "to read it as UTF-8",
            ShownFileName(reader.current_file_no).c_str(), line);
    reader.line_number = saved_line;
    reader.bp = saved_bp;
    reader.ThisLine = std::move(saved_text);
}

void record_file(bool utf8_file, std::vector<band_char> bands) {
    size_t f = (size_t)reader.current_file_no;
    if (reader.read_as_utf8.size() <= f) reader.read_as_utf8.resize(f + 1);
    reader.read_as_utf8[f] = utf8_file;
    if (!bands.empty()) {
        if (reader.file_band_chars.size() <= f) reader.file_band_chars.resize(f + 1);
        reader.file_band_chars[f] = file_bands{std::move(bands), 0};
    }
}

void enter_world(text_world world) {
    reports_in_utf8 = world == text_world::UTF8;
    EnterWorld(world);
}

}  // namespace

source_survey survey_source(std::string_view text) {
    source_survey s{true, 0, false, false, 0};
    const unsigned char *p = (const unsigned char *)text.data();
    size_t n = text.size();
    int line = 1;
    for (size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            if (p[i] == '\n') line++;
            i++;
            continue;
        }
        char32_t c;
        int len = utf8::decode_one(p + i, n - i, &c);
        if (len <= 0) {
            s.valid_utf8 = false;
            s.stop = i;
            return s;
        }
        if (!s.multibyte) {
            s.multibyte = true;
            s.first_multibyte_line = line;
        }
        if (len == 2 || (len == 3 && is_telling_three_byte(c))) s.telling = true;
        i += (size_t)len;
    }
    return s;
}

bool reads_as_utf8(bool byte_order_mark, const source_survey &s) {
    if (byte_order_mark) return true;
    if (!s.valid_utf8) return false;
    return s.telling || (qx_encoding == encoding_mode::UTF8 && s.multibyte);
}

text_world world_of_program(bool main_file_utf8) {
    if (qx_encoding == encoding_mode::UTF8) return text_world::UTF8;
    if (qx_encoding == encoding_mode::CP866) return text_world::CP866;
    return main_file_utf8 ? text_world::UTF8 : text_world::CP866;
}

void SettleWorldWithoutMainFile() { enter_world(world_of_program(false)); }

FILE *decode_source(FILE *f) {
    bool main_file = reader.current_file_no == 1;
    if (!f) {
        if (main_file) enter_world(world_of_program(false));
        return f;
    }
    std::string bytes = read_all(f);
    bool mark = bytes.starts_with(utf8::BYTE_ORDER_MARK);
    std::string_view text(bytes);
    if (mark) text.remove_prefix(utf8::BYTE_ORDER_MARK.size());
    source_survey s = survey_source(text);
    bool utf8_file = reads_as_utf8(mark, s);
    record_file(utf8_file, {});
    if (main_file) enter_world(world_of_program(utf8_file));
    if (!utf8_file) {
        if (s.valid_utf8 && s.multibyte) warn_read_as_cp866(s.first_multibyte_line);
        // A file read again from its start (a pipe cannot be) costs no copy.
        if (fseek(f, 0, SEEK_SET) == 0) return f;
        fclose(f);
        return text_stream(bytes);
    }
    fclose(f);
    if (!s.valid_utf8) {
        reader.src_file = nullptr;
        report_undecodable(text, s.stop);
    }
    std::vector<band_char> bands;
    std::string converted = convert_utf8(text, bands);
    record_file(true, std::move(bands));
    return text_stream(converted);
}

FILE *decode_typed_source(const std::string &bytes, bool utf8, int line_before) {
    bool utf8_text = utf8 && survey_source(bytes).valid_utf8;
    std::vector<band_char> bands;
    std::string text = utf8_text ? convert_utf8(bytes, bands) : bytes;
    for (band_char &b : bands) b.line += line_before;
    size_t f = (size_t)reader.current_file_no;
    if (reader.read_as_utf8.size() <= f) reader.read_as_utf8.resize(f + 1);
    reader.read_as_utf8[f] = utf8_text;
    if (reader.file_band_chars.size() <= f) reader.file_band_chars.resize(f + 1);
    reader.file_band_chars[f] = file_bands{std::move(bands), 0};
    return text_stream(text);
}

std::string NameForMessages(std::string_view name) {
    // --check and the language server turn whole messages into UTF-8.
    bool converted = in_utf8_world() || stderr_converts || fe::CheckMode || fe::QuietMode;
    return converted ? utf8::name_as_text(name) : std::string(name);
}

bool source_read_as_utf8(int file_no) {
    return file_no >= 0 && (size_t)file_no < reader.read_as_utf8.size() && reader.read_as_utf8[(size_t)file_no];
}

std::string name_as_written(std::string_view name, int file_no, const name_band_chars &bands) {
    if (!source_read_as_utf8(file_no)) return std::string(name);
    std::string out;
    size_t next_band = 0;
    char buf[4];
    for (size_t i = 0; i < name.size(); i++) {
        if (next_band < bands.size() && bands[next_band].first == i)
            out.append(buf, (size_t)utf8::encode_code_point(
                                (char32_t)(bands[next_band++].second - UNICODE_BAND), buf));
        else
            out.append(buf, (size_t)utf8::encode_cp866((unsigned char)name[i], buf));
    }
    return out;
}
