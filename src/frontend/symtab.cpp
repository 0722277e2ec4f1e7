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
#include "frontend/globals.h"
#include "frontend/source_reader.h"
#include "handoff/opcodes.h"
#include "runtime/compare.h"
#include "values/cp866.h"

std::deque<sym_entry> SymTab;
object FE_NOVALUE = 0;
int buckets[NBUCKETS + 1];
int last_sym = 0;
int literal_init = 0;
std::vector<int32_t> lastintval;
std::vector<int> lastintsym;
int temps_allocated = 0;
std::vector<int> dup_globals;
int file_start_sym = 0;
int fe::TopLevelSub = 0;
int object_type, atom_type, integer_type, sequence_type;
int object_type_r, atom_type_r, integer_type_r, sequence_type_r;

namespace {

// Never released: every "unknown value" in the table shares this one block.
object make_fe_novalue() {
    object v = NewDouble(FE_NOVALUE_DBL);
    *REFS_PTR(v) = 0x3FFFFFFF;
    return v;
}

void record_builtin_type(int e, std::string_view name) {
    if (name == "object") object_type = e;
    else if (name == CP866("объект")) object_type_r = e;
    else if (name == "atom") atom_type = e;
    else if (name == CP866("число")) atom_type_r = e;
    else if (name == "integer") integer_type = e;
    else if (name == CP866("целое")) integer_type_r = e;
    else if (name == "sequence") sequence_type = e;
    else if (name == CP866("ряд")) sequence_type_r = e;
}

}  // namespace

int hashfn(std::string_view name) {
    size_t len = name.size();
    if (len == 0) return 1;
    auto byte = [&](size_t i) { return (uint64_t)(unsigned char)name[i - 1]; };
    // 64 bits: exact for names of any length, as the formula means.
    uint64_t v = byte(len) * 256 + byte(1) * 2 + (uint64_t)len;
    if (len == 3) {
        v = v * 64 + byte(2);
    } else if (len > 3) {
        v = v * 64 + byte(2);
        v = v * 64 + byte(3);
    }
    return (int)(v % NBUCKETS) + 1;
}

int NewEntry(std::string_view name, int var_number, int scope, int token, int hash,
             int hash_next, int declared_type) {
    sym_entry &e = SymTab.emplace_back();
    e.value = FE_NOVALUE;
    e.next = 0;
    e.mode = MODE_NORMAL;
    e.scope = scope;
    e.usage = 0;
    e.kind = ENTRY_NAMED;
    e.file_no = current_file_no;
    e.name.assign(name);
    e.hash_next = hash_next;
    e.token = token;
    e.hash = hash;
    e.var_number = var_number;
    e.init_level = -1;
    e.declared_type = declared_type;
    int index = SymTabLength();
    if (last_sym != 0) SymTab[last_sym].next = index;
    last_sym = index;
    return index;
}

void ExtendToRoutine(int s) {
    sym_entry &e = SymTab[s];
    if (e.kind == ENTRY_ROUTINE) return;
    e.kind = ENTRY_ROUTINE;
    e.code.reset();
    e.line_table.reset();
    e.first_line = e.temp_list = e.opcode = e.arg_count = e.effects = e.stack_space = 0;
}

