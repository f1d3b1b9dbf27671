// The data file's bytes as the text they hold. A file that starts with a
// byte-order mark is handed on as its text in UTF-8: a UTF-8 mark is
// dropped, UTF-16 (little- or big-endian) is converted as it is read. Any
// other file is handed on byte for byte; no other encoding is guessed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <streambuf>

namespace kodolas {

// Stands in a converted text for a malformed UTF-16 sequence (half a
// surrogate pair, a last odd byte). No UTF-8 text holds this byte, so a
// line that holds it was not text.
inline constexpr char rossz = '\xFF';

class atalakito {
public:
    // Starts on a new file, whose kind is not yet known.
    void kezd();
    // Reads from fd as much of its start as tells whether it holds a
    // byte-order mark: at most three bytes, fewer when the first ones
    // already say. olvas does this itself when it has not been done.
    void felismer(int fd);
    // True once the file is known to be handed on byte for byte.
    bool nyers() const { return fajta_ == Fajta::nyers; }
    // True when the file is UTF-16, converted: its lines may hold `rossz`.
    bool atalakitott() const { return fajta_ == Fajta::utf16le || fajta_ == Fajta::utf16be; }

    // Reads up to n bytes of the text: the count, 0 at the end of the
    // data, -1 on a read error. At most one read of fd a call.
    std::int64_t olvas(int fd, char* hova, std::size_t n);

private:
    enum class Fajta { ismeretlen, nyers, utf8, utf16le, utf16be };
    // The UTF-16 bytes read a block at a time; each unit gives up to three bytes.
    static constexpr std::size_t blokk = std::size_t{64} << 10;

    std::int64_t utf16_olvas(int fd, char* hova, std::size_t n);
    void kodol(std::uint32_t kod);

    Fajta fajta_ = Fajta::ismeretlen;
    bool hiba_ = false;         // the start could not be read: the next olvas says so
    unsigned char eleje_[3]{};  // the start's bytes that are text, not yet handed on
    std::size_t eleje_i_ = 0, eleje_n_ = 0;
    std::unique_ptr<unsigned char[]> be_;  // UTF-16 bytes read, allocated for such a file only
    std::size_t be_i_ = 0, be_n_ = 0;
    bool vege_ = false;         // the system has reported the end of the data
    std::uint32_t magas_ = 0;   // the first half of a surrogate pair, waiting for its second
    char ki_[8]{};              // converted bytes that did not fit, handed on first
    std::size_t ki_i_ = 0, ki_n_ = 0;
};

// Standard input read through an atalakito, for an answer file or a pipe:
// the answers read as the text they hold, as the data file's lines are.
class bemenet : public std::streambuf {
public:
    explicit bemenet(int fd) : fd_(fd) { a_.kezd(); }

protected:
    int_type underflow() override;

private:
    int fd_;
    atalakito a_;
    bool kezdve_ = false;
    char puf_[4096];
};

}  // namespace kodolas
