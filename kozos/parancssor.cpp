/*
 * Sorts the command line into one of four outcomes: a data file's name, no name, a help or version
 * text that ends the run with status 0, or a usage error with status 2. The arguments come from
 * rendszer, already without the program's name, and are judged left to right in one pass. The help
 * text is put together from fixed pieces and the caller's Leiras, and its wording follows
 * rendszer::windowson.
 */
#include "parancssor.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "kimenet.hpp"
#include "rendszer.hpp"

namespace parancssor {

namespace {

// The help's texts are Hungarian in UTF-8, written through ir_betukkel.

// How the program is started, as its users do on their system.
void inditas(const Leiras& l) {
    if (rendszer::windowson) {
        kimenet::ir_betukkel("\nBekéri az adatfájl nevét, majd a tíz egységárat; ha egy fájlt ráhúznak, vagy\n"
                             "a neve a program neve után áll, csak az árakat. Dupla kattintással indítva\n"
                             "a végén Enterre vár. A válaszok fájlból is jöhetnek, soronként egy:\n"
                             "  cmd:         ");
        kimenet::ir(l.nev);
        kimenet::ir(".exe < valaszok.txt\n"
                    "  PowerShell:  Get-Content valaszok.txt | .\\");
        kimenet::ir(l.nev);
        kimenet::ir_betukkel(".exe\n"
                             "Egy szóközös név beírható úgy, ahogy a címsor mutatja, vagy idézőjelben:\n"
                             "  \"C:\\Users\\Kis Anna\\het.txt\"\n");
    } else {
        kimenet::ir_betukkel("\nA szabványos bemeneten bekéri az adatfájl nevét, ha a FÁJL nem adja meg,\n"
                             "majd a tíz egységárat; a válaszok begépelhetők, vagy csőből jöhetnek:\n"
                             "  printf 'het.txt\\n1 2 3 4 5 6 7 8 9 10\\n' | ");
        kimenet::ir(l.nev);
        kimenet::ir("\n  printf '1 2 3 4 5 6 7 8 9 10\\n' | ");
        kimenet::ir(l.nev);
        kimenet::ir_betukkel(" het.txt\n"
                             "Egy szóközös név beírható úgy, ahogy a fájlkezelő mutatja, vagy idézőjelben:\n"
                             "  \"az adataim.txt\" vagy 'az adataim.txt'\n");
    }
}

// Must not return: the loop in ertelmez has no exit of its own after the call. Ending through
// std::exit still runs the handlers registered with atexit, which some of the system layers rely
// on.
[[noreturn]] void sugo(const Leiras& l) {
    kimenet::ir_betukkel("Használat: ");
    kimenet::ir(l.nev);
    kimenet::ir_betukkel(" [--help | --version | [--] FÁJL]\n\n");
    kimenet::ir_betukkel(l.feladat);
    kimenet::ir_betukkel("\nAz adatfájl minden sora egy nap: egy címke, majd a tíz termék mennyisége\n"
                         "egész számként, szóközökkel vagy tabulátorokkal elválasztva, például:\n"
                         "  hétfő 120 130 101 110 150 125 110 105 140 100\n"
                         "Az üres sorokat átlépi, a többi sort \"Hibas sor: N\" üzenettel jelzi.\n");
    inditas(l);
    kimenet::ir_betukkel("\nKilépési kód: 0 rendes futás után, akkor is, ha a fájl egyes sorai\n"
                         "\"Hibas sor: N\"; 1, ha az adatfájl nem nyitható meg vagy nem olvasható\n(\"");
    kimenet::ir(l.fajlhiba);
    kimenet::ir_betukkel("\"), vagy a kimenet nem írható (\"Irasi hiba\"); 2 hibás argumentumnál.\n");
    if (rendszer::windowson) {
        kimenet::ir_betukkel("Bővebben a program melletti README.txt-ben.");
    } else {
        kimenet::ir_betukkel("Bővebben a kézikönyvben: man ");
        kimenet::ir(l.nev);
    }
    kimenet::sorvege();
    std::exit(0);
}

// A request for help: --help and -h, and on Windows also /?, /help and /h
// in any case, as its own programs take them.
bool sugot_ker(const std::string& arg) {
    if (arg == "--help" || arg == "-h") return true;
    // Elsewhere a leading slash begins an absolute path, so "/help" has to stay a file name there.
    if (!rendszer::windowson || !arg.starts_with('/')) return false;
    std::string kis = arg;
    for (char& c : kis) {
        // Only ASCII letters are folded, without regard to locale, so "/HELP" becomes "/help"
        // while UTF-8 bytes pass unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return kis == "/?" || kis == "/help" || kis == "/h";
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
            // Only the first "--" is consumed: "-- --help" names the file "--help", and "-- --"
            // the file "--".
            opciok = false;
        } else if (opciok && egyedul && arg == "--version") {
            kimenet::ir(l.nev);
            // The literals are joined at compile time, so the macro has to expand to a string
            // literal.
            kimenet::ir(" " MOSREL_VERZIO);
            kimenet::sorvege();
            std::exit(0);
        } else if (opciok && egyedul && sugot_ker(arg)) {
            sugo(l);
        } else if ((opciok && arg.starts_with('-')) || fajl) {
            // Also reached by "--help x", since help is granted only to a lone argument, and by a
            // single "-".
            kimenet::kilep(hasznalat, 2);
        } else {
            // An empty argument is stored too: the optional then holds an empty name, which
            // differs from no name and makes a further file an error.
            fajl = arg;
        }
    }
    return fajl;
}

}  // namespace parancssor
