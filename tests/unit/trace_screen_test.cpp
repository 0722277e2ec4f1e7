// The trace screen's layout, source colouring and variable grid, checked on
// the screen image of a pretend terminal whose bytes land in a temporary file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diagnostics/error_report.h"
#include "diagnostics/trace_screen.h"
#include "driver/hooks.h"
#include "runtime/files.h"
#include "terminal/screen.h"

namespace {

class Region : public ::testing::Environment {
public:
    void SetUp() override {
        InitEMalloc();
        InitFiles();
        WireHooks();  // the trace screen, the report writer, the failure entry
    }
};
const auto *region = ::testing::AddGlobalTestEnvironment(new Region);

// A variable record outside any loaded program: only its name and value
// matter to the grid.
symtab_ptr variable(const char *name, object value) {
    symtab_ptr s = (symtab_ptr)EMalloc(sizeof(symtab_entry));
    memset(s, 0, sizeof *s);
    char *copy = (char *)EMalloc(strlen(name) + 1);
    strcpy(copy, name);
    s->name = to_offset(copy);
    s->value = value;
    s->mode = 1;
    s->scope = 5;
    return s;
}

class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        term_out = tmpfile();
        ASSERT_NE(term_out, nullptr);
        out_to_screen = 1;
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        InitGraphics();
        color_trace = 1;
        wrap_around = 0;
        must_flush = 1;
        compute_trace_layout();
        memset(display_list, 0, sizeof display_list);
        tstamp = 0;
        current_screen = DEBUG_SCREEN;
        ClearScreen();
    }
    void TearDown() override {
        current_screen = MAIN_SCREEN;
        fclose(term_out);
        term_out = stdout;
        out_to_screen = 0;
    }
    // Row `row` of the image, columns col .. col + width - 1.
    static std::string cells(int row, int col, int width) {
        std::string text;
        for (int c = col; c < col + width && c <= col_max; c++) text += (char)screen_image[row - 1][c - 1].ch;
        return text;
    }
    // Grid cell i, as the layout places it.
    static std::string cell(int i, int count = 1) {
        return cells(i / vars_per_line + num_trace_lines + 3, (i % vars_per_line) * 20 + 1, 20 * count);
    }
    static std::string pad(std::string text, size_t width) {
        text.resize(width, ' ');
        return text;
    }
};

TEST(TraceLayout, FollowsTheScreenSize) {
    struct {
        int lines, cols;
        int var_lines, per_line, window;
    } cases[] = {
        {25, 80, 4, 4, 19},    // the usual terminal
        {24, 80, 3, 4, 19},
        {50, 132, 7, 6, 41},   // both counts at their caps
        {5, 10, 0, 0, 3},      // the smallest screen: no grid at all
        {100, 200, 7, 6, 91},
    };
    for (const auto &c : cases) {
        line_max = c.lines;
        col_max = c.cols;
        compute_trace_layout();
        EXPECT_EQ(var_lines, c.var_lines) << c.lines << "x" << c.cols;
        EXPECT_EQ(vars_per_line, c.per_line) << c.lines << "x" << c.cols;
        EXPECT_EQ(num_trace_lines, c.window) << c.lines << "x" << c.cols;
        EXPECT_EQ(display_size, c.var_lines * c.per_line);
    }
}

// One letter a colour: . plain, k keyword, p built-in, s string, c comment,
// and the bracket colours by depth: 0 1 2 ... for 0, 11, 15, ...
std::string colours_of(const char *text) {
    unsigned char colours[256];
    int n = color_line_classes(text, 10, colours, (int)sizeof colours);
    std::string shown;
    for (int i = 0; i < n; i++) {
        switch (colours[i]) {
        case 0: shown += '.'; break;
        case 4: shown += 'k'; break;
        case 5: shown += 'p'; break;
        case 10: shown += 's'; break;
        case 1: shown += 'c'; break;
        case 11: shown += '1'; break;
        case 15: shown += '2'; break;
        case 12: shown += '3'; break;
        case 9: shown += '4'; break;
        case 14: shown += '5'; break;
        default: shown += '?'; break;
        }
    }
    return shown;
}

