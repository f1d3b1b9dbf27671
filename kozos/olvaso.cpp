#include "olvaso.hpp"

#include <algorithm>
#include <cstring>

#include "rendszer.hpp"
#include "sor.hpp"

bool olvaso::nyit(const std::string& nev) {
    zar();
    // A NUL byte would silently cut the name short at the system call.
    if (!rendszer::nev_elfer(nev.size()) || nev.find('\0') != std::string::npos) return false;
    const int fd = rendszer::nyit(nev.c_str());
    if (fd < 0) return false;
    kezdes(fd, false, 0, ~std::uint64_t{0});
    kod_.kezd();
    // A regular file shows at once whether it starts with a byte-order mark;
    // one that does is converted as it is read, in order, by this reader
    // alone (fajlmeret), never by readers of stretches.
    if (rendszer::meret(fd) >= 0) kod_.felismer(fd);
    return true;
}

void olvaso::kezdes(int fd, bool helyzeti, std::uint64_t alap, std::uint64_t hatar) {
    fd_ = fd;
    helyzeti_ = helyzeti;
    if (!puf_) puf_.reset(new char[meret + olvashato]);
    kezd_ = keres_ = veg_ = 0;
    fajlvege_ = atugras_ = false;
    sorszam_ = 0;
    alap_ = alap;
    hatar_ = hatar;
}

void olvaso::zar() {
    if (fd_ >= 0 && !helyzeti_) rendszer::zar(fd_);
    fd_ = -1;
}

std::int64_t olvaso::fajlmeret() const { return fd_ < 0 || (!helyzeti_ && !kod_.nyers()) ? -1 : rendszer::meret(fd_); }

olvaso::Eredmeny olvaso::resz(int fd, std::uint64_t kezdet, std::uint64_t hatar) {
    zar();
    kezdes(fd, true, kezdet, hatar);
    if (kezdet == 0) return sor;
    // The first line starts after the first line feed from the byte before
    // `kezdet` on; the blocks searched are not kept.
    for (alap_ = kezdet - 1; alap_ < hatar_; alap_ += veg_) {
        veg_ = 0;
        const std::int64_t olvasott = beolvas(blokk);
        if (olvasott < 0) return hiba;
        if (olvasott == 0) {
            fajlvege_ = true;
            return vege;
        }
        veg_ = static_cast<std::size_t>(olvasott);
        if (auto* lf = static_cast<char*>(std::memchr(puf_.get(), '\n', veg_))) {
            kezd_ = keres_ = static_cast<std::size_t>(lf - puf_.get()) + 1;
            return sor;  // kovetkezo says reszvege if it starts at or past hatar
        }
    }
    kezd_ = keres_ = veg_ = 0;
    return reszvege;
}

// Reads up to n bytes after those held, and zeroes the parser's reserve after them.
std::int64_t olvaso::beolvas(std::size_t n) {
    char* const hova = puf_.get() + veg_;
    const std::int64_t olvasott =
        helyzeti_ ? rendszer::olvas_innen(fd_, hova, n, alap_ + veg_) : kod_.olvas(fd_, hova, n);
    if (olvasott >= 0) std::memset(hova + olvasott, 0, olvashato);
    return olvasott;
}

olvaso::Eredmeny olvaso::kovetkezo(std::string_view& ki) {
    char* const p = puf_.get();
    if (alap_ + kezd_ >= hatar_) [[unlikely]]  // the next line is the next stretch's, if any
        return fajlvege_ && kezd_ == veg_ ? vege : reszvege;
    keres_ = std::max(keres_, kezd_);
    for (;;) {
        if (auto* lf = static_cast<char*>(std::memchr(p + keres_, '\n', veg_ - keres_))) {
            const std::size_t eleje = kezd_;
            auto hossz = static_cast<std::size_t>(lf - (p + eleje));
            kezd_ = keres_ = eleje + hossz + 1;
            ++sorszam_;
            if (atugras_) {  // the line's start is gone: hossz counts only its tail
                atugras_ = false;
                return nemnap;
            }
            if (hossz > 0 && p[eleje + hossz - 1] == '\r') --hossz;  // part of the line ending
            if (hossz > maxsor) return nemnap;
            ki = std::string_view(p + eleje, hossz);
            return szoveg(ki) ? sor : nemnap;
        }
        keres_ = veg_;
        // With no line feed in sight, the line is too long once it holds
        // more than a longest line and a carriage return, or a longest line
        // and one more byte that is not a carriage return.
        const std::size_t tartott = veg_ - kezd_;
        if (tartott > maxsor + 1 || (tartott == maxsor + 1 && p[veg_ - 1] != '\r')) atugras_ = true;
        if (atugras_) {  // the long line is not kept
            alap_ += veg_;
            kezd_ = keres_ = veg_ = 0;
        }
        if (fajlvege_) {
            if (!atugras_ && kezd_ == veg_) return vege;
            // A last line without a line feed.
            ++sorszam_;
            const bool tul = atugras_ || veg_ - kezd_ > maxsor;
            if (!tul) ki = std::string_view(p + kezd_, veg_ - kezd_);
            kezd_ = keres_ = veg_;
            atugras_ = false;
            return tul || !szoveg(ki) ? nemnap : sor;
        }
        if (kezd_ > 0) {  // move the unfinished line to the front
            std::memmove(p, p + kezd_, veg_ - kezd_);
            alap_ += kezd_;
            veg_ -= kezd_;
            keres_ = veg_;
            kezd_ = 0;
        }
        // A read ends at the stretch's end; past it only the stretch's last
        // line is wanted, whose rest is mostly short: it is read in pieces
        // as large as what is held of it, from a few KiB on, so that the
        // next stretch's bytes are not all read twice.
        std::size_t n = std::min(blokk, meret - veg_);
        if (const std::uint64_t hol = alap_ + veg_; hol + n > hatar_) {
            const std::uint64_t addig = hol < hatar_ ? hatar_ - hol : 0;
            n = std::min<std::uint64_t>(n, std::max<std::uint64_t>({addig, vegdarab, veg_ - kezd_}));
        }
        const std::int64_t olvasott = beolvas(n);
        if (olvasott < 0) return hiba;
        if (olvasott == 0) fajlvege_ = true;
        veg_ += static_cast<std::size_t>(olvasott);
    }
}
