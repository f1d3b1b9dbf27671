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
