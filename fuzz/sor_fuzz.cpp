// Fuzz target for the line parser. In memory and deterministic. The input
// is a reader's buffer: the bytes from a line's start to the end of those
// read. Beyond not crashing, elemez must agree on all of it with a plain
// reference (tokens split by hand, numbers converted by strtoll). The fast
// parser, where it takes the line at the front, must take exactly that
// line with its line feed, no more than leghosszabb_gyors bytes, as the day
// elemez reads in it, whatever it guesses the label's length to be. A day,
// written out again as a label and ten numbers with a line feed, must come
// back the same from the fast parser, which must take it when it is of the
// common shape. The bytes are copied into a block of their own with exactly
// the reserve the fast parser may read behind them, bytes that are no line
// feed; AddressSanitizer catches any read further on. Read many lines at
// once, the bytes give the days, lengths and guess of one line at a time.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "sor.hpp"

namespace {

// Built on the byte-at-a-time rules alone, the fast parser takes no line.
#ifdef MOSREL_BAJTONKENT
constexpr bool gyors_is = false;
#else
constexpr bool gyors_is = true;
#endif

bool feher(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool jegy(char c) { return c >= '0' && c <= '9'; }

struct Referencia {
    Sorfajta fajta;
    std::string_view cimke;
    std::array<std::int32_t, termekszam> db{};
};

Referencia referencia(std::string_view sor) {
    std::array<std::string_view, termekszam + 1> tok;
    std::size_t n = 0, i = 0;
    while (n < tok.size()) {
        while (i < sor.size() && feher(static_cast<unsigned char>(sor[i]))) ++i;
        if (i == sor.size()) break;
        const std::size_t eleje = i;
        while (i < sor.size() && !feher(static_cast<unsigned char>(sor[i]))) ++i;
        tok[n++] = sor.substr(eleje, i - eleje);
    }
    Referencia r{Sorfajta::hibas, n > 0 ? tok[0] : std::string_view{}};
    if (n == 0) r.fajta = Sorfajta::ures;
    if (n < tok.size()) return r;
    for (std::size_t k = 1; k < tok.size(); ++k) {
        const std::string t(tok[k]);
        std::size_t j = (t[0] == '+' || t[0] == '-') ? 1 : 0;
        if (j == t.size()) return r;
        for (; j < t.size(); ++j)
            if (!jegy(t[j])) return r;
        errno = 0;
        const long long v = std::strtoll(t.c_str(), nullptr, 10);
        if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return r;
        r.db[k - 1] = static_cast<std::int32_t>(v);
    }
    r.fajta = Sorfajta::nap;
    return r;
}

void ellenoriz(bool igaz) {
    if (!igaz) std::abort();
}

// The fast parser on s, as the front of a reader's buffer behind which it
// finds only its reserve, guessing the label's length as `tipp` (0: no
// guess). The block ends where the reserve does, so that a read past it is
// a read past the allocation; it stays until the next call, as nap's label
// points into it.
std::size_t gyorsan(std::string_view s, Ucsi& nap, std::uint8_t tipp = 0) {
    static std::unique_ptr<char[]> blokk;
    const std::size_t n = s.size() + olvashato;
    blokk.reset(new char[n]);
    std::fill(std::copy(s.begin(), s.end(), blokk.get()), blokk.get() + n, '7');
    Cimketipp t{tipp, tipp};
    return elol_nap(std::string_view(blokk.get(), s.size()), nap, t);
}

// elol_napok over s as a reader's buffer, into a number of days and with
// a stretch's end that the bytes choose, against elol_nap a line at a time:
// its days are the first of those, all or fewer but at least the first,
// in their two runs.
void egyszerre(std::string_view s) {
    const std::unique_ptr<char[]> blokk(new char[s.size() + olvashato]);
    std::fill(std::copy(s.begin(), s.end(), blokk.get()), blokk.get() + s.size() + olvashato, ' ');
    const std::string_view elol(blokk.get(), s.size());
    std::array<Ucsi, 6> napok{};
    const std::size_t db = s.size() % (napok.size() + 1), kezdhet = s.size() - s.size() / 5;
    Cimketipp tipp, egyenkent;
    const Napsor n = elol_napok(elol, kezdhet, std::span(napok.data(), db), tipp);
    const std::span<const Ucsi> kapott(napok.data(), db);
    std::size_t hol = 0, i = 0, hossz = 0;
    bool megallt = false;
    const std::size_t ig = db == 0 ? 0 : std::min(kezdhet, legrovidebb_nap * (db - 1) + 1);
    for (; hol < ig; ++i) {
        Ucsi egy{};
        const std::size_t h = elol_nap(elol.substr(hol), egy, egyenkent);
        if (h == 0) {
            megallt = true;
            break;
        }
        hol += h;
        if (i < n.napok) {
            const Ucsi& d = sorban(kapott, n, i);
            ellenoriz(d.Datum.data() == egy.Datum.data() && d.Datum == egy.Datum && d.f == egy.f);
            hossz = hol;
        }
    }
    ellenoriz(n.napok <= i && (n.napok > 0 || i == 0) && n.hossz == hossz && (!n.megallt || (megallt && n.napok == i)));
    const std::size_t fel = masodik_menet(db);
    ellenoriz(n.elso == n.napok ? n.napok <= db : n.elso <= fel && n.napok - n.elso <= db - fel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
    const std::string_view elol(reinterpret_cast<const char*>(adat), meret);
    Ucsi nap{};
    const Sorfajta fajta = elemez(elol, nap);
    const Referencia r = referencia(elol);
    ellenoriz(fajta == r.fajta);
    if (fajta == Sorfajta::nap) ellenoriz(nap.Datum == r.cimke && nap.f == r.db);

    // The line at the front ends at the first line feed; a carriage return
    // before it belongs to the line ending, as the reader hands lines out.
    // No guess of the label's length, the right one (the bytes before the
    // first whitespace) and a wrong one give the same.
    std::size_t elso = 0;
    std::string cimke;
    std::array<std::int32_t, termekszam> db{};
    const std::size_t jo = std::min<std::size_t>(elol.find_first_of(" \t\n\v\f\r"), 15);
    for (const std::size_t tipp : {std::size_t{0}, jo, 1 + (jo + meret) % 15}) {
        Ucsi gyors{};
        const std::size_t n = gyorsan(elol, gyors, static_cast<std::uint8_t>(tipp));
        if (tipp == 0) {
            elso = n;
            cimke = gyors.Datum;
            db = gyors.f;
        }
        ellenoriz(n == elso && (n == 0 || (gyors.Datum == cimke && gyors.f == db)));
        if (n != 0) {
            ellenoriz(n <= leghosszabb_gyors && elol.find('\n') == n - 1);
            std::string_view sor = elol.substr(0, n - 1);
            if (sor.ends_with('\r')) sor.remove_suffix(1);
            Ucsi sajat{};
            ellenoriz(elemez(sor, sajat) == Sorfajta::nap && sajat.Datum == gyors.Datum && sajat.f == gyors.f);
        }
    }
    egyszerre(elol);
    if (fajta != Sorfajta::nap) return 0;

    // Written out again, with blanks or with tabs. A short line of numbers
    // of up to seven digits, with no sign, is the common shape.
    const char elvalaszto = meret % 2 == 0 ? ' ' : '\t';
    std::string ujra(nap.Datum);
    bool szokasos = true;
    for (std::int32_t d : nap.f) {
        ujra.append(1, elvalaszto).append(std::to_string(d));
        szokasos = szokasos && d >= 0 && d <= 9999999;
    }
    ujra += '\n';
    szokasos = gyors_is && szokasos && ujra.size() <= 64;
    Ucsi masik{};
    const std::size_t m = gyorsan(ujra, masik);
    ellenoriz(m == 0 ? !szokasos : m == ujra.size() && masik.Datum == nap.Datum && masik.f == nap.f);
    return 0;
}
