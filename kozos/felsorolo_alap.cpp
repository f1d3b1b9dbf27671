#include "felsorolo_alap.hpp"

#include <iostream>

#include "kimenet.hpp"
#include "sor.hpp"

void felsorolo_alap::Nyit(std::string fname) {
    if (!x.nyit(fname)) kimenet::kilep(fajlhiba_);
    ear.fill(alapar_);
}

void felsorolo_alap::Earbe() {
    for (std::size_t i = 0; i < termekszam; ++i) {
        kimenet::ir("kerem a(z)");
        kimenet::ir(static_cast<std::int64_t>(i));
        kimenet::ir(". earat:\n");
        // Once console input has failed nothing more is read, and the
        // remaining prices keep their default.
        if (std::cin) {
            kimenet::urit();
            std::cin >> ear[i];
        }
    }
    kimenet::urit();
}

void felsorolo_alap::elore_indit() {
    elore_.reset();
    const unsigned szalak = eloolvaso::szalszam();
    const std::size_t darab = eloolvaso::darabmeret();
    if (!eloolvaso::megeri(x.fajlmeret(), szalak, darab)) return;
    elore_ = std::make_unique<eloolvaso>(x.leiro(), szalak, darab);
    if (!elore_->fut()) elore_.reset();
}

void felsorolo_alap::elore_olvas() {
    for (;;) {
        switch (elore_->kovetkezo(dx.Datum, dx.f)) {
        case eloolvaso::vege:
            sx = abnorm;
            return;
        case eloolvaso::hiba:
            elore_.reset();
            kimenet::kilep(fajlhiba_);
        case eloolvaso::hibas:
            hibas_sor(elore_->sorszam());
            continue;
        case eloolvaso::nap:
            sx = norm;
            return;
        }
    }
}

void felsorolo_alap::Read() {
    if (elore_) return elore_olvas();
    for (;;) {
        std::string_view sor;
        switch (x.kovetkezo(sor)) {
        case olvaso::vege:
        case olvaso::reszvege:
            sx = abnorm;
            return;
        case olvaso::hiba:
            kimenet::kilep(fajlhiba_);
        case olvaso::hosszu:
            hibas_sor(x.sorszam());
            continue;
        case olvaso::sor:
            break;
        }
        Napadat nap;
        switch (elemez(sor, nap)) {  // the reader keeps the parser's reserve
        case Sorfajta::ures:
            continue;
        case Sorfajta::hibas:
            hibas_sor(x.sorszam());
            continue;
        case Sorfajta::nap:
            dx = Ucsi{nap.cimke, nap.db};
            sx = norm;
            return;
        }
    }
}

void felsorolo_alap::hibas_sor(std::uint64_t n) { kimenet::hibara("Hibas sor: " + std::to_string(n)); }
