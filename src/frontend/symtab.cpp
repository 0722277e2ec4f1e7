// The front end's symbol table: loading the vocabulary, name lookup by hash
// bucket with the file/scope rules, literal sharing, temporaries, hiding
// symbols that go out of view and the lint warnings that go with it.
#include "frontend/symtab.h"

#include <cmath>
#include <cstring>

#include "frontend/globals.h"
#include "handoff/opcodes.h"
#include "frontend/compile_errors.h"
#include "frontend/front_end.h"
#include "frontend/parser.h"
#include "frontend/source_reader.h"
#include "runtime/compare.h"
#include "values/cp866.h"

// Holds the symbols of a compilation in one array, SymTab, addressed by index, with 0 meaning
// none. InitSymTab must run first, to load the vocabulary; keyfind then resolves each name through
// its hash bucket and adds an entry when nothing fits. Named entries are chained by `next` in
// order of creation and by `hash_next` within a bucket, while temporaries and literals use `next`
// for lists of their own. Leaving a scope only unlinks names from their buckets, so the entries
// and their indexes stay valid.
symtab_state symtab;
object FE_NOVALUE = 0;

namespace {

// Never released: every "unknown value" in the table shares this one block.
object make_fe_novalue() {
    // Entries store this object without taking a reference, so the huge count set below is what
    // keeps ordinary releases from bringing it to zero.
    object v = NewDouble(FE_NOVALUE_DBL);
    *RefsPtr(v) = 0x3FFFFFFF;
    return v;
}

void record_builtin_type(int e, std::string_view name) {
    if (name == "object") symtab.object_type = e;
    else if (name == CP866("объект")) symtab.object_type_r = e;
    else if (name == "atom") symtab.atom_type = e;
    else if (name == CP866("число")) symtab.atom_type_r = e;
    else if (name == "integer") symtab.integer_type = e;
    else if (name == CP866("целое")) symtab.integer_type_r = e;
    else if (name == "sequence") symtab.sequence_type = e;
    else if (name == CP866("ряд")) symtab.sequence_type_r = e;
}

}  // namespace

// Appends a named entry and links it into the `next` chain, but not into its bucket: the caller
// must pass the old bucket head as `hash_next` and then store the returned index as the new head,
// as keyfind does.
int NewEntry(std::string_view name, int var_number, int scope, int token, int hash,
             int hash_next, int declared_type) {
    sym_entry &e = symtab.SymTab.emplace_back();
    e.value = FE_NOVALUE;
    e.next = 0;
    e.mode = MODE_NORMAL;
    e.scope = scope;
    e.usage = 0;
    e.kind = ENTRY_NAMED;
    e.file_no = reader.current_file_no;
    e.name.assign(name);
    e.hash_next = hash_next;
    e.token = token;
    e.hash = hash;
    e.var_number = var_number;
    e.init_level = -1;
    e.declared_type = declared_type;
    int index = SymTabLength();
    if (symtab.last_sym != 0) symtab.SymTab[symtab.last_sym].next = index;
    symtab.last_sym = index;
    return index;
}

// Repeated calls are harmless: an entry that is already a routine returns early and keeps its
// code, temporaries and argument count.
void ExtendToRoutine(int s) {
    sym_entry &e = symtab.SymTab[s];
    if (e.kind == ENTRY_ROUTINE) return;
    e.kind = ENTRY_ROUTINE;
    e.code.reset();
    e.line_table.reset();
    e.first_line = e.temp_list = e.opcode = e.arg_count = e.effects = e.stack_space = 0;
}

