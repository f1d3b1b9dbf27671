#include "sor.hpp"

#include <array>
#include <bit>
#include <cstring>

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

// Bit i of the result is the high bit of byte i of m, which has no other
// bits set: the multiplication moves bit 8i + 7 to bit 56 + i, and no two
// partial products meet, so nothing carries.
std::uint64_t bitenkent(std::uint64_t m) { return (m * 0x0002040810204081u) >> 56; }

}  // namespace

Sorfajta elemez_bajtonkent(std::string_view sor, Napadat& nap) {
    const char* p = sor.data();
    const char* const vege = p + sor.size();
    const auto atlep_feher = [&] {
        while (p != vege && feher(static_cast<unsigned char>(*p))) ++p;
    };
    atlep_feher();
    if (p == vege) return Sorfajta::ures;
    const char* const cimke = p;
    while (p != vege && !feher(static_cast<unsigned char>(*p))) ++p;
    nap.cimke = std::string_view(cimke, static_cast<std::size_t>(p - cimke));
    constexpr std::int64_t hatar = std::int64_t{1} << 31;
    for (std::int32_t& d : nap.db) {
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
// A line of the cache each, so that the map indexes it with one shift.
struct alignas(64) Lepes {
    std::uint64_t e0;      // 0xE0 in each byte the step takes
    std::uint64_t c;       // per byte taken, 0x06 for a digit, 0x0F for a separator
    std::uint64_t m1, m2;  // 0x0F in the bytes of the first and the second number
    std::uint64_t tab;     // per byte taken, 0x20 for a digit, 0x09 (a tab) for a separator
    std::uint8_t r1, r2;   // rotations that end the first number at byte 7, the second at byte 3
    std::uint8_t hossz;    // bytes taken: the numbers and the separator after each
    std::uint8_t db;       // numbers completed: 0, 1 or 2
    bool hosszu;           // the one number has five to seven digits
};

constexpr std::array<Lepes, 256> lepesek = [] {
    std::array<Lepes, 256> t{};
    for (unsigned m = 0; m < 256; ++m) {
        const auto jegyszeru = [m](int b) { return (m >> b & 1) != 0; };
        Lepes e{};
        int j = 0, s1 = 0, v1 = 0, s2 = 0, v2 = 0, hossz = 0;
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
            if (e.db == 0) {
                s1 = j, v1 = v, e.db = 1, hossz = v + 1;
                if (v - j > 4) {
                    e.hosszu = true;
                    break;
                }
                j = v + 1;
                continue;
            }
            if (v - j <= 4) s2 = j, v2 = v, e.db = 2, hossz = v + 1;
            break;
        }
        for (int b = 0; b < hossz; ++b) {
            e.e0 |= std::uint64_t{0xE0} << 8 * b;
            e.c |= std::uint64_t{jegyszeru(b) ? 0x06u : 0x0Fu} << 8 * b;
            e.tab |= std::uint64_t{jegyszeru(b) ? 0x20u : 0x09u} << 8 * b;
        }
        // Eight digits from the first byte on, or more: no step can take
        // them, and a 0x10 in the first byte's test sends the line to the
        // plain rules.
        if (hossz == 0) e.c = 0x10;
        for (int b = s1; b < v1; ++b) e.m1 |= std::uint64_t{0x0F} << 8 * b;
        for (int b = s2; b < v2; ++b) e.m2 |= std::uint64_t{0x0F} << 8 * b;
        e.r1 = static_cast<std::uint8_t>(8 * v1 & 63);
        e.r2 = static_cast<std::uint8_t>(e.db == 2 ? 8 * (v2 - 4) & 63 : 0);
        e.hossz = static_cast<std::uint8_t>(hossz);
        t[m] = e;
    }
    return t;
}();

// Nonzero unless every byte the step takes is what its map says: a digit
// or a separator, which is a blank (0x20), or with `tabos` a tab (0x09).
// Xored with what it should be, 0x20 for a digit, a digit leaves 0x10 to
// 0x19 and a separator 0: top three bits 000, and adding 6 (a digit) or
// 0x0F (a separator) to the low four does not reach 0x10. No byte carries
// into the next.
template <bool tabos>
std::uint64_t rossz(std::uint64_t x, const Lepes& e) {
    // A blank's low four bits are zero, so the xor leaves x's as they are.
    const std::uint64_t t = x ^ (tabos ? e.tab : 0x20 * egyek);
    return (t & e.e0) | ((((tabos ? t : x) & 0x0F * egyek) + e.c) & 0x10 * egyek);
}

// The label's end, the first whitespace byte after it, or 0 when the line
// does not start with a label of one to fifteen bytes that are all above
// 0x20 (then the general search decides).
std::size_t cimkevege(const char* s, std::size_t n) {
    // The lowest byte below 0x21 gets its high bit set: subtracting 0x21
    // borrows in that byte alone below it, and a high byte (never below
    // 0x21) is kept out by ~x.
    const auto alatta = [](std::uint64_t x) { return (x - 0x21 * egyek) & ~x & felso; };
    std::uint64_t a = alatta(szo(s));
    std::size_t alap = 0;
    if (a == 0 && n > 8) {
        a = alatta(szo(s + 8));
        alap = 8;
    }
    if (a == 0) return 0;
    const std::size_t i = alap + static_cast<std::size_t>(std::countr_zero(a)) / 8;
    return i < n && feher(static_cast<unsigned char>(s[i])) ? i : 0;
}

// The numbers of a line from byte i on, the separator after its label, two
// a step. With `tabos` (the label ended in a tab) the separators are tabs;
// a line that mixes them with other whitespace takes each step's whitespace
// as blanks on a second try.
template <bool tabos>
Sorfajta szamok(std::string_view sor, std::size_t i, Napadat& nap) {
    const std::size_t n = sor.size();
    const char* const s = sor.data();
    // A step may complete an eleventh number, which is written and dropped.
    std::array<std::int32_t, termekszam + 1> db;
    for (std::size_t k = 0; k < termekszam;) {
        std::uint64_t x;
        if (i + 8 <= n) {
            x = szo(s + i);
        } else {  // the bytes past the line's end read as blanks
            if (i >= n) return elemez_bajtonkent(sor, nap);
            const std::uint64_t sajat = ~std::uint64_t{0} >> 8 * (8 - (n - i));
            x = (szo(s + i) & sajat) | ((tabos ? 0x09 : 0x20) * egyek & ~sajat);
        }
        // Bit 4 of each byte, gathered into bits 0 to 7: bit 8j + 4 lands
        // on bit 56 + j, and no two partial products meet.
        const auto terkep = static_cast<unsigned>((x & 0x10 * egyek) * 0x0010204081020408u >> 56);
        const Lepes& e = lepesek[terkep];
        if (rossz<tabos>(x, e) != 0) {
            // Other whitespace than blanks (a tab, say) taken as blanks, and
            // the test again; whitespace has no bit 4, so the map stands.
            const std::uint64_t feh = (feher_bajtok(x) >> 7) * 0xFF;
            x = (x & ~feh) | (0x20 * egyek & feh);
            if (rossz<false>(x, e) != 0) return elemez_bajtonkent(sor, nap);
        }
        // The low four bits of each number's bytes are its digits; each
        // number is turned to end at its lane's top byte (the first at byte
        // 7, the second at byte 3), the bytes before it zero. Then neighbours
        // combine pairwise in both lanes at once: two digits, then four.
        const std::uint64_t d = x & 0x0F * egyek;
        std::uint64_t w = std::rotr(d & e.m1, e.r1) | std::rotr(d & e.m2, e.r2);
        w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFu;
        w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFu;
        if (e.hosszu) {  // one number of eight digit places: its halves combine
            db[k] = static_cast<std::int32_t>((w * 10000 + (w >> 32)) & 0xFFFFFFFFu);
        } else {
            db[k] = static_cast<std::int32_t>(w >> 32);
            db[k + 1] = static_cast<std::int32_t>(w & 0xFFFF);
        }
        k += e.db;
        i += e.hossz;
    }
    std::memcpy(nap.db.data(), db.data(), sizeof nap.db);
    return Sorfajta::nap;
}

}  // namespace

