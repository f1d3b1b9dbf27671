// The day-record enumerator that both programs share. Each program derives
// its own felsorolo from it, adding only the Current that builds its Elem.
// Protocol: Nyit, Earbe, First, then End / Current / Next until End, Zar.
// The program's loop runs through futtat: over the whole file in this
// thread, or over each chunk of a large file on worker threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "darabfuttato.hpp"
#include "kimenet.hpp"
#include "olvaso.hpp"
#include "sor.hpp"

enum Status { norm, abnorm };

// Where a run of the program writes its lines: standard output and error
// at once, or, on a worker, the chunk's output, written later in order.
class Nyelo {
public:
    void ir(std::string_view szoveg) {
        if (darab_ != nullptr)
            darab_->szoveg.append(szoveg);
        else
            kimenet::ir(szoveg);
    }
    void ir(std::int64_t szam);
    // Ends the line.
    void sorvege() {
        if (darab_ != nullptr)
            darab_->szoveg.push_back('\n');
        else
            kimenet::sorvege();
    }
    // Reports line n (of the file, or of the chunk) as not a day.
    void hibas_sor(std::uint64_t n);

private:
    friend class felsorolo_alap;
    Darabkimenet* darab_ = nullptr;  // none: standard output
};

class felsorolo_alap {
public:
    // Opens the data file; when it cannot be read the run ends with the
    // program's open-failure message and status 1. Sets the default prices.
    void Nyit(std::string fname);
    // Asks for the ten unit prices at the console.
    void Earbe();
    void First() {
        if (elso_ != olvaso::sor) return lezar(elso_);
        Read();
    }
    void Next() { Read(); }
    // Moves to the next day, skipping blank lines and reporting malformed
    // ones; sets sx to abnorm when no day is left. Most lines are days of
    // the common shape, which the fast parser takes straight from the
    // reader's buffer, many at once: the next of them is here, where the
    // program's loop sees it whole.
    void Read() {
        if (++dx == napvege_) [[unlikely]] tolt();
    }
    bool End() const { return sx == abnorm; }
    void Zar() { x.zar(); }
    // Run after the report: when no line of the file was a day, tells a
    // person at a terminal how a day's line is written.
    void Tanacs() const;

    // Where the program's loop writes.
    Nyelo& ki() const { return ki_; }

    // Runs `program`, the program's loop from First to End, over the file
    // from the running result `R{}` and returns the result at the end. A
    // large regular file is cut into chunks, and workers run the same loop
    // over each chunk's lines, with an enumerator of their own, from the
    // result that this thread has reached so far (`feltetel`). This thread
    // takes the chunks in file order and asks egyesit(eddig, feltetel,
    // utana) for the result after the chunk given the true result before it
    // (`eddig`): when the chunk's lines do not depend on what it started
    // from, that result, and its lines are written; otherwise none, and
    // this thread runs the chunk again from `eddig`. So the output and the
    // result are those of one run over the whole file.
    template <class F, class R>
    static R futtat(F& t, R (*program)(F&, R), std::optional<R> (*egyesit)(const R&, const R&, R&&));

protected:
    felsorolo_alap(std::int32_t alapar, std::string_view fajlhiba) : alapar_(alapar), fajlhiba_(fajlhiba) {}

    olvaso x;

private:
    // The days read at once, from the first: so many that reading them
    // costs little a day, few enough to stay in the processor's cache.
    static constexpr std::size_t egyszerre = 64;
    std::array<Ucsi, egyszerre> napok_;

protected:
    // The current day, one of napok_; its label points into the reader's
    // buffer, valid until the next Next.
    const Ucsi* dx = napok_.data();
    Status sx = abnorm;
    std::array<std::int32_t, termekszam> ear{};
    mutable Nyelo ki_;

private:
    // What the fast parser made of the next lines: days; nothing, the
    // next line is the rest of Read's; or nothing though the line's end was
    // within its reach, so that the line is of a shape it does not take.
    enum class Gyorsan { nap, tovabb, mas_alak };
    Gyorsan gyorsan() {
        if (elutasitott_) {
            elutasitott_ = false;
            return mas_alaku();
        }
        if (kihagy_ != 0) {
            --kihagy_;
            return Gyorsan::tovabb;
        }
        return sorozat();
    }
    // The fast parser's days at the front of the reader's bytes.
    Gyorsan sorozat();
    // What a line the fast parser did not take at the front is.
    Gyorsan mas_alaku() const { return x.elol().size() >= leghosszabb_gyors ? Gyorsan::mas_alak : Gyorsan::tovabb; }
    // The rest of Read, once the days read at once are done with: the next
    // day, the fast parser's or that of the lines it does not take.
    void tolt();
    // The first n of napok_ are the days that Read hands out, from the first.
    void atad(std::size_t n) {
        dx = napok_.data();
        napvege_ = dx + n;
        masodik_ = 0;
    }
    // Takes t's prices and starts on the lines of [kezdet, hatar) of its
    // file, writing into `ki`.
    void darabra(const felsorolo_alap& t, Darabkimenet& ki, std::uint64_t kezdet, std::uint64_t hatar);
    // How the run over the chunk ended.
    darabfuttato::Darabvege darabvege() const;
    // No day is left: the reader said e (vege, reszvege or hiba).
    void lezar(olvaso::Eredmeny e);
    // Writes a chunk's output, its messages numbered after `alapsor` lines.
    static void kiir(const Darabkimenet& d, std::uint64_t alapsor);
    [[noreturn]] void olvasasi_hiba() const { kimenet::kilep(fajlhiba_); }