void InitSymTab() {
    symtab = {};
    symtab.SymTab.emplace_back();  // entry 0: none
    // The object outlives the reset of symtab above, so a second compilation reuses it.
    if (FE_NOVALUE == 0) FE_NOVALUE = make_fe_novalue();
    // Row k becomes entry k, as NewEntry would make it, with the hash chains
    // worked out at compile time.
    for (int row = 1; row <= KEYLIST_ROWS; row++) {
        const keylist_row &k = keylist[row];
        sym_entry &e = symtab.SymTab.emplace_back();
        e.value = FE_NOVALUE;
        e.next = row < KEYLIST_ROWS ? row + 1 : 0;
        e.mode = MODE_NORMAL;
        e.scope = k.scope;
        e.kind = ENTRY_NAMED;
        e.file_no = reader.current_file_no;
        e.name.assign(k.name);
        e.hash_next = keylist_chain.hash_next[row];
        e.token = k.token;
        e.hash = keylist_chain.hash[row];
        e.init_level = -1;
        if (k.token == TK_PROC_NAME || k.token == TK_FUNC_NAME || k.token == TK_TYPE_NAME) {
            e.kind = ENTRY_ROUTINE;
            e.opcode = k.opcode;
            e.arg_count = k.num_args;
            e.effects = k.effect;
            if (k.token == TK_TYPE_NAME) record_builtin_type(row, k.name);
        }
    }
    // Only buckets that hold a vocabulary name are filled; the others keep the 0 of an empty
    // bucket.
    for (int b = 0; b < keylist_chain.buckets_used; b++)
        symtab.buckets[keylist_chain.head_bucket[b]] = keylist_chain.head_row[b];
    symtab.last_sym = KEYLIST_ROWS;
    symtab.TopLevelSub = TOPLEVEL_ROW;
    // This is the last vocabulary entry, not one past it: the file's first symbol does not exist
    // yet, and will be reached through this entry's `next`.
    symtab.file_start_sym = SymTabLength();
}

// With `file_no` -1 the name is looked up as seen from the current file; otherwise only a global
// of that file matches. The result is always an entry, newly made if need be. dup_globals
// describes the latest lookup only.
Token keyfind(std::string_view name, int file_no) {
    symtab.dup_globals.clear();
    int h = hashfn(name);
    Token remembered{0, 0};
    for (int p = symtab.buckets[h]; p != 0; p = symtab.SymTab[p].hash_next) {
        const sym_entry &e = symtab.SymTab[p];
        if (e.name != name) continue;
        Token t{e.token, p};
        if (file_no == -1) {
            switch (e.scope) {
            case SCOPE_GLOBAL:
                if (e.file_no == reader.current_file_no) return t;
                // A global of another file is only a candidate: the walk goes on, since a symbol
                // of the current file further down the chain still wins.
                remembered = t;
                symtab.dup_globals.push_back(p);
                break;
            case SCOPE_LOCAL:
                if (e.file_no == reader.current_file_no) return t;
                break;
            case SCOPE_BUILTIN:
                // A global of another file hides a built-in of the same name.
                if (symtab.dup_globals.empty()) return t;
                break;
            default:
                // Other scopes match at once, among them SCOPE_UNDEFINED, so repeated uses of an
                // unknown name share the entry made by the first.
                return t;
            }
        } else if (e.file_no == file_no && e.scope == SCOPE_GLOBAL) {
            return t;
        }
    }
    if (symtab.dup_globals.size() == 1) return remembered;
    // One foreign global was returned above, so here there are none (undefined) or at least two
    // (ambiguous).
    int scope = symtab.dup_globals.empty() ? SCOPE_UNDEFINED : SCOPE_AMBIGUOUS;
    int e = NewEntry(name, 0, scope, TK_VARIABLE, h, symtab.buckets[h], 0);
    symtab.buckets[h] = e;
    return Token{TK_VARIABLE, e};
}

// Short entries get no name or hash and leave last_sym alone, so they never appear in the chain of
// named symbols and `next` is free for the caller's list.
int NewShortEntry() {
    sym_entry &e = symtab.SymTab.emplace_back();
    e.value = 0;
    e.next = 0;
    e.mode = 0;
    e.scope = 0;
    e.usage = TYPE_OBJECT;
    e.kind = ENTRY_SHORT;
    return SymTabLength();
}

