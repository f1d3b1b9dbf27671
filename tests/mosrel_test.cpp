// Mosrel end to end: console input and a data file in, the exact bytes of
// standard output and standard error and the exit status out.
#include <gtest/gtest.h>

#include <cstdlib>

#include "darabolt.hpp"
#include "futtato.hpp"

namespace {

// The accented letters are one byte each here; the console test expects the same prompt with
// two-byte UTF-8 letters.
const std::string fejlec = "K\xE9rj\xFCk a fajlnevet:\n";

// The ten trace lines of one Current evaluation.
std::string nyom(const Mennyisegek& q) {
    std::string s;
    // Each line is the index from 0, a comma and the quantity, so a day of hundreds gives "0,100"
    // to "9,100". The price does not appear in it.
    for (int i = 0; i < 10; ++i) s += std::to_string(i) + "," + std::to_string(q[i]) + "\n";
    return s;
}
// A count of zero or less gives an empty string.
std::string szor(const std::string& s, int n) {
    std::string r;
    while (n-- > 0) r += s;
    return r;
}

// What one day writes, by how the report treats it.
std::string nemjo(const Mennyisegek& q) { return nyom(q); }
// The first day that qualifies: two evaluations before its label and two after it, 40 trace lines
// in all. A day that does not qualify has a single evaluation and no label.
std::string elso(const std::string& c, const Mennyisegek& q) { return szor(nyom(q), 2) + c + "\n" + szor(nyom(q), 2); }
// A later day with a strictly smaller turnover is evaluated once more after its label than the
// first one, 50 trace lines in all, and becomes the weakest so far.
std::string kisebb(const std::string& c, const Mennyisegek& q) { return szor(nyom(q), 2) + c + "\n" + szor(nyom(q), 3); }
// A later day whose turnover is equal or larger has only one evaluation after its label, 30 trace
// lines in all, and the earlier day stays the weakest.
std::string nemkisebb(const std::string& c, const Mennyisegek& q) { return szor(nyom(q), 2) + c + "\n" + nyom(q); }
// Comes once, after the last day, and is left out when no day qualified.
std::string leggyengebb(const std::string& c) { return "A leggyerebb nap:" + c + "\n"; }

constexpr long long M = 2147483647;
const Mennyisegek szaz = mind(100), ketszaz = mind(200);
// One quantity below 100 is enough to disqualify a day, here the ninth, so a check of only the
// first or last would miss it.
const Mennyisegek egy99 = {100, 100, 100, 100, 100, 100, 100, 100, 99, 100};
// With the last price 0 its turnover is 900 against 1350 for a day of 150s, though its quantities
// add up to more, 1900 against 1500.
const Mennyisegek nagy_utolso = {100, 100, 100, 100, 100, 100, 100, 100, 100, 1000};
// With the first price 0 and the rest 1 this day has 900 and kicsi_elso 1350. Were the first price
// 1 as well, they would have 5900 and 1450, and the other day would be the weakest.
const Mennyisegek nagy_elso = {5000, 100, 100, 100, 100, 100, 100, 100, 100, 100};
// Exact turnovers 9223372026117357571 and 4611686228880785209 at the prices of their row.
const Mennyisegek sat_a = {M, M, M, M, 100, 100, 100, 100, 100, 100};
// A sum held at 2^63-1 would leave sat_a at 4611686020574871551, below this day's turnover, and
// the report would wrongly keep A as the weakest.
const Mennyisegek sat_b = {M, 100, 100, 100, 100, 100, 100, 100, 100, 100};
const Mennyisegek kicsi_elso = {100, 150, 150, 150, 150, 150, 150, 150, 150, 150};

const Eset esetek[] = {
    {"nincs_jo_nap", "a summary line written though no day qualified",
     adatsor("h", mind(50)), "1 1 1 1 1 1 1 1 1 1\n", nemjo(mind(50))},
    {"kuszob_100_es_99", "99 taken as qualifying, or 100 not",
     adatsor("a", egy99) + adatsor("b", szaz), "1 1 1 1 1 1 1 1 1 1\n",
     nemjo(egy99) + elso("b", szaz) + leggyengebb("b")},
    {"egyenlo_forgalom", "a later day with an equal turnover replacing the earlier one",
     adatsor("a", szaz) + adatsor("b", szaz), "1 1 1 1 1 1 1 1 1 1\n",
     elso("a", szaz) + nemkisebb("b", szaz) + leggyengebb("a")},
    {"kisebb_kesobb", "a smaller later turnover not taken, or its trace evaluations miscounted",
     adatsor("a", ketszaz) + adatsor("b", szaz) + adatsor("c", ketszaz), "1 1 1 1 1 1 1 1 1 1\n",
     elso("a", ketszaz) + kisebb("b", szaz) + nemkisebb("c", ketszaz) + leggyengebb("b")},
    {"arak_szerint", "the weakest day chosen by quantities instead of quantity times price",
     adatsor("a", nagy_utolso) + adatsor("b", mind(150)), "1 1 1 1 1 1 1 1 1 0\n",
     elso("a", nagy_utolso) + nemkisebb("b", mind(150)) + leggyengebb("a")},
    {"negativ_ar", "negative prices not taken as they are",
     adatsor("a", szaz) + adatsor("b", ketszaz), "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n",
     elso("a", szaz) + kisebb("b", ketszaz) + leggyengebb("b")},
    {"ar_szoval", "a word as a price: it must give 0 and leave every later price at 1",
     adatsor("b", kicsi_elso) + adatsor("a", nagy_elso), "x 7 7 7 7 7 7 7 7 7\n",
     elso("b", kicsi_elso) + kisebb("a", nagy_elso) + leggyengebb("a")},
    {"arak_nelkul", "prices other than the default 1 when console input ends",
     adatsor("c", mind(300)) + adatsor("b", kicsi_elso), "",
     elso("c", mind(300)) + kisebb("b", kicsi_elso) + leggyengebb("b")},
    {"ar_tul_kicsi", "a price below the 32-bit range not stored as its limit",
     adatsor("a", szaz) + adatsor("b", {200, 100, 100, 100, 100, 100, 100, 100, 100, 100}), "-99999999999\n",
     elso("a", szaz) + kisebb("b", {200, 100, 100, 100, 100, 100, 100, 100, 100, 100}) + leggyengebb("b")},
    {"forgalom_64_bit", "a turnover that wraps around and so looks like the smallest",
     adatsor("a", mind(M)) + adatsor("b", szaz), "2147483647 2147483647 2147483647 2147483647 2147483647 "
     "2147483647 2147483647 2147483647 2147483647 2147483647\n",
     elso("a", mind(M)) + kisebb("b", szaz) + leggyengebb("b")},
    {"forgalom_pontos", "a sum that stops at the 64-bit limit, so that the order of the products decides",
     adatsor("A", sat_a) + adatsor("B", sat_b), "2147483647 2147483647 2147483647 -2147483648 0 0 0 0 0 0\n",
     elso("A", sat_a) + kisebb("B", sat_b) + leggyengebb("B")},
    {"szelso_ertekek", "a trace number cut short for want of room for a sign and ten digits",
     adatsor("a", {M, -M - 1, 0, -1, 1, 0, 0, 0, 0, 0}), "1 1 1 1 1 1 1 1 1 1\n",
     nemjo({M, -M - 1, 0, -1, 1, 0, 0, 0, 0, 0})},
    {"ures_fajl", "an empty file yielding a day of zeros", "", "1 1 1 1 1 1 1 1 1 1\n", ""},
    {"utolso_sor_sorvege_nelkul", "the last line lost when no line feed ends it",
     "a 100 100 100 100 100 100 100 100 100 100", "1 1 1 1 1 1 1 1 1 1\n", elso("a", szaz) + leggyengebb("a")},
    {"crlf_tab_tobblet", "CR, tabs or extra tokens changing the day",
     "a\t100 100  100\t\t100 100 100 100 100 100 100 tobb 7\r\n", "1 1 1 1 1 1 1 1 1 1\n",
     elso("a", szaz) + leggyengebb("a")},
    {"ures_es_hibas_sorok", "blank lines reported, bad lines taken as days or not reported with their number",
     "\n \t \r\n" + adatsor("a", szaz) + "b 100 12x 100 100 100 100 100 100 100 100\nc 100\n" + adatsor("d", ketszaz),
     "1 1 1 1 1 1 1 1 1 1\n", elso("a", szaz) + nemkisebb("d", ketszaz) + leggyengebb("a"),
     "Hibas sor: 4\nHibas sor: 5\n"},
};

class MosrelEset : public testing::TestWithParam<Eset> {};

TEST_P(MosrelEset, KimenetBajtrolBajtra) { ellenoriz(MOSREL_PROGRAM, fejlec, GetParam()); }

// The same row on threads, one chunk a few bytes: the same bytes, messages
// and status as one thread.
TEST_P(MosrelEset, SzalakonUgyanaz) { darabolt::tablan_ugyanaz(MOSREL_PROGRAM, GetParam()); }

// The locale is set in the test's own environment for the programs it starts, and removed at the
// end so that later tests do not run with it.
TEST(MosrelFejlec, CsobenEsFajlbanEgybajtos) {
    // Only a terminal shows the prompt in the locale's UTF-8; through a pipe
    // or into a file the bytes stay as scripts have always seen them.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    for (Kimenet mod : {Kimenet::cso, Kimenet::kulon}) {
        // The empty console input gives no file name, so the run ends right after the prompt.
        const Futas f = futtat(MOSREL_PROGRAM, "", {.mod = mod});
        // Equality also shows that no price was asked for and no report begun.
        EXPECT_EQ(f.ki, sv(fejlec));
        EXPECT_EQ(f.kod, 1);
    }
    ::unsetenv("LC_ALL");
}

// A row added to esetek is run by both TEST_P bodies above, on one thread and on several.
INSTANTIATE_TEST_SUITE_P(Mosrel, MosrelEset, testing::ValuesIn(esetek), [](const auto& i) { return esetnev(i.param); });

}  // namespace
