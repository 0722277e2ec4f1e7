// Program load: converts the symbol records and IL arrays of the hand-off
// in place, decodes the literals, then runs the fusion pass over each
// routine's converted code.
//
// Every address word inside the blocks is a region offset (values/object.h),
// so each fits a 32-bit word.
#include "executor/program_load.h"

#include <cstring>
#include <vector>

#include "executor/activation.h"
#include "executor/call_stack.h"
#include "executor/decompress.h"
#include "executor/dispatch.h"
#include "executor/fuse.h"
#include "handoff/opcodes.h"
#include "values/failure.h"

void (*code_converted)(const converted_code &code) = nullptr;

namespace {

// Word i of a code array of n words, the opcode word w, is no instruction.
[[noreturn, gnu::cold]] void bad_opcode(int i, int w, int n) {
    RTFatal("BAD IL OPCODE: i is %d, word is %d, len is %d", i, w, n);
}

inline uint32_t record_offset(int32_t index) {
    return index ? program_blocks.symbols + (uint32_t)sizeof(symtab_entry) * (uint32_t)index : 0;
}

bool is_temp(object operand) { return sym_at((uint32_t)operand)->mode == MODE_TEMP; }

}  // namespace

loaded_program LoadProgram(const handoff_blocks &blocks) {
    program_blocks = blocks;
    fe_set_pointers();
    if (!TopLevelSub) RTFatal("the program has no top-level code");
    return {TopLevelSub};
}

void fe_set_pointers() {
    symtab_set_pointers();
    load_settings();
}

void load_settings() {
    exec_slist = (line_record *)from_offset(program_blocks.lines);
    auto *settings = (settings_block *)from_offset(program_blocks.settings);
    max_stack_per_call = settings->max_stack_per_call;
    program_settings = settings;
    exec_sample_size = settings->sample_size;
    warning_count = settings->warning_count;
    int files = settings->file_count;
    file_name_offsets = (uint32_t *)&settings->file_count;
    file_name_entered_exec = (const char *)from_offset(settings->strings[files]);
    warning_offsets = &settings->strings[files + 1];
    if (program_blocks.literals) EFree(from_offset(program_blocks.literals));
    program_blocks.literals = 0;
}

void symtab_set_pointers() { load_records(1, symbol_count()); }

void load_records(int first, int last) {
    // Cell lists made for these records before describe what they were.
    forget_routine_cells(first, last);
    for (int i = first; i <= last; i++) {
        symtab_ptr r = symbol_record(i);
        r->next = record_offset((int32_t)r->next);
        if (r->mode == MODE_NORMAL) {
            r->value = NOVALUE;
            if (is_routine_token(r->token)) {
                if (r->code) code_set_pointers((object *)from_offset(r->code));
                r->code += 4;  // to the first instruction; a built-in's 0 becomes 4, never followed
                r->temp_list = record_offset((int32_t)r->temp_list);
                r->resident_task = -1;
                r->saved_privates = 0;
                if (r->name && strcmp(sym_name(r), "_toplevel_") == 0) TopLevelSub = r;
            }
        } else if (r->mode == MODE_CONSTANT && r->value != 0) {
            string_ptr = (const uint8_t *)from_offset((uint32_t)r->value);
            r->value = decompress(0);
        }
    }
    // A saved activation is stack_space words: never let a short count
    // become a write past a block.
    for (int i = first; i <= last; i++) {
        symtab_ptr r = symbol_record(i);
        if (r->mode != MODE_NORMAL || !is_routine_token(r->token)) continue;
        int cells = cell_count(r);
        if (r->stack_space < cells) r->stack_space = cells;
    }
}

void code_set_pointers(object *code) {
    int n = code[0];
    if (n <= 0) return;
    converted_code converted{code, {}, std::vector<bool>((size_t)n + 1)};
    int i = 1;
    while (i <= n) {
        int w = code[i];
        if (w < 1 || w > MAX_OPCODE) bad_opcode(i, w, n);
        code[i] = opcode_word(w);
        if (is_unknown_opcode(w)) RTFatal("UNKNOWN IL OPCODE");
        int32_t first = 0;
        int call_words = 0;
        if (has_counted_layout(w)) {
            if (i + 1 > n) bad_opcode(i, w, n);
            first = code[i + 1];
            if (w == OP_CALL_ROUTINE) {
                symtab_ptr r = sym_at(record_offset(first));
                if (!r) bad_opcode(i, w, n);
                call_words = call_operand_words(r->arg_count, r->token);
            } else if (first < 0) {
                bad_opcode(i, w, n);  // a negative item count
            }
        }
        int len = instruction_length(w, first, call_words);
        if (i + len - 1 > n) bad_opcode(i, w, n);
        for (int k = 1; k < len; k++) {
            object *word = &code[i + k];
            switch (operand_kind(w, k)) {
            case 'S': *word = (object)record_offset(*word); break;
            case 'J':
                if (*word >= 1 && *word <= n) converted.jump_target[(size_t)*word] = true;
                *word = (object)to_offset(code + *word);
                break;
            default: break;
            }
        }
        converted.instructions.push_back({i, w});
        i += len;
    }
    fuse_code(converted, is_temp);
    if (code_converted) code_converted(converted);
}
