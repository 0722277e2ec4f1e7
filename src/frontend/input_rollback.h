// Taking back one input of the interactive prompt: a mark of the front end's
// state before the input is compiled, and the way back to it after a
// compile error, so that nothing the failed input declared, emitted, read
// or included stays.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frontend/emitter.h"
#include "frontend/parser.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"

// The fields of an entry that compiling later input may change.
struct entry_links {
    int next, scope, usage, hash_next, init_level, temp_list;
};

struct input_mark {
    int entries;                    // SymTab's length
    std::vector<entry_links> links;  // [i - 1] for entry i
    std::vector<int> buckets;
    int last_sym, literal_init, temps_allocated, file_start_sym;
    std::vector<int32_t> lastintval;
    std::vector<int> lastintsym;
    // The reader's state; the line list and file tables by their lengths.
    size_t lines;
    slist_record last_line;
    int files;
    size_t utf8_flags, band_tables;
    int line_number, gline_number, current_file_no;
    parser_state parsing;
    emitter_state emitter;
    int largest_stack_space;
    int options[5];  // OpTrace, OpProfileStatement, OpProfileTime, OpTypeCheck, OpWarning
    int any_statement_profile;
    size_t warnings;
};

input_mark TakeInputMark();
// Back to the mark: entries made since are gone, the others as they were,
// the files the input opened closed and forgotten.
void RollBackInput(const input_mark &mark);
// The entries before the mark whose `next` the input changed, with the new
// value: the hand-off of an addition carries them.
std::vector<std::pair<int, int>> ChangedLinks(const input_mark &mark);
