// What the fuzz targets share: a scratch directory for the reports that
// compile errors write, streams over the input, and the report of a finding.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "values/object.h"

namespace fuzz_support_detail {
inline std::string scratch;     // the process's scratch directory
inline std::string home;        // the working directory it was started in
inline FILE *findings = stderr;  // standard error as it was at the start

inline void remove_scratch() {
    if (scratch.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    scratch.clear();
}
}  // namespace fuzz_support_detail

// Once per process, before libFuzzer's -close_fd_mask silences the
// compiler's messages: the object region, a scratch directory (removed at
// exit), and a stream for findings that stays on standard error.
inline void start_fuzz_process() {
    using namespace fuzz_support_detail;
    int kept = dup(2);
    if (kept >= 0)
        if (FILE *f = fdopen(kept, "w")) findings = f;
    InitEMalloc();
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrune_fuzz.XXXXXX";
    if (!mkdtemp(pattern.data())) {
        perror("ostrune fuzz: no scratch directory");
        abort();
    }
    scratch = pattern;
    home = std::filesystem::current_path().string();
    atexit(remove_scratch);
}

// Runs body with the scratch directory as the working directory, so that a
// compile error's "ex.err" lands there; libFuzzer's own files (the corpus,
// the artifacts) are named relative to the directory it was started in.
template <typename Body>
void in_scratch_directory(Body body) {
    using namespace fuzz_support_detail;
    if (chdir(scratch.c_str()) != 0) abort();
    body();
    if (chdir(home.c_str()) != 0) abort();
}

// A stream that reads bytes (its own copy, freed when it is closed).
inline FILE *stream_of(std::string_view bytes) {
    FILE *f = tmpfile();
    if (!f) abort();
    if (fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) abort();
    rewind(f);
    return f;
}

inline std::string read_stream(FILE *f) {
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    return text;
}

// A broken promise: libFuzzer keeps the input that showed it (named
// relative to the directory it was started in, unless -artifact_prefix
// names another).
[[noreturn]] inline void finding(const char *what, const std::string &details = "") {
    using namespace fuzz_support_detail;
    fprintf(findings, "\nostrune fuzz finding: %s\n%s", what, details.c_str());
    fflush(findings);
    if (chdir(home.c_str()) != 0) perror("ostrune fuzz");
    remove_scratch();
    abort();
}
