// Both programs with the data file read ahead on threads against the same
// programs reading it alone: standard output, standard error, their
// interleaving and the exit status, byte for byte, on files with every
// awkward line across the boundaries of small chunks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "darabolt.hpp"
#include "futtato.hpp"

namespace {

const std::string arak = "\n1 1 1 1 1 1 1 1 1 1\n";

Futas futtat_szalakkal(const std::string& program, const std::string& bemenet, const char* szalak, Kimenet mod) {
    ::setenv("MOSREL_SZALAK", szalak, 1);
    ::setenv("MOSREL_DARAB", "4096", 1);  // so that these files are large enough for threads
    Futas f = futtat(program, bemenet, Inditas{mod});
    ::unsetenv("MOSREL_SZALAK");
    ::unsetenv("MOSREL_DARAB");
    return f;
}

TEST(Parhuzamos, UgyanazMintSorban) {
    for (const std::string& vege : darabolt::vegek()) {
        const std::string nev = ideiglenes_fajl(darabolt::fajl(4096, vege));
        for (const std::string program : {MOSREL_PROGRAM, MOSREL2_PROGRAM}) {
            for (const Kimenet mod : {Kimenet::kulon, Kimenet::egyutt}) {
                SCOPED_TRACE(program + ", ending in " + vege.substr(0, 24) +
                             (mod == Kimenet::egyutt ? ", both streams to one file" : ""));
                const Futas sorban = futtat_szalakkal(program, nev + arak, "1", mod);
                const Futas elore = futtat_szalakkal(program, nev + arak, "4", mod);
                EXPECT_NE((mod == Kimenet::egyutt ? sorban.ki : sorban.hiba).find("Hibas sor"), std::string::npos);
                EXPECT_TRUE(sorban.ki == elore.ki) << "standard output differs";
                EXPECT_EQ(sorban.hiba, elore.hiba);
                EXPECT_EQ(sorban.kod, elore.kod);
            }
        }
    }
}

}  // namespace
