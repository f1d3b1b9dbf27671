#include "sor.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

constexpr bool feher(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool jegy(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr std::uint64_t egyek = 0x0101010101010101u;  // 1 in every byte
constexpr std::uint64_t felso = 0x8080808080808080u;  // each byte's high bit
constexpr std::uint64_t also7 = 0x7F7F7F7F7F7F7F7Fu;  // each byte's low seven bits

// Eight bytes from p as one word, the first byte lowest.
std::uint64_t szo(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t r = 0;
        for (int i = 0; i < 8; ++i, x >>= 8) r = r << 8 | (x & 0xFF);
        return r;
    }
    return x;
}

// The high bit of each byte of the result is set where that byte of x is
// whitespace. The tests run on the low seven bits, where adding at most
// 0x7F never carries into the next byte; the byte's own high bit must be clear.
std::uint64_t feher_bajtok(std::uint64_t x) {
    const std::uint64_t t = x & also7;
    const std::uint64_t vezerlo = (t + 0x77 * egyek) & ~(t + 0x72 * egyek);  // 0x09 <= t <= 0x0D
    const std::uint64_t szokoz = ~((t ^ 0x20 * egyek) + also7);              // t == 0x20
    return (vezerlo | szokoz) & ~x & felso;
}

// The high bit of the first line feed's byte in x is set in the result,
// and maybe some above it, never one below: subtracting 1 from each byte
// of x ^ 0x0A borrows first in the lowest byte that is zero.
std::uint64_t sorveg_bajtok(std::uint64_t x) {
    const std::uint64_t t = x ^ 0x0A * egyek;
    return (t - egyek) & ~t & felso;
}

}  // namespace

Sorfajta elemez(std::string_view sor, Ucsi& nap) {
    const char* p = sor.data();
    const char* const vege = p + sor.size();
    const auto atlep_feher = [&] {
        while (p != vege && feher(static_cast<unsigned char>(*p))) ++p;
    };
    atlep_feher();
    if (p == vege) return Sorfajta::ures;
    const char* const cimke = p;
    while (p != vege && !feher(static_cast<unsigned char>(*p))) ++p;
    nap.Datum = std::string_view(cimke, static_cast<std::size_t>(p - cimke));
    constexpr std::int64_t hatar = std::int64_t{1} << 31;
    for (std::int32_t& d : nap.f) {
        atlep_feher();
        if (p == vege) return Sorfajta::hibas;
        const bool neg = *p == '-';
        if (neg || *p == '+') ++p;
        if (p == vege || !jegy(static_cast<unsigned char>(*p))) return Sorfajta::hibas;
        // Stops as soon as the magnitude is past 2^31, so it cannot overflow.
        std::int64_t v = 0;
        for (; p != vege && jegy(static_cast<unsigned char>(*p)); ++p) {
            v = v * 10 + (*p - '0');
            if (v > hatar) return Sorfajta::hibas;
        }
        if (p != vege && !feher(static_cast<unsigned char>(*p))) return Sorfajta::hibas;
        if (v == hatar && !neg) return Sorfajta::hibas;
        d = static_cast<std::int32_t>(neg ? -v : v);
    }
    return Sorfajta::nap;
}

