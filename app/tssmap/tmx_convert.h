#pragma once

#include "tmx/tmx_reader.h"

#include <iosfwd>
#include <string>

class Map;

// The TMX side of tssmap convert.

// True for a name ending in .tmx, case ignored.
bool IsTmxFileName(const std::string& fileName);

// The largest map convert can write to outName, and what it says of a larger
// one: the limit of the map file's format, or any size for a TMX map.
TmxSizeLimit TmxSizeLimitFor(const std::string& outName);

// Reads a TMX map; the exit status. A failure is told on err in one line: 1
// for a map larger than the limit (as writing it would say), 2 for any other.
int LoadTmx(const std::string& fileName, Map& map, std::ostream& err,
            const TmxSizeLimit& limit = {});

// Writes the map and its tilesets; the exit status.
int SaveTmx(const std::string& fileName, const Map& map, std::ostream& err);
