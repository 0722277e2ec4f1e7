// Program load: checks the hand-off, converts the symbol records and IL
// arrays in place, decodes the literals, and starts the top-level code.
//
// The hand-off argument's four atoms and every address word inside the
// blocks are region offsets (values/object.h), so each fits a 32-bit word.
#include "executor/program_load.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "executor/c_interface.h"
#include "executor/call_stack.h"
#include "executor/decompress.h"
#include "executor/dispatch.h"
#include "executor/execute.h"
#include "executor/fatal.h"
#include "handoff/opcodes.h"
#include "executor/tasks.h"
#include "handoff/opcodes.h"
#include "runtime/machine.h"
#include "runtime/os_services.h"

handoff_blocks program_blocks;
line_record *exec_slist = nullptr;
int exec_sample_size = 0;
int AnyStatementProfile = 0;
int AnyTimeProfile = 0;
int warning_count = 0;
uint32_t *file_name_offsets = nullptr;
const char *file_name_entered_exec = "";
uint32_t *warning_offsets = nullptr;
int TraceOn = 0;
int ProfileOn = 0;
int TraceBeyond = 1000000000;
void (*load_diagnostics)() = nullptr;

namespace {

// Word i of a code array of n words, the opcode word w, is no instruction.
[[noreturn, gnu::cold]] void bad_opcode(int i, int w, int n) {
    RTFatal("BAD IL OPCODE: i is %d, word is %d, len is %d", i, w, n);
}

inline uint32_t record_offset(int32_t index) {
    return index ? program_blocks.symbols + (uint32_t)sizeof(symtab_entry) * (uint32_t)index : 0;
}

bool is_temp(object operand) { return sym_at((uint32_t)operand)->mode == MODE_TEMP; }

// Pairs whose first instruction's handler also does the second: the
// operator with the type check of its atom target, and a compare into a
// temporary with the jump that tests it (execute.cpp). Both words stay in
// place, so a jump to the second instruction, the line table and every
// listing are as they were. 0 when the pair does not fuse.
int fused_pair(const object *code, int first, int first_op, int second_op) {
    int fused = 0;
    if (second_op == OP_ATOM_CHECK) {
        switch (first_op) {
        case OP_PLUS: fused = OP_PLUS_ATOM; break;
        case OP_MINUS: fused = OP_MINUS_ATOM; break;
        case OP_MULTIPLY: fused = OP_MULTIPLY_ATOM; break;
        case OP_DIVIDE: fused = OP_DIVIDE_ATOM; break;
        default: return 0;
        }
    } else if (first_op >= OP_LESS && first_op <= OP_GREATER) {
        if (second_op == OP_IF || second_op == OP_WHILE)
            fused = OP_LESS_IF + (first_op - OP_LESS);
        else if (second_op == OP_SC1_AND_IF)
            fused = OP_LESS_AND_IF + (first_op - OP_LESS);
        else
            return 0;
        if (!is_temp(code[first + 3])) return 0;
    } else {
        return 0;
    }
    int second = first + instruction_length(first_op);
    return code[second + 1] == code[first + 3] ? fused : 0;
}

// `var[i] op= x` as the three instructions OP_SUBS_OPASSIGN var i t1,
// op t1 x t2, store var i t2 (t1 and t2 temporaries): the fused form of
// the read, or 0.
int fused_element_update(const object *code, int read, int read_op, int op, int store_op) {
    if (read_op != OP_SUBS_OPASSIGN) return 0;
    if (store_op != OP_ASSIGN_SUBS && store_op != OP_ASSIGN_SUBS_CHECK && store_op != OP_ASSIGN_SUBS_INT) return 0;
    int fused;
    switch (op) {
    case OP_PLUS: fused = OP_SUBS_OPASSIGN_PLUS; break;
    case OP_MINUS: fused = OP_SUBS_OPASSIGN_MINUS; break;
    case OP_MULTIPLY: fused = OP_SUBS_OPASSIGN_MULTIPLY; break;
    default: return 0;
    }
    const object *r = code + read, *o = r + 4, *st = o + 4;
    if (o[1] != r[3] || o[2] == r[3] || st[1] != r[1] || st[2] != r[2] || st[3] != o[3]) return 0;
    return is_temp(r[3]) && is_temp(o[3]) ? fused : 0;
}

// Index 0, 1, 2 of an operator that chains, or -1.
int chain_index(int op) {
    switch (op) {
    case OP_PLUS: return 0;
    case OP_MINUS: return 1;
    case OP_MULTIPLY: return 2;
    default: return -1;
    }
}

// Two operators where the second reads the first's temporary target, and
// the instruction after them (the second's atom check, or any other): the
// fused form of the first, or 0.
int fused_chain(const object *code, int first, int first_op, int second_op, int next_op) {
    int i1 = chain_index(first_op), i2 = chain_index(second_op);
    if (i1 < 0 || i2 < 0) return 0;
    const object *f = code + first, *s = f + 4, *n = s + 4;
    if (!is_temp(f[3]) || (s[1] != f[3] && s[2] != f[3])) return 0;
    int checked = next_op == OP_ATOM_CHECK && n[1] == s[3];
    return OP_PLUS_PLUS + (i1 * 3 + i2) * 2 + checked;
}

}  // namespace

