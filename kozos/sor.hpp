// The line parser: the bytes of one line to a day, or to "not a day".
// Pure: no I/O, no allocation, so it can be tested and fuzzed on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::size_t termekszam = 10;  // products per day, everywhere

struct Napadat {
    std::string_view cimke;  // points into the parsed line
    std::array<std::int32_t, termekszam> db;
};

enum class Sorfajta {
    nap,    // a label and ten integers: nap is filled in
    ures,   // nothing but whitespace
    hibas,  // anything else; nap is left in an unspecified state
};

// Whitespace is 0x09..0x0D and 0x20; every other byte belongs to a token.
// A day is a label followed by at least ten tokens, each an optional sign
// and decimal digits within the signed 32-bit range; later tokens are ignored.
//
// elemez reads a line shorter than 64 bytes a word at a time, and may read
// up to `olvashato` bytes from its start whatever its length: whoever hands
// it such a line guarantees they are there and initialised.
// elemez_bajtonkent states the same rules a byte at a time and reads only
// the line; elemez falls back on it for anything unusual.
inline constexpr std::size_t olvashato = 64 + 8;
Sorfajta elemez(std::string_view sor, Napadat& nap);
Sorfajta elemez_bajtonkent(std::string_view sor, Napadat& nap);
