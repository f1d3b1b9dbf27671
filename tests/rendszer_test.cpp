// The system layer's reason for a name that does not open, and its test of
// whether a name names a file, which decides when a whole line is a name.
#include <gtest/gtest.h>

#include <string>

#include "ideiglenes.hpp"
#include "rendszer.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using rendszer::Nyitashiba;

// Why nyit refused the name; a name that opens is a failure of the test.
Nyitashiba miert(const std::string& nev) {
    const int fd = rendszer::nyit(nev.c_str());
    if (fd >= 0) {
        rendszer::zar(fd);
        ADD_FAILURE() << nev << " opened";
    }
    return rendszer::miert_nem_nyilt();
}

TEST(Rendszer, MiertNemNyilt) {
    const std::string mappa = ideiglenes_mappa();
    const std::string fajl = ideiglenes_fajl("a 1 2 3 4 5 6 7 8 9 10\n");
    EXPECT_EQ(miert(mappa + "/nincs.txt"), Nyitashiba::nincs);
    EXPECT_EQ(miert(mappa + "/nincs/x.txt"), Nyitashiba::nincs);
    EXPECT_EQ(miert(fajl + "/x"), Nyitashiba::nincs);  // a file taken as a folder
    EXPECT_EQ(miert(mappa), Nyitashiba::mappa);
    EXPECT_TRUE(rendszer::fajl_e(fajl.c_str()));
    EXPECT_FALSE(rendszer::fajl_e(mappa.c_str()));
    EXPECT_FALSE(rendszer::fajl_e((mappa + "/nincs.txt").c_str()));
}

#ifdef _WIN32
TEST(Rendszer, MasikProgramFogja) {
    // Held as Excel holds an open workbook, shared with no one: "in use".
    const std::string fajl = ideiglenes_fajl("x\n");
    const HANDLE h = ::CreateFileA(fajl.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(miert(fajl), Nyitashiba::foglalt);
    ::CloseHandle(h);
    const int fd = rendszer::nyit(fajl.c_str());
    EXPECT_GE(fd, 0);
    if (fd >= 0) rendszer::zar(fd);
}
#else
TEST(Rendszer, OlvashatatlanFajl) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, who reads every file";
    const std::string fajl = ideiglenes_fajl("x\n");
    ASSERT_EQ(::chmod(fajl.c_str(), 0), 0);
    EXPECT_EQ(miert(fajl), Nyitashiba::tiltott);
}
#endif

}  // namespace
