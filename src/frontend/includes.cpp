// `include`: reading the statement, finding the file, refusing one already in
// the program, and stacking the including file's state.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "frontend/compile_errors.h"
#include "frontend/globals.h"
#include "frontend/name_index.h"
#include "frontend/scanner.h"
#include "frontend/source_encoding.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"
#include "values/cp866.h"
#include "values/utf8.h"

namespace {

[[noreturn]] COLD void bad_include_as() { CompileErr("improper syntax for include-as"); }

bool is_blank(int c) { return c == ' ' || c == '\t'; }

// The interpreter's own library: <dir of the executable>/../share/ostrune/include
// once installed; in a build tree, where that does not exist, the source
// tree's include/ named at build time.
const std::string &library_dir() {
    // Worked out on the first call and kept for the rest of the run. An executable /usr/bin/x
    // gives /usr/bin/../share/ostrune/include.
    static const std::string dir = [] {
        char exe[4096];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0) {
            // readlink adds no terminating zero, so the string is built from the returned length.
            std::string path(exe, (size_t)n);
            std::string installed = path.substr(0, path.rfind('/')) + "/../share/ostrune/include";
            struct stat st;
            if (stat(installed.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return installed;
        }
        return std::string(OSTRUNE_SOURCE_INCLUDE);
    }();
    return dir;
}

// The character returned has already been consumed; a caller that has no use for it must call
// ungetch.
int skip_blanks() {
    int c;
    do c = getch();
    while (is_blank(c));
    return c;
}

// A source file is a readable regular file. Devices and pipes are refused:
// one like /dev/zero never ends a line or the file, and reading it would
// never finish.
FILE *open_source(const std::string &path) {
    // The overlay hook, when set, is asked first, and what it returns skips the regular-file test
    // below. A null answer falls back to the disk.
    if (OpenOverlay)
        if (FILE *overlay = OpenOverlay(path)) return overlay;
    FILE *f = fopen(path.c_str(), "r");
    if (!f) return nullptr;
    struct stat st;
    // Tests the handle already open, so the answer is about the very file that will be read, even
    // if the path changes meanwhile.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        fclose(f);
        return nullptr;
    }
    return f;
}

// What the directory listing tells of a file: its attributes, size and time.
// Two paths that cannot be listed compare equal, as their listings would.
bool same_directory_information(const std::string &a, const std::string &b) {
    struct stat sa, sb;
    bool ok_a = stat(a.c_str(), &sa) == 0;
    bool ok_b = stat(b.c_str(), &sb) == 0;
    if (!ok_a || !ok_b) return ok_a == ok_b;
    // Besides size and time, only the file type and the owner's write permission count; other mode
    // bits may differ.
    return sa.st_size == sb.st_size && sa.st_mtime == sb.st_mtime &&
           (sa.st_mode & (S_IFMT | S_IWUSR)) == (sb.st_mode & (S_IFMT | S_IWUSR));
}

}  // namespace

