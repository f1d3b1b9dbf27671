// The dialogue at a terminal: each prompt must be on the screen before the
// program waits for its answer, in the character set of the user's locale.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "futtato.hpp"
#include "terminal.hpp"

namespace {

// Why the run ended, told at a terminal after the open failure: the input
// ended before a name.
const std::string ures_nev = "Ures a fajlnev.\r\n";

struct Parbeszed {
    const char* nev;
    std::string ut;
    const char* locale;
    std::string fejlec;  // as the terminal shows it, with CR LF
    std::string vege;    // the last line of the report
};

class TerminalTest : public testing::TestWithParam<Parbeszed> {};

void PrintTo(const Parbeszed& p, std::ostream* os) { *os << p.nev; }

TEST_P(TerminalTest, MindenKerdesLatszikValaszElott) {
    const Parbeszed& p = GetParam();
    const std::string adat = ideiglenes_fajl(adatsor("a", mind(100)));
    Terminal t(p.ut, p.locale);
    ASSERT_TRUE(t.var(p.fejlec)) << t.kepernyo();
    t.gepel(adat + "\n");
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(t.var("kerem a(z)" + std::to_string(i) + ". earat:\r\n")) << t.kepernyo();
        t.gepel("1\n");
    }
    EXPECT_TRUE(t.var(p.vege)) << t.kepernyo();
    EXPECT_EQ(t.kilepes(), 0);
}

// The prompt's character set follows the codeset named in the locale
// variable, installed or not, and is decided by standard output alone.
TEST(TerminalFejlec, LocaleNevSzerint) {
    const std::string utf8 = "K\xC3\xA9rj\xC3\xBCk a fajlnevet:\r\n", egybajtos = "K\xE9rj\xFCk a fajlnevet:\r\n";
    const struct {
        const char* locale;
        const char* ved;
        const std::string& fejlec;
    } esetek[] = {
        {"LANG=xx_YY.UTF-8", "a UTF-8 locale that is not installed taken as none", utf8},
        {"LC_CTYPE=xx_YY.utf8@euro", "the codeset's other spelling, a modifier after it", utf8},
        {"LC_ALL=xx_YY.Utf-8", "the codeset's case", utf8},
        {"LANG=xx_YY.ISO-8859-2", "another codeset taken as UTF-8", egybajtos},
        {"LANG=POSIX", "the POSIX locale taken as UTF-8", egybajtos},
        {"LC_ALL=xx_YY.UTF-8x", "a codeset that only begins like UTF-8", egybajtos},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.ved);
        Terminal t(MOSREL_PROGRAM, e.locale, {}, false, "/dev/null");
        EXPECT_TRUE(t.var(e.fejlec + "Fajl Hiba\r\n" + ures_nev)) << t.kepernyo();
        EXPECT_EQ(t.kilepes(), 1);
    }
    // Standard input from /dev/null, not a terminal, changes nothing: the
    // prompt is written to standard output.
    Terminal t(MOSREL_PROGRAM, "LC_ALL=C.UTF-8", {}, false, "/dev/null");
    EXPECT_TRUE(t.var(utf8 + "Fajl Hiba\r\n" + ures_nev)) << t.kepernyo();
    EXPECT_EQ(t.kilepes(), 1);
}

