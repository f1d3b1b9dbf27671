#include "olvaso.hpp"

#include <algorithm>
#include <cstring>

#include "rendszer.hpp"

bool olvaso::nyit(const char* nev) {
    zar();
    fd_ = rendszer::nyit(nev);
    if (fd_ < 0) return false;
    if (!puf_) puf_.reset(new char[meret]);
    kezd_ = keres_ = veg_ = 0;
    fajlvege_ = atugras_ = false;
    sorszam_ = 0;
    return true;
}

void olvaso::zar() {
    if (fd_ >= 0) rendszer::zar(fd_);
    fd_ = -1;
}

olvaso::Eredmeny olvaso::kovetkezo(std::string_view& ki) {
    char* const p = puf_.get();
    for (;;) {
        if (auto* lf = static_cast<char*>(std::memchr(p + keres_, '\n', veg_ - keres_))) {
            const auto hossz = static_cast<std::size_t>(lf - (p + kezd_));
            const std::size_t eleje = kezd_;
            kezd_ = keres_ = hossz + eleje + 1;
            ++sorszam_;
            if (atugras_ || hossz > maxsor) {
                atugras_ = false;
                return hosszu;
            }
            ki = std::string_view(p + eleje, hossz);
            return sor;
        }
        keres_ = veg_;
        if (veg_ - kezd_ > maxsor) atugras_ = true;
        if (atugras_) kezd_ = keres_ = veg_ = 0;  // the long line is not kept
        if (fajlvege_) {
            if (!atugras_ && kezd_ == veg_) return vege;
            // A last line without a line feed.
            ++sorszam_;
            if (atugras_) {
                atugras_ = false;
                return hosszu;
            }
            ki = std::string_view(p + kezd_, veg_ - kezd_);
            kezd_ = keres_ = veg_;
            return sor;
        }
        if (kezd_ > 0) {  // move the unfinished line to the front
            std::memmove(p, p + kezd_, veg_ - kezd_);
            veg_ -= kezd_;
            keres_ = veg_;
            kezd_ = 0;
        }
        const std::int64_t n = rendszer::olvas(fd_, p + veg_, std::min(blokk, meret - veg_));
        if (n < 0) return hiba;
        if (n == 0) fajlvege_ = true;
        veg_ += static_cast<std::size_t>(n);
    }
}
