// Compiling a document in-process, quietly, and keeping what the editor asks about.
#include "lsp/program_model.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/keywords.h"
#include "frontend/source_encoding.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"
#include "frontend/tokens.h"
#include "values/object.h"

namespace {

// Runs the compiler's front end inside this process and turns its global tables into a
// self-contained program_model. CompileModel installs the hooks, parses, copies diagnostics,
// texts, occurrences and symbols, and only then releases what the front end holds; twins are
// worked out last, from the copy alone. The parser reaches open documents through open_overlay, a
// plain function with no context argument, which is why the documents are passed through this
// pointer. As all of this state is global, two compilations must not overlap. The query methods
// further down read nothing but the finished model.
const open_documents *overlays = nullptr;  // during CompileModel

// A stream that reads the text back (one byte to spare: fmemopen ends its
// contents with a 0 byte).
FILE *text_stream(const std::string &text) {
    // With a null buffer fmemopen allocates its own memory and frees it on fclose, so the stream
    // does not depend on the lifetime of `text`.
    FILE *f = fmemopen(nullptr, text.size() + 1, "w+");
    if (!f) return nullptr;
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    return f;
}

FILE *open_overlay(const std::string &path) {
    if (!overlays) return nullptr;
    // The keys are absolute normalized paths, so the path the compiler asks for is brought to the
    // same form before the lookup. Null means that no open document stands in for the file.
    auto it = overlays->find(NormalPath(path));
    return it == overlays->end() ? nullptr : text_stream(it->second);
}

// Files on disk read again only when they change (the library, mostly).
struct disk_copy {
    time_t mtime;
    off_t size;
    std::string bytes;
};
std::map<std::string, disk_copy> disk_cache;

// A cached copy is used only while both modification time and size match the disk. A missing file,
// or something that is not a regular file, reads as empty text and is not cached.
std::string file_bytes(const std::string &path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    auto it = disk_cache.find(path);
    if (it != disk_cache.end() && it->second.mtime == st.st_mtime && it->second.size == st.st_size)
        return it->second.bytes;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    disk_cache[path] = disk_copy{st.st_mtime, st.st_size, s.str()};
    return s.str();
}

// A compilation that is never handed to the executor gives back what it
// holds in the object region: one reference to each literal and constant
// value of the table, and the text kept for traced and profiled lines.
void release_compilation() {
    for (sym_entry &e : symtab.SymTab) {
        // Only sequences and doubles are counted references. The front end's no-value marker also
        // passes IsDouble, so it is ruled out before DeRef1. Clearing the value afterwards keeps a
        // later pass from dropping the same reference twice.
        object v = e.value;
        if (IsSequence(v) || (IsDouble(v) && !IsFeNoValue(v))) DeRef1(v);
        e.value = 0;
    }
    for (char *chunk : reader.all_source) EFree(chunk);
    reader.all_source.clear();
    reader.current_source_next = SOURCE_CHUNK;
}

// Copies what the table entry itself knows. File, line, column and enclosing routine are left at 0
// here, and CompileModel fills them in from the declaring occurrence.
model_symbol copy_symbol(int entry) {
    const sym_entry &e = symtab.SymTab[(size_t)entry];
    model_symbol s;
    s.entry = entry;
    s.name = e.name;
    s.token = e.token;
    s.scope = e.scope;
    s.constant = e.mode == MODE_CONSTANT;
    s.declared_type = e.declared_type;
    // declared_type is used as an index into the table, so it must lie within 1 to SymTabLength();
    // otherwise type_name stays empty.
    if (e.kind != ENTRY_SHORT && e.declared_type > 0 && e.declared_type <= SymTabLength())
        s.type_name = symtab.SymTab[(size_t)e.declared_type].name;
    if (e.kind == ENTRY_ROUTINE) s.arg_count = e.arg_count;
    s.var_number = e.var_number;
    return s;
}

// A routine without a comment of its own, right after one with a comment
// and as many parameters, is its twin.
void find_twins(program_model &model) {
    // The ordered key makes the loop below visit routines file by file and from top to bottom, so
    // `before` is the nearest one above. last_line must already be filled in, since routines
    // without it are left out.
    std::map<std::pair<int, int>, const model_symbol *> routines;  // (file, line) -> routine
    for (const auto &[entry, s] : model.symbols)
        if (s.is_routine() && s.file_no > 0 && s.routine == 0 && s.last_line > 0) routines[{s.file_no, s.line}] = &s;
    const model_symbol *before = nullptr;
    for (const auto &[place, s] : routines) {
        if (before && before->file_no == s->file_no && before->arg_count == s->arg_count &&
            before->last_line + 2 >= s->line && model.comment_above(*s).empty() &&
            !model.comment_above(*before).empty()) {
            model.twins[s->entry] = before->entry;
            model.twins[before->entry] = s->entry;
        }
        // Moves on whether or not a pair was found. A third uncommented routine is then compared
        // with the uncommented second one, so twins do not chain.
        before = s;
    }
}

}  // namespace

