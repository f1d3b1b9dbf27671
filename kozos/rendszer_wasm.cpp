// The system layer in a browser page's worker (WebAssembly, emscripten).
// There is one data file, the File the user chose, which the worker's
// script names Module.mosrelFajl and which opens under the name "adat";
// it is read in pieces, each a slice of the File read at once. Standard
// output and error are handed to the script (Module.mosrelIr) a large
// block at a time: nobody reads them while the run goes on, and one call
// a line would cost more than the programs' own work. Any other
// descriptor (the chart's walk writes its lines to 4) is handed on as it
// is written.
#include "rendszer.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

#include <emscripten.h>

// The script's side: each returns what the matching function below does.
EM_JS(double, mosrel_fajlmeret, (), { return Module.mosrelFajl ? Module.mosrelFajl.size : -1; });
// The File is read a slice of `szelet` bytes at a time, whatever the
// reader asks for, since each slice read costs about as much as many of
// its bytes; only the last slice is kept.
EM_JS(double, mosrel_olvas, (char* hova, double n, double honnan), {
    try {
        const f = Module.mosrelFajl;
        const szelet = 8 << 20;
        let t = Module.mosrelSzelet;
        if (!t || honnan < t.honnan || honnan >= t.honnan + t.b.length) {
            if (honnan >= f.size) return 0;
            const b = new Uint8Array(new FileReaderSync().readAsArrayBuffer(f.slice(honnan, Math.min(f.size, honnan + szelet))));
            if (b.length === 0) return 0;
            t = Module.mosrelSzelet = { honnan, b };
            if (Module.mosrelOlvasva) Module.mosrelOlvasva(honnan + b.length, f.size);
        }
        const i = honnan - t.honnan;
        const k = Math.min(n, t.b.length - i);
        HEAPU8.set(t.b.subarray(i, i + k), hova);
        return k;
    } catch (e) {
        return -1;
    }
});
EM_JS(void, mosrel_ir, (int fd, const char* mit, double n), { Module.mosrelIr(fd, HEAPU8.slice(mit, mit + n)); });

namespace rendszer {

const bool windowson = false;

namespace {

constexpr int adat_fd = 3;
std::uint64_t hely = 0;  // where olvas goes on in the data file

// Standard output and error, each gathered before it goes to the script:
// the page shows them apart, so neither waits for the other.
constexpr std::size_t puf_meret = std::size_t{1} << 20;
std::string pufok[2];

void at(int fd) {
    std::string& p = pufok[fd - 1];
    if (p.empty()) return;
    mosrel_ir(fd, p.data(), static_cast<double>(p.size()));
    p.clear();
}

void mindet_at() {
    at(kimenet_fd);
    at(hiba_fd);
}

}  // namespace

void indul() {
    std::atexit(mindet_at);  // the last blocks, however the run ends
}

std::vector<std::string> argumentumok(int argc, char** argv) { return {argv + (argc > 0), argv + argc}; }

bool nev_elfer(std::size_t n) { return n < 4096; }

int nyit(const char* nev) {
    if (std::strcmp(nev, "adat") != 0 || mosrel_fajlmeret() < 0) return -1;
    hely = 0;
    return adat_fd;
}

// The page hands over one file, always there: nothing else exists.
Nyitashiba miert_nem_nyilt() { return Nyitashiba::nincs; }

bool fajl_e(const char* nev) { return std::strcmp(nev, "adat") == 0; }

// The page shows the messages to a person, but as the text a file holds:
// no line is added for a terminal.
bool hiba_terminal() { return false; }

void nyersen(int) {}

std::int64_t olvas_innen(int fd, char* hova, std::size_t n, std::uint64_t honnan) {
    if (fd != adat_fd) return fd == 0 ? 0 : -1;
    // A double holds every offset and count of a File exactly (below 2^53).
    return static_cast<std::int64_t>(mosrel_olvas(hova, static_cast<double>(n), static_cast<double>(honnan)));
}

std::int64_t olvas(int fd, char* hova, std::size_t n) {
    const std::int64_t k = olvas_innen(fd, hova, n, hely);
    if (k > 0) hely += static_cast<std::uint64_t>(k);
    return k;
}

void zar(int) {}

std::int64_t meret(int fd) { return fd == adat_fd ? static_cast<std::int64_t>(mosrel_fajlmeret()) : -1; }

bool utf8_terminal() { return false; }

bool ir(int fd, const char* mit, std::size_t n) {
    if (fd == kimenet_fd || fd == hiba_fd) {
        std::string& p = pufok[fd - 1];
        p.append(mit, n);
        if (p.size() >= puf_meret) at(fd);
    } else {
        mosrel_ir(fd, mit, static_cast<double>(n));
    }
    return true;
}

}  // namespace rendszer
