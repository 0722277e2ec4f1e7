// The loaded program's state.
#include "executor/program.h"

#include "executor/dispatch.h"

// Defines the loaded program's shared variables, with two small readers over its records.
handoff_blocks program_blocks;
line_record *exec_slist = nullptr;
int exec_sample_size = 0;
const settings_block *program_settings = nullptr;
int current_task = 0;
int warning_count = 0;
uint32_t *file_name_offsets = nullptr;
const char *file_name_entered_exec = "";
uint32_t *warning_offsets = nullptr;
int TraceOn = 0;
int ProfileOn = 0;
int TraceBeyond = 1000000000;
// The words the loaded code's opcodes became (dispatch.h).
const int32_t *jumptab = nullptr;

// Entry 0 holds the number of names, so valid indexes start at 1; others give an empty string.
const char *exec_file_name(int i) {
    if (!file_name_offsets || i < 1 || i > (int)file_name_offsets[0]) return "";
    return (const char *)from_offset(file_name_offsets[i]);
}

// Counts the routine's privates and its temporaries, which hang on two separate chains.
int cell_count(symtab_ptr r) {
    int n = 0;
    for (symtab_ptr p = first_private(r); p; p = next_private(p)) n++;
    for (symtab_ptr t = sym_at(r->temp_list); t; t = sym_next(t)) n++;
    return n;
}
