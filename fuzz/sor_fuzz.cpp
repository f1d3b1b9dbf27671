// Fuzz target for the line parser. In memory and deterministic. Beyond not
// crashing, the word-at-a-time parser must agree with the byte-at-a-time
// one, both with a plain reference (tokens split by hand, numbers converted
// by strtoll), and a day accepted, written out again as a label and ten
// numbers, must parse to the same day. The line is copied into a block of
// its own with exactly the reserve the parser may read behind it, filled
// with digits that must never count; AddressSanitizer catches any read
// further on.
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <algorithm>
#include <memory>

#include "sor.hpp"

namespace {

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

// The word-at-a-time parser on s, behind which it finds only its reserve.
// The block ends where the reserve does, so that a read past it is a read
// past the allocation.
Sorfajta gyorsan(std::string_view s, Napadat& nap) {
    static std::unique_ptr<char[]> blokk;
    const std::size_t n = s.size() + (s.size() < 64 ? olvashato : 0);
    blokk.reset(new char[n]);
    std::fill(std::copy(s.begin(), s.end(), blokk.get()), blokk.get() + n, '7');
    return elemez(std::string_view(blokk.get(), s.size()), nap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
    const std::string_view sor(reinterpret_cast<const char*>(adat), meret);
    Napadat nap{}, gyors{};
    const Sorfajta fajta = elemez_bajtonkent(sor, nap);
    const Referencia r = referencia(sor);
    ellenoriz(fajta == r.fajta);
    ellenoriz(gyorsan(sor, gyors) == fajta);
    if (fajta != Sorfajta::nap) return 0;
    ellenoriz(nap.cimke == r.cimke && nap.db == r.db);
    ellenoriz(gyors.cimke == nap.cimke && gyors.db == nap.db);

    std::string ujra(nap.cimke);
    for (std::int32_t d : nap.db) ujra.append(" ").append(std::to_string(d));
    Napadat masik{};
    ellenoriz(gyorsan(ujra, masik) == Sorfajta::nap && masik.cimke == nap.cimke && masik.db == nap.db);
    return 0;
}
