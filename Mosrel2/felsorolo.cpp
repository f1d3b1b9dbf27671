#include "felsorolo.hpp"

#include "sor.hpp"

Elem felsorolo::Current() const {
    Elem e{dx.Datum, dx.f[0], dx.f[0], hozzaad(0, dx.f[0], ear[0])};
    for (std::size_t i = 1; i < termekszam; ++i) {
        e.forg = hozzaad(e.forg, dx.f[i], ear[i]);
        if (dx.f[i] > e.maxi) e.maxi = dx.f[i];
        if (dx.f[i] < e.mini) e.mini = dx.f[i];
    }
    return e;
}
