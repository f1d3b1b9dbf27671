// The command line. The programs are driven from the console; the only
// arguments are --help and --version, each of which ends the run.
#pragma once

#include <string_view>

namespace parancssor {

// What --help says of a program besides the common part.
struct Leiras {
    std::string_view nev;       // the program's name
    std::string_view feladat;   // what it does, in whole lines
    std::string_view fajlhiba;  // its open-failure message
};

// Returns when there is no argument. --help and --version write their text
// to standard output and end the run with status 0; anything else writes a
// usage line to standard error and ends it with status 2.
void ertelmez(int argc, char** argv, const Leiras& l);

}  // namespace parancssor
