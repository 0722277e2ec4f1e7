// Load-time fusion, driven by one table: which instruction groups become
// which load-only opcode, under which operand condition.
#include "executor/fuse.h"

#include <array>
#include <cstdint>

#include "executor/dispatch.h"

namespace {

// The operand condition of a row. f, s, n: the group's first, second and
// third instruction; f3 the first's target word.
enum class fusion_rule : uint8_t {
    target_checked,  // s checks f's target: OP_ATOM_CHECK f3
    temp_tested,     // f3 is a temporary and s tests it
    element_update,  // f: var i t1; s: t1 x t2 with x not t1; n: var i t2; t1, t2 temporaries
    chain_checked,   // f3 is a temporary that s reads, and n checks s's target
    chain,           // f3 is a temporary that s reads; n any instruction
};

constexpr int ANY_INSTRUCTION = -1;

struct fusion_row {
    int first, second, third;  // third: 0 for a pair
    int fused;
    fusion_rule rule;
};

#define ATOM_CHECKED(OP) {OP, OP_ATOM_CHECK, 0, OP##_ATOM, fusion_rule::target_checked},
#define COMPARE_JUMPS(OP)                                           \
    {OP, OP_IF, 0, OP##_IF, fusion_rule::temp_tested},              \
    {OP, OP_WHILE, 0, OP##_IF, fusion_rule::temp_tested},           \
    {OP, OP_SC1_AND_IF, 0, OP##_AND_IF, fusion_rule::temp_tested},
#define ELEMENT_UPDATES(OP)                                                                               \
    {OP_SUBS_OPASSIGN, OP_##OP, OP_ASSIGN_SUBS, OP_SUBS_OPASSIGN_##OP, fusion_rule::element_update},       \
    {OP_SUBS_OPASSIGN, OP_##OP, OP_ASSIGN_SUBS_CHECK, OP_SUBS_OPASSIGN_##OP, fusion_rule::element_update}, \
    {OP_SUBS_OPASSIGN, OP_##OP, OP_ASSIGN_SUBS_INT, OP_SUBS_OPASSIGN_##OP, fusion_rule::element_update},
#define CHAIN(FIRST, SECOND)                                                                    \
    {OP_##FIRST, OP_##SECOND, OP_ATOM_CHECK, OP_##FIRST##_##SECOND##_ATOM, fusion_rule::chain_checked}, \
    {OP_##FIRST, OP_##SECOND, ANY_INSTRUCTION, OP_##FIRST##_##SECOND, fusion_rule::chain},
#define CHAINS(FIRST) CHAIN(FIRST, PLUS) CHAIN(FIRST, MINUS) CHAIN(FIRST, MULTIPLY)

// Rows with the same first opcode stand together; of two rows with the same
// first two opcodes, the one that asks more stands first (the first row that
// fits wins).
constexpr fusion_row fusion_rows[] = {
    ATOM_CHECKED(OP_DIVIDE)
    COMPARE_JUMPS(OP_LESS)
    COMPARE_JUMPS(OP_GREATER_EQ)
    COMPARE_JUMPS(OP_EQUALS)
    COMPARE_JUMPS(OP_NOT_EQUAL)
    COMPARE_JUMPS(OP_LESS_EQ)
    COMPARE_JUMPS(OP_GREATER)
    ATOM_CHECKED(OP_PLUS)
    CHAINS(PLUS)
    ATOM_CHECKED(OP_MINUS)
    CHAINS(MINUS)
    ATOM_CHECKED(OP_MULTIPLY)
    CHAINS(MULTIPLY)
    ELEMENT_UPDATES(PLUS)
    ELEMENT_UPDATES(MINUS)
    ELEMENT_UPDATES(MULTIPLY)
};
#undef ATOM_CHECKED
#undef COMPARE_JUMPS
#undef ELEMENT_UPDATES
#undef CHAIN
#undef CHAINS
constexpr int ROW_COUNT = sizeof(fusion_rows) / sizeof(fusion_rows[0]);

// By first opcode: its rows are fusion_rows[start .. start + count - 1].
struct row_range {
    int16_t start = 0, count = 0;
};
constexpr std::array<row_range, MAX_OPCODE + 1> rows_by_first = [] {
    std::array<row_range, MAX_OPCODE + 1> t{};
    for (int k = ROW_COUNT - 1; k >= 0; k--) {
        row_range &r = t[fusion_rows[k].first];
        r.start = (int16_t)k;
        r.count++;
    }
    return t;
}();

constexpr bool same_layout(int a, int b) {
    const char *x = opcode_info[a].layout, *y = opcode_info[b].layout;
    while (*x && *x == *y) x++, y++;
    return *x == *y;
}

// The handlers read a fused group's operands at fixed words from its first.
constexpr bool rows_fit_the_handlers() {
    for (const fusion_row &r : fusion_rows) {
        const OpcodeInfo &fused = opcode_info[r.fused];
        // A load-only opcode that reads its first instruction's operands.
        if (fused.shape != EMIT_NONE || fused.flags || !same_layout(r.fused, r.first)) return false;
        if (layout_words(opcode_info[r.first].layout) < 3 || opcode_info[r.first].layout[2] != 'S') return false;
        switch (r.rule) {
        case fusion_rule::target_checked:
            if (instruction_length(r.first) + instruction_length(r.second) != ATOM_CHECKED_WORDS) return false;
            break;
        case fusion_rule::temp_tested:
            if (instruction_length(r.first) + instruction_length(r.second) !=
                (r.second == OP_SC1_AND_IF ? COMPARE_AND_IF_WORDS : COMPARE_IF_WORDS))
                return false;
            if (opcode_info[r.second].layout[r.second == OP_SC1_AND_IF ? 2 : 1] != 'J') return false;
            break;
        case fusion_rule::element_update:
            if (instruction_length(r.first) + instruction_length(r.second) + instruction_length(r.third) !=
                ELEMENT_UPDATE_WORDS)
                return false;
            break;
        case fusion_rule::chain_checked:
        case fusion_rule::chain:
            if (instruction_length(r.first) + instruction_length(r.second) != CHAIN_WORDS) return false;
            if (r.rule == fusion_rule::chain_checked &&
                CHAIN_WORDS + instruction_length(r.third) != CHAIN_CHECKED_WORDS)
                return false;
            break;
        }
    }
    return true;
}
static_assert(rows_fit_the_handlers(), "a fusion row does not fit the words its handler reads");

constexpr bool rows_in_order() {
    for (int k = 0; k < ROW_COUNT; k++) {
        const fusion_row &r = fusion_rows[k];
        // Rows of one first opcode together.
        const row_range &range = rows_by_first[r.first];
        if (k < range.start || k >= range.start + range.count) return false;
        // A row asking for any third instruction after the one that names it.
        for (int j = k + 1; j < ROW_COUNT; j++) {
            const fusion_row &later = fusion_rows[j];
            if (r.third == ANY_INSTRUCTION && later.first == r.first && later.second == r.second) return false;
        }
    }
    return true;
}
static_assert(rows_in_order(), "fusion rows out of the order the search relies on");

bool fits(const fusion_row &row, const object *code, const code_instruction *group,
          bool (*is_temp)(object operand)) {
    const object *f = code + group[0].pos, *s = code + group[1].pos;
    switch (row.rule) {
    case fusion_rule::target_checked:
        return s[1] == f[3];
    case fusion_rule::temp_tested:
        return is_temp(f[3]) && s[1] == f[3];
    case fusion_rule::element_update: {
        const object *st = code + group[2].pos;
        if (s[1] != f[3] || s[2] == f[3] || st[1] != f[1] || st[2] != f[2] || st[3] != s[3]) return false;
        return is_temp(f[3]) && is_temp(s[3]);
    }
    case fusion_rule::chain_checked:
    case fusion_rule::chain:
        if (!is_temp(f[3]) || (s[1] != f[3] && s[2] != f[3])) return false;
        return row.rule == fusion_rule::chain || code[group[2].pos + 1] == s[3];
    }
    return false;
}

}  // namespace

void fuse_code(const converted_code &c, bool (*is_temp)(object operand)) {
    const size_t n = c.instructions.size();
    for (size_t k = 0; k < n; k++) {
        const code_instruction *group = &c.instructions[k];
        const row_range range = rows_by_first[group[0].op];
        for (int j = range.start; j < range.start + range.count; j++) {
            const fusion_row &row = fusion_rows[j];
            size_t size = row.third ? 3 : 2;
            if (k + size > n || group[1].op != row.second) continue;
            if (row.third > 0 && group[2].op != row.third) continue;
            // A jump landing inside the group would find a temporary that
            // the fused handler did not write.
            bool entered = c.jump_target[group[1].pos] || (size == 3 && c.jump_target[group[2].pos]);
            if (entered || !fits(row, c.code, group, is_temp)) continue;
            c.code[group[0].pos] = opcode_word(row.fused);
            break;
        }
    }
}
