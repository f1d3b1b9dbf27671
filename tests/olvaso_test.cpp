// The line reader on small files: line ends, long lines, read errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "ideiglenes.hpp"
#include "olvaso.hpp"
#include "sor.hpp"
#include "utf16.hpp"

namespace {

// Everything the reader hands out, one entry per call, ending with its last result.
std::vector<std::string> mind_kiolvas(const std::string& nev) {
    olvaso r;
    EXPECT_TRUE(r.nyit(nev));
    std::vector<std::string> ki;
    for (;;) {
        std::string_view s;
        const auto e = r.kovetkezo(s);
        switch (e) {
        case olvaso::sor: ki.push_back(std::to_string(r.sorszam()) + ":" + std::string(s)); continue;
        case olvaso::nemnap: ki.push_back(std::to_string(r.sorszam()) + ":nemnap"); continue;
        case olvaso::vege: ki.push_back("vege"); return ki;
        case olvaso::hiba: ki.push_back("hiba"); return ki;
        case olvaso::reszvege: ki.push_back("reszvege"); return ki;
        }
    }
}

using V = std::vector<std::string>;

TEST(Olvaso, Sorvegek) {
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("")), V{"vege"});
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("a\nb\n")), (V{"1:a", "2:b", "vege"}));
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("a\nb")), (V{"1:a", "2:b", "vege"}));
    // A carriage return before the line feed is part of the line ending.
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("\n\na\r\n\r\nb\r\r\nc\r")),
              (V{"1:", "2:", "3:a", "4:", "5:b\r", "6:c\r", "vege"}));
}

TEST(Olvaso, HosszuSor) {
    const std::string leghosszabb(olvaso::maxsor, 'x');
    const std::string tul(olvaso::maxsor + 1, 'y');
    // A line that ends one byte before the 128 KiB reads do, so that one
    // read ends with its carriage return and the next begins with its line feed.
    const std::string elotte(128 * 1024 - 2, 'e');
    const std::string teli(olvaso::maxsor + 128 * 1024, 't');
    const struct {
        std::string adat;
        V vart;
    } esetek[] = {
        {"a\n" + leghosszabb + "\nb\n", {"1:a", "2:" + leghosszabb, "3:b", "vege"}},
        {"a\n" + tul + "\nb\n" + tul + tul, {"1:a", "2:nemnap", "3:b", "4:nemnap", "vege"}},
        // The limit at the very start of the buffer, and at the end of the file.
        {leghosszabb + "\nb\n", {"1:" + leghosszabb, "2:b", "vege"}},
        {tul + "\nb\n", {"1:nemnap", "2:b", "vege"}},
        {leghosszabb, {"1:" + leghosszabb, "vege"}},
        {tul, {"1:nemnap", "vege"}},
        // The carriage return of a CR LF does not count towards the limit.
        {leghosszabb + "\r\nb\n", {"1:" + leghosszabb, "2:b", "vege"}},
        {elotte + "\n" + leghosszabb + "\r\nb\n", {"1:" + elotte, "2:" + leghosszabb, "3:b", "vege"}},
        {elotte + "\n" + leghosszabb + "\rb\n", {"1:" + elotte, "2:nemnap", "vege"}},
        {tul + "\r\nb\n", {"1:nemnap", "2:b", "vege"}},
        // Lines that fill the whole buffer, a longest line and a read
        // behind it, and more: the buffer must be emptied, not read on as
        // if the file had ended, and every skipped line counted.
        {"a\n" + teli + "\nb\n" + teli + "x\nc\n" + std::string(3 << 20, 'z') + "\nd\n",
         {"1:a", "2:nemnap", "3:b", "4:nemnap", "5:c", "6:nemnap", "7:d", "vege"}},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.adat.size());
        EXPECT_EQ(mind_kiolvas(ideiglenes_fajl(e.adat)), e.vart);
    }
}

