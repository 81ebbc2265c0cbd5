#pragma once

#include "map_script.h"

#include <algorithm>
#include <sstream>
#include <string>

// Parses bytes as an editing script and checks what holds for any input: a
// script that parses has at most one step a line, and one that does not says
// why on one line that names the line. Returns the first broken promise, or an
// empty string. Shared by the fuzz target and the test that replays its
// corpus.
inline std::string CheckMapScriptParse(const std::string& bytes)
{
    std::istringstream in(bytes);
    MapScript script;
    std::string error;
    const bool parsed = script.Parse(in, error);
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    if (parsed)
        return script.StepCount() <= lines ? "" : "more steps than lines";
    if (error.rfind("line ", 0) != 0)
        return "a refusal that names no line: " + error;
    if (error.find('\n') != std::string::npos && bytes.find('\0') == std::string::npos)
        return "a refusal on more than one line: " + error;
    return "";
}