// Parses the rest of the statement and leaves the result in reader: new_include_name,
// new_include_bands and new_include_space. No file is opened here; IncludePush does that from
// these fields.
void IncludeScan() {
    int c = skip_blanks();
    std::string name;
    name_band_chars bands;
    // A character CP866 lacks keeps its place in the name (see path_open).
    auto add = [&](int byte) {
        // The true character is stored with its offset in the name, taken before the byte is
        // appended: after "ab" it is 2. path_open needs these pairs to rebuild the name as
        // written.
        if (byte == BAND_CHAR_PLACEHOLDER && !reader.line_bands.empty())
            if (int32_t band = band_char_at(reader.bp - 1)) bands.emplace_back(name.size(), band);
        name.push_back((char)byte);
    };
    if (c == '"') {
        // The line end and the file end also stop the loop, so a missing quote is caught just
        // below instead of running into the next line.
        for (c = getch(); c != '\n' && c != '\r' && c != '"' && c != END_OF_FILE_CHAR; c = getch()) {
            if (c == '\\') c = EscapeChar(getch());
            add(c);
        }
        if (c != '"') CompileErr("missing closing quote on file name");
    } else {
        // Without quotes a backslash is an ordinary character and the first blank ends the name.
        // The character that ended it is given back, as it may be the line end.
        for (; !is_blank(c) && c != '\n' && c != '\r' && c != END_OF_FILE_CHAR; c = getch()) add(c);
        ungetch();
    }
    if (name.empty()) CompileErr("file name is missing");
    reader.new_include_name = name;
    reader.new_include_bands = std::move(bands);

    c = skip_blanks();
    // Zero means no namespace; without the reset, one from an earlier include would be bound to
    // this file.
    reader.new_include_space = 0;
    // The casts matter: CP866 Cyrillic letters lie above 127 and could be negative as plain char,
    // never matching what getch returns.
    const int ka = (unsigned char)CP866("к")[0];
    const int cyrillic_a = (unsigned char)CP866("а")[0];
    // The word is matched letter by letter in both spellings, "as" and "как": first a or к, then s
    // or а, then a blank or the final к.
    if (c == 'a' || c == ka) {
        c = getch();
        if (c != 's' && c != cyrillic_a) bad_include_as();
        c = getch();
        if (!is_blank(c) && c != ka) bad_include_as();
        c = skip_blanks();
        if (char_class[c] != CC_LETTER) CompileErr("missing namespace qualifier");
        std::string space;
        // Taken before the loop, which moves bp on past the name.
        int space_column = reader.bp - 2;
        for (; id_char[c]; c = getch()) space.push_back((char)c);
        ungetch();
        Token t = keyfind(space, -1);
        if (name_index.recording) NoteName(t.entry, space_column, (int)space.size());
        // Only a plain identifier may become a namespace; keywords are among the tokens refused
        // here.
        if (t.number != TK_VARIABLE && t.number != TK_FUNC_NAME && t.number != TK_TYPE_NAME &&
            t.number != TK_PROC_NAME)
            CompileErr("a new namespace identifier is expected here");
        // The declaration may return a different entry from t.entry, so the result is what must be
        // kept: IncludePush stores the file number in it.
        reader.new_include_space = NameSpace_declaration(t.entry);
        NoteDeclared(t.entry, reader.new_include_space, 0);
    } else {
        ungetch();
    }
    // Only a request; IncludePush clears the flag when it carries the include out.
    reader.start_include = 1;
}

// Returns the entry that now stands for the namespace. Its value is not set here; IncludePush
// fills in the file number once that is known.
int NameSpace_declaration(int entry) {
    DefinedYet(entry);
    int s = entry;
    // A global or built-in entry has to keep its meaning for other files, so a new entry is placed
    // at the head of its hash chain, in front of the old one. Otherwise the entry itself is turned
    // into the namespace.
    if (symtab.SymTab[s].scope == SCOPE_GLOBAL || symtab.SymTab[s].scope == SCOPE_BUILTIN) {
        int h = symtab.SymTab[s].hash;
        std::string name = symtab.SymTab[s].name;
        s = NewEntry(name, 0, 0, TK_VARIABLE, h, symtab.buckets[h], 0);
        symtab.buckets[h] = s;
    }
    symtab.SymTab[s].scope = SCOPE_LOCAL;
    symtab.SymTab[s].mode = MODE_CONSTANT;
    symtab.SymTab[s].token = TK_NAMESPACE;
    return s;
}

// Opens the file, then either drops it as already included or makes it the current source. The
// order matters: path_open replaces new_include_name with the path that worked, and the comparison
// below relies on that path.
void IncludePush() {
    reader.start_include = 0;
    FILE *handle = path_open();
    std::string base = name_ext(reader.new_include_name);
    for (int i = file_count(); i >= 1; i--) {
        // Spellings of a path may differ: "lib/a.e" and "./lib/a.e" share the last part and the
        // file information, so the second is not read again.
        if (same_name(base, name_ext(file_name[i])) &&
            same_directory_information(reader.new_include_name, file_name[i])) {
            // Already part of the program: a namespace names the first copy.
            if (reader.new_include_space) symtab.SymTab[reader.new_include_space].value = i;
            fclose(handle);
            return;
        }
    }
    if ((int)reader.IncludeStk.size() >= MAX_INCLUDE_DEPTH) {
        // CompileErr does not return, so the handle must be closed before it.
        fclose(handle);
        CompileErr("includes are nested too deeply");
    }
    // Saved before any of these fields is overwritten. The options are included, so a with or
    // without inside the included file ends with that file; IncludePop restores them all.
    reader.IncludeStk.push_back(include_record{reader.current_file_no, reader.line_number, reader.src_file,
                                               symtab.file_start_sym, OpWarning, OpTrace, OpTypeCheck, OpProfileTime,
                                               OpProfileStatement});
    reader.src_file = handle;
    symtab.file_start_sym = symtab.last_sym;
    if (file_count() >= MAX_FILES) CompileErr("program includes too many files");
    file_name.push_back(reader.new_include_name);
    // Valid only after the push: with the main file alone the list has two entries, the new name
    // makes three, and the number is 2.
    reader.current_file_no = file_count();
    if (reader.new_include_space) symtab.SymTab[reader.new_include_space].value = reader.current_file_no;
    reader.line_number = 0;
}

