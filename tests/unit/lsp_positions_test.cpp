// The compiler's columns (bytes of the CP866 line the scanner reads) mapped
// to an editor's (UTF-16 units of its text), for each way a file is read.
#include <gtest/gtest.h>

#include "lsp/text_position.h"

namespace {

struct column_case {
    const char *what;
    const char *text;    // the file's bytes
    bool read_as_utf8;   // the compiler decoded it to CP866
    int line, column;    // scanner position (0-based byte)
    int editor_column;   // UTF-16 units
};

const column_case cases[] = {
    {"ASCII", "abc def\n", false, 1, 4, 4},
    {"Cyrillic read as UTF-8: a letter a column", "ёжик x\n", true, 1, 5, 5},
    {"second line", "a\nпечать y\n", true, 2, 7, 7},
    {"past the end is the end", "ёж\n", true, 1, 9, 2},
    {"a byte-order mark is not a column", "\xEF\xBB\xBF" "ё x\n", true, 1, 2, 2},
    {"read as bytes: UTF-8 bytes count one each", "\"\xF0\x9F\x98\x80\" x\n", false, 1, 7, 5},
    {"read as bytes: inside a character is its start", "\"\xF0\x9F\x98\x80\" x\n", false, 1, 3, 1},
    {"read as UTF-8: a character beyond the BMP is one element, two units", "\"\xF0\x9F\x98\x80\" x\n", true, 1, 4,
     5},
    {"CP866 bytes: one unit a byte", "\xAF\xA5\xE7 x\n", false, 1, 4, 4},
    {"CRLF line", "ab\r\ncd\r\n", false, 2, 1, 1},
};

TEST(EditorColumn, FollowsHowTheFileWasRead) {
    for (const column_case &c : cases) {
        source_text text(c.text, c.read_as_utf8);
        EXPECT_EQ(EditorColumn(text, c.line, c.column), c.editor_column) << c.what;
    }
}

TEST(EditorColumn, BackFromTheEditor) {
    EXPECT_EQ(ByteOfEditorColumn("ёж x", 2), 4u);
    EXPECT_EQ(ByteOfEditorColumn("\xF0\x9F\x98\x80x", 2), 4u);
    EXPECT_EQ(ByteOfEditorColumn("ab", 10), 2u);
    EXPECT_EQ(Utf16Length("ё\xF0\x9F\x98\x80"), 3);
}

TEST(Uri, RoundTripsAPath) {
    EXPECT_EQ(PathOfUri("file:///tmp/a%20b/%D1%91.ex"), "/tmp/a b/ё.ex");
    EXPECT_EQ(PathOfUri(UriOfPath("/tmp/a b/ё.ex")), "/tmp/a b/ё.ex");
    EXPECT_EQ(PathOfUri("file:///tmp/x/../y/./z.e"), "/tmp/y/z.e");
    EXPECT_EQ(PathOfUri("http://example.org/a.ex"), "");
    EXPECT_EQ(PathOfUri("file://elsewhere/a.ex"), "");
    EXPECT_EQ(PathOfUri("file:///a%00b"), "");
}

}  // namespace
