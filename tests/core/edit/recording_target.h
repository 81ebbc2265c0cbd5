#pragma once

#include "edit/edit_display.h"
#include "edit/edit_target.h"
#include "map_picture.h"
#include "model/map.h"

#include <string>
#include <vector>

// An edit target around a map of its own that records the changed cells it
// is told of, and what a gesture asked of the screen.
class RecordingTarget : public EditTarget, public EditDisplay
{
public:
    explicit RecordingTarget(Map start) : map(std::move(start)) {}

    Map& GetMap() override { return map; }
    void PushUndo() override { undoSnapshots.push_back(map); }
    void CellsChanged(const CellRect& changed) override { cells.push_back(changed); }
    void Bell() override { ++bells; }
    void RepaintNow() override { ++repaints; }

    Map map;
    std::vector<Map> undoSnapshots;
    std::vector<CellRect> cells;
    int bells = 0;
    int repaints = 0;
};

// The terrain layer as a text picture in the characters of MapFromPicture;
// anything else shows as '?'.
inline std::vector<std::string> TerrainPicture(const Map& map)
{
    const std::string chars = ".~rvpsRbBwmxzHAPCN";
    std::vector<std::string> rows(map.GetHeight(), std::string(map.GetWidth(), '?'));
    for (int y = 0; y < map.GetHeight(); ++y)
        for (int x = 0; x < map.GetWidth(); ++x)
            for (char c : chars)
                if (TileOfPictureChar(c) == map.GetTerrain(x, y))
                    rows[y][x] = c;
    return rows;
}