namespace {

// One step of the fast parser takes the eight bytes from where the last
// step stopped, a separator or a digit, and reads what the byte map of
// their digit-like bytes (those with bit 4 set: digits have it, whitespace
// has not) says is there: up to two numbers of up to four digits each, or
// one of five to seven, each ending at a separator inside the word. The
// map indexes a table made once for every one of the 256 maps.
// The two masks of the digits' pairing are the same in every entry, but
// read from it they take no register in the loop, which has none to spare.
enum class Szo {
    minta,   // per byte taken, 0x30 ('0') for a digit, the separator (a blank or a tab) for a separator
    hozza,   // per byte taken, 0x76 for a digit, 0x7F for a separator
    felsok,  // 0x80 in each byte taken
    szorzo,  // 2^(64 - 8 v1), which ends the first number at byte 7; 0 for none
    m2,      // 0xFF in the bytes of the second number
    kettes,  // 0x00FF00FF00FF00FF: two digits combined
    negyes,  // 0xFFFF0000FFFF0000: four
    // The patterns of the step that should read the line's last two
    // numbers, with a line feed after the second, or a CR (the line feed
    // is then the next byte), so that the common line's ends pass its test
    // where they fail that of any other step.
    zaro, zaro_cr,
    db_,     // words an entry has
};
enum class Bajt {
    hossz,   // the bytes the step takes: the numbers and the separator after each
    r2,      // the rotation that ends the second number at byte 3
    v1, v2,  // where the first and the second number end; 8 for none
    db,      // numbers completed: 0, 1 or 2
    hosszu,  // hosszu_jel when the one number has five to seven digits, else 0
    lep,     // db + hosszu: how far the count of numbers moves
    db_,     // bytes an entry has
};

// Added to the count of numbers by a step of one long number, so that one
// test, that of the count, finds both it and the line's tenth number.
constexpr int hosszu_jel = 16;

// The entries for all 256 maps, each field in an array of its own indexed
// by the map: a field of a step is one load from the table's start, the
// map scaled, with no entry's address formed first, and the step's
// length, which the next step's word waits for, comes straight from the
// map, so that the chain of loads from one step to the next is as short
// as it can be.
struct alignas(64) Lepesek {
    std::array<std::array<std::uint64_t, 256>, static_cast<std::size_t>(Szo::db_)> szavak;
    std::array<std::array<unsigned char, 256>, static_cast<std::size_t>(Bajt::db_)> bajtok;
};

// One entry of a table.
class Lepes {
public:
    Lepes(const Lepesek& t, std::size_t m) : t_(t), m_(m) {}
    std::uint64_t operator[](Szo i) const { return t_.szavak[static_cast<std::size_t>(i)][m_]; }
    std::size_t operator[](Bajt b) const { return t_.bajtok[static_cast<std::size_t>(b)][m_]; }

private:
    const Lepesek& t_;
    std::size_t m_;
};

// The table of a line whose separators are `elvalaszto`.
constexpr Lepesek lepesek_keszit(std::uint64_t elvalaszto) {
    Lepesek t{};
    for (unsigned m = 0; m < 256; ++m) {
        const auto jegyszeru = [m](int b) { return (m >> b & 1) != 0; };
        int j = 0, v1 = 8, s2 = 0, v2 = 8, hossz = 0, db = 0;
        bool hosszu = false;
        for (;;) {
            while (j < 8 && !jegyszeru(j)) ++j;
            if (j == 8) {  // separators to the end of the word
                hossz = 8;
                break;
            }
            int v = j;
            while (v < 8 && jegyszeru(v)) ++v;
            if (v == 8) {  // the number runs on past the word: the next step's
                hossz = j;
                break;
            }
            if (db == 0) {
                v1 = v, db = 1, hossz = v + 1;
                if (v - j > 4) {
                    hosszu = true;
                    break;
                }
                j = v + 1;
                continue;
            }
            if (v - j <= 4) s2 = j, v2 = v, db = 2, hossz = v + 1;
            break;
        }
        const auto szo = [&](Szo i) -> std::uint64_t& { return t.szavak[static_cast<std::size_t>(i)][m]; };
        for (int b = 0; b < hossz; ++b) {
            szo(Szo::minta) |= (jegyszeru(b) ? 0x30u : elvalaszto) << 8 * b;
            szo(Szo::hozza) |= std::uint64_t{jegyszeru(b) ? 0x76u : 0x7Fu} << 8 * b;
            szo(Szo::felsok) |= std::uint64_t{0x80} << 8 * b;
        }
        // Where the step does not complete two numbers, a last step's
        // pattern of no digits: no digit-like byte xored with 0 or 0x80 is
        // 0 to 9, so it fails on the step's first digit (or on its first
        // byte, in a step that completes none).
        for (const auto& [z, vegjel] : {std::pair{Szo::zaro, '\n'}, {Szo::zaro_cr, '\r'}})
            szo(z) = db == 2 ? (szo(Szo::minta) & ~(std::uint64_t{0xFF} << 8 * v2)) | std::uint64_t{static_cast<unsigned char>(vegjel)} << 8 * v2 : 0x80;
        // A step that completes no number (a run of separators, or eight
        // digits and more from the first byte on, which no step can take)
        // fails the test on its first byte whatever it is, so that it is
        // looked at apart.
        if (db == 0) szo(Szo::hozza) = szo(Szo::felsok) = 0x80;
        if (db > 0) szo(Szo::szorzo) = std::uint64_t{1} << (64 - 8 * v1);
        for (int b = s2; db == 2 && b < v2; ++b) szo(Szo::m2) |= std::uint64_t{0xFF} << 8 * b;
        szo(Szo::kettes) = 0x00FF00FF00FF00FFu;
        szo(Szo::negyes) = 0xFFFF0000FFFF0000u;
        const int r2 = db == 2 ? 8 * (v2 - 4) & 63 : 0;
        for (const auto& [b, v] : {std::pair{Bajt::hossz, hossz}, {Bajt::r2, r2}, {Bajt::v1, v1}, {Bajt::v2, v2}, {Bajt::db, db},
                                   {Bajt::hosszu, hosszu ? hosszu_jel : 0}, {Bajt::lep, db + (hosszu ? hosszu_jel : 0)}})
            t.bajtok[static_cast<std::size_t>(b)][m] = static_cast<unsigned char>(v);
    }
    return t;
}

constexpr Lepesek szokozos = lepesek_keszit(' ');
constexpr Lepesek tabos_lepesek = lepesek_keszit('\t');

// Bit 4 of each byte, gathered into bits 0 to 7: bit 8j + 4 lands on bit
// 56 + j, and no two partial products meet.
std::size_t terkep(std::uint64_t x) { return static_cast<std::size_t>((x & 0x10 * egyek) * 0x0010204081020408u >> 56); }

// Nonzero unless every byte of t (a word xored with its step's pattern)
// that `felsok` marks is 0 to 9 where `hozza` says a digit (0x76 added
// stays below 0x80) and 0 where it says a separator (0x7F added stays
// below 0x80). A byte of t of 0x80 or more fails on its own high bit; only
// such a byte can carry into the next one, so a carry never hides a fault.
std::uint64_t rossz(std::uint64_t t, std::uint64_t hozza, std::uint64_t felsok) { return ((t + hozza) | t) & felsok; }

// The lowest byte of x below 0x21 gets its high bit set, and none below
// it: subtracting 0x21 borrows in that byte alone below it, and a high
// byte (never below 0x21) is kept out by ~x.
std::uint64_t alatta(std::uint64_t x) { return (x - 0x21 * egyek) & ~x & felso; }

// Where the label ends: the first byte below 0x21 within the first
// sixteen, or 0 when there is none or it is the first.
std::size_t cimkevege(const char* s) {
    if (const std::uint64_t a = alatta(szo(s))) return static_cast<std::size_t>(std::countr_zero(a)) / 8;
    if (const std::uint64_t a = alatta(szo(s + 8))) return 8 + static_cast<std::size_t>(std::countr_zero(a)) / 8;
    return 0;
}

// Whether the first h bytes (h < 16) hold no byte below 0x21: a label of
// h bytes, when the byte after them is below 0x21. Up to eight, the first
// word's high bits of those bytes are looked at; past eight, the word that
// ends at byte h covers what the first does not. With h = 0 the first
// byte is looked at, so that a line that starts with whitespace has no
// label of 0 bytes.
constexpr auto elso_bajtok = [] {
    std::array<std::uint64_t, 9> m{0x80};
    for (std::size_t h = 1; h <= 8; ++h) m[h] = felso >> (64 - 8 * h);
    return m;
}();
bool cimke_hosszu(const char* s, std::size_t h) {
    const std::uint64_t w = szo(s);
    const std::uint64_t a = w - 0x21 * egyek;
    if (h <= 8) return (a & ~w & elso_bajtok[h]) == 0;
    return (alatta(w) | alatta(szo(s + h - 8))) == 0;
}

// A step that completes no number starts no further than this past the
// line's start, where the label has ended too. At most ten steps complete
// numbers, each taking at most eight bytes, so no byte is read from further
// than the reserve: neither a step's word nor the byte after it, where a
// CR's line feed may be.
constexpr std::size_t utolso_szo = 64;
static_assert(utolso_szo + 8 + termekszam * 8 < olvashato);
// The last pair written, at the tenth number, ends in the day's spare.
static_assert(std::is_standard_layout_v<Ucsi> && offsetof(Ucsi, tul) == offsetof(Ucsi, f) + sizeof(Ucsi::f));

// Writes the numbers a step read into t, the first as the k-th of the
// day's, whose bytes start at db; returns the pair written.
std::uint64_t par_ir(std::uint64_t t, const Lepes& e, unsigned char* db, std::size_t k) {
    // The first number is moved to end at byte 7; bytes before it in the
    // word are separators, zero in t, and those after it move out. The
    // second is masked and turned to end at byte 3. Then neighbours
    // combine pairwise in both lanes at once: two digits, then four, by
    // one multiply: 1 + 100 * 2^16 adds to each 16-bit half a hundred
    // times the half below it, so that each lane's upper half holds the
    // lane's value (at most 9999, so no half carries into the next),
    // and only those halves are kept.
    std::uint64_t w = t * e[Szo::szorzo] | std::rotr(t & e[Szo::m2], e[Bajt::r2]);
    w = (w * 10 + (w >> 8)) & e[Szo::kettes];
    w = w * 0x640001 & e[Szo::negyes];
    // Both numbers at once, the first at the k-th, in one store of the
    // width the program's loop reads back: turned by a half, the upper
    // lane's value is the lower 32-bit number and the other the upper.
    // What lands beside one number is overwritten, or past the tenth in
    // the day's spare.
    const std::uint64_t par = std::endian::native == std::endian::little ? std::rotl(w, 16) : w >> 16;
    std::memcpy(db + 4 * k, &par, sizeof par);
    return par;
}

// One number of five to seven digits, its two halves combined: its last
// four digits were written as the k-th number, the others after them.
void hosszu_ir(std::uint64_t par, unsigned char* db, std::size_t k) {
    const auto [utolsok, elsok] = std::endian::native == std::endian::little ? std::pair{par & 0xFFFFFFFFu, par >> 32}
                                                                             : std::pair{par >> 32, par & 0xFFFFFFFFu};
    const auto hosszu = static_cast<std::int32_t>(elsok * 10000 + utolsok);
    std::memcpy(db + 4 * k, &hosszu, sizeof hosszu);
}

// A line's length with its line feed, once a step has found its end, or
// 0 when it is longer than the longest taken.
std::size_t gyorsan_vett(std::size_t hossza) { return hossza <= leghosszabb_gyors ? hossza : 0; }

// The table of a line whose separators are tabs, or blanks.
constexpr const Lepesek& tabla(bool tabos) { return tabos ? tabos_lepesek : szokozos; }

// The steps of the line at s from byte i on, the k-th number on, into the
// day's numbers, whose bytes start at db and go on with its spare, until
// at least `hatar` are read: then `tovabb`, with i and k at the next
// step's; or the line's length with its line feed, where a step found the
// line's end; or 0, for a line not taken. With `tabos` (the label ended in
// a tab) the separators are tabs. A step that fails its test is looked at
// again: one that holds the line's end on the bytes before it; one whose
// whitespace is other than its separators with all of it as separators.
constexpr std::size_t tovabb = ~std::size_t{0};
template <bool tabos, std::size_t hatar>
std::size_t lepesek(const char* s, std::size_t& i, std::size_t& k, unsigned char* db) {
    // x xored with the step's pattern, all of its whitespace taken as
    // separators first; whitespace has no bit 4, so the map stands.
    const auto feher_elvalaszto = [](std::uint64_t x, const Lepes& e) {
        const std::uint64_t feh = (feher_bajtok(x) >> 7) * 0xFF;
        return ((x & ~feh) | ((tabos ? 0x09 : 0x20) * egyek & feh)) ^ e[Szo::minta];
    };
    for (;;) {
        const std::uint64_t x = szo(s + i);
        const std::size_t m = terkep(x);
        const Lepes e(tabla(tabos), m);
        std::uint64_t t = x ^ e[Szo::minta];
        std::size_t hossz = e[Bajt::hossz], kesz = e[Bajt::lep];
        if (const std::uint64_t r = rossz(t, e[Szo::hozza], e[Szo::felsok]); r != 0) [[unlikely]] {
            if (e[Bajt::db] == 0) {
                // Whitespace up to a number that runs on past the word, or to
                // its end; no line feed among it, or the line has too few.
                if (hossz == 0 || i > utolso_szo) return 0;
                const std::uint64_t sajat = felso >> (64 - 8 * hossz);
                if ((~feher_bajtok(x) & sajat) != 0 || (sorveg_bajtok(x) & sajat) != 0) return 0;
                i += hossz;
                continue;
            }
            // The first faulty byte: only a faulty byte carries into the
            // next, so the bytes before it are as the step says. When it
            // ends the line (a line feed, or a CR and a line feed), the
            // numbers that end before it must be the line's last, and the
            // line ends there; those after it are not counted.
            const std::size_t p = static_cast<unsigned>(std::countr_zero(r)) / 8;
            if (const char c = s[i + p]; c == '\n' || (c == '\r' && s[i + p + 1] == '\n')) {
                const std::size_t kell = termekszam - k;
                if (kell > 2 || (kell == 2 ? e[Bajt::v2] : e[Bajt::v1]) > p) return 0;
                // A second number not counted may hold bytes of the next
                // line, which would carry into the first as they combine.
                if (kell == 1) t &= ~e[Szo::m2];
                const std::uint64_t par = par_ir(t, e, db, k);
                if (e[Bajt::hosszu] != 0) hosszu_ir(par, db, k);
                // The line ends here.
                return gyorsan_vett(i + p + (c == '\n' ? 1 : 2));
            } else if (const std::uint64_t lf = sorveg_bajtok(x) & e[Szo::felsok]) {
                // Other whitespace first, and then the first line feed in
                // the word, at byte j, which the step takes (the false ones
                // above it do not move its lowest bit); the bytes from it on
                // count as zeros, which is what a separator and a digit 0
                // give: only the bytes before it are tested, and only the
                // numbers that end by it count.
                const std::uint64_t bit = lf & (~lf + 1);  // the high bit of byte j alone
                const std::uint64_t elotte = (bit >> 7) - 1;
                const auto j = static_cast<std::size_t>(std::countr_zero(lf)) / 8;
                t &= elotte;
                if (rossz(t, e[Szo::hozza], e[Szo::felsok]) != 0) {
                    // Other whitespace before it (a CR that ends the line, say).
                    t = feher_elvalaszto(x, e) & elotte;
                    if (rossz(t, e[Szo::hozza], e[Szo::felsok]) != 0) return 0;
                }
                kesz = (e[Bajt::v1] <= j) + (e[Bajt::v2] <= j);
                if (k + kesz < termekszam) return 0;
                kesz += e[Bajt::hosszu];
                hossz = j;  // the loop ends on the line feed
            } else {
                t = feher_elvalaszto(x, e);
                if (rossz(t, e[Szo::hozza], e[Szo::felsok]) != 0) return 0;
            }
        }
        const std::uint64_t par = par_ir(t, e, db, k);
        k += kesz;
        i += hossz;
        if (k >= hatar) [[unlikely]] {
            if (k < hosszu_jel) return tovabb;
            k -= hosszu_jel;
            hosszu_ir(par, db, k - 1);
            if (k >= hatar) return tovabb;
        }
    }
}

// The numbers of the line at s from byte i on, the k-th number on (0
// just past the separator after its label), as lepesek says; returns the
// line's length with its line feed, or 0. Most lines end in two numbers within a word and the line
// feed after them, or a CR and the line feed: when eight are read, the
// next step is first tried as that, with patterns of its own, apart from
// the loop, which then holds no test for it.
template <bool tabos>
std::size_t szamok(const char* s, std::size_t i, std::size_t k, unsigned char* db) {
    if (k < termekszam - 2)
        if (const std::size_t n = lepesek<tabos, termekszam - 2>(s, i, k, db); n != tovabb) return n;
    if (k == termekszam - 2) {
        const std::uint64_t x = szo(s + i);
        const std::size_t m = terkep(x);
        const Lepes e(tabla(tabos), m);
        if (const std::uint64_t t = x ^ e[Szo::zaro]; rossz(t, e[Szo::hozza], e[Szo::felsok]) == 0) {
            par_ir(t, e, db, k);
            return gyorsan_vett(i + e[Bajt::hossz]);
        }
        if (const std::uint64_t t = x ^ e[Szo::zaro_cr]; rossz(t, e[Szo::hozza], e[Szo::felsok]) == 0) {
            const std::size_t cr_utan = i + e[Bajt::hossz];
            if (s[cr_utan] == '\n') {
                par_ir(t, e, db, k);
                return gyorsan_vett(cr_utan + 1);
            }
        }
    }
    if (k < termekszam)
        if (const std::size_t n = lepesek<tabos, termekszam>(s, i, k, db); n != tovabb) return n;
    // The first line feed from i on ends the line (the last step may have
    // ended on it), unless it is past the longest line taken. None is past
    // elol's end, so that need not be looked at.
    constexpr std::size_t vege = leghosszabb_gyors;
    static_assert(vege < olvashato);
    if (i >= vege) return 0;
    if (s[i] == '\n') return i + 1;
    if (s[i] == '\r' && s[i + 1] == '\n' && i + 2 <= vege) return i + 2;
    const void* lf = std::memchr(s + i, '\n', vege - i);
    return lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - s) + 1 : 0;
}

