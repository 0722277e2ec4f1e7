// The keyword and built-in table and the token display table.
#include "frontend/keywords.h"

#include "frontend/symtab.h"
#include "handoff/opcodes.h"
#include "values/cp866.h"

namespace {

// One row per keyword: English, Russian, token.
#define OSTRUNE_KEYWORDS(KW)                         \
    KW("if", "если", TK_IF)                          \
    KW("end", "стоп", TK_END)                        \
    KW("then", "то", TK_THEN)                        \
    KW("procedure", "процедура", TK_PROCEDURE)       \
    KW("else", "иначе", TK_ELSE)                     \
    KW("for", "от", TK_FOR)                          \
    KW("return", "выдать", TK_RETURN)                \
    KW("do", "цикл", TK_DO)                          \
    KW("elsif", "а_если", TK_ELSIF)                  \
    KW("while", "пока", TK_WHILE)                    \
    KW("type", "тип", TK_TYPE)                       \
    KW("constant", "всегда", TK_CONSTANT)            \
    KW("to", "до", TK_TO)                            \
    KW("and", "и", TK_AND)                           \
    KW("or", "или", TK_OR)                           \
    KW("exit", "выйти", TK_EXIT)                     \
    KW("function", "функция", TK_FUNCTION)           \
    KW("global", "везде", TK_GLOBAL)                 \
    KW("by", "по", TK_BY)                            \
    KW("not", "не", TK_NOT)                          \
    KW("include", "учесть", TK_INCLUDE)              \
    KW("with", "с", TK_WITH)                         \
    KW("without", "без", TK_WITHOUT)                 \
    KW("xor", "но", TK_XOR)

constexpr int F = TK_FUNC_NAME, P = TK_PROC_NAME, T = TK_TYPE_NAME;
constexpr int OTHER = E_OTHER_EFFECT, ALL = E_ALL_EFFECT;

// One row per built-in: English, Russian, token, opcode, arguments, effect.
#define OSTRUNE_BUILTINS(BI)                                                                 \
    BI("length", "длина", F, OP_LENGTH, 1, 0)                                                \
    BI("puts", "вывести", P, OP_PUTS, 2, OTHER)                                              \
    BI("integer", "целое", T, OP_INTEGER, 1, 0)                                              \
    BI("sequence", "ряд", T, OP_SEQUENCE, 1, 0)                                              \
    BI("position", "знакоместо", P, OP_POSITION, 2, OTHER)                                   \
    BI("object", "объект", T, OP_OBJECT, 1, 0)                                               \
    BI("append", "добавить", F, OP_APPEND, 2, 0)                                             \
    BI("prepend", "прибавить", F, OP_PREPEND, 2, 0)                                          \
    BI("print", "печатать", P, OP_PRINT, 2, OTHER)                                           \
    BI("printf", "печатать_в_формате", P, OP_PRINTF, 3, OTHER)                               \
    BI("clear_screen", "очистить_экран", P, OP_CLEAR_SCREEN, 0, OTHER)                       \
    BI("floor", "целая_часть", F, OP_FLOOR, 1, 0)                                            \
    BI("getc", "получить_байт", F, OP_GETC, 1, OTHER)                                        \
    BI("gets", "получить_строку", F, OP_GETS, 1, OTHER)                                      \
    BI("get_key", "получить_клавишу", F, OP_GET_KEY, 0, 0)                                   \
    BI("rand", "случайные_числа", F, OP_RAND, 1, 0)                                          \
    BI("repeat", "повторить", F, OP_REPEAT, 2, 0)                                            \
    BI("atom", "число", T, OP_ATOM, 1, 0)                                                    \
    BI("compare", "сравнить", F, OP_COMPARE, 2, 0)                                           \
    BI("find", "найти", F, OP_FIND, 2, 0)                                                    \
    BI("match", "сопоставить", F, OP_MATCH, 2, 0)                                            \
    BI("time", "время", F, OP_TIME, 0, 0)                                                    \
    BI("command_line", "командная_строка", F, OP_COMMAND_LINE, 0, 0)                         \
    BI("open", "открыть", F, OP_OPEN, 2, OTHER)                                              \
    BI("close", "закрыть", P, OP_CLOSE, 1, OTHER)                                            \
    BI("trace", "трасса", P, OP_TRACE, 1, 0)                                                 \
    BI("getenv", "получить_окружение", F, OP_GETENV, 1, 0)                                   \
    BI("sqrt", "корень", F, OP_SQRT, 1, 0)                                                   \
    BI("sin", "синус", F, OP_SIN, 1, 0)                                                      \
    BI("cos", "косинус", F, OP_COS, 1, 0)                                                    \
    BI("tan", "тангенс", F, OP_TAN, 1, 0)                                                    \
    BI("log", "логарифм", F, OP_LOG, 1, 0)                                                   \
    BI("system", "команда_ОС", P, OP_SYSTEM, 2, OTHER)                                       \
    BI("date", "дата", F, OP_DATE, 0, 0)                                                     \
    BI("remainder", "остаток", F, OP_REMAINDER, 2, 0)                                        \
    BI("power", "степень", F, OP_POWER, 2, 0)                                                \
    BI("machine_func", "машинная_функция", F, OP_MACHINE_FUNC, 2, OTHER)                     \
    BI("machine_proc", "машинная_процедура", P, OP_MACHINE_PROC, 2, OTHER)                   \
    BI("abort", "прервать", P, OP_ABORT, 1, OTHER)                                           \
    BI("peek", "читать_из_памяти", F, OP_PEEK, 1, 0)                                         \
    BI("poke", "записать_в_память", P, OP_POKE, 2, OTHER)                                    \
    BI("call", "вызвать", P, OP_CALL, 1, OTHER)                                              \
    BI("sprintf", "печатать_в_ряд", F, OP_SPRINTF, 2, 0)                                     \
    BI("arctan", "арктангенс", F, OP_ARCTAN, 1, 0)                                           \
    BI("and_bits", "И_побитно", F, OP_AND_BITS, 2, 0)                                        \
    BI("or_bits", "ИЛИ_побитно", F, OP_OR_BITS, 2, 0)                                        \
    BI("xor_bits", "НО_побитно", F, OP_XOR_BITS, 2, 0)                                       \
    BI("not_bits", "НЕ_побитно", F, OP_NOT_BITS, 1, 0)                                       \
    BI("pixel", "точки", P, OP_PIXEL, 2, OTHER)                                              \
    BI("get_pixel", "цвет_точек", F, OP_GET_PIXEL, 1, 0)                                     \
    BI("mem_copy", "копировать_память", P, OP_MEM_COPY, 3, OTHER)                            \
    BI("mem_set", "заполнить_память", P, OP_MEM_SET, 3, OTHER)                               \
    BI("c_proc", "процедура_Си", P, OP_C_PROC, 2, ALL)                                       \
    BI("c_func", "функция_Си", F, OP_C_FUNC, 2, ALL)                                         \
    BI("routine_id", "подпрограмма_номер", F, OP_ROUTINE_ID, 1, 0)                           \
    BI("call_proc", "вызвать_процедуру", P, OP_CALL_PROC, 2, ALL)                            \
    BI("call_func", "вызвать_функцию", F, OP_CALL_FUNC, 2, ALL)                              \
    BI("poke4", "записать_в_память_4_байта", P, OP_POKE4, 2, OTHER)                          \
    BI("peek4s", "читать_из_памяти_4_байта_со_знаком", F, OP_PEEK4S, 1, 0)                   \
    BI("peek4u", "читать_из_памяти_4_байта_без_знака", F, OP_PEEK4U, 1, 0)                   \
    BI("profile", "профиль", P, OP_PROFILE, 1, 0)                                            \
    BI("equal", "равно", F, OP_EQUAL, 2, 0)                                                  \
    BI("system_exec", "внешняя_программа", F, OP_SYSTEM_EXEC, 2, OTHER)                      \
    BI("platform", "платформа", F, OP_PLATFORM, 0, 0)                                        \
    BI("task_create", "дело_новое", F, OP_TASK_CREATE, 2, OTHER)                             \
    BI("task_schedule", "дело_время", P, OP_TASK_SCHEDULE, 2, OTHER)                         \
    BI("task_yield", "дело_другое", P, OP_TASK_YIELD, 0, ALL)                                \
    BI("task_self", "дело_номер", F, OP_TASK_SELF, 0, 0)                                     \
    BI("task_suspend", "дело_отложить", P, OP_TASK_SUSPEND, 1, OTHER)                        \
    BI("task_list", "дело_список", F, OP_TASK_LIST, 0, 0)                                    \
    BI("task_status", "дело_статус", F, OP_TASK_STATUS, 1, 0)                                \
    BI("task_clock_stop", "дело_часы_стоп", P, OP_TASK_CLOCK_STOP, 0, 0)                     \
    BI("task_clock_start", "дело_часы_пуск", P, OP_TASK_CLOCK_START, 0, 0)                   \
    BI("find_from", "найти_от", F, OP_FIND_FROM, 3, 0)                                       \
    BI("match_from", "сопоставить_от", F, OP_MATCH_FROM, 3, 0)

#define OSTRUNE_KW_ENGLISH(en, ru, tok) {en, SCOPE_KEYWORD, tok, 0, 0, 0},
#define OSTRUNE_KW_RUSSIAN(en, ru, tok) {CP866(ru), SCOPE_KEYWORD, tok, 0, 0, 0},
#define OSTRUNE_BI_ENGLISH(en, ru, tok, op, args, eff) {en, SCOPE_BUILTIN, tok, op, args, eff},
#define OSTRUNE_BI_RUSSIAN(en, ru, tok, op, args, eff) {CP866(ru), SCOPE_BUILTIN, tok, op, args, eff},
#define OSTRUNE_COUNT_ROW(...) +1

static_assert(0 OSTRUNE_KEYWORDS(OSTRUNE_COUNT_ROW) == NUM_KEYWORDS);
static_assert(0 OSTRUNE_BUILTINS(OSTRUNE_COUNT_ROW) == NUM_BUILTINS);
static_assert(2 * NUM_KEYWORDS + 2 * NUM_BUILTINS + 1 == KEYLIST_ROWS);

// A built-in's row agrees with its opcode's: the opcode has a handler, and
// emit_op's shape for it takes the built-in's arguments and gives a result
// exactly when the built-in is a function or type.
constexpr bool builtin_fits(int token, int op, int args) {
    const OpcodeInfo &row = opcode_info[op];
    if (!has_handler(op)) return false;
    int words = layout_words(row.layout);
    switch (row.shape) {
    case EMIT_CUSTOM: return true;
    case EMIT_UNARY: case EMIT_UNARY_INH: return token != P && args == 1;
    case EMIT_BINARY: case EMIT_BINARY_INH: return token != P && args == 2;
    case EMIT_FUNC: return token != P && args == words - 1;
    case EMIT_TARGET: case EMIT_TARGET_INT: return token != P && args == 0;
    case EMIT_PROC: return token == P && args == words;
    case EMIT_BARE: return token == P && args == 0;
    default: return false;
    }
}
#define OSTRUNE_BI_FITS(en, ru, tok, op, args, eff) \
    static_assert(builtin_fits(tok, op, args), "the built-in " en " does not fit the row of its opcode");
OSTRUNE_BUILTINS(OSTRUNE_BI_FITS)
#undef OSTRUNE_BI_FITS

}  // namespace

