#include "sor.hpp"

namespace {

constexpr bool feher(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool jegy(unsigned char c) { return c >= '0' && c <= '9'; }

const char* atlep_feher(const char* p, const char* vege) {
    while (p != vege && feher(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// Reads one integer token at p, which is not whitespace; false unless the
// whole token is a sign-optional run of digits in range.
bool szam(const char*& p, const char* vege, std::int32_t& ki) {
    bool neg = false;
    if (p != vege && (*p == '+' || *p == '-')) neg = *p++ == '-';
    const char* const eleje = p;
    // The magnitude is kept at most 2^31, so it never overflows, however
    // many leading zeros or digits come.
    constexpr std::int64_t hatar = std::int64_t{1} << 31;
    std::int64_t v = 0;
    for (; p != vege && jegy(static_cast<unsigned char>(*p)); ++p) {
        v = v * 10 + (*p - '0');
        if (v > hatar) return false;
    }
    if (p == eleje) return false;
    if (p != vege && !feher(static_cast<unsigned char>(*p))) return false;
    if (neg) v = -v;
    if (v == hatar) return false;
    ki = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

Sorfajta elemez(std::string_view sor, Napadat& nap) {
    const char* p = sor.data();
    const char* const vege = p + sor.size();
    p = atlep_feher(p, vege);
    if (p == vege) return Sorfajta::ures;
    const char* const cimke = p;
    while (p != vege && !feher(static_cast<unsigned char>(*p))) ++p;
    nap.cimke = std::string_view(cimke, static_cast<std::size_t>(p - cimke));
    for (std::int32_t& d : nap.db) {
        p = atlep_feher(p, vege);
        if (p == vege || !szam(p, vege, d)) return Sorfajta::hibas;
    }
    return Sorfajta::nap;
}
