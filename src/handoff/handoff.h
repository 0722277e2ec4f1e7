// The hand-off: the flat blocks in which the front end passes the compiled
// program to the executor, and the numbers both halves read in them. The
// front end writes these layouts (frontend/backend.cpp); program load
// converts them in place (executor/program_load.cpp).
//
// Address words: every word of the record layouts, of the IL arrays and of
// the call stack that holds an address holds a region offset (values/object.h)
// instead, so that all layouts keep their 32-bit words on a 64-bit machine.
// Offset 0 is null. After load:
//   - `next`, `temp_list`, `saved_privates`: offsets of records / saved blocks;
//   - `name`: offset of a NUL-terminated name; `code`: offset of the routine's
//     first IL word; `line_table`: offset of its line-table array;
//   - in IL, an S operand is the offset of a record, a J operand the offset of
//     an IL word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/object.h"

// Scopes of named entries and records. A temporary's scope is instead 1 in
// use, 0 free (front end only).
constexpr int SCOPE_LOOP_PRIVATE = 2;  // for-loop variable inside a routine
constexpr int SCOPE_PRIVATE = 3;       // parameter or private variable
constexpr int SCOPE_LOOP_LOCAL = 4;    // for-loop variable at file level
constexpr int SCOPE_LOCAL = 5;         // visible in its own file (also namespaces)
constexpr int SCOPE_GLOBAL = 6;
constexpr int SCOPE_BUILTIN = 7;       // built-in routines and types, _toplevel_
constexpr int SCOPE_KEYWORD = 8;
constexpr int SCOPE_UNDEFINED = 9;     // looked up, never declared
constexpr int SCOPE_AMBIGUOUS = 10;    // declared global by several other files
// A routine's private cells are the records after it while their scope is
// at most this: for-loop privates, parameters and privates.
constexpr int SCOPE_LAST_PRIVATE = SCOPE_PRIVATE;
static_assert(SCOPE_LOOP_PRIVATE < SCOPE_LAST_PRIVATE);

constexpr int MODE_NORMAL = 1;    // variables and routines
constexpr int MODE_CONSTANT = 2;  // declared constants and literals
constexpr int MODE_TEMP = 3;

// Tokens that the executor tells records apart by: the front end's token
// numbers, which frontend/tokens.h ties to these.
constexpr int ROUTINE_PROC = 27;
constexpr int ROUTINE_FUNC = 501;
constexpr int ROUTINE_TYPE = 504;
constexpr int VARIABLE_TOKEN = -100;
constexpr int NAMESPACE_TOKEN = 523;

// The symbol record. Record 0 of the symbol block holds in its first word
// the number N of records that follow; record i lies at i records from the
// block's start.
struct symtab_entry {
    object value;             // the value cell (literals: the constant)
    uint32_t next;            // next record
    uint8_t mode;             // MODE_
    uint8_t scope;            // SCOPE_
    uint8_t file_no;
    uint8_t reserved;
    uint32_t name;
    int32_t token;
    uint32_t code;
    uint32_t line_table;
    int32_t first_line;
    uint32_t temp_list;
    int32_t arg_count;
    int32_t resident_task;    // task whose activation owns the cells, -1 none
    // First saved block of a displaced activation (layout and links in
    // executor/activation.h). A block is stack_space + 3 words: the owning
    // task, two links, then the cell values — private cells in `next` order,
    // then the temporaries in `temp_list` order. Program load raises
    // stack_space to the cell count.
    uint32_t saved_privates;
    int32_t stack_space;
};
static_assert(sizeof(symtab_entry) == 52);

typedef symtab_entry *symtab_ptr;

inline symtab_ptr sym_at(uint32_t off) { return (symtab_ptr)from_offset(off); }
inline symtab_ptr sym_next(const symtab_entry *s) { return sym_at(s->next); }
inline const char *sym_name(const symtab_entry *s) { return (const char *)from_offset(s->name); }
inline object *sym_code(const symtab_entry *s) { return (object *)from_offset(s->code); }
inline bool is_routine_token(int token) {
    return token == ROUTINE_PROC || token == ROUTINE_FUNC || token == ROUTINE_TYPE;
}
// Operand words after the routine word of a call of routine `token` with
// `arg_count` parameters: the arguments, and the target unless a procedure.
inline int call_operand_words(int arg_count, int token) { return arg_count + (token != ROUTINE_PROC); }

// Line options: what a source line was compiled with.
constexpr int LINE_TRACE = 1;
constexpr int LINE_PROFILE_TIME = 2;
constexpr int LINE_PROFILE_STATEMENT = 4;
// The packed text of a profiled line follows its 4-byte count.
constexpr int LINE_PROFILED = LINE_PROFILE_TIME | LINE_PROFILE_STATEMENT;

// The line record of one global line. Entry 0 of the line block holds the
// count L in its first word; entry k is global line k.
struct line_record {
    uint32_t src;      // offset of the line's packed text (0: none)
    uint16_t line;     // line number in its file, low 16 bits
    uint8_t file_no;
    uint8_t options;   // LINE_ bits
};
static_assert(sizeof(line_record) == 8);

// The settings block: the compile-time settings and counts, then the
// offsets of the strings of the string block (each NUL-terminated): the F
// file names, the main-file name as typed, and the W warnings in their
// "Warning: %s\n" form.
struct settings_block {
    int32_t max_stack_per_call;
    int32_t any_time_profile;
    int32_t any_statement_profile;
    int32_t sample_size;      // the time-profile sample buffer
    int32_t line_count;       // global lines read
    int32_t il_file;          // always 0; nothing reads it
    int32_t warning_count;    // W
    int32_t file_count;       // F
    uint32_t strings[];       // F + 1 + W offsets
};
// Program load reads file_count and the file names as one array, [0] the count.
static_assert(offsetof(settings_block, strings) == offsetof(settings_block, file_count) + 4);

// The four blocks of a hand-off, as region offsets. The literal block holds
// the compressed values of the literals and namespaces, which their records'
// `value` words point into; program load releases it.
struct handoff_blocks {
    uint32_t symbols;
    uint32_t lines;
    uint32_t settings;
    uint32_t literals;
};

// One input of the interactive prompt, compiled as an addition to the
// program already loaded. The symbol block holds the records of entries
// first_record, first_record + 1, ... as its records 1, 2, ... (record 0:
// their count), preceded, when top_level_record is not 0, by the top-level
// routine's record with its new code. The line and settings blocks are the
// whole program's. `relinks` is a block of a count and then pairs {record,
// record its `next` now names} for records loaded before whose `next`
// changed (0: none).
struct handoff_addition {
    handoff_blocks blocks;
    int32_t first_record;
    int32_t top_level_record;
    uint32_t relinks;
};
