// Source lines, the line list, and include: the statement, the search order,
// files already included, nesting and file limits.
#include <cstring>

#include "front_end_fixture.h"
#include "values/cp866.h"

namespace {

// Runs small programs through the line reader, the scanner and the include handling, then checks
// the state they share in reader, symtab and file_name. Two helpers carry most tests: one scans a
// program through its includes and lists each name with its file number, the other reads text
// packed for a source line. The control path under test is that Scanner meets an include,
// IncludeScan parses it and raises start_include, the file is entered once the line is finished,
// and IncludePop returns to the includer at end of file. Some tests clear start_include by hand to
// stop before a file is opened.
class IncludesTest : public FrontEndTest {
protected:
    // Scans like the parser does: `include` hands over to IncludeScan.
    std::vector<std::string> names_through_includes() {
        std::vector<std::string> out;
        // The bound ends the loop even if the scanner stops making progress, so a broken include
        // path shows up as a wrong list rather than a hang.
        for (int guard = 0; guard < 1000; guard++) {
            Token t = Scanner();
            if (t.number == TK_INCLUDE) {
                // This only parses the rest of the statement. The file itself is entered by a
                // later Scanner call, when the line has been used up.
                IncludeScan();
            } else if (t.number == TK_END_OF_FILE) {
                // IncludePop gives 0 when there is no includer to go back to, which is the end of
                // the main file and of the scan.
                if (!IncludePop()) break;
                // After a pop the reader stands on the line that held the include, already
                // scanned, so the next line must be fetched before scanning goes on.
                read_line();
            } else if (t.entry && symtab.SymTab[t.entry].kind != ENTRY_SHORT) {
                // The file number is taken at scan time, so a name from the first included file
                // reads like "in_lib@2".
                out.push_back(symtab.SymTab[t.entry].name + "@" + std::to_string(reader.current_file_no));
            }
        }
        return out;
    }
    void read_lines(int n) {
        for (int i = 0; i < n; i++) read_line();
    }
    std::string packed_text(int code) {
        // A src value holds the chunk index and the offset in one number: SOURCE_CHUNK + 1 is byte
        // 1 of chunk 1. The text there ends in a zero byte, so it converts to a string as it is.
        return reader.all_source[code / SOURCE_CHUNK] + code % SOURCE_CHUNK;
    }
};

TEST_F(IncludesTest, PlainLinesShareOneRecord) {
    std::string text;
    for (int i = 0; i < 100; i++) text += "x = 1\n";
    open_main(text);
    read_lines(99);
    ASSERT_EQ(reader.slist.size(), 1u);
    EXPECT_EQ(reader.slist[0].line, 1);
    EXPECT_EQ(reader.slist[0].repeat, 99);
    EXPECT_EQ(reader.slist[0].src, 0);
    EXPECT_EQ(reader.gline_number, 100);
    read_line();  // the end-of-file line counts too
    EXPECT_EQ(reader.slist[0].repeat, 100);
    EXPECT_EQ(reader.ThisLine, "\x1a\n");
}

// A line without options may join the record before it, but one with stored text needs its own
// src. Four lines therefore give four records: a plain, b and c traced, and d plain again with src
// 0.
TEST_F(IncludesTest, TracedLineStartsItsOwnRecord) {
    open_main("a\nb\nc\nd\n");
    OpTrace = 1;
    read_line();  // b, traced
    read_line();  // c, traced: lines with text never merge
    OpTrace = 0;
    read_line();  // d
    ASSERT_EQ(reader.slist.size(), 4u);
    EXPECT_EQ(reader.slist[0].repeat, 0);
    EXPECT_EQ(reader.slist[1].options, LINE_TRACE);
    EXPECT_EQ(packed_text(reader.slist[1].src), "b");
    EXPECT_EQ(packed_text(reader.slist[2].src), "c");
    // "b" and its closing zero take two bytes, so c starts at 1 + 2 = 3.
    EXPECT_EQ(reader.slist[2].src, reader.slist[1].src + 2);
    // Offset 0 has to stay free because src 0 marks a record with no text.
    EXPECT_EQ(reader.slist[1].src, 1) << "byte 0 of a chunk is never used";
    EXPECT_EQ(reader.slist[3].line, 4);
    EXPECT_EQ(reader.slist[3].src, 0);
}

TEST_F(IncludesTest, ProfiledLineHasRoomForItsCount) {
    open_main("first\nsecond\n");
    OpProfileStatement = 1;
    read_line();
    const slist_record &r = reader.slist.back();
    EXPECT_EQ(r.options, LINE_PROFILE_STATEMENT);
    // src points at the four count bytes, not at the text, so packed_text would give an empty
    // string here. The 11 bytes compared are 4 for the count, 6 for "second" and 1 for the closing
    // zero.
    const char *p = reader.all_source[r.src / SOURCE_CHUNK] + r.src % SOURCE_CHUNK;
    EXPECT_EQ(std::memcmp(p, "\0\0\0\0second\0", 11), 0);
}

TEST_F(IncludesTest, LongTracedLineKeepsItsFirst79Characters) {
    std::string longline(9999, 'y');
    open_main("a\n" + longline + "\n" + std::string(20000, 'z') + "\n");
    OpTrace = 1;
    read_line();
    // ThisLine keeps the newline: 9999 characters plus one. Only the packed copy is shortened, so
    // scanning still sees the whole line.
    EXPECT_EQ(reader.ThisLine.size(), 10000u) << "lines of any length are read whole";
    EXPECT_EQ(packed_text(reader.slist.back().src), std::string(79, 'y'));
    read_line();
    EXPECT_EQ(reader.ThisLine.size(), 20001u);
    EXPECT_EQ(packed_text(reader.slist.back().src), std::string(79, 'z'));
}

TEST_F(IncludesTest, PackedTextMovesToANewChunkWhenFull) {
    // Lines of 4998 bytes and '\n': two fit in a chunk, the third opens another.
    std::string line(4998, 'q');
    open_main("a\n" + line + "\n" + line + "\n" + line + "\n");
    OpTrace = 1;
    read_lines(3);
    EXPECT_EQ(reader.all_source.size(), 2u);
    EXPECT_EQ(reader.slist[1].src, 1);
    // Each line takes 4998 bytes and a closing zero, so the second starts at 1 + 4999 = 5000. The
    // third would not fit behind it and starts at byte 1 of the next chunk, since byte 0 is
    // skipped in every chunk.
    EXPECT_EQ(reader.slist[2].src, 1 + 4999);
    EXPECT_EQ(reader.slist[3].src, SOURCE_CHUNK + 1);
    // At 4998 characters the text is kept whole; the cut to 79 is for far longer lines.
    EXPECT_EQ(packed_text(reader.slist[3].src), line);
}

TEST_F(IncludesTest, IncludeStatementForms) {
    struct Case {
        const char *line;
        const char *name;
        const char *space;  // namespace declared, or ""
        const char *next;   // first name token after the statement, or ""
    };
    // The Russian form of "as" is tried in CP866, once with a blank after it and once running
    // straight into the name, where "baz2" must still be split off. Both strings are named
    // variables because the table below keeps pointers into them.
    const std::string kak1 = std::string("include foo.e ") + CP866("как") + " baz\n";
    const std::string kak2 = std::string("include foo.e ") + CP866("как") + "baz2\n";
    const Case cases[] = {
        {"include lib.e\n", "lib.e", "", ""},
        {"include \"my lib.e\"\n", "my lib.e", "", ""},
        {"include \"q\\\"uote.e\"\n", "q\"uote.e", "", ""},
        {"include my lib.e\n", "my", "", "lib"},
        {"include foo.e as bar\n", "foo.e", "bar", ""},
        {"include foo.e\tas\tbar3 rest\n", "foo.e", "bar3", "rest"},
        {kak1.c_str(), "foo.e", "baz", ""},
        {kak2.c_str(), "foo.e", "baz2", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        open_main(c.line);
        ASSERT_EQ(Scanner().number, TK_INCLUDE);
        // Cleared first so that the later check for 1 proves that IncludeScan set it.
        reader.start_include = 0;
        IncludeScan();
        EXPECT_EQ(reader.new_include_name, c.name);
        EXPECT_EQ(reader.start_include, 1);
        if (*c.space) {
            ASSERT_NE(reader.new_include_space, 0);
            EXPECT_EQ(symtab.SymTab[reader.new_include_space].name, c.space);
            EXPECT_EQ(symtab.SymTab[reader.new_include_space].token, TK_NAMESPACE);
            EXPECT_EQ(symtab.SymTab[reader.new_include_space].scope, SCOPE_LOCAL);
            EXPECT_EQ(symtab.SymTab[reader.new_include_space].mode, MODE_CONSTANT);
        } else {
            EXPECT_EQ(reader.new_include_space, 0);
        }
        // Left at 1, the flag would make the next Scanner call try to open the named file at the
        // end of the line, and these files do not exist.
        reader.start_include = 0;  // no include performed here
        // An unquoted name ends at white space, so "include my lib.e" takes "my" as the file and
        // leaves "lib" as the next token.
        Token t = Scanner();
        if (*c.next) EXPECT_EQ(symtab.SymTab[t.entry].name, c.next);
        else EXPECT_EQ(t.number, TK_END_OF_FILE);
        fclose(reader.src_file);
        reader.src_file = nullptr;
    }
}

TEST_F(IncludesTest, MalformedIncludeStatements) {
    struct Case {
        const char *line;
        const char *message;
    };
    const Case cases[] = {
        {"include\n", "file name is missing"},
        {"include \"\"\n", "file name is missing"},
        {"include \"abc\n", "missing closing quote on file name"},
        {"include foo.e as\n", "improper syntax for include-as"},
        {"include foo.e ab\n", "improper syntax for include-as"},
        {"include foo.e asb\n", "improper syntax for include-as"},
        {"include foo.e as 1x\n", "missing namespace qualifier"},
        {"include foo.e as if\n", "a new namespace identifier is expected here"},
        {"include foo.e as dup\ninclude bar.e as dup\n", "a new namespace identifier is expected here"},
        {"include foo.e as mine\n", "attempt to redefine mine"},
    };
    int h = hashfn("mine");
    // Puts a local variable "mine" at the head of its hash chain, with the old head linked behind
    // it, so that the last case finds the name already taken.
    symtab.buckets[h] = NewEntry("mine", 0, SCOPE_LOCAL, TK_VARIABLE, h, symtab.buckets[h], 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        open_main(c.line);
        EXPECT_COMPILE_ERROR({
            for (;;) {
                Token t = Scanner();
                if (t.number == TK_INCLUDE) {
                    IncludeScan();
                    // With the include dropped, scanning goes on to the next line, which the "dup"
                    // case needs: its first line is valid and its second repeats the namespace.
                    reader.start_include = 0;
                }
                // A scan that reaches the end without an error leaves with status 0, so it cannot
                // pass for a compile error.
                if (t.number == TK_END_OF_FILE) exit(0);
            }
        });
        std::string report = read_file("ex.err");
        // Finds the second newline and keeps what is before it: the position line and the message.
        // The expected line number is 2 only when text follows the first newline, as in the "dup"
        // case.
        EXPECT_EQ(report.substr(0, report.find('\n', report.find('\n') + 1)),
                  std::string("prog.ex:") + (strchr(c.line, '\n')[1] ? "2" : "1") + "\n" + c.message);
        fclose(reader.src_file);
        reader.src_file = nullptr;
    }
}

TEST_F(IncludesTest, IncludedFileIsReadAtTheEndOfTheLine) {
    write_file("lib.e", "in_lib\n");
    open_main("include lib.e -- the comment still ends the include line\nafter\n");
    EXPECT_EQ(names_through_includes(), (std::vector<std::string>{"in_lib@2", "after@1"}));
    // File numbers index this list from 1, so entry 0 is a placeholder. The included file is
    // recorded under the path where it was found.
    EXPECT_EQ(file_name, (std::vector<std::string>{"", "prog.ex", "./lib.e"}));
    EXPECT_EQ(reader.line_number, 3) << "back in the main file, at its end";
    // slist: main line 1, lib lines 1-2 (text and end of file), main lines 2-3.
    ASSERT_EQ(reader.slist.size(), 3u);
    // A change of file starts a new record even between plain lines, so the main file's lines
    // before and after the include cannot merge.
    EXPECT_EQ(reader.slist[1].file_no, 2);
    EXPECT_EQ(reader.slist[1].repeat, 1);
    EXPECT_EQ(reader.slist[2].file_no, 1);
    EXPECT_EQ(reader.slist[2].line, 2);
}

TEST_F(IncludesTest, SameFileIsReadOnce) {
    write_file("lib.e", "in_lib\n");
    write_file("sub/lib.e", "other_lib\n");
    open_main(
        "include lib.e\n"
        "include ./lib.e as ns\n"   // the same file by another path
        "include sub/lib.e\n"       // same base name, other file
        "include prog.ex\n"         // the main file itself
        "done\n");
    // The second and fourth includes add no names and use up no file number, so sub/lib.e becomes
    // file 3.
    EXPECT_EQ(names_through_includes(), (std::vector<std::string>{"in_lib@2", "other_lib@3", "done@1"}));
    int ns = 0;
    // Short entries are passed over before the name is looked at, as they are in the scan helper.
    for (int i = 1; i <= SymTabLength(); i++)
        if (symtab.SymTab[i].kind != ENTRY_SHORT && symtab.SymTab[i].name == "ns") ns = i;
    ASSERT_NE(ns, 0);
    EXPECT_EQ(symtab.SymTab[ns].token, TK_NAMESPACE);
    EXPECT_EQ(symtab.SymTab[ns].value, 2) << "the namespace names the first copy";
}

TEST_F(IncludesTest, IncludeRestoresTheIncludersOptions) {
    write_file("lib.e", "x\n");
    open_main("include lib.e\ny\n");
    ASSERT_EQ(Scanner().number, TK_INCLUDE);
    IncludeScan();
    // Set after the statement is parsed but before the file is entered, so this is the value that
    // has to come back after the pop.
    OpTrace = 0;
    Scanner();  // reads x in lib.e; the included file starts with our options
    EXPECT_EQ(reader.current_file_no, 2);
    OpTrace = 1;
    OpWarning = 0;
    EXPECT_EQ(Scanner().number, TK_END_OF_FILE);
    EXPECT_EQ(IncludePop(), 1);
    EXPECT_EQ(OpTrace, 0);
    EXPECT_EQ(OpWarning, 1);
    EXPECT_EQ(reader.current_file_no, 1);
    EXPECT_EQ(reader.line_number, 1);
}

TEST_F(IncludesTest, SearchOrder) {
    // Main file in a/, including lib/x.e, which includes y.e.
    std::string a = (dir / "a").string();
    // The blanks around the first directory and its trailing slash must be dropped, since the
    // expected path is plain "p1/y.e".
    setenv("QXINC", (" " + (dir / "p1").string() + "/ :" + (dir / "p2").string()).c_str(), 1);
    qxdir = (dir / "qx").string();
    const std::vector<std::string> places = {
        a + "/lib/y.e", a + "/y.e", (dir / "p1/y.e").string(), (dir / "p2/y.e").string(),
        (dir / "qx/include/y.e").string()};
    for (const std::string &p : places) write_file(p, "\n");
    // With file 2 current, the includer is a/lib/x.e, so a/lib is searched before the main file's
    // own directory.
    file_name.assign({"", a + "/prog.ex", a + "/lib/x.e"});
    main_path = a + "/";
    reader.current_file_no = 2;
    // All five copies exist at the start. Each round must find the first one left and then removes
    // it, which forces the next lookup one place further down the list.
    for (const std::string &expected : places) {
        // path_open replaces the name with the path it found, so the short name has to be set
        // again for each lookup.
        reader.new_include_name = "y.e";
        FILE *f = path_open();
        ASSERT_NE(f, nullptr);
        fclose(f);
        EXPECT_EQ(reader.new_include_name, expected);
        std::filesystem::remove(expected);
    }
    // An absolute name is opened as it stands.
    write_file(dir / "abs.e", "\n");
    reader.new_include_name = (dir / "abs.e").string();
    FILE *f = path_open();
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(reader.new_include_name, (dir / "abs.e").string());
}

TEST_F(IncludesTest, DirectoriesAreNotSourceFiles) {
    // On Linux fopen can open a directory for reading, so a successful open does not prove a
    // source file. The search must pass over this y.e and go on to the include directory.
    std::filesystem::create_directories(dir / "y.e");
    write_file(dir / "qx/include/y.e", "\n");
    qxdir = (dir / "qx").string();
    file_name.assign({"", "prog.ex"});
    reader.new_include_name = "y.e";
    FILE *f = path_open();
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(reader.new_include_name, qxdir + "/include/y.e");
}

TEST_F(IncludesTest, CantFindMessages) {
    open_main("include nowhere.e\n");
    ASSERT_EQ(Scanner().number, TK_INCLUDE);
    IncludeScan();
    qxdir = "/qx";
    EXPECT_COMPILE_ERROR(IncludePush());
    EXPECT_EQ(read_file("ex.err"),
              "prog.ex:1\ncan't find nowhere.e in .\nor in /qx/include\ninclude nowhere.e\n                ^\n\n\n");
    // The list of places grows with the settings: the main file's directory is shown without its
    // final slash, and QXINC as it was given.
    setenv("QXINC", "/i1:/i2", 1);
    main_path = "/main/";
    EXPECT_COMPILE_ERROR(IncludePush());
    EXPECT_EQ(read_file("ex.err"),
              "prog.ex:1\ncan't find nowhere.e in /main\nor in /i1:/i2\nor in /qx/include\n"
              "include nowhere.e\n                ^\n\n\n");
    // An absolute name has a single place to look, so the message is "can't open" with no list of
    // directories. The 37 characters compared are 10 for the position line and 27 for the message
    // line.
    reader.new_include_name = "/no/such/file.e";
    EXPECT_COMPILE_ERROR(path_open());
    EXPECT_EQ(read_file("ex.err").substr(0, 37), "prog.ex:1\ncan't open /no/such/file.e\n");
}

TEST_F(IncludesTest, NestingAndFileLimits) {
    // 30 nested includes work; the 31st fails.
    for (int i = 1; i <= 31; i++) write_file("n" + std::to_string(i) + ".e", "include n" + std::to_string(i + 1) + ".e\n");
    write_file("n32.e", "\n");
    open_main("include n1.e\n");
    EXPECT_COMPILE_ERROR(names_through_includes());
    std::string report = read_file("ex.err");
    EXPECT_EQ(report.substr(0, report.find("\ninclude ")), "./n30.e:1\nincludes are nested too deeply");

    // A program of 255 files takes no more.
    fclose(reader.src_file);
    open_main("include extra.e\n");
    write_file("extra.e", "\n");
    // After open_main the list holds the placeholder and prog.ex, so adding f2.e to f255.e makes
    // exactly 255 files. extra.e exists, which leaves the count as the only reason to fail.
    for (int i = 2; i <= 255; i++) file_name.push_back("f" + std::to_string(i) + ".e");
    ASSERT_EQ(Scanner().number, TK_INCLUDE);
    IncludeScan();
    EXPECT_COMPILE_ERROR(IncludePush());
    report = read_file("ex.err");
    EXPECT_EQ(report.substr(0, report.find("\ninclude ")), "prog.ex:1\nprogram includes too many files");
}

TEST_F(IncludesTest, FilePathHelpers) {
    // The result ends in a slash, even "./" for a bare name, so a file name can be appended
    // directly.
    EXPECT_EQ(get_file_path("a/b/c.e"), "a/b/");
    EXPECT_EQ(get_file_path("/c.e"), "/");
    EXPECT_EQ(get_file_path("c.e"), "./");
    EXPECT_TRUE(same_name("x.e", "x.e"));
    EXPECT_FALSE(same_name("x.e", "X.e"));
}

}  // namespace