int NewTempSym() {
    // For a temporary, `scope` is the in-use mark: 0 free, 1 taken. A free one from the current
    // routine's list is reused before a new one is made.
    int p = symtab.SymTab[parsing.CurrentSub].temp_list;
    while (p != 0 && symtab.SymTab[p].scope != 0) p = symtab.SymTab[p].next;
    if (p == 0) {
        symtab.temps_allocated++;
        p = NewShortEntry();
        symtab.SymTab[p].mode = MODE_TEMP;
        symtab.SymTab[p].next = symtab.SymTab[parsing.CurrentSub].temp_list;
        symtab.SymTab[parsing.CurrentSub].temp_list = p;
    }
    sym_entry &t = symtab.SymTab[p];
    t.value = FE_NOVALUE;
    t.usage = TYPE_OBJECT;
    t.scope = 1;
    return p;
}

int NewIntSym(int32_t i) {
    // The two vectors run in parallel, newest first, and must change together.
    for (size_t p = 0; p < symtab.lastintval.size(); p++)
        if (symtab.lastintval[p] == i) return symtab.lastintsym[p];
    int e = NewShortEntry();
    symtab.SymTab[e].mode = MODE_CONSTANT;
    symtab.SymTab[e].value = MakeInt64(i);
    symtab.lastintval.insert(symtab.lastintval.begin(), i);
    symtab.lastintsym.insert(symtab.lastintsym.begin(), e);
    if ((int)symtab.lastintval.size() > SEARCH_LIMIT) {
        // Dropped values only stop being shared: their entries remain, and the next use of such a
        // number makes a second entry.
        symtab.lastintval.resize(10);
        symtab.lastintsym.resize(10);
    }
    return e;
}

int NewIntSym(double d) { return NewIntSym(trunc_to_int32(d)); }

namespace {

// The string/double literal list, searched at most SEARCH_LIMIT deep with
// move to front. `same` tells a candidate value equal to the one wanted.
template <typename Same, typename Make>
int shared_literal(Same same, Make make) {
    // A literal lying deeper than SEARCH_LIMIT is not found and gets a duplicate entry, which
    // costs space but changes no result.
    int prev = 0;
    int p = symtab.literal_init;
    for (int n = 0; p != 0 && n < SEARCH_LIMIT; n++) {
        if (same(symtab.SymTab[p].value)) {
            // Moves the hit to the front: in a list A, B, C a hit on C gives C, A, B. With `prev`
            // 0 it is already first.
            if (prev != 0) {
                symtab.SymTab[prev].next = symtab.SymTab[p].next;
                symtab.SymTab[p].next = symtab.literal_init;
                symtab.literal_init = p;
            }
            return p;
        }
        prev = p;
        p = symtab.SymTab[p].next;
    }
    int e = NewShortEntry();
    // `make` runs only on a miss, so a hit creates no object and takes no reference.
    symtab.SymTab[e].value = make();
    symtab.SymTab[e].mode = MODE_CONSTANT;
    symtab.SymTab[e].next = symtab.literal_init;
    symtab.literal_init = e;
    return e;
}

}  // namespace

int NewDoubleSym(double d) {
    // Strings share this list, hence the type test first. 0.0 and -0.0 compare equal, so the sign
    // bit is compared too, to keep them apart.
    return shared_literal(
        [d](object v) { return IsDouble(v) && DblValue(v) == d && std::signbit(DblValue(v)) == std::signbit(d); },
        [d] { return NewDouble(d); });
}

int NewStringSym(object s) {
    return shared_literal([s](object v) { return IsSequence(v) && equal(v, s); },
                          [s] {
                              // The new entry holds its own reference; the caller keeps, and must
                              // release, the one it came with.
                              Ref(s);
                              return s;
                          });
}

int NewStringSym(std::string_view bytes) {
    object s = NewStringN(bytes.data(), bytes.size());
    int e = NewStringSym(s);
    DeRefDS(s);
    return e;
}

