#include "kimenet.hpp"

#include <charconv>
#include <cstdlib>
#include <string>

#include "rendszer.hpp"

namespace kimenet {
namespace {

std::string puf;  // grows to the longest line once, then is reused

void hiba_ir(std::string_view s) { rendszer::ir(rendszer::hiba_fd, s.data(), s.size()); }

}  // namespace

void ir(std::string_view szoveg) { puf.append(szoveg); }

void ir(std::int64_t szam) {
    char jegyek[24];
    auto [vege, hiba] = std::to_chars(jegyek, jegyek + sizeof jegyek, szam);
    (void)hiba;  // 24 bytes hold every 64-bit value
    puf.append(jegyek, vege);
}

void sorvege() {
    puf.push_back('\n');
    urit();
}

void urit() {
    if (puf.empty()) return;
    const bool rendben = rendszer::ir(rendszer::kimenet_fd, puf.data(), puf.size());
    puf.clear();
    if (!rendben) {
        hiba_ir("Irasi hiba\n");
        std::exit(1);
    }
}

void hibara(std::string_view szoveg) {
    urit();
    std::string sor;
    sor.reserve(szoveg.size() + 1);
    sor.append(szoveg).push_back('\n');
    hiba_ir(sor);
}

void kilep(std::string_view uzenet, int kod) {
    hibara(uzenet);
    std::exit(kod);
}

bool utf8_terminal() { return rendszer::utf8_terminal(); }

}  // namespace kimenet
