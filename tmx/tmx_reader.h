#pragma once

#include "model/editor_config.h"
#include "model/tile_id.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class Map;
class UserPrompt;

// Gives the text of an external tileset named by a map's source attribute;
// false when it cannot be read, with the reason in text (or text empty).
// The reader asks once for each distinct source.
using TmxTilesetLoader = std::function<bool(const std::string& source, std::string& text)>;

// The largest map a caller can use: a map declaring a larger side is refused
// with `refusal` before any of its cells or tilesets are read.
struct TmxSizeLimit
{
    int side = MaxMapSide;
    std::string refusal =
        "the map's size is not 1 to " + std::to_string(MaxMapSide) + " cells a side";
};

// The most ReadTmxFile reads of the map file and of each tileset file; a
// larger file is refused unread. The largest map the editor holds, 10000 x
// 10000 cells written as CSV with its coast layers, fits in the first; the
// second is over a thousand times the largest tileset the editor writes.
constexpr std::size_t MaxTmxMapFileSize = std::size_t(4) << 30;
constexpr std::size_t MaxTmxTilesetFileSize = std::size_t(64) << 20;

// Reads a TMX map written by WriteTmxFiles, also after Tiled has edited it:
// the terrain from the layer named "terrain", the units from "units" (none
// when it is missing), through the tile numbers its tilesets carry; the texts
// and tileset look from the map properties. Other layers are ignored. Layer
// data may be CSV or base64 (plain, zlib or gzip). The terrain is connected
// and the units placed by the rules, as a map file load does. False, with a
// one-line reason and map unchanged, for anything else. Texts taken from the
// file appear in the reason made printable (see Printable).
bool ReadTmx(const std::string& xml, const TmxTilesetLoader& loadTileset, Map& map,
             std::string& error, const TmxSizeLimit& limit = {});

// ReadTmx reads the text a piece at a time and leaves out, as it comes, the
// cells of layers it does not use, which are most of a large map's text; a
// map refused after cells were left out is read again whole. ReadTmxWhole
// reads the whole text at once, for tests that hold ReadTmx to give what it
// gives: the same map, or the same reason.
bool ReadTmxWhole(const std::string& xml, const TmxTilesetLoader& loadTileset, Map& map,
                  std::string& error, const TmxSizeLimit& limit = {});

// The same for a file; external tilesets are found relative to its folder.
// Only regular files are read, each within its cap above; a read error is a
// refusal like any other.
bool ReadTmxFile(const std::string& fileName, Map& map, std::string& error,
                 const TmxSizeLimit& limit = {});

// The same for the editor's Open: a refusal is shown through prompt as a file
// that failed to open, with the reason under it. A MapReadResult: MapReadOk,
// or MapNotOpened with map unchanged.
int ReadTmxFile(const std::string& fileName, Map& map, UserPrompt& prompt);

// A cell whose terrain a TMX map does not give back as it is.
struct TmxChangedCell
{
    int x;
    int y;
    TileId terrain; // as the map holds it
};

// The cells of map whose terrain reading its TMX map back would change, row
// by row: a tile put down as a fixed variant where the auto-connection draws
// the same picture comes back as its plain kind.
std::vector<TmxChangedCell> TerrainTmxChanges(const Map& map);
