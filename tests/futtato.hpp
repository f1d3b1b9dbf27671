// Runs a built program as a user would, with given console input, and
// captures what it writes and how it ends.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct Futas {
    std::string ki;    // standard output
    std::string hiba;  // standard error
    int kod;           // exit status, or 128 + signal number
    long csucs_kib;    // peak resident memory
};

// Where the program's standard output goes.
enum class Kimenet {
    kulon,   // its own file, standard error in another
    egyutt,  // one file for both, as "> f 2>&1" does
    tele,    // /dev/full
    zart,    // closed, as ">&-" does
    torott,  // a pipe nobody reads, with SIGPIPE ignored as some shells leave it
};

// The prefix in MOSREL_ELOTAG (a valgrind command, say) goes before the program.
Futas futtat(const std::string& program, std::string_view bemenet, Kimenet mod = Kimenet::kulon);

// A new file holding the bytes given, in a folder that lives as long as the tests.
std::string ideiglenes_fajl(std::string_view tartalom);
std::string ideiglenes_mappa();

// One data line: a label and ten quantities, blank-separated, with a line feed.
using Mennyisegek = std::array<long long, 10>;
std::string adatsor(std::string_view cimke, const Mennyisegek& q);
Mennyisegek mind(long long q);  // ten equal quantities

// The ten price prompts both programs write.
std::string arkeresek();
