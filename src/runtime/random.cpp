// The random-number generator. Arithmetic is that of signed 32-bit words
// that wrap, as the generator's constants were chosen for; it is done on
// unsigned words so that the wrapping is defined.
#include "runtime/random.h"

#include <ctime>

#include "values/failure.h"

int32_t seed1 = 0;
int32_t seed2 = 0;

namespace {

[[noreturn]] COLD void rand_below_one() { RTFatal("argument to rand must be >= 1"); }

// One step of seed := (a * seed) mod m by Schrage's method, q = m / a,
// r = m mod a; divisions truncate.
int32_t schrage_step(int32_t seed, int32_t a, int32_t q, int32_t r, int32_t m) {
    int32_t k = seed / q;
    uint32_t x = (uint32_t)a * ((uint32_t)seed - (uint32_t)q * (uint32_t)k);
    uint32_t y = (uint32_t)r * (uint32_t)k;
    if ((int32_t)x <= (int32_t)y) x += (uint32_t)m;
    return (int32_t)(x - y);
}

}  // namespace

uint32_t good_rand() {
    if (seed1 == 0 || seed2 == 0) setran();
    seed1 = schrage_step(seed1, 40014, 53668, 12211, 2147483563);
    seed2 = schrage_step(seed2, 40692, 52774, 3791, 2147483399);
    // Bits 15..30 of seed1 over bits 14..29 of seed2.
    return ((2u * (uint32_t)seed1) & 0xFFFF0000u) | (((uint32_t)(seed2 >> 14)) & 0xFFFFu);
}

void setran() {
    time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    seed2 = local.tm_yday * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    if (seed1 == 0) seed1 = 1;
    if (seed2 == 0) seed2 = 1;
    good_rand();
}

object Random(object n, object) {
    if (n <= 0) rand_below_one();
    return (object)(good_rand() % (uint32_t)n) + 1;
}

object DRandom(d *n, d *) {
    double v = n->dbl;
    if (!(v >= 1.0)) rand_below_one();
    if (v > MAXINT_DBL) RTFatal("argument to rand must be <= 1073741823");
    return (object)(good_rand() % (uint32_t)(int32_t)v) + 1;
}
