#pragma once

#include <functional>
#include <string>

class Map;

// Gives the text of an external tileset named by a map's source attribute;
// false when it cannot be read.
using TmxTilesetLoader = std::function<bool(const std::string& source, std::string& text)>;

// Reads a TMX map written by WriteTmxFiles, also after Tiled has edited it:
// the terrain from the layer named "terrain", the units from "units" (none
// when it is missing), through the tile numbers its tilesets carry; the texts
// and tileset look from the map properties. Other layers are ignored. Layer
// data may be CSV or base64 (plain, zlib or gzip). The terrain is connected
// and the units placed by the rules, as a map file load does. False, with a
// one-line reason and map unchanged, for anything else.
bool ReadTmx(const std::string& xml, const TmxTilesetLoader& loadTileset, Map& map,
             std::string& error);

// The same for a file; external tilesets are found relative to its folder.
bool ReadTmxFile(const std::string& fileName, Map& map, std::string& error);
