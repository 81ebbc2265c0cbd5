/*
 * Compares two maps into a MapComparison: sizes and tilesets as from/to pairs with a flag each,
 * the three texts only where they differ, then every cell of the area both maps cover, terrain
 * before unit.
 */
#include "map_comparison.h"

#include "model/map.h"

#include <algorithm>

MapComparison CompareMaps(const Map& from, const Map& to)
{
    MapComparison result;
    result.width = {from.GetWidth(), to.GetWidth()};
    result.height = {from.GetHeight(), to.GetHeight()};
    result.sizeDiffers = from.GetWidth() != to.GetWidth() || from.GetHeight() != to.GetHeight();
    result.tileset = {from.GetTileset(), to.GetTileset()};
    result.tilesetDiffers = from.GetTileset() != to.GetTileset();

    // A table of member-function pointers lets the three texts share one comparison loop; what
    // labels each change.
    const struct
    {
        const char* what;
        const std::string& (Map::*get)() const;
    } texts[] = {{"name", &Map::GetName},
                 {"author", &Map::GetAuthor},
                 {"description", &Map::GetDescription}};
    for (const auto& text : texts)
        if ((from.*text.get)() != (to.*text.get)())
            result.texts.push_back({text.what, (from.*text.get)(), (to.*text.get)()});

    // Only the common area is compared: maps of 10x8 and 12x6 compare 10 by 6 cells, and the size
    // change is reported on its own.
    const int width = std::min(from.GetWidth(), to.GetWidth());
    const int height = std::min(from.GetHeight(), to.GetHeight());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int terrainFrom = from.GetTerrain(x, y).GetValue();
            const int terrainTo = to.GetTerrain(x, y).GetValue();
            if (terrainFrom != terrainTo)
                result.cells.push_back({x, y, false, {terrainFrom, terrainTo}});
            const int unitFrom = from.GetUnit(x, y).GetValue();
            const int unitTo = to.GetUnit(x, y).GetValue();
            if (unitFrom != unitTo)
                result.cells.push_back({x, y, true, {unitFrom, unitTo}});
        }
    }
    return result;
}
