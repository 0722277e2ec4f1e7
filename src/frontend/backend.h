// The hand-off: the compiled program becomes flat blocks in the executor's
// record layouts.
#pragma once

#include "handoff/handoff.h"
#include "values/object.h"

// Writes the blocks and releases the front end's tables.
handoff_blocks WriteBackEndBlocks();
// The blocks as the argument of machine service 65, which loads and runs them.
object backend_argument(const handoff_blocks &b);
