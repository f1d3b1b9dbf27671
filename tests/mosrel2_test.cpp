// Mosrel2 end to end: which days are listed and which of them are counted.
#include <gtest/gtest.h>

#include "darabolt.hpp"
#include "futtato.hpp"

namespace {

// The rows of the table leave the prompt out of the output they expect, so it is handed to
// ellenoriz separately.
const std::string fejlec = "kerem az adat fajlt:\n";
// The summary is expected even when the count is zero: "nincs_listazott" and "ures_fajl" list no
// day and still end with "szama:0".
std::string osszeg(int db) { return "Nagy forgalmu napok szama:" + std::to_string(db) + "\n"; }

// The ends of the 32-bit range. Their spread is 4294967295, which held in 32 bits would become -1,
// pass as at most 50 and get the day listed.
constexpr long long M = 2147483647, m = -2147483648LL;
// At prices of 1 the turnover is the plain sum of the quantities: nine of 500 and one of 501 make
// 5001, which counts, while ten of 500 make 5000, which does not. It must stay above esetek, which
// copies it during initialisation.
const std::string egyes = "1 1 1 1 1 1 1 1 1 1\n";

// In "ar_szoval" the word makes the first price 0 and the rest stay 100: a has 90 * 100 = 9000 and
// counts, b has 9 * 100 = 900 and does not. In "forgalom_pontos" the exact turnover is about
// 4.6e18; a sum held at 2^63-1 after the third product would come down to 2^32-1 and then to 1,
// and the day would not count. In "forgalom_gyors_ut_hatara" each product is -2^60, and ten of
// them wrapped round in 64 bits would give +6 * 2^60.
const Eset esetek[] = {
    {"terjedelem_50_51", "a spread of 50 left out, or 51 listed",
     adatsor("a", {100, 150, 120, 120, 120, 120, 120, 120, 120, 120}) +
         adatsor("b", {100, 151, 120, 120, 120, 120, 120, 120, 120, 120}),
     egyes, "a\n" + osszeg(0)},
    {"forgalom_5000_5001", "a turnover of 5000 counted, or 5001 not; equal quantities not listed",
     adatsor("a", mind(500)) + adatsor("b", {500, 500, 500, 500, 500, 500, 500, 500, 500, 501}), egyes,
     "a\nb\n" + osszeg(1)},
    {"nagy_de_szeles", "a high-turnover day counted though its spread is over 50",
     adatsor("a", {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0}), egyes, osszeg(0)},
    {"alapar_100", "a default price other than 100 when console input ends at once",
     adatsor("a", mind(5)) + adatsor("b", {5, 5, 5, 5, 5, 5, 5, 5, 5, 6}), "", "a\nb\n" + osszeg(1)},
    {"ar_szoval", "a word as a price not giving 0, or later prices not keeping 100",
     adatsor("a", {60, 10, 10, 10, 10, 10, 10, 10, 10, 10}) + adatsor("b", {51, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
     "x 1 1 1 1 1 1 1 1 1\n", "a\nb\n" + osszeg(1)},
    {"nincs_listazott", "the summary left out when no day is listed",
     adatsor("a", {0, 100, 0, 0, 0, 0, 0, 0, 0, 0}), egyes, osszeg(0)},
    {"ures_fajl", "an empty file yielding a day", "", egyes, osszeg(0)},
    {"vegso_sorvege", "the last day listed twice because of the final line feed",
     adatsor("a", mind(600)), egyes, "a\n" + osszeg(1)},
    {"terjedelem_64_bit", "a spread of the 32-bit extremes wrapping round to a small one",
     adatsor("a", {M, m, M, m, M, m, M, m, M, m}), egyes, osszeg(0)},
    {"forgalom_64_bit", "a huge turnover wrapping round to a small or negative one",
     adatsor("a", mind(M)) + adatsor("b", mind(M)), "2147483647 2147483647 2147483647 2147483647 2147483647 "
     "2147483647 2147483647 2147483647 2147483647 -2147483648\n", "a\nb\n" + osszeg(2)},
    {"forgalom_gyors_ut_hatara", "the plain sum taken for quantities whose products can wrap it round",
     adatsor("a", mind(1 << 29)), "-2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 "
     "-2147483648 -2147483648 -2147483648 -2147483648\n", "a\n" + osszeg(0)},
    {"forgalom_negativ_hatar", "a turnover below the 64-bit range wrapping round to a large one",
     adatsor("a", mind(M)), "-2147483648 -2147483648 -2147483648 0 0 0 0 0 0 0\n", "a\n" + osszeg(0)},
    {"forgalom_pontos", "a sum that stops at the 64-bit limit and then comes down from there",
     adatsor("a", mind(M)), "2147483647 2147483647 2147483647 -2147483648 -2147483648 -2 0 0 0 0\n",
     "a\n" + osszeg(1)},
    {"gyors_ut_negativ", "the plain sum taken for large negative quantities, whose products wrap it round",
     adatsor("a", mind(m)), "-2147483648 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 "
     "-2147483648 -2147483648 -2147483648 -2147483648\n", "a\n" + osszeg(1)},
    {"gyors_ut_32_bit", "products of ordinary quantities multiplied in 32 bits",
     adatsor("a", mind(50000)), "50000\n", "a\n" + osszeg(1)},
    {"hosszu_sor", "a line over 1 MiB taken as a day or ending the run",
     "a " + std::string(1 << 20, '1') + " 1 1 1 1 1 1 1 1 1\n" + adatsor("b", mind(600)), egyes,
     "b\n" + osszeg(1), "Hibas sor: 1\n"},
    {"hosszu_ures_sor", "a blank line over 1 MiB skipped silently, though it is never looked into",
     std::string((1 << 20) + 1, ' ') + "\n" + adatsor("b", mind(600)), egyes, "b\n" + osszeg(1), "Hibas sor: 1\n"},
    {"leghosszabb_sor_crlf", "the CR of a CR LF counted towards the 1 MiB limit",
     [] {
         // These 21 bytes are padded with spaces to exactly 1048576, the longest line allowed.
         // Counting the CR would make it 1048577, and day a would be reported as a bad line
         // instead of listed.
         std::string s = "a 1 1 1 1 1 1 1 1 1 1";
         return s.append((1 << 20) - s.size(), ' ') + "\r\n" + adatsor("b", mind(600));
     }(),
     egyes, "a\nb\n" + osszeg(1)},
};

class Mosrel2Eset : public testing::TestWithParam<Eset> {};

TEST_P(Mosrel2Eset, KimenetBajtrolBajtra) { ellenoriz(MOSREL2_PROGRAM, fejlec, GetParam()); }

// The same row on threads, one chunk a few bytes: the same bytes, messages
// and status as one thread.
TEST_P(Mosrel2Eset, SzalakonUgyanaz) { darabolt::tablan_ugyanaz(MOSREL2_PROGRAM, GetParam()); }

// Each row runs once for every TEST_P of the suite. gtest needs the names returned here to be
// unique and made of letters, digits and underscores, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Mosrel2, Mosrel2Eset, testing::ValuesIn(esetek), [](const auto& i) { return esetnev(i.param); });

}  // namespace
