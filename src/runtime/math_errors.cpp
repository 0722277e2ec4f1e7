// The math-library error path. This platform's C library has no matherr
// hook, so pow's failures are read off its result and handed to matherr
// in the form the hook used to receive them.
#include "runtime/math_errors.h"

#include <cmath>

#include "values/failure.h"

void matherr(math_error_report *report) {
    const char *kind;
    switch (report->type) {
        case MATH_DOMAIN: kind = "domain"; break;
        case MATH_SING: kind = "singularity"; break;
        case MATH_OVERFLOW: kind = "overflow"; break;
        case MATH_UNDERFLOW: kind = "underflow"; break;
        case MATH_TLOSS:
        case MATH_PLOSS: kind = "loss of significance"; break;
        default: kind = "internal"; break;
    }
    RTFatal("math function %s error", kind);
}

double math_pow(double a, double b) {
    double r = std::pow(a, b);
    if (std::isfinite(r)) return r;  // underflow to 0 is not reported
    int kind = 0;
    if (std::isnan(r)) {
        if (!std::isnan(a) && !std::isnan(b)) kind = MATH_DOMAIN;
    } else if (std::isfinite(a) && std::isfinite(b)) {
        kind = a == 0.0 ? MATH_SING : MATH_OVERFLOW;  // a pole, or too large
    }
    if (kind == 0) return r;  // an infinite or NaN operand carried through
    math_error_report report{kind, "pow", a, b, r};
    matherr(&report);
}
