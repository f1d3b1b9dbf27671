// Running the program on worker threads, for large regular data files. The
// file is cut into chunks at fixed offsets; a worker runs the program's own
// loop over the lines that start in a chunk, with a reader of its own, and
// keeps what that run wrote and its running result in a slot of a bounded
// ring. The program's own thread takes the slots in file order, writes
// their lines and joins their results, so that the output is what one run
// over the whole file writes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What a run of the program over one chunk wrote, in order: the text for
// standard output, and where in it each message about a malformed line goes.
struct Darabkimenet {
    struct Jelzo {
        std::uint32_t hely;  // the message goes before szoveg[hely]
        std::uint32_t sor;   // about this line of the chunk, counting from 1
    };
    std::string szoveg;
    std::vector<Jelzo> jelzok;
};

class darabfuttato {
public:
    // How a chunk's lines ended.
    enum class Veg {
        tovabb,    // at the chunk's end: the file goes on
        fajlvege,  // at the end of the file
        olvasasi_hiba,  // the file could not be read
    };
    // What a worker's run over a chunk reports besides its output.
    struct Darabvege {
        Veg veg;
        std::uint64_t sorok;        // lines that start in the chunk
        std::size_t eredmeny = 0;   // the bytes its result holds until it is written (a label)
    };
    // Runs the program over the chunk [kezdet, hatar) of the file, worker
    // `munkas` of them, its output into `ki`, its result into the program's
    // place for slot `rekesz`.
    using Munka = std::function<Darabvege(unsigned munkas, std::size_t rekesz, Darabkimenet& ki,
                                          std::uint64_t kezdet, std::uint64_t hatar)>;

    // No more workers than this: memory grows with them.
    static constexpr unsigned maxszal = 16;
    // By default no more than this: on this kind of machine, measured,
    // more workers make a large file no faster (the README's Performance).
    static constexpr unsigned alapszal = 8;
    // A chunk: large enough that handing it over costs little beside it,
    // small enough that the ring's slots stay in a few MiB. A large file's
    // chunks are larger, a `darabszam`-th of it up to `nagydarab`: each
    // chunk handed over costs the threads a wake-up or two, which at a
    // gigabyte in chunks of the smallest size cost a fifth of the run
    // (measured); that many chunks still share out evenly among the workers.
    static constexpr std::size_t alapdarab = std::size_t{256} << 10;
    static constexpr std::size_t nagydarab = std::size_t{4} << 20;
    static constexpr std::uint64_t darabszam = 256;
    static constexpr std::size_t maxdarab = std::size_t{16} << 20;
    // A file of fewer chunks than this is read by one reader: starting the
    // threads would cost more than they save.
    static constexpr std::uint64_t kuszob = 32;

    // The number of workers: MOSREL_SZALAK when it holds a positive number
    // (at most maxszal, a larger one taken as maxszal), else one for each of
    // the hardware's threads but the program's own, which writes, at most
    // alapszal. With 1 the program's own thread reads alone.
    static unsigned szalszam();
    // The chunk size for a file of `fajlmeret` bytes: MOSREL_DARAB when it
    // holds a positive number (for tests, so that small files have many
    // chunks; at most maxdarab, a larger one taken as maxdarab), else a
    // darabszam-th of the file, at least alapdarab and at most nagydarab.
    static std::size_t darabmeret(std::int64_t fajlmeret);
    // True when a file of `meret` bytes (-1: not a regular file) is read
    // ahead by `szalak` threads.
    static bool megeri(std::int64_t meret, unsigned szalak, std::size_t darabmeret) {
        return szalak > 1 && meret >= 0 && static_cast<std::uint64_t>(meret) >= kuszob * darabmeret;
    }
    // The slots of a ring for `munkasok` workers: a few chunks each, so that
    // a worker held up on one chunk does not stop the others at once.
    static std::size_t rekeszszam(unsigned munkasok) { return 4 * std::size_t{munkasok} + 2; }
    // The room that the slots' outputs and results may hold between them,
    // the chunks in flight counted at the most a chunk has held so far;
    // past it the workers wait for the writer.
    static constexpr std::size_t keret = std::size_t{16} << 20;
    // The bytes that the free slots may keep written for their next chunks.
    static constexpr std::size_t tartalek = keret / 8;

