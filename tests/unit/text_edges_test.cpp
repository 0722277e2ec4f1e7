// Text at the edges of a UTF-8 program: whatever bytes the system hands
// over (names, arguments, environment values) go back out exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "runtime/text_edges.h"
#include "values/object.h"
#include "values/text_world.h"

namespace {

// Turns bytes into sequences with text_from_system or line_from_utf8_edge, and back with
// system_text or doChar, comparing against the original bytes or expected element values. The
// results depend on the global program_world, which the fixture sets to UTF8 before each test and
// to CP866 afterwards, so a test may switch it midway. The object region is brought up once per
// process, before the first sequence is built.
struct Edges : ::testing::Test {
    void SetUp() override {
        static bool ready = false;
        if (!ready) InitEMalloc();
        ready = true;
        program_world = text_world::UTF8;
    }
    void TearDown() override { program_world = text_world::CP866; }
};

std::string round_trip(const std::string &bytes) {
    object s = text_from_system(bytes.data(), bytes.size());
    std::string back = system_text(s);
    DeRef1(s);
    return back;
}

// Uses up the caller's reference to s, so a fresh result can be passed straight in; s must be a
// sequence.
std::vector<int32_t> elements(object s) {
    std::vector<int32_t> out;
    for (int i = 1; i <= SeqPtr(s)->length; i++) out.push_back(Elems(SeqPtr(s))[i]);
    DeRef1(s);
    return out;
}

TEST_F(Edges, EveryShortByteStringComesBackExactly) {
    // Zero bytes are left out; the pairs cover valid UTF-8 such as D0 96 as well as stray bytes.
    for (int a = 1; a < 256; a++)
        for (int b = 1; b < 256; b++) {
            std::string bytes = {(char)a, (char)b};
            ASSERT_EQ(round_trip(bytes), bytes) << a << " " << b;
        }
}

TEST_F(Edges, RandomByteStringsComeBackExactly) {
    // The fixed seed gives the same strings on every run: 1 to 12 bytes, each 1 to 255.
    std::mt19937 random(20);
    for (int n = 0; n < 20000; n++) {
        std::string bytes((size_t)(random() % 12 + 1), ' ');
        for (char &c : bytes) c = (char)(random() % 255 + 1);
        ASSERT_EQ(round_trip(bytes), bytes);
    }
}

TEST_F(Edges, NamesDecodeToCp866AndTheBands) {
    // "Ёж", an emoji, then the CP866 bytes of "мир" (not UTF-8).
    EXPECT_EQ(elements(text_from_system("\xD0\x81\xD0\xB6\xF0\x9F\x98\x80\xAC\xA8\xE0")),
              (std::vector<int32_t>{0xF0, 0xA6, UNICODE_BAND + 0x1F600, BYTE_BAND + 0xAC, BYTE_BAND + 0xA8,
                                    BYTE_BAND + 0xE0}));
}

TEST_F(Edges, TextInsideGoesOutAsUtf8) {
    object s = NewString("\xF0\xA6");  // "Ёж" in CP866
    EXPECT_EQ(system_text(s), "\xD0\x81\xD0\xB6");
    DeRef1(s);
    EXPECT_EQ(system_text(UNICODE_BAND + 0x1F600), "\xF0\x9F\x98\x80");
    program_world = text_world::CP866;
    EXPECT_EQ(system_text(UNICODE_BAND + 0x1F600), "?");
    EXPECT_EQ(system_text(BYTE_BAND + 0xE0), "\xE0");
}

TEST_F(Edges, ALineThatIsNotUtf8ReadsAsCp866) {
    // 8F cannot start a UTF-8 character, so the bytes become plain elements, without the BYTE_BAND
    // offset that text_from_system gives.
    EXPECT_EQ(elements(line_from_utf8_edge("\x8F\xE0\xA8\n", 4)), (std::vector<int32_t>{0x8F, 0xE0, 0xA8, '\n'}));
    EXPECT_EQ(elements(line_from_utf8_edge("\xC2\xAB\xD0\x96\n", 5)),
              (std::vector<int32_t>{UNICODE_BAND + 0xAB, 0x86, '\n'}));
}

TEST_F(Edges, DoCharWritesQuestionMarkForCharactersCp866Lacks) {
    EXPECT_EQ(doChar(UNICODE_BAND + 0xAB), '?');
    EXPECT_EQ(doChar(BYTE_BAND + 0xE0), 0xE0);
    // 256 + 65 comes out as 65.
    EXPECT_EQ(doChar(256 + 'A'), 'A');
}

}  // namespace
