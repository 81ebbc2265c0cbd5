#pragma once

#include "model/map.h"
#include "model/tile_id.h"

#include <string>
#include <vector>

// Counts the cells of the map that hold a tile:
// - a unit-layer tile: the units of the owner, whatever their slot (none for owner 5, Neutral);
// - Pipe seam (226) or Missile silo (350): the cells whose terrain is of that kind;
// - a property with a negative owner: every property of any owner plus every Pipe seam;
// - anything else: the cells holding exactly the tile re-owned to the owner.
int CountTiles(const Map& map, TileId tile, int owner);

constexpr int StatusRows = 6;    // the five armies, then Neutral
constexpr int StatusColumns = 6; // Cities, Bases, Ports, Airports, Towers, Units
constexpr int StatusPropertyLimit = 60;

// The tile each column of the status report counts.
constexpr int StatusColumnTiles[StatusColumns] = {301, 302, 304, 303, 305, 500};

// The report's labels in English, as tssmap prints them; the Map Status dialog shows them
// translated (each is a message of the editor's catalog).
extern const char* const StatusArmyNames[StatusRows];
extern const char* const StatusColumnNames[StatusColumns];
// Under the table when some army is starred.
extern const char* const StatusFootnote;
// The lines that count pipe seams and missile silos, as printf formats of the count.
extern const char* const StatusPipeSeamsFormat;
extern const char* const StatusMissileSilosFormat;

// What the Map Status report shows about a map, worked out without a window. An army whose
// label is grey has nothing on the map; a starred army has something but neither HQ nor Lab.
struct MapStatus
{
    int counts[StatusColumns][StatusRows] = {};
    bool armyGrey[StatusRows] = {};
    bool armyStarred[StatusRows] = {};
    bool columnGrey[StatusColumns] = {};
    bool footnote = false; // some army is starred
    int pipeSeams = 0;
    int missileSilos = 0;
    int properties = 0; // properties of every owner plus Pipe seams
    std::string totalLine;
    // One entry a line, each as the report shows it; empty when the games can use the map.
    std::vector<std::string> warnings;
};

MapStatus ReportMapStatus(const Map& map);

// "Total: ..." for a number of properties, with the games' limit once it is exceeded.
std::string StatusTotalLine(int properties);

// The warning lines joined into the text the report shows.
std::string StatusWarningsText(const MapStatus& status);
