// CP866 beside UTF-8: the code table, the conversions, and which source
// files are read as UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "executor/fatal.h"
#include "frontend/globals.h"
#include "frontend/source_encoding.h"
#include "frontend/source_reader.h"
#include "terminal/text_encoding.h"
#include "values/cp866.h"
#include "values/cp866_table.h"
#include "values/text_world.h"
#include "values/utf8.h"

namespace {

std::string cp866_of(const std::string &utf8_text) {
    std::string out;
    EXPECT_TRUE(utf8::to_cp866(utf8_text, out).complete) << utf8_text;
    return out;
}

// The text a source file gives the scanner.
std::string as_source(const std::string &bytes) {
    FILE *f = tmpfile();
    fwrite(bytes.data(), 1, bytes.size(), f);
    rewind(f);
    reader = {};
    reader.current_file_no = 1;
    FILE *text = decode_source(f);
    std::string out;
    int c;
    while ((c = getc(text)) != EOF) out.push_back((char)c);
    fclose(text);
    return out;
}

TEST(Cp866Table, EveryUpperByteGoesToUtf8AndBack) {
    // Spot checks against the standard table, then the round trip of all 128.
    struct { unsigned char byte; const char *utf8; } known[] = {
        {0x80, "А"}, {0x9F, "Я"}, {0xA0, "а"}, {0xAF, "п"}, {0xE0, "р"}, {0xEF, "я"}, {0xF0, "Ё"},
        {0xF1, "ё"}, {0xB0, "░"}, {0xB3, "│"}, {0xC4, "─"}, {0xC9, "╔"}, {0xDB, "█"}, {0xDF, "▀"},
        {0xF8, "°"}, {0xF9, "∙"}, {0xFA, "·"}, {0xFB, "√"}, {0xFC, "№"}, {0xFD, "¤"}, {0xFE, "■"},
        {0xFF, "\u00A0"},
    };
    for (const auto &k : known) EXPECT_EQ(utf8::from_cp866(std::string(1, (char)k.byte)), k.utf8) << (int)k.byte;
    for (int b = 0; b < 256; b++) {
        std::string one(1, (char)b);
        std::string back;
        utf8::strict_result r = utf8::to_cp866(utf8::from_cp866(one), back);
        EXPECT_TRUE(r.complete) << b;
        EXPECT_EQ(back, one) << b;
        EXPECT_EQ(r.multibyte, b >= 0x80) << b;
    }
    EXPECT_EQ(std::string(CP866("Ёж")), "\xF0\xA6");
}

TEST(Utf8Decoding, RefusesWhatIsNotUtf8) {
    struct { const char *bytes; int length; } cases[] = {
        {"\xC0\xAF", 0},          // overlong '/'
        {"\xE0\x80\xAF", 0},      // overlong, three bytes
        {"\xED\xA0\x80", 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"\x80", 0},              // a lone continuation byte
        {"\xD0", -1},             // cut short
        {"\xE2\x94", -1},
        {"\xD0\x41", 0},          // a lead byte before ASCII
        {"\xD0\x96", 2},          // Ж
        {"\xE2\x94\x80", 3},      // ─
        {"\xF0\x9F\x98\x80", 4},  // an emoji
    };
    for (const auto &c : cases) {
        char32_t ch;
        std::string_view b(c.bytes);
        EXPECT_EQ(utf8::decode_one((const unsigned char *)b.data(), b.size(), &ch), c.length) << c.bytes;
    }
}

// A file name in a message: a UTF-8 name as its letters in CP866 ('?' for
// what CP866 lacks), any other name (ASCII, CP866 bytes) as it is.
TEST(Utf8Decoding, FileNamesAsText) {
    EXPECT_EQ(utf8::name_as_text("dir/plain.ex"), "dir/plain.ex");
    EXPECT_EQ(utf8::name_as_text("частоты.ex"), cp866_of("частоты.ex"));
    EXPECT_EQ(utf8::name_as_text("😀ж.ex"), cp866_of("?ж.ex"));
    std::string cp866_name = cp866_of("да.ex");  // not UTF-8
    EXPECT_EQ(utf8::name_as_text(cp866_name), cp866_name);
}

TEST(Utf8Decoding, LossyConversionMarksWhatCp866LacksAndKeepsACutCharacter) {
    std::string out;
    size_t left = utf8::to_cp866_lossy("да \xF0\x9F\x98\x80 \xFF \xD0", out);
    EXPECT_EQ(out, cp866_of("да ? ? "));
    EXPECT_EQ(left, 1u);
}

TEST(SourceFiles, RussianCp866TextThatIsAlsoUtf8StaysCp866) {
    // Each CP866 text is valid UTF-8 (Russian letters pair up as UTF-8
    // sequences), or holds no such pair; either way it must read as itself.
    const char *texts[] = {
        "рад", "рады", "радио", "правда", "справа", "ура", "арап", "три", "тёща", "рис и ряд",
        "-- Комментарий: всё работает\nпечатать(1, \"рапорт\")\n",
        "Съешь же ещё этих мягких французских булок, да выпей чаю.",
        "СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ ФРАНЦУЗСКИХ БУЛОК, ДА ВЫПЕЙ ЧАЮ.",
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
        "рА рБ рп сА тА уА фА хА цА чА шА щА ъА ыА ьА эА юА яА",
        // Short words whose CP866 bytes are UTF-8 of three or four bytes (CJK
        // and beyond), which is why only a two-byte sequence or a few
        // punctuation marks make a file UTF-8.
        "чай", "Ёжик", "ёлка", "сок", "тип", "шил", "чай сок тип",
        "печатать(1, \"чай\")\n",
    };
    for (const char *t : texts) {
        std::string cp = cp866_of(t);
        EXPECT_EQ(as_source(cp), cp) << t;
    }
    // "рад" in CP866 is the bytes of a UTF-8 character that CP866 lacks.
    std::string rad = cp866_of("рад");
    char32_t c;
    EXPECT_EQ(utf8::decode_one((const unsigned char *)rad.data(), rad.size(), &c), 3);
    EXPECT_EQ(cp866::byte_of(c), -1);
}

TEST(SourceFiles, Utf8TextIsConvertedAndAByteOrderMarkDropped) {
    EXPECT_EQ(as_source("puts(1, 1)\n"), "puts(1, 1)\n");  // plain ASCII: as it is
    EXPECT_FALSE(source_read_as_utf8(1));
    EXPECT_EQ(as_source(std::string(utf8::BYTE_ORDER_MARK) + "puts(1, 1)\n"), "puts(1, 1)\n");
    EXPECT_TRUE(source_read_as_utf8(1));
    std::string text = "целое ч -- ─ №\n";
    EXPECT_EQ(as_source(text), cp866_of(text));
    EXPECT_TRUE(source_read_as_utf8(1));
    EXPECT_EQ(name_as_written(cp866_of("библиотека.e"), 1), "библиотека.e");
    EXPECT_EQ(name_as_written(cp866_of("ф?.e"), 1, {{1, UNICODE_BAND + 0x1F600}}), "ф😀.e");
}

// Which files are UTF-8: the main file and every include alike, by content,
// under every QXENCODING value (utf8 takes three- and four-byte characters
// alone as UTF-8 too).
TEST(SourceFiles, TheDecodingRule) {
    const std::string mark(utf8::BYTE_ORDER_MARK);
    struct {
        std::string bytes;
        bool auto_utf8, utf8_utf8;
    } cases[] = {
        {"puts(1, 1)\n", false, false},
        {"-- «x»\n", true, true},
        {"-- é\n", true, true},
        {"-- “x” „y“ — – … € ™\n", true, true},
        {"-- —\n", true, true},
        {"-- 中文\n", false, true},
        {"-- 😀\n", false, true},
        {mark + "-- 😀\n", true, true},
        {mark + "puts(1, 1)\n", true, true},
        {cp866_of("-- чай\n"), false, true},
        {cp866_of("-- да\n"), false, false},  // not UTF-8 at all
        {"-- «x» \xFF\n", false, false},
    };
    for (encoding_mode mode : {encoding_mode::AUTO, encoding_mode::CP866, encoding_mode::UTF8}) {
        qx_encoding = mode;
        for (const auto &c : cases) {
            as_source(c.bytes);
            EXPECT_EQ(source_read_as_utf8(1), mode == encoding_mode::UTF8 ? c.utf8_utf8 : c.auto_utf8)
                << c.bytes << " in mode " << (int)mode;
        }
    }
    qx_encoding = encoding_mode::AUTO;
}

TEST(SourceFiles, ValidUtf8ReadAsCp866IsWarnedOfAtItsFirstLine) {
    warning_list.clear();
    as_source("puts(1, 1)\n" + cp866_of("-- чай\n"));
    ASSERT_EQ(warning_list.size(), 1u);
    EXPECT_NE(warning_list[0].find(":2 - valid UTF-8 read as CP866"), std::string::npos) << warning_list[0];
    warning_list.clear();
    as_source(cp866_of("-- да\n"));  // plain CP866: nothing to say
    as_source("-- «x»\n");
    EXPECT_TRUE(warning_list.empty());
}

// A character CP866 lacks stands as one placeholder byte, its value in the
// reader's table by line and column.
TEST(SourceFiles, CharactersCp866LacksGoToTheBandTable) {
    EXPECT_EQ(as_source("s = \"«x»\"\n-- ✓\nc = '😀'\n"), cp866_of("s = \"?x?\"\n-- ?\nc = '?'\n"));
    ASSERT_EQ(reader.file_band_chars.size(), 2u);
    const std::vector<band_char> &b = reader.file_band_chars[1].chars;
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].line, 1);
    EXPECT_EQ(b[0].column, 6);
    EXPECT_EQ(b[0].value, UNICODE_BAND + 0xAB);
    EXPECT_EQ(b[1].column, 8);
    EXPECT_EQ(b[1].value, UNICODE_BAND + 0xBB);
    EXPECT_EQ(b[2].line, 2);
    EXPECT_EQ(b[2].column, 4);
    EXPECT_EQ(b[2].value, UNICODE_BAND + 0x2713);
    EXPECT_EQ(b[3].line, 3);
    EXPECT_EQ(b[3].column, 6);
    EXPECT_EQ(b[3].value, UNICODE_BAND + 0x1F600);
}

}  // namespace
