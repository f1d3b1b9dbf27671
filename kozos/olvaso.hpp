// The data file as a stream of lines, read in large blocks through one
// reused buffer. Lines are handed out as views into that buffer, without
// their line ending (a line feed, or a carriage return and a line feed),
// each with its number in the file. A reader can also hand out the lines
// that start in one stretch of a regular file, read by position, so that
// several readers, one a thread, share the file and one rule for its lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "kodolas.hpp"

class olvaso {
public:
    // The longest line handed out whole; a longer one is skipped unheld.
    static constexpr std::size_t maxsor = std::size_t{1} << 20;

    enum Eredmeny {
        sor,     // the next line is in the view
        nemnap,  // the next line can be no day, whatever it holds: it was longer
                 // than maxsor, or in a converted file was not text; skipped
        vege,    // no further line
        hiba,    // the file could not be read
        reszvege,  // no further line starts in the stretch; the file goes on
    };

    olvaso() = default;
    olvaso(const olvaso&) = delete;
    olvaso& operator=(const olvaso&) = delete;
    ~olvaso() { zar(); }

    // False when the file cannot be opened. A name holding a NUL byte, or
    // too long for the system, counts as one that cannot be opened. A file
    // that starts with a byte-order mark is read as the text it holds, in
    // UTF-8 (see kodolas).
    bool nyit(const std::string& nev);
    void zar();

    // The file opened, for readers of stretches of it; -1 when none is.
    int leiro() const { return fd_; }
    // Its size when it is a regular file read as it is, else -1: a file
    // with a byte-order mark is read by this reader, in order.
    std::int64_t fajlmeret() const;

    // Reads, from fd (which stays the caller's), the lines that start at or
    // after `kezdet` and before `hatar`, by position: a line running on past
    // `hatar` is read to its end. Unless `kezdet` is 0, the line that
    // `kezdet` falls inside is the previous stretch's, and is passed over;
    // the search for its end stops at `hatar`. Line numbers count from 1
    // in the stretch. Returns sor when lines may follow, or what the first
    // kovetkezo would have said: vege, reszvege or hiba.
    Eredmeny resz(int fd, std::uint64_t kezdet, std::uint64_t hatar);

    // The view stays valid until the next call.
    Eredmeny kovetkezo(std::string_view& ki);

    // The bytes from the next line's start to the end of those read, for a
    // parser that takes the line at their front itself (elol_nap): the
    // `olvashato` bytes after them are readable and hold no line feed.
    // Empty when the next line is kovetkezo's to hand out.
    std::string_view elol() const {
        if (atugras_ || alap_ + kezd_ >= hatar_) return {};
        return {puf_.get() + kezd_, veg_ - kezd_};
    }
    // How many of elol's bytes a line handed out by atvesz may start in:
    // those before the stretch's end.
    std::size_t kezdhet() const { return static_cast<std::size_t>(std::min<std::uint64_t>(veg_ - kezd_, hatar_ - alap_ - kezd_)); }
    // Whether the file's bytes are converted to text as they are read.
    bool atalakitott() const { return kod_.atalakitott(); }
    // Hands out `sorok` lines, n bytes with their line feeds, at the front
    // of elol, as kovetkezo would; false when they can be no day (see
    // nemnap): only one line at a time of a converted file can be so.
    bool atvesz(std::size_t n, std::size_t sorok = 1) {
        const std::string_view s(puf_.get() + kezd_, n);
        kezd_ += n;  // keres_ is brought up to it by kovetkezo
        sorszam_ += sorok;
        return szoveg(s);
    }

    // Number of the line last handed out or skipped, counting from 1.
    std::uint64_t sorszam() const { return sorszam_; }

private:
    // Each read asks for one block: large, but small enough to stay in the
    // processor's cache until it has been parsed. The buffer has room for a
    // longest line and a block behind it, and the parser's reserve after
    // that; the reserve's bytes after the data are zeroed at every read.
    static constexpr std::size_t blokk = std::size_t{128} << 10;
    static constexpr std::size_t meret = maxsor + blokk;
    // The first read past a stretch's end.
    static constexpr std::size_t vegdarab = std::size_t{4} << 10;

    // Starts reading fd afresh: the whole file, or a stretch of it by position.
    void kezdes(int fd, bool helyzeti, std::uint64_t alap, std::uint64_t hatar);
    std::int64_t beolvas(std::size_t n);
    // False for a line of a converted file that held a malformed sequence.
    bool szoveg(std::string_view s) const {
        return !kod_.atalakitott() || std::memchr(s.data(), kodolas::rossz, s.size()) == nullptr;
    }

    int fd_ = -1;
    bool helyzeti_ = false;          // reads a stretch by position; fd_ is the caller's, not closed by zar
    std::uint64_t alap_ = 0;         // the file offset of the buffer's first byte
    std::uint64_t hatar_ = ~std::uint64_t{0};  // no line starting here or later is handed out
    std::unique_ptr<char[]> puf_;  // allocated at open, never zero-filled as a whole
    std::size_t kezd_ = 0;         // first byte not yet handed out
    std::size_t keres_ = 0;        // where the search for a line feed goes on, unless kezd_ is further
    std::size_t veg_ = 0;          // end of the bytes read
    bool fajlvege_ = false;        // the system has reported the end of data
    bool atugras_ = false;         // inside a line that is too long
    std::uint64_t sorszam_ = 0;
    kodolas::atalakito kod_;       // the whole file's bytes as text
};
