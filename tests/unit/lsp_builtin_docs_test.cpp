// Every built-in has its call and description for the language server, with
// as many parameters as the built-in takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/keywords.h"
#include "lsp/builtin_docs.h"

TEST(BuiltinDocs, OneRowForEachBuiltinWithItsArguments) {
    EXPECT_EQ(BuiltinDocCount(), (size_t)NUM_BUILTINS);
    for (int row = FIRST_BUILTIN_ROW; row < FIRST_BUILTIN_ROW + NUM_BUILTINS; row++) {
        const keylist_row &k = keylist[row];
        const builtin_doc *d = FindBuiltinDoc(k.name);
        ASSERT_NE(d, nullptr) << k.name;
        std::string signature = d->signature;
        EXPECT_EQ(signature.rfind(std::string(k.name) + "(", 0), 0u) << signature;
        EXPECT_EQ(signature.back(), ')') << signature;
        size_t commas = (size_t)std::count(signature.begin(), signature.end(), ',');
        int params = signature.find("()") != std::string::npos ? 0 : (int)commas + 1;
        EXPECT_EQ(params, k.num_args) << signature;
        EXPECT_GT(std::string(d->summary).size(), 10u) << k.name;
    }
}
