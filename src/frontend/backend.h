// The hand-off: the compiled program becomes flat blocks in the executor's
// record layouts.
#pragma once

#include <utility>
#include <vector>

#include "handoff/handoff.h"
#include "values/object.h"

// Writes the blocks and releases the front end's tables.
handoff_blocks WriteBackEndBlocks();
// The interactive prompt's hand-off of one input: the entries from
// first_record on, the top-level routine, the whole line list and settings,
// and the earlier entries' changed links (see handoff_addition). The front
// end's tables stay.
handoff_addition WriteAdditionBlocks(int first_record, const std::vector<std::pair<int, int>> &relinks);
// The blocks as the argument of machine service 65, which loads and runs them.
object backend_argument(const handoff_blocks &b);
