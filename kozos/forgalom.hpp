// A day's turnover: the sum over the products of quantity times unit
// price. Each product is exact in 64 bits; a sum beyond that range stops at
// its nearest limit instead of wrapping round.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace forgalom {

// osszeg + db * ar, stopping at the 64-bit range's limits.
constexpr std::int64_t hozzaad(std::int64_t osszeg, std::int32_t db, std::int32_t ar) {
    using hatar = std::numeric_limits<std::int64_t>;
    const std::int64_t tetel = std::int64_t{db} * ar;  // |tetel| <= 2^62: exact
    if (tetel > 0 && osszeg > hatar::max() - tetel) return hatar::max();
    if (tetel < 0 && osszeg < hatar::min() - tetel) return hatar::min();
    return osszeg + tetel;
}

// The whole sum, in the order of the products.
template <std::size_t N>
constexpr std::int64_t osszeg(const std::array<std::int32_t, N>& db, const std::array<std::int32_t, N>& ar) {
    std::int64_t s = 0;
    for (std::size_t i = 0; i < N; ++i) s = hozzaad(s, db[i], ar[i]);
    return s;
}

}  // namespace forgalom
