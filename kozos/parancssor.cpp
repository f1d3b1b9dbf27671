#include "parancssor.hpp"

#include <cstdlib>
#include <string>

#include "kimenet.hpp"

namespace parancssor {

void ertelmez(int argc, char** argv, const Leiras& l) {
    if (argc <= 1) return;
    const std::string hasznalat = "usage: " + std::string(l.nev) + " [--help | --version]";
    const std::string_view arg = argv[1];
    if (argc > 2 || (arg != "--help" && arg != "--version")) kimenet::kilep(hasznalat, 2);
    if (arg == "--version") {
        kimenet::ir(l.nev);
        kimenet::ir(" " MOSREL_VERZIO);
    } else {
        kimenet::ir(hasznalat);
        kimenet::ir("\n\n");
        kimenet::ir(l.feladat);
        kimenet::ir("\nIt asks on standard input for the data file's name and then for the ten\n"
                    "unit prices, so it is driven by typing the answers or through a pipe:\n"
                    "  printf 'het.txt\\n1 2 3 4 5 6 7 8 9 10\\n' | ");
        kimenet::ir(l.nev);
        kimenet::ir("\n\nExit status: 0 after a normal run, also when lines of the file are reported\n"
                    "as \"Hibas sor: N\"; 1 when the data file cannot be opened or read (\"");
        kimenet::ir(l.fajlhiba);
        kimenet::ir("\")\nor standard output cannot be written (\"Irasi hiba\"); 2 for a wrong argument.\n"
                    "More in the manual page: man ");
        kimenet::ir(l.nev);
    }
    kimenet::sorvege();
    std::exit(0);
}

}  // namespace parancssor
