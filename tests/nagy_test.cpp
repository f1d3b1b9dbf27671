// A 300 MiB line without a line feed: reported as not a day, read through
// without being held, so peak memory stays far below its size; and labels
// of a megabyte each on every number of threads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "darabfuttato.hpp"
#include "darabolt.hpp"
#include "futtato.hpp"

namespace {

TEST(Nagy, HosszuSorKorlatosMemoriaval) {
    const std::string fajl = ideiglenes_fajl("");
    {
        std::ofstream ki(fajl, std::ios::binary);
        const std::string darab(1 << 20, '7');
        for (int i = 0; i < 300; ++i) ki << darab;
    }
    for (const char* program : {MOSREL_PROGRAM, MOSREL2_PROGRAM}) {
        SCOPED_TRACE(program);
        const Futas f = futtat(program, fajl + "\n1 1 1 1 1 1 1 1 1 1\n");
        EXPECT_EQ(f.hiba, "Hibas sor: 1\n");
        EXPECT_EQ(f.kod, 0);
        if (!std::getenv("MOSREL_ELOTAG")) {  // under valgrind the figure is valgrind's
            EXPECT_LT(f.csucs_kib, 64 * 1024);
        }
    }
    std::remove(fajl.c_str());
}

TEST(Nagy, NagyDarabok) {
    // Chunks of 2 MiB and one byte, larger than the reader's buffer and
    // at no round offset, on a file of some 75 MB with every short
    // awkward line across their boundaries: the same as on one thread.
    // Mosrel2 only: Mosrel's trace of so many days would take a write a
    // line for minutes.
    if (windowson) GTEST_SKIP() << "the threads are compared on the Linux programs";
    constexpr std::size_t darab = (std::size_t{2} << 20) + 1;
    const std::string fajl = ideiglenes_fajl(darabolt::fajl(darab, "", false));
    darabolt::ugyanaz(MOSREL2_PROGRAM, fajl, "1 1 1 1 1 1 1 1 1 1\n", darab, "4", {}, {Kimenet::kulon});
    std::remove(fajl.c_str());
}

// Peak memory is the program's own only in a plain build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sajat_memoria = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sajat_memoria = false;
#else
constexpr bool sajat_memoria = true;
#endif
#else
constexpr bool sajat_memoria = true;
#endif

TEST(Nagy, MegabajtosCimkekSzalakon) {
    // 136 days whose labels are 1,000,000 bytes, each listed by both and
    // each a new smallest turnover for Mosrel: every chunk's output and
    // result hold a label, and the threads must keep to their bound of
    // bytes, not of chunks. In the file's default chunks, and in the
    // largest a file's are by default, of which it has enough for threads.
    if (windowson) GTEST_SKIP() << "the threads are measured on the Linux programs";
    const std::string fajl = ideiglenes_fajl("");
    {
        std::ofstream ki(fajl, std::ios::binary);
        for (int i = 0; i < 136; ++i) {
            std::string cimke = "L" + std::to_string(1000 + i);
            cimke.resize(1000000, 'x');
            ki << adatsor(cimke, mind(100 + i));
        }
    }
    static_assert(136'000'000 >= darabfuttato::kuszob * darabfuttato::nagydarab);
    const std::string legnagyobb = std::to_string(darabfuttato::nagydarab);
    for (const char* program : {MOSREL_PROGRAM, MOSREL2_PROGRAM}) {
        for (const char* szalak : {"1", "8", "16"}) {
            for (const std::string& darab : {std::string(), legnagyobb}) {
                SCOPED_TRACE(std::string(program) + " on " + szalak + " threads, chunks of " +
                             (darab.empty() ? "the default" : darab));
                ::setenv("MOSREL_SZALAK", szalak, 1);
                if (!darab.empty()) ::setenv("MOSREL_DARAB", darab.c_str(), 1);
                const Futas f = futtat(program, fajl + "\n-1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n", {.mod = Kimenet::null});
                ::unsetenv("MOSREL_SZALAK");
                ::unsetenv("MOSREL_DARAB");
                EXPECT_EQ(f.hiba, "");
                EXPECT_EQ(f.kod, 0);
                if (sajat_memoria && !std::getenv("MOSREL_ELOTAG")) {
                    EXPECT_LT(f.csucs_kib, 64 * 1024);
                }
            }
        }
    }
    std::remove(fajl.c_str());
}

}  // namespace
