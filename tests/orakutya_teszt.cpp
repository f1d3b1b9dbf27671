// Every test of a unit-test program runs under a guard against a hang
// (orakutya.hpp) of four steps' time: its tests run in-process, where no
// program run's guard can catch a hang.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orakutya.hpp"

namespace {

class Figyelo : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& t) override {
        orakutya_ = std::make_unique<Orakutya>(std::string(t.test_suite_name()) + "." + t.name(), 4);
    }
    void OnTestEnd(const testing::TestInfo&) override { orakutya_.reset(); }

    std::unique_ptr<Orakutya> orakutya_;
};

[[maybe_unused]] const bool bejegyezve = (testing::UnitTest::GetInstance()->listeners().Append(new Figyelo), true);

}  // namespace
