#include "felsorolo.hpp"

#include <algorithm>

#include "forgalom.hpp"

Elem felsorolo::Current() const {
    // Locals, not the fields of the result, so that they stay in registers.
    std::int32_t maxi = dx.f[0], mini = dx.f[0];
    for (std::int32_t q : dx.f) {
        maxi = std::max(maxi, q);
        mini = std::min(mini, q);
    }
    // A price is at most 2^31 in magnitude, so with no quantity beyond 2^27
    // no product passes 2^58, and ten of them, and every sum along the way,
    // stay far inside the 64-bit range: one plain sum is the exact one.
    // Larger quantities need the sum in two words.
    constexpr std::int32_t kicsi = 1 << 27;
    if (maxi > kicsi || mini < -kicsi) return Elem{dx.Datum, maxi, mini, forgalom::osszeg(dx.f, ear)};
    std::int64_t forg = 0;
    for (std::size_t i = 0; i < termekszam; ++i) forg += std::int64_t{dx.f[i]} * ear[i];
    return Elem{dx.Datum, maxi, mini, forgalom::ertek(forg)};
}
