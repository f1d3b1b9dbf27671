#include "futtato.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "orakutya.hpp"

namespace {

std::vector<std::string> szavak(const char* s) {
    std::vector<std::string> ki;
    std::istringstream be(s ? s : "");
    for (std::string w; be >> w;) ki.push_back(w);
    return ki;
}

}  // namespace

Futas futtat(const std::string& program, std::string_view bemenet, const Inditas& i) {
    return futtat_fajlbol(program, ideiglenes_fajl(bemenet), i);
}

Futas futtat_fajlbol(const std::string& program, const std::string& be, const Inditas& i) {
    const Kimenet mod = i.mod;
    const std::string ki = ideiglenes_nev(), hiba = ideiglenes_nev();
    std::vector<std::string> parancs = szavak(std::getenv("MOSREL_ELOTAG"));
    parancs.push_back(program);
    parancs.insert(parancs.end(), i.arg.begin(), i.arg.end());
    std::vector<char*> argv;
    for (auto& a : parancs) argv.push_back(a.data());
    argv.push_back(nullptr);

    const bool csobol_olvas = mod == Kimenet::cso || mod == Kimenet::cso_nemblokkolo || mod == Kimenet::hiba_korlatos;
    int olvaso_cso[2] = {-1, -1};
    if (csobol_olvas && ::pipe(olvaso_cso) != 0) throw std::runtime_error("pipe");
    // The smallest pipe the system allows: one page.
    if (mod == Kimenet::cso_nemblokkolo && ::fcntl(olvaso_cso[1], F_SETPIPE_SZ, 4096) < 0)
        throw std::runtime_error("F_SETPIPE_SZ");
    const int mp = orakutya_mp();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        // Puts a new descriptor for `nev` at `hova`; a child that cannot
        // ends at once rather than run the program on the wrong descriptors.
        const auto ide = [](const char* nev, int jelzok, int hova) {
            const int fd = ::open(nev, jelzok, 0600);
            if (fd < 0 || ::dup2(fd, hova) < 0) ::_exit(127);
            if (fd != hova) ::close(fd);
        };
        // Puts the writing end of a pipe nobody reads at `hova`.
        const auto torott_cso = [](int hova, bool jelzes_ki) {
            int cso[2];
            if (::pipe(cso) != 0 || ::dup2(cso[1], hova) < 0) ::_exit(127);
            ::close(cso[0]);
            // An ignored signal stays ignored across exec, and so does a block.
            std::signal(SIGPIPE, jelzes_ki ? SIG_IGN : SIG_DFL);
        };
        constexpr int uj = O_WRONLY | O_CREAT | O_TRUNC;
        ide(be.c_str(), O_RDONLY, 0);
        ide(hiba.c_str(), uj, 2);
        switch (mod) {
        case Kimenet::kulon: ide(ki.c_str(), uj, 1); break;
        case Kimenet::egyutt: if (::dup2(2, 1) < 0) ::_exit(127); break;
        case Kimenet::cso:
        case Kimenet::cso_nemblokkolo:
        case Kimenet::hiba_korlatos:
            if (::dup2(olvaso_cso[1], 1) < 0) ::_exit(127);
            ::close(olvaso_cso[0]);
            ::close(olvaso_cso[1]);
            if (mod == Kimenet::cso_nemblokkolo && ::fcntl(1, F_SETFL, ::fcntl(1, F_GETFL) | O_NONBLOCK) < 0)
                ::_exit(127);
            break;
        case Kimenet::null: ide("/dev/null", O_WRONLY, 1); break;
        case Kimenet::ki_hozzafuz: ide(i.cel.c_str(), O_WRONLY | O_APPEND, 1); break;
        case Kimenet::hozzafuz:
            ide(i.cel.c_str(), O_WRONLY | O_APPEND, 1);
            if (::dup2(1, 2) < 0) ::_exit(127);
            break;
        case Kimenet::hiba_hozzafuz: ide(ki.c_str(), uj, 1); ide(i.cel.c_str(), O_WRONLY | O_APPEND, 2); break;
        case Kimenet::tele: ide("/dev/full", O_WRONLY, 1); break;
        case Kimenet::zart: ::close(1); break;
        case Kimenet::torott: torott_cso(1, true); break;
        case Kimenet::torott_blokkolt: {
            torott_cso(1, false);
            sigset_t s;
            sigemptyset(&s);
            sigaddset(&s, SIGPIPE);
            if (::sigprocmask(SIG_BLOCK, &s, nullptr) != 0) ::_exit(127);
            break;
        }
        case Kimenet::korlatos: ide(ki.c_str(), uj, 1); break;
        case Kimenet::hiba_tele: ide(ki.c_str(), uj, 1); ide("/dev/full", O_WRONLY, 2); break;
        case Kimenet::hiba_zart: ide(ki.c_str(), uj, 1); ::close(2); break;
        case Kimenet::hiba_torott: ide(ki.c_str(), uj, 1); torott_cso(2, true); break;
        case Kimenet::hiba_torott_jelzessel: ide(ki.c_str(), uj, 1); torott_cso(2, false); break;
        case Kimenet::be_zart: ide(ki.c_str(), uj, 1); ::close(0); break;
        }
        if (mod == Kimenet::korlatos || mod == Kimenet::hiba_korlatos) {
            // The limit holds for every file the program writes; the
            // signal it raises is left at its default, as a shell's
            // "ulimit -f" leaves it, so that a program that does not
            // expect it is killed by it. The Windows programs know no
            // such signal: under wine it is the emulator's, and ignored.
            const rlimit r{static_cast<rlim_t>(i.korlat), static_cast<rlim_t>(i.korlat)};
            if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(127);
            std::signal(SIGXFSZ, windowson ? SIG_IGN : SIG_DFL);
        }
        if (!i.mappa.empty() && ::chdir(i.mappa.c_str()) != 0) ::_exit(127);
        ::alarm(static_cast<unsigned>(mp));  // survives exec: a hung program is killed, not waited for
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    std::string csobol;
    if (csobol_olvas) {
        ::close(olvaso_cso[1]);
        // A program that meets a full pipe is made to wait for it: nothing
        // is read until it has filled the pipe so far that its next line
        // cannot fit, or has ended (WNOWAIT: wait4 below still reaps it).
        if (mod == Kimenet::cso_nemblokkolo) {
            const int kapacitas = ::fcntl(olvaso_cso[0], F_GETPIPE_SZ);
            for (;;) {
                int bent = 0;
                if (::ioctl(olvaso_cso[0], FIONREAD, &bent) != 0) throw std::runtime_error("FIONREAD");
                if (kapacitas - bent < i.korlat) break;
                siginfo_t si{};
                if (::waitid(P_PID, static_cast<id_t>(pid), &si, WEXITED | WNOHANG | WNOWAIT) == 0 && si.si_pid == pid)
                    break;
                ::usleep(1000);
            }
        }
        char puf[1 << 16];
        for (ssize_t n; (n = ::read(olvaso_cso[0], puf, sizeof puf)) != 0;) {
            if (n > 0) csobol.append(puf, static_cast<std::size_t>(n));
            else if (errno != EINTR) throw std::runtime_error("read");
        }
        ::close(olvaso_cso[0]);
    }
    int st = 0;
    rusage hasznalat{};
    while (::wait4(pid, &st, 0, &hasznalat) < 0) {
        if (errno != EINTR) throw std::runtime_error("wait4");
    }
    // A hung program ends the test program too, rather than each later run
    // waiting as long again.
    if (WIFSIGNALED(st) && WTERMSIG(st) == SIGALRM) {
        std::fprintf(stderr, "%s: still running after %d s, killed; the test program stops here\n", program.c_str(), mp);
        std::exit(1);
    }
    // A death by a signal is told apart from an exit with the status a
    // shell would report for it: exit(141) is not a broken pipe.
    Futas f{beolvasott(ki), beolvasott(hiba), WIFEXITED(st) ? WEXITSTATUS(st) : -1,
            WIFSIGNALED(st) ? WTERMSIG(st) : 0, hasznalat.ru_maxrss};
    if (mod == Kimenet::egyutt) f.ki.swap(f.hiba);  // the shared file is reported as ki
    if (csobol_olvas) f.ki = csobol;
    return f;
}

