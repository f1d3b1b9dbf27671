/*
 * The ir functions only append to one shared buffer; urit is the single place that empties it to
 * standard output, and sorvege and hibara both go through it. Error text bypasses the buffer and
 * goes straight to standard error. A failed write of the buffer exits with status 1 from inside
 * whichever call triggered it.
 */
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

void ir_betukkel(std::string_view szoveg) {
    // Asked once, at the first call, and kept for the rest of the run.
    static const bool utf8 = utf8_terminal();
    if (utf8) return ir(szoveg);
    // Each accented letter of Hungarian is two bytes in UTF-8, C3 or C5 and one more.
    static constexpr struct {
        char elso, masodik, betu;
    } ekezetesek[] = {
        {'\xC3', '\xA1', 'a'}, {'\xC3', '\x81', 'A'}, {'\xC3', '\xA9', 'e'}, {'\xC3', '\x89', 'E'},
        {'\xC3', '\xAD', 'i'}, {'\xC3', '\x8D', 'I'}, {'\xC3', '\xB3', 'o'}, {'\xC3', '\x93', 'O'},
        {'\xC3', '\xB6', 'o'}, {'\xC3', '\x96', 'O'}, {'\xC5', '\x91', 'o'}, {'\xC5', '\x90', 'O'},
        {'\xC3', '\xBA', 'u'}, {'\xC3', '\x9A', 'U'}, {'\xC3', '\xBC', 'u'}, {'\xC3', '\x9C', 'U'},
        {'\xC5', '\xB1', 'u'}, {'\xC5', '\xB0', 'U'},
    };
    for (std::size_t i = 0; i < szoveg.size(); ++i) {
        char c = szoveg[i];
        // A letter's two bytes must arrive in one call: a last byte is copied as it is. For
        // example C5 91 becomes one 'o', while a pair not in the table passes through unchanged.
        if (i + 1 < szoveg.size()) {
            for (const auto& e : ekezetesek) {
                if (c == e.elso && szoveg[i + 1] == e.masodik) {
                    c = e.betu;
                    ++i;
                    break;
                }
            }
        }
        puf.push_back(c);
    }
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
    // If this fails, the run ends here with status 1, so szoveg is not written and kilep's kod is
    // not used.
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
