// The symbol table: hashing, lookup across files and scopes, literal
// sharing limits, hiding and the lint warnings.
#include "front_end_fixture.h"
#include "handoff/opcodes.h"
#include "values/cp866.h"

namespace {

// Tests in this fixture enter symbols straight into the table instead of parsing source, then pick
// the file doing the lookup through reader.current_file_no. File numbers start at 1, and -1 as the
// second argument of keyfind asks for an unqualified lookup.
class SymTabTest : public FrontEndTest {
protected:
    // A declaration of `name` in file `file`, at the head of its bucket, as
    // the parser makes it.
    int declare(const char *name, int scope, int file, int token = TK_VARIABLE) {
        // The old bucket head is passed to NewEntry as the new entry's chain link, so the bucket
        // may be overwritten only after that call. The newest declaration thus comes first in the
        // chain, an order that later checks on dup_globals rely on.
        int h = hashfn(name);
        int e = NewEntry(name, 0, scope, token, h, symtab.buckets[h], 0);
        symtab.SymTab[e].file_no = file;
        symtab.buckets[h] = e;
        return e;
    }
    // Slot 0 gets an empty name so that file number i indexes file_name directly: use_files(3)
    // leaves four slots, with "f1.e" at 1 and "f3.e" at 3.
    void use_files(int n) {
        file_name.assign(1, "");
        for (int i = 1; i <= n; i++) file_name.push_back("f" + std::to_string(i) + ".e");
    }
};

// The expected values are worked out here independently of hashfn. For "x" (120) the sum is 30720
// + 240 + 1 = 30961, which leaves 916 modulo 2003, so the bucket is 917. The final + 1 keeps
// results in 1 to 2003, matching the 1-based buckets.
TEST_F(SymTabTest, HashFormulasByLength) {
    auto u = [](char c) { return (unsigned)(unsigned char)c; };
    // Length 1: (c * 256 + c * 2 + 1) mod 2003 + 1.
    EXPECT_EQ(hashfn("x"), (int)((u('x') * 256 + u('x') * 2 + 1) % 2003 + 1));
    // Length 2: last * 256 + first * 2 + 2.
    EXPECT_EQ(hashfn("ab"), (int)((u('b') * 256 + u('a') * 2 + 2) % 2003 + 1));
    // Length 3: then * 64 + second.
    EXPECT_EQ(hashfn("abc"), (int)(((u('c') * 256 + u('a') * 2 + 3) * 64 + u('b')) % 2003 + 1));
    // Length 4 and more: then * 64 + second, * 64 + third.
    unsigned v = u('d') * 256 + u('a') * 2 + 4;
    // With the last byte, first byte, length, second and third bytes mixed in, "abcd" gives
    // 105674979, remainder 705 and bucket 706. Other bytes have no effect, so long names that
    // agree in those places and in length share a bucket.
    v = (v * 64 + u('b')) * 64 + u('c');
    EXPECT_EQ(hashfn("abcd"), (int)(v % 2003 + 1));
    // Bytes are unsigned: a Russian name of 8 bytes above 127.
    const char *ru = CP866("переменн");
    // CP866 uses one byte per letter, hence the length term 8 and index 7 for the last letter.
    // Without the unsigned cast, a platform with signed char would feed negative numbers into the
    // sum.
    unsigned w = u(ru[7]) * 256 + u(ru[0]) * 2 + 8;
    w = (w * 64 + u(ru[1])) * 64 + u(ru[2]);
    EXPECT_EQ(hashfn(ru), (int)(w % 2003 + 1));
}

// The table starts with one entry per keylist row, numbered from 1, and the top-level routine is
// the last of them. User symbols therefore get numbers above KEYLIST_ROWS.
TEST_F(SymTabTest, KeywordsAndBuiltinsAreEntriesOneTo199) {
    EXPECT_EQ(SymTabLength(), KEYLIST_ROWS);
    EXPECT_EQ(symtab.TopLevelSub, 199);
    EXPECT_EQ(symtab.file_start_sym, 199);
    EXPECT_EQ(symtab.last_sym, 199);
    EXPECT_EQ(symtab.SymTab[49].name, "length");
    EXPECT_EQ(symtab.SymTab[49].kind, ENTRY_ROUTINE);
    EXPECT_FALSE(symtab.SymTab[49].code.has_value()) << "a built-in's code is not a list";
    EXPECT_EQ(symtab.SymTab[49].arg_count, 1);
    EXPECT_EQ(symtab.SymTab[1].kind, ENTRY_NAMED);
    EXPECT_EQ(symtab.SymTab[48].next, 49) << "one creation chain";
    EXPECT_EQ(symtab.object_type, 54);
    // The Russian counterpart of a type sits 75 rows after the English one, so object is 54 and
    // 129. The same distance links length at 49 with its twin at 124.
    EXPECT_EQ(symtab.object_type_r, 54 + 75);
    EXPECT_EQ(symtab.integer_type, 51);
    EXPECT_EQ(symtab.sequence_type_r, 52 + 75);
    EXPECT_EQ(symtab.atom_type, 66);
    EXPECT_TRUE(IsFeNoValue(symtab.SymTab[1].value));
    Token t = keyfind(CP866("а_если"), -1);
    EXPECT_EQ(t.number, TK_ELSIF);
    EXPECT_EQ(t.entry, 33);
}

// A plain model of the chains is built by tail insertion and compared with the table. Order inside
// a bucket matters because the table must match the model link by link, not just hold the same
// entries.
TEST_F(SymTabTest, CompiledChainsAreThoseOfAppendingEachRow) {
    // The chains as appending row after row to the end of its bucket makes them.
    std::vector<int> head(NBUCKETS + 1, 0), next(KEYLIST_ROWS + 1, 0);
    for (int row = 1; row <= KEYLIST_ROWS; row++) {
        int h = hashfn(keylist[row].name);
        EXPECT_EQ(symtab.SymTab[row].hash, h) << keylist[row].name;
        if (head[h] == 0) {
            head[h] = row;
        } else {
            // Walking to the tail keeps lower rows ahead of higher ones; inserting at the head
            // would reverse each shared bucket.
            int p = head[h];
            while (next[p] != 0) p = next[p];
            next[p] = row;
        }
    }
    for (int h = 1; h <= NBUCKETS; h++) EXPECT_EQ(symtab.buckets[h], head[h]) << "bucket " << h;
    for (int row = 1; row <= KEYLIST_ROWS; row++) {
        EXPECT_EQ(symtab.SymTab[row].hash_next, next[row]) << keylist[row].name;
        EXPECT_EQ(symtab.SymTab[row].next, row < KEYLIST_ROWS ? row + 1 : 0);
        // Getting the row's own number back also shows that no earlier row in the chain carries
        // the same name.
        Token t = keyfind(keylist[row].name, -1);
        EXPECT_EQ(t.entry, row) << keylist[row].name;
        EXPECT_EQ(t.number, keylist[row].token) << keylist[row].name;
    }
}

TEST_F(SymTabTest, EntriesStayInPlaceAcrossChunksAndCompilations) {
    // The reference is taken before the table grows. If storage were reallocated on growth, it
    // would dangle, and so would any sym_entry reference held across a NewEntry call.
    sym_entry &first = symtab.SymTab[1];
    std::vector<int> made;
    // These entries name bucket 1 as their hash but are not put in any bucket, so they exercise
    // storage alone and leave lookups untouched.
    for (int i = 0; i < 1000; i++) made.push_back(NewEntry("n" + std::to_string(i), 0, SCOPE_LOCAL, TK_VARIABLE, 1, 0, 0));
    EXPECT_EQ(&first, &symtab.SymTab[1]) << "appending moves no entry";
    for (int i = 0; i < 1000; i++) EXPECT_EQ(symtab.SymTab[made[i]].name, "n" + std::to_string(i));
    EXPECT_EQ(SymTabLength(), KEYLIST_ROWS + 1000);
    size_t walked = 0;
    for (const sym_entry &e : symtab.SymTab) EXPECT_EQ(&e, &symtab.SymTab[walked++]);
    EXPECT_EQ(walked, symtab.SymTab.size()) << "a range-for walks every entry in order";
    // Initialising again must drop the 1000 added entries and restore the built-in rows under
    // their old numbers.
    InitSymTab();
    EXPECT_EQ(SymTabLength(), KEYLIST_ROWS);
    EXPECT_EQ(symtab.SymTab[49].name, "length");
    EXPECT_EQ(symtab.SymTab[KEYLIST_ROWS].name, "_toplevel_");
}

TEST_F(SymTabTest, BuiltinsStayBehindUserDeclarations) {
    // A user name in the same bucket as a built-in goes in front of it.
    int h = hashfn("length");
    // "other" is given the bucket of "length" whatever its own hash would be. This forces a
    // collision, so keyfind has to compare names and step past the first entry.
    int e = NewEntry("other", 0, SCOPE_LOCAL, TK_VARIABLE, h, symtab.buckets[h], 0);
    symtab.buckets[h] = e;
    EXPECT_EQ(keyfind("length", -1).entry, 49);
    int last = symtab.buckets[h];
    while (symtab.SymTab[last].hash_next) last = symtab.SymTab[last].hash_next;
    // Following the chain to its end must arrive at a keylist row, which shows that the user entry
    // was added in front and did not cut the built-ins off.
    EXPECT_LE(last, KEYLIST_ROWS);
}

TEST_F(SymTabTest, GlobalOfTwoFilesIsAmbiguousElsewhere) {
    use_files(3);
    int x2 = declare("x", SCOPE_GLOBAL, 1);
    int x3 = declare("x", SCOPE_GLOBAL, 2);
    // File 3 declares no x of its own, so neither global has precedence and the lookup makes an
    // ambiguous entry. The candidates are listed newest first, following the chain.
    reader.current_file_no = 3;
    Token t = keyfind("x", -1);
    EXPECT_EQ(t.number, TK_VARIABLE);
    EXPECT_EQ(symtab.SymTab[t.entry].scope, SCOPE_AMBIGUOUS);
    EXPECT_EQ(symtab.dup_globals, (std::vector<int>{x3, x2}));
    EXPECT_EQ(symtab.buckets[hashfn("x")], t.entry) << "the new entry heads the bucket";
    // A later lookup of the same name finds that entry at once.
    EXPECT_EQ(keyfind("x", -1).entry, t.entry);
    // The ambiguous entry is met before the two globals, so the second lookup gathers no
    // candidates. The list describes the latest lookup only.
    EXPECT_TRUE(symtab.dup_globals.empty());
}

TEST_F(SymTabTest, GlobalIsFoundInItsOwnFileAndAloneElsewhere) {
    use_files(3);
    int x1 = declare("x", SCOPE_GLOBAL, 1);
    int x2 = declare("x", SCOPE_GLOBAL, 2);
    reader.current_file_no = 1;
    // Although the x of file 2 is nearer the head of the chain, file 1 gets its own; a match in
    // the current file outranks chain order.
    EXPECT_EQ(keyfind("x", -1).entry, x1);
    reader.current_file_no = 2;
    EXPECT_EQ(keyfind("x", -1).entry, x2);
    // One global of another file is simply found.
    int y1 = declare("y", SCOPE_GLOBAL, 1);
    reader.current_file_no = 3;
    Token t = keyfind("y", -1);
    EXPECT_EQ(t.entry, y1);
    // A single foreign global is recorded as a candidate too, so a non-empty dup_globals does not
    // by itself mean ambiguity.
    EXPECT_EQ(symtab.dup_globals, std::vector<int>{y1});
    // A local of another file is invisible.
    declare("z", SCOPE_LOCAL, 1);
    // A failed lookup still returns an entry, with SCOPE_UNDEFINED. Callers have to test the scope
    // rather than compare the entry number with 0.
    EXPECT_EQ(symtab.SymTab[keyfind("z", -1).entry].scope, SCOPE_UNDEFINED);
}

TEST_F(SymTabTest, GlobalHidesBuiltinButNotItsRussianTwin) {
    use_files(2);
    int f = declare("length", SCOPE_GLOBAL, 1, TK_FUNC_NAME);
    reader.current_file_no = 2;
    Token t = keyfind("length", -1);
    EXPECT_EQ(t.number, TK_FUNC_NAME);
    EXPECT_EQ(t.entry, f);
    // Hiding works by spelling: the Russian name is a separate entry with the same opcode, so a
    // user's "length" leaves it reachable.
    t = keyfind(CP866("длина"), -1);
    EXPECT_EQ(t.entry, 124);
    EXPECT_EQ(symtab.SymTab[t.entry].opcode, OP_LENGTH);
    // Two such globals: the built-in is still hidden, the name is ambiguous.
    declare("length", SCOPE_GLOBAL, 3, TK_FUNC_NAME);
    EXPECT_EQ(symtab.SymTab[keyfind("length", -1).entry].scope, SCOPE_AMBIGUOUS);
}

TEST_F(SymTabTest, QualifiedLookupTakesOnlyThatFilesGlobals) {
    use_files(3);
    int g = declare("v", SCOPE_GLOBAL, 2);
    declare("w", SCOPE_LOCAL, 2);
    reader.current_file_no = 1;
    // The second argument selects the file to search, regardless of the current file being 1. A
    // qualified lookup sees neither that file's locals nor the built-ins.
    EXPECT_EQ(keyfind("v", 2).entry, g);
    EXPECT_EQ(symtab.SymTab[keyfind("v", 3).entry].scope, SCOPE_UNDEFINED);
    EXPECT_EQ(symtab.SymTab[keyfind("w", 2).entry].scope, SCOPE_UNDEFINED);
    EXPECT_EQ(symtab.SymTab[keyfind("length", 2).entry].scope, SCOPE_UNDEFINED) << "built-ins are no file's globals";
}

TEST_F(SymTabTest, IntegerLiteralCacheKeepsTenAfterTwentyOne) {
    std::vector<int> first(22);
    for (int i = 1; i <= 20; i++) first[i] = NewIntSym(i);
    for (int i = 1; i <= 20; i++) EXPECT_EQ(NewIntSym(i), first[i]) << i;
    EXPECT_EQ(symtab.lastintval.size(), 20u);
    // After the trim the cache holds 21 down to 12. That makes 12 the oldest value still shared
    // and 11 the newest one forgotten.
    first[21] = NewIntSym(21);  // the 21st: the cache drops to the 10 newest
    EXPECT_EQ(symtab.lastintval.size(), 10u);
    EXPECT_EQ(symtab.lastintval.front(), 21);
    EXPECT_EQ(NewIntSym(12), first[12]);
    EXPECT_NE(NewIntSym(11), first[11]) << "an older integer gets a new entry";
    // Falling out of the cache only ends sharing; the entry for 5 stays valid in the table for
    // code that already refers to it.
    EXPECT_EQ(symtab.SymTab[first[5]].mode, MODE_CONSTANT);
    EXPECT_EQ(symtab.SymTab[first[5]].value, 5);
    EXPECT_EQ(symtab.SymTab[first[5]].kind, ENTRY_SHORT);
    // 7 has left the cache by now, so whichever call runs first makes a new entry and the other
    // finds it. The result does not depend on the order of evaluation.
    EXPECT_EQ(NewIntSym(7.9), NewIntSym(7)) << "a double is truncated";
}

TEST_F(SymTabTest, StringAndDoubleLiteralsShareTwentyDeep) {
    int a = NewStringSym(std::string_view("a"));
    int half = NewDoubleSym(0.5);
    EXPECT_EQ(NewStringSym(std::string_view("a")), a);
    EXPECT_EQ(NewDoubleSym(0.5), half);
    // literal_init heads a list of literals linked through next, newest or most recently found
    // first. Here it reads half, then a, and the next hit on "a" swaps them.
    EXPECT_EQ(symtab.literal_init, half);
    EXPECT_EQ(NewStringSym(std::string_view("a")), a);
    EXPECT_EQ(symtab.literal_init, a) << "a hit moves to the front";
    EXPECT_EQ(symtab.SymTab[a].next, half);
    // 19 newer literals: "a" is 20th and still found (and moved to the front).
    for (int i = 0; i < 19; i++) NewDoubleSym(100.0 + i);
    // This hit also resets the position of "a" to first, so the next loop needs a full 20 new
    // literals to push it out of reach.
    EXPECT_EQ(NewStringSym(std::string_view("a")), a);
    // 20 newer ones: "a" is 21st, beyond the search, so it is made again.
    for (int i = 0; i < 20; i++) NewStringSym(std::string_view("s" + std::to_string(i)));
    int again = NewStringSym(std::string_view("a"));
    EXPECT_NE(again, a);
    // Type must match: the string {1} is not the double 1.0, nor the reverse.
    s1 *block = NewS1(1);
    Elems(block)[1] = 1;
    object one = MakeSeq(block);
    int seq = NewStringSym(one);
    int dbl = NewDoubleSym(1.0);
    EXPECT_NE(seq, dbl);
    EXPECT_TRUE(IsDouble(symtab.SymTab[dbl].value));
    // The double 1.0 now heads the list, so the search must pass over it by type and go on to the
    // sequence behind it.
    EXPECT_EQ(NewStringSym(one), seq);
    DeRefDS(one);
    EXPECT_TRUE(IsSequence(symtab.SymTab[seq].value)) << "the table keeps its own reference";
}

TEST_F(SymTabTest, TemporariesAreReused) {
    // Clearing the counter lets the test count only the temporaries it makes itself.
    symtab.temps_allocated = 0;
    int t1 = NewTempSym();
    int t2 = NewTempSym();
    EXPECT_NE(t1, t2);
    EXPECT_EQ(symtab.temps_allocated, 2);
    EXPECT_EQ(symtab.SymTab[symtab.TopLevelSub].temp_list, t2);
    EXPECT_EQ(symtab.SymTab[t2].next, t1);
    EXPECT_EQ(symtab.SymTab[t1].mode, MODE_TEMP);
    // For a temporary, scope serves as the in-use mark: 1 while taken, 0 once free.
    EXPECT_EQ(symtab.SymTab[t1].scope, 1);
    symtab.SymTab[t1].scope = 0;  // freed
    // A usage other than the default is planted so that the reset on reuse can be seen.
    symtab.SymTab[t1].usage = TYPE_INTEGER;
    // t2 heads the list but is still taken, so the search goes on to t1. Reuse resets usage and
    // value and leaves temps_allocated at 2.
    EXPECT_EQ(NewTempSym(), t1);
    EXPECT_EQ(symtab.SymTab[t1].usage, TYPE_OBJECT);
    EXPECT_TRUE(IsFeNoValue(symtab.SymTab[t1].value));
    EXPECT_EQ(symtab.temps_allocated, 2);
}

TEST_F(SymTabTest, HideUnlinksOnceAndOnlyOnce) {
    int a = declare("a", SCOPE_LOCAL, 1);
    int h = hashfn("a");
    // Placing b in front of a makes the first Hide unlink from the middle of the chain, while
    // Hide(b) later covers the case where the bucket head itself must change.
    int b = NewEntry("b_in_same_bucket", 0, SCOPE_LOCAL, TK_VARIABLE, h, symtab.buckets[h], 0);
    symtab.buckets[h] = b;
    Hide(a);
    EXPECT_EQ(symtab.buckets[h], b);
    EXPECT_NE(symtab.SymTab[b].hash_next, a);
    std::vector<int> chain;
    for (int p = symtab.buckets[h]; p; p = symtab.SymTab[p].hash_next) chain.push_back(p);
    // Hiding twice must be harmless, since a hidden entry is no longer on the chain and there is
    // no predecessor to relink.
    Hide(a);  // already hidden: nothing changes
    std::vector<int> again;
    for (int p = symtab.buckets[h]; p; p = symtab.SymTab[p].hash_next) again.push_back(p);
    EXPECT_EQ(chain, again);
    Hide(b);  // the head
    EXPECT_EQ(symtab.buckets[h], symtab.SymTab[b].hash_next);
    EXPECT_EQ(symtab.SymTab[keyfind("a", -1).entry].scope, SCOPE_UNDEFINED);
}

TEST_F(SymTabTest, LintWarningsAsSymbolsLeaveView) {
    file_name.assign({"", "dir/prog.ex"});
    // function f(integer p, integer q) with privates v and w
    int f = declare("f", SCOPE_LOCAL, 1, TK_FUNC_NAME);
    ExtendToRoutine(f);
    // With two arguments, var_number 0 and 1 are parameters and 2 and up are private variables,
    // which decides the wording of a warning.
    symtab.SymTab[f].arg_count = 2;
    int p = declare("p", SCOPE_PRIVATE, 1);
    int q = declare("q", SCOPE_PRIVATE, 1);
    int v = declare("v", SCOPE_PRIVATE, 1);
    int w = declare("w", SCOPE_PRIVATE, 1);
    // A parameter counts as used only when it is read, so p is reported despite being written, and
    // q is not.
    symtab.SymTab[p].var_number = 0, symtab.SymTab[p].usage = USAGE_WRITTEN;
    symtab.SymTab[q].var_number = 1, symtab.SymTab[q].usage = USAGE_WRITTEN | USAGE_READ;
    // Private variables are judged the other way: v is read but not written and gets a warning,
    // whereas w, written but not read, passes silently.
    symtab.SymTab[v].var_number = 2, symtab.SymTab[v].usage = USAGE_READ;
    symtab.SymTab[w].var_number = 3, symtab.SymTab[w].usage = USAGE_WRITTEN;
    // ExitScope handles the privates of CurrentSub, so f has to be current for the call. The top
    // level is put back before the file's locals are examined.
    parsing.CurrentSub = f;
    ExitScope();
    parsing.CurrentSub = symtab.TopLevelSub;
    for (int s : {p, q, v, w})
        EXPECT_EQ(symtab.SymTab[keyfind(symtab.SymTab[s].name, -1).entry].scope, SCOPE_UNDEFINED);

    int c = declare("c", SCOPE_LOCAL, 1);
    symtab.SymTab[c].mode = MODE_CONSTANT;
    // A constant that is set but not read is reported as unused, while the variable lv with the
    // same usage is not.
    symtab.SymTab[c].usage = USAGE_WRITTEN;
    int lv = declare("lv", SCOPE_LOCAL, 1);
    symtab.SymTab[lv].usage = USAGE_WRITTEN;
    int unused = declare("unused", SCOPE_LOCAL, 1);
    (void)unused;
    int unread = declare("r", SCOPE_LOCAL, 1);
    symtab.SymTab[unread].usage = USAGE_READ;
    HideLocals();
    // The privates come first because ExitScope ran first. The locals follow in the order they
    // were declared, the reverse of the head-first order used for buckets.
    std::vector<std::string> expected = {
        "Warning: parameter p in f() in prog.ex is not used\n",
        "Warning: private variable v in f() in prog.ex is never assigned a value\n",
        "Warning: local constant c in prog.ex is not used\n",
        "Warning: local variable unused in prog.ex is not used\n",
        "Warning: local variable r in prog.ex is never assigned a value\n",
    };
    EXPECT_EQ(warning_list, expected);
    EXPECT_EQ(symtab.SymTab[keyfind("f", -1).entry].scope, SCOPE_UNDEFINED) << "local routines are hidden too";
}

TEST_F(SymTabTest, WarningsAreKeptOnceAndOnlyWithWarningOn) {
    Warning("%s", "same");
    Warning("%s", "same");
    OpWarning = 0;
    Warning("%s", "silent");
    EXPECT_EQ(warning_list, std::vector<std::string>{"Warning: same\n"});
}

TEST_F(SymTabTest, ManyWarningsKeepTheirOrderAndStayUnique) {
    // Tens of thousands of warnings must not make each new one cost a scan.
    for (int round = 0; round < 2; round++)
        for (int i = 0; i < 50000; i++) Warning("w%d", i);
    // The second round repeats all 50000 texts and adds nothing, and the front and back checks
    // show that first-issue order survives the duplicate test.
    ASSERT_EQ(warning_list.size(), 50000u);
    EXPECT_EQ(warning_list.front(), "Warning: w0\n");
    EXPECT_EQ(warning_list.back(), "Warning: w49999\n");
    // A new compilation empties the list: an old text counts as new again.
    warning_list.clear();
    // The list was cleared directly, with no call to Warning's side, so the duplicate check has to
    // notice that the list is empty. Stale knowledge of "w7" would suppress this one.
    Warning("%s", "w7");
    Warning("%s", "w7");
    EXPECT_EQ(warning_list, std::vector<std::string>{"Warning: w7\n"});
}

// The result starts after the last slash, backslash or colon. A path without one comes back whole,
// and a path ending in one gives an empty name.
TEST_F(SymTabTest, NameExt) {
    EXPECT_EQ(name_ext("a/b/c.ex"), "c.ex");
    EXPECT_EQ(name_ext("c:\\dir\\x.e"), "x.e");
    EXPECT_EQ(name_ext("d:x.e"), "x.e");
    EXPECT_EQ(name_ext("plain"), "plain");
    EXPECT_EQ(name_ext("dir/"), "");
}

TEST_F(SymTabTest, RedefinitionInTheSameFile) {
    open_main("x = 1\n");
    int x = declare("x", SCOPE_LOCAL, 1);
    int other = declare("y", SCOPE_LOCAL, 2);
    DefinedYet(other);                          // another file's: fine
    DefinedYet(keyfind("length", -1).entry);    // a built-in: fine
    // This lookup yields an entry with undefined scope, which must not count as an earlier
    // definition.
    DefinedYet(keyfind("nothing", -1).entry);   // undeclared: fine
    EXPECT_COMPILE_ERROR(DefinedYet(x));
    // Nothing has been scanned yet, so the caret stands in the first column. With no warnings to
    // list, the blank lines before and after that section meet.
    EXPECT_EQ(read_file("ex.err"), "prog.ex:1\nattempt to redefine x\nx = 1\n^\n\n\n");
}

}  // namespace

