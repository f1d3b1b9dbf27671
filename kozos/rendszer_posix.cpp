// The system layer on POSIX systems: Linux, the BSDs, macOS.
#include "rendszer.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kodolas.hpp"

namespace rendszer {

const bool windowson = false;

namespace {

Nyitashiba utolso_hiba = Nyitashiba::egyeb;

int nem_nyilt(Nyitashiba ok) {
    utolso_hiba = ok;
    return -1;
}

// True when the output descriptor ki writes to the file, pipe or socket
// that fd, just opened, reads: the program would read back its own output.
// A character device is never the same in that sense: reading a terminal
// reads what the user types, and /dev/null holds nothing.
bool ugyanaz(int ki, int fd, const struct stat& st) {
    struct stat k;
    return ki != fd && ::fstat(ki, &k) == 0 && (S_ISREG(k.st_mode) || S_ISFIFO(k.st_mode) || S_ISSOCK(k.st_mode)) &&
           k.st_dev == st.st_dev && k.st_ino == st.st_ino;
}

// a and b are equal ignoring the case of ASCII letters (b is lower-case).
bool egyenlo_kisbetusen(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

// Waits until fd can take more bytes; false when it cannot be waited for.
bool irhato(int fd) {
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        const int k = ::poll(&p, 1, -1);
        if (k > 0) return true;  // a broken or failed descriptor shows in the write that follows
        if (k < 0 && errno != EINTR) return false;
    }
}

// Ends the process by SIGPIPE, as a pipe's writer ends at its default,
// whatever the caller set: the signal's action and its block.
[[noreturn]] void torott_cso() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGPIPE);
    std::raise(SIGPIPE);  // stays pending while blocked: unblocking delivers it
    ::sigprocmask(SIG_UNBLOCK, &s, nullptr);
    ::_exit(128 + SIGPIPE);  // unreachable unless the system refused both
}

}  // namespace

bool nev_elfer(std::size_t n) { return n < PATH_MAX; }  // PATH_MAX counts the terminating NUL

void indul() {
#if defined(__GLIBC__)
    // A large block (a chunk's output, a long label), once freed, goes back
    // to the system. Left to itself glibc raises this threshold to the
    // largest block freed, and the freed blocks then stay, in each worker
    // thread's arena of its own, past the bound the threads keep to.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // A standard descriptor the caller left closed would be the next one
    // opened: the data file would be read as the answers, or be where
    // messages go. Each is taken by /dev/null opened for reading, which
    // holds no input and fails every write, as a closed one does.
    for (int fd = 0; fd <= hiba_fd; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int uj = ::open("/dev/null", O_RDONLY);
        if (uj >= 0 && uj != fd) {
            ::dup2(uj, fd);
            ::close(uj);
        }
    }
    if (!::isatty(0)) {
        static kodolas::bemenet bemenet(0);
        std::cin.rdbuf(&bemenet);
    }
}

std::vector<std::string> argumentumok(int argc, char** argv) { return {argv + (argc > 0), argv + argc}; }

int nyit(const char* nev) {
    int fd;
    do {
        fd = ::open(nev, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return nem_nyilt(Nyitashiba::nincs);
        case EACCES:
        case EPERM:
            return nem_nyilt(Nyitashiba::tiltott);
        case EBUSY:
        case ETXTBSY:
            return nem_nyilt(Nyitashiba::foglalt);
        default:
            return nem_nyilt(Nyitashiba::egyeb);
        }
    }
    // A directory opens on POSIX but holds no lines; a data file that is
    // also the output would read back our own messages without end. Both
    // are refused here, before any price is asked for.
    struct stat st;
    std::optional<Nyitashiba> ok;
    if (::fstat(fd, &st) != 0) {
        ok = Nyitashiba::egyeb;
    } else if (S_ISDIR(st.st_mode)) {
        ok = Nyitashiba::mappa;
    } else if (ugyanaz(kimenet_fd, fd, st) || ugyanaz(hiba_fd, fd, st)) {
        ok = Nyitashiba::kimenet;
    }
    if (ok) {
        ::close(fd);
        return nem_nyilt(*ok);
    }
    return fd;
}

Nyitashiba miert_nem_nyilt() { return utolso_hiba; }

bool fajl_e(const char* nev) {
    struct stat st;
    return ::stat(nev, &st) == 0 && !S_ISDIR(st.st_mode);
}

bool hiba_terminal() { return ::isatty(hiba_fd); }

void nyersen(int) {}

std::int64_t olvas(int fd, char* hova, std::size_t n) {
    for (;;) {
        ssize_t k = ::read(fd, hova, n);
        if (k >= 0) return k;
        if (errno != EINTR) return -1;
    }
}

void zar(int fd) { ::close(fd); }

std::int64_t olvas_innen(int fd, char* hova, std::size_t n, std::uint64_t honnan) {
    // An offset past what off_t holds is past the end of any file.
    const auto poz = static_cast<off_t>(honnan);
    if (poz < 0 || static_cast<std::uint64_t>(poz) != honnan) return 0;
    for (;;) {
        ssize_t k = ::pread(fd, hova, n, poz);
        if (k >= 0) return k;
        if (errno != EINTR) return -1;
    }
}

std::int64_t meret(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool utf8_terminal() {
    if (!::isatty(kimenet_fd)) return false;
    // The locale for characters is named by the first of these that is set
    // and not empty. A codeset in its name (language_TERRITORY.codeset@modifier)
    // decides by itself, so that a UTF-8 locale that is not installed, as in
    // many containers, still gets UTF-8.
    const char* nev = nullptr;
    for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        nev = std::getenv(v);
        if (nev != nullptr && *nev != '\0') break;
        nev = nullptr;
    }
    if (nev != nullptr) {
        if (const char* pont = std::strchr(nev, '.')) {
            std::string_view kod(pont + 1);
            kod = kod.substr(0, kod.find('@'));
            return egyenlo_kisbetusen(kod, "utf-8") || egyenlo_kisbetusen(kod, "utf8");
        }
    }
    // Otherwise the installed locale says (a name such as "xx", or one
    // found through LOCPATH). The C locale for characters is set from the
    // environment only to ask it, before any thread starts, and put back
    // at once; the C++ locale, which number input reads, is never touched.
    // (newlocale would spare that, but keeps the search path it builds
    // from LOCPATH for ever.)
    if (::setlocale(LC_CTYPE, "") == nullptr) return false;
    const bool utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
    ::setlocale(LC_CTYPE, "C");
    return utf8;
}

bool ir(int fd, const char* mit, std::size_t n) {
    // From the first write on SIGPIPE is ignored, so that a standard error
    // nobody reads only fails its writes; a broken standard output raises
    // the signal by hand below. So is SIGXFSZ: a file-size limit is a
    // failed write like any other, not the end of the process.
    static const bool jelzes_nelkul = [] {
        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)jelzes_nelkul;
    while (n > 0) {
        ssize_t k = ::write(fd, mit, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            // Whoever shares a non-blocking descriptor with us set it so;
            // the output still has to arrive whole.
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && irhato(fd)) continue;
            if (errno == EPIPE && fd == kimenet_fd) torott_cso();
            return false;
        }
        if (k == 0) return false;  // no progress for a non-empty request: never a loop without end
        mit += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

}  // namespace rendszer
