// The dialogue at a terminal: each prompt must be on the screen before the
// program waits for its answer, in the character set of the user's locale.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "futtato.hpp"

namespace {

class Terminal {
public:
    // The program runs with only `locale` (such as "LANG=C") of the
    // locale settings in its environment; with `bemenet` its standard
    // input is that file instead of the terminal.
    Terminal(const std::string& program, const char* locale, const char* bemenet = nullptr) {
        pid_ = ::forkpty(&fd_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"}) ::unsetenv(v);
            ::putenv(const_cast<char*>(locale));
            if (bemenet != nullptr) {
                const int fd = ::open(bemenet, O_RDONLY);
                if (fd < 0 || ::dup2(fd, 0) < 0) ::_exit(127);
                ::close(fd);
            }
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Terminal() {
        // A program still waiting for an answer after a failed check is stopped.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }

    // Reads the screen until it ends with `szoveg`; false if the program
    // writes nothing more for a few seconds first.
    bool var(const std::string& szoveg) {
        using namespace std::chrono;
        const auto hatarido = steady_clock::now() + seconds(10);
        while (!kepernyo_.ends_with(szoveg)) {
            const auto marad = duration_cast<milliseconds>(hatarido - steady_clock::now()).count();
            pollfd p{fd_, POLLIN, 0};
            if (marad <= 0 || ::poll(&p, 1, static_cast<int>(marad)) <= 0) return false;
            char puf[4096];
            const ssize_t n = ::read(fd_, puf, sizeof puf);
            if (n <= 0) return false;
            kepernyo_.append(puf, static_cast<std::size_t>(n));
        }
        return true;
    }
    void gepel(const std::string& s) { ASSERT_EQ(::write(fd_, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    int kilepes() {
        int st = 0;
        ::waitpid(pid_, &st, 0);
        pid_ = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    const std::string& kepernyo() const { return kepernyo_; }

private:
    int fd_ = -1;
    pid_t pid_ = -1;
    std::string kepernyo_;
};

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
        Terminal t(MOSREL_PROGRAM, e.locale, "/dev/null");
        EXPECT_TRUE(t.var(e.fejlec + "Fajl Hiba\r\n")) << t.kepernyo();
        EXPECT_EQ(t.kilepes(), 1);
    }
    // Standard input from /dev/null, not a terminal, changes nothing: the
    // prompt is written to standard output.
    Terminal t(MOSREL_PROGRAM, "LC_ALL=C.UTF-8", "/dev/null");
    EXPECT_TRUE(t.var(utf8 + "Fajl Hiba\r\n")) << t.kepernyo();
    EXPECT_EQ(t.kilepes(), 1);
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