// Returns 1 when an including file resumes and 0 when the main file itself has ended.
int IncludePop() {
    // Has to come first, while file_start_sym and the current file number still describe the file
    // that is ending.
    HideLocals();
    if (reader.src_file) fclose(reader.src_file);
    reader.src_file = nullptr;
    if (reader.IncludeStk.empty()) return 0;
    // r refers into the stack, so pop_back must wait until every field has been copied.
    const include_record &r = reader.IncludeStk.back();
    reader.current_file_no = r.file_no;
    reader.line_number = r.line_number;
    reader.src_file = r.src_file;
    symtab.file_start_sym = r.file_start_sym;
    OpWarning = r.OpWarning;
    OpTrace = r.OpTrace;
    OpTypeCheck = r.OpTypeCheck;
    OpProfileTime = r.OpProfileTime;
    OpProfileStatement = r.OpProfileStatement;
    reader.IncludeStk.pop_back();
    return 1;
}

// Tries the places in a fixed order, the first that opens winning: the including file's directory,
// the main file's, each QXINC directory, the install directory, the interpreter's library. An
// absolute name is tried only as it stands. Never returns null: failure is a compile error.
FILE *path_open() {
    const std::string name = name_as_written(reader.new_include_name, reader.current_file_no, reader.new_include_bands);
    if (!name.empty() && name[0] == '/') {
        FILE *f = open_source(name);
        if (!f) CompileErr("can't open %s", reader.new_include_name.c_str());
        return f;
    }
    auto try_path = [](const std::string &path) {
        FILE *f = open_source(path);
        // Records where the file was found, so later messages and the duplicate test use the real
        // path. A failed try leaves the name as it was typed.
        if (f) reader.new_include_name = path;
        return f;
    };
    std::string including = CurrentFileName();
    if (FILE *f = try_path(get_file_path(including) + name)) return f;
    if (FILE *f = try_path(main_path + name)) return f;

    const char *qxinc = getenv("QXINC");
    if (qxinc && *qxinc) {
        // The added colon lets the last directory be handled by the same branch as the others.
        // "/a/: /b" gives "/a" and "/b": trailing slashes and blanks around a directory are
        // dropped, and empty items skipped.
        std::string list = std::string(qxinc) + ':';
        std::string dir;
        for (char c : list) {
            if (c == ':') {
                while (!dir.empty() && (dir.back() == ' ' || dir.back() == '\t' || dir.back() == '/')) dir.pop_back();
                if (!dir.empty())
                    if (FILE *f = try_path(dir + '/' + name)) return f;
                dir.clear();
            } else if (dir.empty() && (c == ' ' || c == '\t')) {
                // leading blanks of a directory
            } else {
                dir.push_back(c);
            }
        }
    }
    if (FILE *f = try_path(qxdir + "/include/" + name)) return f;
    if (FILE *f = try_path(library_dir() + '/' + name)) return f;

    std::string shown = NameForMessages(main_path);
    // For the message only: "./" is shown as "." and an empty path also becomes ".".
    if (!shown.empty() && shown.back() == '/') shown.pop_back();
    if (shown.empty()) shown.push_back('.');
    std::string shown_qxdir = NameForMessages(qxdir);
    if (qxinc)
        CompileErr("can't find %s in %s\nor in %s\nor in %s%sinclude", reader.new_include_name.c_str(),
                   shown.c_str(), NameForMessages(qxinc).c_str(), shown_qxdir.c_str(), "/");
    CompileErr("can't find %s in %s\nor in %s%sinclude", reader.new_include_name.c_str(), shown.c_str(),
               shown_qxdir.c_str(), "/");
}

// Keeps the final slash so that a name can be appended directly: "lib/a.e" gives "lib/", and "a.e"
// gives "./".
std::string get_file_path(std::string_view name) {
    size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return "./";
    return std::string(name.substr(0, slash + 1));
}

// Exact comparison of bytes, so upper and lower case differ.
bool same_name(std::string_view a, std::string_view b) { return a == b; }
