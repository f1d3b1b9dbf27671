// Failures both programs must report the same way: a data file that cannot
// be opened or read, output that cannot be written, bad lines.
#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "futtato.hpp"

namespace {

struct Program {
    const char* nev;
    std::string ut;
    std::string fejlec;    // the file-name prompt
    std::string fajlhiba;  // the open-failure message
};

const Program programok[] = {
    {"Mosrel", MOSREL_PROGRAM, "K\xE9rj\xFCk a fajlnevet:\n", "Fajl Hiba\n"},
    {"Mosrel2", MOSREL2_PROGRAM, "kerem az adat fajlt:\n", "Fajl hiba\n"},
};

const std::string jo_nap = adatsor("a", mind(100));  // a day both programs list
const std::string arak = "\n1 1 1 1 1 1 1 1 1 1\n";  // ends the file name, then the prices

void PrintTo(const Program& p, std::ostream* os) { *os << p.nev; }

class Hibak : public testing::TestWithParam<Program> {};

TEST_P(Hibak, NemNyithatoFajl) {
    const Program& p = GetParam();
    const std::string fajl = ideiglenes_fajl(jo_nap);
    const std::string bemenetek[] = {
        "",                                      // console input ends before the name
        "nincs-ilyen-fajl" + arak,               // missing
        ideiglenes_mappa() + arak,               // a directory
        fajl + "/x" + arak,                      // a file taken as a folder
        std::string(300, 'n') + arak,            // a name too long for the system
        fajl + std::string("\0x", 2) + arak,     // a NUL byte must not cut the name to an existing file
    };
    for (const auto& be : bemenetek) {
        SCOPED_TRACE(be);
        const Futas f = futtat(p.ut, be);
        EXPECT_EQ(f.ki, p.fejlec);  // no price prompt
        EXPECT_EQ(f.hiba, p.fajlhiba);
        EXPECT_EQ(f.kod, 1);
    }
}

TEST_P(Hibak, OlvashatatlanFajl) {
    // Root may read anything, so this fixture proves nothing there.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root";
    const Program& p = GetParam();
    const std::string fajl = ideiglenes_fajl(jo_nap);
    ::chmod(fajl.c_str(), 0);
    const Futas f = futtat(p.ut, fajl + "\n");
    EXPECT_EQ(f.ki, p.fejlec);
    EXPECT_EQ(f.hiba, p.fajlhiba);
    EXPECT_EQ(f.kod, 1);
}

TEST_P(Hibak, FifoFolyamkentOlvashato) {
    // A writer started first; the program must read the FIFO to its end as
    // it would a file, with the same output.
    const Program& p = GetParam();
    const std::string fifo = ideiglenes_mappa() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string adat = jo_nap + "rossz\n" + jo_nap;
    const pid_t iro = ::fork();
    if (iro == 0) {
        ::alarm(60);  // never outlive a program that does not open the FIFO
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const bool ok = fd >= 0 && ::write(fd, adat.data(), adat.size()) == static_cast<ssize_t>(adat.size());
        ::_exit(ok ? 0 : 1);
    }
    const Futas f = futtat(p.ut, fifo + arak);
    int st = 0;
    ::waitpid(iro, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    const Futas fajlbol = futtat(p.ut, ideiglenes_fajl(adat) + arak);
    EXPECT_EQ(f.ki, fajlbol.ki);
    EXPECT_EQ(f.hiba, "Hibas sor: 2\n");
    EXPECT_EQ(f.kod, 0);
}

TEST_P(Hibak, OlvasasiHiba) {
    // Opens, then its first read fails: what was written stays, no summary follows.
    const Program& p = GetParam();
    const Futas f = futtat(p.ut, "/proc/self/mem" + arak);
    EXPECT_EQ(f.ki, p.fejlec + arkeresek());
    EXPECT_EQ(f.hiba, p.fajlhiba);
    EXPECT_EQ(f.kod, 1);
}

TEST_P(Hibak, IrasiHiba) {
    const Program& p = GetParam();
    for (Kimenet mod : {Kimenet::tele, Kimenet::zart}) {
        const Futas f = futtat(p.ut, ideiglenes_fajl(jo_nap) + arak, mod);
        EXPECT_EQ(f.hiba, "Irasi hiba\n");
        EXPECT_EQ(f.kod, 1);
    }
}

TEST_P(Hibak, TorottCsoCsendesenVegzodik) {
    // Like a program whose reader stopped early (| head): no message.
    const Program& p = GetParam();
    const Futas f = futtat(p.ut, ideiglenes_fajl(jo_nap) + arak, Kimenet::torott);
    EXPECT_EQ(f.hiba, "");
    EXPECT_EQ(f.kod, 128 + SIGPIPE);
}

TEST_P(Hibak, HibasSorHelyenJelenikMeg) {
    // With both streams in one file, the report of line 2 stands after the
    // first day's output and before the summary line.
    const Program& p = GetParam();
    const std::string be = ideiglenes_fajl(jo_nap + "rossz\n") + arak;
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
