// The screen model: tab expansion and wrapping, the image, scrolling, the
// screen size, cursor checks and the routing of text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>

#include "executor/fatal.h"
#include "runtime/files.h"
#include "terminal/screen.h"
#include "test_support.h"

namespace {

struct Screen : ::testing::Environment {
    void SetUp() override {
        InitEMalloc();
        InitFiles();
        scratch_dir = make_scratch_dir("terminal_test");
        ASSERT_FALSE(scratch_dir.empty());
        ASSERT_EQ(chdir(scratch_dir.c_str()), 0);
    }
    void TearDown() override {
        if (chdir("/") == 0 && !scratch_dir.empty()) std::filesystem::remove_all(scratch_dir);
    }
    std::string scratch_dir;
};
const auto *screen_env = ::testing::AddGlobalTestEnvironment(new Screen);

void fill_row(int line, char c) {
    for (int col = 0; col < 80; col++) screen_image[line - 1][col] = {(unsigned char)c, 7, 0};
}

void fill_blank_rows() {
    for (int line = 1; line <= 24; line++) fill_row(line, ' ');
}

// Each test drives a pretend 24x80 terminal whose bytes land in a temporary file.
class Terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        term_out = tmpfile();
        ASSERT_NE(term_out, nullptr);
        out_to_screen = 1;
        err_to_screen = 1;
        setenv("LINES", "24", 1);
        setenv("COLUMNS", "80", 1);
        InitGraphics();
        screen_line = screen_col = 1;
        wrap_around = 1;
        must_flush = 1;
        current_fg_color = 7;
        current_bg_color = 0;
    }
    void TearDown() override {
        fclose(term_out);
        term_out = stdout;
        out_to_screen = err_to_screen = 0;
    }
    // Everything written to the terminal so far.
    std::string written() {
        fflush(term_out);
        long n = ftell(term_out);
        std::string s((size_t)n, '\0');
        rewind(term_out);
        size_t got = fread(s.data(), 1, (size_t)n, term_out);
        s.resize(got);
        fseek(term_out, 0, SEEK_END);
        return s;
    }
    std::string row(int line, int from = 1, int count = 80) {
        std::string s;
        for (int c = from; c < from + count; c++) s += (char)screen_image[line - 1][c - 1].ch;
        return s;
    }
};

TEST_F(Terminal, WrappingOnWritesEverythingAndContinuesAtColumnOne) {
    std::string text(85, 'x');
    for (int i = 0; i < 85; i++) text[i] = (char)('a' + i % 26);
    expand_tabs(text.c_str());
    EXPECT_EQ(written(), text);
    EXPECT_EQ(screen_col, 6);
    EXPECT_EQ(screen_line, 2);  // the terminal wrapped to the next line
    EXPECT_EQ(row(1), text.substr(0, 80));
    EXPECT_EQ(row(2, 1, 6), text.substr(80, 5) + " ");
}

