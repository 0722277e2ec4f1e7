// The interactive prompt's runs: each addition's top-level code runs once,
// and a run-time error or Ctrl-C ends that run only, back at the prompt.
#pragma once

#include <csignal>

#include "handoff/handoff.h"

enum class run_outcome {
    COMPLETED,
    STOPPED,  // a run-time error (reported) or Ctrl-C ended it
};

// Program load notes where each routine's code can be stopped: set before
// the first addition is loaded.
void NoteStopPoints(bool on);
// The executor's start, once before the first run, after the first
// addition is loaded: from now on failures and Ctrl-C come back to RunAddition.
void StartInteractiveRuns();
// Runs the top-level code of the addition just loaded.
run_outcome RunAddition();
// A failure, once reported, goes back to the running RunAddition. Only
// while one runs.
[[noreturn]] void StopRun();
// A file-level variable whose type check failed holds a value of the wrong
// type, which no later code may meet: it goes back to having no value.
void ForgetFailedValue(symtab_ptr var);
// A run is under way (so a failure's report returns to the prompt).
bool InteractiveRunActive();

// Ctrl-C typed while no run was under way (the prompt was reading), for
// the prompt's reader to see and clear.
extern volatile sig_atomic_t interrupt_at_prompt;
