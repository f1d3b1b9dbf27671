// The ring of chunks on its own: the chunks come to the writer in file
// order whatever the workers' order, once each; a chunk that ends the file
// ends the handing out, even with more workers than chunks; and the
// settings from the environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "darabfuttato.hpp"
#include "orakutya.hpp"

namespace {

// Runs chunks of 10 bytes until the one holding `hossz`, each writing its
// index, slower the lower the index so that later chunks finish first;
// returns what the writer took, in its order.
std::string sorrend(unsigned munkasok, std::uint64_t hossz, std::atomic<int>& futott) {
    const Orakutya orakutya("chunks run on threads");
    darabfuttato e(munkasok, 10, [&](unsigned, std::size_t, Darabkimenet& ki, std::uint64_t kezdet, std::uint64_t hatar) {
        ++futott;
        std::this_thread::sleep_for(std::chrono::microseconds(kezdet % 30 == 0 ? 300 : 0));
        ki.szoveg = std::to_string(kezdet / 10) + ",";
        return darabfuttato::Darabvege{hatar > hossz ? darabfuttato::Veg::fajlvege : darabfuttato::Veg::tovabb, 1};
    });
    EXPECT_TRUE(e.fut());
    std::string ki;
    for (;;) {
        const darabfuttato::Darab d = e.kovetkezo();
        ki += d.kimenet->szoveg;
        if (d.vege.veg != darabfuttato::Veg::tovabb) return ki;
        e.elenged();
    }
}

TEST(Darabfuttato, FajlSorrendben) {
    for (unsigned munkasok : {1u, 2u, 5u, 16u}) {
        for (std::uint64_t hossz : {0u, 5u, 95u, 1000u}) {
            SCOPED_TRACE(std::to_string(munkasok) + " workers, " + std::to_string(hossz) + " bytes");
            std::atomic<int> futott{0};
            std::string vart;
            for (std::uint64_t i = 0; i * 10 <= hossz; ++i) vart += std::to_string(i) + ",";
            EXPECT_EQ(sorrend(munkasok, hossz, futott), vart);
            // No chunk past the end's is started once the end is known, and
            // no more are ever in flight than the ring's slots.
            EXPECT_LE(static_cast<std::size_t>(futott.load()), hossz / 10 + 1 + darabfuttato::rekeszszam(munkasok));
        }
    }
}

TEST(Darabfuttato, AVegeUtanNemIndulDarab) {
    // Once the chunk that ends the file is done, no chunk past it starts:
    // those past the end are slow, so that every worker but the one that
    // read the end is still in one when the end is known, and the writer
    // lingers before it stops them. At most the chunks in flight then ran.
    const Orakutya orakutya("chunks run on threads");
    for (unsigned munkasok : {2u, 5u}) {
        SCOPED_TRACE(std::to_string(munkasok) + " workers");
        constexpr std::uint64_t vegso = 3;  // the index of the chunk that ends the file
        std::atomic<int> futott{0};
        {
            darabfuttato e(munkasok, 10, [&](unsigned, std::size_t, Darabkimenet&, std::uint64_t kezdet, std::uint64_t) {
                ++futott;
                if (kezdet / 10 > vegso) std::this_thread::sleep_for(std::chrono::milliseconds(30));
                return darabfuttato::Darabvege{kezdet / 10 >= vegso ? darabfuttato::Veg::fajlvege : darabfuttato::Veg::tovabb, 1};
            });
            ASSERT_TRUE(e.fut());
            while (e.kovetkezo().vege.veg == darabfuttato::Veg::tovabb) e.elenged();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_LE(static_cast<std::size_t>(futott.load()), vegso + 1 + (munkasok - 1));
    }
}

TEST(Darabfuttato, Beallitasok) {
    // The environment sets the thread count and the chunk size; anything
    // but a number leaves the default, and a number too large for the
    // thread count is its largest.
    const struct {
        const char* szalak;
        unsigned vart;
    } szalak_esetek[] = {{"1", 1},  {"3", 3},  {"1000", darabfuttato::maxszal}, {"99999999999999999999999", darabfuttato::maxszal},
                         {"x", 0},  {"", 0},   {"-2", 0}, {"0", 0}, {"4x", 0}};
    // By default one a hardware thread but the program's own, within bounds.
    const unsigned p = std::thread::hardware_concurrency();
    const unsigned hw = std::clamp(p > 1 ? p - 1 : 1, 1u, darabfuttato::alapszal);
    for (const auto& e : szalak_esetek) {
        SCOPED_TRACE(e.szalak);
        ::setenv("MOSREL_SZALAK", e.szalak, 1);
        EXPECT_EQ(darabfuttato::szalszam(), e.vart ? e.vart : hw);
    }
    ::unsetenv("MOSREL_SZALAK");
    EXPECT_EQ(darabfuttato::szalszam(), hw);
    // The chunk size by the same rule.
    const struct {
        const char* darab;
        std::size_t vart;
    } darab_esetek[] = {{"1", 1},
                        {"4096", 4096},
                        {"16777216", darabfuttato::maxdarab},
                        {"16777217", darabfuttato::maxdarab},
                        {"999999999999", darabfuttato::maxdarab},
                        {"99999999999999999999999", darabfuttato::maxdarab},
                        {"0", darabfuttato::alapdarab},
                        {"x", darabfuttato::alapdarab},
                        {"-1", darabfuttato::alapdarab}};
    for (const auto& e : darab_esetek) {
        SCOPED_TRACE(e.darab);
        ::setenv("MOSREL_DARAB", e.darab, 1);
        const bool alap = e.vart == darabfuttato::alapdarab;
        EXPECT_EQ(darabfuttato::darabmeret(std::int64_t{1} << 20), e.vart);
        // Set, it holds for a large file too.
        EXPECT_EQ(darabfuttato::darabmeret(std::int64_t{1} << 40), alap ? darabfuttato::nagydarab : e.vart);
    }
    ::unsetenv("MOSREL_DARAB");
    // Unset, a large file's chunks are a darabszam-th of it, within the two sizes.
    const struct {
        std::int64_t fajl;
        std::size_t vart;
    } meret_esetek[] = {{-1, darabfuttato::alapdarab},
                        {0, darabfuttato::alapdarab},
                        {std::int64_t{64} << 20, darabfuttato::alapdarab},
                        {(std::int64_t{64} << 20) + 256 * 1000, darabfuttato::alapdarab + 1000},
                        {std::int64_t{1} << 30, darabfuttato::nagydarab},
                        {std::int64_t{1} << 50, darabfuttato::nagydarab}};
    for (const auto& e : meret_esetek) {
        SCOPED_TRACE(e.fajl);
        EXPECT_EQ(darabfuttato::darabmeret(e.fajl), e.vart);
    }
    // Small files, pipes and one thread keep to the one reader.
    const std::size_t d = darabfuttato::alapdarab;
    EXPECT_FALSE(darabfuttato::megeri(static_cast<std::int64_t>(darabfuttato::kuszob * d) - 1, 8, d));
    EXPECT_TRUE(darabfuttato::megeri(static_cast<std::int64_t>(darabfuttato::kuszob * d), 8, d));
    EXPECT_FALSE(darabfuttato::megeri(std::int64_t{1} << 40, 1, d));
    EXPECT_FALSE(darabfuttato::megeri(-1, 8, d));
    EXPECT_GE(darabfuttato::kuszob * d, std::uint64_t{4} << 20) << "a few megabytes must never start a thread";
}

}  // namespace