// A row filled to the last column leaves the terminal's cursor there,
// waiting: only a printed character wraps; controls act from the last column.
TEST_F(Terminal, AFullRowWaitsForTheNextCharacterToWrap) {
    struct Case {
        const char *then;
        int line, col;
        const char *row1_end, *row2_start;  // the last 2 cells of row 1, the first 2 of row 2
    } cases[] = {
        {"", 1, 81, "yz", "  "},
        {"\n", 2, 1, "yz", "  "},        // one line down, not two
        {"\r", 1, 1, "yz", "  "},
        {"\r\n", 2, 1, "yz", "  "},
        {"q", 2, 2, "yz", "q "},
        {"\t", 2, 9, "yz", "  "},        // wraps, then a tab from column 1
        {"\b", 1, 79, "yz", "  "},       // backs off the last column too
        {"\bQ", 1, 80, "Qz", "  "},
        {"\a", 1, 81, "yz", "  "},       // a bell takes no cell
        {"\v", 2, 80, "yz", "  "},       // a line feed that keeps the column
        {"\b\b\b", 1, 77, "yz", "  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.then));
        fill_blank_rows();
        SetPosition(1, 1);
        expand_tabs((std::string(78, 'x') + "yz" + c.then).c_str());
        EXPECT_EQ(screen_line, c.line);
        EXPECT_EQ(screen_col, c.col);
        EXPECT_EQ(row(1, 79, 2), c.row1_end);
        EXPECT_EQ(row(2, 1, 2), c.row2_start);
    }
    // What is written is the text itself, controls included.
    long before = (long)written().size();
    expand_tabs("a\bb\a" "c");
    EXPECT_EQ(written().substr((size_t)before), "a\bb\a" "c");
}

TEST_F(Terminal, ControlsMoveTheCursorButTakeNoCells) {
    expand_tabs("abc\bd\x01" "e\x7f\rZ");
    EXPECT_EQ(row(1, 1, 5), "Zbde ");
    EXPECT_EQ(screen_col, 2);
    SetPosition(2, 1);
    expand_tabs("\b\bx");  // no further left than column 1
    EXPECT_EQ(row(2, 1, 2), "x ");
}

TEST_F(Terminal, WrappingOffDropsThePastTheEdgeButKeepsTheLineEnd) {
    wrap_around = 0;
    std::string text(85, 'y');
    expand_tabs((text + "\nz").c_str());
    EXPECT_EQ(written(), std::string(80, 'y') + "\nz");
    EXPECT_EQ(screen_line, 2);
    EXPECT_EQ(screen_col, 2);
}

TEST_F(Terminal, TabsStopEveryEightColumnsButNotPastTheEdge) {
    struct Case {
        int from, to;
    } cases[] = {{1, 9}, {8, 9}, {9, 17}, {16, 17}, {78, 81}, {80, 81}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        screen_col = c.from;
        long before = (long)written().size();
        expand_tabs("\t");
        EXPECT_EQ(screen_col, c.to);
        EXPECT_EQ((long)written().size() - before, c.to - c.from);  // that many spaces
    }
    // A tab written past the edge wraps first, then tabs from column 1.
    screen_col = 81;
    expand_tabs("\t");
    EXPECT_EQ(screen_col, 9);
}

TEST_F(Terminal, BufferedTextWaitsForTheLineEnd) {
    buffer_screen();
    expand_tabs("abc");
    EXPECT_EQ(written(), "");
    EXPECT_EQ(screen_col, 1);
    expand_tabs("\td\n");
    EXPECT_EQ(written(), "abc     d\n");
    EXPECT_EQ(row(1, 1, 9), "abc     d");
    expand_tabs("e");
    flush_screen();
    EXPECT_EQ(must_flush, 1);
    EXPECT_EQ(written(), "abc     d\ne");
}

TEST_F(Terminal, LineFeedsAndWrapsOnTheBottomLineScrollTheImage) {
    for (int line = 1; line <= 24; line++) fill_row(line, (char)('a' + line - 1));
    SetPosition(23, 1);
    expand_tabs("\n");
    EXPECT_EQ(screen_line, 24);
    EXPECT_EQ(row(1), std::string(80, 'a'));
    SetBColor(4);
    expand_tabs("\n\n");
    EXPECT_EQ(screen_line, 24);
    EXPECT_EQ(screen_col, 1);
    EXPECT_EQ(row(1), std::string(80, 'c'));
    EXPECT_EQ(row(22), std::string(80, 'x'));
    EXPECT_EQ(row(23), std::string(80, ' '));
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(screen_image[23][0].bg, 4);  // blank in the background of the time
    expand_tabs("\r");
    EXPECT_EQ(screen_line, 24);
    // A wrap on the bottom line scrolls too: the row's start moves up.
    SetBColor(0);
    expand_tabs((std::string(80, 'W') + "tail").c_str());
    EXPECT_EQ(screen_line, 24);
    EXPECT_EQ(screen_col, 5);
    EXPECT_EQ(row(23), std::string(80, 'W'));
    EXPECT_EQ(row(24, 1, 5), "tail ");
    EXPECT_EQ(row(1), std::string(80, 'd'));
    // Without wrapping the rest of the row is dropped and nothing scrolls.
    wrap_around = 0;
    SetPosition(24, 79);
    expand_tabs("123");
    EXPECT_EQ(screen_col, 81);
    EXPECT_EQ(row(24, 79, 2), "12");
    EXPECT_EQ(row(1), std::string(80, 'd'));
}

// A cursor put back past the last column: the terminal has no such
// column, so the last cell is written again to leave it waiting there.
TEST_F(Terminal, APositionPastTheEdgeWaitsOnTheLastColumn) {
    SetPosition(3, 1);
    expand_tabs((std::string(79, '-') + "E").c_str());
    SetTColor(2);
    long before = (long)written().size();
    SetPosition(3, 81);
    EXPECT_EQ(written().substr((size_t)before), "\033[3;80H\033[22m\033[37m\033[40mE\033[22m\033[32m\033[40m");
    EXPECT_EQ(screen_col, 81);
    expand_tabs("n");
    EXPECT_EQ(screen_line, 4);
    EXPECT_EQ(screen_col, 2);
}
TEST_F(Terminal, TextIsRecordedWithItsColours) {
    SetTColor(12);
    SetBColor(4);
    EXPECT_EQ(written(), "\033[1m\033[34m\033[44m");
    expand_tabs("hi");
    const screen_cell &h = screen_image[0][0];
    EXPECT_EQ(h.ch, 'h');
    EXPECT_EQ(h.fg, 12);
    EXPECT_EQ(h.bg, 4);
    SetTColor(3);
    EXPECT_EQ(current_fg_color, 3);
    EXPECT_NE(written().find("\033[22m\033[33m"), std::string::npos);
    // update_screen_string stops at a line end and never moves the cursor.
    SetPosition(2, 79);
    update_screen_string("abc\n");
    EXPECT_EQ(row(2, 79, 2), "ab");
    EXPECT_EQ(screen_col, 79);
}

TEST_F(Terminal, SetPositionAndClearScreenWriteTheirSequences) {
    SetPosition(3, 7);
    EXPECT_EQ(written(), "\033[3;7H");
    EXPECT_EQ(screen_line, 3);
    EXPECT_EQ(screen_col, 7);
    ClearScreen();
    EXPECT_EQ(written(), "\033[3;7H\033[2J\033[1;1H");
    object pos = _gettextposition();
    EXPECT_EQ(Elems(SeqPtr(pos))[1], 1);
    EXPECT_EQ(Elems(SeqPtr(pos))[2], 1);
    DeRef1(pos);
}

TEST_F(Terminal, PositionTruncatesDoubles) {
    object line = NewDouble(2.9);
    Position(line, 3);
    EXPECT_EQ(screen_line, 2);
    EXPECT_EQ(screen_col, 3);
    Position(24, 80);
    EXPECT_EQ(screen_line, 24);
    DeRef1(line);
}

TEST_F(Terminal, PositionOffTheScreenEndsTheRun) {
    out_to_screen = err_to_screen = 0;  // the message must reach the real standard error
    EXPECT_EXIT(Position(0, 1), ::testing::ExitedWithCode(1),
                "attempt to move cursor off the screen to line 0, column 1");
    EXPECT_EXIT(Position(1, 81), ::testing::ExitedWithCode(1),
                "attempt to move cursor off the screen to line 1, column 81");
    EXPECT_EXIT(Position(25, 1), ::testing::ExitedWithCode(1),
                "attempt to move cursor off the screen to line 25, column 1");
}

TEST_F(Terminal, ScrollUpMovesRowsAndBlanksTheRest) {
    fill_row(1, 'A');
    fill_row(2, 'B');
    fill_row(3, 'C');
    fill_row(4, 'D');
    SetPosition(10, 5);
    do_scroll(1, 3, 2);
    EXPECT_EQ(row(1), std::string(80, 'C'));
    EXPECT_EQ(row(2), std::string(80, ' '));
    EXPECT_EQ(row(3), std::string(80, ' '));
    EXPECT_EQ(row(4), std::string(80, 'D'));  // outside the region
    EXPECT_EQ(screen_line, 10);
    EXPECT_EQ(screen_col, 5);
}

TEST_F(Terminal, ScrollDownAndScrollBeyondTheRegion) {
    fill_row(1, 'A');
    fill_row(2, 'B');
    fill_row(3, 'C');
    do_scroll(1, 3, -1);
    EXPECT_EQ(row(1), std::string(80, ' '));
    EXPECT_EQ(row(2), std::string(80, 'A'));
    EXPECT_EQ(row(3), std::string(80, 'B'));

    fill_row(1, 'A');
    do_scroll(1, 3, 5);
    for (int line = 1; line <= 3; line++) EXPECT_EQ(row(line), std::string(80, ' '));
}

TEST_F(Terminal, ScrollByAnyAmountStaysInsideTheRegion) {
    for (int amount : {INT_MIN, INT_MIN + 1, INT_MAX, -4, 4}) {
        SCOPED_TRACE(amount);
        for (int line = 1; line <= 5; line++) fill_row(line, (char)('A' + line - 1));
        do_scroll(2, 4, amount);
        EXPECT_EQ(row(1), std::string(80, 'A'));
        for (int line = 2; line <= 4; line++) EXPECT_EQ(row(line), std::string(80, ' '));
        EXPECT_EQ(row(5), std::string(80, 'E'));
    }
    // A region whose top is below its bottom holds no lines.
    fill_row(2, 'B');
    do_scroll(3, 2, 1);
    EXPECT_EQ(row(2), std::string(80, 'B'));
}

TEST_F(Terminal, ScrollEmitsAColourOnlyWhereItChanges) {
    fill_row(2, 'x');
    screen_image[1][10].fg = 2;  // one green cell in the row
    long before = (long)written().size();
    do_scroll(1, 2, 1);
    std::string out = written().substr((size_t)before);
    size_t count = 0;
    for (size_t at = out.find("\033[3"); at != std::string::npos; at = out.find("\033[3", at + 1)) count++;
    // The rewritten line sets its first colour, the green cell, the colour
    // after it; the final restore sets the saved foreground once more.
    EXPECT_EQ(count, 4u);
}

TEST_F(Terminal, BlankLinesRecordsSpacesWithTheCurrentColours) {
    fill_row(5, 'Q');
    current_bg_color = 3;
    blank_lines(4, 1);
    EXPECT_EQ(row(5), std::string(80, ' '));
    EXPECT_EQ(screen_image[4][79].bg, 3);
    EXPECT_EQ(screen_col, 81);
    long before = (long)written().size();
    blank_lines(4, 0);
    EXPECT_EQ((long)written().size(), before);
}

TEST_F(Terminal, ASavedImageRedrawsTheScreen) {
    static screen_image_t saved;
    fill_row(1, 'S');
    screen_image[0][0].fg = 4;
    screen_copy(screen_image, saved);
    fill_row(1, 'T');
    screen_copy(saved, screen_image);
    EXPECT_EQ(row(1), std::string(80, 'S'));
    long before = (long)written().size();
    screen_show();
    std::string out = written().substr((size_t)before);
    // Every cell sets both colours, then its character; 24 lines of 80.
    EXPECT_EQ(out.rfind("\033[1;1H\033[22m\033[34m\033[40mS", 0), 0u);
    EXPECT_NE(out.find("\033[24;1H"), std::string::npos);
    size_t cells = 0;
    for (size_t at = out.find("\033[40m"); at != std::string::npos; at = out.find("\033[40m", at + 1)) cells++;
    EXPECT_EQ(cells, 24u * 80u + 1u);  // and the program's background once more at the end
}

TEST(TerminalConfig, ScreenSizeFromTheEnvironment) {
    struct Case {
        const char *lines, *cols;
        int want_lines, want_cols;
    } cases[] = {
        {"50", "132", 50, 132},
        {"3", "80", 24, 80},      // too few lines
        {"40", "300", 40, 200},   // clamped
        {"200", "100", 100, 100}, // clamped
        {"5", "10", 5, 10},
        {"9999", "80", 24, 80},   // not a usable LINES; the terminal is not one either
        {"24x", "80", 24, 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lines) + "x" + c.cols);
        setenv("LINES", c.lines, 1);
        setenv("COLUMNS", c.cols, 1);
        EXPECT_EQ(NewConfig(), c.want_lines);
        EXPECT_EQ(line_max, c.want_lines);
        EXPECT_EQ(col_max, c.want_cols);
        EXPECT_EQ(config.numtextrows, c.want_lines);
        EXPECT_EQ(config.numtextcols, c.want_cols);
        EXPECT_EQ(config.monitor, 3);
        EXPECT_EQ(config.numcolors, 16);
        EXPECT_EQ(config.numvideopages, 1);
    }
}

