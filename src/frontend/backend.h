// The hand-off: the compiled program becomes flat blocks in the executor's
// record layouts, and the executor is started on them.
#pragma once

#include "values/object.h"

// The four blocks of the last hand-off, as region offsets (symbol records,
// line records, settings, literals), for tests that stop before the run.
struct backend_blocks {
    uint32_t st, sl, misc, lit;
};
// Writes the blocks and releases the front end's tables; BackEnd then starts
// the executor with them.
backend_blocks WriteBackEndBlocks();
object backend_argument(const backend_blocks &b);
