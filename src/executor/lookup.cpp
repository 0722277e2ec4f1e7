// Run-time symbol lookup over the executor's records.
#include "executor/lookup.h"

#include <cstring>
#include <string>

#include "executor/call_stack.h"
#include "executor/program.h"
#include "runtime/machine.h"

// Finds the routine that holds an address, the source line of that address, and the symbol a name
// means at a given place. The searches walk the `next` chain from TopLevelSub, and those by name
// pass over records numbered above the caller's limit. RTLookup calls Locate when it is given a
// pc; RoutineId calls RTLookup and appends new finds to e_routine. The index there is the id that
// RoutineShape takes, and since nothing here removes or reorders entries, an id keeps its meaning.
symtab_ptr *e_routine = nullptr;
int e_routine_next = 0;
int e_routine_size = 0;

namespace {

// The cache of Locate: the routine found last and its code's bounds.
symtab_ptr last_s = nullptr;
const object *last_start = nullptr;
const object *last_end = nullptr;

// The word before the code is its word count, so `end` is one past the last word; Locate accepts
// that position too.
bool code_bounds(symtab_ptr r, const object **start, const object **end) {
    // A built-in's code offset is 4 (0 advanced by one word): it has no code.
    if (!is_routine_token(r->token) || r->code <= 4) return false;
    const object *c = sym_code(r);
    *start = c;
    *end = c + c[-1];
    return true;
}

bool visible(symtab_ptr s, int limit) { return symbol_index(s) <= limit; }

bool same_name(symtab_ptr s, const char *name) {
    return s->name && strcmp(sym_name(s), name) == 0;
}

const char *skip_blanks(const char *p) {
    while (*p == ' ' || *p == '\t') p++;
    return p;
}

// The user symbols: everything after the top-level routine on the `next` chain.
symtab_ptr first_user_symbol() { return TopLevelSub ? sym_next(TopLevelSub) : nullptr; }

// Blanks around the colon are dropped, so "io : x" looks for x through namespace io. The namespace
// must be declared in the asking file; its value is the number of the file whose globals are then
// searched. A failure gives null, with no fall back to an unqualified search.
symtab_ptr lookup_qualified(const char *name, const char *colon, int file_no, int limit) {
    const char *a = skip_blanks(name);
    const char *b = colon;
    while (b > a && (b[-1] == ' ' || b[-1] == '\t')) b--;
    if (b == a) return nullptr;
    std::string ns(a, b);
    symtab_ptr space = nullptr;
    for (symtab_ptr s = first_user_symbol(); s; s = sym_next(s)) {
        if (!visible(s, limit)) continue;
        if (s->token == NAMESPACE_TOKEN && s->file_no == file_no && same_name(s, ns.c_str())) {
            space = s;
            break;
        }
    }
    if (!space || !IsInt(space->value)) return nullptr;
    int f = space->value;
    const char *sym = skip_blanks(colon + 1);
    for (symtab_ptr s = first_user_symbol(); s; s = sym_next(s)) {
        if (!visible(s, limit)) continue;
        if (s->scope == SCOPE_GLOBAL && s->file_no == f && same_name(s, sym)) return s;
    }
    return nullptr;
}

}  // namespace

symtab_ptr Locate(const object *pc) {
    if (last_s && pc >= last_start && pc <= last_end) return last_s;
    for (symtab_ptr r = TopLevelSub; r; r = sym_next(r)) {
        const object *start, *end;
        if (!code_bounds(r, &start, &end)) continue;
        if (pc >= start && pc <= end) {
            last_s = r;
            last_start = start;
            last_end = end;
            return r;
        }
    }
    return nullptr;
}

int FindLine(const object *pc, symtab_ptr r) {
    if (!r) return 0;
    const int32_t *lt = (const int32_t *)from_offset(r->line_table);
    if (!lt || lt[0] == -2) return r->first_line;
    int o = (int)(pc - sym_code(r));
    if (o < lt[0]) return r->first_line;
    int last = 0;
    for (int i = 0; lt[i] != -2; i++) {
        if (lt[i] == -1) continue;
        if (o < lt[i]) break;
        last = i;
    }
    return r->first_line + last;
}

// The nearest declaration wins: the routine's privates, then the asking file's own symbols, then a
// global of any file.
symtab_ptr RTLookup(const char *name, int file_no, const object *pc, symtab_ptr routine, int limit) {
    if (pc) {
        routine = Locate(pc);
        if (!routine) return nullptr;
    }
    if (const char *colon = strchr(name, ':')) return lookup_qualified(name, colon, file_no, limit);

    if (routine && routine != TopLevelSub) {
        // Privates directly follow their routine on the chain, so the first record of another
        // scope ends them.
        for (symtab_ptr s = sym_next(routine); s && (s->scope == SCOPE_PRIVATE || s->scope == SCOPE_LOOP_PRIVATE);
             s = sym_next(s)) {
            if (visible(s, limit) && same_name(s, name)) return s;
        }
    }
    bool at_top = routine == TopLevelSub;
    for (symtab_ptr s = first_user_symbol(); s; s = sym_next(s)) {
        if (!visible(s, limit) || s->file_no != file_no) continue;
        if (s->scope == SCOPE_LOCAL || s->scope == SCOPE_GLOBAL || (at_top && s->scope == SCOPE_LOOP_LOCAL)) {
            if (same_name(s, name)) return s;
        }
    }
    symtab_ptr found = nullptr;
    for (symtab_ptr s = first_user_symbol(); s; s = sym_next(s)) {
        if (!visible(s, limit) || s->scope != SCOPE_GLOBAL || !same_name(s, name)) continue;
        if (found) return nullptr;  // declared global in two files: ambiguous
        found = s;
    }
    return found;
}

object RoutineId(symtab_ptr routine, object name, int file_no, int visible) {
    // At most 1039 characters, which leaves room in `buf` for the closing zero.
    if (!IsSequence(name) || SeqPtr(name)->length > 1039) return -1;
    char buf[1040];
    s1 *s = SeqPtr(name);
    object *e = Elems(s);
    for (int i = 1; i <= s->length; i++) {
        object c = e[i];
        // A name with a non-character element can name nothing.
        if (!IsInt(c) || c <= 0 || c > 255) return -1;
        buf[i - 1] = (char)c;
    }
    buf[s->length] = 0;
    symtab_ptr r = RTLookup(buf, file_no, nullptr, routine, visible);
    if (!r || r->mode != MODE_NORMAL || !is_routine_token(r->token)) return -1;
    // A routine asked for again gets the id it already has.
    for (int i = 0; i < e_routine_next; i++)
        if (e_routine[i] == r) return i;
    if (e_routine_next == e_routine_size) {
        e_routine_size += 20;
        e_routine = (symtab_ptr *)ERealloc(e_routine, sizeof(symtab_ptr) * e_routine_size);
    }
    e_routine[e_routine_next] = r;
    return e_routine_next++;
}

object RoutineShape(object id) {
    if (!IsInt(id) || id < 0 || id >= e_routine_next) return -1;
    symtab_ptr r = e_routine[id];
    s1 *shape = NewS1(2);
    // RoutineId stores only records with a routine token, so what is neither procedure nor
    // function is a type.
    Elems(shape)[1] = r->token == ROUTINE_PROC ? 1 : r->token == ROUTINE_FUNC ? 2 : 3;
    Elems(shape)[2] = r->arg_count;
    return MakeSeq(shape);
}
