#include "darabfuttato.hpp"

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

unsigned darabfuttato::szalszam() {
    if (const std::uint64_t n = kornyezetbol("MOSREL_SZALAK"); n > 0) return static_cast<unsigned>(std::min<std::uint64_t>(n, maxszal));
    const unsigned hw = std::thread::hardware_concurrency();  // 0 when unknown
    return std::clamp(hw > 1 ? hw - 1 : 1, 1u, alapszal);
}

std::size_t darabfuttato::darabmeret(std::int64_t fajlmeret) {
    if (const std::uint64_t n = kornyezetbol("MOSREL_DARAB"); n >= 1) return static_cast<std::size_t>(std::min<std::uint64_t>(n, maxdarab));
    const std::uint64_t resze = fajlmeret > 0 ? static_cast<std::uint64_t>(fajlmeret) / darabszam : 0;
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(resze, alapdarab, nagydarab));
}

darabfuttato::darabfuttato(unsigned munkasok, std::size_t darabmeret, Munka munka)
    : darabmeret_(darabmeret), munka_(std::move(munka)), rekeszek_(rekeszszam(munkasok)), helyek_(rekeszek_.size()) {
    // The slot used last is taken first, so that only as many slots as are
    // in use at once ever hold memory.
    for (std::size_t i = rekeszek_.size(); i-- > 0;) szabadok_.push_back(i);
    try {
        for (unsigned i = 0; i < munkasok; ++i) munkasok_.emplace_back([this, i] { dolgozik(i); });
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    // Fewer threads than asked for do the same work; none leaves it to the
    // caller's own run.
}

void darabfuttato::leallit() {
    {
        const std::lock_guard z(zar_);
        leall_ = true;
    }
    szabad_.notify_all();
    for (std::thread& t : munkasok_) t.join();
    munkasok_.clear();
}

bool darabfuttato::indulhat() const {
    // Past the room, only the chunk that the writer waits for, so that the
    // run always goes on.
    // Before any chunk is done, a chunk is taken to write as much as the
    // room its slot is given.
    const std::size_t egy = kesz_volt_ ? legtobb_ : szovegter();
    return kiadott_ < vegso_ && !szabadok_.empty() &&
           (tartott_ + (dolgozo_ + 1) * egy <= keret || kiadott_ == kovetkezo_);
}

void darabfuttato::dolgozik(unsigned munkas) {
    std::unique_lock z(zar_);
    for (;;) {
        szabad_.wait(z, [this] { return leall_ || indulhat(); });
        if (leall_) return;
        const std::uint64_t index = kiadott_++;
        const std::size_t ri = szabadok_.back();
        szabadok_.pop_back();
        megtartott_ -= rekeszek_[ri].erintett;
        // As many chunks are handed out and not yet written as there are
        // slots at most, so their indices tell them apart.
        helyek_[index % helyek_.size()] = ri;
        Rekesz& k = rekeszek_[ri];
        k.allapot = Allapot::dolgozik;
        k.index = index;
        ++dolgozo_;
        // Another worker may take the next chunk at once.
        const bool tovabbi = indulhat();
        z.unlock();
        if (tovabbi) szabad_.notify_one();
        // Reserved, not written: only what a chunk writes is ever in memory.
        k.kimenet.szoveg.clear();
        k.kimenet.jelzok.clear();
        if (k.kimenet.szoveg.capacity() < szovegter()) k.kimenet.szoveg.reserve(szovegter());
        if (k.kimenet.jelzok.capacity() < jelzoter()) k.kimenet.jelzok.reserve(jelzoter());
        const std::uint64_t kezdet = index * darabmeret_;
        k.vege = munka_(munkas, ri, k.kimenet, kezdet, kezdet + darabmeret_);
        const Darabvege& v = k.vege;
        const std::size_t utana = tart(k);
        z.lock();
        tartott_ += utana;
        legtobb_ = std::max(legtobb_, utana);
        kesz_volt_ = true;
        --dolgozo_;
        k.allapot = Allapot::kesz;
        // After a chunk that ends the file no chunk is needed.
        if (v.veg != Veg::tovabb) vegso_ = std::min(vegso_, index + 1);
        // Woken once a chunk, and only when it is the writer's.
        if (var_ && index == kovetkezo_) {
            var_ = false;
            kesz_.notify_one();
        }
    }
}

bool darabfuttato::megvan() const {
    if (kiadott_ <= kovetkezo_) return false;
    const Rekesz& k = rekeszek_[helyek_[kovetkezo_ % helyek_.size()]];
    return k.allapot == Allapot::kesz && k.index == kovetkezo_;
}

darabfuttato::Darab darabfuttato::kovetkezo() {
    std::unique_lock z(zar_);
    while (!megvan()) {
        var_ = true;
        kesz_.wait(z);
    }
    var_ = false;
    const std::size_t ri = helyek_[kovetkezo_ % helyek_.size()];
    return Darab{ri, &rekeszek_[ri].kimenet, rekeszek_[ri].vege};
}

void darabfuttato::elenged() {
    bool ebreszt;
    Darabkimenet eldobott;  // freed after the lock
    {
        const std::lock_guard z(zar_);
        const std::size_t ri = helyek_[kovetkezo_ % helyek_.size()];
        Rekesz& k = rekeszek_[ri];
        tartott_ -= tart(k);
        k.erintett = std::max(k.erintett, tart(k) - k.vege.eredmeny);
        // A slot keeps its room for the next chunk, but not room grown past
        // it by long lines, nor more than the free slots may keep between
        // them: the slots once filled at once must not all keep what they held.
        if (k.kimenet.szoveg.capacity() > szovegter() || megtartott_ + k.erintett > tartalek) {
            std::swap(eldobott, k.kimenet);
            k.erintett = 0;
        }
        megtartott_ += k.erintett;
        ++kovetkezo_;  // read by the workers, under the lock
        k.allapot = Allapot::szabad;
        szabadok_.push_back(ri);
        ebreszt = indulhat();
    }
    if (ebreszt) szabad_.notify_one();
}
