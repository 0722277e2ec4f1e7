// The interactive prompt's program load.
#include "executor/program_addition.h"

#include <cstring>

#include "executor/call_stack.h"
#include "executor/program.h"
#include "executor/program_load.h"
#include "values/failure.h"

namespace {

// Room for this many records: address space only (a record's page is
// touched when it is loaded), about 52 MB of the region.
constexpr int ADDITION_CAPACITY = 1 << 20;

void free_block(uint32_t offset) {
    if (offset) EFree(from_offset(offset));
}

// The settings block and the strings it points to.
void free_settings(uint32_t offset) {
    if (!offset) return;
    auto *settings = (settings_block *)from_offset(offset);
    free_block(settings->strings[0]);
    EFree(settings);
}

}  // namespace

void LoadAddition(const handoff_addition &a) {
    auto *added = (symtab_entry *)from_offset(a.blocks.symbols);
    int count = added[0].value;
    int carried = a.top_level_record ? 1 : 0;  // the top level comes first
    int first = a.first_record;
    int last = first + count - carried - 1;
    if (last > ADDITION_CAPACITY) RTFatal("the program has grown beyond %d symbols", ADDITION_CAPACITY);
    if (!program_blocks.symbols) {
        auto *block = (symtab_entry *)EMalloc(sizeof(symtab_entry) * ((size_t)ADDITION_CAPACITY + 1));
        memset(block, 0, sizeof(symtab_entry));
        program_blocks.symbols = to_offset(block);
    }
    if (count > carried)
        memcpy(symbol_record(first), added + 1 + carried, sizeof(symtab_entry) * (size_t)(count - carried));
    symbol_record(0)->value = last >= first ? last : symbol_count();

    // Links are record numbers until converted.
    const auto *links = (const int32_t *)from_offset(a.relinks);
    for (int k = 0; links && k < links[0]; k++) {
        int32_t record = links[2 * k + 1], next = links[2 * k + 2];
        symbol_record(record)->next =
            next ? program_blocks.symbols + (uint32_t)sizeof(symtab_entry) * (uint32_t)next : 0;
    }
    free_block(a.relinks);

    if (last >= first) load_records(first, last);
    if (carried) {
        // The top level keeps its place, its task and the cells of its
        // temporaries; the code that ran is left as it is (nothing returns to it).
        symtab_ptr top = symbol_record(a.top_level_record);
        symtab_entry fresh = added[1];
        fresh.value = top->value;
        int task = top->resident_task;
        *top = fresh;
        load_records(a.top_level_record, a.top_level_record);
        top->resident_task = task;
    }
    EFree(added);

    uint32_t old_lines = program_blocks.lines, old_settings = program_blocks.settings;
    program_blocks.lines = a.blocks.lines;
    program_blocks.settings = a.blocks.settings;
    program_blocks.literals = a.blocks.literals;
    load_settings();
    free_block(old_lines);
    free_settings(old_settings);
    if (!TopLevelSub) RTFatal("the program has no top-level code");
}
