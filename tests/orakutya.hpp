// A guard against a hang: a test step that lasts past its time ends the
// whole test program with a message and a failed status, its scratch
// folder removed, so that a hung test fails within seconds instead of at
// CTest's timeout.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The seconds one program run or one in-process step may take: 15 in a
// plain build, more in one that runs slower (sanitizers, valgrind, wine).
int orakutya_mp();

// Guards the scope it lives in for `szor` steps; `mit` names it in the
// message.
class Orakutya {
public:
    explicit Orakutya(std::string mit, int szor = 1);
    Orakutya(const Orakutya&) = delete;
    Orakutya& operator=(const Orakutya&) = delete;
    ~Orakutya();

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool vege_ = false;
    std::thread t_;
};
