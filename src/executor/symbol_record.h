// The executor's 52-byte symbol record, as the hand-off writes it and program
// load converts it in place.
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

#include <cstdint>

#include "values/object.h"

struct symtab_entry {
    object value;             // the value cell (literals: the constant)
    uint32_t next;            // next record
    uint8_t mode;             // MODE_NORMAL 1, MODE_CONSTANT 2, MODE_TEMP 3
    uint8_t scope;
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
    // Newest saved block of a displaced activation. A block is stack_space + 2
    // words: the owning task, the offset of the next (older) block, then the
    // cell values — private cells in `next` order, then the temporaries in
    // `temp_list` order. Program load raises stack_space to the cell count.
    uint32_t saved_privates;
    int32_t stack_space;
};
static_assert(sizeof(symtab_entry) == 52);

typedef symtab_entry *symtab_ptr;

constexpr int MODE_NORMAL = 1;
constexpr int MODE_CONSTANT = 2;
constexpr int MODE_TEMP = 3;

// Tokens a routine record can carry.
constexpr int ROUTINE_PROC = 27;   // TK_PROC_NAME
constexpr int ROUTINE_FUNC = 501;  // TK_FUNC_NAME
constexpr int ROUTINE_TYPE = 504;  // TK_TYPE_NAME

inline symtab_ptr sym_at(uint32_t off) { return (symtab_ptr)from_offset(off); }
inline symtab_ptr sym_next(const symtab_entry *s) { return sym_at(s->next); }
inline const char *sym_name(const symtab_entry *s) { return (const char *)from_offset(s->name); }
inline object *sym_code(const symtab_entry *s) { return (object *)from_offset(s->code); }
inline bool is_routine_token(int token) {
    return token == ROUTINE_PROC || token == ROUTINE_FUNC || token == ROUTINE_TYPE;
}
