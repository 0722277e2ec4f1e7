// The execution-count profile "ex.pro": each line compiled `with profile`
// beside the number of times it ran.
#pragma once

// Writes "ex.pro" from the counts in front of the profiled lines' text.
void ProfileCommand();