// The label of the line at s, as elol_nap reads it, written as the day's:
// the index of the blank or tab after it, which says the numbers'
// separators, or 0 for a line not taken. The label's length comes from the
// guess when the line bears it out: the numbers' first word is then known
// before the line's bytes are, and the processor, taking the guess's test
// as passed, reads them at once. Inlined at each of its three calls, where
// the compiler can, so that the guess stays in a register: called, it
// would be stored and read back at every line.
#if __has_cpp_attribute(gnu::always_inline)
[[gnu::always_inline]]
#endif
inline std::size_t cimke(const char* const s, Ucsi& nap, Cimketipp& tipp) {
#ifdef MOSREL_BAJTONKENT
    const bool bajtonkent = true;  // the build that runs the suite on the plain rules
#else
    const bool bajtonkent = false;
#endif
    if (bajtonkent) return 0;
    std::size_t c = 0, i = tipp.hossz;
    if ((s[i] != ' ' && s[i] != '\t') || !cimke_hosszu(s, i)) [[unlikely]] {
        i = cimkevege(s);
        if (i == 0 || (s[i] != ' ' && s[i] != '\t')) {
            // Whitespace first, a longer label, or one that ends in other
            // whitespace or holds a control byte: a byte at a time.
            while (c < 64 && s[c] != '\n' && feher(static_cast<unsigned char>(s[c]))) ++c;
            i = c;
            while (i < 64 && !feher(static_cast<unsigned char>(s[i]))) ++i;
            if (i == c || i == 64 || s[i] == '\n') return 0;
        }
        // The next line's guess, once two lines in a row have had this
        // label's length.
        const auto sima = static_cast<std::uint8_t>(c == 0 && i < 16 ? i : 0);
        tipp.hossz = sima == tipp.utolso ? sima : 0;
        tipp.utolso = sima;
    }
    nap.Datum = std::string_view(s + c, i - c);
    return i;
}

