#include "sor.hpp"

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

// The value of the first n (1 to 8) bytes of the word into v; false unless
// they are all digits.
bool ertek(std::uint64_t x, int n, std::uint32_t& v) {
    // Subtract '0' from every byte and drop the bytes after the first n; the
    // freed low bytes act as leading zeros. (A borrow only runs from a byte
    // below '0' upwards: the byte itself fails the test below, and what it
    // borrows from is either dropped or above it.) Every byte kept is then a
    // digit exactly when it is at most 9: adding 0x76 leaves its high bit
    // clear. Then neighbours are combined pairwise: 2, 4, then 8 digits at
    // a time; four digits or fewer need only the first two steps, in 32 bits.
    if (n <= 4) {
        auto y = (static_cast<std::uint32_t>(x) - 0x30303030u) << (8 * (4 - n));
        if (((y | (y + 0x76767676u)) & 0x80808080u) != 0) return false;
        y = (y * 10 + (y >> 8)) & 0x00FF00FFu;
        v = (y * 100 + (y >> 16)) & 0xFFFFu;
        return true;
    }
    x = (x - 0x30 * egyek) << (8 * (8 - n));
    if (((x | (x + 0x76 * egyek)) & felso) != 0) return false;
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFu;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFu;
    v = static_cast<std::uint32_t>((x * 10000 + (x >> 32)) & 0xFFFFFFFFu);
    return true;
}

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

Sorfajta elemez(std::string_view sor, Napadat& nap) {
    const std::size_t n = sor.size();
    if (n >= 64) return elemez_bajtonkent(sor, nap);
    const char* const s = sor.data();

    // Bit i of `feh` is set where byte i is whitespace, and for every bit
    // past the line's end, so that the last token ends like any other.
    std::uint64_t feh = ~std::uint64_t{0} << n;
    for (std::size_t i = 0; i < n; i += 8) feh |= bitenkent(feher_bajtok(szo(s + i))) << i;
    // Token starts: a byte that is not whitespace, first or after whitespace.
    std::uint64_t kezd = ~feh & (feh << 1 | 1);
    if (kezd == 0) return Sorfajta::ures;

    // Each token runs from its start to the next whitespace bit.
    const auto hossz = [feh](int i) { return std::countr_zero(feh >> i); };
    const int c = std::countr_zero(kezd);
    nap.cimke = std::string_view(s + c, static_cast<std::size_t>(hossz(c)));
    kezd &= kezd - 1;
    // Ten numbers of one to eight digits each is the usual case; a missing
    // number, a sign, a longer number or a stray byte are left to the plain
    // rules.
    for (std::int32_t& d : nap.db) {
        if (kezd == 0) return elemez_bajtonkent(sor, nap);
        const int i = std::countr_zero(kezd);
        kezd &= kezd - 1;
        const int h = hossz(i);
        std::uint32_t v;
        if (h > 8 || !ertek(szo(s + i), h, v)) return elemez_bajtonkent(sor, nap);
        d = static_cast<std::int32_t>(v);
    }
    return Sorfajta::nap;
}
