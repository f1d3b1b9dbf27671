#include "felsorolo.hpp"

#include "kimenet.hpp"
#include "sor.hpp"

Elem felsorolo::Current() const {
    Elem e{dx.Datum, true, 0};
    for (std::size_t i = 0; i < termekszam; ++i) {
        kimenet::ir(static_cast<std::int64_t>(i));
        kimenet::ir(",");
        kimenet::ir(dx.f[i]);
        kimenet::sorvege();
        e.l = e.l && dx.f[i] > 99;
        e.oar = hozzaad(e.oar, dx.f[i], ear[i]);
    }
    return e;
}
