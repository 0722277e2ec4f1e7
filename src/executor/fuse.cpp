// Load-time fusion, driven by one table: which instruction groups become
// which load-only opcode, under which operand condition.
#include "executor/fuse.h"

#include <array>
#include <cstdint>
#include <vector>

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

// The row that instruction k heads, or null. `taken` marks the instructions
// that the kept-result pass rewrote: no group takes one in.
const fusion_row *fitting_row(const converted_code &c, size_t k, bool (*is_temp)(object operand),
                              const std::vector<bool> &taken) {
    const size_t n = c.instructions.size();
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
        // Nor may it take in an instruction the kept-result pass rewrote
        // (the third of a plain chain is no part of it).
        if (entered || taken[k + 1] || (size == 3 && row.rule != fusion_rule::chain && taken[k + 2])) continue;
        if (!fits(row, c.code, group, is_temp)) continue;
        return &row;
    }
    return nullptr;
}

// ---- kept results ---------------------------------------------------------
// An operator whose target is a temporary that the next instruction reads
// as one of its two operands hands an atom result over in a register (the
// KEEP forms) instead of storing it, a double unboxed; the reader (the TAKE
// forms) takes it from there. Chains of any length go through unboxed this
// way; a sequence result is stored as usual and the reader finds it in its
// cell.