namespace {

// The compile-error report and the warning listing.
class CompileReportTest : public FrontEndTest {};

TEST_F(CompileReportTest, ReportListsWarningsAndEndsWithABlankLine) {
    open_main("\tx = 1\n");
    Warning("%s", "first");
    Warning("%s", "second");
    Scanner();
    EXPECT_COMPILE_ERROR(CompileErr("%s has not been declared", "x"));
    // The source line's tab is repeated in front of the caret, which keeps it under x at any tab
    // width.
    EXPECT_EQ(read_file("ex.err"),
              "prog.ex:1\nx has not been declared\n\tx = 1\n\t^\n\nWarning: first\nWarning: second\n\n");
}

TEST_F(CompileReportTest, ErrorAtTheEndOfFile) {
    open_main("x\n");
    Scanner();
    EXPECT_EQ(Scanner().number, TK_END_OF_FILE);
    EXPECT_COMPILE_ERROR(CompileErr("%s", "Syntax error - expected to see possibly 'end', not the end of file"));
    EXPECT_EQ(read_file("ex.err"),
              "prog.ex:2\nSyntax error - expected to see possibly 'end', not the end of file\n<end-of-file>\n^\n\n\n");
}

TEST_F(CompileReportTest, BeforeAnyFileThereIsNoLocation) {
    EXPECT_COMPILE_ERROR(CompileErr("%s", "early"));
    EXPECT_EQ(read_file("ex.err"), "early\n");
}

TEST_F(CompileReportTest, ScreenListingPausesEveryTwentyWarnings) {
    for (int i = 1; i <= 45; i++) Warning("w%d", i);
    // The empty first line answers the pause after warning 20 and the q answers the one after 40,
    // so warnings 41 to 45 are not printed. ShowWarnings still returns 45, and the child exits
    // with 2 for any other count.
    write_file("answers", "\nq\n");
    // Screen output and the answers go through files in the child.
    EXPECT_EXIT(
        {
            if (!freopen("answers", "r", stdin) || !freopen("screen", "w", stderr)) abort();
            int n = ShowWarnings(nullptr);
            fflush(stderr);
            exit(n == 45 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    std::string screen = read_file("screen");
    std::string expected;
    for (int i = 1; i <= 40; i++) {
        expected += "Warning: w" + std::to_string(i) + "\n";
        if (i % 20 == 0) expected += "\nPress Enter to continue, q to quit\n\n";
    }
    EXPECT_EQ(screen, expected) << "Enter after the 20th, q after the 40th";
}

TEST_F(CompileReportTest, CompileErrorWaitsForEnterAfterTheWarnings) {
    open_main("x\n");
    Warning("%s", "one");
    Scanner();
    // Standard input is at end of file, so the wait for Enter finishes at once and the child can
    // exit.
    EXPECT_EXIT(
        {
            if (!freopen("/dev/null", "r", stdin) || !freopen("screen", "w", stderr)) abort();
            CompileErr("%s", "bad");
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(read_file("screen"), "prog.ex:1\nbad\nx\n^\n\nWarning: one\n\nPress Enter\n");
}

TEST_F(CompileReportTest, UnwritableReportFile) {
    // A directory with the report's name makes opening it for writing fail, even for a user whom
    // file permissions would not stop.
    std::filesystem::create_directory("ex.err");
    open_main("x\n");
    // The error itself first, then why it has no report.
    EXPECT_EXIT(
        {
            if (!freopen("/dev/null", "r", stdin)) abort();
            CompileErr("%s", "bad");
        },
        ::testing::ExitedWithCode(1), "^prog\\.ex:1\nbad\nx\n\\^\n\nCan't create error message file: ex\\.err\n$");
}

}  // namespace

namespace {

TEST_F(CompileReportTest, InternalErrorEndsAsARunTimeFailure) {
    open_main("x\n");
    EXPECT_EXIT(
        {
            if (!freopen("/dev/null", "r", stdin) || !freopen("screen", "w", stderr)) abort();
            InternalErr("%s", "Scanner()");
        },
        ::testing::ExitedWithCode(1), "");
    std::string screen = read_file("screen");
    // The 55 characters cover the message, the prompt and the F that begins the run-time failure's
    // own output; the rest of that text is checked only for its cause.
    EXPECT_EQ(screen.substr(0, 55), "Internal Error at prog.ex:1 - Scanner()\n\nPress Enter\n\nF");
    EXPECT_NE(screen.find("divide by 0"), std::string::npos);
}

TEST_F(SymTabTest, HashOfAVeryLongName) {
    std::string name(5000000, 'a');
    name.back() = 'b';
    // The length term makes the sum about 5 million, and the two multiplications by 64 raise it to
    // about 20.6 billion. That exceeds 32 bits, and wrapping there would change the remainder,
    // hence the 64-bit arithmetic.
    uint64_t v = (uint64_t)'b' * 256 + 'a' * 2 + name.size();
    v = (v * 64 + 'a') * 64 + 'a';
    EXPECT_EQ(hashfn(name), (int)(v % 2003 + 1));
}

}  // namespace
