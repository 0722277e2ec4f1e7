// Which temporaries a routine's calls of itself must keep (self_call_temps.h).
#include "executor/self_call_temps.h"

#include <unordered_map>
#include <vector>

#include "executor/dispatch.h"
#include "executor/program.h"
#include "handoff/opcodes.h"

namespace {

// What an instruction does with its operand words, for the few opcodes
// whose every store releases the cell's old value.
enum class role : uint8_t {
    unknown,
    operate,       // a b t: reads a and b, stores t
    assign,        // source t
    branch,        // a b else: reads a and b, goes on or jumps
    jump,          // target
    call,          // routine args.. [t]: reads the arguments, stores t
    return_value,  // routine value: reads value, leaves
    return_proc,   // routine: leaves
    check,         // var: reads var (and may store it)
};

role role_of(int op) {
    switch (op) {
    case OP_PLUS: case OP_MINUS: case OP_MULTIPLY: case OP_PLUS1: return role::operate;
    case OP_ASSIGN: return role::assign;
    case OP_IF_LESS_INT: case OP_IF_GREATER_EQ_INT: case OP_IF_EQUALS_INT: case OP_IF_NOT_EQUAL_INT:
    case OP_IF_LESS_EQ_INT: case OP_IF_GREATER_INT: return role::branch;
    case OP_ELSE: case OP_ENDWHILE: case OP_EXIT: return role::jump;
    case OP_CALL_ROUTINE: return role::call;
    case OP_RETURN_FUNC: return role::return_value;
    case OP_RETURN_PROC: return role::return_proc;
    case OP_INTEGER_CHECK: return role::check;
    default: return role::unknown;
    }
}

// By opcode word: the opcode it is taken for (the lowest of those sharing
// it, for its length) and the role every opcode sharing it has, else unknown.
struct word_kind {
    int op;
    role what;
};

const std::unordered_map<int32_t, word_kind> &word_kinds() {
    static std::unordered_map<int32_t, word_kind> kinds = [] {
        std::unordered_map<int32_t, word_kind> k;
        for (int op = 1; op <= MAX_OPCODE; op++) {
            if (!has_handler(op)) continue;
            auto [at, fresh] = k.emplace(opcode_word(op), word_kind{op, role_of(op)});
            if (!fresh && at->second.what != role_of(op)) at->second.what = role::unknown;
        }
        return k;
    }();
    return kinds;
}

// One decoded instruction of the routine: its position, length and role.
struct step {
    int pos;
    int length;
    int op;
    role what;
};

class routine_code {
public:
    explicit routine_code(symtab_ptr r) : self(to_offset(r)), code(sym_code(r) - 1), n(code[0]) {}

    // Every instruction in order; false when some word cannot be decoded.
    bool decode() {
        const auto &kinds = word_kinds();
        at_pos.assign((size_t)n + 2, -1);
        for (int p = 1; p <= n;) {
            auto found = kinds.find(code[p]);
            if (found == kinds.end()) return false;
            int op = found->second.op;
            int call_words = 0;
            if (op == OP_CALL_ROUTINE) {
                if (p + 1 > n || !code[p + 1]) return false;
                const symtab_entry *callee = sym_at((uint32_t)code[p + 1]);
                call_words = call_operand_words(callee->arg_count, callee->token);
            }
            if (has_counted_layout(op) && p + 1 > n) return false;
            int length = instruction_length(op, has_counted_layout(op) ? code[p + 1] : 0, call_words);
            if (length < 1 || p + length - 1 > n) return false;
            at_pos[(size_t)p] = (int)steps.size();
            steps.push_back({p, length, op, found->second.what});
            p += length;
        }
        return true;
    }

    bool calls_by_id() const {
        for (const step &s : steps)
            if (s.op == OP_CALL_PROC || s.op == OP_CALL_FUNC) return true;
        return false;
    }

