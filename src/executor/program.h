// The loaded program: its blocks, its records and line table, and the
// settings read from its settings block. Program load (program_load.h) fills
// these; everything that runs the program reads them.
#pragma once

#include <cstdint>

#include "handoff/handoff.h"

// The blocks of the running program (the front end's `fe` namespace takes
// that short name). The literal block is released after load, so `literals`
// is 0 afterwards.
extern handoff_blocks program_blocks;

// What program load hands the executor: the loaded program's top-level
// routine (the rest of its state is below).
struct loaded_program {
    symtab_ptr top_level;
};

// Record i of the symbol block, and the number of a record.
inline symtab_ptr symbol_record(int i) {
    return (symtab_ptr)(mem_base + program_blocks.symbols + (uint32_t)sizeof(symtab_entry) * (uint32_t)i);
}
inline int symbol_index(const symtab_entry *s) {
    return (int)((uint32_t)((const char *)s - mem_base - program_blocks.symbols) / (uint32_t)sizeof(symtab_entry));
}
inline int symbol_count() { return program_blocks.symbols ? symbol_record(0)->value : 0; }

// The task that runs now (the task table: tasks.h).
extern int current_task;

// The front end's line list has the name `slist`; the executor's records are
// these.
extern line_record *exec_slist;

// The settings block, and settings read from it (clocks_per_sec and clk_tck:
// runtime/os_services.h).
extern const settings_block *program_settings;  // null before load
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

// A routine's private cells: the records after it while their scope is at
// most SCOPE_LAST_PRIVATE (none for a null routine).
inline symtab_ptr first_private(symtab_ptr r) {
    symtab_ptr p = r ? sym_next(r) : nullptr;
    return p && p->scope <= SCOPE_LAST_PRIVATE ? p : nullptr;
}
inline symtab_ptr next_private(symtab_ptr p) {
    p = sym_next(p);
    return p && p->scope <= SCOPE_LAST_PRIVATE ? p : nullptr;
}
// The number of private cells and temporaries of a routine.
int cell_count(symtab_ptr r);
