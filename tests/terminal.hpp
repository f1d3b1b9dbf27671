// A program run at a pseudo-terminal, as a user at a terminal (or, under
// wine, at a Windows console) runs it: what it shows and what is typed.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "orakutya.hpp"
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

class Terminal {
public:
    // The program runs with only `locale` (such as "LANG=C") of the
    // locale settings in its environment, after the prefix in MOSREL_ELOTAG.
    // A raw terminal passes every byte typed as it is, as wine, which edits
    // the line itself, wants it from the start. With `bemenet` standard
    // input is that file instead of the terminal.
    Terminal(const std::string& program, const char* locale, const std::vector<std::string>& arg = {},
             bool nyers = false, const char* bemenet = nullptr) {
        std::vector<std::string> parancs;
        std::istringstream elotag(std::getenv("MOSREL_ELOTAG") ? std::getenv("MOSREL_ELOTAG") : "");
        for (std::string w; elotag >> w;) parancs.push_back(w);
        parancs.push_back(program);
        parancs.insert(parancs.end(), arg.begin(), arg.end());
        std::vector<char*> argv;
        for (auto& a : parancs) argv.push_back(a.data());
        argv.push_back(nullptr);
        termios t{};
        ::cfmakeraw(&t);
        const int mp = orakutya_mp();
        pid_ = ::forkpty(&fd_, nullptr, nyers ? &t : nullptr, nullptr);
        if (pid_ == 0) {
            for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"}) ::unsetenv(v);
            ::putenv(const_cast<char*>(locale));
            if (bemenet != nullptr) {
                const int fd = ::open(bemenet, O_RDONLY);
                if (fd < 0 || ::dup2(fd, 0) < 0) ::_exit(127);
                ::close(fd);
            }
            ::alarm(static_cast<unsigned>(mp));  // survives exec: a program left waiting is killed
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() {
        // A program still waiting for an answer after a failed check is stopped.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) ::close(fd_);
    }

    // Reads the screen until it ends with `szoveg`; false if the program
    // writes nothing more for a program run's time (orakutya_mp) first.
    bool var(const std::string& szoveg) {
        while (!kepernyo_.ends_with(szoveg)) {
            if (!olvas(std::chrono::seconds(orakutya_mp()))) return false;
        }
        return true;
    }
    // Reads the screen until the program has ended and all it wrote is read;
    // false if it still runs after a program run's time. The terminal's
    // closing alone does not tell: the services the first program of a wine
    // session starts keep its standard error, the terminal, open.
    bool veget_er() {
        using namespace std::chrono;
        const auto hatarido = steady_clock::now() + seconds(orakutya_mp());
        while (!lezart_) {
            if (olvas(milliseconds(100))) continue;
            if (!fut()) {
                // What the console wrote last may still be on its way.
                while (olvas(milliseconds(500))) {
                }
                return true;
            }
            if (steady_clock::now() > hatarido) return false;
        }
        return true;
    }
    void gepel(const std::string& s) { ASSERT_EQ(::write(fd_, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    int kilepes() {
        if (pid_ > 0) {
            ::waitpid(pid_, &allapot_, 0);
            pid_ = -1;
        }
        return WIFEXITED(allapot_) ? WEXITSTATUS(allapot_) : -1;
    }
    // True while the program has not ended; once it has, its status is kept.
    bool fut() {
        if (pid_ > 0 && ::waitpid(pid_, &allapot_, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }
    // What the screen shows: the text, without the control sequences with
    // which a console shows or hides its cursor, a line end as CR LF.
    const std::string& kepernyo() const { return kepernyo_; }

private:
    // Reads what the screen shows next; false if nothing comes within
    // `ido`, or the terminal has closed. Wine on a busy machine can be
    // silent for many seconds between two lines.
    bool olvas(std::chrono::milliseconds ido) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(ido.count())) <= 0) return false;
        char puf[4096];
        const ssize_t n = ::read(fd_, puf, sizeof puf);
        if (n <= 0) {
            lezart_ = true;
            return false;
        }
        for (ssize_t i = 0; i < n; ++i) tesz(puf[i]);
        return true;
    }
    void tesz(char c) {
        if (vezerlo_ == 1) {
            vezerlo_ = c == '[' ? 2 : 0;
        } else if (vezerlo_ == 2) {
            if (c >= 0x40 && c <= 0x7E) vezerlo_ = 0;  // the final byte of ESC [ ...
        } else if (c == '\x1b') {
            vezerlo_ = 1;
        } else if (c == '\n' && kepernyo_.ends_with("\r\r")) {
            kepernyo_.back() = '\n';  // CR LF written as CR CR LF by the terminal's own line end
        } else {
            kepernyo_.push_back(c);
        }
    }

    int fd_ = -1;
    pid_t pid_ = -1;
    std::string kepernyo_;
    int vezerlo_ = 0;  // inside a control sequence: after ESC (1) or ESC [ (2)
    bool lezart_ = false;
    int allapot_ = -1;  // the program's status, once it has ended
};
