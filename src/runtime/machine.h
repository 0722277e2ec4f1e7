// machine_func / machine_proc: the numbered machine-level services.
#pragma once

#include "values/failure.h"  // COLD
#include "values/object.h"

// Both built-ins come here; machine_proc drops the result.
object machine(object code, object arg);

extern int allow_break;      // Ctrl-C ends the run (else it is only counted)
extern int control_c_count;  // interrupts counted while breaks are off

// A service another subsystem provides (crash message, report file name,
// crash routines, shared libraries, the front end's hand-off…) plugs in
// here; it replaces the default of that code.
typedef object (*machine_service)(object arg);
// The highest code of machine_proc/func.
constexpr int MAX_MACHINE_SERVICE = 86;
// Installs the service of code 0..MAX_MACHINE_SERVICE; any other code stops
// the start with a message.
void set_machine_service(int code, machine_service service);

// For the services: element i of an argument sequence, failing with
// "machine_proc/func: argument has the wrong shape" when there is none; an
// atom argument as a double, failing on a sequence; and the failures.
object machine_element(object s, int i);
double machine_atom(object a);
[[noreturn]] COLD void machine_atom_expected();  // "in machine_func an atom was expected, not a sequence"
[[noreturn]] COLD void machine_not_supported(int code);  // "machine_proc/func(code,...) not supported"

int memory_set(object address, object byte, object count);
int memory_copy(object dest, object src, object count);
void Pixel();
object Get_Pixel();
void Machine_Handler(int sig);

// A program-visible address: an integer when small, else an exact double.
object address_atom(const void *p);
// Back from such an atom (a double truncated toward zero); a sequence fails
// with "%s: an integer was expected, not a sequence".
void *atom_address(const char *name, object a);
