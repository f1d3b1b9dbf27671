// The reading ahead on threads against the one reader, event for event:
// every awkward line across chunk boundaries, a read error part way, a
// file that shrinks or grows while it is read. Reads of the file go
// through a seam (the linker's --wrap) that can fail them from an offset on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include "darabolt.hpp"
#include "eloolvaso.hpp"
#include "ideiglenes.hpp"
#include "olvaso.hpp"
#include "orakutya.hpp"
#include "sor.hpp"

namespace {

// Reads of this descriptor fail from this offset on, as a bad block would:
// a read reaching it stops short before it, one starting there fails.
std::atomic<int> hibas_fd{-1};
std::atomic<off_t> hibahely{0};

std::size_t roviditett(int fd, off_t honnan, std::size_t n, bool& hiba) {
    hiba = false;
    if (fd != hibas_fd.load()) return n;
    const off_t h = hibahely.load();
    if (honnan >= h) {
        hiba = true;
        return 0;
    }
    return std::min<std::size_t>(n, static_cast<std::size_t>(h - honnan));
}

}  // namespace

extern "C" {
ssize_t __real_read(int fd, void* hova, size_t n);
ssize_t __real_pread(int fd, void* hova, size_t n, off_t honnan);

ssize_t __wrap_read(int fd, void* hova, size_t n) {
    bool hiba;
    n = roviditett(fd, fd == hibas_fd.load() ? ::lseek(fd, 0, SEEK_CUR) : 0, n, hiba);
    if (hiba) {
        errno = EIO;
        return -1;
    }
    return __real_read(fd, hova, n);
}

ssize_t __wrap_pread(int fd, void* hova, size_t n, off_t honnan) {
    bool hiba;
    n = roviditett(fd, honnan, n, hiba);
    if (hiba) {
        errno = EIO;
        return -1;
    }
    return __real_pread(fd, hova, n, honnan);
}
}

namespace {

using Esemenyek = std::vector<std::string>;

std::string nap(std::string_view cimke, const std::array<std::int32_t, termekszam>& db) {
    std::string s = "nap " + std::string(cimke);
    for (std::int32_t q : db) s += " " + std::to_string(q);
    return s;
}

// What the one reader and the parser make of the file: the enumerator's
// sequential path.
Esemenyek sorban(olvaso& r) {
    const Orakutya orakutya("reading in one thread");
    Esemenyek ki;
    for (;;) {
        std::string_view s;
        switch (r.kovetkezo(s)) {
        case olvaso::sor: {
            Napadat n;
            switch (elemez(s, n)) {
            case Sorfajta::nap: ki.push_back(nap(n.cimke, n.db)); break;
            case Sorfajta::hibas: ki.push_back("hibas " + std::to_string(r.sorszam())); break;
            case Sorfajta::ures: break;
            }
            continue;
        }
        case olvaso::hosszu: ki.push_back("hibas " + std::to_string(r.sorszam())); continue;
        case olvaso::vege:
        case olvaso::reszvege: ki.push_back("vege"); return ki;
        case olvaso::hiba: ki.push_back("hiba"); return ki;
        }
    }
}

// What the workers hand out on the same file.
Esemenyek elore(int fd, unsigned szalak, std::size_t darab) {
    const Orakutya orakutya("reading ahead");
    eloolvaso e(fd, szalak, darab);
    EXPECT_TRUE(e.fut());
    Esemenyek ki;
    std::string_view cimke;
    std::array<std::int32_t, termekszam> db{};
    for (;;) {
        switch (e.kovetkezo(cimke, db)) {
        case eloolvaso::nap: ki.push_back(nap(cimke, db)); continue;
        case eloolvaso::hibas: ki.push_back("hibas " + std::to_string(e.sorszam())); continue;
        case eloolvaso::vege: ki.push_back("vege"); return ki;
        case eloolvaso::hiba: ki.push_back("hiba"); return ki;
        }
    }
}

// The first difference, shortened: a 1 MiB label is no use in a report.
void egyezik(const Esemenyek& a, const Esemenyek& b) {
    const auto rovid = [](const std::string& s) { return s.size() > 80 ? s.substr(0, 80).append("...") : s; };
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            ADD_FAILURE() << "event " << i << ": " << rovid(a[i]) << " / " << rovid(b[i]);
            return;
        }
    EXPECT_EQ(a.size(), b.size());
}

Esemenyek sorban(const std::string& nev) {
    olvaso r;
    EXPECT_TRUE(r.nyit(nev));
    return sorban(r);
}

Esemenyek elore(const std::string& nev, unsigned szalak, std::size_t darab) {
    olvaso r;
    EXPECT_TRUE(r.nyit(nev));
    return elore(r.leiro(), szalak, darab);
}

TEST(Eloolvaso, MindenFajtaSorDarabhataron) {
    // Chunk sizes: a power of two, an odd one, and one that the long lines
    // are shorter than; with 2 threads and with more than the chunks in flight.
    for (std::size_t darab : {std::size_t{4096}, std::size_t{4099}, std::size_t{1} << 20}) {
        const std::string nev = ideiglenes_fajl(darabolt::fajl(darab, ""));
        const Esemenyek vart = sorban(nev);
        for (unsigned szalak : {2u, 5u}) {
            SCOPED_TRACE(std::to_string(darab) + " byte chunks, " + std::to_string(szalak) + " workers");
            egyezik(elore(nev, szalak, darab), vart);
        }
    }
}