// A UTF-8 locale whose name carries no codeset ("xx", made by localedef
// into a folder of the test's own) is asked of the installed locales.
TEST(TerminalFejlec, KodlapNelkuliNev) {
    const std::string mappa = ideiglenes_mappa();
    const std::string parancs = "localedef -i C -f UTF-8 " + mappa + "/xx > /dev/null 2>&1";
    if (std::system(parancs.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot make a UTF-8 locale here (it needs the locales package)";
    ASSERT_EQ(::setenv("LOCPATH", mappa.c_str(), 1), 0);
    Terminal t(MOSREL_PROGRAM, "LANG=xx", {}, false, "/dev/null");
    EXPECT_TRUE(t.var("K\xC3\xA9rj\xC3\xBCk a fajlnevet:\r\nFajl Hiba\r\n" + ures_nev)) << t.kepernyo();
    EXPECT_EQ(t.kilepes(), 1);
    ::unsetenv("LOCPATH");
}

INSTANTIATE_TEST_SUITE_P(
    Mindketto, TerminalTest,
    testing::Values(Parbeszed{"Mosrel_utf8", MOSREL_PROGRAM, "LC_ALL=C.UTF-8", "K\xC3\xA9rj\xC3\xBCk a fajlnevet:\r\n",
                              "A leggyerebb nap:a\r\n"},
                    Parbeszed{"Mosrel_utf8_lang", MOSREL_PROGRAM, "LANG=C.UTF-8", "K\xC3\xA9rj\xC3\xBCk a fajlnevet:\r\n",
                              "A leggyerebb nap:a\r\n"},
                    Parbeszed{"Mosrel_C", MOSREL_PROGRAM, "LANG=C", "K\xE9rj\xFCk a fajlnevet:\r\n",
                              "A leggyerebb nap:a\r\n"},
                    Parbeszed{"Mosrel2_utf8", MOSREL2_PROGRAM, "LC_ALL=C.UTF-8", "kerem az adat fajlt:\r\n",
                              "Nagy forgalmu napok szama:0\r\n"}),
    [](const auto& i) { return std::string(i.param.nev); });

}  // namespace

namespace {

// At a terminal the open failure's message is followed by why, naming the
// name tried; with standard error a file the message stands alone (the
// other tables). The name is the one on the command line, so that nothing
// is typed.
TEST(TerminalHiba, MiertNemNyilt) {
    const std::string d = ideiglenes_mappa();
    const std::string tiltott = ideiglenes_fajl(adatsor("a", mind(100)));
    ::chmod(tiltott.c_str(), 0);
    const struct {
        std::string nev;
        std::string miert;  // the line after the message
        const char* ved;
    } esetek[] = {
        {d + "/nincs.txt", "Nincs ilyen fajl: \"" + d + "/nincs.txt\"", "a missing file"},
        {d + "/nincs/x.txt", "Nincs ilyen fajl: \"" + d + "/nincs/x.txt\"", "a missing folder"},
        {d, "Ez mappa, nem fajl: \"" + d + "\"", "a folder"},
        {tiltott, "Nincs jog az olvasasahoz: \"" + tiltott + "\"", "a file the user may not read"},
        {"", "Ures a fajlnev.", "an empty name"},
        {d + "/\x1b[2J\x7f", "Nincs ilyen fajl: \"" + d + "/?[2J?\"", "control bytes written to the terminal"},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.ved);
        if (e.nev == tiltott && ::geteuid() == 0) continue;  // root reads every file
        Terminal t(MOSREL2_PROGRAM, "LC_ALL=C.UTF-8", {e.nev});
        EXPECT_TRUE(t.var("Fajl hiba\r\n" + e.miert + "\r\n")) << t.kepernyo();
        EXPECT_TRUE(t.veget_er());
        EXPECT_EQ(t.kilepes(), 1);
    }
}

// A file of which no line is a day (Excel's CSV, a workbook) ends, at a
// terminal, with how a day's line is written; elsewhere with its reports only.
TEST(TerminalHiba, EgySorSemNap) {
    const std::string tanacs = "Egy sor sem volt nap: a nap mezoit szokoz vagy tabulator valassza el.\r\n";
    const std::string csv = ideiglenes_fajl("hetfo;100;100;100;100;100;100;100;100;100;100\r\nkedd,1,2\r\n");
    const std::string valasz = ideiglenes_fajl("1 2 3 4 5 6 7 8 9 10\n");
    for (const char* program : {MOSREL_PROGRAM, MOSREL2_PROGRAM}) {
        SCOPED_TRACE(program);
        Terminal t(program, "LC_ALL=C.UTF-8", {csv}, false, valasz.c_str());
        EXPECT_TRUE(t.var(tanacs)) << t.kepernyo();
        EXPECT_TRUE(t.veget_er());
        EXPECT_EQ(t.kilepes(), 0);
        const Futas f = futtat(program, "1 2 3 4 5 6 7 8 9 10\n", {.arg = {csv}});
        EXPECT_EQ(f.hiba, "Hibas sor: 1\nHibas sor: 2\n");
        EXPECT_EQ(f.kod, 0);
    }
    // Run on threads, a file is told of as it is read in one: one
    // day in its last chunk, and nothing is said.
    ::setenv("MOSREL_DARAB", "4096", 1);
    ::setenv("MOSREL_SZALAK", "4", 1);
    std::string nagy;
    for (int i = 0; i < 10000; ++i) nagy += "nap" + std::to_string(i) + ";1;2;3\n";  // 32 chunks and more
    for (const bool napos : {false, true}) {
        SCOPED_TRACE(napos ? "a day at the end" : "no day");
        const std::string fajl = ideiglenes_fajl(nagy + (napos ? adatsor("b", mind(100)) : ""));
        Terminal t(MOSREL2_PROGRAM, "LC_ALL=C.UTF-8", {fajl}, false, valasz.c_str());
        EXPECT_TRUE(t.veget_er());
        EXPECT_EQ(t.kepernyo().ends_with(tanacs), !napos) << t.kepernyo().substr(t.kepernyo().size() - 200);
        EXPECT_EQ(t.kilepes(), 0);
    }
    ::unsetenv("MOSREL_DARAB");
    ::unsetenv("MOSREL_SZALAK");
}

TEST(Terminal, AProgramVegeNemATerminale) {
    // The harness tells a program's end by the program, not by the terminal
    // closing: under wine the services the first program starts keep the
    // terminal as their standard error. Here a child left behind, deaf to
    // the hangup the shell's end sends, holds it.
    if (std::getenv("MOSREL_ELOTAG")) GTEST_SKIP() << "the shell runs without a prefix";
    Terminal t("/bin/sh", "LC_ALL=C", {"-c", "trap '' HUP; sleep 60 & echo $!; echo vege; exit 3"});
    EXPECT_TRUE(t.veget_er()) << t.kepernyo();
    const pid_t gyerek = static_cast<pid_t>(std::atol(t.kepernyo().c_str()));
    if (gyerek > 0) ::kill(gyerek, SIGKILL);
    EXPECT_TRUE(t.kepernyo().ends_with("\r\nvege\r\n")) << t.kepernyo();
    EXPECT_EQ(t.kilepes(), 3);
}

}  // namespace
