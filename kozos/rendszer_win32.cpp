// The system layer on Windows: the C runtime's descriptors, and the console.
#include "rendszer.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace rendszer {

const std::size_t nevhatar = MAX_PATH;  // counts the terminating NUL

namespace {

// The console standard output writes to, or nullptr when it is no console.
HANDLE konzol() {
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(kimenet_fd));
    DWORD mod;
    return h != INVALID_HANDLE_VALUE && ::GetConsoleMode(h, &mod) ? h : nullptr;
}

// True when the output descriptor ki writes to the disk file that fd, just
// opened, reads.
bool ugyanaz(int ki, int fd) {
    const auto h = reinterpret_cast<HANDLE>(::_get_osfhandle(ki));
    const auto f = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION a, b;
    return ki != fd && h != INVALID_HANDLE_VALUE && ::GetFileType(h) == FILE_TYPE_DISK &&
           ::GetFileInformationByHandle(h, &a) && ::GetFileInformationByHandle(f, &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// Writes UTF-8 text to the console as its own characters, line feeds as
// CR LF; false when the text is not UTF-8 or the console refuses.
bool konzolra(HANDLE h, const char* mit, std::size_t n) {
    const int hossz = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, mit, static_cast<int>(n), nullptr, 0);
    if (hossz <= 0) return false;
    std::wstring szoveg(static_cast<std::size_t>(hossz), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, mit, static_cast<int>(n), szoveg.data(), hossz);
    std::wstring ki;
    for (wchar_t c : szoveg) {
        if (c == L'\n') ki.push_back(L'\r');
        ki.push_back(c);
    }
    DWORD irt;
    return ::WriteConsoleW(h, ki.data(), static_cast<DWORD>(ki.size()), &irt, nullptr) != 0;
}

}  // namespace

int nyit(const char* nev) {
    const int fd = ::_open(nev, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return -1;
    // A directory holds no lines; a data file that is also the output would
    // read back our own messages without end. Both are refused here, before
    // any price is asked for.
    struct _stat64 st;
    if (::_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFDIR) != 0 || ugyanaz(kimenet_fd, fd) ||
        ugyanaz(hiba_fd, fd)) {
        ::_close(fd);
        return -1;
    }
    return fd;
}

std::int64_t olvas(int fd, char* hova, std::size_t n) {
    return ::_read(fd, hova, static_cast<unsigned>(n));
}

void zar(int fd) { ::_close(fd); }

bool utf8_terminal() { return konzol() != nullptr; }

bool ir(int fd, const char* mit, std::size_t n) {
    // Looked at once: where standard output goes, and text mode for both
    // streams, in which the C runtime writes each line feed as CR LF.
    static const HANDLE kimenet_konzol = konzol();
    static const bool szoveges = ::_setmode(kimenet_fd, _O_TEXT) != -1 && ::_setmode(hiba_fd, _O_TEXT) != -1;
    (void)szoveges;
    if (fd == kimenet_fd && kimenet_konzol != nullptr && konzolra(kimenet_konzol, mit, n)) return true;
    while (n > 0) {
        const int k = ::_write(fd, mit, static_cast<unsigned>(n));
        if (k < 0) {
            // A reader that has gone (Windows says so in one of three ways):
            // end quietly, with the status a POSIX shell reports for SIGPIPE.
            const DWORD ok = ::GetLastError();
            const bool torott = errno == EPIPE || ok == ERROR_BROKEN_PIPE || ok == ERROR_NO_DATA ||
                                ok == ERROR_PIPE_NOT_CONNECTED;
            if (fd == kimenet_fd && torott) std::_Exit(141);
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
    const auto h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return -1;
    OVERLAPPED o{};
    o.Offset = static_cast<DWORD>(honnan & 0xFFFFFFFFu);
    o.OffsetHigh = static_cast<DWORD>(honnan >> 32);
    const DWORD kert = n > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(n);
    DWORD k = 0;
    if (::ReadFile(h, hova, kert, &k, &o)) return k;
    return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

std::int64_t meret(int fd) {
    const auto h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    LARGE_INTEGER m;
    if (h == INVALID_HANDLE_VALUE || ::GetFileType(h) != FILE_TYPE_DISK || !::GetFileSizeEx(h, &m)) return -1;
    return m.QuadPart;
}

}  // namespace rendszer
