#pragma once

#include "tmx/tmx_tilesets.h"

#include <string>

class ByteSink;
class Map;
class SafeFileWriter;
class SpritePixels;
class UserPrompt;

// Writes a map for Tiled and the engines that read its TMX format: the map
// file itself (orthogonal, 16 x 16 cells, CSV layer data) and, beside it,
// one external tileset and its PNG picture for each kind of tile, named
// after the map file ("isle.tmx", "isle-terrain.tsx", "isle-terrain.png",
// ...). Layers from the bottom: terrain (the tiles as displayed), as many
// coast layers as a cell of the map needs, units. Every tile carries its
// tile number in the property "tile"; the map's texts and tileset look are
// map properties. The files are written as one set, whole or not at all.
// Returns false after showing the failure; a map holding a tile that no
// tileset has, or a text that XML cannot hold (a control character), is
// refused before anything is written.
bool WriteTmxFiles(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                   UserPrompt& prompt);
bool WriteTmxFiles(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                   UserPrompt& prompt, SafeFileWriter& writer);

// The parts, for tests: the file names follow baseName, which is the map
// file's name without its folder and extension. WriteTmxMap puts the map file
// into sink piece by piece (false when the sink fails); EncodeTmxMap gives it
// whole.
bool WriteTmxMap(const Map& map, const std::string& baseName, ByteSink& sink);
std::string EncodeTmxMap(const Map& map, const std::string& baseName);
std::string EncodeTmxTileset(TmxTilesetKind kind, const std::string& baseName);
std::string TmxTilesetFileName(TmxTilesetKind kind, const std::string& baseName,
                               const char* extension);
