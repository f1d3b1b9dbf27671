// Replays a corpus through the fuzz target without libFuzzer, so that every
// build, whatever its compiler, checks the committed inputs.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> fajlok;
    for (int i = 1; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& e : std::filesystem::directory_iterator(argv[i]))
                if (e.is_regular_file()) fajlok.push_back(e.path());
        } else {
            fajlok.emplace_back(argv[i]);
        }
    }
    for (const auto& f : fajlok) {
        std::ifstream be(f, std::ios::binary);
        const std::string s((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    std::printf("%zu inputs replayed\n", fajlok.size());
    return fajlok.empty() ? 1 : 0;
}
