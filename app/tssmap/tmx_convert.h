#pragma once

#include <iosfwd>
#include <string>

class Map;

// The TMX side of tssmap convert.

// True for a name ending in .tmx, case ignored.
bool IsTmxFileName(const std::string& fileName);

// Reads a TMX map; false after telling why on err in one line.
bool LoadTmx(const std::string& fileName, Map& map, std::ostream& err);

// Writes the map and its tilesets; the exit status.
int SaveTmx(const std::string& fileName, const Map& map, std::ostream& err);