// The executor's machine services: the hand-off (65) and the shared-library
// interface. Installed before main runs; this file is linked wherever a
// program can run.
[[maybe_unused]] const bool machine_services_installed =
    (set_machine_service(50, OpenDll), set_machine_service(51, DefineC), set_machine_service(52, CallBack),
     set_machine_service(56, DefineCVar), set_machine_service(65, start_backend), true);

const char *exec_file_name(int i) {
    if (!file_name_offsets || i < 1 || i > (int)file_name_offsets[0]) return "";
    return (const char *)from_offset(file_name_offsets[i]);
}


object start_backend(object x) {
    // Once a program runs, its blocks are loaded, and a second start on
    // addresses a program made up would convert arbitrary memory.
    if (program_blocks.symbols) machine_not_supported(65);
    if (!IsSequence(x) || SeqPtr(x)->length != 4) RTFatal("BACKEND requires a sequence of length 4");
    object *e = Elems(SeqPtr(x));
    program_blocks.symbols = get_pos_int("backend", e[1]);
    program_blocks.lines = get_pos_int("backend", e[2]);
    program_blocks.settings = get_pos_int("backend", e[3]);
    program_blocks.literals = get_pos_int("backend", e[4]);
    do_exec(nullptr);
    fe_set_pointers();
    if (!TopLevelSub) RTFatal("the program has no top-level code");
    be_init();
    Execute(sym_code(TopLevelSub));
    return 1;
}

void fe_set_pointers() {
    symtab_set_pointers();
    exec_slist = (line_record *)from_offset(program_blocks.lines);
    auto *settings = (settings_block *)from_offset(program_blocks.settings);
    max_stack_per_call = settings->max_stack_per_call;
    AnyTimeProfile = settings->any_time_profile;
    AnyStatementProfile = settings->any_statement_profile;
    exec_sample_size = settings->sample_size;
    warning_count = settings->warning_count;
    int files = settings->file_count;
    file_name_offsets = (uint32_t *)&settings->file_count;
    file_name_entered_exec = (const char *)from_offset(settings->strings[files]);
    warning_offsets = &settings->strings[files + 1];
    if (program_blocks.literals) EFree(from_offset(program_blocks.literals));
    program_blocks.literals = 0;
}

void symtab_set_pointers() {
    int n = symbol_count();
    for (int i = 1; i <= n; i++) {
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
    for (int i = 1; i <= n; i++) {
        symtab_ptr r = symbol_record(i);
        if (r->mode != MODE_NORMAL || !is_routine_token(r->token)) continue;
        int cells = cell_count(r);
        if (r->stack_space < cells) r->stack_space = cells;
    }
}

void code_set_pointers(object *code) {
    int n = code[0];
    if (n <= 0) return;
    int i = 1;
    int before = 0, before_op = 0, prev = 0, prev_op = 0;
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
            case 'J': *word = (object)to_offset(code + *word); break;
            default: break;
            }
        }
        if (prev) {
            int fused = fused_pair(code, prev, prev_op, w);
            if (fused) code[prev] = opcode_word(fused);
        }
        if (before) {
            int fused = fused_element_update(code, before, before_op, prev_op, w);
            if (!fused) fused = fused_chain(code, before, before_op, prev_op, w);
            if (fused) code[before] = opcode_word(fused);
        }
        before = prev;
        before_op = prev_op;
        prev = i;
        prev_op = w;
        i += len;
    }
}

void be_init() {
    clocks_per_sec = 1000000;
    clk_tck = sysconf(_SC_CLK_TCK);
    char *name = (char *)EMalloc(7);
    memcpy(name, "ex.err", 7);
    TempErrName = name;
    InitExecute();
}

void InitExecute() {
    signal(SIGINT, INT_Handler);
    signal(SIGILL, Machine_Handler);
    signal(SIGSEGV, Machine_Handler);
    TraceOn = 0;
    ProfileOn = 1;
    TraceBeyond = 1000000000;
    InitTraceWindow();
    if (load_diagnostics) load_diagnostics();
    InitStack(200, 1);
    InitTask();
    TopLevelSub->resident_task = current_task;
}

void Execute(object *code) {
    do_exec(code);
    Executing = 0;
}

