// Mosrel2: lists the days whose largest and smallest quantity differ by at
// most 50 and counts those of them with a turnover above 5000.
#include <cstdint>
#include <optional>
#include <string>

#include "fajlnev.hpp"
#include "felsorolo.hpp"
#include "kimenet.hpp"
#include "parancssor.hpp"
#include "rendszer.hpp"

namespace {

// The loop, over the whole file or over a chunk of it: its result is the
// count, from `db` on.
std::int64_t Feladat(felsorolo& _t, std::int64_t db) {
    constexpr forgalom::Osszeg nagy = forgalom::ertek(5000);
    _t.First();
    while (!_t.End()) {
        // Current anew for each field it gives, as the report reads them:
        // a day not listed costs no turnover, and one far from listed not
        // even its spread.
        if (_t.kozeli() && listazott(_t.Current())) {
            _t.ki().ir(_t.Current().Dat);
            _t.ki().sorvege();
            if (_t.Current().forg > nagy) ++db;
        }
        _t.Next();
    }
    return db;
}

// The count after a chunk that was counted from `feltetel` on: what the
// chunk wrote never depends on where the count started.
std::optional<std::int64_t> osszead(const std::int64_t& eddig, const std::int64_t& feltetel, std::int64_t&& utana) {
    return eddig + (utana - feltetel);
}

}  // namespace

int main(int argc, char** argv) {
    rendszer::indul();
    const std::optional<std::string> parancssorbol = parancssor::ertelmez(argc, argv,
                         {"Mosrel2",
                          "Egy napi eladási fájl azon napjait sorolja fel, amelyeken a tíz mennyiség\n"
                          "közül a legnagyobb és a legkisebb legfeljebb 50-nel tér el, majd\n"
                          "megszámolja, hány közülük 5000-nél nagyobb forgalmú.\n",
                          fajlhiba});
    // A file named on the command line is not asked for.
    std::string fn;
    if (parancssorbol) {
        fn = *parancssorbol;
    } else {
        kimenet::ir("kerem az adat fajlt:");
        kimenet::sorvege();
        const std::optional<std::string> nev = Fajlnevbe();
        if (!nev) kimenet::kilep(fajlhiba);  // a name that can never be opened
        fn = *nev;
    }
    felsorolo t;
    t.Nyit(fn);
    t.Earbe();
    const std::int64_t db = felsorolo::futtat(t, Feladat, osszead);
    kimenet::ir("Nagy forgalmu napok szama:");
    kimenet::ir(db);
    kimenet::sorvege();
    t.Tanacs();
    t.Zar();
    kimenet::urit();
    return 0;
}
