// The hand-off to the executor.
//
// Every block is region memory and every address word in it is a region
// offset, so that the 32-bit layouts survive a 64-bit machine; the hand-off
// argument's four atoms are region offsets too.
#include "frontend/backend.h"

#include <cstring>
#include <string>
#include <vector>

#include "frontend/compress.h"
#include "frontend/front_end.h"
#include "frontend/globals.h"
#include "frontend/parser.h"
#include "frontend/source_encoding.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"

namespace {

// Asks for at least one byte, so n = 0 still yields a block. The zero fill matters: the writers
// below skip fields that don't apply, and those must read as 0.
char *zeroed(size_t n) {
    char *p = (char *)EMalloc(n ? n : 1);
    memset(p, 0, n ? n : 1);
    return p;
}

bool is_named(const sym_entry &e) { return e.kind != ENTRY_SHORT && !e.name.empty(); }
bool is_routine(const sym_entry &e) {
    return e.kind == ENTRY_ROUTINE && e.mode == MODE_NORMAL && is_routine_token(e.token);
}

// A literal's or namespace's `value` is first its offset in the literal
// bytes, then (once the literal block exists) the address of its bytes.
bool has_literal(const sym_entry &e) {
    // Two kinds of entry qualify: a full entry with a namespace token outside normal mode, and a
    // short entry in constant mode. Both passes of write_symbols ask this, so the answer must not
    // change between them.
    return (e.kind != ENTRY_SHORT && e.token == TK_NAMESPACE && e.mode != MODE_NORMAL) ||
           (e.kind == ENTRY_SHORT && e.mode == MODE_CONSTANT);
}

// The records of the entries `which` (entry which[k - 1] as record k).
uint32_t write_symbols(uint32_t *lit_block, const std::vector<int> &which) {
    // Works in two passes. The first collects the literals in a vector that can move as it grows,
    // so records hold only offsets into it; the second runs once the literal block has its final
    // place and turns them into region offsets.
    int n = (int)which.size();
    auto *records = (symtab_entry *)zeroed(sizeof(symtab_entry) * (n + 1));
    // Record 0 is a header holding the count, which is why entries start at record 1.
    records[0].value = n;
    std::vector<uint8_t> literals;
    size_t name_bytes = 1;
    for (int k = 1; k <= n; k++) {
        const sym_entry &e = symtab.SymTab[which[(size_t)k - 1]];
        symtab_entry &r = records[k];
        // The link is copied unchanged: it is a symbol table index, not a position in `which`, and
        // the two differ when only some entries are written.
        r.next = (uint32_t)e.next;
        r.mode = (uint8_t)e.mode;
        r.scope = (uint8_t)e.scope;
        if (is_named(e)) {
            r.file_no = (uint8_t)e.file_no;
            r.token = e.token;
            name_bytes += e.name.size() + 1;
        }
        if (has_literal(e)) {
            // Taken before compress appends: if the first literal fills 5 bytes, it gets 0 and the
            // second gets 5.
            r.value = (object)literals.size();
            compress(e.value, literals);
        } else if (is_routine(e)) {
            if (e.code) {
                const word_list &c = *e.code;
                // The first word is the length, so 3 words of code take 16 bytes. A routine
                // without code keeps offset 0.
                auto *code = (int32_t *)EMalloc(4 * (c.size() + 1));
                code[0] = (int32_t)c.size();
                memcpy(code + 1, c.data(), 4 * c.size());
                r.code = to_offset(code);
            }
            if (e.line_table) {
                const word_list &t = *e.line_table;
                // Unlike the code block, the line table has no count in front; the 4 extra bytes
                // keep the request above zero for an empty table.
                char *lt = (char *)EMalloc(4 * t.size() + 4);
                memcpy(lt, t.data(), 4 * t.size());
                r.line_table = to_offset(lt);
            }
            r.first_line = e.first_line;
            r.temp_list = (uint32_t)e.temp_list;
            r.arg_count = e.arg_count;
            r.stack_space = e.stack_space;
        }
    }
    char *lit = (char *)EMalloc(literals.size());
    if (!literals.empty()) memcpy(lit, literals.data(), literals.size());
    uint32_t lit_off = to_offset(lit);
    *lit_block = lit_off;

    char *names = (char *)EMalloc(name_bytes);
    char *free_byte = names;
    char *no_name = (char *)EMalloc(10);
    memcpy(no_name, "<no-name>", 10);
    for (int k = 1; k <= n; k++) {
        const sym_entry &e = symtab.SymTab[which[(size_t)k - 1]];
        symtab_entry &r = records[k];
        // With the block at offset 1000, a literal at 5 becomes 1005. This must precede the skip
        // of short entries, since constants among them have literals too.
        if (has_literal(e)) r.value = (object)(lit_off + (uint32_t)r.value);
        if (e.kind == ENTRY_SHORT) continue;
        if (!e.name.empty()) {
            r.name = to_offset(free_byte);
            memcpy(free_byte, e.name.data(), e.name.size());
            free_byte += e.name.size();
            *free_byte++ = 0;
        } else {
            r.name = to_offset(no_name);
        }
    }
    return to_offset(records);
}

uint32_t write_lines() {
    int64_t total = 0;
    for (const slist_record &s : reader.slist) total += 1 + (s.repeat > 0 ? s.repeat : 0);
    auto *block = (line_record *)zeroed(sizeof(line_record) * (total + 1));
    block[0].src = (uint32_t)total;
    line_record *d = block + 1;
    for (const slist_record &s : reader.slist) {
        uint32_t text = 0;
        // Offset 0 means no text. Otherwise the quotient picks the chunk and the remainder the
        // byte in it: 2 * SOURCE_CHUNK + 7 is byte 7 of chunk 2. The text is not copied, so the
        // chunks must outlive the line block.
        if (s.src != 0) {
            size_t chunk = (size_t)(s.src / SOURCE_CHUNK);
            if (chunk < reader.all_source.size()) text = to_offset(reader.all_source[chunk] + s.src % SOURCE_CHUNK);
        }
        int count = 1 + (s.repeat > 0 ? s.repeat : 0);
        for (int k = 0; k < count; k++, d++) {
            d->src = text;
            d->line = (uint16_t)(s.line + k);
            d->file_no = (uint8_t)s.file_no;
            d->options = (uint8_t)s.options;
        }
    }
    return to_offset(block);
}

uint32_t write_settings() {
    std::vector<const std::string *> strings;
    int files = file_count();
    // The executor names files only to people: it gets them as text.
    std::vector<std::string> shown_names;
    shown_names.reserve((size_t)files);
    for (int i = 1; i <= files; i++) shown_names.push_back(NameForMessages(file_name[i]));
    // Pointers are taken only once shown_names is complete, because growing it could move the
    // strings.
    for (const std::string &name : shown_names) strings.push_back(&name);
    strings.push_back(&file_name_entered);
    for (const std::string &w : warning_list) strings.push_back(&w);
    size_t bytes = 0;
    for (const std::string *s : strings) bytes += s->size() + 1;
    auto *settings = (settings_block *)zeroed(sizeof(settings_block) + sizeof(uint32_t) * strings.size());
    char *text = (char *)EMalloc(bytes);
    settings->max_stack_per_call = largest_stack_space;
    settings->any_time_profile = AnyTimeProfile;
    settings->any_statement_profile = AnyStatementProfile;
    settings->sample_size = 0;  // time profiling is refused in this build
    settings->line_count = reader.gline_number;
    settings->warning_count = (int32_t)warning_list.size();
    settings->file_count = files;
    // The strings carry no labels, only an order: file names, the name as entered, then warnings.
    // With 2 files and 1 warning, the warning is strings[3].
    for (size_t m = 0; m < strings.size(); m++) {
        settings->strings[m] = to_offset(text);
        memcpy(text, strings[m]->data(), strings[m]->size());
        text += strings[m]->size();
        *text++ = 0;
    }
    return to_offset(settings);
}

}  // namespace

