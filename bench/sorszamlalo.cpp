// The floor for reading: counts the lines of a file with fread of 1 MiB
// blocks and memchr, and nothing else, as the least any line reader must do.
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) return 1;
    constexpr std::size_t meret = std::size_t{1} << 20;
    const auto puf = std::make_unique<char[]>(meret);
    unsigned long long sorok = 0;
    for (std::size_t n; (n = std::fread(puf.get(), 1, meret, f)) > 0;) {
        for (const char *p = puf.get(), *vege = p + n;
             (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(vege - p)))) != nullptr; ++p)
            ++sorok;
    }
    std::printf("%llu\n", sorok);
    return std::ferror(f) ? 1 : 0;
}
