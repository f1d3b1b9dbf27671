// The line reader on small files: line ends, long lines, read errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "futtato.hpp"
#include "olvaso.hpp"

namespace {

// Everything the reader hands out, one entry per call, ending with its last result.
std::vector<std::string> mind_kiolvas(const std::string& nev) {
    olvaso r;
    EXPECT_TRUE(r.nyit(nev.c_str()));
    std::vector<std::string> ki;
    for (;;) {
        std::string_view s;
        const auto e = r.kovetkezo(s);
        switch (e) {
        case olvaso::sor: ki.push_back(std::to_string(r.sorszam()) + ":" + std::string(s)); continue;
        case olvaso::hosszu: ki.push_back(std::to_string(r.sorszam()) + ":hosszu"); continue;
        case olvaso::vege: ki.push_back("vege"); return ki;
        case olvaso::hiba: ki.push_back("hiba"); return ki;
        }
    }
}

using V = std::vector<std::string>;

TEST(Olvaso, Sorvegek) {
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("")), V{"vege"});
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("a\nb\n")), (V{"1:a", "2:b", "vege"}));
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("a\nb")), (V{"1:a", "2:b", "vege"}));
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("\n\na\r\n")), (V{"1:", "2:", "3:a\r", "vege"}));
}

TEST(Olvaso, HosszuSor) {
    const std::string leghosszabb(olvaso::maxsor, 'x');
    const std::string tul(olvaso::maxsor + 1, 'y');
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("a\n" + leghosszabb + "\nb\n")),
              (V{"1:a", "2:" + leghosszabb, "3:b", "vege"}));
    EXPECT_EQ(mind_kiolvas(ideiglenes_fajl("a\n" + tul + "\nb\n" + tul + tul)),
              (V{"1:a", "2:hosszu", "3:b", "4:hosszu", "vege"}));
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
    EXPECT_FALSE(r.nyit(ideiglenes_mappa().c_str()));
    EXPECT_FALSE(r.nyit((ideiglenes_fajl("a") + "/x").c_str()));
    EXPECT_FALSE(r.nyit(std::string(300, 'n').c_str()));
}

TEST(Olvaso, OlvasasiHiba) {
    // /proc/self/mem opens, but reading from its start fails.
    EXPECT_EQ(mind_kiolvas("/proc/self/mem"), V{"hiba"});
}

}  // namespace