TEST(TerminalRouting, RedirectedStreamsGetTheTextUnchanged) {
    out_to_screen = 0;
    FILE *f = tmpfile();
    screen_output(f, "a\tb\n");
    char buf[16] = {0};
    rewind(f);
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    EXPECT_EQ(std::string(buf, n), "a\tb\n");
    fclose(f);
}

TEST(TerminalRouting, SprintfTextIsCollected) {
    screen_output(DOING_SPRINTF, "abc");
    EXPECT_EQ(collect_next, 3);
    EXPECT_EQ(collect_free, 80);
    std::string big(100, 'z');
    screen_output(DOING_SPRINTF, big.c_str());
    EXPECT_EQ(collect_next, 103);
    EXPECT_EQ(collect_free, 200);
    screen_output(DOING_SPRINTF, "q");
    EXPECT_EQ(collect_free, 199);
    object s = take_collected();
    EXPECT_EQ(SeqPtr(s)->length, 104);
    EXPECT_EQ(Elems(SeqPtr(s))[104], 'q');
    EXPECT_EQ(collect, nullptr);
    DeRef1(s);
}

TEST(TerminalRouting, SprintfTextFromManyPiecesIsKeptWhole) {
    std::string piece(1000, 'p');
    for (int i = 0; i < 20000; i++) screen_output(DOING_SPRINTF, piece.c_str());
    EXPECT_EQ(collect_next, 20000000);
    EXPECT_GE(collect_free, 0);
    object s = take_collected();
    EXPECT_EQ(SeqPtr(s)->length, 20000000);
    EXPECT_EQ(Elems(SeqPtr(s))[20000000], 'p');
    DeRef1(s);
}

