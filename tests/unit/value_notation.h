// Values written as text, for tests of the run-time library.
//   7, -3           integers (must fit 31 bits)
//   2.5, 1e3, 7d    doubles (the d suffix makes a whole number a double)
//   {1, {2}, "ab"}  sequences; "ab" is {97, 98}
// show() writes a value back in the same notation, doubles always with d
// (%.17g then d), so a result's kinds are checked along with its values.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "values/object.h"

namespace notation {

inline void skip_blanks(const char *&p) {
    while (*p == ' ') p++;
}

inline object parse(const char *&p) {
    skip_blanks(p);
    if (*p == '{') {
        p++;
        std::vector<object> items;
        skip_blanks(p);
        while (*p != '}') {
            items.push_back(parse(p));
            skip_blanks(p);
            if (*p == ',') p++;
            skip_blanks(p);
        }
        p++;
        s1 *s = NewS1((int64_t)items.size());
        for (size_t i = 0; i < items.size(); i++) Elems(s)[i + 1] = items[i];
        return MakeSeq(s);
    }
    if (*p == '"') {
        const char *start = ++p;
        while (*p != '"') p++;
        return NewStringN(start, (size_t)(p++ - start));
    }
    char *end;
    double v = strtod(p, &end);
    std::string token(p, (size_t)(end - p));
    p = end;
    bool is_double = token.find_first_of(".eEn") != std::string::npos;
    if (*p == 'd') {
        is_double = true;
        p++;
    }
    if (is_double) return NewDouble(v);
    EXPECT_TRUE(v >= MININT_DBL && v <= MAXINT_DBL) << token << " is not a 31-bit integer";
    return (object)v;
}

}  // namespace notation

inline object V(const char *text) { return notation::parse(text); }

inline std::string show(object x) {
    if (IsInt(x)) return std::to_string(x);
    if (x == NOVALUE) return "NOVALUE";
    if (IsAtom(x)) {
        char buf[40];
        snprintf(buf, sizeof buf, "%.17gd", DblValue(x));
        return buf;
    }
    std::string out = "{";
    s1 *s = SeqPtr(x);
    for (int i = 1; i <= s->length; i++) {
        if (i > 1) out += ", ";
        out += show(Elems(s)[i]);
    }
    return out + "}";
}

// A regular expression matching exactly `text` (for death tests).
inline std::string literal_regex(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (strchr("\\^$.|?*+()[]{}", c)) out += '\\';
        out += c;
    }
    return out;
}

// The standard-error text of a failure outside execution.
inline std::string fatal_regex(const std::string &message) {
    return literal_regex("Fatal run-time error:\n" + message + "\n");
}
