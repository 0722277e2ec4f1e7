// The integer and double functions of every value operator and
// mathematical built-in. Integer functions never touch the heap unless the
// result leaves the integer range; every double result is a new block.
#include "runtime/arithmetic.h"

#include <cmath>

#include "runtime/math_errors.h"
#include "values/failure.h"

namespace {

inline object truth(bool b) { return b ? 1 : 0; }

// Factor screens of the multiplication: products inside them cannot leave
// the 31-bit range, so no 64-bit multiply or overflow test is needed.
inline bool fits16(object a) { return a == (int16_t)a; }
inline bool fits8(object a) { return a == (int8_t)a; }
inline bool within(object a, object limit) { return a >= -limit && a <= limit; }

// A bitwise operand given as a double: within the 32-bit range (signed or
// unsigned), truncated toward zero, low 32 bits.
uint32_t bits_operand(double v) {
    if (!(v >= -2147483648.0 && v <= 4294967295.0))
        RTFatal("bitwise operations are limited to 32-bit numbers");
    return (uint32_t)(int64_t)v;
}

// A 32-bit bitwise result read as signed.
object bits_result(uint32_t r) { return MakeInt64((int32_t)r); }

[[noreturn]] COLD void zero_to_nonpositive() { RTFatal("can't raise 0 to power <= 0"); }
[[noreturn]] COLD void negative_square_root() { RTFatal("attempt to take square root of a negative number"); }
[[noreturn]] COLD void log_of_non_positive() { RTFatal("may only take log of a positive number"); }

}  // namespace

void divide_by_zero() { RTFatal("attempt to divide by 0"); }
void remainder_by_zero() { RTFatal("can't get remainder of a number divided by 0"); }

// ---- comparisons and truth -------------------------------------------------
object less(object a, object b) { return truth(a < b); }
object greatereq(object a, object b) { return truth(a >= b); }
object equals(object a, object b) { return truth(a == b); }
object noteq(object a, object b) { return truth(a != b); }
object lesseq(object a, object b) { return truth(a <= b); }
object greater(object a, object b) { return truth(a > b); }
object e_not(object a, object) { return truth(a == 0); }
object e_and(object a, object b) { return truth(a != 0 && b != 0); }
object e_or(object a, object b) { return truth(a != 0 || b != 0); }
object e_xor(object a, object b) { return truth((a != 0) != (b != 0)); }

object Dless(d *a, d *b) { return truth(a->dbl < b->dbl); }
object Dgreatereq(d *a, d *b) { return truth(a->dbl >= b->dbl); }
object Dequals(d *a, d *b) { return truth(a->dbl == b->dbl); }
object Dnoteq(d *a, d *b) { return truth(a->dbl != b->dbl); }
object Dlesseq(d *a, d *b) { return truth(a->dbl <= b->dbl); }
object Dgreater(d *a, d *b) { return truth(a->dbl > b->dbl); }
object Dnot(d *a, d *) { return truth(a->dbl == 0.0); }
object Dand(d *a, d *b) { return truth(a->dbl != 0.0 && b->dbl != 0.0); }
object Dor(d *a, d *b) { return truth(a->dbl != 0.0 || b->dbl != 0.0); }
object Dxor(d *a, d *b) { return truth((a->dbl != 0.0) != (b->dbl != 0.0)); }

// ---- the four operations ---------------------------------------------------
object add(object a, object b) { return int_result((int64_t)a + b); }
object minus(object a, object b) { return int_result((int64_t)a - b); }
object uminus(object a, object) { return int_result(-(int64_t)a); }

object multiply(object a, object b) {
    if ((fits16(a) && within(b, 16383)) || (fits16(b) && within(a, 16383)) ||
        (fits8(a) && within(b, 4194303)) || (fits8(b) && within(a, 4194303)))
        return a * b;
    // Outside the screens the product is a double even when it would fit.
    return NewDouble((double)a * (double)b);
}

object divide(object a, object b) {
    if (b == 0) divide_by_zero();
    if (a % b == 0) return int_result(a / b);  // MININT / -1 leaves the range
    return NewDouble((double)a / (double)b);
}