TEST(TerminalRoutingDeath, SprintfTextLongerThanAnySequenceIsOutOfMemory) {
    // As if almost the longest sequence had been collected already.
    screen_output(DOING_SPRINTF, "start");
    collect_next = 1073741790;
    collect_free = 0;
    EXPECT_EXIT(screen_output(DOING_SPRINTF, "eleven more"), ::testing::ExitedWithCode(1),
                "Your program has run out of memory.");
    collect_next = 5;
    object s = take_collected();
    DeRef1(s);
}

TEST(TerminalRouting, ConsoleFilesMayInvolveTheScreen) {
    EXPECT_TRUE(might_go_screen(0));
    EXPECT_TRUE(might_go_screen(2));
    EXPECT_EQ(might_go_screen(3), con_was_opened != 0);
}

}  // namespace

// The image stays what the terminal shows: a clear blanks it, and a line the
// terminal echoed as it was typed is in it.
TEST_F(Terminal, TheImageFollowsClearsAndTypedLines) {
    expand_tabs("old text\n");
    SetTColor(2);
    SetBColor(4);
    ClearScreen();
    EXPECT_EQ(row(1, 1, 8), std::string(8, ' '));
    EXPECT_EQ(screen_image[0][0].bg, 4);
    newtty.c_lflag &= ~(tcflag_t)ECHOCTL;
    SetPosition(3, 5);
    record_typed_text("typed\x01 \xE0\n", 9);
    EXPECT_EQ(row(3, 5, 8), "typed \xE0 ");
    EXPECT_EQ(screen_line, 4);  // the echoed line end
    EXPECT_EQ(screen_col, 1);
    // Echoed controls show as ^X; a tab moves to its stop.
    newtty.c_lflag |= ECHOCTL;
    record_typed_text("a\x01\tb\x7f", 5);
    EXPECT_EQ(row(4, 1, 12), "a^A     b^? ");
}

TEST_F(Terminal, TypedLinesWrapAndScrollAsTheEchoDoes) {
    for (int line = 1; line <= 24; line++) fill_row(line, (char)('a' + line - 1));
    SetPosition(24, 76);
    record_typed_text("0123456789\n", 11);
    EXPECT_EQ(screen_line, 24);
    EXPECT_EQ(screen_col, 1);
    EXPECT_EQ(row(1), std::string(80, 'c'));             // two lines went up
    EXPECT_EQ(row(22, 76, 5), "01234");
    EXPECT_EQ(row(23, 1, 6), "56789 ");
    EXPECT_EQ(row(24), std::string(80, ' '));
}
