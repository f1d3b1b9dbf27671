// The data file's name as it is typed at the console, or comes from a pipe
// or a file of answers.
#pragma once

#include <optional>
#include <string>

// Reads the name: one whitespace-delimited token, taken as it is, or, when
// it begins with a double or a single quote, a quoted one. On POSIX a
// quoted name follows the shell's quoting, as a terminal gives a file
// dropped on it: quoted and unquoted parts run on up to whitespace
// outside quotes, nothing is special inside single quotes, a backslash
// keeps \ " $ and ` as themselves inside double quotes and any byte
// outside them ('it'\''s.txt' is it's.txt). On Windows, whose folders a
// backslash separates, it is everything up to the next same quote, blanks
// included. Whatever follows the name on its line is left for the prices,
// unless the unquoted first word names no file (nothing, or a folder):
// then the name is the whole line, without its outer whitespace, as a
// path with blanks is shown by a file manager or an address bar.
// Nothing when the name can never be opened: a quote still open at the end
// of the line or of the input, or a name that reaches the system's limit,
// beyond which nothing is read, so that input without whitespace cannot
// fill memory.
std::optional<std::string> Fajlnevbe();
