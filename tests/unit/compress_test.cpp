// The literal encoding: exact bytes for the boundary values, and decoding
// back to equal objects with the read position past exactly those bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "executor/decompress.h"
#include "frontend/compress.h"
#include "values/object.h"
#include "values/text_world.h"
#include "test_support.h"

namespace {

struct Region : ::testing::Environment {
    void SetUp() override { InitEMalloc(); }
};
const auto *region_env = ::testing::AddGlobalTestEnvironment(new Region);

typedef std::vector<uint8_t> bytes;

// Decodes b and checks that exactly all of it was read.
object decode(const bytes &b) {
    std::vector<uint8_t> padded(b);
    padded.push_back(0xEE);  // a byte that must not be consumed
    string_ptr = padded.data();
    object x = decompress(0);
    EXPECT_EQ(string_ptr, padded.data() + b.size());
    return x;
}

bool same(object a, object b) {
    if (IsInt(a) || IsInt(b)) return a == b;
    if (IsAtom(a) || IsAtom(b)) {
        if (!IsDouble(a) || !IsDouble(b)) return false;
        double x = DblValue(a), y = DblValue(b);
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    s1 *s = SeqPtr(a), *t = SeqPtr(b);
    if (s->length != t->length) return false;
    for (int i = 1; i <= s->length; i++)
        if (!same(Elems(s)[i], Elems(t)[i])) return false;
    return true;
}

TEST(Compress, IntegerBoundaries) {
    struct Case {
        int32_t v;
        bytes b;
    } cases[] = {
        {-2, {0}},
        {246, {248}},
        {247, {249, 247, 128}},
        {-3, {249, 253, 127}},
        {32767, {249, 255, 255}},
        {-32768, {249, 0, 0}},
        {32768, {250, 0, 128, 128}},
        {-32769, {250, 255, 127, 127}},
        {8388607, {250, 255, 255, 255}},
        {8388608, {251, 0, 0, 128, 128}},
        {-1073741824, {251, 0, 0, 0, 64}},
        {1073741823, {251, 255, 255, 255, 191}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(compress(c.v), c.b) << c.v;
        EXPECT_EQ(decode(c.b), c.v) << c.v;
    }
}

TEST(Compress, Doubles) {
    struct Case {
        double v;
        bytes b;
    } cases[] = {
        {0.5, {252, 0, 0, 0, 63}},
        {-1.5, {252, 0, 0, 192, 191}},
        {2147483648.0, {252, 0, 0, 0, 79}},
        {0.1, {253, 154, 153, 153, 153, 153, 153, 185, 63}},
    };
    for (const Case &c : cases) {
        object d = NewDouble(c.v);
        EXPECT_EQ(compress(d), c.b) << c.v;
        object back = decode(c.b);
        ASSERT_TRUE(IsDouble(back));
        EXPECT_EQ(DblValue(back), c.v);
    }
    // A whole number in the integer range travels as that integer.
    EXPECT_EQ(compress(NewDouble(5.0)), bytes{7});
    EXPECT_EQ(decode(compress(NewDouble(5.0))), 5);
    EXPECT_EQ(compress(NewDouble(-1073741824.0)), compress(-1073741824));
    // Just outside the range it stays a double.
    object big = decode(compress(NewDouble(1073741824.0)));
    ASSERT_TRUE(IsDouble(big));
    EXPECT_EQ(DblValue(big), 1073741824.0);
}

TEST(Compress, DoublesOutsideSinglePrecision) {
    // Finite values beyond the single-precision range, and values it would
    // round, take the eight-byte form; the infinities fit four bytes.
    for (double v : {3.5e38, -1e39, 1e308, 1.5e-320, 1.0 / 3.0}) {
        bytes b = compress(NewDouble(v));
        ASSERT_EQ(b.size(), 9u) << v;
        EXPECT_EQ(b[0], FLOAT8_MARK) << v;
        EXPECT_EQ(DblValue(decode(b)), v) << v;
    }
    EXPECT_EQ(compress(NewDouble(3.4028234663852886e38))[0], FLOAT4_MARK);
    bytes inf = compress(NewDouble(HUGE_VAL));
    EXPECT_EQ(inf, (bytes{252, 0, 0, 128, 127}));
    EXPECT_EQ(DblValue(decode(inf)), HUGE_VAL);
    bytes nan = compress(NewDouble(std::nan("")));
    EXPECT_EQ(nan[0], FLOAT8_MARK);
    EXPECT_TRUE(std::isnan(DblValue(decode(nan))));
}

TEST(Compress, Sequences) {
    EXPECT_EQ(compress(seq_of({})), (bytes{254, 0}));
    EXPECT_EQ(compress(NewString("AB")), (bytes{254, 2, 67, 68}));
    EXPECT_EQ(compress(seq_of({1, seq_of({2})})), (bytes{254, 2, 3, 254, 1, 4}));
    // A character from 247 up takes the two-byte integer form.
    EXPECT_EQ(compress(NewStringN("\xF7", 1)), (bytes{254, 1, 249, 247, 128}));
    s1 *s = NewS1(256);
    for (int i = 1; i <= 256; i++) Elems(s)[i] = i;
    bytes b = compress(MakeSeq(s));
    EXPECT_EQ(bytes(b.begin(), b.begin() + 5), (bytes{255, 0, 1, 0, 0}));
    EXPECT_TRUE(same(decode(b), MakeSeq(s)));
}

// A string literal of a UTF-8 source may hold characters CP866 lacks: their
// band values take the four-byte integer form.
TEST(Compress, BandCharactersInStrings) {
    object x = seq_of({UNICODE_BAND + 0xAB, 'x', UNICODE_BAND + 0x1F600, UNICODE_BAND_END - 1, BYTE_BAND + 0xFF});
    bytes b = compress(x);
    EXPECT_EQ(bytes(b.begin(), b.begin() + 7), (bytes{254, 5, 251, 0xAB, 0, 0, 0x81}));
    EXPECT_TRUE(same(decode(b), x));
}

TEST(Compress, RoundTripsNestedMixedValues) {
    object x = seq_of({-3, 246, 247, MAXINT, MININT, NewDouble(0.1), NewDouble(1e300), NewDouble(-1e-300),
                    NewString("\x80\xFF text"), seq_of({seq_of({}), seq_of({NewDouble(2.5), 70000})})});
    EXPECT_TRUE(same(decode(compress(x)), x));
}

}  // namespace
