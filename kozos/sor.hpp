// The line parser: the bytes of one line to a day, or to "not a day".
// Pure: no I/O, no allocation, so it can be tested and fuzzed on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr std::size_t termekszam = 10;  // products per day, everywhere

// A day as read: the program's current day. The label points into the
// parsed bytes.
struct Ucsi {
    std::string_view Datum;
    std::array<std::int32_t, termekszam> f{};
    // The fast parser writes the numbers two at a time, and the last pair's
    // second may land here.
    std::int32_t tul = 0;
};

enum class Sorfajta {
    nap,    // a label and ten integers: nap is filled in
    ures,   // nothing but whitespace
    hibas,  // anything else; nap is left in an unspecified state
};

// Whitespace is 0x09..0x0D and 0x20; every other byte belongs to a token.
// A day is a label followed by at least ten tokens, each an optional sign
// and decimal digits within the signed 32-bit range; later tokens are ignored.
// elemez states these rules a byte at a time, and reads only the line.
Sorfajta elemez(std::string_view sor, Ucsi& nap);

// elol_nap reads the line at the front of `elol`, the bytes from a line's
// start on, a word at a time. When that line is a day of the common shape
// (a short line of numbers of up to seven digits, with no sign) it fills in
// nap and returns the line's length with its line feed; otherwise it
// returns 0, leaving nap in an unspecified state, and the line is for
// elemez, once its end is found. It may read up to `olvashato` bytes from
// the start of elol whatever its size: whoever hands it elol guarantees
// that they are there, initialised, and that none past elol is a line
// feed. A line longer than `leghosszabb_gyors` is never taken.
inline constexpr std::size_t olvashato = 160;
inline constexpr std::size_t leghosszabb_gyors = 128;

// What elol_nap guesses of a line's label from the lines before it, and
// keeps up to date. A file's labels are mostly all as long (a date, a
// numbered day), and where a guess holds, the label's end is checked, not
// looked for, and the numbers' first word is known before the line's
// bytes are. Whatever it holds, elol_nap's result is the same.
struct Cimketipp {
    std::uint8_t utolso = 0;  // the last line's label's length, when it started the line and had at most 15 bytes; else 0
    std::uint8_t hossz = 0;   // the guess: `utolso` when the line before that had it too; 0 for none
};
// The lines at the front of elol, one after another, while each is a day
// that elol_nap takes and starts before `kezdhet`, each read as elol_nap
// reads it (the bytes after elol as it says): their days into `napok`.
// A line it takes has at least `legrovidebb_nap` bytes, so that the lines
// read are only those that start in the first
// legrovidebb_nap * (napok.size() - 1) + 1 bytes, which napok can hold.
// The lines are read in two runs side by side, the second from a line in
// the middle of those bytes on: so its days are the first few of those
// that one line at a time would give, all or fewer, but at least the
// first when it is taken. The first run's days are at napok's front, and
// the second's from its middle on (see sorban).
inline constexpr std::size_t legrovidebb_nap = 2 * termekszam + 2;  // a label's byte, ten numbers and their separators, a line feed
struct Napsor {
    std::size_t napok = 0;  // days read
    std::size_t hossz = 0;  // their bytes, with their line feeds
    bool megallt = false;   // the line after them is not one elol_nap takes
    std::size_t elso = 0;   // of the days, the first run's, from napok's first on
};
Napsor elol_napok(std::string_view elol, std::size_t kezdhet, std::span<Ucsi> napok, Cimketipp& tipp);
// Where in napok the second run's days start.
inline std::size_t masodik_menet(std::size_t napok) { return napok / 2; }
// The j-th day that elol_napok read into napok.
inline const Ucsi& sorban(std::span<const Ucsi> napok, const Napsor& n, std::size_t j) {
    return j < n.elso ? napok[j] : napok[masodik_menet(napok.size()) + (j - n.elso)];
}
// The one line at the front, its length with its line feed, or 0.
inline std::size_t elol_nap(std::string_view elol, Ucsi& nap, Cimketipp& tipp) {
    const Napsor n = elol_napok(elol, elol.size(), std::span(&nap, 1), tipp);
    return n.napok == 1 ? n.hossz : 0;
}
// The same with no guess.
inline std::size_t elol_nap(std::string_view elol, Ucsi& nap) {
    Cimketipp tipp;
    return elol_nap(elol, nap, tipp);
}
