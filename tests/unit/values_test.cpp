// Object encoding, blocks, counting and freeing.
#include <gtest/gtest.h>

#include "values/object.h"

namespace {

struct Region : ::testing::Environment {
    void SetUp() override { InitEMalloc(); }
};
const auto *region_env = ::testing::AddGlobalTestEnvironment(new Region);

TEST(Values, DeepNestingFreesWithoutRecursion) {
    object o = MAKE_SEQ(NewS1(0));
    for (int i = 0; i < 100000; i++) {
        s1 *s = NewS1(1);
        Elems(s)[1] = o;
        o = MAKE_SEQ(s);
    }
    DeRef1(o);
}

}  // namespace
