#pragma once

#include <string>

// Map texts are Windows-1252 bytes. This turns them into UTF-8; the five
// bytes Windows-1252 leaves undefined become the Latin-1 characters of the
// same numbers.
std::string Windows1252ToUtf8(const std::string& bytes);

// The other way, for text typed as UTF-8. The five code points that
// Windows1252ToUtf8 gives the undefined bytes turn back into those bytes, so
// texts read back unchanged. False, with bytes unspecified, when the text is
// not UTF-8 or holds a character Windows-1252 has no byte for.
bool Utf8ToWindows1252(const std::string& utf8, std::string& bytes);
