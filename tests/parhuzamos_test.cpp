// Both programs run on threads against the same programs on one thread:
// standard output, standard error, their interleaving and the exit status,
// byte for byte, on files with every awkward line across the boundaries of
// small chunks, with malformed lines among the days of every chunk, with a
// read error part way, with a failing standard output, and on a file that
// changes while it is read.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "darabolt.hpp"
#include "darabfuttato.hpp"
#include "futtato.hpp"
#include "orakutya.hpp"

namespace {

const std::string arak = "1 1 1 1 1 1 1 1 1 1\n";
const char* const programok[] = {MOSREL_PROGRAM, MOSREL2_PROGRAM};

TEST(Parhuzamos, UgyanazMintSorban) {
    for (const std::string& vege : darabolt::vegek()) {
        const std::string nev = ideiglenes_fajl(darabolt::fajl(4096, vege));
        for (const std::string program : programok) {
            SCOPED_TRACE(program + ", ending in " + vege.substr(0, 24));
            const Futas f = darabolt::ugyanaz(program, nev, arak, 4096);
            EXPECT_NE(f.hiba.find("Hibas sor"), std::string::npos);
        }
    }
}

TEST(Parhuzamos, HibasSorokANapokKozott) {
    // Every chunk holds several malformed lines with days, listed and not,
    // between them, so that a chunk's messages must come out among its own
    // lines, each after the output of the days before it.
    std::string adat;
    for (int i = 0; i < 400; ++i) {
        adat += "n" + std::to_string(i) + (i % 3 == 0 ? " 120 130 140 150 160 170 180 190 200 210\n"
                                                        : " 10 20 30 40 50 60 70 80 90 100\n");
        if (i % 2 == 0) adat += "rossz " + std::to_string(i) + "\n";
        if (i % 5 == 0) adat += "\n";
    }
    const std::string nev = ideiglenes_fajl(adat);
    for (const std::string program : programok) {
        for (std::size_t darab : {std::size_t{64}, std::size_t{97}, std::size_t{300}}) {
            SCOPED_TRACE(program);
            const Futas f = darabolt::ugyanaz(program, nev, arak, darab, "5");
            std::size_t uzenetek = 0;
            for (std::size_t p = 0; (p = f.hiba.find("Hibas sor: ", p)) != std::string::npos; ++p) ++uzenetek;
            EXPECT_EQ(uzenetek, 200u);
        }
    }
}

TEST(Parhuzamos, OlvasasiHibaMenetkozben) {
    // A read that stops short before a bad offset and then fails: the error
    // comes after exactly the output of the lines before it, whether the
    // offset is at a chunk boundary, inside a long line or in a chunk's
    // first line, never as the end of the file.
    if (windowson) GTEST_SKIP() << "the read error is planted in the Linux programs";
    const std::size_t darab = 4096;
    const std::string adat = darabolt::fajl(darab, "");
    const std::string nev = ideiglenes_fajl(adat);
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    asan += ":verify_asan_link_order=0";  // the planted reads come before the sanitizer's
    for (const std::string program : programok) {
        for (std::size_t hely : {std::size_t{0}, std::size_t{1}, darab - 1, darab, darab + 1, std::size_t{20000},
                                 adat.size() / 3, adat.size() / 2 + 7, adat.size() - 1}) {
            SCOPED_TRACE(program + ", failing from byte " + std::to_string(hely));
            const Futas f = darabolt::ugyanaz(program, nev, arak, darab, "4",
                                              {{"LD_PRELOAD", MOSREL_HIBAS_OLVASAS},
                                               {"MOSREL_PROBA_HIBAFAJL", nev},
                                               {"MOSREL_PROBA_HIBAHELY", std::to_string(hely)},
                                               {"ASAN_OPTIONS", asan}});
            EXPECT_EQ(f.kod, 1);
            const std::string uzenet = program == MOSREL_PROGRAM ? "Fajl Hiba\n" : "Fajl hiba\n";
            EXPECT_TRUE(f.hiba.size() >= uzenet.size() && f.hiba.compare(f.hiba.size() - uzenet.size(), uzenet.size(), uzenet) == 0)
                << f.hiba.substr(f.hiba.size() > 200 ? f.hiba.size() - 200 : 0);
        }
    }
}

TEST(Parhuzamos, MosrelLegkisebbDarabokon) {
    // Mosrel's smallest day where a chunk's run started from a result
    // that already held A but not yet B, the chunk before it: each of the
    // workers' reads waits, so that the chunks run in waves of four and
    // the writer publishes each wave before the next but one starts. The
    // output is the one-thread run's: of equal turnovers the earliest day
    // stays (B, not C), and a chunk whose first new smallest (d1) is below
    // what it started from but not below B is run again, its trace as from B.
    if (windowson) GTEST_SKIP() << "the reads are slowed in the Linux programs";
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    asan += ":verify_asan_link_order=0";
    const struct {
        std::size_t darab;
        std::string a, b, c;  // the days of chunk 0, chunk 8, and a later chunk of B's wave or the next
        const char* vart;
    } esetek[] = {
        {64, adatsor("A", mind(300)), adatsor("B", mind(200)), adatsor("C", mind(200)), "A leggyerebb nap:B\n"},
        {128, adatsor("A", mind(400)), adatsor("B", mind(200)), adatsor("d1", mind(300)) + adatsor("d2", mind(100)),
         "A leggyerebb nap:d2\n"},
    };
    // The waves are only as even as the machine lets them be: each case
    // with its last day in each of the chunks after B's, twice.
    for (const auto& e : esetek)
    for (std::size_t hol = 9; hol <= 13; ++hol)
    for (int kor = 0; kor < 2; ++kor) {
        SCOPED_TRACE(std::string(e.vart) + ", the last day in chunk " + std::to_string(hol));
        const std::pair<std::size_t, std::string> napok[] = {{0, e.a}, {8, e.b}, {hol, e.c}};
        std::string adat;
        int sorszam = 0;
        for (const auto& [darab, nap] : napok) {
            while (adat.size() < darab * e.darab) darabolt::elhelyez(adat, e.darab, 0, sorszam);
            adat += nap;
        }
        while (adat.size() < 40 * e.darab) darabolt::elhelyez(adat, e.darab, 0, sorszam);
        const std::string nev = ideiglenes_fajl(adat);
        const Futas f = darabolt::ugyanaz(MOSREL_PROGRAM, nev, arak, e.darab, "4",
                                          {{"LD_PRELOAD", MOSREL_HIBAS_OLVASAS},
                                           {"MOSREL_PROBA_HIBAFAJL", nev},
                                           {"MOSREL_PROBA_KESES", "3000"},
                                           {"ASAN_OPTIONS", asan}},
                                          {Kimenet::kulon});
        EXPECT_TRUE(f.ki.size() >= std::strlen(e.vart) && f.ki.compare(f.ki.size() - std::strlen(e.vart), std::string::npos, e.vart) == 0)
            << f.ki.substr(f.ki.size() > 100 ? f.ki.size() - 100 : 0);
    }
}

TEST(Parhuzamos, IrasiHibaMenetkozben) {
    // Standard output fails while the workers run: the run ends as on one
    // thread, with its message and status.
    const std::string nev = ideiglenes_fajl(darabolt::fajl(4096, "", false));
    for (const std::string program : programok) {
        SCOPED_TRACE(program);
        const Futas f = darabolt::ugyanaz(program, nev, arak, 4096, "4", {}, {Kimenet::tele});
        EXPECT_EQ(f.kod, 1);
        EXPECT_NE(f.hiba.find("Irasi hiba"), std::string::npos);
        darabolt::ugyanaz(program, nev, arak, 4096, "4", {}, {Kimenet::torott, Kimenet::korlatos});
    }
}

TEST(Parhuzamos, ValtozoFajl) {
    // A file cut short and grown again while it is read: whatever comes
    // out, the run ends with its last line and status 0, the messages in
    // order, without a hang or a crash.
    if (windowson) GTEST_SKIP() << "the file is changed under the Linux programs";
    const std::string adat = darabolt::fajl(4096, "", false);
    for (const std::string program : programok)
    for (int kor = 0; kor < 10; ++kor) {
        SCOPED_TRACE(program);
        const std::string nev = ideiglenes_fajl(adat + adat + adat);
        std::atomic<bool> kesz{false};
        std::thread valtoztat([&] {
            const int fd = ::open(nev.c_str(), O_WRONLY | O_APPEND);
            bool rendben = fd >= 0;
            for (int i = 0; !kesz.load() && rendben; ++i)
                rendben = i % 2 == 0 ? ::ftruncate(fd, static_cast<off_t>(adat.size() / (1 + i % 5))) == 0
                                     : ::write(fd, adat.data(), adat.size()) == static_cast<ssize_t>(adat.size());
            EXPECT_TRUE(rendben);
            if (fd >= 0) ::close(fd);
        });
        const Futas f = darabolt::futtat_igy(program, nev + "\n" + arak, "4", "4096", {});
        kesz = true;
        valtoztat.join();
        EXPECT_EQ(f.kod, 0);
        if (program == MOSREL2_PROGRAM) {
            EXPECT_NE(f.ki.find("Nagy forgalmu napok szama:"), std::string::npos);
        }
        long elozo = 0;
        for (std::size_t p = 0; (p = f.hiba.find("Hibas sor: ", p)) != std::string::npos; p += 11) {
            const long n = std::stol(f.hiba.substr(p + 11));
            EXPECT_GT(n, elozo);
            elozo = n;
        }
    }
}

TEST(Parhuzamos, KesoDarabUtanValtozoFajl) {
    // Standard output held full until a late chunk's day is written, so
    // that the workers have read to the end of the file long before the
    // program's own thread gets there; then the file grows past that end,
    // or shrinks before it, and the output is drained. MARK's chunk is so
    // placed that, with the program's thread held in it, the ring's last
    // free slot takes the file's last chunk: no chunk past it is handed
    // out before its end is known. Mosrel runs that last chunk again (its
    // new smallest day came from a result before MARK) and meets the file
    // as it is now: the run must still end, on the end that the workers
    // found or an earlier one.
    if (windowson) GTEST_SKIP() << "the file is changed under the Linux programs";
    constexpr std::size_t darab = 4096;
    const std::string low = adatsor("LOW", mind(100));
    for (const unsigned szalak : {2u, 4u})
    for (const bool no : {true, false}) {
        // 33 chunks, the last one short, so that its worker reads to the
        // end of the file.
        constexpr std::size_t meret = 33 * darab - 100;
        const std::size_t jel = 33 - darabfuttato::rekeszszam(szalak);  // MARK's chunk
        std::string adat;
        for (int i = 0; adat.size() + 40 + low.size() <= meret; ++i) {
            if (adat.size() >= jel * darab + 100 && adat.find("MARK") == std::string::npos)
                adat += adatsor("MARK", mind(200));
            else
                adat += adatsor("f" + std::to_string(i), mind(5));  // listed by Mosrel2, not by Mosrel
        }
        adat += std::string(meret - adat.size() - low.size() - 1, ' ') + "\n" + low;
        ASSERT_EQ(adat.size(), meret);
        for (const std::string program : programok) {
            SCOPED_TRACE(program + ", " + std::to_string(szalak) + " threads" +
                         (no ? ", the file grown" : ", the file cut short"));
            const std::string nev = ideiglenes_fajl(adat);
            const std::string be = ideiglenes_fajl(nev + "\n" + arak);
            const Orakutya orakutya(program + " on a file changed while its output is held");
            int cso[2];
            ASSERT_EQ(::pipe(cso), 0);
            ::fcntl(cso[1], F_SETPIPE_SZ, 4096);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                const int bfd = ::open(be.c_str(), O_RDONLY);
                const int nfd = ::open("/dev/null", O_WRONLY);
                if (bfd < 0 || nfd < 0 || ::dup2(bfd, 0) < 0 || ::dup2(cso[1], 1) < 0 || ::dup2(nfd, 2) < 0) ::_exit(127);
                ::close(cso[0]);
                ::setenv("MOSREL_SZALAK", std::to_string(szalak).c_str(), 1);
                ::setenv("MOSREL_DARAB", std::to_string(darab).c_str(), 1);
                ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::close(cso[1]);
            std::string ki;
            char puf[512];
            // Read in small steps, so that the pipe stays full right after MARK.
            while (ki.find("\nMARK\n") == std::string::npos) {
                const ssize_t n = ::read(cso[0], puf, sizeof puf);
                if (n <= 0) break;
                ki.append(puf, static_cast<std::size_t>(n));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the workers read on to the end
            const int fd = ::open(nev.c_str(), O_WRONLY | O_APPEND);
            ASSERT_GE(fd, 0);
            if (no) {
                const std::string uresek(300000, '\n');
                EXPECT_EQ(::write(fd, uresek.data(), uresek.size()), static_cast<ssize_t>(uresek.size()));
            } else {
                EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(24 * darab + 7)), 0);
            }
            ::close(fd);
            for (ssize_t n; (n = ::read(cso[0], puf, sizeof puf)) > 0;) ki.append(puf, static_cast<std::size_t>(n));
            ::close(cso[0]);
            int st = 0;
            ASSERT_EQ(::waitpid(pid, &st, 0), pid);
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
            const std::string vege = program == MOSREL_PROGRAM ? (no ? "A leggyerebb nap:LOW\n" : "A leggyerebb nap:MARK\n")
                                                               : "Nagy forgalmu napok szama:";
            EXPECT_NE(ki.find(vege, ki.size() > 200 ? ki.size() - 200 : 0), std::string::npos)
                << ki.substr(ki.size() > 200 ? ki.size() - 200 : 0);
        }
    }
}

}  // namespace
