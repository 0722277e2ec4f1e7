// Start-up: the argument vector, command_line, the main-file suffix search,
// the PATH walk, the install directory's helpers and the memory utilities.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/hooks.h"
#include "executor/fatal.h"
#include "executor/program.h"
#include "frontend/globals.h"
#include "frontend/memory_utils.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "runtime/warnings_pager.h"
#include "terminal/debug_log.h"
#include "test_support.h"

namespace {

// Global copy of the scratch path, because the free helpers below cannot reach the environment's
// member. It is empty until Startup::SetUp has run, so make_dir and process_options_in must be
// called from inside a test.
std::string scratch_root;

// Runs once before the first test. Hooks, memory and files are set up before the scratch directory
// becomes the working directory, which is why later tests can use bare names such as ex.err,
// answers.txt and debug.log.
struct Startup : ::testing::Environment {
    void SetUp() override {
        WireHooks();
        InitEMalloc();
        InitFiles();
        scratch_dir = make_scratch_dir("driver_test");
        ASSERT_FALSE(scratch_dir.empty());
        scratch_root = scratch_dir;
        ASSERT_EQ(chdir(scratch_dir.c_str()), 0);
    }
    void TearDown() override {
        // The process steps out of the directory before deleting it. The empty check covers a
        // SetUp that stopped before it had a path.
        if (chdir("/") == 0 && !scratch_dir.empty()) std::filesystem::remove_all(scratch_dir);
    }
    std::string scratch_dir;
};
// The variable exists to make the registration run during static initialization, ahead of the test
// run. GoogleTest owns the environment and deletes it.
const auto *startup_env = ::testing::AddGlobalTestEnvironment(new Startup);

// Sequences are read from index 1 up to and including length. Each element must itself be a
// sequence of character codes, which is not checked here. The reference to s stays with the
// caller.
std::vector<std::string> strings_of(object s) {
    std::vector<std::string> out;
    s1 *p = SeqPtr(s);
    for (int i = 1; i <= p->length; i++) {
        s1 *e = SeqPtr(Elems(p)[i]);
        std::string text;
        for (int k = 1; k <= e->length; k++) text += (char)Elems(e)[k];
        out.push_back(text);
    }
    return out;
}

// Copies the raw object words, so the result is meaningful for elements held as plain integers. A
// double element has to be read with DblValue instead, as the NaN test does.
std::vector<int> ints_of(object s) {
    std::vector<int> out;
    s1 *p = SeqPtr(s);
    for (int i = 1; i <= p->length; i++) out.push_back(Elems(p)[i]);
    return out;
}

// A fresh directory under the scratch root.
std::string make_dir(const std::string &rel) {
    std::string path = scratch_root + "/" + rel;
    std::string partial;
    // Makes each prefix that ends before a slash, then the whole path when i reaches size(). For
    // /t/path/a that is /t, /t/path and /t/path/a. The i > 0 test skips the empty prefix before a
    // leading slash, and mkdir failing on a directory that exists is ignored.
    for (size_t i = 0; i <= path.size(); i++) {
        if (i == path.size() || (path[i] == '/' && i > 0)) mkdir(path.substr(0, i).c_str(), 0755);
    }
    return path;
}

void touch(const std::string &path) {
    FILE *f = fopen(path.c_str(), "w");
    // A failed assertion returns from this helper alone; the calling test goes on, with the
    // failure recorded.
    ASSERT_NE(f, nullptr) << path;
    fputs("-- test\n", f);
    fclose(f);
}

// Runs ProcessOptions as for `interp name` from inside dir.
struct Opened {
    bool ok;
    std::string file1;
};
Opened process_options_in(const std::string &dir, const std::string &name) {
    std::string here = scratch_root;
    // EXPECT is used because ASSERT needs a function returning void, and this one returns a value.
    EXPECT_EQ(chdir(dir.c_str()), 0);
    // The interpreter name stands twice, as shift_args leaves it, which puts the typed name at
    // index 2.
    fe_args = {"interp", "interp", name};
    // Index 0 is a filler, so the main file lands at index 1. Resetting the list keeps an earlier
    // lookup's result out of this one.
    file_name.assign(1, std::string());
    FILE *f = ProcessOptions();
    // The name is taken even when nothing was opened, since the tests also check what a failed
    // search leaves behind.
    Opened r{f != nullptr, file_name.size() > 1 ? file_name[1] : std::string()};
    if (f) fclose(f);
    EXPECT_EQ(chdir(here.c_str()), 0);
    return r;
}

// Writable arrays, because argv holds char * and a string literal does not convert to that.
char arg0[] = "interp", arg1[] = "prog.ex", arg2[] = "a", arg3[] = "b";

TEST(Driver, ShiftArgsDoublesTheInterpreterName) {
    char *argv[] = {arg0, arg1, arg2, arg3, nullptr};
    shift_args(4, argv);
    // Four arguments become five: argv[0] fills slots 0 and 1, and the others move up by one, so
    // argv[3] is found at Argv[4].
    ASSERT_EQ(Argc, 5);
    EXPECT_STREQ(Argv[0], "interp");
    EXPECT_STREQ(Argv[1], "interp");
    EXPECT_STREQ(Argv[2], "prog.ex");
    EXPECT_STREQ(Argv[4], "b");
}

TEST(Driver, CommandLineDiffersBetweenCompilingAndRunning) {
    char *argv[] = {arg0, arg1, arg2, arg3, nullptr};
    shift_args(4, argv);
    file_name_entered.clear();
    Executing = 0;
    object c = Command_Line();
    EXPECT_EQ(strings_of(c), (std::vector<std::string>{"interp", "interp", "prog.ex", "a", "b"}));
    DeRef1(c);
    // While executing, one of the two interpreter names is dropped, so the five strings above
    // become four.
    Executing = 1;
    c = Command_Line();
    EXPECT_EQ(strings_of(c), (std::vector<std::string>{"interp", "prog.ex", "a", "b"}));
    DeRef1(c);

    // The name typed at the prompt (the hand-off's copy) follows the
    // interpreter's own name.
    char *alone[] = {arg0, nullptr};
    // Executing is still 1 here: the single argument is doubled, one copy is dropped again, and
    // the entered name follows it.
    shift_args(1, alone);
    file_name_entered_exec = "prog";
    c = Command_Line();
    EXPECT_EQ(strings_of(c), (std::vector<std::string>{"interp", "prog"}));
    DeRef1(c);
    Executing = 0;
    file_name_entered_exec = "";
}

// The result runs through the last slash. Without any slash, as for an empty name, it is "./", so
// a file name can be appended directly.
TEST(Driver, FullPathIsTheDirectoryWithItsSlash) {
    EXPECT_EQ(full_path("prog.ex"), "./");
    EXPECT_EQ(full_path("sub/prog.ex"), "sub/");
    EXPECT_EQ(full_path("/a/b/c.ex"), "/a/b/");
    EXPECT_EQ(full_path("dir/"), "dir/");
    EXPECT_EQ(full_path(""), "./");
}

TEST(Driver, SuffixesAreTriedInOrder) {
    std::string d = make_dir("suffixes");
    touch(d + "/both.ex");
    touch(d + "/both.exw");
    touch(d + "/plain.ex");
    touch(d + "/bare");
    touch(d + "/dotted.");
    make_dir("suffixes/dir.d");
    touch(d + "/dir.d/prog.ex");
    touch(d + "/top.ex");

    struct Case {
        const char *name;
        bool ok;
        const char *file1;
    } cases[] = {
        {"both", true, "both.exw"},
        {"plain", true, "plain.ex"},
        {"bare", true, "bare"},
        {"dotted.", true, "dotted."},        // an extension: no suffix tried
        {"plain.", false, "plain."},         // plain..ex is not tried either
        {"dir.d/prog", true, "dir.d/prog.ex"},  // the dot belongs to the directory
        {"dir.d/../top", true, "dir.d/../top.ex"},
        {"missing", false, "missing.exu"},
        {"dir.d", false, "dir.d"},            // a directory is no source file
    };
    // With both files present .exw wins over .ex. A failed search leaves missing.exu as the name,
    // while a name that has its own extension is left as typed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Opened r = process_options_in(d, c.name);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.file1, c.file1);
    }
}