// Takes the symbol out of its bucket so that keyfind no longer meets it. `next` is untouched,
// which lets ExitScope and HideLocals keep walking from a symbol just hidden.
void Hide(int s) {
    int h = symtab.SymTab[s].hash;
    int prev = 0;
    int p = symtab.buckets[h];
    while (p != 0 && p != s) {
        prev = p;
        p = symtab.SymTab[p].hash_next;
    }
    if (p == 0) return;  // already hidden
    if (prev == 0) symtab.buckets[h] = symtab.SymTab[s].hash_next;
    else symtab.SymTab[prev].hash_next = symtab.SymTab[s].hash_next;
}

void ExitScope() {
    const entry_table<sym_entry> &table = symtab.SymTab;
    // The routine's private symbols must directly follow its entry in the chain, since the walk
    // stops at the first entry of another scope.
    for (int p = table[parsing.CurrentSub].next; p != 0 && table[p].scope == SCOPE_PRIVATE; p = table[p].next) {
        Hide(p);
        LintCheck(p);
    }
}

void HideLocals() {
    for (int p = symtab.file_start_sym; p != 0; p = symtab.SymTab[p].next) {
        const sym_entry &e = symtab.SymTab[p];
        if (e.scope == SCOPE_LOCAL && e.file_no == reader.current_file_no) {
            Hide(p);
            // Local routines are hidden as well, but only variables and constants are checked for
            // use.
            if (e.token == TK_VARIABLE) LintCheck(p);
        }
    }
}

void DefinedYet(int s) {
    const sym_entry &e = symtab.SymTab[s];
    // Undefined, ambiguous and built-in names may be given a definition, and so may a name that
    // belongs to another file.
    if (e.scope != SCOPE_UNDEFINED && e.scope != SCOPE_AMBIGUOUS && e.scope != SCOPE_BUILTIN &&
        e.file_no == reader.current_file_no)
        CompileErr("attempt to redefine %s", ShownName(e.name).c_str());
}

// For a private symbol CurrentSub must still be its routine, because the argument count and the
// name in the warning come from there.
void LintCheck(int s) {
    const sym_entry &e = symtab.SymTab[s];
    std::string file = name_ext(ShownFileName(reader.current_file_no));
    bool local = e.scope == SCOPE_LOCAL;
    const char *kind;
    if (local) kind = e.mode == MODE_CONSTANT ? "local constant" : "local variable";
    else kind = e.var_number < symtab.SymTab[parsing.CurrentSub].arg_count ? "parameter" : "private variable";
    const char *problem = nullptr;
    switch (e.usage) {
    case 0: problem = "not used"; break;
    case USAGE_WRITTEN:
        // A parameter is written by every call and a constant by its
        // declaration: for them, written only means never used.
        if (std::strcmp(kind, "parameter") == 0 || std::strcmp(kind, "local constant") == 0) problem = "not used";
        break;
    case USAGE_READ: problem = "never assigned a value"; break;
    // A symbol both read and written ends here without a warning; so does a plain variable that is
    // written but never read, through the case above.
    default: break;
    }
    if (!problem) return;
    if (local)
        Warning("%s %s in %s is %s", kind, ShownName(e.name).c_str(), file.c_str(), problem);
    else
        Warning("%s %s in %s() in %s is %s", kind, ShownName(e.name).c_str(),
                ShownName(symtab.SymTab[parsing.CurrentSub].name).c_str(), file.c_str(), problem);
}

std::string name_ext(std::string_view path) {
    for (size_t i = path.size(); i > 0; i--) {
        char c = path[i - 1];
        // `i` is already one past the separator: "a/b.ex" stops at i = 2 and gives "b.ex", and a
        // path ending in a separator gives an empty name.
        if (c == '/' || c == '\\' || c == ':') return std::string(path.substr(i));
    }
    return std::string(path);
}
