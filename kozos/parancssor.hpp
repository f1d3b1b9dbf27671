// The command line. The programs are driven from the console; an argument
// names the data file, or asks for --help or --version, each of which ends
// the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parancssor {

// What the help says of a program besides the common part.
struct Leiras {
    std::string_view nev;       // the program's name
    std::string_view feladat;   // what it does, in whole lines, Hungarian in UTF-8
    std::string_view fajlhiba;  // its open-failure message
};

// Returns the data file named on the command line, or nothing when there
// is no argument. --help (or -h, and on Windows /?, /help or /h) writes the
// help in Hungarian, --version the version, to standard output, and each
// ends the run with status 0; any other option, or
// more than one file, writes a usage line to standard error and ends it
// with status 2. "--" ends the options, so that a name may begin with "-".
std::optional<std::string> ertelmez(int argc, char** argv, const Leiras& l);

}  // namespace parancssor
