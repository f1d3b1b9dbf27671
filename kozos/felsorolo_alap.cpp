#include "felsorolo_alap.hpp"

#include <iostream>
#include <limits>

#include "kimenet.hpp"
#include "sor.hpp"

void felsorolo_alap::Nyit(std::string fname) {
    // A NUL byte would silently cut the name short at the system call.
    if (fname.find('\0') != std::string::npos || !x.nyit(fname.c_str())) kimenet::kilep(fajlhiba_);
    ear.resize(termekszam, alapar_);
}

void felsorolo_alap::Earbe() {
    for (int i = 0; i < termekszam; ++i) {
        kimenet::ir("kerem a(z)");
        kimenet::ir(i);
        kimenet::ir(". earat:\n");
        // Once console input has failed nothing more is read, and the
        // remaining prices keep their default.
        if (std::cin) {
            kimenet::urit();
            std::cin >> ear[static_cast<std::size_t>(i)];
        }
    }
    kimenet::urit();
}

void felsorolo_alap::Read() {
    for (;;) {
        std::string_view sor;
        switch (x.kovetkezo(sor)) {
        case olvaso::vege:
            sx = abnorm;
            return;
        case olvaso::hiba:
            kimenet::kilep(fajlhiba_);
        case olvaso::hosszu:
            hibas_sor();
            continue;
        case olvaso::sor:
            break;
        }
        Napadat nap;
        switch (elemez(sor, nap)) {
        case Sorfajta::ures:
            continue;
        case Sorfajta::hibas:
            hibas_sor();
            continue;
        case Sorfajta::nap:
            dx.Datum.assign(nap.cimke);
            dx.f.assign(nap.db.begin(), nap.db.end());
            sx = norm;
            return;
        }
    }
}

void felsorolo_alap::hibas_sor() const {
    kimenet::hibara("Hibas sor: " + std::to_string(x.sorszam()));
}

std::int64_t felsorolo_alap::hozzaad(std::int64_t osszeg, std::int32_t db, std::int32_t ar) {
    using hatar = std::numeric_limits<std::int64_t>;
    const std::int64_t tetel = std::int64_t{db} * ar;  // |tetel| <= 2^62: exact
    if (tetel > 0 && osszeg > hatar::max() - tetel) return hatar::max();
    if (tetel < 0 && osszeg < hatar::min() - tetel) return hatar::min();
    return osszeg + tetel;
}
