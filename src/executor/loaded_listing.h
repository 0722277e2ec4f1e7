// A routine's code after load, as text: the executor's own instructions,
// fused opcodes included, so that tests see what load made of the code.
//
// One line per instruction: POS NAME OPERAND ..., as in the IL listing
// (frontend/il_listing.h): POS the 1-based word position, a jump as @POS, a
// number as itself; a symbol operand by its name, a temporary as tK (in the
// routine's order of creation), a literal integer by its value, any other
// record as #INDEX. An opcode word that several opcodes share (one handler
// serves them) is listed as their names joined by '/'.
#pragma once

#include <string>

#include "handoff/handoff.h"

std::string loaded_listing(const symtab_entry *routine);