// The day's numbers' bytes, which go on with its spare.
unsigned char* szambajtok(Ucsi& nap) { return reinterpret_cast<unsigned char*>(&nap) + offsetof(Ucsi, f); }

// The numbers of the line at s, whose label ends at byte i (0 for a line
// not taken), as szamok says: a line whose label ends in a tab is read
// with its tabs as separators.
std::size_t szamai(const char* s, std::size_t i, Ucsi& nap) {
    if (i == 0) return 0;
    return s[i] == '\t' ? szamok<true>(s, i + 1, 0, szambajtok(nap)) : szamok<false>(s, i + 1, 0, szambajtok(nap));
}

// The line at s, as elol_nap says; s has at least one byte.
std::size_t egy_nap(const char* const s, Ucsi& nap, Cimketipp& tipp) { return szamai(s, cimke(s, nap, tipp), nap); }

// The numbers of two lines with the same separators, at a and b from
// their bytes ia and ib on, as szamok reads each: their lengths, or 0.
// A line is a chain of steps, each waiting on the one before for where
// its word is; the two chains are independent, so their steps go side by
// side, and the processor runs one while the other waits. Both lines'
// steps of the common shape are taken together, with one test for both;
// from the first step that either fails, and for the step that should end
// the lines unless it ends both, each line goes on alone, from where it is.
template <bool tabos>
std::pair<std::size_t, std::size_t> parban(const char* a, std::size_t ia, unsigned char* da, const char* b, std::size_t ib, unsigned char* db) {
    std::size_t ka = 0, kb = 0;
    for (;;) {
        const std::uint64_t xa = szo(a + ia), xb = szo(b + ib);
        const Lepes ea(tabla(tabos), terkep(xa)), eb(tabla(tabos), terkep(xb));
        const std::uint64_t ta = xa ^ ea[Szo::minta], tb = xb ^ eb[Szo::minta];
        if ((rossz(ta, ea[Szo::hozza], ea[Szo::felsok]) | rossz(tb, eb[Szo::hozza], eb[Szo::felsok])) != 0) break;
        const std::uint64_t pa = par_ir(ta, ea, da, ka), pb = par_ir(tb, eb, db, kb);
        ka += ea[Bajt::lep], ia += ea[Bajt::hossz];
        kb += eb[Bajt::lep], ib += eb[Bajt::hossz];
        // Each count is below 32, so the two ored reach eight when either does.
        if ((ka | kb) >= termekszam - 2) [[unlikely]] {
            if (ka >= hosszu_jel) ka -= hosszu_jel, hosszu_ir(pa, da, ka - 1);
            if (kb >= hosszu_jel) kb -= hosszu_jel, hosszu_ir(pb, db, kb - 1);
            if ((ka | kb) >= termekszam - 2) break;
        }
    }
    if (ka == termekszam - 2 && kb == termekszam - 2) {
        const std::uint64_t xa = szo(a + ia), xb = szo(b + ib);
        const Lepes ea(tabla(tabos), terkep(xa)), eb(tabla(tabos), terkep(xb));
        if (const std::uint64_t ta = xa ^ ea[Szo::zaro], tb = xb ^ eb[Szo::zaro];
            (rossz(ta, ea[Szo::hozza], ea[Szo::felsok]) | rossz(tb, eb[Szo::hozza], eb[Szo::felsok])) == 0) {
            par_ir(ta, ea, da, ka), par_ir(tb, eb, db, kb);
            return {gyorsan_vett(ia + ea[Bajt::hossz]), gyorsan_vett(ib + eb[Bajt::hossz])};
        }
        if (const std::uint64_t ta = xa ^ ea[Szo::zaro_cr], tb = xb ^ eb[Szo::zaro_cr];
            (rossz(ta, ea[Szo::hozza], ea[Szo::felsok]) | rossz(tb, eb[Szo::hozza], eb[Szo::felsok])) == 0) {
            const std::size_t ca = ia + ea[Bajt::hossz], cb = ib + eb[Bajt::hossz];
            if (a[ca] == '\n' && b[cb] == '\n') {
                par_ir(ta, ea, da, ka), par_ir(tb, eb, db, kb);
                return {gyorsan_vett(ca + 1), gyorsan_vett(cb + 1)};
            }
        }
    }
    return {szamok<tabos>(a, ia, ka, da), szamok<tabos>(b, ib, kb, db)};
}

