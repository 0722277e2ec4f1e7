// The file table, line reading and the OS services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <string>

#include "executor/fatal.h"
#include "runtime/files.h"
#include "runtime/os_services.h"
#include "terminal/screen.h"
#include "test_support.h"

namespace {

// Set up once for the whole run rather than per test, so the file table, its caches and the
// working directory are shared by all the tests below. The allocator and file table are made ready
// before any test creates a string or opens a file, and the directory change sends the relative
// names used in the tests to the scratch directory.
struct Files : ::testing::Environment {
    void SetUp() override {
        InitEMalloc();
        InitFiles();
        scratch_dir = make_scratch_dir("files_test");
        ASSERT_FALSE(scratch_dir.empty());
        ASSERT_EQ(chdir(scratch_dir.c_str()), 0);
    }
    void TearDown() override {
        // The process leaves the directory before it is deleted. The empty check keeps remove_all
        // from running when no scratch directory was made.
        if (chdir("/") == 0 && !scratch_dir.empty()) std::filesystem::remove_all(scratch_dir);
    }
    std::string scratch_dir;
};
// GoogleTest takes ownership of the object and deletes it, so it must not be freed here.
// Registration happens during static initialisation, before the tests run.
const auto *files_env = ::testing::AddGlobalTestEnvironment(new Files);

object str(const std::string &s) { return NewStringN(s.data(), s.size()); }

// Sequence elements count from 1. The cast narrows each to a char, so an element of 0xE0 compares
// equal to the byte \xE0 in an expected string. The argument must be a sequence and stays the
// caller's to release.
std::string text_of(object s) {
    std::string out;
    s1 *p = SeqPtr(s);
    for (int i = 1; i <= p->length; i++) out += (char)Elems(p)[i];
    return out;
}

void write_file(const char *name, const std::string &contents) {
    FILE *f = fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(contents.data(), 1, contents.size(), f);
    fclose(f);
}

// Both argument strings are released here once EOpen returns, so the caller holds only the file
// number, or -1 when the open fails.
object open_file(const std::string &name, const std::string &mode) {
    object n = str(name), m = str(mode);
    object r = EOpen(n, m);
    DeRef1(n);
    DeRef1(m);
    return r;
}

class FileTable : public ::testing::Test {
  protected:
    // Numbers 0 to 2 are the standard streams and stay open. Closing the rest lets the next test
    // count on 3 being the first free number; closing an unused number does nothing.
    void TearDown() override {
        for (int fn = 3; fn < MAX_USER_FILE; fn++) EClose(fn);
    }
};

// Reading is 1 and writing is 2, so update gives 1 + 2 = 3, while append gives 2 + 4 = 6. Each
// pass gets number 3 again because the one before closed it.
TEST_F(FileTable, ModesGiveTheirAccessBits) {
    write_file("data.txt", "x\n");
    struct Case {
        const char *mode;
        int access;
    } cases[] = {{"r", 1}, {"rb", 1}, {"w", 2}, {"wb", 2}, {"a", 6}, {"ab", 6}, {"u", 3}, {"ub", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        object fn = open_file("data.txt", c.mode);
        ASSERT_EQ(fn, 3);
        EXPECT_EQ(user_file[3].access, c.access);
        EClose(fn);
        EXPECT_EQ(user_file[3].access, 0);
    }
}

// The 37 files take numbers 3 to 39. NumberOpen leaves out the standard streams, hence 0 after the
// failed open.
TEST_F(FileTable, ThirtySevenFilesOpenAndAFailedOpenUsesNoNumber) {
    EXPECT_EQ(open_file("no_such_file", "r"), -1);
    EXPECT_EQ(NumberOpen(), 0);
    for (int i = 0; i < 37; i++) {
        object fn = open_file("many" + std::to_string(i), "w");
        EXPECT_EQ(fn, 3 + i);
    }
    EXPECT_EQ(NumberOpen(), 37);
    // EXPECT_EXIT runs its statement in a child process, so the fatal exit leaves this process and
    // its 37 open files as they were.
    EXPECT_EXIT(open_file("one_too_many", "w"), ::testing::ExitedWithCode(1),
                "can't open -- too many open files");
    // A freed number is the lowest free one again.
    EClose(10);
    EXPECT_EQ(open_file("again", "w"), 10);
}

// Calls with two faults show the order: (1, 2) reports the mode's type, and a 255-character name
// with mode "rbbb" reports the length. The mode's text is therefore looked at last.
TEST_F(FileTable, OpenChecksItsArgumentsInOrder) {
    object name = str("x"), mode = str("r");
    EXPECT_EXIT(EOpen(name, 'r'), ::testing::ExitedWithCode(1), "open mode must be a sequence");
    EXPECT_EXIT(EOpen(1, 2), ::testing::ExitedWithCode(1), "open mode must be a sequence");
    EXPECT_EXIT(EOpen('x', mode), ::testing::ExitedWithCode(1), "device or file name must be a sequence");
    object long_name = str(std::string(255, 'n'));
    EXPECT_EXIT(EOpen(long_name, str("rbbb")), ::testing::ExitedWithCode(1),
                "file name for open\\(\\) is too long");
    const char *bad_modes[] = {"rw", "rbb", "rbbb", "", "R", "x"};
    for (const char *m : bad_modes) {
        SCOPED_TRACE(m);
        EXPECT_EXIT(EOpen(name, str(m)), ::testing::ExitedWithCode(1), "invalid open mode");
    }
    // 254 characters is still a name (it just does not exist).
    object longest = str(std::string(254, 'n'));
    EXPECT_EQ(EOpen(longest, mode), -1);
    DeRef5(name, mode, long_name, longest, 0);
}

// The name matches in any letter case. The flag is global and must still be 0 here, so no earlier
// test in the process may open this name.
TEST_F(FileTable, ConIsAnOrdinaryFileThatMarksTheScreen) {
    EXPECT_EQ(con_was_opened, 0);
    object fn = open_file("CoN", "w");
    EXPECT_EQ(fn, 3);
    EXPECT_EQ(con_was_opened, 1);
    EXPECT_EQ(access("CoN", F_OK), 0);
}

TEST_F(FileTable, GetsReadsLinesOfAnyLength) {
    std::string long_line(3000, 'L');
    write_file("lines.txt", long_line + "\nshort\nlast without line feed");
    object fn = open_file("lines.txt", "r");
    object line = EGets(fn);
    EXPECT_EQ(text_of(line), long_line + "\n");
    DeRef1(line);
    line = EGets(fn);
    EXPECT_EQ(text_of(line), "short\n");
    DeRef1(line);
    line = EGets(fn);
    EXPECT_EQ(text_of(line), "last without line feed");
    DeRef1(line);
    EXPECT_EQ(EGets(fn), -1);
    EXPECT_EQ(EGets(fn), -1);
}

TEST_F(FileTable, GetsAtTheChunkBoundary) {
    // Exactly 1040 bytes with and without the line feed inside the chunk.
    std::string a(1039, 'a'), b(1040, 'b'), c(1041, 'c');
    // The first line fills 1040 bytes with its line feed. The second has 1040 bytes before it, so
    // its line feed is byte 1041. The third runs one byte past the chunk and ends at end of file.
    write_file("edge.txt", a + "\n" + b + "\n" + c);
    object fn = open_file("edge.txt", "rb");
    const std::string want[] = {a + "\n", b + "\n", c};
    for (const std::string &w : want) {
        object line = EGets(fn);
        // EGets gives -1 at end of file, which text_of would wrongly treat as a sequence, so the
        // test stops here first.
        ASSERT_TRUE(IsSequence(line));
        EXPECT_EQ(text_of(line), w);
        DeRef1(line);
    }
    EXPECT_EQ(EGets(fn), -1);
}

// Read as a signed char, 0xFF would be -1 and look just like end of file.
TEST_F(FileTable, BytesAboveOneHundredTwentySevenAreNotNegative) {
    write_file("bytes.bin", "\xE0\xFF\n");
    object fn = open_file("bytes.bin", "rb");
    EXPECT_EQ(EGetc(fn), 0xE0);
    EXPECT_EQ(EGetc(fn), 0xFF);
    EXPECT_EQ(EGetc(fn), '\n');
    EXPECT_EQ(EGetc(fn), -1);
}

// Number 1 is open but not for reading, and 1.7 is cut to 1, so both give the mode error. 7 is in
// range but closed; 40 is one past the last number.
TEST_F(FileTable, FileNumberChecks) {
    EXPECT_EXIT(EGets(1), ::testing::ExitedWithCode(1), "wrong file mode for attempted operation");
    object d17 = NewDouble(1.7);
    EXPECT_EXIT(EGets(d17), ::testing::ExitedWithCode(1), "wrong file mode for attempted operation");
    EXPECT_EXIT(EGets(7), ::testing::ExitedWithCode(1), "file number 7 is not open");
    EXPECT_EXIT(EGets(40), ::testing::ExitedWithCode(1), "bad file number \\(40\\)");
    EXPECT_EXIT(EGets(-1), ::testing::ExitedWithCode(1), "bad file number \\(-1\\)");
    object seq = str("1");
    EXPECT_EXIT(EGets(seq), ::testing::ExitedWithCode(1), "file number must be an atom");
    EXPECT_EQ(CheckFileNumber(d17), 1);
    int found = -1;
    EXPECT_EQ(which_file(2, ACCESS_WRITE, &found), stderr);
    EXPECT_EQ(found, ACCESS_WRITE);
    DeRef1(d17);
    DeRef1(seq);
}

// A double such as 3.2 finds file 3 but resets the read cache to NOVALUE. Closing file 3 also
// clears the write cache, although that held 1. A cache entry that outlived the close would let a
// later read reach a closed stream.
TEST_F(FileTable, CachesFollowIntegersOnlyAndEmptyOnClose) {
    write_file("cache.txt", "c\n");
    object fn = open_file("cache.txt", "r");
    EXPECT_EQ(read_stream(fn), user_file[fn].stream);
    EXPECT_EQ(last_r_file_no, fn);
    object dbl = NewDouble(3.2);
    EXPECT_EQ(read_stream(dbl), user_file[3].stream);
    EXPECT_EQ(last_r_file_no, NOVALUE);
    EXPECT_EQ(write_stream(1), stdout);
    EXPECT_EQ(last_w_file_no, 1);
    EClose(fn);
    EXPECT_EQ(last_r_file_no, NOVALUE);
    EXPECT_EQ(last_w_file_no, NOVALUE);
    EClose(fn);  // closing a closed number does nothing
    EXPECT_EXIT(read_stream(fn), ::testing::ExitedWithCode(1), "file number 3 is not open");
    DeRef1(dbl);
}

TEST(OsServices, GetEnvGivesTheValueOrMinusOne) {
    object name = str("NO_SUCH_VARIABLE_FOR_FILES_TEST");
    EXPECT_EQ(EGetEnv(name), -1);
    setenv("FILES_TEST_VAR", "v\xE0lue", 1);
    object set = str("FILES_TEST_VAR");
    object value = EGetEnv(set);
    EXPECT_EQ(text_of(value), "v\xE0lue");
    object empty = str("");
    EXPECT_EQ(EGetEnv(empty), -1);
    EXPECT_EXIT(EGetEnv(5), ::testing::ExitedWithCode(1), "argument to getenv must be a sequence");
    DeRef5(name, set, value, empty, 0);
}

TEST(OsServices, SystemExecGivesTheWaitStatus) {
    object cmd = str("exit 3");
    // The wait status holds the exit code in its second byte: 3 * 256 = 768.
    EXPECT_EQ(system_exec_call(cmd, 0), 768);
    object ok = str("true");
    EXPECT_EQ(system_exec_call(ok, 0), 0);
    // The same overlong command gives -1 from system_exec_call but is a fatal error in system_call
    // below.
    object too_long = str(std::string(1040, ' ') );
    EXPECT_EQ(system_exec_call(too_long, 0), -1);
    EXPECT_EXIT(system_exec_call(5, 0), ::testing::ExitedWithCode(1),
                "first argument of system_exec\\(\\) must be a sequence");
    EXPECT_EXIT(system_exec_call(cmd, cmd), ::testing::ExitedWithCode(1),
                "second argument of system_exec\\(\\) must be an atom");
    EXPECT_EXIT(system_call(5, 0), ::testing::ExitedWithCode(1),
                "first argument of system\\(\\) must be a sequence");
    EXPECT_EXIT(system_call(cmd, cmd), ::testing::ExitedWithCode(1),
                "second argument of system\\(\\) must be an atom");
    EXPECT_EXIT(system_call(too_long, 0), ::testing::ExitedWithCode(1), "system\\(\\) command is too long");
    object touch = str("echo made > made.txt");
    system_call(touch, 0);
    EXPECT_EQ(access("made.txt", F_OK), 0);
    DeRef5(cmd, ok, too_long, touch, 0);
}

TEST(OsServices, DateFollowsTheLocalTime) {
    // With the zone set to UTC, local time equals what gmtime_r gives, so the two can be compared.
    // This must come before Date is called.
    setenv("TZ", "UTC", 1);
    tzset();
    time_t before = time(nullptr);
    object d = Date();
    s1 *p = SeqPtr(d);
    ASSERT_EQ(p->length, 8);
    struct tm t;
    gmtime_r(&before, &t);
    object *e = Elems(p);
    // The year stays counted from 1900 as in struct tm, while month, weekday and day of year are
    // moved to start at 1, making Sunday 1.
    EXPECT_EQ(e[1], t.tm_year);
    EXPECT_EQ(e[2], t.tm_mon + 1);
    EXPECT_GE(e[7], 1);
    EXPECT_LE(e[7], 7);
    EXPECT_EQ(e[7], t.tm_wday + 1);
    EXPECT_EQ(e[8], t.tm_yday + 1);
    DeRef1(d);
}

TEST(OsServices, ElapsedTimeMovesForward) {
    double a = current_time();
    usleep(30000);
    double b = current_time();
    EXPECT_GT(b, a);
    // The pause is 30 ms; the wide upper limit allows for a slow machine yet still shows that the
    // unit is seconds.
    EXPECT_LT(b - a, 5.0);
}

TEST(OsServices, KeysFromAnEmptyInputAreMinusOne) {
    // Standard input of a test is not a keyboard: no key is waiting.
    if (isatty(0)) GTEST_SKIP() << "standard input is a terminal";
    // This redirects stdin itself, and it stays on /dev/null for the rest of the process.
    FILE *saved = freopen("/dev/null", "r", stdin);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(get_key(0), -1);
    EXPECT_EQ(get_key(1), -1);  // end of input
}

}  // namespace