void InitSymTab() {
    SymTab.clear();
    SymTab.emplace_back();  // entry 0: none
    if (FE_NOVALUE == 0) FE_NOVALUE = make_fe_novalue();
    std::memset(buckets, 0, sizeof buckets);
    last_sym = 0;
    literal_init = 0;
    lastintval.clear();
    lastintsym.clear();
    temps_allocated = 0;
    dup_globals.clear();
    for (int row = 1; row <= KEYLIST_ROWS; row++) {
        const keylist_row &k = keylist[row];
        int h = hashfn(k.name);
        int e = NewEntry(k.name, 0, k.scope, k.token, h, 0, 0);
        if (k.token == TK_PROC_NAME || k.token == TK_FUNC_NAME || k.token == TK_TYPE_NAME) {
            ExtendToRoutine(e);
            SymTab[e].opcode = k.opcode;
            SymTab[e].arg_count = k.num_args;
            SymTab[e].effects = k.effect;
            if (k.token == TK_PROC_NAME && std::strcmp(k.name, "_toplevel_") == 0) fe::TopLevelSub = e;
            if (k.token == TK_TYPE_NAME) record_builtin_type(e, k.name);
        }
        // Built-ins go to the END of their chains: user declarations, put at
        // the heads, are met first.
        if (buckets[h] == 0) {
            buckets[h] = e;
        } else {
            int p = buckets[h];
            while (SymTab[p].hash_next != 0) p = SymTab[p].hash_next;
            SymTab[p].hash_next = e;
        }
    }
    file_start_sym = SymTabLength();
}

Token keyfind(std::string_view name, int file_no) {
    dup_globals.clear();
    int h = hashfn(name);
    Token remembered{0, 0};
    for (int p = buckets[h]; p != 0; p = SymTab[p].hash_next) {
        const sym_entry &e = SymTab[p];
        if (e.name != name) continue;
        Token t{e.token, p};
        if (file_no == -1) {
            switch (e.scope) {
            case SCOPE_GLOBAL:
                if (e.file_no == current_file_no) return t;
                remembered = t;
                dup_globals.push_back(p);
                break;
            case SCOPE_LOCAL:
                if (e.file_no == current_file_no) return t;
                break;
            case SCOPE_BUILTIN:
                // A global of another file hides a built-in of the same name.
                if (dup_globals.empty()) return t;
                break;
            default:
                return t;
            }
        } else if (e.file_no == file_no && e.scope == SCOPE_GLOBAL) {
            return t;
        }
    }
    if (dup_globals.size() == 1) return remembered;
    int scope = dup_globals.empty() ? SCOPE_UNDEFINED : SCOPE_AMBIGUOUS;
    int e = NewEntry(name, 0, scope, TK_VARIABLE, h, buckets[h], 0);
    buckets[h] = e;
    return Token{TK_VARIABLE, e};
}

int fe::tmp_alloc() {
    sym_entry &e = SymTab.emplace_back();
    e.value = 0;
    e.next = 0;
    e.mode = 0;
    e.scope = 0;
    e.usage = TYPE_OBJECT;
    e.kind = ENTRY_SHORT;
    return SymTabLength();
}

int NewTempSym() {
    int p = SymTab[CurrentSub].temp_list;
    while (p != 0 && SymTab[p].scope != 0) p = SymTab[p].next;
    if (p == 0) {
        temps_allocated++;
        p = fe::tmp_alloc();
        SymTab[p].mode = MODE_TEMP;
        SymTab[p].next = SymTab[CurrentSub].temp_list;
        SymTab[CurrentSub].temp_list = p;
    }
    sym_entry &t = SymTab[p];
    t.value = FE_NOVALUE;
    t.usage = TYPE_OBJECT;
    t.scope = 1;
    return p;
}

int NewIntSym(int32_t i) {
    for (size_t p = 0; p < lastintval.size(); p++)
        if (lastintval[p] == i) return lastintsym[p];
    int e = fe::tmp_alloc();
    SymTab[e].mode = MODE_CONSTANT;
    SymTab[e].value = MakeInt64(i);
    lastintval.insert(lastintval.begin(), i);
    lastintsym.insert(lastintsym.begin(), e);
    if ((int)lastintval.size() > SEARCH_LIMIT) {
        lastintval.resize(10);
        lastintsym.resize(10);
    }
    return e;
}

int NewIntSym(double d) { return NewIntSym(trunc_to_int32(d)); }

