#pragma once

#include "map_picture.h"
#include "model/editor_config.h"

#include <string>
#include <vector>

// Small maps that hold every family of tile between them, for the TMX tests.
struct TmxSampleMap
{
    const char* name;
    Map map;
};

inline void PlaceStructure(Map& map, int x, int y, TileId anchor)
{
    const int origin = anchor.GetStructureOrigin().GetValue();
    const int size = anchor.GetStructureSize();
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx)
            map.SetTerrain(x + dx, y + dy, origin + 20 * dy + dx, false);
}

inline std::vector<TmxSampleMap> TmxSampleMaps()
{
    TheEditorConfig() = EditorConfig{};
    std::vector<TmxSampleMap> maps;

    // Connecting terrain: roads, a river with a bridge and a mouth, pipes
    // with seams, shoals, reef, coast on every side, mountains, woods.
    Map land = MapFromPicture({
        "~~~~~~~~~~~~",
        "~~..rrr..~~~",
        "~.mmr.vvvv~~",
        "~.w.r.b..s~~",
        "~~..rrvpzpp~",
        "~R~.ppxp..~~",
        "~~~~~~~~~~~~",
    });
    land.SetName("Coast & roads <1>");
    land.SetAuthor("Zo\xeb \"K\" \x80");
    land.SetDescription("Two lines,\r\nthe second\tindented.\n");
    maps.push_back({"land", land});

    // Properties of every owner and column, the missile silo, units of every
    // army on ground they may stand on.
    Map owned = MapFromPicture({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "~~~~~~~~~~",
        "~~~~~~~~~~",
    });
    for (int owner = 0; owner <= 5; ++owner)
        for (int column = 0; column <= 6; ++column)
            owned.SetTerrain(column, owner, 300 + 10 * owner + column, false);
    owned.SetTerrain(8, 1, Tiles::MissileSilo, false);
    for (int army = 0; army <= 4; ++army) {
        owned.SetUnit(7, army, 500 + 40 * army);     // foot, on its own row
        owned.SetUnit(army, 6, 507 + 40 * army);     // naval
        owned.SetUnit(army + 5, 7, 525 + 40 * army); // air
        owned.SetUnit(army, army, 520 + 40 * army);  // foot on a property
    }
    owned.SetName("");
    maps.push_back({"properties and units", owned});

    // Single extras and every structure, one of them on water.
    Map extras = MapFromPicture({
        "...............",
        "...............",
        "...............",
        "...............",
        "...............",
        "~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~",
        "...............",
        "...............",
        "...............",
        "...............",
    });
    const int singles[] = {900, 901, 902, 920, 921, 923};
    for (int i = 0; i < 6; ++i)
        extras.SetTerrain(i, 0, singles[i], false);
    PlaceStructure(extras, 0, 1, 904);
    PlaceStructure(extras, 3, 1, 924);
    PlaceStructure(extras, 6, 1, 925);
    PlaceStructure(extras, 9, 1, 926);
    PlaceStructure(extras, 1, 5, Tiles::WaterStructure);
    PlaceStructure(extras, 0, 9, 946);
    PlaceStructure(extras, 4, 9, 966);
    PlaceStructure(extras, 8, 9, 986);
    PlaceStructure(extras, 11, 9, 1026);
    extras.SetUnit(5, 5, 527);
    maps.push_back({"extras and structures", extras});

    // Variants put down by hand where the auto-connection would choose
    // another, a mouth drawn by hand, tiles that are no map tiles, and one
    // cell of width.
    Map variants = MapFromPicture({
        "~~~~~",
        "~.r.~",
        "~.r.~",
        "~~v~~",
        "~~~~~",
    });
    variants.SetTerrain(2, 1, 151, false);
    variants.SetTerrain(1, 1, 195, false);
    variants.SetTerrain(3, 1, 75, false);
    variants.SetTerrain(0, 0, 4, false);
    variants.SetTerrain(4, 4, 8, false);
    variants.SetTerrain(3, 3, 5, false);
    maps.push_back({"variants by hand", variants});

    Map thin = MapFromPicture({"m", "~", "r", "v"});
    maps.push_back({"one column", thin});
    return maps;
}
