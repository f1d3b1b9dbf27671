// The line parser on its own: which lines are days, with what values.
#include <gtest/gtest.h>

#include <string>

#include "sor.hpp"

namespace {

using namespace std::string_literals;

using Q = std::array<std::int32_t, termekszam>;

struct Elfogadott {
    std::string sor;
    std::string cimke;
    Q db;
};

const Elfogadott elfogadottak[] = {
    {"h 1 2 3 4 5 6 7 8 9 10", "h", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"  \t2026-12-20\t\t0 0 0 0 0 0 0 0 0 0  ", "2026-12-20", {}},
    {"h 1 2 3 4 5 6 7 8 9 10\r", "h", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"h\v1\f2 3 4 5 6 7 8 9 10 11 12 szo", "h", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"h +5 -5 -0 +0 007 -0009 0 0 0 00000000000000000002147483647", "h", {5, -5, 0, 0, 7, -9, 0, 0, 0, 2147483647}},
    {"h 2147483647 -2147483648 0 0 0 0 0 0 0 0", "h", {2147483647, -2147483648, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"h 1 1 1 1 1 1 1 1 1 1 12x", "h", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"\xE9\x80\xff\0x 1 1 1 1 1 1 1 1 1 1"s, "\xE9\x80\xff\0x"s, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"12345 1 1 1 1 1 1 1 1 1 1", "12345", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
};

TEST(Sor, NapotAd) {
    for (const auto& e : elfogadottak) {
        SCOPED_TRACE(e.sor);
        Napadat nap{};
        ASSERT_EQ(elemez(e.sor, nap), Sorfajta::nap);
        EXPECT_EQ(nap.cimke, e.cimke);
        EXPECT_EQ(nap.db, e.db);
    }
}

TEST(Sor, UresSor) {
    for (const std::string sor : {"", " ", "\t\r", " \v\f\r\n\t "}) {
        Napadat nap{};
        EXPECT_EQ(elemez(sor, nap), Sorfajta::ures) << '"' << sor << '"';
    }
}

TEST(Sor, NemNap) {
    const std::string rosszak[] = {
        "h",                                      // label only
        "h 1 2 3 4 5 6 7 8 9",                    // nine numbers
        "h 1 2 3 4 5 6 7 8 9 12x",                // a digit run with a tail
        "h 1 2 3 4 5 6 7 8 9 1.5",                // not an integer
        "h 1 2 3 4 5 6 7 8 9 -",                  // sign without digits
        "h 1 2 3 4 5 6 7 8 9 +",                  //
        "h 1 2 3 4 5 6 7 8 9 100-5",              // sign inside
        "h 1 2 3 4 5 6 7 8 9 --5",                // two signs
        "h 1 2 3 4 5 6 7 8 9 2147483648",         // one past the top
        "h 1 2 3 4 5 6 7 8 9 -2147483649",        // one past the bottom
        "h 1 2 3 4 5 6 7 8 9 99999999999999999999999",  // far past, must not wrap
        "h 0x10 2 3 4 5 6 7 8 9 10",              // no other base
        "h 1 2 3 4 5 6 7 8 9 \xEF\xBC\x91",       // a non-ASCII digit
        "h 1 2 3 4 5 6 7 8 9 1\0"s,  // NUL is not whitespace
    };
    for (const auto& sor : rosszak) {
        Napadat nap{};
        EXPECT_EQ(elemez(sor, nap), Sorfajta::hibas) << sor;
    }
}

}  // namespace
