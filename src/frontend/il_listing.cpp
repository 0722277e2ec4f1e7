// IL listings of compiled programs.
#include "frontend/il_listing.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"
#include "handoff/opcodes.h"

namespace {

// A file that can't be opened gives "", the same as an empty one, so il_compile can read "ex.err"
// without asking first whether the compilation wrote it.
std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string &path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), (std::streamsize)text.size());
}

// Calls itself for the elements of a sequence, so nested ones come out as nested braces. Appends
// to out and never clears it.
void AppendValue(std::string &out, object v) {
    char buf[64];
    if (IsInt(v)) {
        snprintf(buf, sizeof buf, "%d", v);
        out += buf;
    } else if (IsDouble(v)) {
        double d = DblValue(v);
        // Asked before the number formats, since this marker also passes IsDouble and would
        // otherwise be printed as a number.
        if (IsFeNoValue(v)) {
            out += "NOVALUE";
        } else if (d == std::floor(d) && std::fabs(d) < 1e15) {
            snprintf(buf, sizeof buf, "%.1f", d);
            out += buf;
        } else {
            snprintf(buf, sizeof buf, "%.15g", d);
            out += buf;
        }
    } else if (IsSequence(v)) {
        s1 *s = SeqPtr(v);
        // An empty sequence starts as not text and so prints as {}. One element outside 32..126,
        // or a double quote, turns the whole sequence to braces: {65,66} prints as "AB", but
        // {65,34} as {65,34}.
        bool text = s->length > 0;
        for (int i = 1; i <= s->length && text; i++) {
            object e = Elems(s)[i];
            text = IsInt(e) && e >= 32 && e < 127 && e != '"';
        }
        if (text) {
            out += '"';
            for (int i = 1; i <= s->length; i++) out += (char)Elems(s)[i];
            out += '"';
        } else {
            out += '{';
            for (int i = 1; i <= s->length; i++) {
                if (i > 1) out += ',';
                AppendValue(out, Elems(s)[i]);
            }
            out += '}';
        }
    } else {
        out += "?";
    }
}

// Lists the code of one routine into out. The code is held by reference, so the word list must
// outlive the lister.
struct RoutineLister {
    const word_list &code;
    std::map<int, int> temp_number;  // temporary entry -> its number in creation order
    std::string out;

    RoutineLister(int routine, const word_list &c) : code(c) {
        std::vector<int> chain;
        // The chain leads from the newest temporary to the oldest, so it is collected first and
        // numbered backwards: entries 30, 20, 10 become t3, t2, t1. The size limit ends the walk
        // even if the links form a loop.
        for (int t = symtab.SymTab[routine].temp_list; t != 0 && chain.size() < 100000; t = symtab.SymTab[t].next)
            chain.push_back(t);
        int k = 1;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) temp_number[*it] = k++;
    }

    void Symbol(int s) {
        out += ' ';
        // A word that is no entry number, such as 0 for no symbol, is printed as it stands; SymTab
        // must not be indexed with it.
        if (s <= 0 || s > SymTabLength()) {
            out += std::to_string(s);
            return;
        }
        const sym_entry &e = symtab.SymTab[s];
        if (e.mode == MODE_TEMP) {
            auto it = temp_number.find(s);
            // A temporary absent from this routine's chain shows as "t?" with its entry number, so
            // a stray operand stands out in the listing.
            out += it != temp_number.end() ? "t" + std::to_string(it->second) : "t?" + std::to_string(s);
        } else if (e.kind == ENTRY_SHORT) {
            AppendValue(out, e.value);
        } else {
            out += e.name;
        }
    }

    // Word at 1-based position p, or 0 past the end.
    int Word(size_t p) const { return p >= 1 && p <= code.size() ? code[p - 1] : 0; }

    // Steps from instruction to instruction by computed length, so a wrong length would make
    // operands read as opcodes from there on.
    void List() {
        size_t p = 1;
        while (p <= code.size()) {
            int op = code[p - 1];
            out += std::to_string(p);
            out += ' ';
            // An unknown opcode has no known length; moving on by one word keeps the loop
            // advancing to the end.
            if (op < 1 || op > MAX_OPCODE) {
                out += "?" + std::to_string(op) + "\n";
                p++;
                continue;
            }
            out += opcode_info[op].name;
            int first = Word(p + 1);
            int call_words = 0;
            // A call's length depends on the routine called, which its first operand names. That
            // operand is range-checked before it indexes the symbol table.
            if (op == OP_CALL_ROUTINE && first > 0 && first <= SymTabLength())
                call_words = call_operand_words(symtab.SymTab[first].arg_count, symtab.SymTab[first].token);
            int len = instruction_length(op, first < 0 ? 0 : first, call_words);
            for (int k = 1; k < len; k++) {
                int w = Word(p + k);
                switch (operand_kind(op, k)) {
                case 'S': Symbol(w); break;
                case 'J': out += " @" + std::to_string(w); break;
                default: out += ' ' + std::to_string(w); break;
                }
            }
            out += '\n';
            // len counts the opcode word too: an instruction of length 3 at position 7 has its
            // operands at 8 and 9, and the next starts at 10.
            p += len;
        }
    }
};