TEST(TraceColours, ClassifiesTheSource) {
    struct {
        const char *text, *colours;
    } cases[] = {
        {"if x then", "kkk..kkkk"},
        {"puts(1, s)", "pppp......"},  // depth 0 is colour 0 for both brackets
        {"length(x[1])", "pppppp..1.1."},
        {"x = \"a\\\"b\" -- note", "....sssssssccccccc"},  // a blank keeps its run's colour
        {"a - b", "....."},
        {"'q' + find_from", "ssss..........."},  // find_from is not among the built-ins
        {"match_from(x)", "............."},  // nor is match_from
        {"find match", "pppppppppp"},  // a blank between two built-ins keeps their colour
        {"{{{}}}", ".1221."},
        {"for i2 = 1", "kkkk......"},
        {"\"open string", "ssssssssssss"},
        {")x(", "..."},  // a closing bracket first: depth -2 and below use colour 0
    };
    for (const auto &c : cases) EXPECT_EQ(colours_of(c.text), c.colours) << c.text;
}

TEST(TraceColours, CutsLongLines) {
    std::string line(300, 'x');
    unsigned char colours[300];
    EXPECT_EQ(color_line_classes(line.c_str(), 2, colours, 300), 199);
}

TEST_F(Grid, VariablesTakeOneTwoOrARowOfCells) {
    DisplayVar(variable("x", 5), 0);
    EXPECT_EQ(cell(0), pad("x=5", 20));
    DisplayVar(variable("c", 'A'), 0);  // a printable integer shows its character
    EXPECT_EQ(cell(1), pad("c=65A", 20));
    DisplayVar(variable("a_rather_long_name", 123456), 0);  // 25 columns: two cells
    EXPECT_EQ(cell(2, 2), pad("a_rather_long_name=123456", 40));
    DisplayVar(variable("s", NewString("hi")), 0);  // a sequence: a whole row
    EXPECT_EQ(cell(4, 4), pad("s={104h,105i}", 80));
}

TEST_F(Grid, RedrawsOnlyWhatChanged) {
    symtab_ptr x = variable("counter_of_things", 5);  // 19 columns: one cell
    DisplayVar(x, 0);
    int stamp = display_list[0].time_stamp;
    DisplayVar(x, 0);  // same value: nothing happens
    EXPECT_EQ(display_list[0].time_stamp, stamp);
    x->value = NewDouble(2.5);
    DisplayVar(x, 0);
    EXPECT_EQ(cell(0), pad("counter_of_things=2.5", 20));
    x->value = NOVALUE;  // 28 columns now: two cells
    DisplayVar(x, 0);
    EXPECT_EQ(cell(0, 2), pad("counter_of_things=<no value>", 40));
    EXPECT_EQ(display_list[1].sym, x);
    // Needing fewer cells again gives the second one back, blanked.
    x->value = 7;
    DisplayVar(x, 0);
    EXPECT_EQ(cell(0, 2), pad("counter_of_things=7", 40));
    EXPECT_EQ(display_list[1].sym, nullptr);
    EraseSymbol(x);
    EXPECT_EQ(cell(0), pad("", 20));
    for (int i = 0; i < display_size; i++) EXPECT_EQ(display_list[i].sym, nullptr);
}

TEST_F(Grid, TheOldestCellsAreReused) {
    symtab_ptr v[17];
    char name[8];
    for (int i = 0; i < 17; i++) {
        snprintf(name, sizeof name, "v%d", i);
        v[i] = variable(name, i);
        DisplayVar(v[i], 0);
    }
    // 16 cells: the 17th variable replaces the first.
    EXPECT_EQ(cell(0), pad("v16=16", 20));
    for (int i = 1; i < 16; i++) EXPECT_EQ(display_list[i].sym, v[i]);
    // A two-cell variable takes the oldest pair, erasing both occupants.
    DisplayVar(variable("two_cells_needed_here", 1), 0);
    EXPECT_EQ(cell(2, 2), pad("two_cells_needed_here=1", 40));
    for (int i = 0; i < display_size; i++) {
        EXPECT_NE(display_list[i].sym, v[2]);
        EXPECT_NE(display_list[i].sym, v[3]);
    }
}

TEST_F(Grid, PlainScreensQuoteCharacters) {
    color_trace = 0;
    DisplayVar(variable("c", ' '), 0);
    EXPECT_EQ(cell(0), pad("c=32' '", 20));
    color_trace = 1;
    DisplayVar(variable("d", ' '), 0);  // in colour, a blank shows as byte 254
    EXPECT_EQ(cell(1), pad("d=32\xFE", 20));
}

TEST_F(Grid, NoGridOnATinyScreen) {
    line_max = 5;
    col_max = 10;
    compute_trace_layout();
    DisplayVar(variable("x", 1), 0);  // nowhere to show it; must not fail
    EXPECT_EQ(display_list[0].sym, nullptr);
}

}  // namespace