constexpr int ARITH_OPS[] = {OP_PLUS, OP_MINUS, OP_MULTIPLY, OP_DIVIDE};
enum arith_form { KEEP, TAKE1, TAKE2, TAKE1_KEEP, TAKE2_KEEP, TAKE1_ATOM, TAKE2_ATOM, TAKE1_ATOM_KEEP, TAKE2_ATOM_KEEP, ARITH_FORMS };
constexpr int arith_forms[4][ARITH_FORMS] = {
#define ARITH_FORMS_OF(X) \
    {OP_##X##_KEEP, OP_##X##_TAKE1, OP_##X##_TAKE2, OP_##X##_TAKE1_KEEP, OP_##X##_TAKE2_KEEP, \
     OP_##X##_TAKE1_ATOM, OP_##X##_TAKE2_ATOM, OP_##X##_TAKE1_ATOM_KEEP, OP_##X##_TAKE2_ATOM_KEEP},
    ARITH_FORMS_OF(PLUS) ARITH_FORMS_OF(MINUS) ARITH_FORMS_OF(MULTIPLY) ARITH_FORMS_OF(DIVIDE)
#undef ARITH_FORMS_OF
};
constexpr int COMPARE_OPS[] = {OP_LESS, OP_GREATER_EQ, OP_EQUALS, OP_NOT_EQUAL, OP_LESS_EQ, OP_GREATER};
constexpr int IF_COMPARE_OPS[] = {OP_IF_LESS, OP_IF_GREATER_EQ, OP_IF_EQUALS, OP_IF_NOT_EQUAL, OP_IF_LESS_EQ, OP_IF_GREATER};
constexpr int compare_takes[6][2] = {
    {OP_LESS_IF_TAKE1, OP_LESS_IF_TAKE2}, {OP_GREATER_EQ_IF_TAKE1, OP_GREATER_EQ_IF_TAKE2},
    {OP_EQUALS_IF_TAKE1, OP_EQUALS_IF_TAKE2}, {OP_NOT_EQUAL_IF_TAKE1, OP_NOT_EQUAL_IF_TAKE2},
    {OP_LESS_EQ_IF_TAKE1, OP_LESS_EQ_IF_TAKE2}, {OP_GREATER_IF_TAKE1, OP_GREATER_IF_TAKE2},
};
constexpr int if_compare_takes[6][2] = {
    {OP_IF_LESS_TAKE1, OP_IF_LESS_TAKE2}, {OP_IF_GREATER_EQ_TAKE1, OP_IF_GREATER_EQ_TAKE2},
    {OP_IF_EQUALS_TAKE1, OP_IF_EQUALS_TAKE2}, {OP_IF_NOT_EQUAL_TAKE1, OP_IF_NOT_EQUAL_TAKE2},
    {OP_IF_LESS_EQ_TAKE1, OP_IF_LESS_EQ_TAKE2}, {OP_IF_GREATER_TAKE1, OP_IF_GREATER_TAKE2},
};

template <size_t N>
int index_of(const int (&ops)[N], int op) {
    for (size_t i = 0; i < N; i++)
        if (ops[i] == op) return (int)i;
    return -1;
}

// The handlers read the same words as the opcode they stand for, and step
// over the same words as its fused forms.
constexpr bool kept_forms_fit() {
    for (int x = 0; x < 4; x++)
        for (int f = 0; f < ARITH_FORMS; f++)
            if (!same_layout(arith_forms[x][f], ARITH_OPS[x]) || opcode_info[arith_forms[x][f]].shape != EMIT_NONE)
                return false;
    for (int x = 0; x < 6; x++)
        for (int p = 0; p < 2; p++)
            if (!same_layout(compare_takes[x][p], COMPARE_OPS[x]) ||
                !same_layout(if_compare_takes[x][p], IF_COMPARE_OPS[x]))
                return false;
    for (int square : {OP_MULTIPLY_SQUARE, OP_MULTIPLY_SQUARE_ATOM, OP_MULTIPLY_SQUARE_TAKE, OP_MULTIPLY_SQUARE_TAKE_ATOM})
        if (!same_layout(square, OP_MULTIPLY) || opcode_info[square].shape != EMIT_NONE) return false;
    return instruction_length(OP_PLUS) == instruction_length(OP_DIVIDE) &&
           opcode_info[OP_IF].layout[1] == 'J' && opcode_info[OP_WHILE].layout[1] == 'J';
}
static_assert(kept_forms_fit(), "a kept-result form does not fit the words its handler reads");

// Which of instruction k's two operands (1 or 2) is `temp`; 0 when neither
// or both are.
int reads(const converted_code &c, size_t k, object temp) {
    const object *w = c.code + c.instructions[k].pos;
    bool first = w[1] == temp, second = w[2] == temp;
    return first == second ? 0 : first ? 1 : 2;
}

// Instruction k takes an operand from a register when the one before keeps
// `temp` for it: its taking form, whether it keeps its own result in turn,
// and how many instructions the form covers. No form when k takes nothing.
struct take_plan {
    int form = 0;
    bool keeps = false;
    size_t covers = 1;
};

// `can_keep`: k's own result could be kept for the instruction after it.
take_plan plan_take(const converted_code &c, size_t k, object temp, bool can_keep, bool (*is_temp)(object operand)) {
    const size_t n = c.instructions.size();
    const int op = c.instructions[k].op;
    const object *w = c.code + c.instructions[k].pos;
    take_plan plan;
    int p = reads(c, k, temp);
    if (p == 0) return plan;
    bool next_free = k + 1 < n && !c.jump_target[c.instructions[k + 1].pos];
    if (int x = index_of(ARITH_OPS, op); x >= 0) {
        if (can_keep) {
            plan.form = arith_forms[x][p == 1 ? TAKE1_KEEP : TAKE2_KEEP];
            plan.keeps = true;
        } else if (next_free && c.instructions[k + 1].op == OP_ATOM_CHECK && c.code[c.instructions[k + 1].pos + 1] == w[3]) {
            plan.form = arith_forms[x][p == 1 ? TAKE1_ATOM : TAKE2_ATOM];
            plan.covers = 2;
        } else {
            plan.form = arith_forms[x][p == 1 ? TAKE1 : TAKE2];
        }
    } else if (int x = index_of(COMPARE_OPS, op); x >= 0) {
        // Only a compare that an if or while tests at once.
        if (!next_free || !is_temp(w[3])) return plan;
        int jump = c.instructions[k + 1].op;
        if ((jump != OP_IF && jump != OP_WHILE) || c.code[c.instructions[k + 1].pos + 1] != w[3]) return plan;
        plan.form = compare_takes[x][p - 1];
        plan.covers = 2;
    } else if (int x = index_of(IF_COMPARE_OPS, op); x >= 0) {
        plan.form = if_compare_takes[x][p - 1];
    }
    return plan;
}

// A product of a value with itself reads its operand once.
bool is_square(const converted_code &c, size_t k) {
    const object *w = c.code + c.instructions[k].pos;
    return c.instructions[k].op == OP_MULTIPLY && w[1] == w[2];
}

// Rewrites the keeping and taking instructions and the squares; marks in
// `taken` every instruction it rewrote or that a rewritten one covers.
// (Keeping beats the rows' chains of two: measured on the floating-point
// programs, a keep and a take cost fewer instructions than a chain, whose
// second operator finds the first one's result among its operands at run
// time. A chain is left where the second operator reads the temporary twice.)
void keep_doubles(const converted_code &c, bool (*is_temp)(object operand), std::vector<bool> &taken) {
    const size_t n = c.instructions.size();
    auto target = [&](size_t k) { return c.code[c.instructions[k].pos + 3]; };
    // can_keep[k]: an operator into a temporary that instruction k + 1
    // could take, with no jump landing between them. From the end, as
    // whether k + 1 can take depends on whether it could keep in turn.
    std::vector<bool> can_keep(n + 1);
    for (size_t k = n; k-- > 1;) {
        size_t f = k - 1;
        if (index_of(ARITH_OPS, c.instructions[f].op) < 0 || !is_temp(target(f))) continue;
        if (c.jump_target[c.instructions[k].pos]) continue;
        can_keep[f] = plan_take(c, k, target(f), can_keep[k], is_temp).form != 0;
    }
    // An atom variable that a taking form stores (a TAKE..._ATOM form) and
    // that the instruction after its check reads is kept as well, beside
    // the stored value: the plan for that reader, whose operand `var` is.
    auto plan_variable_take = [&](size_t k, object var) {
        take_plan none;
        if (k >= n || c.jump_target[c.instructions[k].pos]) return none;
        if (is_square(c, k) && c.code[c.instructions[k].pos + 1] == var) {
            bool checked = k + 1 < n && !c.jump_target[c.instructions[k + 1].pos] &&
                           c.instructions[k + 1].op == OP_ATOM_CHECK && c.code[c.instructions[k + 1].pos + 1] == target(k);
            take_plan square;
            square.form = checked ? OP_MULTIPLY_SQUARE_TAKE_ATOM : OP_MULTIPLY_SQUARE_TAKE;
            square.covers = checked ? 2 : 1;
            return square;
        }
        return plan_take(c, k, var, can_keep[k], is_temp);
    };
    take_plan plan;  // of instruction k, from the one before it (or its check)
    size_t covers = 1;
    for (size_t k = 0; k < n; k += covers) {
        take_plan here = plan;
        plan = take_plan{};
        bool keeps = here.form ? here.keeps : can_keep[k];
        if (keeps) plan = plan_take(c, k + 1, target(k), can_keep[k + 1], is_temp);
        int form = here.form;
        covers = here.covers;
        if (!form && !keeps && is_square(c, k)) {
            bool checked = k + 1 < n && !c.jump_target[c.instructions[k + 1].pos] &&
                           c.instructions[k + 1].op == OP_ATOM_CHECK && c.code[c.instructions[k + 1].pos + 1] == target(k);
            form = checked ? OP_MULTIPLY_SQUARE_ATOM : OP_MULTIPLY_SQUARE;
            covers = checked ? 2 : 1;
        } else if (!form && keeps) {
            form = arith_forms[index_of(ARITH_OPS, c.instructions[k].op)][KEEP];
        }
        if (int x = index_of(ARITH_OPS, c.instructions[k].op); x >= 0 && form) {
            const int *f = arith_forms[x];
            if (form == f[TAKE1_ATOM] || form == f[TAKE2_ATOM]) {
                take_plan reader = plan_variable_take(k + 2, target(k));
                if (reader.form) {
                    form = form == f[TAKE1_ATOM] ? f[TAKE1_ATOM_KEEP] : f[TAKE2_ATOM_KEEP];
                    plan = reader;
                }
            }
        }
        if (!form) {
            covers = 1;
            continue;
        }
        c.code[c.instructions[k].pos] = opcode_word(form);
        for (size_t j = k; j < k + covers; j++) taken[j] = true;
    }
}

}  // namespace

void fuse_code(const converted_code &c, bool (*is_temp)(object operand)) {
    const size_t n = c.instructions.size();
    std::vector<bool> taken(n + 2);
    keep_doubles(c, is_temp, taken);
    for (size_t k = 0; k < n; k++) {
        if (taken[k]) continue;
        if (const fusion_row *row = fitting_row(c, k, is_temp, taken)) c.code[c.instructions[k].pos] = opcode_word(row->fused);
    }
}
