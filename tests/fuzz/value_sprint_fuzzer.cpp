// libFuzzer target: the round trips of the library's `value` and `sprint`.
// They are Ostrune code (include/values.e), so this target is the
// interpreter itself, run in-process on value_sprint.ex: that program hands
// a call-back, which checks one input, to run_libfuzzer below, and libFuzzer
// then calls it once an input. A broken round trip makes the call-back
// return 1 (after saying what broke) and ends here as a finding; a run-time
// error inside the library ends the process, which libFuzzer reports as well.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerRunDriver(int *argc, char ***argv, int (*one_input)(const uint8_t *data, size_t size));

namespace {

int fuzzer_argc;
char **fuzzer_argv;

using input_check = int (*)(const uint8_t *data, size_t size);
input_check check_input;

int one_input(const uint8_t *data, size_t size) {
    if (check_input(data, size) != 0) {
        fputs("\nostrune fuzz finding: a value/sprint round trip broke\n", stderr);
        abort();
    }
    return 0;
}

}  // namespace

// Blocks a program keeps (the library's buffer for strtod, say) are known
// only by addresses in the object region, which the leak checker does not
// scan: its reports would be false alarms.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }

// Called by value_sprint.ex with its call-back; returns when libFuzzer does
// (libFuzzer usually ends the process itself).
extern "C" int run_libfuzzer(input_check check) {
    check_input = check;
    return LLVMFuzzerRunDriver(&fuzzer_argc, &fuzzer_argv, one_input);
}

// The interpreter's own entry (src/driver/main.cpp, built into this target
// under this name), run on the round-trip program, which is given the
// address of run_libfuzzer; libFuzzer gets this process's own arguments.
int ostrune_main(int argc, char **argv);

int main(int argc, char **argv) {
    fuzzer_argc = argc;
    fuzzer_argv = argv;
    std::string entry = std::to_string((uintptr_t)&run_libfuzzer);
    char program[] = OSTRUNE_FUZZ_ROUND_TRIP_PROGRAM;
    char *interpreter_argv[] = {argv[0], program, entry.data(), nullptr};
    return ostrune_main(3, interpreter_argv);
}
