/*
 * Turns a picture of characters into a map. Each character goes through TileOfPictureChar, and the
 * result lands in the cell at that character's column and row, so a map's tiles can be written out
 * as text.
 */
#include "map_picture.h"

TileId TileOfPictureChar(char c)
{
    switch (c) {
    case '.':
        return Tiles::Plain;
    case '~':
        return Tiles::Sea;
    case 'r':
        return Tiles::Road;
    case 'v':
        return Tiles::River;
    case 'p':
        return Tiles::Pipe;
    case 's':
        return Tiles::Shoal;
    case 'R':
        return Tiles::Reef;
    case 'b':
        return Tiles::Bridge;
    case 'B':
        return Tiles::BridgeNorthSouth;
    case 'w':
        return Tiles::Wood;
    case 'm':
        return Tiles::Mountain;
    case 'x':
        return Tiles::BrokenSeam;
    case 'z':
        return Tiles::PipeSeam;
    case 'H':
        return 300;
    case 'A':
        return 302;
    case 'P':
        return 304;
    case 'C':
        return 301;
    case 'N':
        return NoTerrain;
    default:
        return 8; // not a map tile
    }
}

Map MapFromPicture(const std::vector<std::string>& lines)
{
    const int height = static_cast<int>(lines.size());
    // The first line sets the width. Every other line must be at least that long, because each row
    // reads that many characters.
    const int width = static_cast<int>(lines.front().size());
    Map map(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            map.SetTerrain(x, y, TileOfPictureChar(lines[y][x]), false);
    // Clears the modified mark left by filling the cells, so the new map starts as unmodified as a
    // loaded one.
    map.SetModified(false);
    return map;
}