TEST(Driver, PathWalkSkipsTabsAndBlankEntries) {
    std::string a = make_dir("path/a");
    std::string ab = make_dir("path/a/b");
    std::string c = make_dir("path/c");
    std::string elsewhere = make_dir("path/cwd");
    touch(c + "/only_in_c.ex");
    touch(ab + "/in_both.ex");
    touch(c + "/in_both.ex");
    // The directory a/b is written with a tab inside it and blanks around.
    std::string root = scratch_root + "/path";
    // Splits at the colons into three entries: the first becomes root/a/b once the tab and outer
    // blanks are gone, the second is a lone blank to skip, and the third is root/c.
    std::string path = " " + root + "/a\t/b : :" + root + "/c";
    std::string old_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", path.c_str(), 1);

    // The lookups start in an empty directory, so a hit can come from the PATH alone.
    Opened r = process_options_in(elsewhere, "only_in_c.ex");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file1, c + "/only_in_c.ex");
    EXPECT_EQ(full_path(r.file1), c + "/");

    // The file is in both directories, and the earlier entry must win. This also proves that the
    // entry with the tab is really searched.
    r = process_options_in(elsewhere, "in_both.ex");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file1, ab + "/in_both.ex");

    // Without an extension each suffix walks the PATH in turn.
    r = process_options_in(elsewhere, "only_in_c");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file1, c + "/only_in_c.ex");

    // A name with a directory part is never searched for.
    r = process_options_in(elsewhere, "./only_in_c.ex");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.file1, "./only_in_c.ex");

    // With PATH unset, getenv returns null; the search has to fail in the ordinary way.
    unsetenv("PATH");
    r = process_options_in(elsewhere, "only_in_c.ex");
    EXPECT_FALSE(r.ok);
    setenv("PATH", old_path.c_str(), 1);
}