// The lines at a and b, each as egy_nap reads it, with its own guess.
std::pair<std::size_t, std::size_t> ket_nap(const char* a, Ucsi& na, Cimketipp& ta, const char* b, Ucsi& nb, Cimketipp& tb) {
    const std::size_t ia = cimke(a, na, ta), ib = cimke(b, nb, tb);
    if (ia == 0 || ib == 0 || a[ia] != b[ib]) [[unlikely]]
        return {szamai(a, ia, na), szamai(b, ib, nb)};
    if (a[ia] == '\t') return parban<true>(a, ia + 1, szambajtok(na), b, ib + 1, szambajtok(nb));
    return parban<false>(a, ia + 1, szambajtok(na), b, ib + 1, szambajtok(nb));
}

// A run of lines read one after another: where the next starts, before
// `vege` or not at all, where its day goes, and the guess.
struct Menet {
    const char* s;
    const char* vege;
    Ucsi* nap;
    Cimketipp tipp;

    void lep(std::size_t n) { s += n, ++nap; }
    // Reads the rest alone; true when it stopped at a line not taken.
    bool vegig() {
        while (s < vege) {
            const std::size_t n = egy_nap(s, *nap, tipp);
            if (n == 0) return true;
            lep(n);
        }
        return false;
    }
};

}  // namespace

