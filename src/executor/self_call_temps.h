// Which temporaries a routine's activation must keep when it calls itself.
//
// A call of a routine from itself saves the caller's cells on the task's
// stack of saved cells and the return puts them back. A temporary that no
// path after any such call reads before writing holds nothing the caller
// needs: it is neither saved nor restored, the callee's value simply stays
// in it until the caller's next store releases it. Temporaries are never
// shown (ex.err and the trace screen list private cells only), so only the
// routine's own code can tell, and it is read conservatively: a temporary
// that appears in an instruction whose reads and writes are not known here,
// or that some path after a call may reach before a store to it, is kept;
// a routine that calls by routine id (which may call itself) keeps them all.
#pragma once

#include "handoff/handoff.h"

// Reorders temps[0..count) (the value words of r's temporaries) so that
// those that must be kept come first; returns how many they are.
int keep_across_self_calls(symtab_ptr r, object **temps, int count);
