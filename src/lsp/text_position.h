// Columns as the compiler counts them (bytes of the CP866 line the scanner
// reads) against columns as an editor counts them (UTF-16 units of the text
// it holds), and file URIs against paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A source file's text and how the compiler read it.
struct source_text {
    std::string text;               // the bytes: an editor's UTF-8 buffer, or the file on disk
    bool read_as_utf8 = false;      // the compiler decoded it from UTF-8 to CP866
    bool editor_sees_bytes = false;  // not UTF-8: an editor shows it one character a byte (CP866)
    std::vector<size_t> line_starts;  // byte offset of each line, from line 1

    source_text() = default;
    source_text(std::string bytes, bool utf8_read);
    int line_count() const { return (int)line_starts.size(); }
    // Line n (from 1) without its line end; "" past the end.
    std::string_view line(int n) const;
    // The line as UTF-8, for showing.
    std::string shown_line(int n) const;
};

// The editor's column (UTF-16 units) of the scanner's 0-based byte
// `column` on line `line` of the file; past the end of the line, its end.
int EditorColumn(const source_text &file, int line, int column);
// The byte offset within a UTF-8 line of the editor's `utf16` column.
size_t ByteOfEditorColumn(std::string_view line, int utf16);
// UTF-16 units of a UTF-8 text.
int Utf16Length(std::string_view text);

// The scanner bytes one character becomes when its file is read as UTF-8:
// 1 for every character, CP866 or not (a character CP866 lacks reaches the
// scanner as one element, or stops the compilation where it stands).
int ScannerWidth(char32_t c);

std::string PathOfUri(std::string_view uri);  // "" when it is not a file: URI
std::string UriOfPath(std::string_view path);
std::string NormalPath(std::string_view path);  // absolute, without "." and ".." steps
// CP866 bytes (names and messages of the compiler) as UTF-8.
std::string ShownText(std::string_view cp866);