std::string adatsor(std::string_view cimke, const Mennyisegek& q) {
    std::string s(cimke);
    for (long long v : q) s.append(" ").append(std::to_string(v));
    return s.append("\n");
}

Mennyisegek mind(long long q) {
    Mennyisegek m;
    m.fill(q);
    return m;
}

std::string arkeresek() {
    std::string s;
    for (int i = 0; i < 10; ++i) s += "kerem a(z)" + std::to_string(i) + ". earat:\n";
    return s;
}

std::string sv(std::string_view s) {
    std::string ki;
    for (char c : s) {
        if (c == '\n' && windowson) ki.push_back('\r');
        ki.push_back(c);
    }
    return ki;
}

void PrintTo(const Eset& e, std::ostream* os) { *os << e.nev; }
std::string esetnev(const Eset& e) { return e.nev; }

void ellenoriz(const std::string& program, const std::string& fejlec, const Eset& e) {
    const Futas f = futtat(program, ideiglenes_fajl(e.adat) + "\n" + e.arak);
    SCOPED_TRACE(e.ved);
    EXPECT_EQ(f.ki, sv(fejlec + arkeresek() + e.ki));
    EXPECT_EQ(f.hiba, sv(e.hiba));
    EXPECT_EQ(f.kod, 0);
}
