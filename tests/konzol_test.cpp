// The Windows programs at a console, under wine, which presents a
// pseudo-terminal as one: names typed as the console's own characters open
// the file of that name, the prompts show as the console's characters, and
// a program alone on its console (as Explorer starts it) waits for Enter,
// while one started from cmd does not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "futtato.hpp"
#include "terminal.hpp"

namespace {

const char* const locale = "LC_ALL=C.UTF-8";  // the pseudo-terminal's bytes are UTF-8 to wine
const std::string arak = "1 1 1 1 1 1 1 1 1 1\r";
const std::string enter = "kerem nyomja meg az Entert:\r\n";

// A folder with one day a file; the label says which file was read. The
// second name is what a console in code page 437 sends for the first, read
// in the ANSI code page.
struct Mappa {
    std::string ut = ideiglenes_mappa();
    Mappa() {
        for (const auto& [nev, cimke] : {std::pair{"\xC3\xA9.txt", "ekezet"}, {"\xE2\x80\x9A.txt", "vesszo"},
                                         {"\xCE\xB1\xCE\xB2.txt", "gorog"}, {"a b.txt", "szokozos"}}) {
            std::ofstream(ut + "/" + nev, std::ios::binary) << adatsor(cimke, mind(100));
        }
    }
};

struct Gepeles {
    const char* nev;
    std::string program;
    std::string fejlec;  // the name prompt as the console shows it
    std::string fajl;    // the name typed, in the folder; quoted as a whole when it begins with a quote
    std::string vege;    // the report's last line
    const char* ved;
};

void PrintTo(const Gepeles& g, std::ostream* os) { *os << g.nev; }

class Konzol : public testing::TestWithParam<Gepeles> {};

TEST_P(Konzol, BegepeltNevEsVarakozas) {
    // Started straight from a terminal, the program is alone on its console,
    // as Explorer starts it: after the report it waits for Enter.
    const Gepeles& g = GetParam();
    SCOPED_TRACE(g.ved);
    const Mappa m;
    Terminal t(g.program, locale, {}, true);
    ASSERT_TRUE(t.var(g.fejlec)) << t.kepernyo();
    const bool idezett = g.fajl.starts_with('"');
    t.gepel(idezett ? "\"" + m.ut + "/" + g.fajl.substr(1) + "\r" : m.ut + "/" + g.fajl + "\r");
    ASSERT_TRUE(t.var("kerem a(z)0. earat:\r\n")) << t.kepernyo();
    t.gepel(arak);
    ASSERT_TRUE(t.var(g.vege + enter)) << t.kepernyo();
    EXPECT_TRUE(t.fut());
    t.gepel("\r");
    EXPECT_TRUE(t.veget_er()) << t.kepernyo();
    EXPECT_EQ(t.kilepes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wine, Konzol,
    testing::Values(
        Gepeles{"ekezetes", MOSREL2_PROGRAM, "kerem az adat fajlt:\r\n", "\xC3\xA9.txt",
                "ekezet\r\nNagy forgalmu napok szama:0\r\n", "a typed name read in the console's code page"},
        Gepeles{"gorog", MOSREL2_PROGRAM, "kerem az adat fajlt:\r\n", "\xCE\xB1\xCE\xB2.txt",
                "gorog\r\nNagy forgalmu napok szama:0\r\n", "a typed name outside the ANSI code page"},
        Gepeles{"idezett", MOSREL_PROGRAM, "K\xC3\xA9rj\xC3\xBCk a fajlnevet:\r\n", "\"a b.txt\"",
                "A leggyerebb nap:szokozos\r\n", "the prompt not in the console's characters; a quoted name"}),
    [](const auto& i) { return std::string(i.param.nev); });

TEST(KonzolCmdbol, NemVarEnterre) {
    // Started from cmd, which stays on the console, it ends with its report.
    const Mappa m;
    std::string ut = MOSREL2_PROGRAM;
    for (char& c : ut) {
        if (c == '/') c = '\\';
    }
    Terminal t("cmd", locale, {"/c", "Z:" + ut}, true);
    ASSERT_TRUE(t.var("kerem az adat fajlt:\r\n")) << t.kepernyo();
    t.gepel("\"" + m.ut + "/a b.txt\"\r");
    ASSERT_TRUE(t.var("kerem a(z)0. earat:\r\n")) << t.kepernyo();
    t.gepel(arak);
    EXPECT_TRUE(t.veget_er()) << t.kepernyo();
    EXPECT_TRUE(t.kepernyo().ends_with("szokozos\r\nNagy forgalmu napok szama:0\r\n")) << t.kepernyo();
    EXPECT_EQ(t.kilepes(), 0);
}

}  // namespace

namespace {

// With the Hungarian code pages (ANSI 1250, OEM 852), as a Hungarian
// Windows has them; the pseudo-terminal's bytes are still UTF-8 to wine.
const char* const magyar = "LC_ALL=hu_HU.UTF-8";

// Wine takes the code pages from the locale's name, but treats the
// pseudo-terminal as a console only when the locale is installed: it is
// made by localedef into a folder of the test's own (LOCPATH).
bool magyar_locale() {
    static const bool kesz = [] {
        const std::string mappa = ideiglenes_mappa();
        const std::string parancs = "localedef -i hu_HU -f UTF-8 " + mappa + "/hu_HU.UTF-8 > /dev/null 2>&1";
        return std::system(parancs.c_str()) == 0 && ::setenv("LOCPATH", mappa.c_str(), 1) == 0;
    }();
    return kesz;
}

#define MAGYAR_LOCALE()                                                                     \
    if (!magyar_locale())                                                                   \
    GTEST_SKIP() << "localedef cannot make hu_HU.UTF-8 here (it needs the locales package)"

// The Windows path wine gives a Linux one.
std::string windowsos(std::string ut) {
    for (char& c : ut) {
        if (c == '/') c = '\\';
    }
    return "Z:" + ut;
}

TEST(KonzolMagyar, CimkekBetuivel) {
    MAGYAR_LOCALE();
    // Labels saved by Notepad as "ANSI" (1250) and as UTF-8 show at the
    // console as their letters; written to a file they keep their bytes.
    const std::string adat = ideiglenes_fajl(adatsor("h\xE9tf\xF5", mind(100)) + adatsor("sz\xC5\xB1r\xC5\x91", mind(100)));
    Terminal t(MOSREL2_PROGRAM, magyar, {windowsos(adat)}, true);
    ASSERT_TRUE(t.var("kerem a(z)0. earat:\r\n")) << t.kepernyo();
    t.gepel(arak);
    ASSERT_TRUE(t.var("h\xC3\xA9tf\xC5\x91\r\nsz\xC5\xB1r\xC5\x91\r\nNagy forgalmu napok szama:0\r\n" + enter))
        << t.kepernyo();
    t.gepel("\r");
    EXPECT_TRUE(t.veget_er());
    EXPECT_EQ(t.kilepes(), 0);
    ::setenv("LC_ALL", "hu_HU.UTF-8", 1);
    const Futas f = futtat(MOSREL2_PROGRAM, "1 1 1 1 1 1 1 1 1 1\n", {.arg = {windowsos(adat)}});
    ::unsetenv("LC_ALL");
    EXPECT_EQ(f.ki, sv(arkeresek() + "h\xE9tf\xF5\nsz\xC5\xB1r\xC5\x91\nNagy forgalmu napok szama:0\n"));
}

TEST(KonzolMagyar, SugoBetuivel) {
    MAGYAR_LOCALE();
    // /?, /help and /h give the help in Hungarian, at the console in its letters.
    for (const char* kerdes : {"/?", "/help", "/h"}) {
        SCOPED_TRACE(kerdes);
        Terminal t(MOSREL2_PROGRAM, magyar, {kerdes}, true);
        ASSERT_TRUE(t.var(enter)) << t.kepernyo();
        EXPECT_TRUE(t.kepernyo().starts_with("Haszn\xC3\xA1lat: Mosrel2 [--help | --version | [--] F\xC3\x81JL]\r\n"))
            << t.kepernyo();
        EXPECT_NE(t.kepernyo().find("  h\xC3\xA9tf\xC5\x91 120 130 101 110 150 125 110 105 140 100\r\n"), std::string::npos);
        t.gepel("\r");
        EXPECT_TRUE(t.veget_er());
        EXPECT_EQ(t.kilepes(), 0);
    }
}

TEST(KonzolMagyar, MiertNemNyilt) {
    MAGYAR_LOCALE();
    // At the console the open failure is followed by why, the name in its
    // letters. The names are short, so that the console's 80 columns do
    // not wrap the line.
    const struct {
        std::string nev;
        std::string miert;
    } esetek[] = {
        {"nincs-\xC3\xA9.txt", "Nincs ilyen fajl: \"nincs-\xC3\xA9.txt\""},
        {"..", "Ez mappa, nem fajl: \"..\""},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.nev);
        Terminal t(MOSREL_PROGRAM, magyar, {e.nev}, true);
        ASSERT_TRUE(t.var("Fajl Hiba\r\n" + e.miert + "\r\n" + enter)) << t.kepernyo();
        t.gepel("\r");
        EXPECT_TRUE(t.veget_er());
        EXPECT_EQ(t.kilepes(), 1);
    }
}

TEST(KonzolMagyar, EgySorSemNap) {
    MAGYAR_LOCALE();
    // A CSV saved by Excel ends, at the console, with how a day's line is written.
    const std::string csv = ideiglenes_fajl("h\xE9tf\xF5;100;100;100;100;100;100;100;100;100;100\r\n");
    const std::string valasz = ideiglenes_fajl("1 2 3 4 5 6 7 8 9 10\r\n");
    Terminal t(MOSREL2_PROGRAM, magyar, {windowsos(csv)}, true, valasz.c_str());
    ASSERT_TRUE(t.var("Hibas sor: 1\r\nNagy forgalmu napok szama:0\r\n"
                      "Egy sor sem volt nap: a nap mezoit szokoz vagy tabulator valassza el.\r\n"))
        << t.kepernyo();
    EXPECT_TRUE(t.veget_er());
    EXPECT_EQ(t.kilepes(), 0);
}

}  // namespace