handoff_blocks WriteBackEndBlocks() {
    handoff_blocks b;
    std::vector<int> every((size_t)SymTabLength());
    for (size_t i = 0; i < every.size(); i++) every[i] = (int)i + 1;
    b.symbols = write_symbols(&b.literals, every);
    // Names, code and literals have been copied into the blocks by now, so the entries can go. The
    // line list likewise is emptied only after write_lines.
    symtab.SymTab.clear();
    symtab.SymTab.emplace_back();  // entry 0 stays a placeholder
    b.lines = write_lines();
    reader.slist.clear();
    reader.slist.shrink_to_fit();
    b.settings = write_settings();
    return b;
}

handoff_addition WriteAdditionBlocks(int first_record, const std::vector<std::pair<int, int>> &relinks) {
    handoff_addition a{};
    std::vector<int> which;
    a.first_record = first_record;
    // An older top-level routine goes first, as record 1. With first_record 50, TopLevelSub 7 and
    // 52 entries, `which` is 7, 50, 51, 52. Otherwise the loop below already covers it and
    // top_level_record stays 0.
    if (symtab.TopLevelSub < first_record) {
        a.top_level_record = symtab.TopLevelSub;
        which.push_back(symtab.TopLevelSub);
    }
    for (int i = first_record; i <= SymTabLength(); i++) which.push_back(i);
    a.blocks.symbols = write_symbols(&a.blocks.literals, which);
    a.blocks.lines = write_lines();
    a.blocks.settings = write_settings();
    // A count followed by the pairs laid flat: two pairs take 5 words.
    auto *links = (int32_t *)EMalloc(sizeof(int32_t) * (2 * relinks.size() + 1));
    links[0] = (int32_t)relinks.size();
    for (size_t k = 0; k < relinks.size(); k++) {
        links[2 * k + 1] = relinks[k].first;
        links[2 * k + 2] = relinks[k].second;
    }
    a.relinks = to_offset(links);
    return a;
}

object backend_argument(const handoff_blocks &b) {
    // Elements are numbered from 1, and their order differs from the order in which the blocks are
    // written: literals come last.
    s1 *s = NewS1(4);
    object *e = Elems(s);
    e[1] = MakeInt64(b.symbols);
    e[2] = MakeInt64(b.lines);
    e[3] = MakeInt64(b.settings);
    e[4] = MakeInt64(b.literals);
    return MakeSeq(s);
}

