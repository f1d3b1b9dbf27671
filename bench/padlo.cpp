// The floor for output: writes the lines of a file, read into memory first,
// to standard output with one write(2) each and nothing else.
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) return 1;
    std::string s;
    char puf[1 << 16];
    for (std::size_t n; (n = std::fread(puf, 1, sizeof puf, f)) > 0;) s.append(puf, n);
    for (const char *p = s.data(), *vege = p + s.size(); p < vege;) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(vege - p)));
        const char* kov = lf ? lf + 1 : vege;
        if (::write(1, p, static_cast<std::size_t>(kov - p)) < 0) return 1;
        p = kov;
    }
}
