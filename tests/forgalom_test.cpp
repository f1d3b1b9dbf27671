// The turnover sum: exact for every input, and ordered as the exact values are.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "forgalom.hpp"
#include "sor.hpp"

namespace {

// The reference: 128-bit arithmetic, which holds every sum of ten products.
__extension__ typedef __int128 Pontos;

using Q = std::array<std::int32_t, termekszam>;

// Widening one factor before the multiplication makes the product itself 128-bit; two 32-bit
// factors would overflow first.
Pontos pontos(const Q& db, const Q& ar) {
    Pontos s = 0;
    for (std::size_t i = 0; i < termekszam; ++i) s += static_cast<Pontos>(db[i]) * ar[i];
    return s;
}

// Rebuilds felso * 2^32 + also. For -1 the pair is felso = -1 and also = 2^32 - 1, giving -2^32 +
// 4294967295 = -1. With also below 2^32 each value has exactly one pair. The check is an EXPECT
// because an ASSERT cannot stand in a function that returns a value.
Pontos ertek(const forgalom::Osszeg& o) {
    EXPECT_LT(o.also, std::uint64_t{1} << 32) << "not normalised";
    return static_cast<Pontos>(o.felso) * (std::int64_t{1} << 32) + static_cast<Pontos>(o.also);
}

constexpr std::int32_t M = std::numeric_limits<std::int32_t>::max();
// m * m is 2^62, so two such products already pass the signed 64-bit maximum by one; M * M is
// slightly less, so it takes three.
constexpr std::int32_t m = std::numeric_limits<std::int32_t>::min();

TEST(Forgalom, Pontos) {
    const struct {
        const char* ved;
        Q db, ar;
    } esetek[] = {
        {"small sums wrong at all", {3, -3, 0, 0, 0, 0, 0, 0, 0, 1}, {4, 4, 0, 0, 0, 0, 0, 0, 0, 5}},
        {"a sum past 2^63 cut or wrapped", {M, M, M, M, M, M, M, M, M, M}, {M, M, M, M, M, M, M, M, M, M}},
        {"the largest product of all, ten times", {m, m, m, m, m, m, m, m, m, m}, {m, m, m, m, m, m, m, m, m, m}},
        {"a sum below -2^63 cut or wrapped", {M, M, M, M, M, M, M, M, M, M}, {m, m, m, m, m, m, m, m, m, m}},
        {"a saturated partial sum not coming back down",
         {M, M, M, M, M, M, M, M, M, M}, {M, M, M, m, m, -2, 0, 0, 0, 0}},
        {"the order of the products changing the sum",
         {M, M, M, M, 100, 100, 100, 100, 100, 100}, {M, M, M, m, 0, 0, 0, 0, 0, 0}},
        {"a negative low half borrowed wrongly", {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"low halves that carry into the high word", {M, M, M, M, M, M, M, M, M, M}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    // In the saturation row the first three products pass 2^63, yet the whole sum is M * (3M + 2m
    // - 2) = M * (M - 4), which fits in 64 bits again.
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.ved);
        EXPECT_TRUE(ertek(forgalom::osszeg(e.db, e.ar)) == pontos(e.db, e.ar));
    }
    EXPECT_TRUE(ertek(forgalom::ertek(std::numeric_limits<std::int64_t>::min())) ==
                std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(ertek(forgalom::ertek(-1)) == -1);
    EXPECT_TRUE(ertek(forgalom::ertek(5000)) == 5000);
}

// Quantities and prices drawn mostly from the edges of the 32-bit range,
// where a sum in one word would go wrong: the pairs must order exactly as
// the exact values, ties included.
TEST(Forgalom, SorrendPontos) {
    // The fixed seed makes a failing index i repeatable.
    std::mt19937_64 g(20261220);
    const std::int32_t szelek[] = {M, m, M - 1, m + 1, 0, 1, -1, 1 << 30, -(1 << 30), 46341, -46341};
    const auto huz = [&]() -> std::int32_t {
        // One draw serves three uses from separate bits: the low two pick an edge value three
        // times in four, those from bit 8 choose which, and the top 32 give the free value.
        const auto r = g();
        if (r % 4 != 0) return szelek[(r >> 8) % std::size(szelek)];
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(r >> 32));
    };
    const auto nap = [&] {
        Q q;
        for (auto& v : q) v = huz();
        return q;
    };
    for (int i = 0; i < 20000; ++i) {
        const Q a = nap(), b = nap(), ar = nap();
        const auto oa = forgalom::osszeg(a, ar), ob = forgalom::osszeg(b, ar);
        // Checked before the comparisons, so that a failure below points to the ordering and not
        // to the sum.
        ASSERT_TRUE(ertek(oa) == pontos(a, ar)) << i;
        ASSERT_EQ(oa < ob, pontos(a, ar) < pontos(b, ar)) << i;
        ASSERT_EQ(oa == ob, pontos(a, ar) == pontos(b, ar)) << i;
        ASSERT_EQ(oa > forgalom::ertek(5000), pontos(a, ar) > 5000) << i;
    }
}

}  // namespace
