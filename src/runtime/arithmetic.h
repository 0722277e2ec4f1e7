// The value operators and mathematical built-ins on atoms, and their
// element-wise application to sequences of any depth.
//
// Every operation has two functions: the integer one, called with integer
// objects, and the double one, called with the addresses of double values
// (an integer operand is first converted exactly into a temporary `d`).
// Unary operations take the same two parameters and ignore the second, so
// that one row type serves the whole table; direct calls may omit it.
// Operands are borrowed; every result is a new reference (or an integer).
#pragma once

#include <array>
#include <cmath>

#include "values/failure.h"  // COLD
#include "handoff/opcodes.h"
#include "values/object.h"

// "attempt to divide by 0" and "can't get remainder of a number divided by
// 0", for the executor's inline division and remainder too.
[[noreturn]] COLD void divide_by_zero();
[[noreturn]] COLD void remainder_by_zero();

typedef object (*int_op_fn)(object a, object b);
typedef object (*dbl_op_fn)(d *a, d *b);

struct optable_row {
    int_op_fn intfn;
    dbl_op_fn dblfn;
};

// Indexed by opcode number; rows that are no element-wise operation hold
// functions that answer NOVALUE.
constexpr int OPTABLE_SIZE = MAX_OPCODE + 1;
extern const std::array<optable_row, OPTABLE_SIZE> optable;

// a op b where at least one operand is a double or a sequence (two integers
// are accepted too). Sequences are handled element by element, to any depth.
object binary_op(int op, object a, object b);
// a op b on two atoms.
object binary_op_a(int op, object a, object b);
// op applied to a double or a sequence (an integer is accepted too).
object unary_op(int op, object a);

// A double (or an integer read as one) as a C double.
inline double atom_to_double(object a) { return IsInt(a) ? (double)a : DblValue(a); }
// An exact integer result: an integer in range, else a double of that value.
inline object int_result(int64_t v) { return MakeInt64(v); }

// fmod(x, y) for y != 0. Whole numbers inside 2^53 take an integer
// remainder: the same value, with the dividend's sign (-0.0 included), without
// fmod's bit-by-bit loop over the exponent difference.
inline double remainder_of(double x, double y) {
    constexpr double EXACT_LIMIT = 9007199254740992.0;  // 2^53
    if (std::fabs(x) < EXACT_LIMIT && std::fabs(y) < EXACT_LIMIT) {
        int64_t i = (int64_t)x, j = (int64_t)y;
        if ((double)i == x && (double)j == y) return std::copysign((double)(i % j), x);
    }
    return std::fmod(x, y);
}
// The result of floor: an integer when its magnitude is below 1073741823,
// otherwise (1073741823.0 and beyond, either sign) a double.
inline object floor_result(double r) {
    if (std::fabs(r) < MAXINT_DBL) return (object)r;
    return NewDouble(r);
}

// ---- integer functions -----------------------------------------------------
object less(object a, object b);
object greatereq(object a, object b);
object equals(object a, object b);
object noteq(object a, object b);
object lesseq(object a, object b);
object greater(object a, object b);
// `not`, `and`, `or` and `xor` are operator words in C++: these four carry
// the e_ prefix that the other built-ins of the table use.
object e_not(object a, object = 0);
object e_and(object a, object b);
object e_or(object a, object b);
object e_xor(object a, object b);
object minus(object a, object b);
object add(object a, object b);
object uminus(object a, object = 0);
object multiply(object a, object b);
object divide(object a, object b);
object or_bits(object a, object b);
object xor_bits(object a, object b);
object and_bits(object a, object b);
object not_bits(object a, object = 0);
object eremainder(object a, object b);
object power(object a, object b);
object e_sqrt(object a, object = 0);
object e_arctan(object a, object = 0);
object e_log(object a, object = 0);
object e_sin(object a, object = 0);
object e_cos(object a, object = 0);
object e_tan(object a, object = 0);
object e_floor(object a, object = 0);

// ---- double functions ------------------------------------------------------
object Dless(d *a, d *b);
object Dgreatereq(d *a, d *b);
object Dequals(d *a, d *b);
object Dnoteq(d *a, d *b);
object Dlesseq(d *a, d *b);
object Dgreater(d *a, d *b);
object Dnot(d *a, d * = nullptr);
object Dand(d *a, d *b);
object Dor(d *a, d *b);
object Dxor(d *a, d *b);
object Dminus(d *a, d *b);
object Dadd(d *a, d *b);
object Duminus(d *a, d * = nullptr);
object Dmultiply(d *a, d *b);
object Ddivide(d *a, d *b);
object Dor_bits(d *a, d *b);
object Dxor_bits(d *a, d *b);
object Dand_bits(d *a, d *b);
object Dnot_bits(d *a, d * = nullptr);
object Dremainder(d *a, d *b);
object Dpower(d *a, d *b);
object De_sqrt(d *a, d * = nullptr);
object De_arctan(d *a, d * = nullptr);
object De_log(d *a, d * = nullptr);
object De_sin(d *a, d * = nullptr);
object De_cos(d *a, d * = nullptr);
object De_tan(d *a, d * = nullptr);
object De_floor(d *a, d * = nullptr);

// The placeholder of the rows that are no element-wise operation.
object no_int_op(object a, object b);
object no_dbl_op(d *a, d *b);

#include "runtime/compare.h"
#include "runtime/random.h"
