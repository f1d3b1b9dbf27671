// The guard against a hang on its own: a step that hangs ends the test
// program with a failed status within the guard's time, whether it hangs
// in-process or in a program it runs, even where the hung step would
// itself have exited with 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "futtato.hpp"
#include "orakutya.hpp"

namespace {

// Runs `lepes` in a child test program.
pid_t gyermekben(void (*lepes)()) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        lepes();
        ::_exit(0);  // a hung step that ended after all would pass
    }
    return pid;
}

TEST(Orakutya, LefagyottLepesetMegallitja) {
    const int mp = orakutya_mp();
    if (mp > 15 || std::getenv("MOSREL_ELOTAG")) GTEST_SKIP() << "the guard's time is long in this build";
    const struct {
        const char* mit;
        void (*lepes)();
    } esetek[] = {
        {"an in-process step", [] {
             const Orakutya o("a step that hangs");
             ::sleep(10 * 15);
         }},
        {"a program run", [] { futtat("/bin/sleep", "", {.arg = {"150"}}); }},
    };
    // Both at once, each in a child of its own.
    const auto kezdet = std::chrono::steady_clock::now();
    pid_t gyermekek[std::size(esetek)];
    for (std::size_t i = 0; i < std::size(esetek); ++i) gyermekek[i] = gyermekben(esetek[i].lepes);
    for (std::size_t i = 0; i < std::size(esetek); ++i) {
        SCOPED_TRACE(esetek[i].mit);
        int st = 0;
        ASSERT_EQ(::waitpid(gyermekek[i], &st, 0), gyermekek[i]);
        const std::chrono::duration<double> ido = std::chrono::steady_clock::now() - kezdet;
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1) << st;
        EXPECT_GE(ido.count(), mp - 1);
        EXPECT_LT(ido.count(), mp + 5) << "the guard fired late";
    }
}

}  // namespace
