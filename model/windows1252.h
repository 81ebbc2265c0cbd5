#pragma once

#include <string>

// Map texts are Windows-1252 bytes. This turns them into UTF-8; the five
// bytes Windows-1252 leaves undefined become the Latin-1 characters of the
// same numbers.
std::string Windows1252ToUtf8(const std::string& bytes);
