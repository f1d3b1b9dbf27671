/*
 * Hands out scratch paths, files and folders, all inside one randomly named folder under the
 * system's temporary directory. The first request for a name creates that folder, and later ones
 * reuse its path. It is removed by ideiglenes_takarit or at normal program exit.
 */
#include "ideiglenes.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

class Gyoker {
public:
    Gyoker() {
        std::random_device veletlen;
        for (int proba = 0; proba < 100; ++proba) {
            ut_ = (fs::temp_directory_path() / ("mosrel-" + std::to_string(veletlen()))).string();
            // False means the folder already exists, so a collision draws another number.
            if (fs::create_directory(ut_)) {
                fs::permissions(ut_, fs::perms::owner_all, fs::perm_options::replace);
                return;
            }
        }
        throw std::runtime_error("no scratch folder");
    }
    ~Gyoker() {
        std::error_code hiba;
        fs::remove_all(ut_, hiba);
    }
    const std::string& ut() const { return ut_; }

private:
    std::string ut_;
};

const Gyoker& gyoker() {
    static const Gyoker mappa;
    return mappa;
}

}  // namespace

std::string ideiglenes_nev() {
    static int sorszam = 0;
    // Names run /1, /2 and so on; nothing is created here.
    return gyoker().ut() + "/" + std::to_string(++sorszam);
}

// Call it last: the path stays fixed, so later names would lie in a removed folder.
void ideiglenes_takarit() {
    std::error_code hiba;
    fs::remove_all(gyoker().ut(), hiba);
}

std::string ideiglenes_fajl(std::string_view tartalom) {
    const std::string nev = ideiglenes_nev();
    std::ofstream(nev, std::ios::binary).write(tartalom.data(), static_cast<std::streamsize>(tartalom.size()));
    return nev;
}

std::string ideiglenes_nagy_fajl(std::size_t n, char c) {
    const std::string nev = ideiglenes_nev();
    std::ofstream ki(nev, std::ios::binary);
    const std::string darab(1 << 16, c);
    // For n = 70000, one block of 65536 goes out here and 4464 bytes remain.
    for (; n >= darab.size(); n -= darab.size()) ki << darab;
    ki << darab.substr(0, n);
    return nev;
}

std::string ideiglenes_mappa() {
    const std::string nev = ideiglenes_nev();
    fs::create_directory(nev);
    return nev;
}

std::string beolvasott(const std::string& nev) {
    std::ifstream be(nev, std::ios::binary);
    std::ostringstream s;
    s << be.rdbuf();
    return s.str();
}
