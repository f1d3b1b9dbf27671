// The second program's enumerator: the shared one with this program's
// default price, open-failure message and Current.
#pragma once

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

    Elem Current() const;
};

// Whether the day is listed: its largest and smallest quantity differ by
// at most 50 (widened, so that no spread of 32-bit quantities wraps).
inline bool listazott(const Elem& e) { return std::int64_t{e.maxi} - e.mini <= 50; }
// What the page's chart of the days reads besides: the day's turnover, and
// that this program names no weakest day.
inline forgalom::Osszeg forgalma(const Elem& e) { return e.forg; }
inline constexpr bool leggyengebbet_nevez = false;