namespace {

// The string/double literal list, searched at most SEARCH_LIMIT deep with
// move to front. `same` tells a candidate value equal to the one wanted.
template <typename Same, typename Make>
int shared_literal(Same same, Make make) {
    int prev = 0;
    int p = literal_init;
    for (int n = 0; p != 0 && n < SEARCH_LIMIT; n++) {
        if (same(SymTab[p].value)) {
            if (prev != 0) {
                SymTab[prev].next = SymTab[p].next;
                SymTab[p].next = literal_init;
                literal_init = p;
            }
            return p;
        }
        prev = p;
        p = SymTab[p].next;
    }
    int e = fe::tmp_alloc();
    SymTab[e].value = make();
    SymTab[e].mode = MODE_CONSTANT;
    SymTab[e].next = literal_init;
    literal_init = e;
    return e;
}

}  // namespace

int NewDoubleSym(double d) {
    return shared_literal(
        [d](object v) { return IS_ATOM_DBL(v) && DBL_VAL(v) == d && std::signbit(DBL_VAL(v)) == std::signbit(d); },
        [d] { return NewDouble(d); });
}

int NewStringSym(object s) {
    return shared_literal([s](object v) { return IS_SEQUENCE(v) && equal(v, s); },
                          [s] {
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

void Hide(int s) {
    int h = SymTab[s].hash;
    int prev = 0;
    int p = buckets[h];
    while (p != 0 && p != s) {
        prev = p;
        p = SymTab[p].hash_next;
    }
    if (p == 0) return;  // already hidden
    if (prev == 0) buckets[h] = SymTab[s].hash_next;
    else SymTab[prev].hash_next = SymTab[s].hash_next;
}

void ExitScope() {
    for (int p = SymTab[CurrentSub].next; p != 0 && SymTab[p].scope == SCOPE_PRIVATE; p = SymTab[p].next) {
        Hide(p);
        LintCheck(p);
    }
}

void HideLocals() {
    for (int p = file_start_sym; p != 0; p = SymTab[p].next) {
        const sym_entry &e = SymTab[p];
        if (e.scope == SCOPE_LOCAL && e.file_no == current_file_no) {
            Hide(p);
            if (e.token == TK_VARIABLE) LintCheck(p);
        }
    }
}

void DefinedYet(int s) {
    const sym_entry &e = SymTab[s];
    if (e.scope != SCOPE_UNDEFINED && e.scope != SCOPE_AMBIGUOUS && e.scope != SCOPE_BUILTIN &&
        e.file_no == current_file_no)
        CompileErr("attempt to redefine %s", e.name.c_str());
}

void LintCheck(int s) {
    const sym_entry &e = SymTab[s];
    std::string file =
        current_file_no >= 1 && current_file_no <= file_count() ? name_ext(file_name[current_file_no]) : "";
    bool local = e.scope == SCOPE_LOCAL;
    const char *kind;
    if (local) kind = e.mode == MODE_CONSTANT ? "local constant" : "local variable";
    else kind = e.var_number < SymTab[CurrentSub].arg_count ? "parameter" : "private variable";
    const char *problem = nullptr;
    switch (e.usage) {
    case 0: problem = "not used"; break;
    case USAGE_WRITTEN:
        // A parameter is written by every call and a constant by its
        // declaration: for them, written only means never used.
        if (std::strcmp(kind, "parameter") == 0 || std::strcmp(kind, "local constant") == 0) problem = "not used";
        break;
    case USAGE_READ: problem = "never assigned a value"; break;
    default: break;
    }
    if (!problem) return;
    if (local)
        Warning("%s %s in %s is %s", kind, e.name.c_str(), file.c_str(), problem);
    else
        Warning("%s %s in %s() in %s is %s", kind, e.name.c_str(), SymTab[CurrentSub].name.c_str(), file.c_str(),
                problem);
}

std::string name_ext(std::string_view path) {
    for (size_t i = path.size(); i > 0; i--) {
        char c = path[i - 1];
        if (c == '/' || c == '\\' || c == ':') return std::string(path.substr(i));
    }
    return std::string(path);
}
