#pragma once

#include <string>
#include <vector>

class Map;

// How one map differs from another: size, tileset, texts and the cells of the
// area both cover whose terrain or unit differs.
struct MapComparison
{
    struct Change
    {
        int from = 0;
        int to = 0;
    };

    struct TextChange
    {
        const char* what; // "name", "author" or "description"
        std::string from; // Windows-1252, as the maps hold them
        std::string to;
    };

    struct CellChange
    {
        int x = 0;
        int y = 0;
        bool unit = false; // the unit layer, otherwise the terrain
        Change tile;
    };

    bool sizeDiffers = false;
    Change width, height;
    bool tilesetDiffers = false;
    Change tileset;
    std::vector<TextChange> texts;
    std::vector<CellChange> cells; // row by row from the north, west to east, terrain first

    bool Same() const { return !sizeDiffers && !tilesetDiffers && texts.empty() && cells.empty(); }
};

MapComparison CompareMaps(const Map& from, const Map& to);
