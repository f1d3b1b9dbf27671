// Mosrel: lists the days on which every quantity is greater than 99 and
// names the one among them with the smallest turnover.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fajlnev.hpp"
#include "felsorolo.hpp"
#include "kimenet.hpp"
#include "parancssor.hpp"
#include "rendszer.hpp"

namespace {

// What the loop keeps: whether a day qualified, and the first of those
// with the smallest turnover; and, over a chunk, the turnover of the
// first day there that became the smallest.
// The label is shared, not copied, by the results that the chunks start
// from: it may be as long as a line.
struct Legolcsobb {
    bool l = false;
    std::shared_ptr<const std::string> legkisebb;
    forgalom::Osszeg mini;
    bool valtozott = false;
    forgalom::Osszeg elso;
    // The bytes of the label that the chunk's own days made, held until
    // the chunk is written.
    std::size_t tart() const { return valtozott ? legkisebb->size() : 0; }
    // What a chunk starts from: all but the label, which neither the walk
    // nor egyesit reads from there. Kept, each chunk started from a
    // different one would hold its own label until it is written.
    Legolcsobb indulashoz() const { return {l, nullptr, mini, false, {}}; }
};

// The walk over the days, the whole file or a chunk. Each Current
// evaluation writes its trace, so the evaluations below are
// part of the output and are kept as they are. Over a chunk, it starts
// from what the days before it kept.
Legolcsobb Bejar(felsorolo& t, Legolcsobb r) {
    r.valtozott = false;
    t.First();
    while (!t.End()) {
        if (t.Current().l) {
            t.ki().ir(t.Current().Dat);
            t.ki().sorvege();
            // The first qualifying day, or a later one with a smaller
            // turnover: of equals the earliest stays.
            if (!r.l || t.Current().oar < r.mini) {
                r.l = true;
                r.legkisebb = std::make_shared<const std::string>(t.Current().Dat);
                r.mini = t.Current().oar;
                if (!r.valtozott) r.valtozott = true, r.elso = r.mini;
            }
        }
        t.Next();
    }
    return r;
}

// What the days up to a chunk keep (`eddig`), given the chunk's run from
// `feltetel`, a result of fewer days before it. The chunk's trace depends
// on what it started from only through its first day that became the
// smallest: on the same side of `eddig` as of `feltetel`, the chunk wrote
// what it would have from `eddig`. Otherwise it is run again.
std::optional<Legolcsobb> egyesit(const Legolcsobb& eddig, const Legolcsobb& feltetel, Legolcsobb&& utana) {
    if (!utana.valtozott) return eddig;  // no day of the chunk became the smallest, nor will
    if (!eddig.l) return utana;          // nor did a day before it qualify: feltetel is where it started
    if (feltetel.l && utana.elso < eddig.mini) return utana;
    return std::nullopt;
}

// The report: it owns the enumerator, from opening to closing.
void Feladat2(const std::string& fajl) {
    felsorolo t;
    t.Nyit(fajl);
    t.Earbe();
    const Legolcsobb r = felsorolo::futtat(t, Bejar, egyesit);
    if (r.l) {
        kimenet::ir("A leggyerebb nap:");
        kimenet::ir(*r.legkisebb);
        kimenet::sorvege();
    }
    t.Tanacs();
    t.Zar();
}

}  // namespace

int main(int argc, char** argv) {
    rendszer::indul();
    const std::optional<std::string> parancssorbol = parancssor::ertelmez(argc, argv,
                         {"Mosrel",
                          "Egy napi eladási fájl azon napjait sorolja fel, amelyeken mind a tíz\n"
                          "mennyiség nagyobb 99-nél, és kiírja minden megvizsgált nap mennyiségeit;\n"
                          "végül megnevezi közülük a legkisebb forgalmú napot.\n",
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
