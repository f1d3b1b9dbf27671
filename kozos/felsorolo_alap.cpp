#include "felsorolo_alap.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "kimenet.hpp"
#include "rendszer.hpp"
#include "sor.hpp"

namespace {

// Why the name could not be opened, for a person at a terminal: the name
// in quotes, its control bytes as '?', so that it cannot drive the terminal.
std::string miert_nem(const std::string& nev) {
    std::string idezett = "\"";
    for (const char c : nev) idezett.push_back(static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? '?' : c);
    idezett.push_back('"');
    if (!rendszer::nev_elfer(nev.size())) return "A nev tul hosszu: " + std::to_string(nev.size()) + " bajt";
    if (nev.empty()) return "Ures a fajlnev.";
    if (nev.find('\0') != std::string::npos) return "A nevben nulla bajt van: " + idezett;
    switch (rendszer::miert_nem_nyilt()) {
    case rendszer::Nyitashiba::nincs:
        return "Nincs ilyen fajl: " + idezett;
    case rendszer::Nyitashiba::mappa:
        return "Ez mappa, nem fajl: " + idezett;
    case rendszer::Nyitashiba::foglalt:
        return "Egy masik program hasznalja, nem olvashato: " + idezett;
    case rendszer::Nyitashiba::tiltott:
        return "Nincs jog az olvasasahoz: " + idezett;
    case rendszer::Nyitashiba::kimenet:
        return "A program kimenete is ebbe a fajlba megy: " + idezett;
    case rendszer::Nyitashiba::egyeb:
        break;
    }
    return "Nem nyithato meg: " + idezett;
}

}  // namespace

void felsorolo_alap::Nyit(std::string fname) {
    if (!x.nyit(fname)) {
        // The message is the same for every reason; only a person at a
        // terminal is told which, on a line of its own after it.
        kimenet::hibara(fajlhiba_);
        if (rendszer::hiba_terminal()) kimenet::hibara(miert_nem(fname));
        std::exit(1);
    }
    ear.fill(alapar_);
}

