// The only place that talks to the operating system directly. Everything
// else is standard C++; porting the programs means rewriting rendszer.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rendszer {

inline constexpr int kimenet_fd = 1;  // standard output
inline constexpr int hiba_fd = 2;     // standard error

// The length at which a file name can no longer be opened.
extern const std::size_t nevhatar;

// Opens a file for reading; -1 when it cannot be opened, is a directory, or
// is the regular file that standard output or standard error writes to.
int nyit(const char* nev);

// Reads up to n bytes: the count read, 0 at the end of the data, -1 on a
// read error. Interrupted calls are retried.
std::int64_t olvas(int fd, char* hova, std::size_t n);

void zar(int fd);

// True when standard output is a terminal and the user's locale for
// characters (LC_ALL, LC_CTYPE, LANG) uses UTF-8. Sets no locale.
bool utf8_terminal();

// Writes all n bytes; false when the system refuses. A broken standard
// output ends the process by SIGPIPE, as a pipe reader that stops early
// expects; no failure on standard error can end the process.
bool ir(int fd, const char* mit, std::size_t n);

}  // namespace rendszer
