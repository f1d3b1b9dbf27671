// The line parser on its own: which lines are days, with what values.
#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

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
    // Each whitespace byte before the label: the fast parser must skip a
    // tab or a CR as it does a blank (a CR begins the next line when a file
    // ends its lines with LF CR).
    {"\ta 1 1 1 1 1 1 1 1 1 1", "a", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"\ra 1 1 1 1 1 1 1 1 1 1", "a", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"\na\v1\f1\r1\t1 1 1 1 1 1 1", "a", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    // Every token length from one to nine, and lines either side of the
    // 64 bytes where the word-at-a-time parser hands over to the plain one.
    {"h 1 12 123 1234 12345 123456 1234567 12345678 123456789 0", "h",
     {1, 12, 123, 1234, 12345, 123456, 1234567, 12345678, 123456789, 0}},
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(34, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 63 bytes
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(35, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 64
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(36, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 65
    {std::string(43, 'c') + " 1 2 3 4 5 6 7 8 9 9", std::string(43, 'c'), {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},  // 63
    {std::string(44, 'c') + " 1 2 3 4 5 6 7 8 9 9", std::string(44, 'c'), {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},  // 64
    // The shapes users save, each read by the fast parser a word at a time:
    // tab-separated (a spreadsheet's text), tabs and blanks mixed, runs of
    // blanks, numbers of five to seven digits at every place in a word, and
    // a tab or blanks after the last number.
    {"d1000000\t712\t617\t477\t326\t845\t144\t12\t773\t491\t601", "d1000000",
     {712, 617, 477, 326, 845, 144, 12, 773, 491, 601}},
    {"d1\t1 2\t3  4 5\t\t6 7 8 9 10", "d1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"d1 1\t2 3 4 5 6 7 8 9 10\t", "d1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"h  1   2    3 4 5 6 7 8 9 10   ", "h", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"h 12345 1234567 1 22 333 4444 55555 666666 0 7", "h", {12345, 1234567, 1, 22, 333, 4444, 55555, 666666, 0, 7}},
    {"hh 1 99999 2 0001234 3 000000 4 1234567 5 6", "hh", {1, 99999, 2, 1234, 3, 0, 4, 1234567, 5, 6}},
    {"d 0 0 0 0 0 0 0 0 0 0 9999 99 9", "d", {}},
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
        "a - 1 1 1 1 1 1 1 1 1",                  // a lone sign before a blank taken as 0
        "a + 1 1 1 1 1 1 1 1 1",                  //
        "a 1 1 1 1 1 1 1 1 1 1:",                 // ':' (the byte after '9') as a digit, up to 4 digits
        "a 1 1 1 1 1 1 1 1 1 1000:",              // the same in 5 to 8 digits
        "a 1 1 1 1 1 1 1 1 1 1234567:",           //
        "a 1 1 1 1 1 1 1 1 1 1/",                 // '/' (the byte before '0') as a digit
        "a 1 1 1 1 1 1 1 1 1 1000/",              //
        "h 1 2 3 4 5 6 7 8 9 +",                  //
        "h 1 2 3 4 5 6 7 8 9 100-5",              // sign inside
        "h 1 2 3 4 5 6 7 8 9 --5",                // two signs
        "h 1 2 3 4 5 6 7 8 9 2147483648",         // one past the top
        "h 1 2 3 4 5 6 7 8 9 -2147483649",        // one past the bottom
        "h 1 2 3 4 5 6 7 8 9 99999999999999999999999",  // far past, must not wrap
        "h 0x10 2 3 4 5 6 7 8 9 10",              // no other base
        "h 1 2 3 4 5 6 7 8 9 \xEF\xBC\x91",       // a non-ASCII digit
        "h 1 2 3 4 5 6 7 8 9 1\0"s,  // NUL is not whitespace
        std::string(44, 'c').append(" 1 2 3 4 5 6 7 8 9"),  // nine numbers, the tenth's place in the reserve
        "h 1 2 3 4 5 6 7 8 9\xA0" "1 5",         // a blank or a tab with the high bit set is no blank
        "h 1 2 3 4 5 6 7 8 9\x89" "1 5",
        "h\t1\t2\t3\t4\t5\t6\t7\t8\t9\t1x",  // the same faults between tabs
        "h\t1\t2\t3\t4\t5\t6\t7\t8\t9\t-",
        "h\t1\t2\t3\t4\t5\t6\t7\t8\t9\x89" "1",
        "h\t1\t2\t3\t4\t5\t6\t7\t8\t9\t",
        "h\t1\t2\x19" "3\t4\t5\t6\t7\t8\t9\t10",  // a tab's low bits with bit 4, or 0x20 set
        "h\t1\t2)3\t4\t5\t6\t7\t8\t9\t10",
        "h\t1\t2\x89" "3\t4\t5\t6\t7\t8\t9\t10",
        "h 12345678 1 1 1 1 1 1 1 9",            // eight digits and nine numbers
        "h 1 1 1 1 1 1 1 1 1 1234567\x01",       // a control byte ends no number
    };
    for (const auto& sor : rosszak) {
        Napadat nap{};
        EXPECT_EQ(mindketto(sor, nap), Sorfajta::hibas) << sor;
    }
}

// The rules once more, as plainly as they can be said, for the comparison
// below: whitespace-separated tokens, a label and ten integers, each an
// optional sign and digits within the 32-bit range.
Sorfajta szabaly(std::string_view sor, Napadat& nap) {
    const auto feher = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::vector<std::string_view> tokenek;
    for (std::size_t i = 0; i < sor.size();) {
        if (feher(sor[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < sor.size() && !feher(sor[j])) ++j;
        tokenek.push_back(sor.substr(i, j - i));
        i = j;
    }
    if (tokenek.empty()) return Sorfajta::ures;
    if (tokenek.size() < 1 + termekszam) return Sorfajta::hibas;
    nap.cimke = tokenek[0];
    for (std::size_t k = 0; k < termekszam; ++k) {
        std::string_view t = tokenek[1 + k];
        const bool neg = t[0] == '-';
        if (neg || t[0] == '+') t.remove_prefix(1);
        if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) return Sorfajta::hibas;
        std::uint64_t v;  // digits past its range are far past 2^31 too
        const auto [vege, hiba] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (hiba != std::errc{} || vege != t.data() + t.size()) return Sorfajta::hibas;
        if (v > (neg ? 2147483648u : 2147483647u)) return Sorfajta::hibas;
        nap.db[k] = static_cast<std::int32_t>(neg ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v));
    }
    return Sorfajta::nap;
}

// The word-at-a-time parser and the byte-at-a-time one against the rules
// above, over generated lines: days built of tokens with every whitespace
// byte between them, signs, digit runs of every length and, now and then,
// a byte just outside a class in place of one inside; and short lines of
// such bytes at random. Lengths cluster around the word of 8 bytes and the
// 64 where the fast parser hands over. What lies after the line is random
// too, as the next line in the reader's buffer is.
TEST(Sor, GyorsEsBajtonkentEgyezik) {
    std::mt19937_64 g(0x5EED2026);
    const auto esely = [&](unsigned n) { return g() % n == 0; };
    const std::string feher = "\t\n\v\f\r ";
    const std::string jegyek = "0123456789";
    // Whitespace and its neighbours, the signs, the digits and theirs, and
    // bytes whose low seven bits are one of those.
    const std::string szelek = "\t\n\v\f\r \x08\x0E\x1F!+-,./0123456789:;a\x89\xA0\xAB\xAD\xB0\xB9\xBA\x8D"s + '\0';
    const auto egy = [&](const std::string& s) { return s[g() % s.size()]; };
    const auto hosszak = [&]() -> std::size_t {
        static constexpr std::size_t celok[] = {7, 8, 9, 15, 16, 17, 62, 63, 64, 65};
        return esely(3) ? g() % 72 : celok[g() % std::size(celok)];
    };
    const auto nap = [&] {
        std::string s;
        if (esely(4)) s += egy(feher);
        for (std::size_t n = 1 + g() % 5; n > 0; --n) s += esely(8) ? egy(szelek) : static_cast<char>('a' + g() % 26);
        for (int t = 0, db = 9 + static_cast<int>(g() % 3); t < db; ++t) {
            for (std::size_t n = 1 + (esely(3) ? g() % 3 : 0); n > 0; --n) s += egy(feher);
            if (esely(6)) s += esely(2) ? '-' : '+';
            const std::size_t h = esely(4) ? 1 + g() % 12 : 1 + g() % 8;
            for (std::size_t i = 0; i < h; ++i) s += esely(5) ? '9' : egy(jegyek);
            if (esely(25)) s[s.size() - 1 - g() % h] = egy(szelek);
        }
        // Filled towards a length at the edges: more blanks, or a longer last token.
        const std::size_t cel = hosszak();
        while (s.size() < cel && esely(2)) s += esely(2) ? egy(feher) : egy(jegyek);
        return s;
    };
    const auto zaj = [&] {
        std::string s(hosszak(), ' ');
        for (char& c : s) c = egy(szelek);
        return s;
    };
    int elteres = 0, napok = 0;
    for (int i = 0; i < 400000 && elteres < 5; ++i) {
        const std::string sor = esely(4) ? zaj() : nap();
        std::string puf = sor;
        for (std::size_t j = 0; j < olvashato; ++j) puf += egy(szelek);
        Napadat gyors{}, bajt{}, sz{};
        const Sorfajta f = elemez(std::string_view(puf.data(), sor.size()), gyors);
        const Sorfajta b = elemez_bajtonkent(sor, bajt);
        const Sorfajta r = szabaly(sor, sz);
        const auto azonos = [r, &sz](Sorfajta x, const Napadat& n) {
            return x == r && (r != Sorfajta::nap || (n.cimke == sz.cimke && n.db == sz.db));
        };
        const bool egyezik = azonos(f, gyors) && azonos(b, bajt);
        napok += b == Sorfajta::nap;
        if (!egyezik) {
            ++elteres;
            std::string lathato;
            for (unsigned char c : sor) {
                static const char hex[] = "0123456789ABCDEF";
                if (c >= 0x21 && c < 0x7F) lathato += static_cast<char>(c);
                else lathato.append("\\x").append(1, hex[c >> 4]).append(1, hex[c & 15]);
            }
            ADD_FAILURE() << "the parsers disagree with the rules on \"" << lathato << "\"";
        }
    }
    // The generator must really make days, or the comparison proves little.
    EXPECT_GT(napok, 50000);
}

}  // namespace
