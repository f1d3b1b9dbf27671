// Failures both programs must report the same way: a data file that cannot
// be opened or read, output that cannot be written, bad lines.
#include <gtest/gtest.h>

#include <csignal>

#include "futtato.hpp"

namespace {

struct Program {
    const char* nev;
    std::string ut;
    std::string fejlec;    // the file-name prompt
    std::string fajlhiba;  // the open-failure message
    std::string jo_nap;    // a data line both programs list
};

const Program programok[] = {
    {"Mosrel", MOSREL_PROGRAM, "K\xE9rj\xFCk a fajlnevet:\n", "Fajl Hiba\n", adatsor("a", mind(100))},
    {"Mosrel2", MOSREL2_PROGRAM, "kerem az adat fajlt:\n", "Fajl hiba\n", adatsor("a", mind(100))},
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.nev; }

class Hibak : public testing::TestWithParam<Program> {};

TEST_P(Hibak, NemNyithatoFajl) {
    const Program& p = GetParam();
    const std::string fajl = ideiglenes_fajl(p.jo_nap);
    const std::string nevek[] = {
        "",                                      // console input ends before the name
        "nincs-ilyen-fajl\n",                    // missing
        ideiglenes_mappa() + "\n",               // a directory
        fajl + "/x\n",                           // a file taken as a folder
        std::string(300, 'n') + "\n",            // a name too long for the system
        fajl + std::string("\0x\n", 3),          // a NUL byte must not cut the name to an existing file
    };
    for (const auto& nev : nevek) {
        SCOPED_TRACE(nev);
        const Futas f = futtat(p.ut, nev + "1 1 1 1 1 1 1 1 1 1\n");
        EXPECT_EQ(f.ki, p.fejlec);  // no price prompt
        EXPECT_EQ(f.hiba, p.fajlhiba);
        EXPECT_EQ(f.kod, 1);
    }
}

TEST_P(Hibak, OlvasasiHiba) {
    // Opens, then its first read fails: what was written stays, no summary follows.
    const Program& p = GetParam();
    const Futas f = futtat(p.ut, "/proc/self/mem\n1 1 1 1 1 1 1 1 1 1\n");
    EXPECT_EQ(f.ki, p.fejlec + arkeresek());
    EXPECT_EQ(f.hiba, p.fajlhiba);
    EXPECT_EQ(f.kod, 1);
}

TEST_P(Hibak, IrasiHiba) {
    const Program& p = GetParam();
    for (Kimenet mod : {Kimenet::tele, Kimenet::zart}) {
        const Futas f = futtat(p.ut, ideiglenes_fajl(p.jo_nap) + "\n1 1 1 1 1 1 1 1 1 1\n", mod);
        EXPECT_EQ(f.hiba, "Irasi hiba\n");
        EXPECT_EQ(f.kod, 1);
    }
}

TEST_P(Hibak, TorottCsoCsendesenVegzodik) {
    // Like a program whose reader stopped early (| head): no message.
    const Program& p = GetParam();
    const Futas f = futtat(p.ut, ideiglenes_fajl(p.jo_nap) + "\n1 1 1 1 1 1 1 1 1 1\n", Kimenet::torott);
    EXPECT_EQ(f.hiba, "");
    EXPECT_EQ(f.kod, 128 + SIGPIPE);
}

TEST_P(Hibak, HibasSorHelyenJelenikMeg) {
    // With both streams in one file, the report of line 2 stands after the
    // first day's output and before the summary line.
    const Program& p = GetParam();
    const std::string be = ideiglenes_fajl(p.jo_nap + "rossz\n") + "\n1 1 1 1 1 1 1 1 1 1\n";
    const Futas kulon = futtat(p.ut, be);
    const Futas egyutt = futtat(p.ut, be, Kimenet::egyutt);
    ASSERT_EQ(kulon.hiba, "Hibas sor: 2\n");
    std::string vart = kulon.ki;
    vart.insert(vart.rfind('\n', vart.size() - 2) + 1, kulon.hiba);
    EXPECT_EQ(egyutt.ki, vart);
    EXPECT_EQ(egyutt.kod, 0);
}

INSTANTIATE_TEST_SUITE_P(Mindketto, Hibak, testing::ValuesIn(programok),
                         [](const auto& i) { return std::string(i.param.nev); });

}  // namespace
