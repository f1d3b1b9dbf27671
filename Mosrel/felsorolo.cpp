/*
 * Each call evaluates the day in dx afresh, so calling twice writes its trace twice.
 */
#include "felsorolo.hpp"

#include "forgalom.hpp"

Elem felsorolo::Current() const {
    bool l = true;
    for (std::size_t i = 0; i < termekszam; ++i) {
        ki_.ir(static_cast<std::int64_t>(i));
        ki_.ir(",");
        ki_.ir(dx->f[i]);
        ki_.sorvege();
        // A 99 already clears l, yet the loop goes on to trace the rest.
        l = l && dx->f[i] > 99;
    }
    return Elem{dx->Datum, l, forgalom::osszeg(dx->f, ear)};
}
