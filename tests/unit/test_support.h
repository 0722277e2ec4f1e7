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
    return MAKE_SEQ(s);
}

// Brings the object region up and runs the executable's tests in a fresh
// scratch directory: failure paths write "ex.err" into the working directory.
class ScratchRegion : public ::testing::Environment {
  public:
    explicit ScratchRegion(std::string tag) : tag_(std::move(tag)) {}
    void SetUp() override {
        InitEMalloc();
        std::string pattern = "/tmp/" + tag_ + ".XXXXXX";
        if (mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0) dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty() && chdir("/") == 0) std::filesystem::remove_all(dir_);
    }

  private:
    std::string tag_, dir_;
};
