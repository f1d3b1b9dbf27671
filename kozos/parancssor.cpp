#include "parancssor.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "kimenet.hpp"
#include "rendszer.hpp"

namespace parancssor {

namespace {

// How the program is started, as its users do on their system.
void inditas(const Leiras& l) {
    if (rendszer::windowson) {
        kimenet::ir("\nIt asks for the data file's name and then for the ten unit prices; started\n"
                    "with a file dropped on it, or with the file's name after it, it asks only\n"
                    "for the prices. Started by a double-click it waits for Enter at the end.\n"
                    "The answers can come from a file, one to a line:\n"
                    "  cmd:         ");
        kimenet::ir(l.nev);
        kimenet::ir(".exe < valaszok.txt\n"
                    "  PowerShell:  Get-Content valaszok.txt | .\\");
        kimenet::ir(l.nev);
        kimenet::ir(".exe\n"
                    "A typed name with blanks is given in quotes: \"C:\\Users\\Kis Anna\\het.txt\".\n");
    } else {
        kimenet::ir("\nIt asks on standard input for the data file's name, unless FILE names it,\n"
                    "and then for the ten unit prices, so it is driven by typing the answers or\n"
                    "through a pipe:\n"
                    "  printf 'het.txt\\n1 2 3 4 5 6 7 8 9 10\\n' | ");
        kimenet::ir(l.nev);
        kimenet::ir("\n  printf '1 2 3 4 5 6 7 8 9 10\\n' | ");
        kimenet::ir(l.nev);
        kimenet::ir(" het.txt\n"
                    "A typed name with blanks is given in quotes: \"my data.txt\" or 'my data.txt'.\n");
    }
}

[[noreturn]] void sugo(const Leiras& l, const std::string& hasznalat) {
    kimenet::ir(hasznalat);
    kimenet::ir("\n\n");
    kimenet::ir(l.feladat);
    inditas(l);
    kimenet::ir("\nExit status: 0 after a normal run, also when lines of the file are reported\n"
                "as \"Hibas sor: N\"; 1 when the data file cannot be opened or read (\"");
    kimenet::ir(l.fajlhiba);
    kimenet::ir("\")\nor standard output cannot be written (\"Irasi hiba\"); 2 for a wrong argument.\n");
    if (rendszer::windowson) {
        kimenet::ir("More in README.txt beside the program.");
    } else {
        kimenet::ir("More in the manual page: man ");
        kimenet::ir(l.nev);
    }
    kimenet::sorvege();
    std::exit(0);
}

}  // namespace

std::optional<std::string> ertelmez(int argc, char** argv, const Leiras& l) {
    const std::string hasznalat = "usage: " + std::string(l.nev) + " [--help | --version | [--] FILE]";
    const std::vector<std::string> argumentumok = rendszer::argumentumok(argc, argv);
    const bool egyedul = argumentumok.size() == 1;  // an option that ends the run stands alone
    std::optional<std::string> fajl;
    bool opciok = true;
    for (const std::string& arg : argumentumok) {
        if (opciok && arg == "--") {
            opciok = false;
        } else if (opciok && egyedul && arg == "--version") {
            kimenet::ir(l.nev);
            kimenet::ir(" " MOSREL_VERZIO);
            kimenet::sorvege();
            std::exit(0);
        } else if (opciok && egyedul && (arg == "--help" || arg == "-h" || (rendszer::windowson && arg == "/?"))) {
            sugo(l, hasznalat);
        } else if ((opciok && arg.starts_with('-')) || fajl) {
            kimenet::kilep(hasznalat, 2);
        } else {
            fajl = arg;
        }
    }
    return fajl;
}

}  // namespace parancssor
