// A day's turnover: the sum over the products of quantity times unit
// price, exact for every input. A product needs at most 63 bits and ten of
// them at most 67, one word too few, so the sum is kept as a pair of words.
// It is only ever compared, never printed.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace forgalom {

// The value felso * 2^32 + also, with also below 2^32: each value has one
// such pair, and pairs compare member by member exactly as their values do.
struct Osszeg {
    std::int64_t felso = 0;
    std::uint64_t also = 0;

    friend constexpr auto operator<=>(const Osszeg&, const Osszeg&) = default;
};

inline constexpr std::uint64_t also32 = 0xFFFFFFFFu;

// Any 64-bit value as a turnover (>> on a negative value floors, as C++20 says).
constexpr Osszeg ertek(std::int64_t v) { return {v >> 32, static_cast<std::uint64_t>(v) & also32}; }

// The whole sum. Every product splits into its high half, at most 2^30 in
// magnitude, and its low 32 bits; ten of either add up without overflow.
template <std::size_t N>
constexpr Osszeg osszeg(const std::array<std::int32_t, N>& db, const std::array<std::int32_t, N>& ar) {
    static_assert(N <= 16, "the halves' sums are sized for a few products");
    std::int64_t felso = 0;
    std::uint64_t also = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::int64_t tetel = std::int64_t{db[i]} * ar[i];  // |tetel| <= 2^62: exact
        felso += tetel >> 32;
        also += static_cast<std::uint64_t>(tetel) & also32;
    }
    return {felso + static_cast<std::int64_t>(also >> 32), also & also32};
}

}  // namespace forgalom
