#pragma once

#include <string>

// Turns UTF-8 text (as given on the command line) into the Windows-1252 bytes
// map files store. The five code points that Windows1252ToUtf8 gives the
// bytes Windows-1252 leaves undefined turn back into those bytes, so texts
// printed by tssmap read back unchanged. False, with bytes unspecified, when
// the text is not UTF-8 or holds a character Windows-1252 has no byte for.
bool Utf8ToWindows1252(const std::string& utf8, std::string& bytes);
