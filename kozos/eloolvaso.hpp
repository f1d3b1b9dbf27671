// Parsing ahead on worker threads, for large regular data files. The file
// is cut into chunks at fixed offsets; a worker reads the lines that start
// in a chunk with a reader of its own, parses them and keeps what the
// enumerator will hand out: the days, the numbers of the lines that are not
// days, and how the chunk ended. The enumerator takes the chunks in file
// order from a bounded ring of slots, so that it hands out, day for day and
// message for message, what one reader going through the file gives.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "sor.hpp"

class olvaso;

class eloolvaso {
public:
    enum Eredmeny {
        nap,     // the next day is in the Napadat given
        hibas,   // the next line, number sorszam(), is not a day
        vege,    // no further day
        hiba,    // the file could not be read
    };

    // No more threads than this: memory grows with them.
    static constexpr unsigned maxszal = 16;
    // By default no more than this: the enumerator's own thread, which
    // hands out every day, is the limit long before.
    static constexpr unsigned alapszal = 8;
    // A chunk: large enough that handing it over costs little beside it,
    // small enough that a ring of them stays in a few MiB.
    static constexpr std::size_t alapdarab = std::size_t{256} << 10;
    static constexpr std::size_t maxdarab = std::size_t{16} << 20;
    // A file of fewer chunks than this is read by one reader: starting the
    // threads would cost more than they save.
    static constexpr std::uint64_t kuszob = 32;

    // The number of threads that parse: MOSREL_SZALAK when it holds a
    // positive number (at most maxszal), else one for each of the
    // hardware's threads but the enumerator's own, at most alapszal. With 1
    // the enumerator's thread parses alone; with more, that many workers
    // parse and the enumerator's thread hands out what they made.
    static unsigned szalszam();
    // The chunk size: MOSREL_DARAB when it holds a number from 1 to
    // maxdarab (for tests, so that small files have many chunks), else alapdarab.
    static std::size_t darabmeret();
    // True when a file of `meret` bytes (-1: not a regular file) is read
    // ahead by `szalak` threads.
    static bool megeri(std::int64_t meret, unsigned szalak, std::size_t darab) {
        return szalak > 1 && meret >= 0 && static_cast<std::uint64_t>(meret) >= kuszob * darab;
    }

    // Starts up to `munkasok` workers on fd, which stays open and the
    // caller's until this object is gone. fut() is false when no thread
    // could be started.
    eloolvaso(int fd, unsigned munkasok, std::size_t darab);
    eloolvaso(const eloolvaso&) = delete;
    eloolvaso& operator=(const eloolvaso&) = delete;
    // Stops the workers and waits for them.
    ~eloolvaso();
    bool fut() const { return !munkasok_.empty(); }

    // Writes a day into cimke and db, which are left alone otherwise; the
    // label stays valid until the next call.
    Eredmeny kovetkezo(std::string_view& cimke, std::array<std::int32_t, termekszam>& db) {
        if (nap_i_ < szakasz_) {
            const Rekord& r = napok_[nap_i_++];
            cimke = std::string_view(cimkek_ + r.kezd, r.hossz);
            db = r.db;
            return nap;
        }
        return tovabb(cimke, db);
    }

    // The number in the file of the line the last hibas was about.
    std::uint64_t sorszam() const { return sorszam_; }

private:
    struct Rekord {
        std::uint32_t kezd;   // the label's place among the chunk's labels
        std::uint32_t hossz;  // and its length
        std::array<std::int32_t, termekszam> db;
    };
    // Before the chunk's day of index `nap`, its line `sor` is not a day.
    struct Jelzo {
        std::uint32_t nap;
        std::uint32_t sor;
    };
    enum class Allapot { szabad, dolgozik, kesz };
    enum class Veg { tovabb, fajlvege, hiba };  // what follows the chunk's lines
    // Each slot on cache lines of its own: workers filling neighbouring
    // slots must not take turns at one line.
    struct alignas(64) Rekesz {
        Allapot allapot = Allapot::szabad;
        std::uint64_t darab = 0;  // the chunk's index in the file
        std::unique_ptr<Rekord[]> napok;
        std::size_t napszam = 0;
        std::unique_ptr<Jelzo[]> jelzok;
        std::size_t jelzoszam = 0;
        std::unique_ptr<char[]> cimkek;
        std::uint32_t sorok = 0;  // lines that start in the chunk
        Veg veg = Veg::tovabb;
    };

    void dolgozik();
    void feldolgoz(olvaso& r, std::uint64_t darab, Rekesz& k) const;
    Eredmeny tovabb(std::string_view& cimke, std::array<std::int32_t, termekszam>& db);
    void leallit();

    const int fd_;
    const std::size_t darab_;
    const std::size_t cimketer_;  // room for the labels of a chunk
    const std::size_t napter_;    // for its days
    const std::size_t jelzoter_;  // for its messages
    std::vector<Rekesz> rekeszek_;

    std::mutex zar_;
    std::condition_variable munka_;  // workers wait here for a chunk
    std::condition_variable kesz_;   // the enumerator waits here for its chunk
    std::uint64_t kiadott_ = 0;      // chunks handed to workers so far
    std::uint64_t vegso_ = ~std::uint64_t{0};  // no chunk from this index on is needed
    bool leall_ = false;
    std::vector<std::thread> munkasok_;

    // The enumerator's side, touched by its thread alone, on lines of its own.
    alignas(64) Rekesz* akt_ = nullptr;  // the chunk being handed out
    std::uint64_t akt_darab_ = 0;  // and its index
    std::uint64_t alapsor_ = 0;    // lines before it
    const Rekord* napok_ = nullptr;
    std::size_t nap_i_ = 0, nap_n_ = 0;
    const Jelzo* jelzok_ = nullptr;
    std::size_t jelzo_i_ = 0, jelzo_n_ = 0;
    std::size_t szakasz_ = 0;      // the days before it are handed out without a look at the messages
    const char* cimkek_ = nullptr;
    std::uint64_t sorszam_ = 0;
};
