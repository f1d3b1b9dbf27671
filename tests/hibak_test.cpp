// Failures both programs must report the same way: a data file that cannot
// be opened or read, output that cannot be written, bad lines.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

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

// A run that found its data file could not be opened: the file-name prompt
// and no price prompt, the open-failure message, status 1.
void nem_nyilt(const Program& p, const Futas& f) {
    EXPECT_EQ(f.ki, sv(p.fejlec));
    EXPECT_EQ(f.hiba, sv(p.fajlhiba));
    EXPECT_EQ(f.kod, 1);
}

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
        nem_nyilt(p, f);
    }
}

TEST_P(Hibak, FajlnevHatara) {
    if (windowson) GTEST_SKIP() << "the limit for a name on Windows is 260 bytes, not 4096";
    // A name is read up to the system's limit of 4096 bytes with its NUL:
    // 4095 bytes (slashes in front of a real file's path) still open, 4096
    // never can. A name cut at the limit must not open the file it begins with.
    const Program& p = GetParam();
    const std::string fajl = ideiglenes_fajl(jo_nap);
    const std::string leghosszabb = std::string(4095 - fajl.size(), '/') + fajl;
    const Futas jo = futtat(p.ut, leghosszabb + arak);
    EXPECT_EQ(jo.kod, 0);
    EXPECT_EQ(jo.hiba, "");
    for (const std::string& nev : {"/" + leghosszabb, leghosszabb + "x"}) {
        const Futas f = futtat(p.ut, nev + arak);
        nem_nyilt(p, f);
    }
}

TEST_P(Hibak, VegtelenBemenetKorlatosMemoriaval) {
    if (windowson) GTEST_SKIP() << "the peak memory of a program under wine is wine's";
    // Console input without whitespace: the name stops growing at the
    // limit, a price's digits are never held; peak memory stays flat.
    const Program& p = GetParam();
    const std::string sok = ideiglenes_nagy_fajl(48 << 20, '9');
    const Futas nev = futtat_fajlbol(p.ut, sok);
    nem_nyilt(p, nev);
    // The same digits as the first price, after a file name.
    const std::string be = ideiglenes_fajl(ideiglenes_fajl(jo_nap) + "\n");
    std::ofstream(be, std::ios::app | std::ios::binary) << std::ifstream(sok, std::ios::binary).rdbuf();
    const Futas ar = futtat_fajlbol(p.ut, be);
    EXPECT_EQ(ar.hiba, "");
    EXPECT_EQ(ar.kod, 0);
    if (!std::getenv("MOSREL_ELOTAG")) {  // under valgrind the figure is valgrind's
        EXPECT_LT(nev.csucs_kib, 24 * 1024);
        EXPECT_LT(ar.csucs_kib, 24 * 1024);
    }
}

TEST_P(Hibak, AdatfajlAKimenet) {
    // wine cannot describe a standard handle inherited from a POSIX parent,
    // so the check has nothing to compare there, and the run would not end.
    if (windowson) GTEST_SKIP() << "wine cannot tell which file an inherited standard handle writes to";
    // A data file that is also where the output goes would read back its own
    // reports without end: it is refused like one that cannot be opened.
    const Program& p = GetParam();
    const std::string adat = jo_nap + "rossz\n";
    for (Kimenet mod : {Kimenet::hozzafuz, Kimenet::hiba_hozzafuz, Kimenet::ki_hozzafuz}) {
        SCOPED_TRACE(static_cast<int>(mod));
        const std::string fajl = ideiglenes_fajl(adat);
        const Futas f = futtat(p.ut, fajl + arak, {.mod = mod, .cel = fajl});
        EXPECT_EQ(f.kod, 1);
        switch (mod) {
        case Kimenet::hozzafuz: EXPECT_EQ(beolvasott(fajl), adat + sv(p.fejlec + p.fajlhiba)); break;
        case Kimenet::ki_hozzafuz:  // standard output alone is enough
            EXPECT_EQ(beolvasott(fajl), adat + sv(p.fejlec));
            EXPECT_EQ(f.hiba, sv(p.fajlhiba));
            break;
        default:
            EXPECT_EQ(f.ki, sv(p.fejlec));
            EXPECT_EQ(beolvasott(fajl), adat + sv(p.fajlhiba));
        }
    }
}

