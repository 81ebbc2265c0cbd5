#pragma once

#include <string>

// A text from outside (a map, a script, a file name, an argument) made safe to
// print on a terminal: control characters (C0, DEL and C1) and bytes that are
// not UTF-8 are written as escapes, the way JSON writes them, so that none
// reaches the terminal raw. Every message that shows such a text passes it
// through here. A printable text comes back unchanged, so passing a text twice
// does no harm.
std::string Printable(const std::string& text);
