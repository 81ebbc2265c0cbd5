#pragma once

#include "model/map.h"

#include <string>
#include <vector>

// Maps drawn as rows of characters, one string a row, one character a cell.
// The tests, the demo map of the documentation pictures and the art preview
// all draw with these letters:
//   .  Plain   ~ Sea      r Road        v River       p Pipe     s Shoal
//   R  Reef    b Bridge (west-east)     B Bridge (north-south)  w Wood
//   m  Mountain  x Broken seam  z Pipe seam  H HQ  A Base  P Port  C City
//   N  NoTerrain
// Any other character gives a tile that is not a map tile.
TileId TileOfPictureChar(char c);

// The picture's terrain stored without the placement rules (as a file load
// does), connected, and the map marked unmodified.
Map MapFromPicture(const std::vector<std::string>& lines);
