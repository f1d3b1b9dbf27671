// The second program's enumerator: the shared one with this program's
// default price, open-failure message and Current.
#pragma once

#include <cstdint>
#include <string>

#include "felsorolo_alap.hpp"

struct Elem {
    std::string Dat;
    std::int32_t maxi;  // largest quantity
    std::int32_t mini;  // smallest quantity
    std::int64_t forg;  // turnover
};

class felsorolo : public felsorolo_alap {
public:
    felsorolo() : felsorolo_alap(100, "Fajl hiba") {}

    Elem Current() const;
};
