// Taking back one input of the interactive prompt.
#include "frontend/input_rollback.h"

#include <cstdio>

#include "frontend/globals.h"

namespace {

// Copies the front end's state before an input is compiled and puts it back after a compile error.
// compile_input takes the mark first, then calls RollBackInput on failure or ChangedLinks on
// success. Tables that grow are cut back to their marked lengths, while the fields that can change
// inside older symbol entries are saved one by one and written back.
entry_links links_of(const sym_entry &e) {
    // RollBackInput makes the same kind test before it writes temp_list, so the 0 for other kinds
    // is only a filler.
    return {e.next, e.scope, e.usage, e.hash_next, e.init_level, e.kind == ENTRY_ROUTINE ? e.temp_list : 0};
}

}  // namespace

input_mark TakeInputMark() {
    input_mark m;
    m.entries = SymTabLength();
    m.links.reserve((size_t)m.entries);
    for (int i = 1; i <= m.entries; i++) m.links.push_back(links_of(symtab.SymTab[i]));
    m.buckets.assign(symtab.buckets, symtab.buckets + NBUCKETS + 1);
    m.last_sym = symtab.last_sym;
    m.literal_init = symtab.literal_init;
    m.temps_allocated = symtab.temps_allocated;
    m.file_start_sym = symtab.file_start_sym;
    m.lastintval = symtab.lastintval;
    m.lastintsym = symtab.lastintsym;
    m.lines = reader.slist.size();
    // Cutting the list to its length cannot undo a change inside its last record, so that record
    // is copied too; back() on an empty list is undefined, hence the test.
    m.last_line = m.lines ? reader.slist.back() : slist_record{};
    m.files = file_count();
    m.utf8_flags = reader.read_as_utf8.size();
    m.band_tables = reader.file_band_chars.size();
    m.line_number = reader.line_number;
    m.gline_number = reader.gline_number;
    m.current_file_no = reader.current_file_no;
    m.parsing = parsing;
    // Copied whole, because start_top_level clears the emitter's code and line table right after
    // the mark is taken.
    m.emitter = emitter;
    m.largest_stack_space = largest_stack_space;
    m.options[0] = OpTrace;
    m.options[1] = OpProfileStatement;
    m.options[2] = OpProfileTime;
    m.options[3] = OpTypeCheck;
    m.options[4] = OpWarning;
    m.any_statement_profile = AnyStatementProfile;
    m.warnings = warning_list.size();
    return m;
}

void RollBackInput(const input_mark &m) {
    // The values the new entries hold stay unreleased: a literal may be
    // shared with the table's caches, and a failed input is small.
    symtab.SymTab.truncate((size_t)m.entries + 1);
    // Slot 0 has no links: entry 1 uses links[0], and a mark of 200 entries keeps 201 slots.
    for (int i = 1; i <= m.entries; i++) {
        sym_entry &e = symtab.SymTab[i];
        const entry_links &l = m.links[(size_t)i - 1];
        e.next = l.next;
        e.scope = l.scope;
        e.usage = l.usage;
        e.hash_next = l.hash_next;
        e.init_level = l.init_level;
        if (e.kind == ENTRY_ROUTINE) e.temp_list = l.temp_list;
    }
    // The bucket heads must go back together with hash_next, or a lookup could start at an entry
    // just cut off.
    std::copy(m.buckets.begin(), m.buckets.end(), symtab.buckets);
    symtab.last_sym = m.last_sym;
    symtab.literal_init = m.literal_init;
    symtab.temps_allocated = m.temps_allocated;
    symtab.file_start_sym = m.file_start_sym;
    symtab.lastintval = m.lastintval;
    symtab.lastintsym = m.lastintsym;
    symtab.dup_globals.clear();

    // An error inside an include leaves its file and its includers open.
    for (const include_record &r : reader.IncludeStk)
        if (r.src_file) fclose(r.src_file);
    reader.IncludeStk.clear();
    if (reader.src_file) fclose(reader.src_file);
    reader.src_file = nullptr;
    // compile_input may set this to the same FILE as src_file, so it is forgotten without a second
    // fclose.
    reader.decoded_stream = nullptr;
    reader.slist.resize(m.lines);
    if (m.lines) reader.slist.back() = m.last_line;
    file_name.resize((size_t)m.files + 1);
    if (reader.read_as_utf8.size() > m.utf8_flags) reader.read_as_utf8.resize(m.utf8_flags);
    if (reader.file_band_chars.size() > m.band_tables) reader.file_band_chars.resize(m.band_tables);
    reader.line_number = m.line_number;
    reader.gline_number = m.gline_number;
    reader.current_file_no = m.current_file_no;
    reader.start_include = 0;
    reader.new_include_space = 0;
    reader.ThisLine.assign(1, '\n');
    reader.bp = 1;
    reader.line_bands.clear();

    parsing = m.parsing;
    emitter = m.emitter;
    largest_stack_space = m.largest_stack_space;
    OpTrace = m.options[0];
    OpProfileStatement = m.options[1];
    OpProfileTime = m.options[2];
    OpTypeCheck = m.options[3];
    OpWarning = m.options[4];
    AnyStatementProfile = m.any_statement_profile;
    warning_list.resize(m.warnings);
}

// Needs the marked entries still in the table. If entry 150 had next 0 and now has 200, the result
// holds {150, 200}; compile_input then keeps the pairs for entries already handed off.
std::vector<std::pair<int, int>> ChangedLinks(const input_mark &m) {
    std::vector<std::pair<int, int>> changed;
    for (int i = 1; i <= m.entries; i++) {
        int next = symtab.SymTab[i].next;
        if (next != m.links[(size_t)i - 1].next) changed.emplace_back(i, next);
    }
    return changed;
}
