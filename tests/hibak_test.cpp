// Failures both programs must report the same way: a data file that cannot
// be opened or read, output that cannot be written, bad lines; and how both
// take the data file's name, typed (quoted or not) or on the command line.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "futtato.hpp"
#include "orakutya.hpp"
#include "utf16.hpp"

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
const std::string hasznalat = " [--help | --version | [--] FILE]\n";  // the usage line after the name
const std::string sugo_fejlec = " [--help | --version | [--] FAJL]\n";  // the help's first line after the name

void PrintTo(const Program& p, std::ostream* os) { *os << p.nev; }

class Hibak : public testing::TestWithParam<Program> {};

// A run that found its data file could not be opened: the file-name prompt
// and no price prompt, the open-failure message, status 1.
void nem_nyilt(const Program& p, const Futas& f) {
    EXPECT_EQ(f.ki, sv(p.fejlec));
    EXPECT_EQ(f.hiba, sv(p.fajlhiba));
    EXPECT_EQ(f.kod, 1);
}

// The path as wine shows a Linux one to a Windows program.
std::string wine_ut(std::string ut) {
    for (char& c : ut) {
        if (c == '/') c = '\\';
    }
    return "Z:" + ut;
}

// The run the program makes on a file named without any need of quotes
// holding the day `cimke`, with `utana` after the name.
Futas egyszeru(const Program& p, const std::string& cimke, const std::string& utana = arak) {
    return futtat(p.ut, ideiglenes_fajl(adatsor(cimke, mind(100))) + utana);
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
    if (windowson) {
        // Windows opens a name of up to 32,767 UTF-16 characters: one far
        // over the old 259, typed plain, with \\?\ in front and on the
        // command line, opens; one beyond the limit never does.
        const Program& p = GetParam();
        std::string mappa = ideiglenes_mappa();
        for (char c : {'m', 'n', 'o', 'p', 'q', 'r'}) {
            mappa += "/" + std::string(60, c);
            ASSERT_EQ(::mkdir(mappa.c_str(), 0700), 0);
        }
        const std::string nev = mappa + "/a";
        std::ofstream(nev, std::ios::binary) << jo_nap;
        ASSERT_GT(nev.size(), 380u);
        const Futas vart = egyszeru(p, "a");
        for (const std::string& be : {nev, "\\\\?\\" + wine_ut(nev)}) {
            SCOPED_TRACE(be);
            const Futas f = futtat(p.ut, be + arak);
            EXPECT_EQ(f.ki, vart.ki);
            EXPECT_EQ(f.hiba, "");
            EXPECT_EQ(f.kod, 0);
        }
        const Futas arg = futtat(p.ut, arak.substr(1), {.arg = {nev}});
        EXPECT_EQ(arg.ki, vart.ki.substr(sv(p.fejlec).size()));
        EXPECT_EQ(arg.kod, 0);
        nem_nyilt(p, futtat(p.ut, "/" + std::string(32767, 'n') + arak));
        return;
    }
    // A name is read up to the system's limit of 4096 bytes with its NUL:
    // 4095 bytes (slashes in front of a real file's path) still open, 4096
    // never can. A name cut at the limit must not open the file it begins with.
    const Program& p = GetParam();
    const std::string fajl = ideiglenes_fajl(jo_nap);
    const std::string leghosszabb = std::string(4095 - fajl.size(), '/') + fajl;
    const Futas jo = futtat(p.ut, leghosszabb + arak);
    EXPECT_EQ(jo.kod, 0);
    EXPECT_EQ(jo.hiba, "");
    EXPECT_EQ(futtat(p.ut, "'" + leghosszabb + "'" + arak).kod, 0);
    // Quoted or not, a name of 4096 bytes is never opened.
    for (const std::string& nev : {"/" + leghosszabb, leghosszabb + "x", "\"/" + leghosszabb + "\"",
                                   "'" + leghosszabb + "x'"}) {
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
    // The same digits after an opening quote, and no closing one.
    const std::string idezve = ideiglenes_fajl("\"");
    std::ofstream(idezve, std::ios::app | std::ios::binary) << std::ifstream(sok, std::ios::binary).rdbuf();
    const Futas idezett = futtat_fajlbol(p.ut, idezve);
    nem_nyilt(p, idezett);
    // The same digits as the first price, after a file name.
    const std::string be = ideiglenes_fajl(ideiglenes_fajl(jo_nap) + "\n");
    std::ofstream(be, std::ios::app | std::ios::binary) << std::ifstream(sok, std::ios::binary).rdbuf();
    const Futas ar = futtat_fajlbol(p.ut, be);
    EXPECT_EQ(ar.hiba, "");
    EXPECT_EQ(ar.kod, 0);
    if (!std::getenv("MOSREL_ELOTAG")) {  // under valgrind the figure is valgrind's
        EXPECT_LT(nev.csucs_kib, 24 * 1024);
        EXPECT_LT(idezett.csucs_kib, 24 * 1024);
        EXPECT_LT(ar.csucs_kib, 24 * 1024);
    }
}

TEST_P(Hibak, AdatfajlAKimenet) {
    // A data file that is also where the output goes would read back its own
    // reports without end: it is refused like one that cannot be opened.
    // wine cannot describe a standard handle inherited from a POSIX parent,
    // so there the redirections are made by wine's own cmd.
    const Program& p = GetParam();
    const std::string adat = jo_nap + "rossz\n";
    for (Kimenet mod : {Kimenet::hozzafuz, Kimenet::hiba_hozzafuz, Kimenet::ki_hozzafuz}) {
        SCOPED_TRACE(static_cast<int>(mod));
        const std::string fajl = ideiglenes_fajl(adat);
        const std::string be = ideiglenes_fajl(fajl + arak);
        Futas f{};
        if (windowson) {
            const std::string ki = ideiglenes_fajl(""), hiba = ideiglenes_fajl("");
            const std::string iranyok =
                mod == Kimenet::hozzafuz      ? " >> " + wine_ut(fajl) + " 2>&1"
                : mod == Kimenet::ki_hozzafuz ? " >> " + wine_ut(fajl) + " 2> " + wine_ut(hiba)
                                              : " > " + wine_ut(ki) + " 2>> " + wine_ut(fajl);
            f = futtat("cmd", "", {.arg = {"/c", wine_ut(p.ut) + " < " + wine_ut(be) + iranyok}});
            f.ki = beolvasott(ki);
            f.hiba = beolvasott(hiba);
        } else {
            f = futtat_fajlbol(p.ut, be, {.mod = mod, .cel = fajl});
        }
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
    EXPECT_EQ(f.jelzes, 0);
}

TEST_P(Hibak, KorlatosHibakimenet) {
    // Standard error a file that reaches its size limit part way through
    // the messages: only the messages past it are lost; standard output
    // and the status are those of a run that could write them all.
    if (windowson) GTEST_SKIP() << "a file-size limit is POSIX's";
    const Program& p = GetParam();
    std::string adat;
    for (int i = 0; i < 400; ++i) adat += "rossz " + std::to_string(i) + "\n";
    adat += jo_nap;
    const std::string be = ideiglenes_fajl(adat) + arak;
    const Futas teljes = futtat(p.ut, be);
    ASSERT_GT(teljes.hiba.size(), 2048u);
    const Futas f = futtat(p.ut, be, {.mod = Kimenet::hiba_korlatos, .korlat = 1024});
    EXPECT_EQ(f.jelzes, 0);
    EXPECT_EQ(f.kod, 0);
    EXPECT_EQ(f.ki, teljes.ki);
    EXPECT_EQ(f.hiba, teljes.hiba.substr(0, 1024));
}

TEST_P(Hibak, TorottCsoCsendesenVegzodik) {
    // Like a program whose reader stopped early (| head): no message,
    // whether the caller ignored SIGPIPE or blocked it, and the end is the
    // signal itself, not an exit with the status a shell shows for it. On
    // Windows, which has no such signal, it is that status.
    const Program& p = GetParam();
    for (Kimenet mod : {Kimenet::torott, Kimenet::torott_blokkolt}) {
        SCOPED_TRACE(static_cast<int>(mod));
        const Futas f = futtat(p.ut, ideiglenes_fajl(jo_nap) + arak, {.mod = mod});
        EXPECT_EQ(f.hiba, "");
        EXPECT_EQ(f.jelzes, windowson ? 0 : SIGPIPE);
        EXPECT_EQ(f.kod, windowson ? 128 + SIGPIPE : -1);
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

// Labels at each boundary of UTF-16 to UTF-8: the last and first code
// points of one, two, three and four bytes, the ends of the surrogates'
// gap, and both ends of the low half of a pair.
const std::string hatarok = adatsor("h\x7F", mind(100)) + adatsor("h\xC2\x80", mind(101)) +
                            adatsor("h\xDF\xBF", mind(102)) + adatsor("h\xE0\xA0\x80", mind(103)) +
                            adatsor("h\xED\x9F\xBF", mind(104)) + adatsor("h\xEE\x80\x80", mind(105)) +
                            adatsor("h\xEF\xBF\xBD", mind(106)) + adatsor("h\xF0\x90\x80\x80", mind(107)) +
                            adatsor("h\xF0\x90\x8F\xBF", mind(108)) + adatsor("h\xF0\x90\x90\x80", mind(109)) +
                            adatsor("h\xF4\x8F\xBF\xBF", mind(110));

TEST_P(Hibak, KodolasHatarai) {
    const Program& p = GetParam();
    const Futas vart = futtat(p.ut, ideiglenes_fajl(hatarok) + arak);
    ASSERT_NE(vart.ki.find(sv("h\xF0\x90\x8F\xBF\n")), std::string::npos);
    for (const bool le : {true, false}) {
        SCOPED_TRACE(le ? "UTF-16 LE" : "UTF-16 BE");
        const Futas f = futtat(p.ut, ideiglenes_fajl(utf16(hatarok, le)) + arak);
        EXPECT_EQ(f.ki, vart.ki);
        EXPECT_EQ(f.hiba, vart.hiba);
    }
}

// Starts the program with console input from the file `be` and standard
// output a pipe; returns its reading end.
pid_t csovel(const std::string& program, const std::string& be, int& olvas) {
    int cso[2];
    if (::pipe(cso) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int bfd = ::open(be.c_str(), O_RDONLY);
        if (bfd < 0 || ::dup2(bfd, 0) < 0 || ::dup2(cso[1], 1) < 0) ::_exit(127);
        ::close(cso[0]);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(cso[1]);
    olvas = cso[0];
    return pid;
}

TEST_P(Hibak, Utf16FifoApronkent) {
    if (windowson) GTEST_SKIP() << "a FIFO is POSIX's";
    // UTF-16 through a FIFO whose writer hands over 3 bytes at a time, so
    // that code units and pairs arrive split across reads.
    const Program& p = GetParam();
    const Futas vart = futtat(p.ut, ideiglenes_fajl(hatarok) + arak);
    const std::string fifo = ideiglenes_mappa() + "/fifo16";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string adat = utf16(hatarok, true);
    const pid_t iro = ::fork();
    if (iro == 0) {
        ::alarm(60);
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        bool ok = fd >= 0;
        for (std::size_t i = 0; ok && i < adat.size(); i += 3) {
            const std::size_t n = std::min<std::size_t>(3, adat.size() - i);
            ok = ::write(fd, adat.data() + i, n) == static_cast<ssize_t>(n);
            ::usleep(300);
        }
        ::_exit(ok ? 0 : 1);
    }
    const Futas f = futtat(p.ut, fifo + arak);
    int st = 0;
    ::waitpid(iro, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    EXPECT_EQ(f.ki, vart.ki);
    EXPECT_EQ(f.hiba, vart.hiba);
}

TEST_P(Hibak, Utf16SorNemVar) {
    if (windowson) GTEST_SKIP() << "a FIFO is POSIX's";
    // A UTF-16 day through a FIFO, then a pause before the next: the first
    // day's label is written before the next arrives, as for UTF-8.
    const Program& p = GetParam();
    const Orakutya orakutya("a UTF-16 FIFO with a pause");
    const std::string fifo = ideiglenes_mappa() + "/fifo16szunet";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int ki = -1;
    const pid_t pid = csovel(p.ut, ideiglenes_fajl(fifo + arak), ki);
    ASSERT_GT(pid, 0);
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::string elso = utf16(adatsor("elso", mind(100)), true);
    const std::string masodik = utf16(adatsor("masodik", mind(100)), true).substr(2);
    ASSERT_EQ(::write(fd, elso.data(), elso.size()), static_cast<ssize_t>(elso.size()));
    std::string kapott;
    // 3 s, longer where the guard's time is (valgrind, sanitizers).
    const auto hatar = std::chrono::steady_clock::now() + std::chrono::seconds(3 * orakutya_mp() / 15);
    while (kapott.find("elso\n") == std::string::npos && std::chrono::steady_clock::now() < hatar) {
        pollfd pf{ki, POLLIN, 0};
        if (::poll(&pf, 1, 50) <= 0) continue;
        char puf[4096];
        const ssize_t n = ::read(ki, puf, sizeof puf);
        if (n <= 0) break;
        kapott.append(puf, static_cast<std::size_t>(n));
    }
    EXPECT_NE(kapott.find("elso\n"), std::string::npos) << "the first day held back until more data came";
    ASSERT_EQ(::write(fd, masodik.data(), masodik.size()), static_cast<ssize_t>(masodik.size()));
    ::close(fd);
    char puf[4096];
    for (ssize_t n; (n = ::read(ki, puf, sizeof puf)) > 0;) kapott.append(puf, static_cast<std::size_t>(n));
    ::close(ki);
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    EXPECT_NE(kapott.find("masodik\n"), std::string::npos);
}

TEST_P(Hibak, Kodolasok) {
    // Saved as UTF-8 with a mark (Notepad's "UTF-8 with BOM", Excel's "CSV
    // UTF-8") or as UTF-16 (Notepad's "Unicode", Excel's "Unicode Text",
    // tab-separated), a file gives what the same text in UTF-8 gives, byte
    // for byte: labels in UTF-8, the same lines reported.
    const Program& p = GetParam();
    const std::string szoveg = "h\xC3\xA9tf\xC5\x91\t100\t100\t100\t100\t100\t100\t100\t100\t100\t100\r\n"
                               "rossz 1 2\r\n\r\n" + adatsor("\xCE\xB1\xF0\x9D\x84\x9E", mind(120)) +
                               adatsor("utolso", mind(130)).substr(0, 45);
    const Futas vart = futtat(p.ut, ideiglenes_fajl(szoveg) + arak);
    ASSERT_EQ(vart.hiba, sv("Hibas sor: 2\n"));
    ASSERT_NE(vart.ki.find(sv("\nh\xC3\xA9tf\xC5\x91\n")), std::string::npos) << vart.ki;
    for (const std::string& adat : {"\xEF\xBB\xBF" + szoveg, utf16(szoveg, true), utf16(szoveg, false)}) {
        SCOPED_TRACE(adat.substr(0, 2) == "\xFF\xFE" ? "UTF-16 LE" : adat.substr(0, 2) == "\xFE\xFF" ? "UTF-16 BE" : "UTF-8 with a mark");
        const Futas f = futtat(p.ut, ideiglenes_fajl(adat) + arak);
        EXPECT_EQ(f.ki, vart.ki);
        EXPECT_EQ(f.hiba, vart.hiba);
        EXPECT_EQ(f.kod, 0);
    }
    // Half of a surrogate pair in the first label makes that line malformed.
    std::string hibas = utf16(szoveg, true);
    hibas.replace(2, 2, std::string("\x00\xD8", 2));
    const Futas f = futtat(p.ut, ideiglenes_fajl(hibas) + arak);
    EXPECT_EQ(f.hiba, sv("Hibas sor: 1\nHibas sor: 2\n"));
    EXPECT_EQ(f.ki.find("tf"), std::string::npos) << f.ki;
    // So does it in the label of a day among days, which are read as they
    // are with a malformed line in its place.
    const std::string napok = adatsor("elso", mind(120)) + adatsor("masodik", mind(120)) + adatsor("harmadik", mind(120));
    std::string kozepen = utf16(napok, true);
    kozepen.replace(kozepen.find(std::string("m\0", 2)), 2, std::string("\x00\xD8", 2));
    const Futas k = futtat(p.ut, ideiglenes_fajl(kozepen) + arak);
    const Futas helyette = futtat(p.ut, ideiglenes_fajl(adatsor("elso", mind(120)) + "x\n" + adatsor("harmadik", mind(120))) + arak);
    EXPECT_EQ(k.hiba, sv("Hibas sor: 2\n"));
    EXPECT_EQ(k.ki, helyette.ki);
    // A file large enough to be run on threads is read in one when
    // it has a mark, with the results of the same text in UTF-8.
    std::string nagy;
    for (int i = 0; i < 3000; ++i) nagy += adatsor("n\xC3\xA1p" + std::to_string(i), mind(100 + i % 7 * 10)) + (i % 97 ? "" : "x\n");
    ASSERT_GE(nagy.size(), 32u * 4096) << "too small to be read on threads";
    ::setenv("MOSREL_DARAB", "4096", 1);
    ::setenv("MOSREL_SZALAK", "4", 1);
    const Futas sorban = futtat(p.ut, ideiglenes_fajl(nagy) + arak);
    for (const std::string& adat : {"\xEF\xBB\xBF" + nagy, utf16(nagy, true)}) {
        const Futas elore = futtat(p.ut, ideiglenes_fajl(adat) + arak);
        EXPECT_TRUE(elore.ki == sorban.ki);
        EXPECT_EQ(elore.hiba, sorban.hiba);
    }
    ::unsetenv("MOSREL_DARAB");
    ::unsetenv("MOSREL_SZALAK");
    if (windowson) return;  // the peak memory of a program under wine is wine's
    // One endless UTF-16 line is skipped unheld: memory stays flat.
    const std::string vegtelen = ideiglenes_fajl("\xFF\xFE");
    std::ofstream(vegtelen, std::ios::app | std::ios::binary)
        << std::ifstream(ideiglenes_nagy_fajl(48 << 20, 'A'), std::ios::binary).rdbuf();
    const Futas hosszu = futtat(p.ut, vegtelen + arak);
    EXPECT_EQ(hosszu.hiba, "Hibas sor: 1\n");
    if (!std::getenv("MOSREL_ELOTAG")) {
        EXPECT_LT(hosszu.csucs_kib, 24 * 1024);
    }
}

TEST_P(Hibak, ZartSzabvanyosFolyamok) {
    // A program started with standard input, output or error closed never
    // opens the data file onto it: a closed input holds no answers, a
    // closed output or error fails its writes as before. With a file named
    // on the command line and with the dialogue.
    const Program& p = GetParam();
    const std::string fajl = ideiglenes_fajl(jo_nap + "rossz\n" + jo_nap);
    const Futas ures = futtat(p.ut, "", {.arg = {fajl}});  // no answers: the default prices
    ASSERT_EQ(ures.kod, 0);
    const Futas be_arg = futtat(p.ut, "", {.mod = Kimenet::be_zart, .arg = {fajl}});
    EXPECT_EQ(be_arg.ki, ures.ki);
    EXPECT_EQ(be_arg.hiba, ures.hiba);
    EXPECT_EQ(be_arg.kod, 0);
    nem_nyilt(p, futtat(p.ut, "", {.mod = Kimenet::be_zart}));
    const std::string be = fajl + arak;
    const Futas rendes = futtat(p.ut, be);
    for (const bool argumentum : {true, false}) {
        SCOPED_TRACE(argumentum ? "a file argument" : "the dialogue");
        const std::vector<std::string> arg = argumentum ? std::vector{fajl} : std::vector<std::string>{};
        const std::string bemenet = argumentum ? arak.substr(1) : be;
        const Futas ki = futtat(p.ut, bemenet, {.mod = Kimenet::zart, .arg = arg});
        EXPECT_EQ(ki.hiba, sv("Irasi hiba\n"));
        EXPECT_EQ(ki.kod, 1);
        if (!windowson && std::getenv("MOSREL_ELOTAG") != nullptr) continue;  // valgrind will not start without a standard error
        const Futas hiba = futtat(p.ut, bemenet, {.mod = Kimenet::hiba_zart, .arg = arg});
        EXPECT_EQ(hiba.ki, argumentum ? rendes.ki.substr(sv(p.fejlec).size()) : rendes.ki);
        EXPECT_EQ(hiba.kod, 0);
    }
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
        {{"--help"}, 0, sv("Hasznalat: " + nev + sugo_fejlec + "\n"), ""},
        {{"-h"}, 0, sv("Hasznalat: " + nev + sugo_fejlec + "\n"), ""},
        {{"--version"}, 0, sv(nev + " " MOSREL_VERZIO "\n"), ""},
        {{"-x"}, 2, "", sv("usage: " + nev + hasznalat)},
        {{"--help", "--version"}, 2, "", sv("usage: " + nev + hasznalat)},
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
    // The help shows how this system's users start the program, and nothing
    // that only the other system has.
    const std::string sugo = futtat(p.ut, "", {.arg = {"--help"}}).ki;
    const std::string sajat = windowson ? "Get-Content valaszok.txt | .\\" + nev + ".exe" : "man " + nev;
    EXPECT_NE(sugo.find(sajat), std::string::npos) << sugo;
    for (const char* idegen : windowson ? std::vector<const char*>{"man ", "printf"} : std::vector{"Get-Content", ".exe"}) {
        EXPECT_EQ(sugo.find(idegen), std::string::npos) << idegen;
    }
    // Read by a file or a pipe, the Hungarian help is ASCII, its accents
    // dropped; its example line is a day that both programs list.
    for (const unsigned char c : sugo) EXPECT_LT(c, 0x80) << sugo;
    const std::string pelda = "  hetfo 120 130 101 110 150 125 110 105 140 100" + sv("\n");
    ASSERT_NE(sugo.find(pelda), std::string::npos) << sugo;
    const Futas napja = futtat(p.ut, ideiglenes_fajl(pelda.substr(2)) + arak);
    EXPECT_EQ(napja.hiba, "");
    EXPECT_NE(napja.ki.find(sv("\nhetfo\n")), std::string::npos) << napja.ki;
    // The help is output like any other: a full disk is a failed run.
    EXPECT_EQ(futtat(p.ut, "", {.mod = Kimenet::tele, .arg = {"--help"}}).kod, 1);
}

// A folder of data files whose names need quotes or an end of the options,
// each file with a day label of its own, so that a run shows which it read.
struct Nevek {
    std::string mappa = ideiglenes_mappa();
    Nevek() {
        for (const auto& [nev, cimke] : fajlok) {
            if (windowson && std::string_view(nev).find_first_of("\"\\") != std::string_view::npos) continue;
            std::ofstream(mappa + "/" + nev, std::ios::binary) << adatsor(cimke, mind(100));
        }
        ::mkdir((mappa + "/m").c_str(), 0700);  // a folder beside "m n.txt"
    }
    static constexpr std::pair<const char*, const char*> fajlok[] = {
        {"c d.txt", "egesz_sor"}, {"m n.txt", "mappa_mellett"}, {"a b.txt", "szokozos"}, {"a", "csak_a"}, {"it's.txt", "aposztrof"}, {"q\"x.txt", "idezojel"},
        {"-d.txt", "kotojeles"}, {"\xC3\xA9.txt", "ekezet"}, {"\xE2\x80\x9A.txt", "vesszo"},
        {"\xCE\xB1\xCE\xB2.txt", "gorog"}, {"\xC3\xBC.txt", "umlaut"}, {"x\\$y.txt", "dollar"}};
};

// Rows that only one kind of system can show.
enum class Csak { mindketto, posix, windows };

TEST_P(Hibak, IdezettFajlnev) {
    const Program& p = GetParam();
    const Nevek n;
    const std::string& d = n.mappa;
    const std::string egy_sorban = " 1 1 1 1 1 1 1 1 1 1\n";  // the prices on the name's line
    const struct {
        std::string be;     // console input
        const char* cimke;  // the day of the file it must read; nullptr: none opens
        std::string utana;  // what follows the name in the run it must match
        const char* ved;
        Csak csak = Csak::mindketto;
    } esetek[] = {
        {"\"" + d + "/a b.txt\"" + arak, "szokozos", arak, "a double-quoted name cut at its blank"},
        {"'" + d + "/a b.txt'" + arak, "szokozos", arak, "a single quote not taken as a quote"},
        {" \n\t\"" + d + "/a b.txt\"" + arak, "szokozos", arak, "a quote after leading whitespace not seen"},
        {"\"" + d + "/a b.txt\"" + egy_sorban, "szokozos", egy_sorban, "the prices after the quote thrown away"},
        {"\"" + d + "/it's.txt\"" + arak, "aposztrof", arak, "a double-quoted name closed by a single quote"},
        {"'" + d + "/q\"x.txt'" + arak, "idezojel", arak, "a single-quoted name closed by a double quote",
         Csak::posix},  // no Windows name holds a double quote
        {d + "/it's.txt" + arak, "aposztrof", arak, "a quote inside an unquoted name taken as a quote"},
        {d + "/a b.txt" + arak, "csak_a", " b.txt" + arak, "an unquoted name no longer one token"},
        // A path with blanks typed as a file manager shows it, whose first
        // word names no file, is the whole line.
        {d + "/c d.txt" + arak, "egesz_sor", arak, "a first word that names nothing taken as the name"},
        {" \t" + d + "/c d.txt \t\r" + arak, "egesz_sor", arak, "the outer blanks or the CR kept in the line's name"},
        {d + "/m n.txt" + arak, "mappa_mellett", arak, "a first word that names a folder taken as the name"},
        {d + "/c d.txt" + egy_sorban, nullptr, "", "the prices on a whole-line name's line not taken as its part"},
        {d + "/c" + arak, nullptr, "", "a missing name opening something"},
        {"\"" + d + "/a b.txt" + arak, nullptr, "", "a quote open at the end of the line taken as closed"},
        {"\"" + d + "/a b.txt", nullptr, "", "a quote open at the end of the input taken as closed"},
        {"'" + d + "/a b.txt\"" + arak, nullptr, "", "a quote closed by the other kind"},
        {"\"\"" + arak, nullptr, "", "an empty quoted name opening something"},
        {d + "/\xC3\xA9.txt" + arak, "ekezet", arak, "a UTF-8 name read in another code page"},
        {"'" + d + "/\xCE\xB1\xCE\xB2.txt'" + arak, "gorog", arak, "a name outside the ANSI code page"},
        {d + "/\xE9.txt" + arak, "ekezet", arak, "a name not in UTF-8 not read in the ANSI code page", Csak::windows},
        // An answer file made at cmd holds the console's code page (437):
        // 0x81 is u with diaeresis there and nothing in the ANSI code page
        // (1252); 0x82 is e with acute there and a low comma in 1252, which
        // is tried first.
        {d + "/\x81.txt" + arak, "umlaut", arak, "a name in the OEM code page not read in it", Csak::windows},
        {d + "/\x82.txt" + arak, "vesszo", arak, "the ANSI code page not tried before the OEM one", Csak::windows},
        // Dropped on a POSIX terminal, a name comes in the shell's quoting.
        {"'" + d + "/it'\\''s.txt'" + arak, "aposztrof", arak, "a quote in single quotes not taken", Csak::posix},
        {"\"" + d + "/q\\\"x.txt\"" + arak, "idezojel", arak, "an escaped double quote not taken", Csak::posix},
        {"'" + d + "/x\\$y.txt'" + arak, "dollar", arak, "a backslash in single quotes taken as an escape",
         Csak::posix},
        {"'" + d + "/a b'.txt" + egy_sorban, "szokozos", egy_sorban, "a quoted part and an unquoted one not joined",
         Csak::posix},
        {"\"" + d + "/a\\ b.txt\"" + arak, nullptr, "", "a backslash in double quotes taken before a blank",
         Csak::posix},
        {"'" + d + "/a b.txt'\\" + arak, nullptr, "", "a backslash before the line's end taken as a name's byte",
         Csak::posix},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.ved);
        if (e.csak == (windowson ? Csak::posix : Csak::windows)) continue;
        const Futas f = futtat(p.ut, e.be);
        if (e.cimke == nullptr) {
            nem_nyilt(p, f);
            continue;
        }
        const Futas vart = egyszeru(p, e.cimke, e.utana);
        EXPECT_EQ(f.ki, vart.ki);
        EXPECT_EQ(f.hiba, vart.hiba);
        EXPECT_EQ(f.kod, 0);
        EXPECT_NE(f.ki.find(sv(std::string("\n") + e.cimke + "\n")), std::string::npos) << f.ki;
    }
}

TEST_P(Hibak, ValaszfajlKodolasai) {
    // An answer file saved by Notepad as "UTF-8 with BOM" or "Unicode" (big
    // endian too), or by PowerShell 5's ">" (UTF-16 LE with its mark), lines
    // ending in CR LF, is read as its text: the run is that of the same
    // answers in UTF-8. An accented name, a quoted one, a whole line's.
    const Program& p = GetParam();
    const Nevek n;
    const std::string& d = n.mappa;
    for (const std::string& valasz : {d + "/\xC3\xA9.txt\r\n1 2 3 4 5 6 7 8 9 10\r\n",
                                      "\"" + d + "/a b.txt\" 1 2 3\r\n4 5 6 7 8 9 10\r\n",
                                      d + "/c d.txt\r\n1 2 3 4 5 6 7 8 9 10\r\n"}) {
        SCOPED_TRACE(valasz);
        const Futas vart = futtat(p.ut, valasz);
        ASSERT_EQ(vart.kod, 0) << vart.hiba;
        for (const std::string& be : {"\xEF\xBB\xBF" + valasz, utf16(valasz, true), utf16(valasz, false)}) {
            SCOPED_TRACE(be.substr(0, 2) == "\xFF\xFE" ? "UTF-16 LE" : be.substr(0, 2) == "\xFE\xFF" ? "UTF-16 BE" : "UTF-8 with a mark");
            const Futas f = futtat(p.ut, be);
            EXPECT_EQ(f.ki, vart.ki);
            EXPECT_EQ(f.hiba, vart.hiba);
            EXPECT_EQ(f.kod, 0);
        }
    }
    // A name in UTF-16 that names no file is reported as any other.
    nem_nyilt(p, futtat(p.ut, utf16("nincs-ilyen-fajl\r\n1 2 3 4 5 6 7 8 9 10\r\n", true)));
    // Half a mark is a name's first bytes, as before.
    nem_nyilt(p, futtat(p.ut, "\xFF" + d + "/\xC3\xA9.txt\n"));
}

TEST_P(Hibak, ParancssoriFajl) {
    // A file named on the command line: no name prompt, no name read from
    // the console, the rest of the run as after a typed name.
    const Program& p = GetParam();
    const Nevek n;
    const std::string& d = n.mappa;
    const std::string fajl = ideiglenes_fajl(adatsor("sima", mind(100)));
    const std::string prompt = sv(p.fejlec);
    const std::string hasznalati_hiba = sv("usage: " + std::string(p.nev) + hasznalat);
    const struct {
        std::vector<std::string> arg;
        const char* cimke;  // the day of the file it must read; nullptr: none opens
        int kod;            // when none opens: 1, or 2 for a usage error
        std::string mappa;  // the working folder
        const char* ved;
    } esetek[] = {
        {{fajl}, "sima", 0, "", "the name prompt written, or a name read from the console"},
        {{d + "/a b.txt"}, "szokozos", 0, "", "an argument split at its blank"},
        {{"--", "-d.txt"}, "kotojeles", 0, d, "-- not ending the options"},
        {{"\xC3\xA9.txt"}, "ekezet", 0, d, "an accented name read in another code page"},
        {{"\xCE\xB1\xCE\xB2.txt"}, "gorog", 0, d, "a name outside the ANSI code page"},
        {{"--", "--"}, nullptr, 1, "", "a second -- taken as an option, not a name"},
        {{"-d.txt"}, nullptr, 2, d, "a name beginning with - taken for a file without --"},
        {{fajl, fajl}, nullptr, 2, "", "a second file ignored"},
        {{"--", fajl, fajl}, nullptr, 2, "", "a second file after -- ignored"},
        {{fajl, "--help"}, nullptr, 2, "", "an option after the file taken as a name or obeyed"},
        {{"--help", fajl}, nullptr, 2, "", "--help obeyed beside a file"},
        {{"nincs-ilyen-fajl"}, nullptr, 1, "", "the prices asked for before the file is opened"},
        {{""}, nullptr, 1, "", "an empty name opening something"},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.ved);
        // Only the prices: a name read from the console would be "1", no file.
        const Futas f = futtat(p.ut, arak.substr(1), {.arg = e.arg, .mappa = e.mappa});
        if (e.cimke == nullptr) {
            EXPECT_EQ(f.ki, "");
            EXPECT_EQ(f.hiba, e.kod == 2 ? hasznalati_hiba : sv(p.fajlhiba));
            EXPECT_EQ(f.kod, e.kod);
            continue;
        }
        const Futas vart = egyszeru(p, e.cimke);
        ASSERT_TRUE(vart.ki.starts_with(prompt)) << vart.ki << vart.hiba;
        EXPECT_EQ(f.ki, vart.ki.substr(prompt.size()));
        EXPECT_EQ(f.hiba, vart.hiba);
        EXPECT_EQ(f.kod, 0);
    }
    // "--" alone names nothing: the dialogue is the one without arguments.
    const Futas csak = futtat(p.ut, fajl + arak, {.arg = {"--"}});
    const Futas semmi = futtat(p.ut, fajl + arak);
    EXPECT_EQ(csak.ki, semmi.ki);
    EXPECT_EQ(csak.kod, 0);
    // "/?", "/help" and "/h", in any case, ask for help on Windows only;
    // elsewhere each is a name.
    for (const char* kerdes : {"/?", "/help", "/h", "/HELP", "/H"}) {
        SCOPED_TRACE(kerdes);
        const Futas f = futtat(p.ut, "", {.arg = {kerdes}});
        EXPECT_EQ(f.kod, windowson ? 0 : 1);
        EXPECT_TRUE(f.ki.starts_with(windowson ? sv("Hasznalat: " + std::string(p.nev) + sugo_fejlec) : "")) << f.ki << f.hiba;
    }
}

INSTANTIATE_TEST_SUITE_P(Mindketto, Hibak, testing::ValuesIn(programok),
                         [](const auto& i) { return std::string(i.param.nev); });

}  // namespace
