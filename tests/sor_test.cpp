// The line parser on its own: which lines are days, with what values.
#include <gtest/gtest.h>

#include <string>

#include "sor.hpp"

namespace {

using namespace std::string_literals;

// Both parsers on the line, which must agree; nap gets the plain one's
// day. The word-at-a-time one finds the reserve it may read after a short
// line filled with digits, which must not count.
Sorfajta mindketto(const std::string& sor, Napadat& nap) {
    const std::string tartalek = sor + std::string(olvashato, '7');
    Napadat gyors{};
    const Sorfajta f = elemez(std::string_view(tartalek.data(), sor.size()), gyors);
    const Sorfajta b = elemez_bajtonkent(sor, nap);
    EXPECT_EQ(f, b) << sor;
    if (f == Sorfajta::nap && b == Sorfajta::nap) {
        EXPECT_EQ(gyors.cimke, nap.cimke);
        EXPECT_EQ(gyors.db, nap.db);
    }
    return b;
}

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
    // Every token length from one to nine, and lines either side of the
    // 64 bytes where the word-at-a-time parser hands over to the plain one.
    {"h 1 12 123 1234 12345 123456 1234567 12345678 123456789 0", "h",
     {1, 12, 123, 1234, 12345, 123456, 1234567, 12345678, 123456789, 0}},
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(34, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 63 bytes
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(35, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 64
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(36, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 65
    {std::string(43, 'c') + " 1 2 3 4 5 6 7 8 9 9", std::string(43, 'c'), {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},  // 63
    {std::string(44, 'c') + " 1 2 3 4 5 6 7 8 9 9", std::string(44, 'c'), {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},  // 64
};

TEST(Sor, NapotAd) {
    for (const auto& e : elfogadottak) {
        SCOPED_TRACE(e.sor);
        Napadat nap{};
        ASSERT_EQ(mindketto(e.sor, nap), Sorfajta::nap);
        EXPECT_EQ(nap.cimke, e.cimke);
        EXPECT_EQ(nap.db, e.db);
    }
}

TEST(Sor, UresSor) {
    for (const std::string sor : {"", " ", "\t\r", " \v\f\r\n\t "}) {
        Napadat nap{};
        EXPECT_EQ(mindketto(sor, nap), Sorfajta::ures) << '"' << sor << '"';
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
        std::string(44, 'c') + " 1 2 3 4 5 6 7 8 9",  // nine numbers, the tenth's place in the reserve
        "h 1 2 3 4 5 6 7 8 9\xA0" "1 5",         // a blank or a tab with the high bit set is no blank
        "h 1 2 3 4 5 6 7 8 9\x89" "1 5",
    };
    for (const auto& sor : rosszak) {
        Napadat nap{};
        EXPECT_EQ(mindketto(sor, nap), Sorfajta::hibas) << sor;
    }
}

}  // namespace
