// Failures of the C math library's pow, reported as the old C libraries'
// matherr hook did: "math function <kind> error".
#pragma once

// Kinds of math-library error, with the numbers of the old hook.
enum math_error_kind {
    MATH_DOMAIN = 1,
    MATH_SING = 2,
    MATH_OVERFLOW = 3,
    MATH_UNDERFLOW = 4,
    MATH_TLOSS = 5,
    MATH_PLOSS = 6,
};

struct math_error_report {
    int type;          // a math_error_kind
    const char *name;  // the failing function
    double arg1, arg2;
    double retval;
};

// Ends the run with the message for the report's kind.
[[noreturn]] void matherr(math_error_report *report);
// pow(a, b), with a domain error, a pole or an overflow (read off the result,
// since this platform's library has no hook) reported through matherr.
double math_pow(double a, double b);
