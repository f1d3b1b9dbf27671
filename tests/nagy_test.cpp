// A 300 MiB line without a line feed: reported as not a day, read through
// without being held, so peak memory stays far below its size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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

}  // namespace