object Dadd(d *a, d *b) { return NewDouble(a->dbl + b->dbl); }
object Dminus(d *a, d *b) { return NewDouble(a->dbl - b->dbl); }
object Duminus(d *a, d *) { return NewDouble(-a->dbl); }
object Dmultiply(d *a, d *b) { return NewDouble(a->dbl * b->dbl); }

object Ddivide(d *a, d *b) {
    if (b->dbl == 0.0) divide_by_zero();
    return NewDouble(a->dbl / b->dbl);
}

// ---- remainder, floor, power ------------------------------------------------
object eremainder(object a, object b) {
    if (b == 0) remainder_by_zero();
    return a % b;  // truncating: the sign of the dividend
}

object Dremainder(d *a, d *b) {
    if (b->dbl == 0.0) remainder_by_zero();
    return NewDouble(remainder_of(a->dbl, b->dbl));
}

object e_floor(object a, object) { return a; }

object De_floor(d *a, d *) {
    return floor_result(std::floor(a->dbl));
}

object power(object a, object b) {
    if (a == 2 && b >= 0 && b <= 29) return (object)1 << b;
    if (b <= 0 && a == 0) zero_to_nonpositive();
    if (b == 0) return 1;
    if (b >= 1 && b <= 4 && a >= -178 && a <= 178) {
        object p = a;  // 178 to the 4th still fits
        for (int i = 1; i < b; i++) p *= a;
        return p;
    }
    return NewDouble(math_pow((double)a, (double)b));
}

object Dpower(d *a, d *b) {
    double x = a->dbl, y = b->dbl;
    if (x == 0.0 && y <= 0.0) zero_to_nonpositive();
    if (x < 0.0 && std::floor(y) != y) RTFatal("can't raise negative number to non-integer power");
    return NewDouble(math_pow(x, y));
}

// ---- bitwise ----------------------------------------------------------------
// Two 31-bit integers combine into a 31-bit integer.
object and_bits(object a, object b) { return a & b; }
object or_bits(object a, object b) { return a | b; }
object xor_bits(object a, object b) { return a ^ b; }
object not_bits(object a, object) { return ~a; }

object Dand_bits(d *a, d *b) {
    uint32_t x = bits_operand(a->dbl);
    return bits_result(x & bits_operand(b->dbl));
}
object Dor_bits(d *a, d *b) {
    uint32_t x = bits_operand(a->dbl);
    return bits_result(x | bits_operand(b->dbl));
}
object Dxor_bits(d *a, d *b) {
    uint32_t x = bits_operand(a->dbl);
    return bits_result(x ^ bits_operand(b->dbl));
}
object Dnot_bits(d *a, d *) { return bits_result(~bits_operand(a->dbl)); }

// ---- mathematical functions ---------------------------------------------------
object e_sqrt(object a, object) {
    if (a < 0) negative_square_root();
    return NewDouble(std::sqrt((double)a));
}
object De_sqrt(d *a, d *) {
    if (a->dbl < 0.0) negative_square_root();
    return NewDouble(std::sqrt(a->dbl));
}

object e_log(object a, object) {
    if (a <= 0) log_of_non_positive();
    return NewDouble(std::log((double)a));
}
object De_log(d *a, d *) {
    if (a->dbl <= 0.0) log_of_non_positive();
    return NewDouble(std::log(a->dbl));
}

object e_sin(object a, object) { return NewDouble(std::sin((double)a)); }
object e_cos(object a, object) { return NewDouble(std::cos((double)a)); }
object e_tan(object a, object) { return NewDouble(std::tan((double)a)); }
object e_arctan(object a, object) { return NewDouble(std::atan((double)a)); }
object De_sin(d *a, d *) { return NewDouble(std::sin(a->dbl)); }
object De_cos(d *a, d *) { return NewDouble(std::cos(a->dbl)); }
object De_tan(d *a, d *) { return NewDouble(std::tan(a->dbl)); }
object De_arctan(d *a, d *) { return NewDouble(std::atan(a->dbl)); }

object no_int_op(object, object) { return NOVALUE; }
object no_dbl_op(d *, d *) { return NOVALUE; }
