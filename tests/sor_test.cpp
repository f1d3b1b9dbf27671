// The line parser on its own: which lines are days, with what values.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sor.hpp"

namespace {

using namespace std::string_literals;

using Q = std::array<std::int32_t, termekszam>;

// A byte or a few in a form a message can show.
std::string lathato(std::string_view s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string ki;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) ki += static_cast<char>(c);
        else ki.append("\\x").append(1, hex[c >> 4]).append(1, hex[c & 15]);
    }
    return ki;
}

// What elol_nap made of a reader's buffer: the length it took, 0 for
// none, and the day, copied out of the buffer.
struct Gyors {
    std::size_t hossz = 0;
    std::string cimke;
    Q f{};
};

// elol_nap on the first `elol` bytes of `puffer`, which goes on with what
// the reader's buffer holds after them and then with the reserve of
// `olvashato` bytes, in a block of exactly that size (AddressSanitizer sees
// any read past it), with `tipp` as the guess of the label's length.
// The line is read once more as the second of two side by side, after
// each of a few days (blank- and tab-separated, CR LF, steps of other
// lengths), and must come out the same.
Gyors elol_nap_ra(std::string_view puffer, std::size_t elol, std::string_view tartalek, std::uint8_t tipp) {
    const auto blokkba = [&](std::string_view elotte) {
        std::unique_ptr<char[]> blokk(new char[elotte.size() + puffer.size() + olvashato]);
        std::copy(tartalek.begin(), tartalek.end(), std::copy(puffer.begin(), puffer.end(), std::copy(elotte.begin(), elotte.end(), blokk.get())));
        return blokk;
    };
    Ucsi nap{};
    Gyors ki;
    Cimketipp t{tipp, tipp};
    const auto blokk = blokkba("");
    ki.hossz = elol_nap(std::string_view(blokk.get(), elol), nap, t);
    if (ki.hossz != 0) {
        ki.cimke = nap.Datum;
        ki.f = nap.f;
    }
    // Days given so that the second run starts at the line after the first:
    // 22 * (db / 2 - 1) + 1 bytes hold the first's.
    const std::pair<std::string, std::size_t> elottek[] = {
        {"p 1 2 3 4 5 6 7 8 9 0\n", 4},
        {"p\t1\t2\t3\t4\t5\t6\t7\t8\t9\t0\n", 4},
        {"p 1 2 3 4 5 6 7 8 9 0\r\n", 4},
        {"2026-12-21 1234 5678 1 2 3 4 5 6 7 12345   \n", 6},  // other steps, and a line that ends apart
    };
    for (const auto& [elotte, db_napok] : elottek) {
        const std::string egyedul = elotte + std::string(olvashato, '\0');
        Ucsi elso{};
        if (elol_nap(std::string_view(egyedul.data(), elotte.size()), elso) == 0) continue;  // built with the byte-at-a-time rules alone
        const auto ketto_blokk = blokkba(elotte);
        std::vector<Ucsi> napok(db_napok);
        Cimketipp ketto{tipp, tipp};
        const std::size_t db = elotte.size() + elol;
        const Napsor n = elol_napok(std::string_view(ketto_blokk.get(), db), db, napok, ketto);
        const std::string hol = "as the second of two, after \"" + lathato(elotte) + "\": \"" + lathato(puffer.substr(0, elol)) + '"';
        if (ki.hossz == 0) {
            EXPECT_TRUE(n.napok == 1 && n.hossz == elotte.size() && n.megallt == (elol != 0)) << "a day " << hol;
            continue;
        }
        const Ucsi& masodik = sorban(napok, n, 1);
        EXPECT_TRUE(n.napok >= 2 && n.elso == 1 && masodik.Datum == ki.cimke && masodik.f == ki.f && (n.napok > 2 || n.hossz == elotte.size() + ki.hossz))
            << "another day " << hol;
    }
    return ki;
}

