#include "felsorolo.hpp"

#include "sor.hpp"

Elem felsorolo::Current() const {
    // Locals, not the fields of the result, so that they stay in registers.
    std::int32_t maxi = dx.f[0], mini = dx.f[0];
    std::int64_t forg = hozzaad(0, dx.f[0], ear[0]);
    for (std::size_t i = 1; i < termekszam; ++i) {
        forg = hozzaad(forg, dx.f[i], ear[i]);
        if (dx.f[i] > maxi) maxi = dx.f[i];
        if (dx.f[i] < mini) mini = dx.f[i];
    }
    return Elem{dx.Datum, maxi, mini, forg};
}