std::string program_model::comment_above(const model_symbol &s) const {
    if (s.file_no <= 0 || (size_t)s.file_no >= files.size()) return "";
    const source_text &text = files[(size_t)s.file_no].text;
    std::vector<std::string> lines;
    // Climbs from the line above the declaration and stops at the first line that does not begin
    // with two dashes, a blank one included, or after 20 lines.
    for (int l = s.line - 1; l >= 1 && lines.size() < 20; l--) {
        std::string shown = text.shown_line(l);
        size_t first = shown.find_first_not_of(" \t");
        if (first == std::string::npos || shown.compare(first, 2, "--") != 0) break;
        std::string body = shown.substr(first + 2);
        if (!body.empty() && body[0] == ' ') body.erase(0, 1);
        lines.push_back(body);
    }
    std::string joined;
    // Lines were gathered from the bottom up, so they are joined in reverse: "-- Opens" above "--
    // the file" becomes "Opens the file".
    for (auto l = lines.rbegin(); l != lines.rend(); ++l) joined += (joined.empty() ? "" : " ") + *l;
    return joined;
}

// A type name counts as a routine too, so callers that need to tell types apart must also look at
// the token.
bool model_symbol::is_routine() const {
    return token == TK_FUNC_NAME || token == TK_PROC_NAME || token == TK_TYPE_NAME;
}

const model_symbol *program_model::symbol(int entry) const {
    auto it = symbols.find(entry);
    return it == symbols.end() ? nullptr : &it->second;
}

// Compares strings exactly, so the path must already be in NormalPath form, as the stored ones
// are. Slot 0 is skipped because 0 is the answer for no file.
int program_model::file_of_path(const std::string &path) const {
    for (size_t i = 1; i < files.size(); i++)
        if (files[i].path == path) return (int)i;
    return 0;
}

const name_occurrence *program_model::occurrence_at(int file_no, int line, int utf16) const {
    if (file_no < 1 || (size_t)file_no >= files.size()) return nullptr;
    const source_text &text = files[(size_t)file_no].text;
    for (const name_occurrence &o : occurrences) {
        if (o.file_no != file_no || o.line != line) continue;
        int start = EditorColumn(text, line, o.column);
        int end = EditorColumn(text, line, o.column + o.length);
        // Both ends count: a three-letter name starting at column 4 is found from column 4 through
        // 7, so a cursor resting just behind the name still hits it. If two names touch, the one
        // listed first wins.
        if (utf16 >= start && utf16 <= end) return &o;
    }
    return nullptr;
}