TEST_P(Hibak, AdatfajlASajatCso) {
    if (windowson) GTEST_SKIP() << "/dev/stdout and /proc/self/fd are POSIX's";
    // The program's own output pipe as the data file reads back its prompts
    // and then waits for ever on a pipe it holds open itself: refused. A
    // character device is never the output in that sense: /dev/null as both
    // holds no line and the run ends normally.
    const Program& p = GetParam();
    const struct {
        const char* ved;
        std::string nev;
        Kimenet mod;
        bool elutasit;
    } esetek[] = {
        {"standard output's pipe read back", "/dev/stdout", Kimenet::cso, true},
        {"standard error's pipe read back", "/proc/self/fd/2", Kimenet::hiba_torott, true},
        {"/dev/null refused because it is the output", "/dev/null", Kimenet::null, false},
        {"standard output's /dev/null refused", "/dev/stdout", Kimenet::null, false},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.ved);
        const Futas f = futtat(p.ut, e.nev + arak, {.mod = e.mod});
        if (e.elutasit) {
            EXPECT_EQ(f.kod, 1);
            EXPECT_EQ(f.ki.substr(0, p.fejlec.size()), p.fejlec);
            EXPECT_EQ(f.ki.find("earat"), std::string::npos);
            if (e.mod != Kimenet::hiba_torott) {
                EXPECT_EQ(f.hiba, p.fajlhiba);
            }
        } else {
            EXPECT_EQ(f.kod, 0);
            EXPECT_EQ(f.hiba, "");
        }
    }
}

TEST_P(Hibak, HibakimenetNemAllitjaMeg) {
    // A standard error that cannot be written costs nothing on standard
    // output and does not change the exit status.
    const Program& p = GetParam();
    const std::string be = ideiglenes_fajl(jo_nap + "rossz\n" + jo_nap) + arak;
    const Futas rendes = futtat(p.ut, be);
    ASSERT_EQ(rendes.hiba, sv("Hibas sor: 2\n"));
    for (Kimenet mod : {Kimenet::hiba_tele, Kimenet::hiba_zart, Kimenet::hiba_torott, Kimenet::hiba_torott_jelzessel}) {
        SCOPED_TRACE(static_cast<int>(mod));
        // valgrind itself will not start without a standard error.
        if (mod == Kimenet::hiba_zart && std::getenv("MOSREL_ELOTAG")) continue;
        const Futas f = futtat(p.ut, be, {.mod = mod});
        EXPECT_EQ(f.ki, rendes.ki);
        EXPECT_EQ(f.kod, 0);
    }
}

TEST_P(Hibak, OlvashatatlanFajl) {
    if (windowson) GTEST_SKIP() << "file modes are POSIX's";
    // Root may read anything, so this fixture proves nothing there.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root";
    const Program& p = GetParam();
    const std::string fajl = ideiglenes_fajl(jo_nap);
    ::chmod(fajl.c_str(), 0);
    const Futas f = futtat(p.ut, fajl + "\n");
    nem_nyilt(p, f);
}

TEST_P(Hibak, FifoFolyamkentOlvashato) {
    if (windowson) GTEST_SKIP() << "a FIFO is POSIX's";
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
    EXPECT_EQ(f.hiba, sv("Hibas sor: 2\n"));
    EXPECT_EQ(f.kod, 0);
}

TEST_P(Hibak, OlvasasiHiba) {
    if (windowson) GTEST_SKIP() << "/proc/self/mem is Linux's";
    // Opens, then its first read fails: what was written stays, no summary follows.
    const Program& p = GetParam();
    const Futas f = futtat(p.ut, "/proc/self/mem" + arak);
    EXPECT_EQ(f.ki, sv(p.fejlec + arkeresek()));
    EXPECT_EQ(f.hiba, sv(p.fajlhiba));
    EXPECT_EQ(f.kod, 1);
}

TEST_P(Hibak, IrasiHiba) {
    const Program& p = GetParam();
    const std::string be = ideiglenes_fajl(jo_nap) + arak;
    for (Kimenet mod : {Kimenet::tele, Kimenet::zart}) {
        const Futas f = futtat(p.ut, be, {.mod = mod});
        EXPECT_EQ(f.hiba, sv("Irasi hiba\n"));
        EXPECT_EQ(f.kod, 1);
    }
    // A file-size limit two bytes short of the output ends the last write
    // short: that is a failed write too, not a complete run.
    const std::string teljes = futtat(p.ut, be).ki;
    const Futas f = futtat(p.ut, be, {.mod = Kimenet::korlatos, .korlat = static_cast<long long>(teljes.size()) - 2});
    EXPECT_EQ(f.ki, teljes.substr(0, teljes.size() - 2));
    EXPECT_EQ(f.hiba, sv("Irasi hiba\n"));
    EXPECT_EQ(f.kod, 1);
}

