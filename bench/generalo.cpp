// Writes a deterministic data file for the benchmark: about BYTES bytes of
// days, of which about PERCENT percent have a spread of at most 50 (and so
// are listed by Mosrel2). The same arguments always give the same bytes.
// A fourth argument writes the same days in another shape a user may save:
// crlf (lines end CR LF), tab (tab-separated), elojel (every quantity
// signed, + or -) or hosszu (every quantity times 100003, five to eight
// digits).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::uint64_t allapot = 0x9E3779B97F4A7C15u;
std::uint64_t veletlen() {  // xorshift64*
    allapot ^= allapot >> 12;
    allapot ^= allapot << 25;
    allapot ^= allapot >> 27;
    return allapot * 0x2545F4914F6CDD1Du;
}
int kozott(int a, int b) { return a + static_cast<int>(veletlen() % static_cast<std::uint64_t>(b - a + 1)); }

}  // namespace

int main(int argc, char** argv) {
    const char* const alak = argc == 5 ? argv[4] : "";
    const bool crlf = std::strcmp(alak, "crlf") == 0, tab = std::strcmp(alak, "tab") == 0,
               elojel = std::strcmp(alak, "elojel") == 0, hosszu = std::strcmp(alak, "hosszu") == 0;
    if ((argc != 4 && argc != 5) || (argc == 5 && !crlf && !tab && !elojel && !hosszu)) {
        std::fprintf(stderr, "usage: generalo BYTES PERCENT OUTPUT [crlf|tab|elojel|hosszu]\n");
        return 2;
    }
    const long long meret = std::atoll(argv[1]);
    const int szazalek = std::atoi(argv[2]);
    std::FILE* ki = std::fopen(argv[3], "wb");
    if (!ki) return 1;
    long long irt = 0;
    char sor[128];
    for (long long nap = 0; irt < meret; ++nap) {
        char* p = sor;
        *p++ = 'd';
        p = std::to_chars(p, sor + sizeof sor, 1000000 + nap).ptr;
        // A narrow day keeps its quantities within 50 of each other; a wide
        // one has two of them at least 60 apart.
        const bool szuk = kozott(1, 100) <= szazalek;
        const int alap = kozott(0, 800);
        for (int i = 0; i < 10; ++i) {
            int q = szuk ? alap + kozott(0, 50) : kozott(0, 999);
            if (!szuk && i == 8) q = alap;
            if (!szuk && i == 9) q = alap + 60 + kozott(0, 100);
            *p++ = tab ? '\t' : ' ';
            if (elojel) *p++ = i % 2 == 0 ? '+' : '-';
            p = std::to_chars(p, sor + sizeof sor, hosszu ? std::int64_t{q} * 100003 : std::int64_t{q}).ptr;
        }
        if (crlf) *p++ = '\r';
        *p++ = '\n';
        const auto n = static_cast<std::size_t>(p - sor);
        if (std::fwrite(sor, 1, n, ki) != n) return 1;
        irt += static_cast<long long>(n);
    }
    return std::fclose(ki) == 0 ? 0 : 1;
}
