// Scratch files for the tests, in a folder of the test program's own that
// is removed with everything in it when the program ends, passing or failing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A new name in the folder, not yet a file.
std::string ideiglenes_nev();
// A new file holding the bytes given.
std::string ideiglenes_fajl(std::string_view tartalom);
// A new file of n copies of the byte c, written without holding them, so
// that a program started afterwards does not inherit their memory.
std::string ideiglenes_nagy_fajl(std::size_t n, char c);
std::string ideiglenes_mappa();
// Removes the folder now, for a test program that ends without its
// destructors.
void ideiglenes_takarit();
// The whole of a file, as bytes.
std::string beolvasott(const std::string& nev);
