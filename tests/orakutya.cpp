#include "orakutya.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "ideiglenes.hpp"

int orakutya_mp() {
    // A program run under a prefix (valgrind, wine) takes ten times longer;
    // MOSREL_IDOSZORZO multiplies the time on a slow machine.
    const char* elotag = std::getenv("MOSREL_ELOTAG");
    const char* szorzo = std::getenv("MOSREL_IDOSZORZO");
    const int sz = szorzo != nullptr ? std::atoi(szorzo) : 1;
    return 15 * MOSREL_IDOSZORZO * (elotag != nullptr && *elotag != '\0' ? 10 : 1) * (sz > 0 && sz <= 100 ? sz : 1);
}

Orakutya::Orakutya(std::string mit, int szor)
    : t_([this, mit = std::move(mit), mp = orakutya_mp() * szor] {
          std::unique_lock<std::mutex> z(m_);
          if (cv_.wait_for(z, std::chrono::seconds(mp), [this] { return vege_; })) return;
          std::fprintf(stderr, "%s: still running after %d s; the test program stops here\n", mit.c_str(), mp);
          std::fflush(stderr);
          ideiglenes_takarit();
          std::_Exit(1);  // the hung step's thread cannot be joined
      }) {}

Orakutya::~Orakutya() {
    {
        std::lock_guard<std::mutex> z(m_);
        vege_ = true;
    }
    cv_.notify_one();
    t_.join();
}
