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
