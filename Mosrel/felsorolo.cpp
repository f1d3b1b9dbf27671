#include "felsorolo.hpp"

#include "forgalom.hpp"
#include "kimenet.hpp"

Elem felsorolo::Current() const {
    bool l = true;
    for (std::size_t i = 0; i < termekszam; ++i) {
        kimenet::ir(static_cast<std::int64_t>(i));
        kimenet::ir(",");
        kimenet::ir(dx.f[i]);
        kimenet::sorvege();
        l = l && dx.f[i] > 99;
    }
    return Elem{dx.Datum, l, forgalom::osszeg(dx.f, ear)};
}
