// The hand-off: the compiled program becomes flat blocks in the executor's
// record layouts, and the executor is started on them.
#pragma once

#include "handoff/handoff.h"
#include "values/object.h"

// Writes the blocks and releases the front end's tables; BackEnd then starts
// the executor with them. Tests that stop before the run call it alone.
handoff_blocks WriteBackEndBlocks();
object backend_argument(const handoff_blocks &b);
