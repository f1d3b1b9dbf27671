// Standard output and standard error. Text is gathered in one reused buffer
// and handed to the system in one write per line, so a line is never split
// and never lingers. A failed write ends the run with "Irasi hiba".
#pragma once

#include <cstdint>
#include <string_view>

namespace kimenet {

// Appends to the pending output without writing it.
void ir(std::string_view szoveg);
void ir(std::int64_t szam);

// Appends Hungarian text written in UTF-8: as it is where standard output
// shows UTF-8 (utf8_terminal), else with its accents dropped, in ASCII,
// which every code page and every reader of a file shows alike.
void ir_betukkel(std::string_view szoveg);

// Ends the line and writes everything pending.
void sorvege();

// Writes everything pending; call before standard input is read.
void urit();

// Writes one line to standard error, after what is pending on standard output.
void hibara(std::string_view szoveg);

// Writes the message as a line to standard error and ends the run with
// the status given, 1 unless said otherwise.
[[noreturn]] void kilep(std::string_view uzenet, int kod = 1);

// True when standard output is a terminal that shows UTF-8 text.
bool utf8_terminal();

}  // namespace kimenet
