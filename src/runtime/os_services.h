// Keyboard, environment, shell commands, the date and the elapsed-time clock.
#pragma once

#include <cstddef>

#include "values/object.h"

// The next key byte 0..255, or -1 (wait 0: no key waiting; or end of input).
// Leaves the terminal in single-key mode.
int nodelaych(int wait);
int get_key(int wait);
// Whether a key byte can be read within timeout_ms (-1: as long as it
// takes); false too when a signal came first. Single-key mode, as get_key.
bool key_waiting(int timeout_ms);
// Reads a line from the keyboard with echo from the tracked cursor, up to
// column 78; buffer (size bytes, at least 1) is kept NUL-terminated.
void key_gets(char *buffer, size_t size = 80);

object EGetEnv(object name);                        // the value, or -1
void system_call(object command, object mode);      // `system`
object system_exec_call(object command, object mode);  // `system_exec`: the wait status
object Date();                                      // 8-element sequence
double current_time();                              // elapsed seconds (times() clock)

// Set at start-up and again at the start of a run (executor/run.cpp).
extern long clocks_per_sec;
extern long clk_tck;
