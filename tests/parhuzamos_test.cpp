// Both programs run on threads against the same programs on one thread:
// standard output, standard error, their interleaving and the exit status,
// byte for byte, on files with every awkward line across the boundaries of
// small chunks, with malformed lines among the days of every chunk, with a
// read error part way, with a failing standard output, and on a file that
// changes while it is read.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "darabolt.hpp"
#include "futtato.hpp"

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
    for (int kor = 0; kor < 10; ++kor) {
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
        const Futas f = darabolt::futtat_igy(MOSREL2_PROGRAM, nev + "\n" + arak, "4", "4096", {});
        kesz = true;
        valtoztat.join();
        EXPECT_EQ(f.kod, 0);
        EXPECT_NE(f.ki.find("Nagy forgalmu napok szama:"), std::string::npos);
        long elozo = 0;
        for (std::size_t p = 0; (p = f.hiba.find("Hibas sor: ", p)) != std::string::npos; p += 11) {
            const long n = std::stol(f.hiba.substr(p + 11));
            EXPECT_GT(n, elozo);
            elozo = n;
        }
    }
}

}  // namespace