Napsor elol_napok(std::string_view elol, std::size_t kezdhet, std::span<Ucsi> napok, Cimketipp& tipp) {
    if (napok.empty()) return {};
    // No more than napok's days start in the first `hatar` bytes, so that
    // one test of where a line starts bounds both.
    const char* const s = elol.data();
    const std::size_t hatar = std::min({kezdhet, elol.size(), legrovidebb_nap * (napok.size() - 1) + 1});
    // All in locals, the guesses too: the days' numbers are stored as bytes,
    // which might be anything else in memory, so that what is read from
    // memory would be read again after each store.
    Menet a{s, s + hatar, napok.data(), tipp};
    const std::size_t fel = masodik_menet(napok.size());
    // The days read: the first run's, then the second's, unless dropped.
    const auto napsor = [&](const Menet* masodik, bool megallt) {
        const auto elso = static_cast<std::size_t>(a.nap - napok.data());
        const Menet& utolso = masodik != nullptr ? *masodik : a;
        tipp = utolso.tipp;
        const std::size_t utana = masodik != nullptr ? static_cast<std::size_t>(masodik->nap - (napok.data() + fel)) : 0;
        return Napsor{elso + utana, static_cast<std::size_t>(utolso.s - s), megallt, elso};
    };
    // The second run starts at the last line start in the bytes whose
    // lines the first half of napok holds, and its days go to the second half.
    const char* kozep = s + std::min(hatar, fel == 0 ? 0 : legrovidebb_nap * (fel - 1) + 1);
    while (kozep > s && kozep[-1] != '\n') --kozep;
    if (kozep == s || kozep >= a.vege) return napsor(nullptr, a.vegig());
    a.vege = kozep;
    const std::size_t bbajtok = std::min(static_cast<std::size_t>(s + hatar - kozep), legrovidebb_nap * (napok.size() - fel - 1) + 1);
    Menet b{kozep, kozep + bbajtok, napok.data() + fel, a.tipp};
    // Side by side while both have lines; then each run alone. A line that
    // the first run does not take ends the days there, and the second
    // run's are dropped. One that the second does not take is read again
    // alone, to the same end.
    while (a.s < a.vege && b.s < b.vege) {
        const auto [na, nb] = ket_nap(a.s, *a.nap, a.tipp, b.s, *b.nap, b.tipp);
        if (na == 0) return napsor(nullptr, true);
        a.lep(na);
        if (nb == 0) break;
        b.lep(nb);
    }
    if (a.vegig()) return napsor(nullptr, true);
    return napsor(&b, b.vegig());
}
