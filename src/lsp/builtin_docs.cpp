// The built-ins' calls and one-line descriptions.
#include "lsp/builtin_docs.h"

#include <iterator>

namespace {

// Holds the English help for the built-ins and answers two questions about it: which row belongs
// to a name, and how many rows there are. A row gives the bare name, the call with its argument
// names, and a one-line description. The rows follow the order of OSTRUNE_BUILTINS in
// vocabulary.h, but nothing here ties the two lists together, so a built-in added or renamed there
// needs the same change here. The lookup goes by name, so order does not affect it. The table is
// constant and keeps no state between calls, and neither function needs the other called first.
const builtin_doc docs[] = {
    {"length", "length(x)", "The number of elements of the sequence x."},
    {"puts", "puts(file, x)", "Writes x (a byte, or a sequence of bytes) to an open file (1 the screen)."},
    {"integer", "integer(x)", "1 when x is an integer, else 0; also the type of integers."},
    {"sequence", "sequence(x)", "1 when x is a sequence, else 0; also the type of sequences."},
    {"position", "position(line, column)", "Moves the cursor to a line and column of the screen."},
    {"object", "object(x)", "Always 1; the type every value belongs to."},
    {"append", "append(s, x)", "The sequence s with x added as its last element."},
    {"prepend", "prepend(s, x)", "The sequence s with x added as its first element."},
    {"print", "print(file, x)", "Writes x to an open file in the language's notation, numbers as numbers."},
    {"printf", "printf(file, format, values)", "Writes the values to an open file as the format text lays them out."},
    {"clear_screen", "clear_screen()", "Clears the screen and puts the cursor at the top left."},
    {"floor", "floor(x)", "The greatest integer not above x (element by element for a sequence)."},
    {"getc", "getc(file)", "The next byte of an open file, or -1 at its end."},
    {"gets", "gets(file)", "The next line of an open file, with its line end, or -1 at its end."},
    {"get_key", "get_key()", "The key pressed, or -1 when none is waiting; never waits."},
    {"rand", "rand(n)", "A random integer from 1 to n (element by element for a sequence)."},
    {"repeat", "repeat(x, n)", "A sequence of n copies of x."},
    {"atom", "atom(x)", "1 when x is a number, else 0; also the type of numbers."},
    {"compare", "compare(a, b)", "-1, 0 or 1 as a is less than, equal to or greater than b."},
    {"find", "find(x, s)", "The index of the first element of s equal to x, or 0."},
    {"match", "match(s1, s2)", "The index where the slice s1 first occurs in s2, or 0."},
    {"time", "time()", "The seconds since the program started, as a double."},
    {"command_line", "command_line()", "The interpreter, the program and the arguments, as a sequence of texts."},
    {"open", "open(name, mode)", "Opens a file (mode \"r\", \"w\", \"a\", \"rb\", \"wb\", \"ab\", \"u\", \"ub\"): its number, or -1."},
    {"close", "close(file)", "Closes an open file."},
    {"trace", "trace(mode)", "Switches the trace screen on (1, 2), off (0) or to the file ctrace.out (3)."},
    {"getenv", "getenv(name)", "The value of an environment variable, or -1 when it is not set."},
    {"sqrt", "sqrt(x)", "The square root of x."},
    {"sin", "sin(x)", "The sine of x, in radians."},
    {"cos", "cos(x)", "The cosine of x, in radians."},
    {"tan", "tan(x)", "The tangent of x, in radians."},
    {"log", "log(x)", "The natural logarithm of x."},
    {"system", "system(command, mode)", "Runs a command of the shell; mode tells what becomes of the screen."},
    {"date", "date()", "{year since 1900, month, day, hour, minute, second, day of week, day of year}."},
    {"remainder", "remainder(x, y)", "The remainder of x divided by y, with the sign of x."},
    {"power", "power(x, y)", "x raised to the power y."},
    {"machine_func", "machine_func(code, x)", "A machine service that answers: memory, C calls, call-backs and more, by code."},
    {"machine_proc", "machine_proc(code, x)", "A machine service that only acts, by code."},
    {"abort", "abort(status)", "Ends the run at once with the exit status given."},
    {"peek", "peek(address)", "The byte at a memory address, or {address, n}: n bytes."},
    {"poke", "poke(address, x)", "Stores a byte, or a sequence of bytes, at a memory address."},
    {"call", "call(address)", "Calls machine code at an address."},
    {"sprintf", "sprintf(format, values)", "The text printf would write for the format and the values."},
    {"arctan", "arctan(x)", "The angle whose tangent is x, in radians."},
    {"and_bits", "and_bits(a, b)", "The bitwise and of a and b."},
    {"or_bits", "or_bits(a, b)", "The bitwise or of a and b."},
    {"xor_bits", "xor_bits(a, b)", "The bitwise exclusive or of a and b."},
    {"not_bits", "not_bits(a)", "The bitwise complement of a."},
    {"pixel", "pixel(colour, point)", "Sets a pixel, or a row of pixels, of the graphics screen."},
    {"get_pixel", "get_pixel(point)", "The colour of a pixel, or a row of pixels, of the graphics screen."},
    {"mem_copy", "mem_copy(to, from, n)", "Copies n bytes of memory."},
    {"mem_set", "mem_set(address, byte, n)", "Sets n bytes of memory to one value."},
    {"c_proc", "c_proc(routine, arguments)", "Calls a C routine defined with machine_func(51, ...), ignoring any result."},
    {"c_func", "c_func(routine, arguments)", "Calls a C routine defined with machine_func(51, ...) and gives its result."},
    {"routine_id", "routine_id(name)", "The number of the routine named, for call_proc and call_func, or -1."},
    {"call_proc", "call_proc(id, arguments)", "Calls the procedure with that routine number."},
    {"call_func", "call_func(id, arguments)", "Calls the function with that routine number and gives its result."},
    {"poke4", "poke4(address, x)", "Stores a 4-byte word, or a sequence of them, at a memory address."},
    {"peek4s", "peek4s(address)", "The signed 4-byte word at an address, or {address, n}: n of them."},
    {"peek4u", "peek4u(address)", "The unsigned 4-byte word at an address, or {address, n}: n of them."},
    {"profile", "profile(on)", "Switches the counting of lines compiled with profile on (1) or off (0)."},
    {"equal", "equal(a, b)", "1 when a and b are the same value, else 0."},
    {"system_exec", "system_exec(command, mode)", "Runs a program and gives its wait status (256 times its exit status)."},
    {"platform", "platform()", "The number of the platform (3 for Linux)."},
    {"task_create", "task_create(id, arguments)", "A new task that will call the routine with those arguments: its number."},
    {"task_schedule", "task_schedule(task, schedule)", "Schedules a task: {min, max} seconds, or a count of turns."},
    {"task_yield", "task_yield()", "Lets the other tasks run."},
    {"task_self", "task_self()", "The number of the task that is running."},
    {"task_suspend", "task_suspend(task)", "Stops a task from being scheduled."},
    {"task_list", "task_list()", "The numbers of every task."},
    {"task_status", "task_status(task)", "1 active, 0 suspended, -1 no such task."},
    {"task_clock_stop", "task_clock_stop()", "Stops the clock of the timed tasks."},
    {"task_clock_start", "task_clock_start()", "Starts the clock of the timed tasks again."},
    {"find_from", "find_from(x, s, from)", "find, starting at index from."},
    {"match_from", "match_from(s1, s2, from)", "match, starting at index from."},
};

}  // namespace

