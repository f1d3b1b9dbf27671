#include "kodolas.hpp"

#include <cstring>

#include "rendszer.hpp"

namespace kodolas {

namespace {

constexpr unsigned char utf8_jel[] = {0xEF, 0xBB, 0xBF};

}  // namespace

void atalakito::kezd() { *this = atalakito(); }

void atalakito::felismer(int fd) {
    if (fajta_ != Fajta::ismeretlen) return;
    // The bytes are read a few at a time, so that a pipe or a terminal is
    // never waited on for more than the mark it could still be.
    std::size_t n = 0;
    for (;;) {
        // Which marks the bytes so far may still begin.
        const bool utf8 = n <= 3 && std::memcmp(eleje_, utf8_jel, n) == 0;
        const bool le = n <= 2 && (n < 1 || eleje_[0] == 0xFF) && (n < 2 || eleje_[1] == 0xFE);
        const bool be = n <= 2 && (n < 1 || eleje_[0] == 0xFE) && (n < 2 || eleje_[1] == 0xFF);
        if (utf8 && n == 3) {
            fajta_ = Fajta::utf8;
            return;
        }
        if ((le || be) && n == 2) {
            fajta_ = le ? Fajta::utf16le : Fajta::utf16be;
            be_.reset(new unsigned char[blokk]);
            return;
        }
        if (!utf8 && !le && !be) break;
        const std::size_t kell = n == 0 ? 1 : (utf8 ? 3 : 2) - n;
        const std::int64_t k = rendszer::olvas(fd, reinterpret_cast<char*>(eleje_ + n), kell);
        if (k < 0) hiba_ = true;
        if (k <= 0) break;
        n += static_cast<std::size_t>(k);
    }
    fajta_ = Fajta::nyers;
    eleje_n_ = n;
}

std::int64_t atalakito::olvas(int fd, char* hova, std::size_t n) {
    felismer(fd);
    if (hiba_) {
        hiba_ = false;
        return -1;
    }
    if (atalakitott()) return utf16_olvas(fd, hova, n);
    if (eleje_i_ < eleje_n_) {  // the start read to tell the kind comes first
        std::size_t k = 0;
        for (; k < n && eleje_i_ < eleje_n_; ++k) hova[k] = static_cast<char>(eleje_[eleje_i_++]);
        return static_cast<std::int64_t>(k);
    }
    return rendszer::olvas(fd, hova, n);
}

// The character as UTF-8 after the bytes held; a half of a surrogate pair as `rossz`.
void atalakito::kodol(std::uint32_t kod) {
    char* p = ki_ + ki_n_;
    if (kod < 0x80) {
        *p++ = static_cast<char>(kod);
    } else if (kod < 0x800) {
        *p++ = static_cast<char>(0xC0 | (kod >> 6));
        *p++ = static_cast<char>(0x80 | (kod & 0x3F));
    } else if (kod >= 0xD800 && kod < 0xE000) {
        *p++ = rossz;
    } else if (kod < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (kod >> 12));
        *p++ = static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (kod & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (kod >> 18));
        *p++ = static_cast<char>(0x80 | ((kod >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (kod & 0x3F));
    }
    ki_n_ = static_cast<std::size_t>(p - ki_);
}

std::int64_t atalakito::utf16_olvas(int fd, char* hova, std::size_t n) {
    std::size_t k = 0;
    while (k < n) {
        if (ki_i_ < ki_n_) {
            hova[k++] = ki_[ki_i_++];
            continue;
        }
        ki_i_ = ki_n_ = 0;
        if (be_n_ - be_i_ < 2) {
            if (vege_) {
                // A last odd byte, or a first half with nothing after it.
                if (be_i_ == be_n_ && magas_ == 0) break;
                be_i_ = be_n_;
                magas_ = 0;
                kodol(0xD800);
                continue;
            }
            // What is converted goes out before the system is asked for
            // more, so that a pipe's lines are not held back.
            if (k > 0) break;
            if (be_i_ < be_n_) be_[0] = be_[be_i_];
            be_n_ -= be_i_;
            be_i_ = 0;
            const std::int64_t olvasott = rendszer::olvas(fd, reinterpret_cast<char*>(be_.get() + be_n_), blokk - be_n_);
            if (olvasott < 0) return -1;
            if (olvasott == 0) vege_ = true;
            be_n_ += static_cast<std::size_t>(olvasott);
            continue;
        }
        const unsigned char a = be_[be_i_], b = be_[be_i_ + 1];
        be_i_ += 2;
        const std::uint32_t egyseg = fajta_ == Fajta::utf16le ? (a | (std::uint32_t{b} << 8)) : ((std::uint32_t{a} << 8) | b);
        const bool elso_fel = egyseg >= 0xD800 && egyseg < 0xDC00;
        const bool masodik_fel = egyseg >= 0xDC00 && egyseg < 0xE000;
        if (magas_ != 0) {
            const std::uint32_t elso = magas_;
            magas_ = 0;
            if (masodik_fel) {
                kodol(0x10000 + ((elso - 0xD800) << 10) + (egyseg - 0xDC00));
                continue;
            }
            kodol(elso);  // a first half without its second: malformed
        }
        if (elso_fel) {
            magas_ = egyseg;
            continue;
        }
        kodol(egyseg);  // a second half alone comes out as malformed too
    }
    return static_cast<std::int64_t>(k);
}

std::streambuf::int_type bemenet::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!kezdve_) {
        kezdve_ = true;
        a_.felismer(fd_);
        // Converted UTF-16 is read as its bytes; any other input as before.
        if (a_.atalakitott()) rendszer::nyersen(fd_);
    }
    const std::int64_t n = a_.olvas(fd_, puf_, sizeof puf_);
    if (n <= 0) return traits_type::eof();  // a read error ends the answers as their end does
    setg(puf_, puf_, puf_ + n);
    return traits_type::to_int_type(*gptr());
}

}  // namespace kodolas
