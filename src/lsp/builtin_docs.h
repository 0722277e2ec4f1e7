// What an editor shows of a built-in routine: its call with named
// parameters and one line on what it does, by its English name.
#pragma once

#include <cstddef>
#include <string_view>

struct builtin_doc {
    const char *name;       // English
    const char *signature;  // "length(x)"
    const char *summary;    // one line
};

// The row of the built-in whose English name is `english`; null for none.
const builtin_doc *FindBuiltinDoc(std::string_view english);
size_t BuiltinDocCount();  // rows, for a check that every built-in has one