// The same with no guess, which must come out as it does with the right
// guess (the bytes before the first whitespace) and with a wrong one.
Gyors elol_nap_ra(std::string_view puffer, std::size_t elol, std::string_view tartalek) {
    const Gyors ki = elol_nap_ra(puffer, elol, tartalek, 0);
    const std::size_t jo = std::min<std::size_t>(puffer.find_first_of(" \t\n\v\f\r"), 15);
    for (const std::size_t tipp : {jo, 1 + (jo + puffer.size()) % 15}) {
        const Gyors t = elol_nap_ra(puffer, elol, tartalek, static_cast<std::uint8_t>(tipp));
        EXPECT_TRUE(t.hossz == ki.hossz && t.cimke == ki.cimke && t.f == ki.f)
            << "another day with the label's length guessed as " << tipp << ": \"" << lathato(puffer.substr(0, elol)) << '"';
    }
    return ki;
}

// What the fast parser got wrong on the line, "" for nothing; the line is
// its part before any line feed inside it. Held in a reader's buffer with
// its line feed, then `utana` (the next line's bytes, as far as they were
// read) and the reserve, it must be left to elemez, or be taken whole with
// its line feed and no more than leghosszabb_gyors bytes, as the day elemez
// reads in it. `vette` says whether it was taken.
std::string egesz_hiba(std::string_view sor, std::string_view utana, std::string_view tartalek, bool& vette) {
    sor = sor.substr(0, sor.find('\n'));
    const std::string puffer = std::string(sor) + '\n' + std::string(utana);
    const Gyors gy = elol_nap_ra(puffer, puffer.size(), tartalek);
    vette = gy.hossz != 0;
    if (gy.hossz == 0) return "";
    Ucsi nap{};
    if (gy.hossz != sor.size() + 1) return "took " + std::to_string(gy.hossz) + " bytes";
    if (gy.hossz > leghosszabb_gyors) return "took a line longer than leghosszabb_gyors";
    if (elemez(sor, nap) != Sorfajta::nap) return "took a line that is no day";
    const auto leir = [](std::string_view cimke, const Q& f) {
        std::string ki = lathato(cimke);
        for (std::int32_t d : f) ki += ' ' + std::to_string(d);
        return ki;
    };
    if (gy.cimke != nap.Datum || gy.f != nap.f)
        return "took another day, " + leir(gy.cimke, gy.f) + " for " + leir(nap.Datum, nap.f);
    return "";
}

// The same line when the bytes read end after `vag` of its bytes, the rest
// of it and then the reserve behind them: it must be left, as its end is
// not in sight.
std::string vagott_hiba(std::string_view sor, std::size_t vag, std::string_view tartalek) {
    sor = sor.substr(0, sor.find('\n'));
    vag = std::min(vag, sor.size());
    return elol_nap_ra(sor, vag, tartalek).hossz == 0 ? "" : "took a line cut after " + std::to_string(vag) + " bytes";
}

// What may follow a line in a reader's buffer, and the reserves after the
// bytes read: digits and letters with bit 4 set (digit-like to the fast
// parser's map), which must never count, blanks, which end a number, and
// the zeros the reader writes.
const std::string utanak[] = {"", "7", "h 1 2 3 4 5 6 7 8 9 10\n", "\n\n\n", "12345678\n9 9\r\n 1", "sun 1 2 3 4 5 6 7 8 9 10\n",
                              "zz 1 2 3 4 5 6 7 8 9 10\n"};
const std::string tartalekok[] = {std::string(olvashato, '7'), std::string(olvashato, ' '), std::string(olvashato, '\0')};

