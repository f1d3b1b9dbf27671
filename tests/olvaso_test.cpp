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

TEST(Olvaso, OlvasasiHiba) {
    // /proc/self/mem opens, but reading from its start fails.
    if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem on this system";
    EXPECT_EQ(mind_kiolvas("/proc/self/mem"), V{"hiba"});
}

}  // namespace
