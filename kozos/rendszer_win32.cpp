// The system layer on Windows: the C runtime's descriptors, the console,
// and names in the system's own characters (UTF-16).
#include "rendszer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#include <shellapi.h>

#include "kodolas.hpp"

namespace rendszer {

const bool windowson = true;
namespace {

// The longest name Windows opens, in UTF-16 characters with the NUL: with
// \\?\ in front, or without it where long paths are enabled (the programs'
// manifest says they are long-path aware).
constexpr std::size_t leghosszabb_nev = 32767;

Nyitashiba utolso_hiba = Nyitashiba::egyeb;

// The bytes as UTF-16 in the code page given; nothing when MB_ERR_INVALID_CHARS
// is among the flags and the bytes are not valid there.
std::optional<std::wstring> szeles(const char* s, std::size_t n, UINT kodlap, DWORD jelzok) {
    if (n == 0) return std::wstring();
    const int hossz = ::MultiByteToWideChar(kodlap, jelzok, s, static_cast<int>(n), nullptr, 0);
    if (hossz <= 0) return std::nullopt;
    std::wstring w(static_cast<std::size_t>(hossz), L'\0');
    ::MultiByteToWideChar(kodlap, jelzok, s, static_cast<int>(n), w.data(), hossz);
    return w;
}

std::string utf8(const wchar_t* w, std::size_t n) {
    if (n == 0) return {};
    const int hossz = ::WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    if (hossz <= 0) return {};
    std::string s(static_cast<std::size_t>(hossz), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(n), s.data(), hossz, nullptr, nullptr);
    return s;
}

bool konzol_e(HANDLE h) {
    DWORD mod;
    return h != nullptr && h != INVALID_HANDLE_VALUE && ::GetConsoleMode(h, &mod);
}

// Console input as the console's own characters, handed on in UTF-8 one
// typed line at a time, with CR LF as LF. Ctrl+Z ends the input, as it does
// for the C runtime.
class konzol_bemenet : public std::streambuf {
public:
    explicit konzol_bemenet(HANDLE h) : h_(h) {}

protected:
    int_type underflow() override {
        while (gptr() == egptr()) {
            if (vege_) return traits_type::eof();
            wchar_t w[4096];
            w[0] = maradek_;
            const DWORD eleje = maradek_ != 0;
            DWORD n = 0;
            if (!::ReadConsoleW(h_, w + eleje, 4096 - eleje, &n, nullptr) || n == 0) {
                vege_ = true;
                n = 0;
            }
            n += eleje;
            maradek_ = 0;
            // Half of a character outside the basic plane waits for its other half.
            if (!vege_ && n > 1 && w[n - 1] >= 0xD800 && w[n - 1] < 0xDC00) maradek_ = w[--n];
            const wchar_t* const z = std::find(w, w + n, L'\x1A');
            if (z != w + n) vege_ = true;
            sor_ = utf8(w, static_cast<std::size_t>(z - w));
            std::size_t j = 0;
            for (std::size_t i = 0; i < sor_.size(); ++i) {
                if (sor_[i] != '\r' || i + 1 >= sor_.size() || sor_[i + 1] != '\n') sor_[j++] = sor_[i];
            }
            sor_.resize(j);
            setg(sor_.data(), sor_.data(), sor_.data() + sor_.size());
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    HANDLE h_;
    std::string sor_;
    wchar_t maradek_ = 0;
    bool vege_ = false;
};

// Run at the end of a program started alone on its console, as a double-click
// or a file dropped on it starts it: the window Windows opened for it would
// close with the results at once.
void enterre_var() {
    const HANDLE ki = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE be = ::GetStdHandle(STD_INPUT_HANDLE);
    static constexpr wchar_t uzenet[] = L"kerem nyomja meg az Entert:\r\n";
    // Keys pressed before the line shows do not close the window unread.
    ::FlushConsoleInputBuffer(be);
    DWORD n;
    ::WriteConsoleW(ki, uzenet, static_cast<DWORD>(std::size(uzenet) - 1), &n, nullptr);
    wchar_t w[256];
    while (::ReadConsoleW(be, w, 256, &n, nullptr) && n > 0 && std::find(w, w + n, L'\n') == w + n) {
    }
}

// The console that standard output or error writes to, or nullptr when it is no console.
HANDLE konzol(int fd) {
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    return konzol_e(h) ? h : nullptr;
}

int nem_nyilt(Nyitashiba ok) {
    utolso_hiba = ok;
    return -1;
}

// Why CreateFileW refused a name; ok is its error.
Nyitashiba miert(const std::wstring& nev, DWORD ok) {
    switch (ok) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return Nyitashiba::nincs;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return Nyitashiba::foglalt;
    case ERROR_ACCESS_DENIED: {
        // A folder is refused so too, as it does not open without backup semantics.
        const DWORD jegyek = ::GetFileAttributesW(nev.c_str());
        return jegyek != INVALID_FILE_ATTRIBUTES && (jegyek & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Nyitashiba::mappa
                                                                                            : Nyitashiba::tiltott;
    }
    default:
        return Nyitashiba::egyeb;
    }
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

// Writes text to the console as its own characters: valid UTF-8 as UTF-8,
// anything else (a label from a file saved as "ANSI") in the ANSI code
// page, as Notepad reads it; line feeds as CR LF, in pieces of a size the
// console takes. Of a piece it takes in part the rest follows; one of
// which it takes nothing has failed.
bool konzolra(HANDLE h, const char* mit, std::size_t n) {
    std::optional<std::wstring> szoveg = szeles(mit, n, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (!szoveg) szoveg = szeles(mit, n, CP_ACP, 0);
    if (!szoveg) return false;
    std::wstring ki;
    for (wchar_t c : *szoveg) {
        if (c == L'\n') ki.push_back(L'\r');
        ki.push_back(c);
    }
    const wchar_t* p = ki.data();
    std::size_t marad = ki.size();
    while (marad > 0) {
        std::size_t darab = std::min<std::size_t>(marad, 8192);
        if (darab < marad && p[darab - 1] >= 0xD800 && p[darab - 1] < 0xDC00) --darab;  // a pair kept whole
        DWORD irt = 0;
        if (!::WriteConsoleW(h, p, static_cast<DWORD>(darab), &irt, nullptr) || irt == 0 || irt > darab) {
            return false;
        }
        p += irt;
        marad -= irt;
    }
    return true;
}

}  // namespace

void indul() {
    // A standard descriptor without a handle would be the next one opened:
    // each is taken by NUL opened for reading, which holds no input and
    // fails every write, as a missing one does.
    for (int fd = 0; fd <= hiba_fd; ++fd) {
        const auto h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
        if (h != INVALID_HANDLE_VALUE && h != reinterpret_cast<HANDLE>(-2) && h != nullptr) continue;
        const int uj = ::_open("NUL", _O_RDONLY | _O_BINARY | _O_NOINHERIT);
        if (uj >= 0 && uj != fd) {
            ::_dup2(uj, fd);
            ::_close(uj);
        }
    }
    const HANDLE be = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!konzol_e(be)) {
        static kodolas::bemenet fajlbol(0);
        std::cin.rdbuf(&fajlbol);
        return;
    }
    static konzol_bemenet bemenet(be);
    std::cin.rdbuf(&bemenet);
    // Started from cmd, PowerShell or a script, the console has the shell
    // too, and the window stays.
    DWORD folyamatok[2];
    if (konzol_e(::GetStdHandle(STD_OUTPUT_HANDLE)) && ::GetConsoleProcessList(folyamatok, 2) == 1) {
        std::atexit(enterre_var);
    }
}

// In UTF-8 or in a code page a UTF-16 character takes at most three bytes.
bool nev_elfer(std::size_t n) { return n < 3 * leghosszabb_nev; }

std::vector<std::string> argumentumok(int argc, char** argv) {
    int n = 0;
    wchar_t** const w = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (w == nullptr) return {argv + (argc > 0), argv + argc};
    std::vector<std::string> ki;
    for (int i = 1; i < n; ++i) ki.push_back(utf8(w[i], std::wcslen(w[i])));
    ::LocalFree(w);
    return ki;
}

namespace {

// The readings of a name's bytes that nyit tries, in its order, each once:
// as UTF-8 when they are valid UTF-8, in the ANSI code page (Notepad's
// "ANSI"), in the console's (OEM) code page, as an answer file made at
// cmd holds them. A name from the console or the command line is valid
// UTF-8 and opens, or not, as the first.
struct Olvasatok {
    std::wstring w[3];
    std::size_t n = 0;
};

Olvasatok olvasatok(const char* nev) {
    const std::size_t hossz = std::strlen(nev);
    Olvasatok o;
    for (const auto& [kodlap, jelzok] : {std::pair<UINT, DWORD>{CP_UTF8, MB_ERR_INVALID_CHARS}, {CP_ACP, 0}, {CP_OEMCP, 0}}) {
        std::optional<std::wstring> w = szeles(nev, hossz, kodlap, jelzok);
        if (!w || w->size() >= leghosszabb_nev || std::find(o.w, o.w + o.n, *w) != o.w + o.n) continue;
        o.w[o.n++] = std::move(*w);
    }
    return o;
}

}  // namespace

int nyit(const char* nev) {
    // The first reading that names an existing file is opened.
    const Olvasatok o = olvasatok(nev);
    HANDLE h = INVALID_HANDLE_VALUE;
    for (std::size_t i = 0; i < o.n && h == INVALID_HANDLE_VALUE; ++i) {
        // Shared as the C runtime shares a file it opens for reading; a
        // folder does not open without backup semantics, and is refused.
        h = ::CreateFileW(o.w[i].c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) break;
        const Nyitashiba ok = miert(o.w[i], ::GetLastError());
        if (ok != Nyitashiba::nincs) return nem_nyilt(ok);
    }
    if (h == INVALID_HANDLE_VALUE) return nem_nyilt(Nyitashiba::nincs);
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(h);
        return nem_nyilt(Nyitashiba::egyeb);
    }
    // A directory holds no lines; a data file that is also the output would
    // read back our own messages without end. Both are refused here, before
    // any price is asked for.
    struct _stat64 st;
    std::optional<Nyitashiba> ok;
    if (::_fstat64(fd, &st) != 0) {
        ok = Nyitashiba::egyeb;
    } else if ((st.st_mode & _S_IFDIR) != 0) {
        ok = Nyitashiba::mappa;
    } else if (ugyanaz(kimenet_fd, fd) || ugyanaz(hiba_fd, fd)) {
        ok = Nyitashiba::kimenet;
    }
    if (ok) {
        ::_close(fd);
        return nem_nyilt(*ok);
    }
    return fd;
}

Nyitashiba miert_nem_nyilt() { return utolso_hiba; }

bool fajl_e(const char* nev) {
    const Olvasatok o = olvasatok(nev);
    for (std::size_t i = 0; i < o.n; ++i) {
        const DWORD jegyek = ::GetFileAttributesW(o.w[i].c_str());
        if (jegyek != INVALID_FILE_ATTRIBUTES) return (jegyek & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    return false;
}

bool hiba_terminal() { return konzol(hiba_fd) != nullptr; }

void nyersen(int fd) { ::_setmode(fd, _O_BINARY); }

std::int64_t olvas(int fd, char* hova, std::size_t n) {
    return ::_read(fd, hova, static_cast<unsigned>(n));
}

void zar(int fd) { ::_close(fd); }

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

bool utf8_terminal() { return konzol(kimenet_fd) != nullptr; }

bool ir(int fd, const char* mit, std::size_t n) {
    // Looked at once: where standard output goes, and text mode for both
    // streams, in which the C runtime writes each line feed as CR LF.
    static const HANDLE konzolok[] = {konzol(kimenet_fd), konzol(hiba_fd)};
    static const bool szoveges = ::_setmode(kimenet_fd, _O_TEXT) != -1 && ::_setmode(hiba_fd, _O_TEXT) != -1;
    (void)szoveges;
    // A console shows the text's characters; a file or a pipe gets its bytes.
    if ((fd == kimenet_fd || fd == hiba_fd) && konzolok[fd - kimenet_fd] != nullptr) {
        return konzolra(konzolok[fd - kimenet_fd], mit, n);
    }
    while (n > 0) {
        const int k = ::_write(fd, mit, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
        // A write that takes nothing would be retried for ever: it has failed.
        if (k == 0) return false;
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
