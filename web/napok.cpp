// The page's chart of the days: the same walk as the program's over the
// same enumerator, which writes, for the page to draw, each day's turnover
// in file order, gathered into at most `rekeszek` bins of equal width so
// that the chart stays light for any file. Built once for each program,
// with that program's felsorolo: its turnover, which days it lists and
// whether it names its weakest day.
//
// What it writes, a line a bin: the days in it, their smallest and largest
// turnover (each as its two words, felso and also), how many of them are listed, and 1 when it holds the weakest
// day (else 0); then, when there is one, "L" and the weakest day's label.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "felsorolo.hpp"
#include "kimenet.hpp"
#include "rendszer.hpp"

namespace {

constexpr int abra_fd = 4;  // handed to the page's script as it is written
constexpr std::size_t rekeszek = 512;

struct Rekesz {
    std::uint64_t napok = 0;
    forgalom::Osszeg mini, maxi;
    std::uint64_t listazott = 0;

    void hozzaad(const Rekesz& r) {
        mini = napok == 0 ? r.mini : std::min(mini, r.mini);
        maxi = napok == 0 ? r.maxi : std::max(maxi, r.maxi);
        napok += r.napok;
        listazott += r.listazott;
    }
};

class Abra {
public:
    void nap(bool listazott, const forgalom::Osszeg& forg, std::string_view cimke) {
        // A full set of bins becomes half as many, each twice as wide.
        if (napok_ / szelesseg_ == rekeszek) {
            for (std::size_t i = 0; i < rekeszek / 2; ++i) {
                r_[i] = r_[2 * i];
                r_[i].hozzaad(r_[2 * i + 1]);
            }
            r_.resize(rekeszek / 2);
            szelesseg_ *= 2;
        }
        if (napok_ % szelesseg_ == 0) r_.emplace_back();
        r_.back().hozzaad(Rekesz{1, forg, forg, listazott ? 1u : 0u});
        // The first listed day, or a later one with a smaller turnover: of
        // equals the earliest stays, as the program names it.
        if (leggyengebbet_nevez && listazott && (!van_ || forg < mini_)) {
            van_ = true;
            mini_ = forg;
            cimke_.assign(cimke);
            hol_ = napok_;
        }
        ++napok_;
    }

    std::string szoveg() const {
        std::string s;
        for (std::size_t i = 0; i < r_.size(); ++i) {
            const Rekesz& r = r_[i];
            szam(s, r.napok), forg(s, r.mini), forg(s, r.maxi), szam(s, r.listazott);
            s += van_ && hol_ / szelesseg_ == i ? "1\n" : "0\n";
        }
        if (van_) s.append("L").append(cimke_).push_back('\n');
        return s;
    }

private:
    template <class T>
    static void szam(std::string& s, T v) {
        char j[24];
        const auto [vege, hiba] = std::to_chars(j, j + sizeof j, v);
        (void)hiba;  // 24 bytes hold every 64-bit value
        s.append(j, vege).push_back(' ');
    }
    // A turnover as its two words: the page draws felso * 2^32 + also.
    static void forg(std::string& s, const forgalom::Osszeg& o) { szam(s, o.felso), szam(s, o.also); }

    std::vector<Rekesz> r_;
    std::uint64_t napok_ = 0, szelesseg_ = 1;
    bool van_ = false;
    forgalom::Osszeg mini_;
    std::string cimke_;
    std::uint64_t hol_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    rendszer::indul();
    const std::vector<std::string> arg = rendszer::argumentumok(argc, argv);
    felsorolo t;
    t.Nyit(arg.empty() ? std::string("adat") : arg.back());
    t.Earbe();
    Abra a;
    t.First();
    while (!t.End()) {
        const Elem e = t.Current();
        a.nap(listazott(e), forgalma(e), e.Dat);
        t.Next();
    }
    t.Zar();
    kimenet::urit();
    const std::string s = a.szoveg();
    rendszer::ir(abra_fd, s.data(), s.size());
    return 0;
}
