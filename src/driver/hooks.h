// Every hook by which a lower layer reaches a higher one, wired in one place.
#pragma once

// At start-up, before anything else runs (qx_startup): the failure entry and
// the end of a run, the screen's failed-write report and trace-screen exits,
// the file table's hold of the standard streams after the world is entered,
// the executor's trace screen, report writer, crash routines, profile writer
// and diagnostics' part of load, the dispatcher's opcode words for program
// load, and the machine services that live above the run-time library.
// Nothing else installs a hook.
void WireHooks();
