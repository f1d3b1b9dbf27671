#include "eloolvaso.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#include "olvaso.hpp"

namespace {

// The positive number an environment variable holds, or 0.
std::uint64_t kornyezetbol(const char* nev) {
    const char* s = std::getenv(nev);
    if (s == nullptr) return 0;
    const char* const vege = s + std::strlen(s);
    std::uint64_t v = 0;
    const auto [p, hiba] = std::from_chars(s, vege, v);
    return hiba == std::errc{} && p == vege ? v : 0;
}

}  // namespace

unsigned eloolvaso::szalszam() {
    if (const std::uint64_t n = kornyezetbol("MOSREL_SZALAK"); n > 0) return static_cast<unsigned>(std::min<std::uint64_t>(n, maxszal));
    const unsigned hw = std::thread::hardware_concurrency();  // 0 when unknown
    return std::clamp(hw > 1 ? hw - 1 : 1, 1u, alapszal);
}

std::size_t eloolvaso::darabmeret() {
    const std::uint64_t n = kornyezetbol("MOSREL_DARAB");
    return n >= 1 && n <= maxdarab ? static_cast<std::size_t>(n) : alapdarab;
}

eloolvaso::eloolvaso(int fd, unsigned munkasok, std::size_t darab)
    : fd_(fd),
      darab_(darab),
      cimketer_(darab + olvaso::maxsor + 1),
      napter_(darab / 22 + 2),
      jelzoter_(darab / 2 + 2),
      rekeszek_(munkasok + 2) {
    // The lines of a chunk lie apart, all but the last inside it: a day
    // takes at least 22 bytes with its line feed (21 at the end of the
    // file), a line that is not one at least 2 (1), and the labels are no
    // longer than the lines. So a slot never needs more than this; the room
    // is reserved once, and only what is written to is ever in memory.
    try {
        for (Rekesz& k : rekeszek_) {
            k.napok.reset(new Rekord[napter_]);
            k.jelzok.reset(new Jelzo[jelzoter_]);
            k.cimkek.reset(new char[cimketer_]);
        }
        for (unsigned i = 0; i < munkasok; ++i) munkasok_.emplace_back([this] { dolgozik(); });
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    // Fewer threads than asked for do the same work; none leaves it to the
    // caller's reader.
}

eloolvaso::~eloolvaso() { leallit(); }

void eloolvaso::leallit() {
    {
        const std::lock_guard z(zar_);
        leall_ = true;
    }
    munka_.notify_all();
    for (std::thread& t : munkasok_) t.join();
    munkasok_.clear();
}

void eloolvaso::dolgozik() {
    olvaso r;
    std::unique_lock z(zar_);
    for (;;) {
        munka_.wait(z, [this] {
            return leall_ || (kiadott_ < vegso_ && rekeszek_[kiadott_ % rekeszek_.size()].allapot == Allapot::szabad);
        });
        if (leall_) return;
        const std::uint64_t d = kiadott_++;
        Rekesz& k = rekeszek_[d % rekeszek_.size()];
        k.allapot = Allapot::dolgozik;
        k.darab = d;
        z.unlock();
        feldolgoz(r, d, k);
        z.lock();
        k.allapot = Allapot::kesz;
        // After a chunk that ends the file no chunk is needed.
        if (k.veg != Veg::tovabb) vegso_ = std::min(vegso_, d + 1);
        kesz_.notify_one();
    }
}

void eloolvaso::feldolgoz(olvaso& r, std::uint64_t darab, Rekesz& k) const {
    // Filled through locals, written to the slot once at the end.
    Rekord* const napok = k.napok.get();
    Jelzo* const jelzok = k.jelzok.get();
    char* const cimkek = k.cimkek.get();
    std::size_t napszam = 0, jelzoszam = 0, cimkehossz = 0;
    const std::uint64_t kezdet = darab * darab_;
    olvaso::Eredmeny e = r.resz(fd_, kezdet, kezdet + darab_);
    // The bounds cannot be passed, as the lines lie apart; a file changed
    // under the reader is checked all the same.
    const auto jelez = [&] {
        if (jelzoszam == jelzoter_) return false;
        jelzok[jelzoszam++] = Jelzo{static_cast<std::uint32_t>(napszam), static_cast<std::uint32_t>(r.sorszam())};
        return true;
    };
    while (e == olvaso::sor) {
        std::string_view s;
        e = r.kovetkezo(s);
        if (e == olvaso::hosszu) {
            e = jelez() ? olvaso::sor : olvaso::hiba;
        } else if (e == olvaso::sor) {
            Napadat nap;
            switch (elemez(s, nap)) {  // the reader keeps the parser's reserve
            case Sorfajta::ures:
                break;
            case Sorfajta::hibas:
                if (!jelez()) e = olvaso::hiba;
                break;
            case Sorfajta::nap: {
                const std::size_t n = nap.cimke.size();
                if (napszam == napter_ || n > cimketer_ - cimkehossz) {
                    e = olvaso::hiba;
                    break;
                }
                std::memcpy(cimkek + cimkehossz, nap.cimke.data(), n);
                napok[napszam++] =
                    Rekord{static_cast<std::uint32_t>(cimkehossz), static_cast<std::uint32_t>(n), nap.db};
                cimkehossz += n;
                break;
            }
            }
        }
    }
    k.napszam = napszam;
    k.jelzoszam = jelzoszam;
    k.sorok = static_cast<std::uint32_t>(r.sorszam());
    k.veg = e == olvaso::reszvege ? Veg::tovabb : e == olvaso::vege ? Veg::fajlvege : Veg::hiba;
}

// Comes after the days up to the next message, or all of the chunk's.
eloolvaso::Eredmeny eloolvaso::tovabb(std::string_view& cimke, std::array<std::int32_t, termekszam>& db) {
    if (jelzo_i_ < jelzo_n_) {  // a message is due before the next day
        sorszam_ = alapsor_ + jelzok_[jelzo_i_].sor;
        ++jelzo_i_;
        szakasz_ = jelzo_i_ < jelzo_n_ ? jelzok_[jelzo_i_].nap : nap_n_;
        return hibas;
    }
    for (;;) {
        if (akt_ != nullptr) {  // its days and messages are all handed out
            if (akt_->veg == Veg::fajlvege) return vege;
            if (akt_->veg == Veg::hiba) return hiba;
            alapsor_ += akt_->sorok;
            {
                const std::lock_guard z(zar_);
                akt_->allapot = Allapot::szabad;
            }
            munka_.notify_one();
            ++akt_darab_;
        }
        Rekesz& k = rekeszek_[akt_darab_ % rekeszek_.size()];
        {
            std::unique_lock z(zar_);
            kesz_.wait(z, [&] { return k.allapot == Allapot::kesz && k.darab == akt_darab_; });
        }
        akt_ = &k;
        napok_ = k.napok.get();
        nap_n_ = k.napszam;
        jelzok_ = k.jelzok.get();
        jelzo_n_ = k.jelzoszam;
        cimkek_ = k.cimkek.get();
        nap_i_ = jelzo_i_ = 0;
        szakasz_ = jelzo_n_ > 0 ? jelzok_[0].nap : nap_n_;
        // A chunk with no line of its own (inside a long line) is passed
        // over here rather than by calling back and forth.
        if (nap_n_ > 0 || jelzo_n_ > 0) return kovetkezo(cimke, db);
    }
}