TEST_P(Hibak, TorottCsoCsendesenVegzodik) {
    // Like a program whose reader stopped early (| head): no message,
    // whether the caller ignored SIGPIPE or blocked it.
    const Program& p = GetParam();
    for (Kimenet mod : {Kimenet::torott, Kimenet::torott_blokkolt}) {
        SCOPED_TRACE(static_cast<int>(mod));
        const Futas f = futtat(p.ut, ideiglenes_fajl(jo_nap) + arak, {.mod = mod});
        EXPECT_EQ(f.hiba, "");
        EXPECT_EQ(f.kod, 128 + SIGPIPE);
    }
}

TEST_P(Hibak, NemBlokkoloKimenet) {
    if (windowson) GTEST_SKIP() << "O_NONBLOCK is POSIX's";
    // Standard output made non-blocking by whoever shares it: a full pipe
    // answers "try again", and the program must wait, not give up. Every
    // line after the prompts is 6 bytes, so once fewer than 6 are free the
    // next write meets a full pipe.
    const Program& p = GetParam();
    std::string adat;
    for (int i = 0; i < 3000; ++i) adat += adatsor("abcde", mind(100));
    const std::string be = ideiglenes_fajl(adat) + arak;
    const Futas rendes = futtat(p.ut, be);
    ASSERT_GT(rendes.ki.size(), std::size_t{4 * 4096});
    const Futas f = futtat(p.ut, be, {.mod = Kimenet::cso_nemblokkolo, .korlat = 6});
    EXPECT_EQ(f.hiba, "");
    EXPECT_EQ(f.kod, 0);
    EXPECT_TRUE(f.ki == rendes.ki) << f.ki.size() << " bytes of " << rendes.ki.size();
}

TEST_P(Hibak, HibasSorHelyenJelenikMeg) {
    // With both streams in one file, the report of line 2 stands after the
    // first day's output and before the summary line.
    const Program& p = GetParam();
    const std::string be = ideiglenes_fajl(jo_nap + "rossz\n") + arak;
    const Futas kulon = futtat(p.ut, be);
    const Futas egyutt = futtat(p.ut, be, {.mod = Kimenet::egyutt});
    ASSERT_EQ(kulon.hiba, sv("Hibas sor: 2\n"));
    std::string vart = kulon.ki;
    vart.insert(vart.rfind('\n', vart.size() - 2) + 1, kulon.hiba);
    EXPECT_EQ(egyutt.ki, vart);
    EXPECT_EQ(egyutt.kod, 0);
}

TEST_P(Hibak, Parancssor) {
    // The options answer without reading the console; a wrong argument is a
    // usage error. Console input is given, so that reading it would show.
    const Program& p = GetParam();
    const std::string nev = p.nev;
    const std::string be = ideiglenes_fajl(jo_nap) + arak;
    const struct {
        std::vector<std::string> arg;
        int kod;
        std::string ki;  // its start, when hiba is empty; else all of it
        std::string hiba;
    } esetek[] = {
        {{"--help"}, 0, sv("usage: " + nev + " [--help | --version]\n\n"), ""},
        {{"--version"}, 0, sv(nev + " " MOSREL_VERZIO "\n"), ""},
        {{"-x"}, 2, "", sv("usage: " + nev + " [--help | --version]\n")},
        {{"--help", "--version"}, 2, "", sv("usage: " + nev + " [--help | --version]\n")},
        {{""}, 2, "", sv("usage: " + nev + " [--help | --version]\n")},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.arg[0]);
        const Futas f = futtat(p.ut, be, {.arg = e.arg});
        EXPECT_EQ(f.kod, e.kod);
        EXPECT_EQ(f.hiba, e.hiba);
        if (e.hiba.empty()) {
            EXPECT_TRUE(f.ki.starts_with(e.ki)) << f.ki;
            EXPECT_EQ(f.ki.find("earat"), std::string::npos);
        } else {
            EXPECT_EQ(f.ki, "");
        }
    }
    // The help is output like any other: a full disk is a failed run.
    EXPECT_EQ(futtat(p.ut, "", {.mod = Kimenet::tele, .arg = {"--help"}}).kod, 1);
}

INSTANTIATE_TEST_SUITE_P(Mindketto, Hibak, testing::ValuesIn(programok),
                         [](const auto& i) { return std::string(i.param.nev); });

}  // namespace
