// Mapping the compiler's columns to an editor's, and URIs to paths.
#include "lsp/text_position.h"

#include <filesystem>

#include "values/utf8.h"

namespace {

// Translates positions between the compiler, which counts scanner bytes, and an editor, which
// counts UTF-16 units, and converts file URIs to paths and back. A source_text settles once, when
// built, how its bytes were read and where its lines start; the column functions then walk a line
// character by character, adding up both counts. Bytes that do not decode count as one character
// each, so every walk moves forward and ends. Paths leave through NormalPath, which gives the same
// file one spelling for use as a lookup key.
bool valid_utf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t c;
        int n = utf8::decode_one((const unsigned char *)text.data() + i, text.size() - i, &c);
        if (n <= 0) return false;
        i += (size_t)n;
    }
    return true;
}

// The character at byte i of text (U+FFFD for a byte that is not UTF-8) and
// its length in bytes, at least 1.
int character_at(std::string_view text, size_t i, char32_t *c) {
    *c = 0xFFFD;
    int n = utf8::decode_one((const unsigned char *)text.data() + i, text.size() - i, c);
    if (n <= 0) {
        *c = 0xFFFD;
        n = 1;
    }
    return n;
}

// What an editor counts for the character: UTF-16 units.
int utf16_units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

}  // namespace

source_text::source_text(std::string bytes, bool utf8_read) : text(std::move(bytes)), read_as_utf8(utf8_read) {
    // Bytes are shown one character each only if the compiler did not decode the file and the text
    // is not valid UTF-8. Plain ASCII is valid UTF-8, so it does not set this.
    editor_sees_bytes = !read_as_utf8 && !valid_utf8(text);
    line_starts.push_back(0);
    // A line break at the very end opens no further line: "a\nb\n" has starts 0 and 2, two lines.
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] == '\n' && i + 1 < text.size()) line_starts.push_back(i + 1);
}

// The view points into `text`, so it must not outlive this object or a change to it.
std::string_view source_text::line(int n) const {
    if (n < 1 || n > line_count()) return {};
    size_t start = line_starts[(size_t)n - 1];
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view l(text.data() + start, end - start);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (n == 1 && l.starts_with(utf8::BYTE_ORDER_MARK)) l.remove_prefix(utf8::BYTE_ORDER_MARK.size());
    return l;
}

std::string source_text::shown_line(int n) const {
    std::string_view l = line(n);
    return editor_sees_bytes ? utf8::from_cp866(l) : std::string(l);
}

int ScannerWidth(char32_t) { return 1; }

int EditorColumn(const source_text &file, int line_number, int column) {
    std::string_view line = file.line(line_number);
    // One byte is one shown character here, so the column carries over unchanged apart from the
    // limit at the line's end.
    if (file.editor_sees_bytes) return std::min<int>(column, (int)line.size());
    int scanned = 0, units = 0;
    size_t i = 0;
    while (i < line.size()) {
        char32_t c;
        int n = character_at(line, i, &c);
        // A decoded file costs the scanner one byte per character, any other file as many as its
        // encoding takes. For x in "Да x", scanner column 3 in the decoded case and column 5 in
        // the other both give editor column 3.
        int width = file.read_as_utf8 ? ScannerWidth(c) : n;
        // A column that falls inside a character yields the place where that character starts.
        if (scanned + width > column) return units;
        scanned += width;
        units += utf16_units(c);
        i += (size_t)n;
    }
    return units;
}

// A column in the middle of a surrogate pair lands behind the whole character, so the result does
// not split one. Past the end it is the line's size.
size_t ByteOfEditorColumn(std::string_view line, int utf16) {
    int units = 0;
    size_t i = 0;
    while (i < line.size() && units < utf16) {
        char32_t c;
        i += (size_t)character_at(line, i, &c);
        units += utf16_units(c);
    }
    return i;
}

int Utf16Length(std::string_view text) {
    int units = 0;
    size_t i = 0;
    while (i < text.size()) {
        char32_t c;
        i += (size_t)character_at(text, i, &c);
        units += utf16_units(c);
    }
    return units;
}

std::string PathOfUri(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (!uri.starts_with(scheme)) return "";
    uri.remove_prefix(scheme.size());
    // file://host/path: only the local host is ours.
    size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return "";
    std::string_view host = uri.substr(0, slash);
    if (!host.empty() && host != "localhost") return "";
    // The slash stays, as it is the root of the absolute path.
    uri.remove_prefix(slash);
    std::string path;
    auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    for (size_t i = 0; i < uri.size(); i++) {
        // An escape needs two hex digits: "%D0" becomes byte 13 * 16 + 0 = 208. A malformed one is
        // copied as it stands. Since escapes are tested first, an encoded "?" or "#" is part of
        // the path, while a bare one ends it.
        if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) >= 0 && hex(uri[i + 2]) >= 0) {
            path.push_back((char)(hex(uri[i + 1]) * 16 + hex(uri[i + 2])));
            i += 2;
        } else if (uri[i] == '?' || uri[i] == '#') {
            break;
        } else {
            path.push_back(uri[i]);
        }
    }
    // "%00" decodes to a zero byte, at which C file functions would cut the path short, so such a
    // URI is refused.
    if (path.find('\0') != std::string::npos) return "";
    return NormalPath(path);
}

std::string UriOfPath(std::string_view path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // unsigned char matters: a byte of 128 or more would be negative as a signed char and c >> 4
    // would index before the table. A space, 0x20, becomes "%20"; slashes remain as separators.
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri.push_back((char)c);
        } else {
            uri.push_back('%');
            uri.push_back(digits[c >> 4]);
            uri.push_back(digits[c & 15]);
        }
    }
    return uri;
}

std::string NormalPath(std::string_view path) {
    std::error_code ignored;
    std::filesystem::path p(path);
    if (p.is_relative()) p = std::filesystem::current_path(ignored) / p;
    // Works on the spelling alone: the file need not exist and symbolic links are not followed.
    // "/a/./b/../c/" becomes "/a/c/" here and loses its last slash below, where a lone "/" is
    // kept.
    std::string normal = p.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

std::string ShownText(std::string_view cp866) { return utf8::from_cp866(cp866); }