void felsorolo_alap::Tanacs() const {
    if (!napot_talalt_ && !mind_napot_talalt.load(std::memory_order_relaxed) && rendszer::hiba_terminal()) {
        kimenet::hibara("Egy sor sem volt nap: a nap mezoit szokoz vagy tabulator valassza el.");
    }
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

felsorolo_alap::Gyorsan felsorolo_alap::sorozat() {
    // The days read at once go on from napok_'s middle: looked for here,
    // where only the end of days read at once leads, not at every line
    // that Read leaves to tolt.
    if (masodik_ != 0) {
        dx = napok_.data() + masodik_menet(egyszerre);
        napvege_ = dx + masodik_;
        masodik_ = 0;
        elutasitott_ = masodik_utan_;
        return Gyorsan::nap;
    }
    const std::string_view elol = x.elol();
    if (elol.empty()) return Gyorsan::tovabb;
    // A converted file's lines are handed out one at a time, each looked
    // at for malformed text.
    const std::size_t db = x.atalakitott() ? 1 : napok_.size();
    const Napsor n = elol_napok(elol, x.kezdhet(), std::span(napok_.data(), db), cimke_);
    if (n.napok == 0) return mas_alaku();
    if (!x.atvesz(n.hossz, n.napok)) {
        ki_.hibas_sor(x.sorszam());
        return Gyorsan::tovabb;
    }
    atad(n.elso);
    masodik_ = static_cast<std::uint8_t>(n.napok - n.elso);
    elutasitott_ = n.megallt && masodik_ == 0;
    masodik_utan_ = n.megallt;
    kihagyas_ = 0;
    sx = norm;
    napot_talalt_ = true;
    return Gyorsan::nap;
}

void felsorolo_alap::tolt() {
    for (Gyorsan g = gyorsan(); g != Gyorsan::nap; g = gyorsan()) {
        std::string_view sor;
        const olvaso::Eredmeny e = x.kovetkezo(sor);
        if (e == olvaso::sor) {
            switch (elemez(sor, napok_[0])) {
            case Sorfajta::nap:
                atad(1);
                // A day of a shape the fast parser does not take: the file's
                // days may all be so, and it is passed over for a while,
                // twice as long each time in a row.
                if (g == Gyorsan::mas_alak) kihagy_ = kihagyas_ = static_cast<std::uint16_t>(std::min(2 * kihagyas_ + 1, 1023));
                sx = norm;
                napot_talalt_ = true;
                return;
            case Sorfajta::ures:
                break;
            case Sorfajta::hibas:
                ki_.hibas_sor(x.sorszam());
                break;
            }
        } else if (e == olvaso::nemnap) {
            ki_.hibas_sor(x.sorszam());
        } else {
            return lezar(e);
        }
    }
}

void felsorolo_alap::lezar(olvaso::Eredmeny e) {
    vege_ = e;
    sx = abnorm;
    // The last day read stays the current one; a Read after this one
    // finds the end again.
    dx = napvege_ - 1;
    // Over the whole file a read error ends the run here; over a chunk it
    // ends the chunk, and the run ends when the chunk's lines are written.
    if (e == olvaso::hiba && ki_.darab_ == nullptr) olvasasi_hiba();
}

void felsorolo_alap::darabra(const felsorolo_alap& t, Darabkimenet& ki, std::uint64_t kezdet, std::uint64_t hatar) {
    ear = t.ear;
    ki_.darab_ = &ki;
    // The chunk's first Read starts afresh.
    atad(1);
    elutasitott_ = false;
    elso_ = x.resz(t.x.leiro(), kezdet, hatar);
}

darabfuttato::Darabvege felsorolo_alap::darabvege() const {
    if (napot_talalt_) mind_napot_talalt.store(true, std::memory_order_relaxed);
    const darabfuttato::Veg v = vege_ == olvaso::reszvege ? darabfuttato::Veg::tovabb
                             : vege_ == olvaso::hiba   ? darabfuttato::Veg::olvasasi_hiba
                                                       : darabfuttato::Veg::fajlvege;
    return {v, x.sorszam()};
}

void felsorolo_alap::kiir(const Darabkimenet& d, std::uint64_t alapsor) {
    const std::string_view s = d.szoveg;
    std::size_t i = 0;
    // The lines before s[ig], one write each; an unfinished one stays
    // pending, as it would over the whole file.
    const auto sorok = [&](std::size_t ig) {
        while (i < ig) {
            const void* lf = std::memchr(s.data() + i, '\n', ig - i);
            if (lf == nullptr) {
                kimenet::ir(s.substr(i, ig - i));
                i = ig;
                return;
            }
            const auto v = static_cast<std::size_t>(static_cast<const char*>(lf) - s.data());
            kimenet::ir(s.substr(i, v - i));
            kimenet::sorvege();
            i = v + 1;
        }
    };
    Nyelo kozvetlen;  // standard error at once
    for (const Darabkimenet::Jelzo& j : d.jelzok) {
        sorok(j.hely);
        kozvetlen.hibas_sor(alapsor + j.sor);
    }
    sorok(s.size());
}

void Nyelo::ir(std::int64_t szam) {
    if (darab_ == nullptr) return kimenet::ir(szam);
    char jegyek[24];
    const auto [vege, hiba] = std::to_chars(jegyek, jegyek + sizeof jegyek, szam);
    (void)hiba;  // 24 bytes hold every 64-bit value
    darab_->szoveg.append(jegyek, vege);
}

void Nyelo::hibas_sor(std::uint64_t n) {
    if (darab_ == nullptr) return kimenet::hibara("Hibas sor: " + std::to_string(n));
    darab_->jelzok.push_back({static_cast<std::uint32_t>(darab_->szoveg.size()), static_cast<std::uint32_t>(n)});
}
