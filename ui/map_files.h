#pragma once

#include <string>

class MapDocument;
class SpritePixels;
class UserPrompt;

// Opening and saving the document's map in the kind of file the name's extension gives: a
// TMX map with its tilesets, or one of the four map formats.

// Reads the file into the document (MapDocument::Load's result).
int LoadMapFile(MapDocument& document, const std::string& name, UserPrompt& prompt);

// Writes the document's map (MapDocument::Save's result). A TMX map is written with its
// tilesets as one set, after a warning that names the tiles it cannot keep; a map too large
// for a TSS file is refused with a pointer to TMX.
bool SaveMapFile(MapDocument& document, const std::string& name, const SpritePixels& sprites,
                 UserPrompt& prompt);