    // Starts up to `munkasok` workers running `munka` on chunks of
    // `darabmeret` bytes. fut() is false when no thread could be started.
    darabfuttato(unsigned munkasok, std::size_t darabmeret, Munka munka);
    darabfuttato(const darabfuttato&) = delete;
    darabfuttato& operator=(const darabfuttato&) = delete;
    // Stops the workers and waits for them.
    ~darabfuttato() { leallit(); }
    bool fut() const { return !munkasok_.empty(); }
    // Stops the workers once each has finished its chunk, and waits for them.
    void leallit();

    // The next chunk in file order, once its run is over.
    struct Darab {
        std::size_t rekesz;
        const Darabkimenet* kimenet;
        Darabvege vege;
    };
    Darab kovetkezo();
    // The last chunk handed out is written: its slot is free for another.
    void elenged();

private:
    enum class Allapot { szabad, dolgozik, kesz };
    // Each slot on cache lines of its own: workers filling neighbouring
    // slots must not take turns at one line. A chunk takes any free slot.
    struct alignas(64) Rekesz {
        Allapot allapot = Allapot::szabad;
        std::uint64_t index = 0;  // the chunk's index in the file
        Darabkimenet kimenet;
        Darabvege vege{Veg::tovabb, 0};
        std::size_t erintett = 0;  // the most its output has held since its room was last freed
    };

    void dolgozik(unsigned munkas);
    // True when a worker may take the next chunk; under the lock.
    bool indulhat() const;
    // True when the writer's next chunk is done; under the lock.
    bool megvan() const;
    // The bytes a slot holds: its output and its result.
    static std::size_t tart(const Rekesz& k) {
        return k.kimenet.szoveg.size() + k.kimenet.jelzok.size() * sizeof(Darabkimenet::Jelzo) + k.vege.eredmeny;
    }
    // The room a slot's output is given once: more than a chunk writes but
    // for long lines (Mosrel's trace is a few times its chunk's bytes), so
    // that it is not grown, and so freed, chunk by chunk.
    std::size_t szovegter() const { return 8 * darabmeret_; }
    std::size_t jelzoter() const { return darabmeret_ / 2 + 1; }

    const std::size_t darabmeret_;  // bytes in a chunk
    const Munka munka_;
    std::vector<Rekesz> rekeszek_;
    std::vector<std::size_t> helyek_;    // the slot of each chunk handed out, by its index
    std::vector<std::size_t> szabadok_;  // the free slots, the last freed on top

    std::mutex zar_;
    std::condition_variable szabad_;  // workers wait here for a free slot
    std::condition_variable kesz_;    // the writer waits here for its chunk
    std::uint64_t kiadott_ = 0;       // chunks handed to workers so far
    std::uint64_t vegso_ = ~std::uint64_t{0};  // no chunk from this index on is needed
    bool leall_ = false;
    bool var_ = false;                // the writer waits for its chunk
    std::size_t tartott_ = 0;         // the bytes the chunks done and not yet written hold
    std::size_t megtartott_ = 0;      // the bytes the free slots keep written
    std::size_t legtobb_ = 0;         // the most that one chunk's output has held
    std::size_t dolgozo_ = 0;         // chunks in flight
    bool kesz_volt_ = false;          // a chunk is done, so legtobb_ says something
    std::vector<std::thread> munkasok_;

    // The writer's place in the file, written by its thread under the lock.
    std::uint64_t kovetkezo_ = 0;  // the index of the next chunk it takes
};
