// The front end's symbol table: every named thing, literal and temporary of
// the program in one growing table, entries numbered from 1 (0 = none).
//
// Entries are never removed. A symbol goes out of view by being unlinked from
// its hash chain ("hidden"); temporaries are recycled by marking them free.
// Chains (all through entry numbers, 0 ends a chain):
//   - `next` of named entries: every NewEntry in creation order (from the
//     previous `last_sym`), so a routine's parameters and privates follow it;
//   - `next` of temporaries: a routine's temporaries from its `temp_list`;
//   - `next` of string/double literals: one list from `literal_init`, most
//     recently used first;
//   - `hash_next`: each of the 2003 buckets, newest entry first (the built-ins
//     sit at the ends of their chains).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/entry_table.h"
#include "frontend/keywords.h"
#include "frontend/tokens.h"
#include "handoff/handoff.h"  // SCOPE_, MODE_
#include "values/object.h"

constexpr int USAGE_READ = 1;
constexpr int USAGE_WRITTEN = 2;

constexpr int NBUCKETS = 2003;
constexpr int SEARCH_LIMIT = 20;

// Which fields an entry has. A field its kind lacks is never touched.
enum entry_kind : uint8_t {
    ENTRY_SHORT,    // temporary or literal: `value` .. `usage`
    ENTRY_NAMED,    // variable, constant, namespace, keyword, undefined name: .. `declared_type`
    ENTRY_ROUTINE,  // built-in or user routine, _toplevel_: every field
};

// A routine's IL code or line table: 32-bit words the emitter appends to and
// the hand-off copies. std::nullopt means "not a list": built-in routines,
// and a user routine until its body is finished.
typedef std::vector<int32_t> word_list;

struct sym_entry {
    // every entry
    object value;   // literal/constant value (the table holds a reference);
                    // FE_NOVALUE when unknown; a namespace: its file number
    int next;
    int mode;       // MODE_NORMAL, MODE_CONSTANT, MODE_TEMP
    int scope;      // a SCOPE_ value; a temporary: 1 in use, 0 free
    int usage;      // named: USAGE_ bits; temporary/literal: TYPE_INTEGER or TYPE_OBJECT
    entry_kind kind;
    // named entries
    int file_no;
    std::string name;  // bytes as written (CP866 for Russian)
    int hash_next;
    int token;
    int hash;          // bucket 1..2003
    int var_number;    // parameter/private number within its routine, from 0
    int init_level;    // nesting level where known assigned; -1 not known
    int declared_type; // entry of the declared type
    // routines
    std::optional<word_list> code;
    std::optional<word_list> line_table;
    int first_line;    // global line number of the header line
    int temp_list;     // newest temporary; the others follow through `next`
    int opcode;        // built-ins
    int arg_count;
    int effects;
    int stack_space;
};

// The symbol table of one compilation; InitSymTab starts it afresh.
struct symtab_state {
    // Entry i is SymTab[i]; SymTab[0] is a blank placeholder. A reference to
    // an entry stays valid while new entries are appended.
    entry_table<sym_entry> SymTab;
    int buckets[NBUCKETS + 1] = {};  // [1..2003] bucket heads, 0 = empty
    int last_sym = 0;                // newest entry made by NewEntry
    int literal_init = 0;            // head of the string/double literal list
    std::vector<int32_t> lastintval;  // integer-literal cache, newest first
    std::vector<int> lastintsym;      // ... and its entries, in step
    int temps_allocated = 0;         // temporaries made since the parser reset it
    std::vector<int> dup_globals;    // other files' globals the last keyfind met
    int file_start_sym = 0;          // last entry made before the current file began
    int TopLevelSub = 0;  // the _toplevel_ routine (the executor has its own record of it)
    int object_type = 0, atom_type = 0, integer_type = 0, sequence_type = 0;
    int object_type_r = 0, atom_type_r = 0, integer_type_r = 0, sequence_type_r = 0;
};
extern symtab_state symtab;

inline int SymTabLength() { return (int)symtab.SymTab.size() - 1; }

// The front end's "no value": a boxed double that never crosses the hand-off.
constexpr double FE_NOVALUE_DBL = -1.295837195871e307;
extern object FE_NOVALUE;  // made by the first InitSymTab, shared by every compilation
inline bool IsFeNoValue(object v) { return IsDouble(v) && DblValue(v) == FE_NOVALUE_DBL; }

// The bucket of a name, 1..2003. Also worked out when the interpreter is
// compiled, for the vocabulary's chains (keylist_chain).
constexpr int hashfn(std::string_view name) {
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
// Name lookup. file_no -1 for a plain name, else the namespace's file number.
// Never fails: an unknown name gets a SCOPE_UNDEFINED/SCOPE_AMBIGUOUS entry.
Token keyfind(std::string_view name, int file_no);
int NewEntry(std::string_view name, int var_number, int scope, int token, int hash,
             int hash_next, int declared_type);
void ExtendToRoutine(int s);  // give an entry the routine fields (zeroed when new)
int NewTempSym();             // a free temporary of the routine being compiled
int NewIntSym(int32_t i);
int NewIntSym(double d);      // truncated to an integer first
int NewDoubleSym(double d);
int NewStringSym(object s);   // any sequence; borrows s (the table keeps its own reference)
int NewStringSym(std::string_view bytes);
void Hide(int s);
void ExitScope();
void HideLocals();
void DefinedYet(int s);       // compile error if declared in the current file
void LintCheck(int s);
std::string name_ext(std::string_view path);
int NewShortEntry();          // append a blank temporary-sized entry