    const Ucsi* napvege_ = dx + 1;  // past the last day read at once
    std::uint8_t masodik_ = 0;      // days read at once still to hand out after those, from napok_'s middle on
    bool elutasitott_ = false;      // the fast parser did not take the line after them
    bool masodik_utan_ = false;     // nor the line after the masodik_ days: elutasitott_ once they are handed out
    Cimketipp cimke_;               // what the fast parser guesses of the next line's label
    bool napot_talalt_ = false;  // a line read here was a day
    std::uint16_t kihagy_ = 0;    // lines still to pass over the fast parser
    std::uint16_t kihagyas_ = 0;  // how many it was passed over for the last time
    // A line read by any enumerator was a day: the workers' chunks say so
    // when they end (darabvege).
    static inline std::atomic<bool> mind_napot_talalt{false};
    std::int32_t alapar_;        // default unit price
    std::string_view fajlhiba_;  // open-failure message
    olvaso::Eredmeny elso_ = olvaso::sor;  // what the reader said before the first line
    olvaso::Eredmeny vege_ = olvaso::vege;  // and after the last
};

template <class F, class R>
R felsorolo_alap::futtat(F& t, R (*program)(F&, R), std::optional<R> (*egyesit)(const R&, const R&, R&&)) {
    const unsigned szalak = darabfuttato::szalszam();
    const std::int64_t fajlmeret = t.x.fajlmeret();
    const std::size_t darabmeret = darabfuttato::darabmeret(fajlmeret);
    if (!darabfuttato::megeri(fajlmeret, szalak, darabmeret)) return program(t, R{});
    // Declared before the workers, so that they are gone first.
    const std::unique_ptr<F[]> munkasok(new F[szalak]);
    struct Resz {
        R feltetel;  // what the chunk's run started from
        R vege;      // and where it ended
    };
    std::vector<Resz> reszek(darabfuttato::rekeszszam(szalak));
    R eredmeny{};       // the result after the chunks written
    R kozzetett{};      // the same, for the workers
    std::mutex kozzetett_zar;
    darabfuttato e(szalak, darabmeret,
                [&](unsigned m, std::size_t rekesz, Darabkimenet& ki, std::uint64_t kezdet, std::uint64_t hatar) {
                    F& f = munkasok[m];
                    Resz& r = reszek[rekesz];
                    {
                        const std::lock_guard z(kozzetett_zar);
                        r.feltetel = kozzetett;
                    }
                    f.darabra(t, ki, kezdet, hatar);
                    r.vege = program(f, r.feltetel);
                    darabfuttato::Darabvege v = f.darabvege();
                    // A result that keeps bytes of its own (a label) says how many.
                    if constexpr (requires { r.vege.tart(); }) v.eredmeny = r.vege.tart();
                    return v;
                });
    if (!e.fut()) return program(t, R{});
    F ujra;  // runs a chunk again here
    Darabkimenet ujra_ki;
    std::uint64_t alapsor = 0;  // lines before the chunk
    for (std::uint64_t index = 0;; ++index) {
        darabfuttato::Darab d = e.kovetkezo();
        Resz& r = reszek[d.rekesz];
        std::optional<R> utana = egyesit(eredmeny, r.feltetel, std::move(r.vege));
        r = Resz{};  // what it holds is not kept while the slot waits
        if (utana) {
            kiir(*d.kimenet, alapsor);
            eredmeny = std::move(*utana);
        } else {
            ujra_ki.szoveg.clear();
            ujra_ki.jelzok.clear();
            ujra.darabra(t, ujra_ki, index * darabmeret, (index + 1) * darabmeret);
            eredmeny = program(ujra, std::move(eredmeny));
            const darabfuttato::Veg munkase = d.vege.veg;
            d.vege = ujra.darabvege();
            // A file that changes may have grown since the worker found its
            // end here; no chunk past that end is handed out, so the run
            // ends on it.
            if (munkase != darabfuttato::Veg::tovabb && d.vege.veg == darabfuttato::Veg::tovabb) d.vege.veg = munkase;
            kiir(ujra_ki, alapsor);
        }
        switch (d.vege.veg) {
        case darabfuttato::Veg::tovabb:
            break;
        case darabfuttato::Veg::fajlvege:
            return eredmeny;
        case darabfuttato::Veg::olvasasi_hiba:
            e.leallit();
            t.olvasasi_hiba();
        }
        {
            // What a chunk starts from; a result that holds more than the
            // chunks' runs read (a label) gives only that.
            const std::lock_guard z(kozzetett_zar);
            if constexpr (requires { eredmeny.indulashoz(); })
                kozzetett = eredmeny.indulashoz();
            else
                kozzetett = eredmeny;
        }
        alapsor += d.vege.sorok;
        e.elenged();
    }
}
