// The Windows programs at a console, under wine, which presents a
// pseudo-terminal as one: names typed as the console's own characters open
// the file of that name, the prompts show as the console's characters, and
// a program alone on its console (as Explorer starts it) waits for Enter,
// while one started from cmd does not.
#include <gtest/gtest.h>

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
    EXPECT_TRUE(t.bezarul()) << t.kepernyo();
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
    EXPECT_TRUE(t.bezarul()) << t.kepernyo();
    EXPECT_TRUE(t.kepernyo().ends_with("szokozos\r\nNagy forgalmu napok szama:0\r\n")) << t.kepernyo();
    EXPECT_EQ(t.kilepes(), 0);
}

}  // namespace