constexpr keylist_row keylist[KEYLIST_ROWS + 1] = {
    {"", 0, 0, 0, 0, 0},
    OSTRUNE_KEYWORDS(OSTRUNE_KW_ENGLISH)
    OSTRUNE_KEYWORDS(OSTRUNE_KW_RUSSIAN)
    OSTRUNE_BUILTINS(OSTRUNE_BI_ENGLISH)
    OSTRUNE_BUILTINS(OSTRUNE_BI_RUSSIAN)
    {"_toplevel_", SCOPE_BUILTIN, TK_PROC_NAME, 0, 0, E_ALL_EFFECT},
};
static_assert(std::string_view(keylist[TOPLEVEL_ROW].name) == "_toplevel_");

namespace {

constexpr keylist_chains make_chains() {
    keylist_chains c{};
    for (int row = 1; row <= KEYLIST_ROWS; row++) c.hash[row] = hashfn(keylist[row].name);
    for (int row = 1; row <= KEYLIST_ROWS; row++) {
        bool first = true;
        for (int earlier = 1; earlier < row; earlier++)
            if (c.hash[earlier] == c.hash[row]) first = false;
        if (first) {
            c.head_bucket[c.buckets_used] = c.hash[row];
            c.head_row[c.buckets_used] = row;
            c.buckets_used++;
        }
        for (int later = row + 1; later <= KEYLIST_ROWS; later++) {
            if (c.hash[later] == c.hash[row]) {
                c.hash_next[row] = later;
                break;
            }
        }
    }
    return c;
}

}  // namespace

