#include "eloolvaso.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

namespace {

// The number an environment variable holds: 0 when it holds none, and the
// type's largest when it is too large to read.
std::uint64_t kornyezetbol(const char* nev) {
    const char* s = std::getenv(nev);
    if (s == nullptr) return 0;
    const char* const vege = s + std::strlen(s);
    std::uint64_t v = 0;
    const auto [p, hiba] = std::from_chars(s, vege, v);
    if (p != vege) return 0;
    if (hiba == std::errc::result_out_of_range) return ~std::uint64_t{0};
    return hiba == std::errc{} ? v : 0;
}

}  // namespace

unsigned eloolvaso::szalszam() {
    if (const std::uint64_t n = kornyezetbol("MOSREL_SZALAK"); n > 0) return static_cast<unsigned>(std::min<std::uint64_t>(n, maxszal));
    const unsigned hw = std::thread::hardware_concurrency();  // 0 when unknown
    return std::clamp(hw > 1 ? hw - 1 : 1, 1u, maxszal);
}

std::size_t eloolvaso::darabmeret() {
    const std::uint64_t n = kornyezetbol("MOSREL_DARAB");
    return n >= 1 && n <= maxdarab ? static_cast<std::size_t>(n) : alapdarab;
}

eloolvaso::eloolvaso(unsigned munkasok, std::size_t darab, Munka munka)
    : darab_(darab), munka_(std::move(munka)), rekeszek_(rekeszszam(munkasok)) {
    try {
        for (unsigned i = 0; i < munkasok; ++i) munkasok_.emplace_back([this, i] { dolgozik(i); });
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    // Fewer threads than asked for do the same work; none leaves it to the
    // caller's own run.
}

void eloolvaso::leallit() {
    {
        const std::lock_guard z(zar_);
        leall_ = true;
    }
    szabad_.notify_all();
    for (std::thread& t : munkasok_) t.join();
    munkasok_.clear();
}

bool eloolvaso::indulhat() const {
    // Past the room, only the chunk that the writer waits for, so that the
    // run always goes on.
    return kiadott_ < vegso_ && rekeszek_[kiadott_ % rekeszek_.size()].allapot == Allapot::szabad &&
           (tartott_ <= keret || kiadott_ == kovetkezo_);
}

void eloolvaso::dolgozik(unsigned munkas) {
    std::unique_lock z(zar_);
    for (;;) {
        szabad_.wait(z, [this] { return leall_ || indulhat(); });
        if (leall_) return;
        const std::uint64_t d = kiadott_++;
        const std::size_t ri = d % rekeszek_.size();
        Rekesz& k = rekeszek_[ri];
        k.allapot = Allapot::dolgozik;
        k.index = d;
        // Another worker may take the next chunk at once.
        const bool tovabbi = indulhat();
        const std::size_t elotte = tart(k.kimenet);
        z.unlock();
        if (tovabbi) szabad_.notify_one();
        k.kimenet.szoveg.clear();
        k.kimenet.jelzok.clear();
        const std::uint64_t kezdet = d * darab_;
        const Darabvege v = munka_(munkas, ri, k.kimenet, kezdet, kezdet + darab_);
        const std::size_t utana = tart(k.kimenet);
        z.lock();
        tartott_ = tartott_ - elotte + utana;
        k.vege = v;
        k.allapot = Allapot::kesz;
        // After a chunk that ends the file no chunk is needed.
        if (v.veg != Veg::tovabb) vegso_ = std::min(vegso_, d + 1);
        // Woken once a chunk, and only when it is the writer's.
        if (var_ && d == kovetkezo_) {
            var_ = false;
            kesz_.notify_one();
        }
    }
}

eloolvaso::Darab eloolvaso::kovetkezo() {
    const std::size_t ri = kovetkezo_ % rekeszek_.size();
    Rekesz& k = rekeszek_[ri];
    {
        std::unique_lock z(zar_);
        while (!(k.allapot == Allapot::kesz && k.index == kovetkezo_)) {
            var_ = true;
            kesz_.wait(z);
        }
        var_ = false;
    }
    return Darab{ri, &k.kimenet, k.vege};
}

void eloolvaso::elenged() {
    Rekesz& k = rekeszek_[kovetkezo_ % rekeszek_.size()];
    bool ebreszt;
    {
        const std::lock_guard z(zar_);
        // A slot keeps its room for the next chunk while the slots hold
        // little, and not a chunk's worth that is far above the usual.
        if (tartott_ > keret / 2 || tart(k.kimenet) > 4 * darab_) {
            tartott_ -= tart(k.kimenet);
            std::string().swap(k.kimenet.szoveg);
            std::vector<Darabkimenet::Jelzo>().swap(k.kimenet.jelzok);
        }
        ++kovetkezo_;  // read by the workers, under the lock
        k.allapot = Allapot::szabad;
        ebreszt = indulhat();
    }
    if (ebreszt) szabad_.notify_one();
}
