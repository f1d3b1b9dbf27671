// The day-record enumerator that both programs share. Each program derives
// its own felsorolo from it, adding only the Current that builds its Elem.
// Protocol: Nyit, Earbe, First, then End / Current / Next until End, Zar.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "eloolvaso.hpp"
#include "olvaso.hpp"
#include "sor.hpp"

enum Status { norm, abnorm };

// The current day as read. The label points into the reader's buffer and
// stays valid until the next Next.
struct Ucsi {
    std::string_view Datum;
    std::array<std::int32_t, termekszam> f{};
};

class felsorolo_alap {
public:
    // Opens the data file; when it cannot be read the run ends with the
    // program's open-failure message and status 1. Sets the default prices.
    void Nyit(std::string fname);
    // Asks for the ten unit prices at the console.
    void Earbe();
    // A large regular file is parsed ahead on worker threads from here on
    // (see eloolvaso); the days and messages are the same either way.
    void First() {
        elore_indit();
        Read();
    }
    void Next() { Read(); }
    // Moves to the next day, skipping blank lines and reporting malformed
    // ones on standard error; sets sx to abnorm when no day is left.
    void Read();
    bool End() const { return sx == abnorm; }
    void Zar() {
        elore_.reset();
        x.zar();
    }

protected:
    felsorolo_alap(std::int32_t alapar, std::string_view fajlhiba) : alapar_(alapar), fajlhiba_(fajlhiba) {}

    olvaso x;
    Ucsi dx;
    Status sx = abnorm;
    std::array<std::int32_t, termekszam> ear{};

private:
    void elore_indit();
    void elore_olvas();
    // Reports line n as not a day; the run goes on.
    static void hibas_sor(std::uint64_t n);

    const std::int32_t alapar_;        // default unit price
    const std::string_view fajlhiba_;  // open-failure message
    std::unique_ptr<eloolvaso> elore_;  // the workers, when the file is read ahead
};
