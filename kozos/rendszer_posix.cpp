// The system layer on POSIX systems: Linux, the BSDs, macOS.
#include "rendszer.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rendszer {

const std::size_t nevhatar = PATH_MAX;  // counts the terminating NUL

namespace {

// True when the output descriptor ki writes to the regular file that fd,
// just opened, reads. When ki was closed, fd may be ki itself: no output then.
bool ugyanaz(int ki, int fd, const struct stat& st) {
    struct stat k;
    return ki != fd && ::fstat(ki, &k) == 0 && S_ISREG(k.st_mode) && k.st_dev == st.st_dev && k.st_ino == st.st_ino;
}

}  // namespace

int nyit(const char* nev) {
    int fd;
    do {
        fd = ::open(nev, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // A directory opens on POSIX but holds no lines; a data file that is
    // also the output would read back our own messages without end. Both
    // are refused here, before any price is asked for.
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || ugyanaz(kimenet_fd, fd, st) ||
        ugyanaz(hiba_fd, fd, st)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::int64_t olvas(int fd, char* hova, std::size_t n) {
    for (;;) {
        ssize_t k = ::read(fd, hova, n);
        if (k >= 0) return k;
        if (errno != EINTR) return -1;
    }
}

void zar(int fd) { ::close(fd); }

bool utf8_terminal() {
    if (!::isatty(kimenet_fd)) return false;
    // A locale object of our own, read and freed: the global C and C++
    // locales, which number input reads, stay "C".
    const locale_t l = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (l == static_cast<locale_t>(0)) return false;
    const bool utf8 = std::strcmp(::nl_langinfo_l(CODESET, l), "UTF-8") == 0;
    ::freelocale(l);
    return utf8;
}

bool ir(int fd, const char* mit, std::size_t n) {
    // From the first write on SIGPIPE is ignored, so that a standard error
    // nobody reads only fails its writes; a broken standard output raises
    // the signal by hand below.
    static const bool jelzes_nelkul = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)jelzes_nelkul;
    while (n > 0) {
        ssize_t k = ::write(fd, mit, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            if (errno == EPIPE && fd == kimenet_fd) {
                std::signal(SIGPIPE, SIG_DFL);
                std::raise(SIGPIPE);
            }
            return false;
        }
        mit += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

}  // namespace rendszer

// Positional reading, for the threads that parse a large file ahead.
namespace rendszer {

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

}  // namespace rendszer
