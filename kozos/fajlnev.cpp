#include "fajlnev.hpp"

#include <iostream>

#include "rendszer.hpp"

namespace {

constexpr int vege = std::char_traits<char>::eof();

bool ures(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The rest of a name whose first quote, `nyito`, has been taken, by the
// shell's rules; false when it cannot be opened.
bool hejkent(std::istream& be, std::string& fn, int nyito) {
    int idezet = nyito;  // the quote we are inside, or 0
    for (;;) {
        int c = be.peek();
        if (idezet == 0 && (c == vege || ures(c))) return true;
        be.get();
        if (c == vege || c == '\n') return false;  // a quote or a backslash left open at the end
        if (idezet == 0 && (c == '"' || c == '\'')) {
            idezet = c;
            continue;
        }
        if (c == idezet) {
            idezet = 0;
            continue;
        }
        const int kov = be.peek();
        if (c == '\\' && idezet != '\'' && (idezet == 0 || kov == '"' || kov == '\\' || kov == '$' || kov == '`' || kov == '\n')) {
            if (kov == vege || kov == '\n') return false;
            c = be.get();
        }
        fn.push_back(static_cast<char>(c));
        if (!rendszer::nev_elfer(fn.size())) return false;
    }
}

// The rest of a quoted name up to the same quote, `nyito`, which is taken.
bool idezojelig(std::istream& be, std::string& fn, int nyito) {
    for (;;) {
        const int c = be.get();
        if (c == nyito) return true;
        if (c == vege || c == '\n') return false;
        fn.push_back(static_cast<char>(c));
        if (!rendszer::nev_elfer(fn.size())) return false;
    }
}

}  // namespace

std::optional<std::string> Fajlnevbe() {
    std::istream& be = std::cin;
    std::string fn;
    be >> std::ws;
    const int nyito = be.peek();
    if (nyito == '"' || nyito == '\'') {
        be.get();
        const bool jo = rendszer::windowson ? idezojelig(be, fn, nyito) : hejkent(be, fn, nyito);
        if (!jo) return std::nullopt;
        return fn;
    }
    for (int c; (c = be.peek()) != vege && !ures(c);) {
        fn.push_back(static_cast<char>(be.get()));
        if (!rendszer::nev_elfer(fn.size())) return std::nullopt;
    }
    if (fn.find('\0') != std::string::npos || rendszer::fajl_e(fn.c_str())) return fn;
    // The first word names no file: the name may be a path with blanks, as
    // a file manager shows it, and is then the whole line. Should that be
    // no file either, the run ends at it as it would at the first word.
    std::string sor = fn;
    for (int c; (c = be.peek()) != vege && c != '\n';) {
        sor.push_back(static_cast<char>(be.get()));
        if (!rendszer::nev_elfer(sor.size())) return fn;
    }
    while (!sor.empty() && ures(static_cast<unsigned char>(sor.back()))) sor.pop_back();
    return sor;
}
