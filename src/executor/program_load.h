// Program load: the hand-off blocks become executor records and threaded code.
#pragma once

#include <cstdint>

#include "executor/symbol_record.h"

// The four hand-off blocks (the front end's `fe` namespace takes that short
// name), as region offsets: the symbol records (record 0's
// first word holds their count N; record i is at 52 * i), the line records,
// the settings block and the compressed literals (released after load, so
// `lit` is 0 afterwards).
struct fe_blocks {
    uint32_t st;
    uint32_t sl;
    uint32_t misc;
    uint32_t lit;
};
extern fe_blocks program_blocks;

// Record i of the symbol block, and the number of a record.
inline symtab_ptr symbol_record(int i) { return (symtab_ptr)(mem_base + program_blocks.st + 52u * (uint32_t)i); }
inline int symbol_index(const symtab_entry *s) {
    return (int)(((const char *)s - (mem_base + program_blocks.st)) / 52);
}
inline int symbol_count() { return program_blocks.st ? *(int32_t *)(mem_base + program_blocks.st) : 0; }

// The executor's line record of one global line.
struct line_record {
    uint32_t src;      // offset of the line's packed text (0: none)
    uint16_t line;     // line number in its file, low 16 bits
    uint8_t file_no;
    uint8_t options;   // LINE_TRACE 1, LINE_PROFILE_TIME 2, LINE_PROFILE_STATEMENT 4
};
static_assert(sizeof(line_record) == 8);
// The front end's line list has the name `slist`; the executor's records are
// these. Entry 0 holds the count in its first word; entry k is global line k.
extern line_record *exec_slist;

// Settings read from the settings block.
// AnyTimeProfile, AnyStatementProfile, clocks_per_sec, clk_tck: driver/globals.h.
extern int exec_sample_size;  // the time-profile sample buffer size
extern int warning_count;
extern uint32_t *file_name_offsets;   // [1..F]: offsets of file names; [0] holds F
extern const char *file_name_entered_exec;
extern uint32_t *warning_offsets;     // [0..W-1]: offsets of "Warning: ...\n" texts

// Name of file i (1..F) of the running program, or "" when out of range.
const char *exec_file_name(int i);

extern int TraceOn;
extern int ProfileOn;
extern int TraceBeyond;


object start_backend(object x);
void fe_set_pointers();
void symtab_set_pointers();
void code_set_pointers(object *code);
void be_init();
void InitExecute();
void Execute(object *code);
void AfterExecute();