    // The calls of the routine from itself.
    std::vector<const step *> self_calls() const {
        std::vector<const step *> calls;
        for (const step &s : steps)
            if (s.what == role::call && (uint32_t)code[s.pos + 1] == self) calls.push_back(&s);
        return calls;
    }

    // What the caller's activation has in t after self-call s may still be
    // read: s itself stores its result into its target after the return.
    bool kept_across(const step &s, uint32_t t) const {
        const symtab_entry *callee = sym_at((uint32_t)code[s.pos + 1]);
        if (callee->token != ROUTINE_PROC && (uint32_t)code[s.pos + s.length - 1] == t) return false;
        return read_before_store(s.pos + s.length, t);
    }

    // t appears only in instructions of a known role.
    bool only_known_uses(uint32_t t) const {
        for (const step &s : steps) {
            if (s.what != role::unknown) continue;
            for (int k = 1; k < s.length; k++)
                if (operand_kind(s.op, k) == 'S' && (uint32_t)code[s.pos + k] == t) return false;
        }
        return true;
    }

    // Some path from position `from` may read t before storing it.
    bool read_before_store(int from, uint32_t t) const {
        std::vector<char> seen(steps.size(), 0);
        std::vector<int> todo{from};
        while (!todo.empty()) {
            int p = todo.back();
            todo.pop_back();
            if (p < 1 || p > n || at_pos[(size_t)p] < 0) return true;  // off the code: assume the worst
            int i = at_pos[(size_t)p];
            if (seen[(size_t)i]) continue;
            seen[(size_t)i] = 1;
            const step &s = steps[(size_t)i];
            auto word = [&](int k) { return (uint32_t)code[s.pos + k]; };
            auto next = s.pos + s.length;
            switch (s.what) {
            case role::unknown: return true;
            case role::operate:
                if (word(1) == t || word(2) == t) return true;
                if (word(3) != t) todo.push_back(next);
                break;
            case role::assign:
                if (word(1) == t) return true;
                if (word(2) != t) todo.push_back(next);
                break;
            case role::branch:
                if (word(1) == t || word(2) == t) return true;
                todo.push_back(next);
                todo.push_back(jump_target(word(3)));
                break;
            case role::jump: todo.push_back(jump_target(word(1))); break;
            case role::call: {
                const symtab_entry *callee = sym_at(word(1));
                int args = callee->arg_count;
                for (int k = 0; k < args; k++)
                    if (word(2 + k) == t) return true;
                bool stores = callee->token != ROUTINE_PROC && word(2 + args) == t;
                if (!stores) todo.push_back(next);
                break;
            }
            case role::return_value:
                if (word(2) == t) return true;
                break;
            case role::return_proc: break;
            case role::check:
                if (word(1) == t) return true;
                todo.push_back(next);
                break;
            }
        }
        return false;
    }

private:
    int jump_target(uint32_t w) const { return w ? (int)((const object *)from_offset(w) - code) : -1; }

    uint32_t self;
    const object *code;
    int n;
    std::vector<step> steps;
    std::vector<int> at_pos;  // by position: the index of the instruction there, or -1
};

}  // namespace

int keep_across_self_calls(symtab_ptr r, object **temps, int count) {
    if (count <= 0 || !r->code || !jumptab) return count;
    routine_code code(r);
    if (!code.decode() || code.calls_by_id()) return count;
    const std::vector<const step *> calls = code.self_calls();
    std::vector<object *> kept, dropped;
    for (int k = 0; k < count; k++) {
        uint32_t t = to_offset(temps[k]);  // a record's value word is its first
        bool keep = !code.only_known_uses(t);
        for (size_t i = 0; !keep && i < calls.size(); i++) keep = code.kept_across(*calls[i], t);
        (keep ? kept : dropped).push_back(temps[k]);
    }
    int k = 0;
    for (object *t : kept) temps[k++] = t;
    for (object *t : dropped) temps[k++] = t;
    return (int)kept.size();
}