TEST(Olvaso, Kodolasok) {
    // A file with a byte-order mark gives the lines of the same text saved
    // as UTF-8, the limit on a line's length counted in the text's bytes.
    const std::string leghosszabb(olvaso::maxsor - 2, 'x');
    const std::string szovegek[] = {
        "",
        "a\nb\n",
        "a\r\nb",
        "h\xC3\xA9tf\xC5\x91 \xE2\x82\xAC \xF0\x9D\x84\x9E\n\n\xEF\xBB\xBFz\n",  // two, three and four bytes; a mark inside
        std::string("\0\n\x7F", 3),
        "\xC3\xA9" + leghosszabb + "\r\nb\n",   // 1 MiB as text, 2 MiB as UTF-16
        "\xC3\xA9\xC3\xA9" + leghosszabb + "\nb\n",  // one byte over as text
    };
    for (const std::string& t : szovegek) {
        SCOPED_TRACE(t.substr(0, 40));
        const V vart = mind_kiolvas(ideiglenes_fajl(t));
        EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("\xEF\xBB\xBF" + t)), vart);
        EXPECT_EQ(mind_kiolvas(ideiglenes_fajl(utf16(t, true))), vart);
        EXPECT_EQ(mind_kiolvas(ideiglenes_fajl(utf16(t, false))), vart);
    }
    // Anything else is read byte for byte: a mark's first bytes alone, a
    // mark that is not at the start, a file of one byte.
    for (const std::string t : {"\xEF\xBB" "a\n", "\xFF" "a\n", "\xFE\n", "a\xFF\xFE" "b\n", "\xEF"}) {
        SCOPED_TRACE(t);
        V vart = {"1:" + t.substr(0, t.find('\n')), "vege"};
        EXPECT_EQ(mind_kiolvas(ideiglenes_fajl(t)), vart);
    }
}

TEST(Olvaso, HibasUtf16) {
    // A malformed UTF-16 sequence makes its line one that is skipped and
    // reported; the lines around it are read.
    const std::string a = std::string("a\0\n\0", 4), b = std::string("b\0", 2);
    const std::string magas("\x00\xD8", 2), alacsony("\x00\xDC", 2);
    const struct {
        std::string utana;  // after the mark and the line "a"
        V vart;
    } esetek[] = {
        {magas + b, {"1:a", "2:nemnap", "vege"}},                       // a first half before a letter
        {magas + std::string("\n\0", 2) + b, {"1:a", "2:nemnap", "3:b", "vege"}},  // before the line feed
        {alacsony + b, {"1:a", "2:nemnap", "vege"}},                    // a second half alone
        {b + magas, {"1:a", "2:nemnap", "vege"}},                       // a first half at the end
        {b + "x", {"1:a", "2:nemnap", "vege"}},                         // an odd last byte
        {magas + magas + alacsony, {"1:a", "2:nemnap", "vege"}},         // a first half, then a whole pair
        {magas + alacsony + b, {"1:a", "2:\xF0\x90\x80\x80" "b", "vege"}},  // a whole pair
    };
    for (const auto& e : esetek) {
        EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("\xFF\xFE" + a + e.utana)), e.vart);
    }
}