std::shared_ptr<const program_model> CompileModel(const std::string &path, const open_documents &documents,
                                                  bool (*abandon)()) {
    auto model = std::make_shared<program_model>();
    model->main_path = path;
    auto doc = documents.find(path);
    std::string main_text = doc != documents.end() ? doc->second : file_bytes(path);
    // The static initializer runs InitEMalloc on the first call only, before anything is compiled.
    static bool memory_ready = (InitEMalloc(), true);
    (void)memory_ready;

    overlays = &documents;
    OpenOverlay = open_overlay;
    fe::QuietMode = true;
    fe::ShouldAbandon = abandon;
    // File numbers start at 1, with the main file as number 1. The empty slot 0 keeps file_name
    // and model->files on the same numbering.
    file_name.assign({"", path});
    // Keeps the directory with its slash: "/home/a/x" gives "/home/a/". Without a slash, npos + 1
    // wraps to 0 and the result is empty.
    main_path = path.substr(0, path.rfind('/') + 1);
    // Has to be on before parsing starts, since the occurrences and routine spans copied below are
    // gathered while the parser runs.
    StartNameIndex(true);
    model->compiled = ParseProgram(text_stream(main_text));
    bool abandoned = fe::Abandoned;
    fe::ShouldAbandon = nullptr;
    // The hook and the pointer are withdrawn on both outcomes, because `documents` belongs to the
    // caller and may be gone after the return.
    OpenOverlay = nullptr;
    overlays = nullptr;
    // An abandoned run still holds table values and source chunks, so it is cleaned up like a
    // finished one before null is returned.
    if (abandoned) {
        StartNameIndex(false);
        release_compilation();
        return nullptr;
    }

    model->diagnostics = fe::Diagnostics;
    model->files.resize(file_name.size());
    for (int i = 1; i <= file_count(); i++) {
        std::string p = NormalPath(file_name[(size_t)i]);
        auto open = documents.find(p);
        // The text must be the one the compiler read, or columns would be mapped against other
        // content: the open document first, then for file 1 the text already loaded, and the disk
        // for the rest.
        model->files[(size_t)i] = {p, source_text(open != documents.end() ? open->second
                                                  : i == 1                 ? main_text
                                                                           : file_bytes(p),
                                                  source_read_as_utf8(i))};
    }
    model->occurrences = std::move(name_index.occurrences);
    for (const name_occurrence &o : model->occurrences) {
        if (o.entry <= 0 || o.entry > SymTabLength()) continue;
        // The first occurrence of an entry creates its symbol and later ones reuse it. The
        // position comes only from declaring occurrences, and if there are several, the last one
        // stays.
        auto [it, fresh] = model->symbols.try_emplace(o.entry);
        if (fresh) it->second = copy_symbol(o.entry);
        if (o.declares) {
            model_symbol &s = it->second;
            s.file_no = o.file_no;
            s.line = o.line;
            s.column = o.column;
            s.length = o.length;
            // Top-level code is itself a routine in the table; it is stored as 0, which other code
            // tests to recognize top-level names.
            s.routine = o.routine == symtab.TopLevelSub ? 0 : o.routine;
        }
    }
    for (auto &[entry, s] : model->symbols) {
        if (s.routine == 0 || s.scope != SCOPE_PRIVATE) continue;
        auto r = model->symbols.find(s.routine);
        if (r == model->symbols.end()) continue;
        const sym_entry &routine = symtab.SymTab[(size_t)s.routine];
        // Parameters take the first variable numbers of a routine. With arg_count 2, numbers 0 and
        // 1 go into params and number 2 is an ordinary private. A parameter that has no symbol
        // leaves a 0 in its slot.
        if (s.var_number < routine.arg_count) {
            std::vector<int> &params = r->second.params;
            if ((int)params.size() < routine.arg_count) params.resize((size_t)routine.arg_count);
            params[(size_t)s.var_number] = entry;
        }
    }
    for (const routine_span &span : name_index.routines) {
        auto r = model->symbols.find(span.entry);
        if (r != model->symbols.end()) r->second.last_line = span.last_line;
    }
    // Only now may the index and the table be let go: the spans and arg_count values were still
    // being read just above.
    StartNameIndex(false);
    release_compilation();
    find_twins(*model);
    return model;
}

std::string SymbolKindWord(const model_symbol &s) {
    switch (s.token) {
    case TK_FUNC_NAME: return "function";
    case TK_PROC_NAME: return "procedure";
    case TK_TYPE_NAME: return "type";
    case TK_NAMESPACE: return "namespace";
    default: return s.constant ? "constant" : "variable";
    }
}
