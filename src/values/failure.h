// The entries every layer fails and ends the run through. The layers below
// the executor need only this: RTFatal formats the message and hands it to
// the failure handler, Cleanup hands the status to the end-of-run handler;
// the executor's failure entry (executor/fatal.h) installs both.
#pragma once

#define PRINTF_LIKE(f, a) __attribute__((format(printf, f, a)))
// Failure paths: kept out of the hot code they are called from.
#define COLD __attribute__((cold))

// Messages are formatted into this buffer by every failure path.
constexpr int TEMP_BUFF_SIZE = 1040;
extern char TempBuff[TEMP_BUFF_SIZE];

// Fail with a message (printf-formatted into TempBuff); never returns.
[[noreturn]] void RTFatal(const char *fmt, ...) PRINTF_LIKE(1, 2);
// "name: an integer was expected, not a sequence".
[[noreturn]] COLD void IntegerExpected(const char *name);

// Receives TempBuff and must not return. Until the failure entry is linked
// in, the message goes to standard error and the run ends with status 1.
extern void (*fatal_handler)(const char *message);

// End of every run: lost output reported, warnings (paged), profile,
// terminal restored, exit(status). Until the failure entry is linked in, it
// only flushes the streams and exits.
[[noreturn]] void Cleanup(int status);
extern void (*cleanup_handler)(int status);
