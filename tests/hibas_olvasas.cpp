// Loaded into a program under test (LD_PRELOAD), it fails the reads of one
// file from an offset on, as a bad block would: a read reaching the offset
// stops short before it, one starting there fails with EIO. The file is
// MOSREL_PROBA_HIBAFAJL, the offset MOSREL_PROBA_HIBAHELY; every other
// descriptor is read as usual. With MOSREL_PROBA_KESES instead of an
// offset, each read of that file waits so many microseconds first, so that
// the workers' chunks take their time.

// The checked builds (dpkg-buildflags) ask for glibc's fortified read and
// pread, which its headers define inline: the definitions below would be
// a second one, which clang refuses.
#undef _FORTIFY_SOURCE

#include <cerrno>
#include <cstdlib>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The bytes of the n asked for from `honnan` (-1: the descriptor's
// position) that may be read, or -1 when the read fails.
long long szabad(int fd, off_t honnan, size_t n) {
    const int hiba = errno;
    const char* nev = std::getenv("MOSREL_PROBA_HIBAFAJL");
    const char* hely = std::getenv("MOSREL_PROBA_HIBAHELY");
    const char* keses = std::getenv("MOSREL_PROBA_KESES");
    struct stat a, b;
    const bool ez = nev != nullptr && (hely != nullptr || keses != nullptr) && ::fstat(fd, &a) == 0 &&
                    ::stat(nev, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    errno = hiba;
    if (!ez) return static_cast<long long>(n);
    if (keses != nullptr) {
        ::usleep(static_cast<useconds_t>(std::atoll(keses)));
        errno = hiba;
        return static_cast<long long>(n);
    }
    if (honnan < 0) honnan = ::lseek(fd, 0, SEEK_CUR);
    const long long h = std::atoll(hely);
    if (honnan >= h) return -1;
    return h - honnan < static_cast<long long>(n) ? h - honnan : static_cast<long long>(n);
}

template <class F>
F valodi(const char* nev) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nev));
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* hova, size_t n) {
    static const auto eredeti = valodi<ssize_t (*)(int, void*, size_t)>("read");
    const long long k = szabad(fd, -1, n);
    if (k < 0) {
        errno = EIO;
        return -1;
    }
    return eredeti(fd, hova, static_cast<size_t>(k));
}

ssize_t pread(int fd, void* hova, size_t n, off_t honnan) {
    static const auto eredeti = valodi<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    const long long k = szabad(fd, honnan, n);
    if (k < 0) {
        errno = EIO;
        return -1;
    }
    return eredeti(fd, hova, static_cast<size_t>(k), honnan);
}

ssize_t pread64(int fd, void* hova, size_t n, off_t honnan) { return pread(fd, hova, n, honnan); }
}
