// The turnover sum: exact products, no wrap-around.
#include <gtest/gtest.h>

#include <limits>

#include "forgalom.hpp"

namespace {

TEST(Forgalom, Telitodik) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int32_t M = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t m = std::numeric_limits<std::int32_t>::min();
    struct {
        std::int64_t osszeg;
        std::int32_t db, ar;
        std::int64_t vart;
    } const esetek[] = {
        {0, 3, 4, 12},
        {10, -3, 4, -2},
        {0, m, m, 4611686018427387904},   // the largest product is exact
        {0, M, m, -4611686016279904256},
        {max - 5, 2, 3, max},             // one past the top stops there
        {max - 6, 2, 3, max},             // exactly the top
        {max - 7, 2, 3, max - 1},
        {min + 5, -2, 3, min},
        {min + 7, -2, 3, min + 1},
        {max, -1, 1, max - 1},            // from the limit, a sum moves back
        {4611686018427387904, m, m, max},
    };
    for (const auto& e : esetek) {
        EXPECT_EQ(forgalom::hozzaad(e.osszeg, e.db, e.ar), e.vart) << e.osszeg << " + " << e.db << " * " << e.ar;
    }
}

}  // namespace
