// Runs a built program as a user would, with given console input, and
// captures what it writes and how it ends.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ideiglenes.hpp"

struct Futas {
    std::string ki;    // standard output
    std::string hiba;  // standard error
    int kod;           // exit status; -1 when a signal ended the program
    int jelzes;        // the signal that ended it; 0 when it exited
    long csucs_kib;    // peak resident memory
};

// True when the programs under test are the Windows ones, run by wine.
inline constexpr bool windowson = MOSREL_WINDOWS != 0;
// The text with the line endings the programs under test write: CR LF for
// the Windows ones.
std::string sv(std::string_view s);

// Where the program's standard output and standard error go. Unless said
// otherwise each goes to a file of its own.
enum class Kimenet {
    kulon,        // each to its own file
    egyutt,       // one file for both, as "> f 2>&1" does
    cso,          // standard output a pipe that the test reads
    cso_nemblokkolo,  // the same, one page long and non-blocking; the test reads it only once the
                      // program has filled it to less than `korlat` bytes from full, or has ended
    null,         // standard output to /dev/null
    ki_hozzafuz,  // standard output appended to the file `cel`, as ">> cel" does
    hozzafuz,     // both appended to the file `cel`, as ">> cel 2>&1" does
    hiba_hozzafuz,  // standard error appended to the file `cel`, as "2>> cel" does
    tele,         // standard output to /dev/full
    zart,         // standard output closed, as ">&-" does
    torott,       // standard output a pipe nobody reads, SIGPIPE ignored as some shells leave it
    torott_blokkolt,  // the same with SIGPIPE at its default but blocked
    korlatos,     // standard output a file that may not grow past `korlat` bytes, SIGXFSZ at its
                  // default, as "ulimit -f" leaves it
    hiba_korlatos,  // standard error such a file, standard output a pipe that the test reads
    hiba_tele,    // standard error to /dev/full
    hiba_zart,    // standard error closed
    hiba_torott,  // standard error a pipe nobody reads, SIGPIPE ignored
    hiba_torott_jelzessel,  // the same with SIGPIPE left at its default
    be_zart,      // standard input closed, as "<&-" does; standard output to its own file
};

// How a program is started, beyond its console input.
struct Inditas {
    Kimenet mod = Kimenet::kulon;
    std::string cel = {};           // the file of hozzafuz, ki_hozzafuz and hiba_hozzafuz
    long long korlat = 0;           // the size limit of (hiba_)korlatos; the room left of cso_nemblokkolo
    std::vector<std::string> arg = {};  // command-line arguments
    std::string mappa = {};         // the working folder, when not the test's own
};

// The prefix in MOSREL_ELOTAG (a valgrind command, say) goes before the program.
Futas futtat(const std::string& program, std::string_view bemenet, const Inditas& i = {});

// The same with console input from a file.
Futas futtat_fajlbol(const std::string& program, const std::string& bemenet, const Inditas& i = {});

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