TEST(Olvaso, VeletlenUtf16) {
    // Random UTF-16 of few kinds of unit, halves of pairs among them, across
    // the blocks it is read in: each line as the same characters in UTF-8,
    // a line with a malformed sequence skipped.
    std::mt19937 g(22);
    const std::uint32_t egysegek[] = {'a', ' ', '\n', '\r', 0xE9, 0x20AC, 0xD83D, 0xDE00, 0xDC00};
    for (const bool le : {true, false}) {
        std::vector<std::uint32_t> u(300000);
        for (auto& x : u) x = egysegek[g() % std::size(egysegek)];
        std::string adat = le ? "\xFF\xFE" : "\xFE\xFF", szoveg;
        for (std::uint32_t x : u) {
            const char a = static_cast<char>(x & 0xFF), b = static_cast<char>(x >> 8);
            adat += le ? std::string{a, b} : std::string{b, a};
        }
        // The text, a malformed sequence as a byte no UTF-8 text holds.
        for (std::size_t i = 0; i < u.size(); ++i) {
            const std::uint32_t x = u[i];
            if (x == 0xD83D && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
                const std::uint32_t k = 0x10000 + ((x - 0xD800) << 10) + (u[++i] - 0xDC00);
                szoveg += {static_cast<char>(0xF0 | (k >> 18)), static_cast<char>(0x80 | ((k >> 12) & 0x3F)),
                           static_cast<char>(0x80 | ((k >> 6) & 0x3F)), static_cast<char>(0x80 | (k & 0x3F))};
            } else if (x >= 0xD800 && x < 0xE000) {
                szoveg += '\xFF';
            } else if (x < 0x80) {
                szoveg += static_cast<char>(x);
            } else if (x < 0x800) {
                szoveg += {static_cast<char>(0xC0 | (x >> 6)), static_cast<char>(0x80 | (x & 0x3F))};
            } else {
                szoveg += {static_cast<char>(0xE0 | (x >> 12)), static_cast<char>(0x80 | ((x >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (x & 0x3F))};
            }
        }
        V vart = mind_kiolvas(ideiglenes_fajl(szoveg));
        for (std::string& sor : vart) {
            if (sor.find('\xFF') != std::string::npos) sor = sor.substr(0, sor.find(':')) + ":nemnap";
        }
        EXPECT_EQ(mind_kiolvas(ideiglenes_fajl(adat)), vart);
    }
}

#ifndef _WIN32
TEST(Olvaso, KodolasCsobol) {
    // Through a pipe that hands over a byte at a time, the mark and every
    // character split across reads.
    const std::string t = "h\xC3\xA9tf\xC5\x91 \xF0\x9D\x84\x9E\r\nb\n";
    for (const std::string& adat : {"\xEF\xBB\xBF" + t, utf16(t, true), utf16(t, false), std::string("\xEF\xBB") + "x\n"}) {
        int cso[2];
        ASSERT_EQ(::pipe(cso), 0);
        std::thread iro([&adat, fd = cso[1]] {
            for (char c : adat) {
                if (::write(fd, &c, 1) != 1) break;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ::close(fd);
        });
        const V ki = mind_kiolvas("/dev/fd/" + std::to_string(cso[0]));
        iro.join();
        ::close(cso[0]);
        EXPECT_EQ(ki, adat.starts_with("\xEF\xBB" "x") ? (V{"1:\xEF\xBBx", "vege"}) : mind_kiolvas(ideiglenes_fajl(t)));
    }
}
#endif

TEST(Olvaso, SokBlokk) {
    // Lines that straddle the block boundaries come out whole and in order.
    std::string adat;
    V vart;
    for (int i = 1; i <= 300000; ++i) {
        const std::string s = std::string(static_cast<std::size_t>(i % 23), 'k') + std::to_string(i);
        adat += s + "\n";
        vart.push_back(std::to_string(i) + ":" + s);
    }
    vart.push_back("vege");
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl(adat)), vart);
}

// The lines as the programs read them, one entry per line: its number, its
// bytes and elemez's verdict, ending with the reader's last result. With
// `gyors`, a line that the fast parser takes at the front of elol() is
// handed out by atvesz instead, and counted in `vett`, and in `szoveg_nem`
// when it can be no day.
V napok(olvaso& r, bool gyors, int& vett, int& szoveg_nem) {
    V ki;
    const auto leir = [&](std::string_view sor, Sorfajta f, const Ucsi& nap) {
        std::string s = std::to_string(r.sorszam()) + ":" + std::string(sor) + ":";
        if (f != Sorfajta::nap) return s + (f == Sorfajta::ures ? "ures" : "hibas");
        s += nap.Datum;
        for (std::int32_t d : nap.f) s += ' ' + std::to_string(d);
        return s;
    };
    for (;;) {
        Ucsi nap{};
        if (gyors) {
            const std::string_view elol = r.elol();
            if (const std::size_t n = elol_nap(elol, nap)) {
                std::string_view sor = elol.substr(0, n - 1);
                if (sor.ends_with('\r')) sor.remove_suffix(1);
                ++vett;
                if (r.atvesz(n)) {
                    ki.push_back(leir(sor, Sorfajta::nap, nap));
                } else {
                    ++szoveg_nem;
                    ki.push_back(std::to_string(r.sorszam()) + ":nemnap");
                }
                continue;
            }
        }
        std::string_view s;
        switch (r.kovetkezo(s)) {
        case olvaso::sor: ki.push_back(leir(s, elemez(s, nap), nap)); continue;
        case olvaso::nemnap: ki.push_back(std::to_string(r.sorszam()) + ":nemnap"); continue;
        case olvaso::vege: ki.push_back("vege"); return ki;
        case olvaso::hiba: ki.push_back("hiba"); return ki;
        case olvaso::reszvege: ki.push_back("reszvege"); return ki;
        }
    }
}

// The same entries, or the first that differs.
testing::AssertionResult ugyanaz(const V& ki, const V& vart) {
    for (std::size_t i = 0; i < std::min(ki.size(), vart.size()); ++i) {
        if (ki[i] != vart[i])
            return testing::AssertionFailure() << "entry " << i << ": \"" << ki[i].substr(0, 200) << "\" for \""
                                               << vart[i].substr(0, 200) << '"';
    }
    if (ki.size() != vart.size()) return testing::AssertionFailure() << ki.size() << " entries for " << vart.size();
    return testing::AssertionSuccess();
}

TEST(Olvaso, GyorsanIsUgyanazt) {
    // Days of the common shapes, LF and CR LF, blank and malformed lines,
    // days longer than the fast parser takes, a line longer than a block
    // and a last line without a line feed, across many blocks.
    std::string adat;
    for (int i = 0; i < 30000; ++i) {
        std::string sor = "d" + std::to_string(i);
        for (int k = 0; k < 10; ++k) {
            sor += i % 5 == 0 ? "\t" : i % 11 == 0 ? "  " : " ";
            sor += std::to_string((i * 37 + k * 101) % (k == 3 && i % 2 == 0 ? 10000000 : 1000));
        }
        if (i % 97 == 0) sor = i % 2 == 0 ? "" : " \t";
        if (i % 89 == 0) sor = "d 1 2 3 4 5 6 7 8 9";
        if (i % 1000 == 0) sor += std::string(130, ' ');
        if (i == 12345) sor = std::string(200 << 10, 'x');
        adat += sor + (i % 7 == 0 ? "\r\n" : "\n");
    }
    adat += "v 1 2 3 4 5 6 7 8 9 10";
    // The same as UTF-16, with a day whose label is a lone half of a pair:
    // a line that can be no day, though the fast parser reads one.
    const std::string utf = utf16("a 1 2 3 4 5 6 7 8 9 10\r\n", true) + std::string("\x00\xD8", 2) +
                            utf16(" 1 2 3 4 5 6 7 8 9 10\nb 1 2 3 4 5 6 7 8 9 10\n", true).substr(2);
    for (const std::string* t : {static_cast<const std::string*>(&adat), &utf}) {
        SCOPED_TRACE(t == &utf ? "UTF-16" : "UTF-8");
        const std::string nev = ideiglenes_fajl(*t);
        int vett = 0, szoveg_nem = 0;
        olvaso a, b;
        ASSERT_TRUE(a.nyit(nev));
        ASSERT_TRUE(b.nyit(nev));
        const V vart = napok(a, false, vett, szoveg_nem);
        EXPECT_TRUE(ugyanaz(napok(b, true, vett, szoveg_nem), vart));
#ifndef MOSREL_BAJTONKENT
        // The first line comes before anything is read: kovetkezo's.
        EXPECT_GT(vett, t == &utf ? 1 : 25000);
        EXPECT_EQ(szoveg_nem, t == &utf ? 1 : 0);
#endif
    }
    // Stretches of the file read by position, as the threads read them, the
    // fast parser stopping at a stretch's end as kovetkezo does.
    const std::string nev = ideiglenes_fajl(adat);
    olvaso f;
    ASSERT_TRUE(f.nyit(nev));
    const std::uint64_t hatarok[] = {0, 1000, 131071, 131072, 400000, 650000, adat.size()};
    for (std::size_t i = 0; i + 1 < std::size(hatarok); ++i) {
        SCOPED_TRACE(hatarok[i]);
        int vett = 0, szoveg_nem = 0;
        olvaso a, b;
        ASSERT_EQ(a.resz(f.leiro(), hatarok[i], hatarok[i + 1]), olvaso::sor);
        ASSERT_EQ(b.resz(f.leiro(), hatarok[i], hatarok[i + 1]), olvaso::sor);
        EXPECT_TRUE(ugyanaz(napok(b, true, vett, szoveg_nem), napok(a, false, vett, szoveg_nem)));
    }
}

TEST(Olvaso, NemNyithato) {
    olvaso r;
    EXPECT_FALSE(r.nyit(""));
    EXPECT_FALSE(r.nyit(ideiglenes_mappa()));
    EXPECT_FALSE(r.nyit(ideiglenes_fajl("a") + "/x"));
    EXPECT_FALSE(r.nyit(std::string(300, 'n')));
    EXPECT_FALSE(r.nyit(ideiglenes_fajl("a") + std::string("\0x", 2)));
}

TEST(Olvaso, Fajlmeret) {
    // Only a regular file has a size that the chunks on threads may split.
    olvaso r;
    ASSERT_TRUE(r.nyit(ideiglenes_fajl("12345")));
    EXPECT_EQ(r.fajlmeret(), 5);
#ifndef _WIN32
    ASSERT_TRUE(r.nyit("/dev/null"));
    EXPECT_EQ(r.fajlmeret(), -1);
#endif
    r.zar();
    EXPECT_EQ(r.fajlmeret(), -1);
}

TEST(Olvaso, Resz) {
    // The lines that start in a stretch, numbered from its start; a line
    // that the stretch's start falls inside is the previous stretch's.
    const std::string adat = "aa\nbb\ncc\r\ndd";
    const std::string nev = ideiglenes_fajl(adat);
    olvaso f;
    ASSERT_TRUE(f.nyit(nev));
    const struct {
        std::uint64_t kezdet, hatar;
        V vart;
    } esetek[] = {
        {0, 3, {"1:aa", "reszvege"}},          // a line ending just before the limit
        {0, 4, {"1:aa", "2:bb", "reszvege"}},  // one starting just before it, read to its end
        {1, 3, {"reszvege"}},                  // inside the first line: nothing starts here
        {3, 4, {"1:bb", "reszvege"}},          // a stretch beginning at a line's start
        {4, 12, {"1:cc", "2:dd", "vege"}},     // to the end of the file, CR LF and no LF
        {13, 99, {"vege"}},                    // inside the last line
        {99, 199, {"vege"}},                   // past the end
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(std::to_string(e.kezdet) + "-" + std::to_string(e.hatar));
        olvaso r;
        V ki;
        if (r.resz(f.leiro(), e.kezdet, e.hatar) == olvaso::sor) {
            for (;;) {
                std::string_view s;
                const auto x = r.kovetkezo(s);
                if (x != olvaso::sor) {
                    ki.push_back(x == olvaso::vege ? "vege" : x == olvaso::reszvege ? "reszvege" : "mas");
                    break;
                }
                ki.push_back(std::to_string(r.sorszam()) + ":" + std::string(s));
            }
        } else {
            ki.push_back(r.resz(f.leiro(), e.kezdet, e.hatar) == olvaso::vege ? "vege" : "reszvege");
        }
        EXPECT_EQ(ki, e.vart);
    }
}

// A stretch's end inside lines of every size: the stretch reads on to the
// end of the line it falls in, read in pieces past its end, and the
// stretch from there to past the file's end, as the last chunk's runs,
// hands out the rest of what the whole file does.
TEST(Olvaso, ReszVegeSorokban) {
    const std::string leghosszabb(olvaso::maxsor, 'x');
    const std::string adat = "a\n" + std::string(5000, 'p') + "\n" + std::string(300000, 'q') + "\r\n" + leghosszabb +
                             "\r\n" + std::string(olvaso::maxsor + 1, 'y') + "\nb\n" + leghosszabb;
    const std::string nev = ideiglenes_fajl(adat);
    olvaso f;
    ASSERT_TRUE(f.nyit(nev));
    const V egesz = mind_kiolvas(nev);  // numbered from 1, ending in "vege"
    // The entries of a stretch, numbered from `elso` on as in the whole file.
    const auto resz = [&](std::uint64_t kezdet, std::uint64_t hatar, std::size_t elso) {
        olvaso r;
        V ki;
        for (auto e = r.resz(f.leiro(), kezdet, hatar);;) {
            std::string_view s;
            if (e == olvaso::sor) e = r.kovetkezo(s);
            if (e == olvaso::sor || e == olvaso::nemnap) {
                ki.push_back(std::to_string(elso + r.sorszam()) + ":" + (e == olvaso::sor ? std::string(s) : "nemnap"));
                e = olvaso::sor;
                continue;
            }
            ki.push_back(e == olvaso::vege ? "vege" : e == olvaso::reszvege ? "reszvege" : "hiba");
            return ki;
        }
    };
    for (std::size_t sor = 0, eleje = 0; eleje < adat.size(); ++sor) {
        const std::size_t vege = std::min(adat.find('\n', eleje), adat.size() - 1);
        for (const std::size_t vag : {eleje + 1, (eleje + vege) / 2 + 1, vege}) {
            if (vag <= eleje || vag > vege) continue;
            SCOPED_TRACE("a stretch ending at " + std::to_string(vag) + ", in line " + std::to_string(sor + 1));
            V elott(egesz.begin(), egesz.begin() + static_cast<std::ptrdiff_t>(sor + 1));
            elott.push_back(sor + 2 == egesz.size() ? "vege" : "reszvege");  // the file ends in the last line
            EXPECT_TRUE(ugyanaz(resz(0, vag, 0), elott));
            EXPECT_TRUE(ugyanaz(resz(vag, adat.size() + 1, sor + 1), V(egesz.begin() + static_cast<std::ptrdiff_t>(sor + 1), egesz.end())));
        }
        eleje = vege + 1;
    }
}

TEST(Olvaso, OlvasasiHiba) {
    // /proc/self/mem opens, but reading from its start fails.
    if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem on this system";
    EXPECT_EQ(mind_kiolvas("/proc/self/mem"), V{"hiba"});
}

}  // namespace
