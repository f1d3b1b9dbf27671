#include "sor.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace {

// Whitespace is 0x09..0x0D and 0x20; one table look-up a byte.
constexpr auto fehertabla = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {'\t', '\n', '\v', '\f', '\r', ' '}) t[c] = true;
    return t;
}();
constexpr bool feher(unsigned char c) { return fehertabla[c]; }
constexpr bool jegy(unsigned char c) { return static_cast<unsigned>(c - '0') <= 9; }

using bajt = const unsigned char*;

// A word as loaded from memory, turned so that its first byte is lowest.
constexpr std::uint64_t le(std::uint64_t x) {
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t r = 0;
        for (int i = 0; i < 8; ++i, x >>= 8) r = r << 8 | (x & 0xFF);
        return r;
    }
    return x;
}

bajt atlep_feher(bajt p, bajt vege) {
    while (p != vege && feher(*p)) ++p;
    return p;
}

// The next eight bytes at p as one little-endian word, the first byte
// lowest. Near the end of the line the word is loaded so that it ends with
// the line and shifted down; the bytes past the end then read as 0, which
// is no digit. Only lines shorter than a word are copied byte by byte,
// and at the very end (after a final sign) the word is empty.
std::uint64_t szo(bajt p, bajt eleje, bajt vege) {
    std::uint64_t x = 0;
    const auto marad = static_cast<std::size_t>(vege - p);
    if (marad >= 8) {
        std::memcpy(&x, p, 8);
        return le(x);
    }
    if (marad > 0 && vege - eleje >= 8) {
        std::memcpy(&x, vege - 8, 8);
        return le(x) >> (8 * (8 - marad));
    }
    for (std::size_t i = 0; i < marad; ++i) x |= std::uint64_t{p[i]} << (8 * i);
    return x;
}

// How many of the word's bytes, from its first, are ASCII digits (0 to 8).
int jegyszam(std::uint64_t x) {
    // A byte is a digit when its high nibble is 3 and stays 3 after adding 6.
    // Carries from adding 6 only run past the first non-digit, so they never
    // disturb the count.
    constexpr std::uint64_t F0 = 0xF0F0F0F0F0F0F0F0u, x06 = 0x0606060606060606u, x33 = 0x3333333333333333u;
    const std::uint64_t nem = ((x & F0) | (((x + x06) & F0) >> 4)) ^ x33;  // 0 bytes: digits
    return nem == 0 ? 8 : std::countr_zero(nem) / 8;
}

// The value of the first n (1 to 8) digits of the word.
std::uint32_t ertek(std::uint64_t x, int n) {
    // Drop the bytes after the digits; the freed low bytes act as leading
    // zeros. Then combine neighbours pairwise: 2, 4, then 8 digits at a time.
    x = (x - 0x3030303030303030u) << (8 * (8 - n));
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFu;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFu;
    x = (x * 10000 + (x >> 32)) & 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(x);
}

// Reads one integer token at p, which is not whitespace; false unless the
// whole token is an optional sign and digits within the 32-bit range.
bool szam(bajt& p, bajt eleje, bajt vege, std::int32_t& ki) {
    const bool neg = *p == '-';
    if (neg || *p == '+') ++p;
    const std::uint64_t x = szo(p, eleje, vege);
    const int n = jegyszam(x);
    std::int64_t v;
    if (n < 8) {  // the usual case: at most seven digits, never out of range
        if (n == 0) return false;
        v = ertek(x, n);
        p += n;
    } else {
        // Eight digits or more (leading zeros count): one at a time, stopping
        // as soon as the magnitude is past 2^31, so it cannot overflow.
        v = 0;
        for (; p != vege && jegy(*p); ++p) {
            v = v * 10 + (*p - '0');
            if (v > (std::int64_t{1} << 31)) return false;
        }
        if (v == (std::int64_t{1} << 31) && !neg) return false;
    }
    if (p != vege && !feher(*p)) return false;
    ki = static_cast<std::int32_t>(neg ? -v : v);
    return true;
}

}  // namespace

Sorfajta elemez(std::string_view sor, Napadat& nap) {
    const bajt eleje = reinterpret_cast<bajt>(sor.data());
    const bajt vege = eleje + sor.size();
    bajt p = atlep_feher(eleje, vege);
    if (p == vege) return Sorfajta::ures;
    const bajt cimke = p;
    while (p != vege && !feher(*p)) ++p;
    nap.cimke = std::string_view(reinterpret_cast<const char*>(cimke), static_cast<std::size_t>(p - cimke));
    for (std::int32_t& d : nap.db) {
        // p is at the end or at whitespace, the label's or the last number's
        // end; usually a single blank separates the tokens.
        if (p == vege) return Sorfajta::hibas;
        p = atlep_feher(p + 1, vege);
        if (p == vege || !szam(p, eleje, vege, d)) return Sorfajta::hibas;
    }
    return Sorfajta::nap;
}
