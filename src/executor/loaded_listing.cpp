// The after-load listing.
#include "executor/loaded_listing.h"

#include <map>
#include <vector>

#include "executor/dispatch.h"
#include "executor/program.h"
#include "handoff/opcodes.h"

namespace {

// Turns one routine's loaded code back into text by walking it instruction by instruction. Loaded
// code holds handler words instead of opcode numbers, so the walk first inverts that mapping.
// Several opcodes may share a word; counting down lets the lowest one win, and that opcode decides
// the instruction's length and how each operand prints.
std::map<int32_t, int> opcode_of_word() {
    std::map<int32_t, int> first;
    for (int op = MAX_OPCODE; op >= 1; op--)
        if (has_handler(op)) first[opcode_word(op)] = op;
    return first;
}

std::string names_of_word(int32_t word) {
    std::string names;
    for (int op = 1; op <= MAX_OPCODE; op++) {
        if (!has_handler(op) || opcode_word(op) != word) continue;
        if (!names.empty()) names += '/';
        names += opcode_info[op].name;
    }
    return names;
}

}  // namespace

std::string loaded_listing(const symtab_entry *routine) {
    std::string out;
    if (!routine || !routine->code) return out;
    const object *first = sym_code(routine);
    const object *code = first - 1;  // code[0] the word count
    std::map<uint32_t, int> temp_number;
    std::vector<uint32_t> chain;
    for (uint32_t t = routine->temp_list; t && chain.size() < 100000; t = sym_at(t)->next) chain.push_back(t);
    // Numbered from the chain's far end: with three temporaries the head prints as t3 and the last
    // as t1.
    for (size_t k = 0; k < chain.size(); k++) temp_number[chain[chain.size() - 1 - k]] = (int)k + 1;
    const std::map<int32_t, int> opcode = opcode_of_word();
    const int n = code[0];
    int p = 1;
    while (p <= n) {
        auto found = opcode.find(code[p]);
        out += std::to_string(p) + ' ';
        // Without an opcode the instruction's length is unknown, so the listing ends here rather
        // than read operands as opcodes.
        if (found == opcode.end()) {
            out += "?\n";
            break;
        }
        int op = found->second;
        out += names_of_word(code[p]);
        int call_words = 0;
        // A call's length depends on its callee's parameter count and token, so the callee's
        // record is read first.
        if (op == OP_CALL_ROUTINE) {
            const symtab_entry *callee = sym_at((uint32_t)code[p + 1]);
            call_words = call_operand_words(callee->arg_count, callee->token);
        }
        int len = instruction_length(op, has_counted_layout(op) ? code[p + 1] : 0, call_words);
        for (int k = 1; k < len && p + k <= n; k++) {
            object w = code[p + k];
            out += ' ';
            switch (operand_kind(op, k)) {
            case 'S': {
                uint32_t off = (uint32_t)w;
                const symtab_entry *r = sym_at(off);
                if (!off) {
                    out += '0';
                } else if (r->mode == MODE_TEMP) {
                    auto t = temp_number.find(off);
                    out += t != temp_number.end() ? "t" + std::to_string(t->second) : "t?";
                } else if (r->name) {
                    out += sym_name(r);
                } else if (r->mode == MODE_CONSTANT && IsInt(r->value)) {
                    out += std::to_string(r->value);
                } else {
                    out += '#' + std::to_string(symbol_index(r));
                }
                break;
            }
            // The word resolves to an address; its distance from `code`, which sits one word
            // before the first opcode, is the 1-based position.
            case 'J': out += '@' + std::to_string((int)(((const object *)from_offset((uint32_t)w)) - code)); break;
            default: out += std::to_string(w); break;
            }
        }
        out += '\n';
        p += len;
    }
    return out;
}
