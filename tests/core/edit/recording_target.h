#pragma once

#include "edit/edit_target.h"
#include "map_picture.h"
#include "model/map.h"

#include <string>
#include <vector>

// An edit target around a map of its own that records what the editing asked
// of the screen.
class RecordingTarget : public EditTarget
{
public:
    struct Rect
    {
        int x, y, width, height;
        friend bool operator==(const Rect& a, const Rect& b)
        {
            return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
        }
    };

    explicit RecordingTarget(Map start) : map(std::move(start)) {}

    Map& GetMap() override { return map; }
    void PushUndo() override { undoSnapshots.push_back(map); }
    void RefreshMapArea(int x, int y, int width, int height) override
    {
        refreshes.push_back({x, y, width, height});
    }
    void Bell() override { ++bells; }
    void RepaintNow() override { ++repaints; }
    void DrawPreviewTiles(const std::vector<Cell>& cells, TileId tile) override
    {
        for (const Cell c : cells)
            previews.push_back({c, tile});
    }
    void DrawMarquee(int, int, int, int) override {}

    struct Preview
    {
        Cell cell;
        TileId tile;
    };

    Map map;
    std::vector<Map> undoSnapshots;
    std::vector<Rect> refreshes;
    std::vector<Preview> previews;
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
