// A canary for the sanitizer build: "ub" overflows a signed integer, "asan"
// reads past a heap block. Its tests expect the sanitizers' own exit
// statuses, so a build whose reports could pass for the programs' status 1
// is caught.
#include <climits>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    volatile int egy = 1, max = INT_MAX;  // unknown to the optimiser
    if (std::strcmp(argv[1], "ub") == 0) {
        const int x = max + egy;
        return x == 0 ? 3 : 0;
    }
    const auto p = std::make_unique<char[]>(4);
    return p[4 * egy] == 'x' ? 0 : 3;
}