// elemez's verdict on the line, which nap gets the day of; the fast parser
// is held to it with each of the followers and reserves above, and with
// the bytes read ending at every byte of the line.
Sorfajta mindketto(const std::string& sor, Ucsi& nap) {
    for (const std::string& tartalek : tartalekok) {
        for (const std::string& utana : utanak) {
            bool vette;
            EXPECT_EQ(egesz_hiba(sor, utana, tartalek, vette), "") << lathato(sor) << " followed by " << lathato(utana);
        }
        for (std::size_t vag = 0; vag <= std::min(sor.size(), sor.find('\n')); ++vag)
            EXPECT_EQ(vagott_hiba(sor, vag, tartalek), "") << lathato(sor);
    }
    return elemez(sor, nap);
}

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
    // A control byte in a label guessed right, past the first eight bytes
    // and in them.
    {"2026-12-2\x01 1 1 1 1 1 1 1 1 1 1", "2026-12-2\x01", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"2026-\x1f" "2-20 1 1 1 1 1 1 1 1 1 1", "2026-\x1f" "2-20", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"12345 1 1 1 1 1 1 1 1 1 1", "12345", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    // Each whitespace byte before the label: the fast parser must skip a
    // tab or a CR as it does a blank (a CR begins the next line when a file
    // ends its lines with LF CR).
    {"\ta 1 1 1 1 1 1 1 1 1 1", "a", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"\ra 1 1 1 1 1 1 1 1 1 1", "a", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"\na\v1\f1\r1\t1 1 1 1 1 1 1", "a", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    // Every token length from one to nine, and lines either side of the
    // 64 bytes past which the fast parser reads no word.
    {"h 1 12 123 1234 12345 123456 1234567 12345678 123456789 0", "h",
     {1, 12, 123, 1234, 12345, 123456, 1234567, 12345678, 123456789, 0}},
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(34, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 63 bytes
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(35, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 64
    {"h 99999999 0 0 0 0 0 0 0 0 0 " + std::string(36, 'x'), "h", {99999999, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // 65
    {std::string(43, 'c') + " 1 2 3 4 5 6 7 8 9 9", std::string(43, 'c'), {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},  // 63
    {std::string(44, 'c') + " 1 2 3 4 5 6 7 8 9 9", std::string(44, 'c'), {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},  // 64
    // Either side of the 128 bytes, with the line feed, that it takes at most.
    {"h 1 2 3 4 5 6 7 8 9 10 " + std::string(104, 'x'), "h", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // 127
    {"h 1 2 3 4 5 6 7 8 9 10 " + std::string(105, 'x'), "h", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // 128
    // Past them, the last two numbers in the step that should end the line.
    {std::string(63, 'c') + " 1234567 1234567 1234567 1234567 1234567 1234567 1234567 1234567 1 2", std::string(63, 'c'),
     {1234567, 1234567, 1234567, 1234567, 1234567, 1234567, 1234567, 1234567, 1, 2}},  // 132
    {std::string(59, 'c') + " 1234567 1234567 1234567 1234567 1234567 1234567 1234567 1234567 1 2\r", std::string(59, 'c'),
     {1234567, 1234567, 1234567, 1234567, 1234567, 1234567, 1234567, 1234567, 1, 2}},  // 129 with its CR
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
        Ucsi nap{};
        ASSERT_EQ(mindketto(e.sor, nap), Sorfajta::nap);
        EXPECT_EQ(nap.Datum, e.cimke);
        EXPECT_EQ(nap.f, e.db);
    }
}

// The shapes users save go the fast way, whatever line follows: one that
// fell back to elemez would silently lose the speed, which no other test
// shows. Each line with its line ending.
TEST(Sor, GyorsanVeszi) {
#ifdef MOSREL_BAJTONKENT
    GTEST_SKIP() << "built with the byte-at-a-time rules alone, which leaves every line to elemez";
#endif
    const std::string sorok[] = {
        "2026-12-20 1 2 3 4 5 6 7 8 9 10\n",
        "2026-12-20 1 2 3 4 5 6 7 8 9 10\r\n",
        "2026-12-20\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n",
        "2026-12-20\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\r\n",
        "d1000000\t712\t617\t477\t326\t845\t144\t12\t773\t491\t601\r\n",
        // Runs of blanks, blanks and tabs mixed, whitespace or more tokens
        // after the tenth number.
        "h  1   2    3 4 5 6 7 8 9     10\n",
        "h\t1 2\t3  4 5\t\t6 7 8 9 10\n",
        "h 1\t2 3 4 5 6 7 8 9 10\r\n",
        "h 1 2 3 4 5 6 7 8 9 10   \n",
        "h 1 2 3 4 5 6 7 8 9 10\t\r\n",
        "h 1 2 3 4 5 6 7 8 9 10 11 12\n",
        "h 1 2 3 4 5 6 7 8 9 10 osszesen: -5 1.5\n",
        // Numbers of up to seven digits, leading zeros, at every place.
        "h 0 0 0 0 0 0 0 0 0 0\n",
        "h 007 0000 1 22 333 4444 55555 666666 7654321 9999999\n",
        "h 12345 123456 1234567 1 2 3 4 5 6 7\n",
        "h 1 12345 2 123456 3 1234567 4 9999999 5 0000000\r\n",
        "h\t12345\t1\t123456\t2\t1234567\t3\t4\t5\t6\t7\n",
        // Labels of one to fifteen bytes, longer ones, UTF-8; whitespace first.
        "a 1 2 3 4 5 6 7 8 9 10\n",
        "2026-12-20-hetf 1 2 3 4 5 6 7 8 9 10\n",
        "2026-12-20-hetfo 1 2 3 4 5 6 7 8 9 10\n",
        "2026-12-20-hetfo-delelott-bolt7 1 2 3 4 5 6 7 8 9 10\n",
        "h\xC3\xA9tf\xC5\x91 1 2 3 4 5 6 7 8 9 10\r\n",
        " h 1 2 3 4 5 6 7 8 9 10\n",
        "\th\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n",
        "  \t h 1 2 3 4 5 6 7 8 9 10\r\n",
        // The longest line taken: 128 bytes with its line feed, the last
        // one ending in the step that should end the line.
        "h 1 2 3 4 5 6 7 8 9 10" + std::string(105, ' ') + "\n",
        std::string(58, 'c') + " 1234567 1234567 1234567 1234567 1234567 1234567 1234567 1234567 1 2\r\n",
        // A step of fewer than two numbers must add none of its other bytes
        // into the second number's lane (5000 was read as 9918, 12345 as
        // 12357355), and the step that holds the line feed none of the next
        // line's bytes into the tenth number ("sun" after the 6 gave 206).
        "a 5000 100 100 100 100 100 100 100 100 100\n",
        "h 12345 1 1 1 1 1 1 1 1 1\n",
        "h 4 48  4211 196 6743 234 78 32 3 6\n",
        // The tenth number alone in the step that holds the line's end: the
        // next line's bytes in the lane beside it (a letter with bit 4 set
        // is digit-like) must not carry into it ("zz" made 45 of 5).
        "a 12345 1 1 1 1 1 1 1 1 5\n",
        "a 12345 1 1 1 1 1 1 1 1 5\r\n",
        "a\t12345\t1\t1\t1\t1\t1\t1\t1\t1\t5\n",
    };
    for (const std::string& sor : sorok) {
        SCOPED_TRACE(lathato(sor));
        Ucsi nap{};
        ASSERT_EQ(elemez(std::string_view(sor).substr(0, sor.find_last_not_of("\r\n") + 1), nap), Sorfajta::nap);
        for (const std::string& utana : utanak) {
            const Gyors gy = elol_nap_ra(sor + utana, sor.size() + utana.size(), tartalekok[0]);
            EXPECT_EQ(gy.hossz, sor.size()) << "followed by " << lathato(utana);
            if (gy.hossz != 0) {
                EXPECT_TRUE(gy.cimke == nap.Datum && gy.f == nap.f) << "followed by " << lathato(utana);
            }
        }
    }
}

// The guess of a label's length is made once two lines in a row have had
// it, and dropped by a line with another; lines whose label does not start
// the line or is longer than 15 bytes make none.
TEST(Sor, CimkeHosszatTippeli) {
#ifdef MOSREL_BAJTONKENT
    GTEST_SKIP() << "built with the byte-at-a-time rules alone, which leaves every line to elemez";
#endif
    struct Lepes {
        std::string sor;
        std::uint8_t utolso, tipp;  // the guess's state after the line
    };
    const Lepes sorok[] = {
        {"2026-12-20 1 2 3 4 5 6 7 8 9 10\n", 10, 0},
        {"2026-12-21 1 2 3 4 5 6 7 8 9 10\n", 10, 10},
        {"2026-12-22 1 2 3 4 5 6 7 8 9 10\n", 10, 10},
        {"hetfo 1 2 3 4 5 6 7 8 9 10\n", 5, 0},  // the guess of 10 wrong: read again
        {"kedd\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n", 4, 0},
        {"szer 1 2 3 4 5 6 7 8 9 10\n", 4, 4},
        {" szer 1 2 3 4 5 6 7 8 9 10\n", 0, 0},
        {"csutortok-delutan 1 2 3 4 5 6 7 8 9 10\n", 0, 0},
    };
    Cimketipp tipp;
    for (const Lepes& l : sorok) {
        SCOPED_TRACE(lathato(l.sor));
        const std::string puffer = l.sor + std::string(olvashato, '\0');
        Ucsi nap{};
        ASSERT_EQ(elol_nap(std::string_view(puffer.data(), l.sor.size()), nap, tipp), l.sor.size());
        EXPECT_EQ(nap.Datum, l.sor.substr(l.sor.find_first_not_of(' '), l.sor.find_first_of(" \t", 1) - l.sor.find_first_not_of(' ')));
        EXPECT_EQ(nap.f, (Q{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(tipp.utolso, l.utolso);
        EXPECT_EQ(tipp.hossz, l.tipp);
    }
}

// Many lines at once give the days and bytes that taking them one at a
// time gives, or the first few of them: up to a line the fast parser does
// not take, none that starts at or past `kezdhet` or past the bytes in
// which no more lines start than the days given hold. From two days on
// they are read in two runs side by side, the second from the last line
// start in the bytes that the first half of the days hold; its days are
// dropped when the first run stops at a line it does not take.
TEST(Sor, TobbNapotEgyszerre) {
#ifdef MOSREL_BAJTONKENT
    GTEST_SKIP() << "built with the byte-at-a-time rules alone, which leaves every line to elemez";
#endif
    const auto sorok = [](const std::string& sor, int db) {
        std::string s;
        for (int i = 0; i < db; ++i) s += sor;
        return s;
    };
    const std::string rovid = "a 1 2 3 4 5 6 7 8 9 0\n";  // the shortest line taken
    ASSERT_EQ(rovid.size(), 22u);
    const std::string rovidek = sorok(rovid, 40);
    const std::string nap = "2026-12-21 100 20 3 4000 5 60 7 800 9 10\n";
    const std::size_t n = nap.size();
    ASSERT_EQ(n, 41u);
    const std::string rossz = "a 1 2 3 4 5 6 7 8 9 x\n", tabos = "a\t1\t2\t3\t4\t5\t6\t7\t8\t9\t0\n", cr = "a 1 2 3 4 5 6 7 8 9 0\r\n",
                      hosszu = "a 12345 2 3 4 5 6 7 8 9 0\n";
    struct Eset {
        std::string elol;
        std::size_t kezdhet, db;  // where lines may start; days given
        Napsor vart;
    };
    // With 8 days the first run reads the lines that start in the first
    // 22 * 3 + 1 bytes but the last, and the second those that start in the
    // next 67 from there.
    const Eset esetek[] = {
        {rovidek, rovidek.size(), 64, {40, 40 * 22, false}},  // 31 lines and 9, as the programs read
        {rovidek, rovidek.size(), 32, {31, 31 * 22, false}},  // 15 lines and 16; one at a time would read 32
        {rovidek, rovidek.size(), 1, {1, 22, false}},
        {rovidek, 3 * 22, 8, {3, 3 * 22, false}},      // the fourth starts the next stretch
        {rovidek, 3 * 22 + 1, 8, {4, 4 * 22, false}},  // it starts in this one, and ends past it
        {nap + nap + "rossz\n" + nap, 4 * n, 8, {2, 2 * n, true}},
        {"rossz\n" + nap, n + 6, 8, {0, 0, true}},
        {nap + nap.substr(0, 20), 2 * n, 8, {1, n, true}},  // the bytes read end inside the second
        {nap + "utolso 1 2 3 4 5 6 7 8 9 10", 2 * n, 8, {1, n, true}},
        {nap + nap, 2 * n, 0, {0, 0, false}},
        {nap + nap + nap, 3 * n, 2, {1, n, false}},  // two shortest lines could start before the second
        {rovid + rossz + sorok(rovid, 6), 8 * 22, 8, {1, 22, true}},   // the first run stops: the second's days are dropped
        {sorok(rovid, 4) + rossz + sorok(rovid, 3), 8 * 22, 8, {4, 4 * 22, true}},  // the second stops
        {sorok(tabos, 3) + sorok(rovid, 5), 8 * 22, 8, {7, 7 * 22, false}},  // tabs beside blanks
        {sorok(cr, 3) + sorok(rovid, 5), 200, 8, {5, 2 * 23 + 23 + 2 * 22, false}},  // CR LF beside LF, and beside CR LF
        {sorok(hosszu, 2) + sorok(rovid, 6), 200, 8, {6, 2 * 26 + 4 * 22, false}},  // a long number beside short ones
        {nap + sorok(rovid, 6), 200, 8, {6, n + 5 * 22, false}},  // labels and numbers of other lengths side by side
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(lathato(e.elol.substr(0, 60)) + ", kezdhet " + std::to_string(e.kezdhet) + ", " + std::to_string(e.db) + " days");
        const std::string puffer = e.elol + std::string(olvashato, '\0');
        const std::string_view elol(puffer.data(), e.elol.size());
        std::vector<Ucsi> napok(e.db);
        Cimketipp tipp, egyenkent_tipp;
        const Napsor ki = elol_napok(elol, e.kezdhet, napok, tipp);
        EXPECT_EQ(ki.napok, e.vart.napok);
        EXPECT_EQ(ki.hossz, e.vart.hossz);
        EXPECT_EQ(ki.megallt, e.vart.megallt);
        std::size_t hol = 0;
        for (std::size_t i = 0; i < ki.napok; ++i) {
            Ucsi egy{};
            const std::size_t h = elol_nap(elol.substr(hol), egy, egyenkent_tipp);
            ASSERT_NE(h, 0u) << "day " << i;
            const Ucsi& d = sorban(napok, ki, i);
            EXPECT_EQ(d.Datum.data(), egy.Datum.data()) << "day " << i;
            EXPECT_EQ(d.Datum, egy.Datum) << "day " << i;
            EXPECT_EQ(d.f, egy.f) << "day " << i;
            hol += h;
        }
        EXPECT_EQ(hol, ki.hossz);
        if (ki.megallt) {
            Ucsi egy{};
            EXPECT_EQ(elol_nap(elol.substr(hol), egy, egyenkent_tipp), 0u);
        }
    }
}

TEST(Sor, UresSor) {
    for (const std::string sor : {"", " ", "\t\r", " \v\f\r\n\t "}) {
        Ucsi nap{};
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
        Ucsi nap{};
        EXPECT_EQ(mindketto(sor, nap), Sorfajta::hibas) << sor;
    }
}

// The rules once more, as plainly as they can be said, for the comparison
// below: whitespace-separated tokens, a label and ten integers, each an
// optional sign and digits within the 32-bit range.
Sorfajta szabaly(std::string_view sor, Ucsi& nap) {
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
    nap.Datum = tokenek[0];
    for (std::size_t k = 0; k < termekszam; ++k) {
        std::string_view t = tokenek[1 + k];
        const bool neg = t[0] == '-';
        if (neg || t[0] == '+') t.remove_prefix(1);
        if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) return Sorfajta::hibas;
        std::uint64_t v;  // digits past its range are far past 2^31 too
        const auto [vege, hiba] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (hiba != std::errc{} || vege != t.data() + t.size()) return Sorfajta::hibas;
        if (v > (neg ? 2147483648u : 2147483647u)) return Sorfajta::hibas;
        nap.f[k] = static_cast<std::int32_t>(neg ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v));
    }
    return Sorfajta::nap;
}

// elemez against the rules above, and the fast parser against elemez, over
// generated lines: days built of tokens with whitespace between them (every
// whitespace byte, or blanks and tabs alone as the common shapes have),
// signs, digit runs of every length and, now and then, a byte just outside a
// class in place of one inside; and short lines of such bytes at random.
// Lengths cluster around the word of 8 bytes, the 64 past which the fast
// parser reads no word, its reserve of 80 and its limit of 128. What lies
// after the line in the reader's buffer is random too, and so is where the
// bytes read end (see egesz_hiba and vagott_hiba).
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
        static constexpr std::size_t celok[] = {7, 8, 9, 15, 16, 17, 62, 63, 64, 65, 79, 80, 81, 126, 127, 128, 129};
        return esely(3) ? g() % 136 : celok[g() % std::size(celok)];
    };
    const auto nap = [&] {
        // Half of them of the shapes the fast parser is for: separated by
        // blanks, tabs or both, no signs, up to seven digits.
        static const std::string elvalasztok[] = {" ", "\t", " \t"};
        const bool szokasos = esely(2);
        const std::string& elv = szokasos ? elvalasztok[g() % std::size(elvalasztok)] : feher;
        std::string s;
        if (esely(4)) s += egy(elv);
        for (std::size_t n = 1 + g() % 5; n > 0; --n) s += esely(8) ? egy(szelek) : static_cast<char>('a' + g() % 26);
        for (int t = 0, db = 9 + static_cast<int>(g() % 3); t < db; ++t) {
            for (std::size_t n = 1 + (esely(3) ? g() % 3 : 0); n > 0; --n) s += egy(elv);
            if (!szokasos && esely(6)) s += esely(2) ? '-' : '+';
            const std::size_t h = szokasos ? 1 + g() % 7 : esely(4) ? 1 + g() % 12 : 1 + g() % 8;
            for (std::size_t i = 0; i < h; ++i) s += esely(5) ? '9' : egy(jegyek);
            if (esely(25)) s[s.size() - 1 - g() % h] = egy(szelek);
        }
        // Filled towards a length at the edges, or all the way to it: more
        // whitespace, or a longer last token.
        const std::size_t cel = hosszak();
        const bool vegig = esely(2);
        while (s.size() < cel && (vegig || esely(2))) s += esely(2) ? egy(elv) : egy(jegyek);
        return s;
    };
    const auto zaj = [&] {
        std::string s(hosszak(), ' ');
        for (char& c : s) c = egy(szelek);
        return s;
    };
    int elteres = 0, napok = 0, gyorsak = 0;
    for (int i = 0; i < 400000 && elteres < 5; ++i) {
        const std::string sor = esely(4) ? zaj() : nap();
        Ucsi b{}, sz{};
        const Sorfajta f = elemez(sor, b);
        const Sorfajta r = szabaly(sor, sz);
        napok += f == Sorfajta::nap;
        if (f != r || (r == Sorfajta::nap && (b.Datum != sz.Datum || b.f != sz.f))) {
            ++elteres;
            ADD_FAILURE() << "elemez disagrees with the rules on \"" << lathato(sor) << '"';
        }
        std::string utana(g() % 90, ' '), tartalek(olvashato, ' ');
        for (char& c : utana) c = egy(szelek);
        for (char& c : tartalek) {
            do c = egy(szelek);
            while (c == '\n');
        }
        bool vette;
        std::string hiba = egesz_hiba(sor, utana, tartalek, vette);
        if (hiba.empty()) hiba = vagott_hiba(sor, g() % (sor.size() + 1), tartalek);
        gyorsak += vette;
        if (!hiba.empty()) {
            ++elteres;
            ADD_FAILURE() << "elol_nap " << hiba << " on \"" << lathato(sor) << "\" followed by \"" << lathato(utana) << '"';
        }
    }
    // The generator must really make days, and days the fast parser takes,
    // or the comparison proves little.
    EXPECT_GT(napok, 50000);
#ifndef MOSREL_BAJTONKENT
    EXPECT_GT(gyorsak, 50000);
#endif
}

}  // namespace