// Whole programs on the trace screen: the keys come from a pipe, the screen
// goes to a temporary file, and the program reports by its exit status.
#include "front_end_fixture.h"
#include "executor/program_load.h"
#include "executor/run.h"
#include "frontend/backend.h"
#include "frontend/parser.h"

namespace {

class TracedProgram : public FrontEndTest {
protected:
    // Compiles source, then runs it with `keys` as standard input; never returns.
    [[noreturn]] void run(const std::string &source, const std::string &keys) {
        open_main(source);
        InitEmit();
        InitParser();
        parser();
        handoff_blocks blocks = WriteBackEndBlocks();
        int fds[2];
        if (pipe(fds) != 0) _exit(90);
        if (write(fds[1], keys.data(), keys.size()) != (ssize_t)keys.size()) _exit(91);
        close(fds[1]);
        dup2(fds[0], 0);
        close(fds[0]);
        term_out = tmpfile();
        out_to_screen = 1;
        in_from_keyb = 0;
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        InitGraphics();
        start_backend(backend_argument(blocks));
        _exit(92);
    }
};

TEST_F(TracedProgram, AfterCapitalQTracingNeverStopsAgain) {
    const char *program =
        "with trace\n"
        "integer x\n"
        "trace(1)\n"
        "x = 1\n"
        "trace(1)\n"
        "x = 2\n"
        "x = 3\n"
        "without trace\n"
        "if equal(gets(0), \"rest\\n\") then abort(7) end if\n"
        "abort(3)\n";
    EXPECT_EXIT(run(program, "Qrest\n"), ::testing::ExitedWithCode(7), "");
    // Lower-case q only stops this round: the next trace(1) stops again and
    // takes the Enter.
    std::string again = program;
    again.replace(again.find("x = 3"), 5, "x = 4");
    EXPECT_EXIT(run(again, "q\n\nrest\n"), ::testing::ExitedWithCode(7), "");
}

TEST_F(TracedProgram, BangAbortsTheProgram) {
    EXPECT_EXIT(run("with trace\ntrace(1)\nputs(1, \"x\")\n", "x!"), ::testing::ExitedWithCode(1),
                "program aborted");
}

TEST_F(TracedProgram, EndOfInputStopsTracing) {
    EXPECT_EXIT(run("with trace\ninteger n\ntrace(1)\nn = 1\nn = 2\nabort(5)\n", ""),
                ::testing::ExitedWithCode(5), "");
}

TEST_F(TracedProgram, DownArrowRunsOverTheLoop) {
    // Stops: the for line, its body once, `end for` once (down-arrow there),
    // then the first line after the loop; the rest of the input is the
    // program's.
    const char *program =
        "with trace\n"
        "integer n\n"
        "n = 0\n"
        "trace(1)\n"
        "for i = 1 to 5 do\n"
        "    n += 1\n"
        "end for\n"
        "n = 10\n"
        "without trace\n"
        "if equal(gets(0), \"ok\\n\") then abort(7) end if\n"
        "abort(3)\n";
    EXPECT_EXIT(run(program, "\n\n\033[B\nok\n"), ::testing::ExitedWithCode(7), "");
    // F1 shows the program's screen until another key, which is used up.
    EXPECT_EXIT(run(program, "\n\n\033[11~x\033[B\nok\n"), ::testing::ExitedWithCode(7), "");
}

TEST_F(TracedProgram, AskingForAVariable) {
    const char *program =
        "with trace\n"
        "sequence s\n"
        "s = repeat(7, 200)\n"
        "procedure p()\n"
        "end procedure\n"
        "trace(1)\n"
        "s = s\n"
        "without trace\n"
        "if equal(gets(0), \"ok\\n\") then abort(7) end if\n"
        "abort(3)\n";
    // A routine's name is not a variable; a long sequence opens the whole
    // screen, which takes the next key (the q) to come back; an empty name
    // does nothing.
    EXPECT_EXIT(run(program, "?p\n? s \nq?\n\nok\n"), ::testing::ExitedWithCode(7), "");
    // A short one stays in its cells: the q is a key of the trace screen.
    std::string short_one = program;
    short_one.replace(short_one.find("200"), 3, "2");
    EXPECT_EXIT(run(short_one, "?s\nq\nok\n"), ::testing::ExitedWithCode(3), "");
}

}  // namespace
