// The data file as a stream of lines, read in large blocks through one
// reused buffer. Lines are handed out as views into that buffer, without
// their line ending (a line feed, or a carriage return and a line feed),
// each with its number in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class olvaso {
public:
    // The longest line handed out whole; a longer one is skipped unheld.
    static constexpr std::size_t maxsor = std::size_t{1} << 20;

    enum Eredmeny {
        sor,     // the next line is in the view
        hosszu,  // the next line was longer than maxsor and has been skipped
        vege,    // no further line
        hiba,    // the file could not be read
    };

    olvaso() = default;
    olvaso(const olvaso&) = delete;
    olvaso& operator=(const olvaso&) = delete;
    ~olvaso() { zar(); }

    // False when the file cannot be opened. A name holding a NUL byte, or
    // of nevhatar() bytes or more, counts as one that cannot be opened.
    bool nyit(const std::string& nev);
    static std::size_t nevhatar();
    void zar();

    // The view stays valid until the next call. The `olvashato` bytes from
    // its start are readable and initialised, whatever its length, as the
    // line parser wants.
    Eredmeny kovetkezo(std::string_view& ki);

    // Number of the line last handed out or skipped, counting from 1.
    std::uint64_t sorszam() const { return sorszam_; }

private:
    // Each read asks for one block: large, but small enough to stay in the
    // processor's cache until it has been parsed. The buffer has room for a
    // longest line and a block behind it, and the parser's reserve after
    // that; the reserve's bytes after the data are zeroed at every read.
    static constexpr std::size_t blokk = std::size_t{128} << 10;
    static constexpr std::size_t meret = maxsor + blokk;

    int fd_ = -1;
    std::unique_ptr<char[]> puf_;  // allocated at open, never zero-filled as a whole
    std::size_t kezd_ = 0;         // first byte not yet handed out
    std::size_t keres_ = 0;        // where the search for a line feed goes on
    std::size_t veg_ = 0;          // end of the bytes read
    bool fajlvege_ = false;        // the system has reported the end of data
    bool atugras_ = false;         // inside a line that is too long
    std::uint64_t sorszam_ = 0;
};
