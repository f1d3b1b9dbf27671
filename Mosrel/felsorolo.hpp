// The first program's enumerator: the shared one with this program's
// default price, open-failure message and Current.
#pragma once

#include <cstdint>
#include <string_view>

#include "felsorolo_alap.hpp"
#include "forgalom.hpp"

struct Elem {
    std::string_view Dat;  // valid until the enumerator's Next
    bool l;                // every quantity is greater than 99
    forgalom::Osszeg oar;  // turnover, exact
};

inline constexpr std::string_view fajlhiba = "Fajl Hiba";  // the open-failure message

class felsorolo : public felsorolo_alap {
public:
    felsorolo() : felsorolo_alap(1, fajlhiba) {}

    // Builds the current day's Elem, writing a trace line per quantity.
    Elem Current() const;
};

// What the page's chart of the days reads of an Elem: whether the day is
// listed, and its turnover; and that this program names its weakest day.
inline bool listazott(const Elem& e) { return e.l; }
inline forgalom::Osszeg forgalma(const Elem& e) { return e.oar; }
inline constexpr bool leggyengebbet_nevez = true;
