// The hand-off to the executor.
//
// Every block is region memory and every address word in it is a region
// offset, so that the 32-bit layouts survive a 64-bit machine; the hand-off
// argument's four atoms are region offsets too.
#include "frontend/backend.h"

#include <cstring>
#include <string>
#include <vector>

#include "diagnostics/fatal.h"
#include "driver/globals.h"
#include "frontend/compress.h"
#include "frontend/front_end.h"
#include "frontend/parser.h"
#include "frontend/source_reader.h"
#include "frontend/symtab.h"
#include "runtime/machine.h"

namespace {

constexpr int RECORD = 52;

inline void put32(char *p, int32_t v) { memcpy(p, &v, 4); }
inline int32_t get32(const char *p) {
    int32_t v;
    memcpy(&v, p, 4);
    return v;
}

char *zeroed(size_t n) {
    char *p = (char *)EMalloc(n ? n : 1);
    memset(p, 0, n ? n : 1);
    return p;
}

bool is_named(const sym_entry &e) { return e.kind != ENTRY_SHORT && !e.name.empty(); }
bool is_routine(const sym_entry &e) {
    return e.kind == ENTRY_ROUTINE && e.mode == MODE_NORMAL &&
           (e.token == TK_PROC_NAME || e.token == TK_FUNC_NAME || e.token == TK_TYPE_NAME);
}

uint32_t write_symbols(uint32_t *lit_block) {
    int n = SymTabLength();
    char *st = zeroed((size_t)RECORD * (n + 1));
    put32(st, n);
    std::vector<uint8_t> literals;
    size_t name_bytes = 1;
    for (int i = 1; i <= n; i++) {
        const sym_entry &e = SymTab[i];
        char *r = st + (size_t)RECORD * i;
        put32(r + 4, e.next);
        r[8] = (char)e.mode;
        r[9] = (char)e.scope;
        if (is_named(e)) {
            r[10] = (char)e.file_no;
            put32(r + 16, e.token);
            name_bytes += e.name.size() + 1;
        }
        if (e.mode != MODE_NORMAL) {
            bool lit = (e.kind != ENTRY_SHORT && e.token == TK_NAMESPACE) ||
                       (e.kind == ENTRY_SHORT && e.mode == MODE_CONSTANT);
            if (lit) {
                put32(r + 0, (int32_t)literals.size());
                compress(e.value, literals);
            }
        } else if (is_routine(e)) {
            if (e.code) {
                const word_list &c = *e.code;
                char *code = (char *)EMalloc(4 * (c.size() + 1));
                put32(code, (int32_t)c.size());
                memcpy(code + 4, c.data(), 4 * c.size());
                put32(r + 20, (int32_t)to_offset(code));
            }
            if (e.line_table) {
                const word_list &t = *e.line_table;
                char *lt = (char *)EMalloc(4 * t.size() + 4);
                memcpy(lt, t.data(), 4 * t.size());
                put32(r + 24, (int32_t)to_offset(lt));
            }
            put32(r + 28, e.first_line);
            put32(r + 32, e.temp_list);
            put32(r + 36, e.arg_count);
            put32(r + 48, e.stack_space);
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
    for (int i = 1; i <= n; i++) {
        const sym_entry &e = SymTab[i];
        char *r = st + (size_t)RECORD * i;
        if (e.kind == ENTRY_SHORT) {
            if (e.mode == MODE_CONSTANT) put32(r, (int32_t)(lit_off + (uint32_t)get32(r)));
            continue;
        }
        if (!e.name.empty()) {
            put32(r + 12, (int32_t)to_offset(free_byte));
            memcpy(free_byte, e.name.data(), e.name.size());
            free_byte += e.name.size();
            *free_byte++ = 0;
            if (e.token == TK_NAMESPACE && e.mode != MODE_NORMAL) put32(r, (int32_t)(lit_off + (uint32_t)get32(r)));
        } else {
            put32(r + 12, (int32_t)to_offset(no_name));
        }
    }
    return to_offset(st);
}

uint32_t write_lines() {
    int64_t total = 0;
    for (const slist_record &s : slist) total += 1 + (s.repeat > 0 ? s.repeat : 0);
    char *block = zeroed((size_t)8 * (total + 1));
    put32(block, (int32_t)total);
    char *d = block + 8;
    for (const slist_record &s : slist) {
        uint32_t text = 0;
        if (s.src != 0) {
            size_t chunk = (size_t)(s.src / SOURCE_CHUNK);
            if (chunk < all_source.size()) text = to_offset(all_source[chunk] + s.src % SOURCE_CHUNK);
        }
        int count = 1 + (s.repeat > 0 ? s.repeat : 0);
        for (int k = 0; k < count; k++, d += 8) {
            put32(d, (int32_t)text);
            uint16_t line = (uint16_t)(s.line + k);
            memcpy(d + 4, &line, 2);
            d[6] = (char)s.file_no;
            d[7] = (char)s.options;
        }
    }
    return to_offset(block);
}

uint32_t write_settings() {
    std::vector<const std::string *> strings;
    int files = file_count();
    for (int i = 1; i <= files; i++) strings.push_back(&file_name[i]);
    strings.push_back(&file_name_entered);
    for (const std::string &w : warning_list) strings.push_back(&w);
    size_t bytes = 0;
    for (const std::string *s : strings) bytes += s->size() + 1;
    char *misc = zeroed(4 * (8 + strings.size()));
    char *text = (char *)EMalloc(bytes);
    put32(misc + 0, max_stack_per_call);
    put32(misc + 4, AnyTimeProfile);
    put32(misc + 8, AnyStatementProfile);
    put32(misc + 12, 0);  // sample_size: time profiling is refused in this build
    put32(misc + 16, gline_number);
    put32(misc + 20, 0);
    put32(misc + 24, (int32_t)warning_list.size());
    put32(misc + 28, files);
    for (size_t m = 0; m < strings.size(); m++) {
        put32(misc + 4 * (8 + m), (int32_t)to_offset(text));
        memcpy(text, strings[m]->data(), strings[m]->size());
        text += strings[m]->size();
        *text++ = 0;
    }
    return to_offset(misc);
}

}  // namespace

backend_blocks WriteBackEndBlocks() {
    backend_blocks b;
    b.st = write_symbols(&b.lit);
    SymTab.clear();
    SymTab.emplace_back();  // entry 0 stays a placeholder
    b.sl = write_lines();
    slist.clear();
    slist.shrink_to_fit();
    b.misc = write_settings();
    return b;
}

object backend_argument(const backend_blocks &b) {
    s1 *s = NewS1(4);
    object *e = Elems(s);
    e[1] = MakeInt64(b.st);
    e[2] = MakeInt64(b.sl);
    e[3] = MakeInt64(b.misc);
    e[4] = MakeInt64(b.lit);
    return MAKE_SEQ(s);
}

void InitBackEnd() {}

void BackEnd() {
    backend_blocks b = WriteBackEndBlocks();
    object x = backend_argument(b);
    DeRef1(machine(65, x));
    DeRef1(x);
}
