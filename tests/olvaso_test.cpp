// The line reader on small files: line ends, long lines, read errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ideiglenes.hpp"
#include "olvaso.hpp"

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
        case olvaso::hosszu: ki.push_back(std::to_string(r.sorszam()) + ":hosszu"); continue;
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
        {"a\n" + tul + "\nb\n" + tul + tul, {"1:a", "2:hosszu", "3:b", "4:hosszu", "vege"}},
        // The limit at the very start of the buffer, and at the end of the file.
        {leghosszabb + "\nb\n", {"1:" + leghosszabb, "2:b", "vege"}},
        {tul + "\nb\n", {"1:hosszu", "2:b", "vege"}},
        {leghosszabb, {"1:" + leghosszabb, "vege"}},
        {tul, {"1:hosszu", "vege"}},
        // The carriage return of a CR LF does not count towards the limit.
        {leghosszabb + "\r\nb\n", {"1:" + leghosszabb, "2:b", "vege"}},
        {elotte + "\n" + leghosszabb + "\r\nb\n", {"1:" + elotte, "2:" + leghosszabb, "3:b", "vege"}},
        {elotte + "\n" + leghosszabb + "\rb\n", {"1:" + elotte, "2:hosszu", "vege"}},
        {tul + "\r\nb\n", {"1:hosszu", "2:b", "vege"}},
        // Lines that fill the whole buffer, a longest line and a read
        // behind it, and more: the buffer must be emptied, not read on as
        // if the file had ended, and every skipped line counted.
        {"a\n" + teli + "\nb\n" + teli + "x\nc\n" + std::string(3 << 20, 'z') + "\nd\n",
         {"1:a", "2:hosszu", "3:b", "4:hosszu", "5:c", "6:hosszu", "7:d", "vege"}},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.adat.size());
        EXPECT_EQ(mind_kiolvas(ideiglenes_fajl(e.adat)), e.vart);
    }
}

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

TEST(Olvaso, NemNyithato) {
    olvaso r;
    EXPECT_FALSE(r.nyit(""));
    EXPECT_FALSE(r.nyit(ideiglenes_mappa()));
    EXPECT_FALSE(r.nyit(ideiglenes_fajl("a") + "/x"));
    EXPECT_FALSE(r.nyit(std::string(300, 'n')));
    EXPECT_FALSE(r.nyit(ideiglenes_fajl("a") + std::string("\0x", 2)));
}

TEST(Olvaso, Fajlmeret) {
    // Only a regular file has a size that the reading ahead may split.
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

TEST(Olvaso, OlvasasiHiba) {
    // /proc/self/mem opens, but reading from its start fails.
    if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem on this system";
    EXPECT_EQ(mind_kiolvas("/proc/self/mem"), V{"hiba"});
}

}  // namespace
