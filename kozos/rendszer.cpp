#include "rendszer.hpp"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rendszer {

int nyit(const char* nev) {
    int fd;
    do {
        fd = ::open(nev, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // A directory opens on POSIX but holds no lines: refuse it here, before
    // any price is asked for.
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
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

bool ir(int fd, const char* mit, std::size_t n) {
    while (n > 0) {
        ssize_t k = ::write(fd, mit, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            if (errno == EPIPE) {
                // SIGPIPE was ignored by whoever started us; end the way a
                // pipe reader that stops early expects.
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
