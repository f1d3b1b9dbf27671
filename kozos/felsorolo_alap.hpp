// The day-record enumerator that both programs share. Each program derives
// its own felsorolo from it, adding only the Current that builds its Elem.
// Protocol: Nyit, Earbe, First, then End / Current / Next until End, Zar.
// The program's loop runs through futtat: over the whole file in this
// thread, or over each chunk of a large file on worker threads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eloolvaso.hpp"
#include "kimenet.hpp"
#include "olvaso.hpp"
#include "sor.hpp"

enum Status { norm, abnorm };

// The current day as read. The label points into the reader's buffer and
// stays valid until the next Next.
struct Ucsi {
    std::string_view Datum;
    std::array<std::int32_t, termekszam> f{};
};

// Reads the data file's name at the console: one whitespace-delimited
// token, or, when it begins with a double or a single quote, everything up
// to the next same quote, blanks included, without the quotes. A name is
// collected only up to the system's limit for a name, so that input
// without whitespace cannot fill memory. A name that reaches the limit, or
// whose quote is still open at the end of the line or the input, can never
// be opened, and Nyit takes it as such.
std::string Fajlnevbe();

// A name that no system opens: it holds a NUL byte.
inline const std::string nyithatatlan_nev(1, '\0');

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
    // ones; sets sx to abnorm when no day is left.
    void Read();
    bool End() const { return sx == abnorm; }
    void Zar() { x.zar(); }

    // Where the program's loop writes.
    Nyelo& ki() const { return ki_; }

    // Runs `program`, the program's loop from First to End, over the file
    // and returns its running result. A large regular file is cut into
    // chunks, and workers run the same loop over each chunk's lines with an
    // enumerator of their own; this thread writes the chunks' lines in file
    // order and joins their results with egyesit(earlier, later), so that
    // the output and the result are those of one run over the file.
    template <class F, class R>
    static R futtat(F& t, R (*program)(F&), void (*egyesit)(R&, R&&));

protected:
    felsorolo_alap(std::int32_t alapar, std::string_view fajlhiba) : alapar_(alapar), fajlhiba_(fajlhiba) {}

    olvaso x;
    Ucsi dx;
    Status sx = abnorm;
    std::array<std::int32_t, termekszam> ear{};
    mutable Nyelo ki_;

private:
    // Takes t's prices and starts on the lines of [kezdet, hatar) of its
    // file, writing into `ki`.
    void darabra(const felsorolo_alap& t, Darabkimenet& ki, std::uint64_t kezdet, std::uint64_t hatar);
    // How the run over the chunk ended.
    eloolvaso::Darabvege darabvege() const;
    // No day is left: the reader said e (vege, reszvege or hiba).
    void lezar(olvaso::Eredmeny e);
    // Writes a chunk's output, its messages numbered after `alapsor` lines.
    static void kiir(const Darabkimenet& d, std::uint64_t alapsor);
    [[noreturn]] void olvasasi_hiba() const { kimenet::kilep(fajlhiba_); }

    std::int32_t alapar_;        // default unit price
    std::string_view fajlhiba_;  // open-failure message
    olvaso::Eredmeny elso_ = olvaso::sor;  // what the reader said before the first line
    olvaso::Eredmeny vege_ = olvaso::vege;  // and after the last
};

template <class F, class R>
R felsorolo_alap::futtat(F& t, R (*program)(F&), void (*egyesit)(R&, R&&)) {
    const unsigned szalak = eloolvaso::szalszam();
    const std::size_t darab = eloolvaso::darabmeret();
    if (!eloolvaso::megeri(t.x.fajlmeret(), szalak, darab)) return program(t);
    // Declared before the workers, so that they are gone first.
    const std::unique_ptr<F[]> munkasok(new F[szalak]);
    std::vector<R> reszek(eloolvaso::rekeszszam(szalak));
    eloolvaso e(szalak, darab,
                [&](unsigned m, std::size_t rekesz, Darabkimenet& ki, std::uint64_t kezdet, std::uint64_t hatar) {
                    F& f = munkasok[m];
                    f.darabra(t, ki, kezdet, hatar);
                    reszek[rekesz] = program(f);
                    return f.darabvege();
                });
    if (!e.fut()) return program(t);
    R eredmeny{};
    std::uint64_t alapsor = 0;  // lines before the chunk
    for (;;) {
        const eloolvaso::Darab d = e.kovetkezo();
        kiir(*d.kimenet, alapsor);
        egyesit(eredmeny, std::move(reszek[d.rekesz]));
        switch (d.vege.veg) {
        case eloolvaso::Veg::tovabb:
            break;
        case eloolvaso::Veg::fajlvege:
            return eredmeny;
        case eloolvaso::Veg::olvasasi_hiba:
            e.leallit();
            t.olvasasi_hiba();
        }
        alapsor += d.vege.sorok;
        e.elenged();
    }
}