TEST(Eloolvaso, FajlVegeDarabhataron) {
    for (const std::string& vege : darabolt::vegek()) {
        for (std::size_t darab : {std::size_t{61}, std::size_t{4096}}) {
            SCOPED_TRACE(std::to_string(darab) + " byte chunks, ending in " + vege.substr(0, 24));
            const std::string nev = ideiglenes_fajl(darabolt::fajl(darab, vege, false));
            egyezik(elore(nev, 3, darab), sorban(nev));
        }
    }
}

TEST(Eloolvaso, UresEsRovidFajl) {
    // Fewer lines than threads, and none at all: no chunk may wait for
    // one that never comes.
    for (const std::string adat : {"", "\n", "a 1 2 3 4 5 6 7 8 9 10", "x\ny\n"}) {
        SCOPED_TRACE(adat);
        const std::string nev = ideiglenes_fajl(adat);
        egyezik(elore(nev, 8, 4), sorban(nev));
    }
}

TEST(Eloolvaso, OlvasasiHibaMenetkozben) {
    // The error is reported where the one reader reports it: after every
    // line that ends before the bad offset, not sooner, not later; at a
    // chunk boundary, inside a long line and in a chunk's first line.
    const std::size_t darab = 4096;
    const std::string adat = darabolt::fajl(darab, "");
    const std::string nev = ideiglenes_fajl(adat);
    for (off_t hely : {off_t{0}, off_t{1}, off_t{4095}, off_t{4096}, off_t{4097}, off_t{20000},
                       static_cast<off_t>(adat.size() / 3), static_cast<off_t>(adat.size() / 2 + 7),
                       static_cast<off_t>(adat.size() - 1)}) {
        SCOPED_TRACE(hely);
        olvaso r1, r2;
        ASSERT_TRUE(r1.nyit(nev));
        ASSERT_TRUE(r2.nyit(nev));
        hibahely = hely;
        hibas_fd = r1.leiro();
        const Esemenyek vart = sorban(r1);
        hibas_fd = r2.leiro();
        const Esemenyek kapott = elore(r2.leiro(), 4, darab);
        hibas_fd = -1;
        EXPECT_EQ(vart.back(), "hiba");
        egyezik(kapott, vart);
    }
}

TEST(Eloolvaso, ValtozoFajl) {
    // A file cut short and grown again while it is read: whatever comes
    // out, the reading ends, in order, without a crash.
    const std::size_t darab = 4096;
    const std::string adat = darabolt::fajl(darab, "", false);
    for (int kor = 0; kor < 20; ++kor) {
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
        const Esemenyek e = elore(nev, 4, darab);
        kesz = true;
        valtoztat.join();
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e.back(), "vege");
        long elozo = 0;
        for (const std::string& s : e)
            if (s.rfind("hibas ", 0) == 0) {
                const long n = std::stol(s.substr(6));
                EXPECT_GT(n, elozo);
                elozo = n;
            }
    }
}

TEST(Eloolvaso, Beallitasok) {
    // The environment sets the thread count and the chunk size; anything
    // but a number in range leaves the default.
    const struct {
        const char* szalak;
        unsigned vart;
    } szalak_esetek[] = {{"1", 1}, {"3", 3}, {"1000", eloolvaso::maxszal}, {"x", 0}, {"", 0}, {"-2", 0}, {"0", 0}};
    // By default one a processor but the program's own, within bounds.
    const unsigned p = std::thread::hardware_concurrency();
    const unsigned hw = std::clamp(p > 1 ? p - 1 : 1, 1u, eloolvaso::alapszal);
    for (const auto& e : szalak_esetek) {
        SCOPED_TRACE(e.szalak);
        ::setenv("MOSREL_SZALAK", e.szalak, 1);
        EXPECT_EQ(eloolvaso::szalszam(), e.vart ? e.vart : hw);
    }
    ::unsetenv("MOSREL_SZALAK");
    EXPECT_EQ(eloolvaso::szalszam(), hw);
    ::setenv("MOSREL_DARAB", "4096", 1);
    EXPECT_EQ(eloolvaso::darabmeret(), 4096u);
    ::setenv("MOSREL_DARAB", "999999999999", 1);
    EXPECT_EQ(eloolvaso::darabmeret(), eloolvaso::alapdarab);
    ::unsetenv("MOSREL_DARAB");
    // Small files, pipes and one thread keep to the one reader.
    const std::size_t d = eloolvaso::alapdarab;
    EXPECT_FALSE(eloolvaso::megeri(static_cast<std::int64_t>(eloolvaso::kuszob * d) - 1, 8, d));
    EXPECT_TRUE(eloolvaso::megeri(static_cast<std::int64_t>(eloolvaso::kuszob * d), 8, d));
    EXPECT_FALSE(eloolvaso::megeri(std::int64_t{1} << 40, 1, d));
    EXPECT_FALSE(eloolvaso::megeri(-1, 8, d));
    EXPECT_GE(eloolvaso::kuszob * d, std::uint64_t{4} << 20) << "a few megabytes must never start a thread";
}

}  // namespace
