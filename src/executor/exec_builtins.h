// Built-in routines as the dispatcher calls them: operand values in, a fresh
// result out. Each checks what the instruction checks in place and forwards
// to the run-time library; the caller has stored tpc.
#pragma once

#include "values/object.h"

object exec_gets(object file);
object exec_getc(object file);
void exec_print(object file, object x);
void exec_qprint(object file, object x);
object exec_open(object name, object mode);
void exec_close(object file);
void exec_printf(object file, object format, object values);
object exec_sprintf(object format, object values);
object exec_getenv(object name);
object exec_command_line();
object exec_date();
object exec_time();
object exec_get_key();
object exec_platform();
void exec_system(object command, object mode);
object exec_system_exec(object command, object mode);
void exec_position(object line, object column);
void exec_clear_screen();
void exec_machine_proc(object code, object arg);

object exec_peek(object address);
object exec_peek4s(object address);
object exec_peek4u(object address);
void exec_poke(object address, object value);
void exec_poke4(object address, object value);
void exec_call(object address);
void exec_pixel(object color, object position);
object exec_get_pixel(object position);
void exec_mem_copy(object dest, object src, object count);
void exec_mem_set(object dest, object byte, object count);

// c_proc / c_func through the shared-library interface.
object exec_call_c(object id, object args, int is_func);  // the result (0 for a procedure)

// The shifted argument vector: entries 0 and 1 are both the interpreter's
// name, entry 2 the main file as written, 3.. the program's arguments.
extern int Argc;
extern char **Argv;
// The value of `command_line`: the whole shifted vector while compiling,
// {interpreter, main file, arguments...} while the program runs.
object Command_Line();

// OP_PLUS_INT and kin: a result that is not a 31-bit integer. An integral
// double in range is stored as that integer; anything else is stored and
// fails the target's type check.
void exec_int_target_overflow(object *pc, object result);
// OP_SUBS_INT: an element that is not an integer.
void exec_subs_int_slow(object *pc, object element);
