// The language's vocabulary: one row per keyword and per built-in, English
// and Russian (written here in UTF-8; CP866() makes the bytes). The front end
// builds its keyword table from these rows (frontend/keywords.cpp), the trace
// screen colours the words they name, the editor files list them.
//
// A row's other columns are named in the front end's terms (its tokens, the
// built-in kinds F, P, T and the effects OTHER and ALL of keywords.cpp); a
// reader that does not use a column need not know its names, since a macro
// argument that is not used is never looked at.
#pragma once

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