TEST(Driver, InitGlobalsResetsTheCompileOptions) {
    // Every option starts at the opposite of its expected value, so a reset that misses one shows
    // up.
    OpTrace = OpProfileStatement = OpProfileTime = AnyStatementProfile = AnyTimeProfile = 1;
    OpTypeCheck = OpWarning = 0;
    InitGlobals();
    EXPECT_EQ(OpTrace + OpProfileStatement + OpProfileTime + AnyStatementProfile + AnyTimeProfile, 0);
    EXPECT_EQ(OpTypeCheck, 1);
    EXPECT_EQ(OpWarning, 1);
    EXPECT_STREQ(INTERPRETER_VERSION, "3.2.00.ru");
}

// Bytes come lowest first: 258 is 1 * 256 + 2, giving 2, 1, 0, 0. The negative rows fit a signed
// remainder with the quotient rounded down: -1 leaves -1 and the quotient is -1 again, four times
// over. Cutting the quotient towards zero would give -1, 0, 0, 0.
TEST(Driver, IntToBytesKeepsTheSignOfEachRemainder) {
    struct Case {
        double x;
        std::vector<int> bytes;
    } cases[] = {
        {258, {2, 1, 0, 0}},
        {-1, {-1, -1, -1, -1}},
        {0, {0, 0, 0, 0}},
        {1073741823, {255, 255, 255, 63}},
        {4294967295.0, {255, 255, 255, 255}},
        {-256, {0, -1, -1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        // Goes through 64 bits because 4294967295 does not fit a signed 32-bit integer. The listed
        // values are whole, so the cast loses nothing.
        object x = MakeInt64((int64_t)c.x);
        object b = int_to_bytes(x);
        EXPECT_EQ(ints_of(b), c.bytes);
        DeRef1(b);
        DeRef1(x);
    }
}

TEST(Driver, IntToBytesOfAnInfinityOrNaNIsNaNNotAWord) {
    for (double v : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(v);
        object x = NewDouble(v);
        object b = int_to_bytes(x);
        // Fatal checks, because SeqPtr and the element reads below are meaningless on anything but
        // a sequence of four.
        ASSERT_TRUE(IsSequence(b));
        ASSERT_EQ(SeqPtr(b)->length, 4);
        for (int k = 1; k <= 4; k++) {
            object e = Elems(SeqPtr(b))[k];
            ASSERT_TRUE(IsDouble(e));
            // A NaN compares unequal even to itself, so it has to be tested with isnan.
            EXPECT_TRUE(std::isnan(DblValue(e)));
        }
        DeRef1(b);
        DeRef1(x);
    }
}

TEST(Driver, FloatBytesRoundTrip) {
    object half = NewDouble(0.5);
    object b64 = atom_to_float64(half);
    // 0.5 is 3FE0000000000000 in hexadecimal as a double and 3F000000 as a single; both are
    // expected lowest byte first.
    EXPECT_EQ(ints_of(b64), (std::vector<int>{0, 0, 0, 0, 0, 0, 0xE0, 0x3F}));
    object b32 = atom_to_float32(half);
    EXPECT_EQ(ints_of(b32), (std::vector<int>{0, 0, 0, 0x3F}));
    object back = float32_to_atom(b32);
    EXPECT_EQ(DblValue(back), 0.5);
    object tenth = NewDouble(0.1);
    object t32 = atom_to_float32(tenth);
    object t = float32_to_atom(t32);
    EXPECT_NE(DblValue(t), 0.1);  // 0.1 has no exact single form
    EXPECT_EQ(DblValue(t), (double)0.1f);
    DeRef5(half, b64, b32, back, tenth);
    DeRef1(t32);
    DeRef1(t);
}

TEST(Driver, AllocatedAddressesAreExactAtomsInTheRegion) {
    object a = allocate(16);
    void *p = atom_to_address(a);
    EXPECT_TRUE(in_region(p));
    object s = NewString("hello");
    object sa = allocate_string(s);
    EXPECT_STREQ((const char *)atom_to_address(sa), "hello");
    // A negative size yields 0 instead of ending the run.
    EXPECT_EQ(allocate(-1), 0);
    // The block and the atom holding its address are released separately. The address must be read
    // out of sa before that atom is dropped.
    EFree(p);
    EFree(atom_to_address(sa));
    DeRef1(a);
    DeRef1(s);
    DeRef1(sa);
}

// ---- end of run ---------------------------------------------------------

std::string file_text(const char *name) {
    // The name is relative to the scratch directory. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(EndOfRun, FailureOutsideExecutionWritesTheShortReport) {
    // Removes an older report, so the text read below must come from this failure.
    unlink("ex.err");
    // RTFatal ends its process, so EXPECT_EXIT runs it in a child and matches what that wrote to
    // stderr. The report file outlives the child and is read here. The screen text has an extra
    // newline at both ends that the report lacks.
    EXPECT_EXIT(RTFatal("bad thing %d", 42), ::testing::ExitedWithCode(1),
                "^\nFatal run-time error:\nbad thing 42\n\n$");
    EXPECT_EQ(file_text("ex.err"), "Fatal run-time error:\nbad thing 42\n");

    // On screen a blank line precedes the traced line; in the report it follows the message
    // directly.
    last_traced_line = "prog.ex:7\tx = 1";
    EXPECT_EXIT(RTFatal("again"), ::testing::ExitedWithCode(1), "again\n\nprog.ex:7\tx = 1\n$");
    EXPECT_EQ(file_text("ex.err"), "Fatal run-time error:\nagain\nprog.ex:7\tx = 1\n");

    // The crash message replaces the screen text, not the report.
    crash_msg = "Sorry, the program stopped.\n";
    EXPECT_EXIT(RTFatal("hidden"), ::testing::ExitedWithCode(1), "^Sorry, the program stopped.\n$");
    EXPECT_EQ(file_text("ex.err"), "Fatal run-time error:\nhidden\nprog.ex:7\tx = 1\n");
    crash_msg = nullptr;
    last_traced_line = nullptr;
}

TEST(EndOfRun, AnUncreatableReportStillEndsWithStatusOne) {
    const char *saved = TempErrName;
    TempErrName = "no_such_dir/ex.err";
    EXPECT_EXIT(RTFatal("x"), ::testing::ExitedWithCode(1),
                "Fatal run-time error:\nx\n\nCan't create error message file: no_such_dir/ex.err\n$");
    // An empty name is said nothing about, but the message still shows.
    TempErrName = "";
    EXPECT_EXIT(RTFatal("x"), ::testing::ExitedWithCode(1), "^\nFatal run-time error:\nx\n\n$");
    TempErrName = saved;
}

// A service code beyond the table stops the start instead of being dropped.
TEST(EndOfRun, AMachineServiceBeyondTheTableStopsTheStart) {
    // 87 is the first code past the end. The expected text spells the numbers out, so it must
    // change along with MAX_MACHINE_SERVICE.
    EXPECT_EXIT(set_machine_service(MAX_MACHINE_SERVICE + 1, nullptr), ::testing::ExitedWithCode(1),
                "machine service 87 is not in 0..86");
    EXPECT_EXIT(set_machine_service(-1, nullptr), ::testing::ExitedWithCode(1), "machine service -1 is not in 0..86");
}

TEST(EndOfRun, FixedMessages) {
    object d = NewDouble(2.5);
    EXPECT_EXIT(RangeReading(d, 1), ::testing::ExitedWithCode(1),
                "subscript value 2.5 is out of bounds, reading from a sequence of length 1");
    EXPECT_EXIT(BadSubscript(-3, 10), ::testing::ExitedWithCode(1),
                "subscript value -3 is out of bounds, assigning to a sequence of length 10");
    EXPECT_EXIT(atom_condition(), ::testing::ExitedWithCode(1), "true/false condition must be an ATOM");
    EXPECT_EXIT(SubsNotAtom(), ::testing::ExitedWithCode(1),
                "subscript must be an atom\n\\(assigning to subscript of a sequence\\)");
    EXPECT_EXIT(SubsAtomAss(), ::testing::ExitedWithCode(1), "attempt to subscript an atom\n\\(assigning to it\\)");
    EXPECT_EXIT(NoValue("count"), ::testing::ExitedWithCode(1), "variable count has not been assigned a value");
    // Anchored at both ends: this text is the entire output, without the usual heading.
    EXPECT_EXIT(LocateFail(), ::testing::ExitedWithCode(1), "^Runtime error \\(Traceback unavailable\\)$");
    DeRef1(d);
}

TEST(EndOfRun, AMessageBuiltInTheBufferItselfSurvives) {
    snprintf(TempBuff, TEMP_BUFF_SIZE, "built %s", "here");
    // The arguments point into the buffer where messages are built, so formatting straight into it
    // would overwrite them while they are being read.
    EXPECT_EXIT(RTFatal("%s and %s", TempBuff, TempBuff), ::testing::ExitedWithCode(1),
                "built here and built here");
    EXPECT_EXIT(RTFatal(TempBuff), ::testing::ExitedWithCode(1), "built here");
}

TEST(EndOfRun, TheMessageBufferNeverOverflows) {
    std::string huge(5000, 'm');
    EXPECT_EXIT(RTFatal("%s", huge.c_str()), ::testing::ExitedWithCode(1), "mmmm");
    // The message is cut to TEMP_BUFF_SIZE - 1 characters, and the last + 1 is its newline. The
    // sum holds only while last_traced_line is null, since a traced line would lengthen the
    // report.
    EXPECT_EQ(file_text("ex.err").size(), strlen("Fatal run-time error:\n") + TEMP_BUFF_SIZE - 1 + 1);
}

TEST(EndOfRun, CleanupExitsWithItsStatusAndRunsTheHooks) {
    EXPECT_EXIT(Cleanup(7), ::testing::ExitedWithCode(7), "");
    EXPECT_EXIT(UserCleanup(0), ::testing::ExitedWithCode(0), "");
    write_profile = [] { fputs("profile written", stderr); };
    EXPECT_EXIT(Cleanup(3), ::testing::ExitedWithCode(3), "profile written");
    write_profile = nullptr;
    // A failure inside the end of the run ends it at once.
    write_profile = [] { RTFatal("inside cleanup"); };
    EXPECT_EXIT(Cleanup(0), ::testing::ExitedWithCode(1), "inside cleanup");
    write_profile = nullptr;
}

const char *numbered_warning(int i) {
    // One static buffer serves all calls, so a text must be used before the next is requested.
    // Index 0 gives w1.
    static char text[40];
    snprintf(text, sizeof text, "Warning: w%d\n", i + 1);
    return text;
}

// Lists count warnings with `answers` as standard input; returns what was written.
std::string listing(int count, const char *answers) {
    FILE *in = fopen("answers.txt", "w");
    fputs(answers, in);
    // Closing flushes the answers to disk before stdin is reopened on the file. The redirection
    // stays in force after the call.
    fclose(in);
    EXPECT_NE(freopen("answers.txt", "r", stdin), nullptr);
    ::testing::internal::CaptureStderr();
    list_warnings(count, numbered_warning, "\nPress Enter to continue, q to quit\n");
    return ::testing::internal::GetCapturedStderr();
}

TEST(EndOfRun, WarningsArePagedByTwenty) {
    const std::string pause = "\nPress Enter to continue, q to quit\n";
    // 25 warnings need one pause, after the twentieth; the single newline answers it and the last
    // five follow.
    std::string out = listing(25, "\n");
    EXPECT_EQ(out.find("Warning: w1\n"), 0u);
    EXPECT_NE(out.find("Warning: w20\n" + pause + "Warning: w21\n"), std::string::npos);
    EXPECT_NE(out.find("Warning: w25\n"), std::string::npos);
    EXPECT_EQ(out.find(pause), out.rfind(pause));  // one pause only

    // 45 warnings would pause after 20 and again after 40, but q at the first pause ends the
    // listing.
    out = listing(45, "q");
    EXPECT_NE(out.find("Warning: w20\n" + pause), std::string::npos);
    EXPECT_EQ(out.find("Warning: w21"), std::string::npos);

    EXPECT_EQ(listing(0, ""), "");
}

TEST(EndOfRun, InterruptEndsTheRunOrIsCounted) {
    InstallInterruptHandler();
    allow_break = 1;
    EXPECT_EXIT(raise(SIGINT), ::testing::ExitedWithCode(1), "");
    allow_break = 0;
    control_c_count = 0;
    // With breaks disallowed the handler counts and returns, so this runs in the test process
    // itself. The second signal shows that the handler stays installed after the first.
    raise(SIGINT);
    raise(SIGINT);
    EXPECT_EQ(control_c_count, 2);
    allow_break = 1;
    signal(SIGINT, SIG_DFL);
}

TEST(EndOfRun, DebugLogCollectsLines) {
    debug_msg("first");
    debug_int(-5);
    debug_dbl(0.25);
    // Compares the whole file, so the lines must already be on disk and nothing else may have
    // logged here earlier in the run.
    EXPECT_EQ(file_text("debug.log"), "first\n-5\n0.25\n");
}

}  // namespace