constexpr keylist_chains keylist_chain = make_chains();

const token_name_row token_name[TOKEN_NAME_ROWS] = {
    {TK_AND, "'and'"},
    {TK_NUMBER, "a number"},
    {TK_BANG, "'!'"},
    {TK_BY, "'by'"},
    {TK_COLON, "':'"},
    {TK_COMMA, "','"},
    {TK_AMPERSAND, "'&'"},
    {TK_CONSTANT, "'constant'"},
    {TK_SLASH, "'/'"},
    {TK_DO, "'do'"},
    {TK_ELSE, "'else'"},
    {TK_ELSIF, "'elsif'"},
    {TK_END, "'end'"},
    {TK_END_OF_FILE, "the end of file"},
    {TK_EQUALS_SIGN, "'='"},
    {TK_EXIT, "'exit'"},
    {TK_FOR, "'for'"},
    {TK_FUNC_NAME, "a function"},
    {TK_FUNCTION, "'function'"},
    {TK_GLOBAL, "'global'"},
    {TK_GREATER, "'>'"},
    {TK_GREATER_EQ, "'>='"},
    {TK_IF, "'if'"},
    {TK_ILLEGAL_CHAR, "an illegal character"},
    {TK_INCLUDE, "'include'"},
    {TK_OPEN_BRACE, "'{'"},
    {TK_OPEN_PAREN, "'('"},
    {TK_OPEN_BRACKET, "'['"},
    {TK_LESS, "'<'"},
    {TK_LESS_EQ, "'<='"},
    {TK_MINUS, "'-'"},
    {TK_STAR, "'*'"},
    {TK_NAMESPACE, "a namespace qualifier"},
    {TK_NEWLINE, "end-of-line"},
    {TK_NOT, "'not'"},
    {TK_NOT_EQUAL, "'!='"},
    {TK_OR, "'or'"},
    {TK_PLUS, "'+'"},
    {TK_PROC_NAME, "a procedure"},
    {TK_PROCEDURE, "'procedure'"},
    {TK_QUALIFIED_VAR, "a variable"},
    {TK_QUALIFIED_FUNC, "a function"},
    {TK_QUALIFIED_PROC, "a procedure"},
    {TK_QUALIFIED_TYPE, "a type"},
    {TK_CLOSE_BRACE, "'}'"},
    {TK_CLOSE_PAREN, "')'"},
    {TK_CLOSE_BRACKET, "']'"},
    {TK_RETURN, "'return'"},
    {TK_SLICE, "a slice"},
    {TK_STRING, "a character string"},
    {TK_TO, "'to'"},
    {TK_THEN, "'then'"},
    {TK_TYPE_NAME, "a type"},
    {TK_TYPE, "'type'"},
    {TK_VARIABLE, "a variable"},
    {TK_WITH, "'with'"},
    {TK_WITHOUT, "'without'"},
    {TK_WHILE, "'while'"},
    {TK_QUESTION, "'?'"},
};

const char *LexName(int token) {
    for (const token_name_row &row : token_name)
        if (row.token == token) return row.text;
    return "this ...";
}

const with_option_row with_options[WITH_OPTIONS] = {
    {"type_check", CP866("тип_про")}, {"profile", CP866("проф_оп")}, {"profile_time", CP866("проф_вр")},
    {"trace", CP866("трассир")},      {"warning", CP866("предупр")},
};

with_option FindWithOption(std::string_view word) {
    for (int i = 0; i < WITH_OPTIONS; i++)
        if (word == with_options[i].english || word == with_options[i].russian) return (with_option)i;
    return WITH_OPTIONS;
}
