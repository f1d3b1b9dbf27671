// Mosrel: lists the days on which every quantity is greater than 99 and
// names the one among them with the smallest turnover.
#include <cstdint>
#include <string>

#include "felsorolo.hpp"
#include "kimenet.hpp"

namespace {

// Each Current evaluation writes its trace, so the evaluations below are
// part of the output and are kept as they are.
void Feladat2(const std::string& fajl) {
    felsorolo t;
    t.Nyit(fajl);
    t.Earbe();
    bool l = false;
    std::string legkisebb;
    std::int64_t mini = 0;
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

int main() {
    kimenet::ir("K\xE9" "rj\xFC" "k a fajlnevet:");
    kimenet::sorvege();
    const std::string fn = Fajlnevbe();
    Feladat2(fn);
    kimenet::urit();
    return 0;
}
