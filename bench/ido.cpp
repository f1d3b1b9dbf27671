// Times a command: runs it RUNS times with standard input from a file and
// standard output to /dev/null, a pipe that another process drains, or a
// regular file, and prints the median wall time of one run in seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double egyszer(char** parancs, const char* be, const std::string& ki) {
    int cso[2] = {-1, -1};
    pid_t urito = -1;
    if (ki == "pipe") {
        if (::pipe(cso) != 0) std::exit(2);
        urito = ::fork();
        if (urito == 0) {  // drains the pipe, as a reader would
            ::close(cso[1]);
            static char puf[1 << 16];
            while (::read(cso[0], puf, sizeof puf) > 0) {
            }
            ::_exit(0);
        }
        ::close(cso[0]);
    }
    const auto kezd = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open(be, O_RDONLY), 0);
        if (ki == "pipe") ::dup2(cso[1], 1);
        else ::dup2(::open(ki.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::execvp(parancs[0], parancs);
        ::_exit(127);
    }
    if (cso[1] >= 0) ::close(cso[1]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    const auto vege = std::chrono::steady_clock::now();
    if (urito > 0) ::waitpid(urito, nullptr, 0);
    if (!WIFEXITED(st) || (WEXITSTATUS(st) != 0 && std::getenv("IDO_ANY_STATUS") == nullptr)) {
        std::fprintf(stderr, "ido: %s failed\n", parancs[0]);
        std::exit(1);
    }
    return std::chrono::duration<double>(vege - kezd).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: ido RUNS STDIN (/dev/null|pipe|FILE) -- COMMAND...\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    std::vector<double> t;
    for (int i = 0; i < n; ++i) t.push_back(egyszer(argv + 5, argv[2], argv[3]));
    std::sort(t.begin(), t.end());
    std::printf("%.6f\n", t[t.size() / 2]);
}
