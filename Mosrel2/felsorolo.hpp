// The second program's enumerator: the shared one with this program's
// default price, open-failure message and Current.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "felsorolo_alap.hpp"
#include "forgalom.hpp"

struct Elem {
    std::string_view Dat;   // valid until the enumerator's Next
    std::int32_t maxi;      // largest quantity
    std::int32_t mini;      // smallest quantity
    forgalom::Osszeg forg;  // turnover, exact
};

inline constexpr std::string_view fajlhiba = "Fajl hiba";  // the open-failure message

class felsorolo : public felsorolo_alap {
public:
    felsorolo() : felsorolo_alap(100, fajlhiba) {}

    // In the header, so that a report that reads one field of it computes
    // only that field.
    Elem Current() const;
    // False when some quantity is more than 50 from the first: then the
    // day is not listed. Most days fail it on their first few quantities, so
    // the report asks it before Current's exact spread and turnover. In 32
    // bits, where a difference past 2^32 - 50 wraps round to within 50: it
    // is true of such a day too, which the exact spread then rules out.
    bool kozeli() const {
        const auto elso = static_cast<std::uint32_t>(dx->f[0]);
        for (std::int32_t q : dx->f)
            if (static_cast<std::uint32_t>(q) - elso + 50 > 100) return false;
        return true;
    }
};

inline Elem felsorolo::Current() const {
    // Locals, not the fields of the result, so that they stay in registers.
    std::int32_t maxi = dx->f[0], mini = dx->f[0];
    for (std::int32_t q : dx->f) {
        maxi = std::max(maxi, q);
        mini = std::min(mini, q);
    }
    // A price is at most 2^31 in magnitude, so with no quantity beyond 2^27
    // no product passes 2^58, and ten of them, and every sum along the way,
    // stay far inside the 64-bit range: one plain sum is the exact one.
    // Larger quantities need the sum in two words.
    constexpr std::int32_t kicsi = 1 << 27;
    if (maxi > kicsi || mini < -kicsi) return Elem{dx->Datum, maxi, mini, forgalom::osszeg(dx->f, ear)};
    std::int64_t forg = 0;
    for (std::size_t i = 0; i < termekszam; ++i) forg += std::int64_t{dx->f[i]} * ear[i];
    return Elem{dx->Datum, maxi, mini, forgalom::ertek(forg)};
}

// Whether the day is listed: its largest and smallest quantity differ by
// at most 50 (widened, so that no spread of 32-bit quantities wraps).
inline bool listazott(const Elem& e) { return std::int64_t{e.maxi} - e.mini <= 50; }
// What the page's chart of the days reads besides: the day's turnover, and
// that this program names no weakest day.
inline forgalom::Osszeg forgalma(const Elem& e) { return e.forg; }
inline constexpr bool leggyengebbet_nevez = false;
