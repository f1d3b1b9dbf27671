// Mosrel: lists the days on which every quantity is greater than 99 and
// names the one among them with the smallest turnover.
#include <cstdint>
#include <optional>
#include <string>

#include "fajlnev.hpp"
#include "felsorolo.hpp"
#include "kimenet.hpp"
#include "parancssor.hpp"
#include "rendszer.hpp"

namespace {

// Each Current evaluation writes its trace, so the evaluations below are
// part of the output and are kept as they are.
void Feladat2(const std::string& fajl) {
    felsorolo t;
    t.Nyit(fajl);
    t.Earbe();
    bool l = false;
    std::string legkisebb;
    forgalom::Osszeg mini;
    t.First();
    while (!t.End()) {
        if (t.Current().l) {
            kimenet::ir(t.Current().Dat);
            kimenet::sorvege();
            if (l) {
                if (t.Current().oar < mini) {
                    legkisebb = t.Current().Dat;
                    mini = t.Current().oar;
                }
            } else {
                l = true;
                legkisebb = t.Current().Dat;
                mini = t.Current().oar;
            }
        }
        t.Next();
    }
    if (l) {
        kimenet::ir("A leggyerebb nap:");
        kimenet::ir(legkisebb);
        kimenet::sorvege();
    }
    t.Zar();
}

}  // namespace

int main(int argc, char** argv) {
    rendszer::indul();
    const std::optional<std::string> parancssorbol = parancssor::ertelmez(argc, argv,
                         {"Mosrel",
                          "Lists the days of a daily sales file on which each of the ten quantities\n"
                          "is greater than 99, with a trace of the quantities of every day it looks\n"
                          "at, then names the one of them with the smallest turnover.\n",
                          fajlhiba});
    if (parancssorbol) {
        // A file named on the command line is not asked for.
        Feladat2(*parancssorbol);
    } else {
        // The accented letters as the terminal shows them; elsewhere as the
        // single bytes that scripts and stored outputs have always seen.
        kimenet::ir(kimenet::utf8_terminal() ? "K\xC3\xA9rj\xC3\xBCk a fajlnevet:" : "K\xE9rj\xFCk a fajlnevet:");
        kimenet::sorvege();
        const std::optional<std::string> nev = Fajlnevbe();
        if (!nev) kimenet::kilep(fajlhiba);  // a name that can never be opened
        Feladat2(*nev);
    }
    kimenet::urit();
    return 0;
}