// Walks the table from the top and returns the address of the first row whose name equals the
// argument. The match is on the whole name and on exact case: "find" gives the row of find and not
// that of find_from, while "Find" or a Russian spelling such as "найти" gives null. A caller that
// holds a Russian word must turn it into the English one first. The row returned lies in static
// storage, so the caller must not free it, and asking again for the same name gives the same
// address.
const builtin_doc *FindBuiltinDoc(std::string_view english) {
    // The loop variable has to be a reference, because its address is what the function returns.
    // With a copy, the pointer would name a local that is gone once the function returns. A linear
    // scan of 75 short rows needs no index and puts no demand on their order; were a name entered
    // twice, the upper row would win.
    for (const builtin_doc &d : docs)
        if (english == d.name) return &d;
    // Reached when no row matches, which includes an empty argument, since no row has an empty
    // name. Callers must test for null before they read a field.
    return nullptr;
}

// The count comes from the array's own type, so it follows the table when rows are added or
// removed; it is 75 now, the same as the number of rows in OSTRUNE_BUILTINS. Equal counts show
// only that the lists are equally long: a name misspelt here leaves the count at 75, yet
// FindBuiltinDoc returns null for the right spelling. To prove that the lists agree, look up each
// English name as well.
size_t BuiltinDocCount() { return std::size(docs); }
