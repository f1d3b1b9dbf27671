// Runs a built program as a user would, with given console input, and
// captures what it writes and how it ends.
#pragma once

#include <array>
#include <ostream>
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

// One row of a program's end-to-end table: a data file and console input
// in, the exact standard output and error out, exit status 0.
struct Eset {
    const char* nev;
    const char* ved;   // the fault the case guards against
    std::string adat;  // the data file
    std::string arak;  // console input after the file name
    std::string ki;    // standard output after the file-name and price prompts
    std::string hiba = "";
};
void PrintTo(const Eset& e, std::ostream* os);
std::string esetnev(const Eset& e);

// Runs the program on the row and checks everything it wrote.
void ellenoriz(const std::string& program, const std::string& fejlec, const Eset& e);
