// The warnings at the end of a run, a screenful at a time: the front end's
// after a compilation, the executor's copy after a run.
#pragma once

// Lists warnings 0..count-1 on standard error, writing `pause` (when not
// null) and waiting for a key after every 20th; a 'q' typed at a pause ends
// the listing.
void list_warnings(int count, const char *(*warning)(int), const char *pause);
