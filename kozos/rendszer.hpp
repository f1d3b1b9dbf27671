// The only place that talks to the operating system directly, with one
// source for each system: rendszer_posix.cpp and rendszer_win32.cpp.
// Everything else is standard C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rendszer {

inline constexpr int kimenet_fd = 1;  // standard output
inline constexpr int hiba_fd = 2;     // standard error

// True on Windows, whose users start the programs differently.
extern const bool windowson;

// Called first in main. A standard input, output or error that the caller
// left closed is occupied, so that nothing is ever opened onto it: it
// holds no input, and writes to it fail as they would closed. A standard
// input that is no terminal or console (an answer file, a pipe) is then
// read as the text it holds, as the data file is (kodolas::bemenet). On
// Windows console input is read as the console's own characters and
// handed on in UTF-8, and a program that is alone on its console (started from
// Explorer) waits for Enter when it ends, so that its window stays open.
void indul();

// The arguments after the program's name: on POSIX the bytes given, on
// Windows the command line's own characters in UTF-8.
std::vector<std::string> argumentumok(int argc, char** argv);

// True when a name of n bytes is short enough to be opened: the only
// limit on a name's length, for the console and for opening alike. On
// Windows it bounds the bytes of the longest name the system takes, which
// nyit then checks by its UTF-16 characters.
bool nev_elfer(std::size_t n);

// Opens a file for reading by its name: on POSIX the bytes, on Windows the
// characters the bytes stand for, read as UTF-8 when they are valid UTF-8
// and otherwise in the ANSI code page. -1 when it cannot be opened, is a
// directory, or is the very file, pipe or socket that standard output or
// standard error writes to (a terminal or /dev/null never counts as that).
int nyit(const char* nev);

// Why the last nyit that returned -1 could not open its name.
enum class Nyitashiba {
    nincs,    // nothing of that name exists
    mappa,    // it is a folder
    foglalt,  // another program holds it so that it cannot be read
    tiltott,  // the user may not read it
    kimenet,  // it is where standard output or standard error writes
    egyeb,    // any other reason
};
Nyitashiba miert_nem_nyilt();

// True when the name (read as nyit reads it) names something that is not
// a folder; nothing is opened, so a FIFO's writer is not disturbed.
bool fajl_e(const char* nev);

// True when standard error is a terminal or a console, where a person
// reads it rather than a script.
bool hiba_terminal();

// From now on fd is read as its bytes: on Windows without the text mode's
// CR LF and Ctrl+Z rules, which UTF-16 does not follow; on POSIX nothing
// changes.
void nyersen(int fd);

// Reads up to n bytes: the count read, 0 at the end of the data, -1 on a
// read error. Interrupted calls are retried.
std::int64_t olvas(int fd, char* hova, std::size_t n);

void zar(int fd);

// Reads up to n bytes from the offset given, so that several threads can
// read one file at once: the count read, 0 at the end of the data, -1 on a
// read error. On POSIX the descriptor's own position is left alone; on
// Windows (ReadFile at an offset, on a handle opened for reading in order)
// it is moved past what was read, so a descriptor read by position from
// one read on is read by position only.
std::int64_t olvas_innen(int fd, char* hova, std::size_t n, std::uint64_t honnan);

// The size of the regular file fd reads, or -1 when it reads anything else
// (a pipe, a FIFO, a terminal, a device) or the size cannot be had.
std::int64_t meret(int fd);

// True when standard output is a terminal that shows UTF-8 text: on POSIX
// one whose user's locale for characters (LC_ALL, LC_CTYPE, LANG) uses
// UTF-8, by the codeset in its name (UTF-8 or utf8, in any case) or, when
// the name has none, by the installed locale, found without setting any
// locale; on Windows a console, to which UTF-8 is written as the console's
// own characters.
bool utf8_terminal();

// Writes all n bytes, waiting on a descriptor that someone made
// non-blocking; false when the system refuses, or writes nothing. A broken standard
// output ends the process quietly, as a pipe reader that stops early
// expects (by SIGPIPE on POSIX, with status 141 on Windows); no failure on
// standard error can end the process. Standard output and error end their
// lines as the system's console programs do: LF on POSIX, CR LF on Windows.
bool ir(int fd, const char* mit, std::size_t n);

}  // namespace rendszer
