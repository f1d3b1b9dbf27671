// Data files for comparing the run on threads with the one-thread path:
// every awkward kind of line placed across a chunk boundary at each of the
// offsets where a split could go wrong; and the comparison itself, end to end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "futtato.hpp"
#include "olvaso.hpp"

namespace darabolt {

// One kind of line, with the fault it would show if split wrongly.
struct Fajta {
    const char* ved;
    std::string sor;
};

inline std::vector<Fajta> fajtak() {
    const std::size_t M = olvaso::maxsor;
    const std::string tiz = " 1 2 3 4 5 6 7 8 9 10";
    return {
        {"a blank line counted as a line but not a day", "\n"},
        {"whitespace with CR LF taken for a day", " \t \r\n"},
        {"an empty CR LF line", "\r\n"},
        {"a malformed line's number off by the lines before the chunk", "x 1 2 3\n"},
        {"a stray byte in the last quantity", "d 1 2 3 4 5 6 7 8 9 1x\n"},
        {"a CR LF day losing its last quantity", "c" + tiz + "\r\n"},
        {"a day with many fields", "m" + tiz + tiz + "\n"},
        {"a line over 1 MiB read whole, or counted twice", std::string(M + 1, 'y').append("\n")},
        {"a 1 MiB day with CR LF skipped as too long", std::string(M - tiz.size(), 'L').append(tiz).append("\r\n")},
        {"a line of 1 MiB + 128 KiB, longer than the buffer", std::string(M + (128u << 10) + 5, 'w').append("\n")},
        {"a long blank line taken as blank", std::string(M + 10, ' ').append("\n")},
    };
}

// Appends filler days (or a blank line when there is no room for one) so
// that `ele` bytes from the end of adat reach the next multiple of darab.
inline void elhelyez(std::string& adat, std::size_t darab, std::size_t ele, int& sorszam) {
    const std::size_t cel = ((adat.size() + ele) / darab + 1) * darab - ele;
    std::size_t kell = cel - adat.size();
    while (kell > 0) {
        std::string nap = "f" + std::to_string(++sorszam);
        const std::string tiz = " 5 5 5 5 5 5 5 5 5 5\n";
        if (kell < nap.size() + tiz.size()) {
            adat += std::string(kell - 1, ' ') + "\n";
            return;
        }
        const std::size_t n = std::min(kell, nap.size() + tiz.size() + 30);
        nap += std::string(n - nap.size() - tiz.size(), 'p') + tiz;
        adat += nap;
        kell -= nap.size();
    }
}

// Every kind of line across a boundary of chunks of `darab` bytes: starting
// at it, one byte before it, its line feed (and CR) on either side, and
// ending just before it. `vege` is what the file ends with; `hosszuval`
// false leaves out the lines over a few bytes, for a small file.
inline std::string fajl(std::size_t darab, const std::string& vege, bool hosszuval = true) {
    std::string adat;
    int sorszam = 0;
    for (const Fajta& f : fajtak()) {
        const std::size_t n = f.sor.size();
        if (!hosszuval && n > 100) continue;
        for (std::size_t ele : {std::size_t{0}, std::size_t{1}, n - 2, n - 1, n}) {
            if (ele > n) continue;
            elhelyez(adat, darab, ele, sorszam);
            adat += f.sor;
        }
    }
    elhelyez(adat, darab, 1, sorszam);
    return adat + vege;
}

// What the file can end with, each across the last boundary.
inline std::vector<std::string> vegek() {
    return {
        "",                               // a line feed
        "v 1 2 3 4 5 6 7 8 9 10",         // a day without a line feed
        "v 1 2 3 4 5 6 7 8 9 10\r",       // the same with a CR that belongs to the line
        "rossz",                          // a malformed line without a line feed
        std::string(olvaso::maxsor + 1, 'z'),  // a long line without a line feed
    };
}

// Runs the program with MOSREL_SZALAK and MOSREL_DARAB set so (nullptr:
// unset), and the other variables given (name, value), then unsets them all.
inline Futas futtat_igy(const std::string& program, const std::string& bemenet, const char* szalak,
                        const std::string& darab, const Inditas& i,
                        const std::vector<std::pair<std::string, std::string>>& tobbi = {}) {
    if (szalak != nullptr) ::setenv("MOSREL_SZALAK", szalak, 1);
    if (!darab.empty()) ::setenv("MOSREL_DARAB", darab.c_str(), 1);
    for (const auto& [nev, ertek] : tobbi) ::setenv(nev.c_str(), ertek.c_str(), 1);
    Futas f = futtat(program, bemenet, i);
    ::unsetenv("MOSREL_SZALAK");
    ::unsetenv("MOSREL_DARAB");
    for (const auto& v : tobbi) ::unsetenv(v.first.c_str());
    return f;
}

// The program on the data file `nev` of `meret` bytes with one thread, and
// with `szalak` on chunks of `darab` bytes: standard output, standard
// error, both streams into one file, the exit status and the signal that
// ended the run, if one did, are the same.
// Returns the one-thread run.
inline Futas ugyanaz(const std::string& program, const std::string& nev, const std::string& arak,
                     std::size_t darab, const char* szalak = "4",
                     const std::vector<std::pair<std::string, std::string>>& tobbi = {},
                     const std::vector<Kimenet>& modok = {Kimenet::kulon, Kimenet::egyutt}) {
    Futas elso{};
    for (std::size_t m = 0; m < modok.size(); ++m) {
        std::string nyom = std::string(szalak) + " threads on chunks of ";
        nyom.append(std::to_string(darab)).append(" bytes");
        if (modok[m] == Kimenet::egyutt) nyom.append(", both streams into one file");
        SCOPED_TRACE(nyom);
        const Futas sorban = futtat_igy(program, nev + "\n" + arak, "1", std::to_string(darab), {modok[m]}, tobbi);
        const Futas elore = futtat_igy(program, nev + "\n" + arak, szalak, std::to_string(darab), {modok[m]}, tobbi);
        EXPECT_TRUE(sorban.ki == elore.ki) << "standard output differs";
        EXPECT_EQ(sorban.hiba, elore.hiba);
        EXPECT_EQ(sorban.kod, elore.kod);
        // A crash is not the broken pipe's death: both end by the same signal.
        EXPECT_EQ(sorban.jelzes, elore.jelzes);
        if (m == 0) elso = sorban;
    }
    return elso;
}

// A row of a program's table run on threads: chunks so small that the
// row's file has at least 32 of them and so is read on threads, and, for a
// short file, chunks of one byte.
inline void tablan_ugyanaz(const std::string& program, const Eset& e) {
    if (windowson) GTEST_SKIP() << "the threads are compared on the Linux programs";
    const std::string nev = ideiglenes_fajl(e.adat);
    ugyanaz(program, nev, e.arak, std::max<std::size_t>(1, e.adat.size() / 40));
    if (e.adat.size() <= 4096) ugyanaz(program, nev, e.arak, 1, "3");
}

}  // namespace darabolt
