// The interactive prompt's program load: the program grows by one addition
// at a time in a symbol block with room for every record it will get, so
// that a record, once loaded, never moves (code and cells refer to it by its
// place).
#pragma once

#include "handoff/handoff.h"

// Loads an addition (handoff/handoff.h): the new records converted in
// place, the top-level routine given its new code, the earlier records'
// changed links, the program's new line and settings blocks. The first
// addition is the whole program so far. Fails the run when the block is full.
void LoadAddition(const handoff_addition &addition);
