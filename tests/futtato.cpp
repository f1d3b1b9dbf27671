#include "futtato.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string& gyoker() {
    static const std::string mappa = [] {
        std::string minta = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/mosrel-XXXXXX");
        if (!::mkdtemp(minta.data())) throw std::runtime_error("mkdtemp");
        return minta;
    }();
    return mappa;
}

std::string uj_nev() {
    static int sorszam = 0;
    return gyoker() + "/" + std::to_string(++sorszam);
}

std::string beolvas(const std::string& nev) {
    std::ifstream be(nev, std::ios::binary);
    std::ostringstream s;
    s << be.rdbuf();
    return s.str();
}

std::vector<std::string> szavak(const char* s) {
    std::vector<std::string> ki;
    std::istringstream be(s ? s : "");
    for (std::string w; be >> w;) ki.push_back(w);
    return ki;
}

}  // namespace

std::string ideiglenes_fajl(std::string_view tartalom) {
    const std::string nev = uj_nev();
    std::ofstream(nev, std::ios::binary).write(tartalom.data(), static_cast<std::streamsize>(tartalom.size()));
    return nev;
}

std::string ideiglenes_mappa() {
    const std::string nev = uj_nev();
    ::mkdir(nev.c_str(), 0700);
    return nev;
}

Futas futtat(const std::string& program, std::string_view bemenet, Kimenet mod) {
    const std::string be = ideiglenes_fajl(bemenet), ki = uj_nev(), hiba = uj_nev();
    std::vector<std::string> parancs = szavak(std::getenv("MOSREL_ELOTAG"));
    parancs.push_back(program);
    std::vector<char*> argv;
    for (auto& s : parancs) argv.push_back(s.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        const int be_fd = ::open(be.c_str(), O_RDONLY);
        const int hiba_fd = ::open(hiba.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(be_fd, 0);
        ::dup2(hiba_fd, 2);
        switch (mod) {
        case Kimenet::kulon: ::dup2(::open(ki.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1); break;
        case Kimenet::egyutt: ::dup2(hiba_fd, 1); break;
        case Kimenet::tele: ::dup2(::open("/dev/full", O_WRONLY), 1); break;
        case Kimenet::zart: ::close(1); break;
        case Kimenet::torott: {
            int cso[2];
            if (::pipe(cso) != 0) ::_exit(127);
            ::close(cso[0]);
            ::dup2(cso[1], 1);
            std::signal(SIGPIPE, SIG_IGN);  // an ignored signal stays ignored across exec
            break;
        }
        }
        ::alarm(120);  // survives exec: a hung program is killed, not waited for
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int st = 0;
    rusage hasznalat{};
    while (::wait4(pid, &st, 0, &hasznalat) < 0) {
    }
    Futas f{beolvas(ki), beolvas(hiba), WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st), hasznalat.ru_maxrss};
    if (mod == Kimenet::egyutt) f.ki.swap(f.hiba);  // the shared file is reported as ki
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

void PrintTo(const Eset& e, std::ostream* os) { *os << e.nev; }
std::string esetnev(const Eset& e) { return e.nev; }

void ellenoriz(const std::string& program, const std::string& fejlec, const Eset& e) {
    const Futas f = futtat(program, ideiglenes_fajl(e.adat) + "\n" + e.arak);
    SCOPED_TRACE(e.ved);
    EXPECT_EQ(f.ki, fejlec + arkeresek() + e.ki);
    EXPECT_EQ(f.hiba, e.hiba);
    EXPECT_EQ(f.kod, 0);
}
