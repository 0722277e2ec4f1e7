// Reading a line from the keyboard with echo, as the trace screen's prompt does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "runtime/files.h"
#include "runtime/os_services.h"

namespace {

// Keys come from a pipe on standard input; standard output is not a terminal
// here, so the tracked cursor never moves while the keys are echoed.
void feed_keys(const char *keys, size_t n) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], keys, n), (ssize_t)n);
    close(fds[1]);
    ASSERT_GE(dup2(fds[0], 0), 0);
    close(fds[0]);
    clearerr(stdin);
}

TEST(Keyboard, KeyGetsKeepsEveryKeyInOrderAndStopsAtTheLineEnd) {
    InitEMalloc();
    InitFiles();
    feed_keys(" s x\nrest", 9);
    char buffer[80];
    key_gets(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, " s x");
}

TEST(Keyboard, KeyGetsIgnoresControlKeysAndEndsAtEndOfInput) {
    InitEMalloc();
    InitFiles();
    feed_keys("a\x01\x7f" "b", 4);
    char buffer[80];
    key_gets(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "a\x7f" "b");
}

}  // namespace
