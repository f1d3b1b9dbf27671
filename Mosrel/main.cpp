// Mosrel: lists the days on which every quantity is greater than 99 and
// names the one among them with the smallest turnover.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "felsorolo.hpp"
#include "kimenet.hpp"
#include "parancssor.hpp"
#include "rendszer.hpp"

namespace {

// What the loop keeps: whether a day qualified, and the first of those
// with the smallest turnover.
struct Legolcsobb {
    bool l = false;
    std::string legkisebb;
    forgalom::Osszeg mini;
};

// Each Current evaluation writes its trace, so the evaluations below are
// part of the output and are kept as they are.
Legolcsobb Feladat2(felsorolo& t) {
    bool l = false;
    std::string legkisebb;
    forgalom::Osszeg mini;
    t.First();
    while (!t.End()) {
        if (t.Current().l) {
            t.ki().ir(t.Current().Dat);
            t.ki().sorvege();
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
    return Legolcsobb{l, std::move(legkisebb), mini};
}

// The result over a part of the file followed by the next part: the
// earlier day wins a tie.
void egyesit(Legolcsobb& eddig, Legolcsobb&& utana) {
    if (utana.l && (!eddig.l || utana.mini < eddig.mini)) eddig = std::move(utana);
}

void Feladat(const std::string& fajl) {
    felsorolo t;
    t.Nyit(fajl);
    t.Earbe();
    const Legolcsobb r = felsorolo::futtat(t, Feladat2, egyesit);
    if (r.l) {
        kimenet::ir("A leggyerebb nap:");
        kimenet::ir(r.legkisebb);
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
        Feladat(*parancssorbol);
    } else {
        // The accented letters as the terminal shows them; elsewhere as the
        // single bytes that scripts and stored outputs have always seen.
        kimenet::ir(kimenet::utf8_terminal() ? "K\xC3\xA9rj\xC3\xBCk a fajlnevet:" : "K\xE9rj\xFCk a fajlnevet:");
        kimenet::sorvege();
        Feladat(Fajlnevbe());
    }
    kimenet::urit();
    return 0;
}
