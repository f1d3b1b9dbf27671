// Data files for comparing the reading ahead on threads with the one
// reader: every awkward kind of line placed across a chunk boundary at
// each of the offsets where a split could go wrong.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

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

}  // namespace darabolt