// Entries without code add nothing, so callers may pass a routine that has none.
void ListRoutine(std::string &out, int r) {
    const sym_entry &e = symtab.SymTab[r];
    if (!e.code) return;
    out += "routine " + e.name + "\n";
    RoutineLister lister(r, *e.code);
    lister.List();
    out += lister.out;
    out += "lines";
    if (e.line_table)
        for (int32_t w : *e.line_table) out += ' ' + std::to_string(w);
    out += "\n";
}

// A compilation that is never handed to the executor gives back what its
// tables hold in the object region: the one reference the table keeps to
// each literal, and the text kept for traced and profiled lines. Without
// this every compilation in a process would leave its literals behind.
void release_compilation() {
    for (sym_entry &e : symtab.SymTab) {
        if (e.kind != ENTRY_SHORT || e.mode != MODE_CONSTANT) continue;
        // FE_NOVALUE is a shared marker and not a counted literal, so its reference is left alone.
        // Zeroing the value afterwards keeps a second pass from releasing the same literal again.
        if (IsBlock(e.value) && e.value != FE_NOVALUE) DeRef1(e.value);
        e.value = 0;
    }
    for (char *chunk : reader.all_source) EFree(chunk);
    reader.all_source.clear();
    reader.current_source_next = SOURCE_CHUNK;
}

}  // namespace

// Reads the live symbol table, so it has to run before release_compilation, which zeroes the
// literals it prints.
std::string il_listing() {
    std::string out;
    ListRoutine(out, symtab.TopLevelSub);
    for (int i = 1; i <= SymTabLength(); i++) {
        const sym_entry &e = symtab.SymTab[i];
        if (i != symtab.TopLevelSub && e.kind == ENTRY_ROUTINE && e.scope != SCOPE_BUILTIN) ListRoutine(out, i);
    }
    return out;
}

// Changes process-wide state while it works: the current directory, file_name, main_path and
// qxdir. Only the directory is put back. The status stays -1 unless the compilation is reached.
il_result il_compile(std::string_view source) {
    il_result result{-1, "", "", ""};
    const char *tmp = getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrune_il_XXXXXX";
    // mkdtemp replaces the X's inside dir itself, so from here on dir holds the real name.
    if (!mkdtemp(dir.data())) return result;
    WriteFile(dir + "/prog.ex", source);
    // The compilation finds its main file, and writes "ex.err", in the
    // working directory.
    char *old_cwd = getcwd(nullptr, 0);
    if (!old_cwd || chdir(dir.c_str()) != 0) {
        free(old_cwd);
        return result;
    }
    InitEMalloc();
    // The empty entry 0 makes "prog.ex" file number 1, as ParseProgram expects of the main file.
    file_name.assign({"", "prog.ex"});
    main_path = "./";
    qxdir = dir;
    if (FILE *main_file = fopen("prog.ex", "rb")) {
        bool compiled = ParseProgram(main_file);
        result.status = compiled ? 0 : 1;
        // The listing and the error text must be taken now: the tables are released next and the
        // files deleted further down.
        if (compiled) result.listing = il_listing();
        result.ex_err = ReadFile("ex.err");
        for (const std::string &w : warning_list) result.warnings += w;
        release_compilation();
    }
    // A failed return to the old directory overrides even a successful compile, as the caller
    // would go on in the wrong place.
    if (chdir(old_cwd) != 0) result.status = -1;
    free(old_cwd);
    // rmdir removes only an empty directory, so both files go first. After a clean compile
    // "ex.err" may not exist, and that failed unlink is ignored.
    for (const char *f : {"/prog.ex", "/ex.err"}) unlink((dir + f).c_str());
    rmdir(dir.c_str());
    return result;
}

// The heading must fill a whole line, at the start of the listing or after a newline, so asking
// for "f" does not find "routine f2".
std::string il_routine(const std::string &listing, std::string_view name) {
    std::string heading = "routine " + std::string(name) + "\n";
    size_t start = listing.rfind(heading, 0) == 0 ? 0 : listing.find("\n" + heading);
    if (start == std::string::npos) return "";
    // find stopped at the newline before the heading; step over it.
    if (start != 0) start += 1;
    // Instruction lines begin with a position number, so the first line starting with "lines"
    // closes this block.
    size_t lines = listing.find("\nlines", start);
    if (lines == std::string::npos) return "";
    size_t end = listing.find('\n', lines + 1);
    return listing.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

std::string il_code(const std::string &listing, std::string_view name) {
    std::string block = il_routine(listing, name);
    if (block.empty()) return "";
    size_t first = block.find('\n') + 1;
    // Searched from the end, because a name or string in the instructions may contain "lines" too,
    // while the line table after it holds only numbers.
    size_t lines = block.rfind("lines");
    return block.substr(first, lines - first);
}
