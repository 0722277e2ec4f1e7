// Set-up and value building shared by the unit tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "values/object.h"

// A sequence of the given elements; reference elements are taken over.
inline object seq_of(std::initializer_list<object> items) {
    s1 *s = NewS1((int64_t)items.size());
    int i = 1;
    for (object x : items) Elems(s)[i++] = x;
    return MakeSeq(s);
}

// A fresh directory TAG.XXXXXX under $TMPDIR (else /tmp); "" when none can
// be made. The tests' scratch files go there: failure paths write "ex.err"
// into the working directory.
inline std::string make_scratch_dir(const std::string &tag) {
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + tag + ".XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : "";
}

// Brings the object region up and runs the executable's tests in a fresh
// scratch directory.
class ScratchRegion : public ::testing::Environment {
  public:
    explicit ScratchRegion(std::string tag) : tag_(std::move(tag)) {}
    void SetUp() override {
        InitEMalloc();
        std::string dir = make_scratch_dir(tag_);
        if (!dir.empty() && chdir(dir.c_str()) == 0) dir_ = dir;
    }
    void TearDown() override {
        if (!dir_.empty() && chdir("/") == 0) std::filesystem::remove_all(dir_);
    }

  private:
    std::string tag_, dir_;
};
