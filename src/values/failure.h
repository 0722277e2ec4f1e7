// The entry every layer fails through. The layers below the executor need
// only this: RTFatal formats the message and hands it to the failure
// handler, which the executor's failure entry (executor/fatal.h) installs;
// it writes the report and ends the run.
#pragma once

#define PRINTF_LIKE(f, a) __attribute__((format(printf, f, a)))

// Messages are formatted into this buffer by every failure path.
constexpr int TEMP_BUFF_SIZE = 1040;
extern char TempBuff[TEMP_BUFF_SIZE];

// Fail with a message (printf-formatted into TempBuff); never returns.
[[noreturn]] void RTFatal(const char *fmt, ...) PRINTF_LIKE(1, 2);

// Receives TempBuff and must not return. Until the failure entry is linked
// in, the message goes to standard error and the run ends with status 1.
extern void (*fatal_handler)(const char *message);