Sorfajta elemez(std::string_view sor, Napadat& nap) {
    const std::size_t n = sor.size();
#ifdef MOSREL_BAJTONKENT
    const bool bajtonkent = true;  // the build that runs the suite on the plain rules
#else
    const bool bajtonkent = false;
#endif
    if (bajtonkent || n >= 64) return elemez_bajtonkent(sor, nap);
    const char* const s = sor.data();

    std::size_t i = cimkevege(s, n);
    if (i == 0) {
        // Whitespace first, a longer label or a control byte in it: bit b
        // of `feh` is set where byte b is whitespace, and for every bit past
        // the line's end.
        std::uint64_t feh = ~std::uint64_t{0} << n;
        for (std::size_t b = 0; b < n; b += 8) feh |= bitenkent(feher_bajtok(szo(s + b))) << b;
        if (~feh == 0) return Sorfajta::ures;
        const int c = std::countr_zero(~feh);
        i = static_cast<std::size_t>(c + std::countr_zero(feh >> c));
        nap.cimke = std::string_view(s + c, i - static_cast<std::size_t>(c));
    } else {
        nap.cimke = std::string_view(s, i);
    }
    // A line whose label ends in a tab is read with its tabs as blanks.
    return s[i] == '\t' ? szamok<true>(sor, i + 1, nap) : szamok<false>(sor, i + 1, nap);
}
