#pragma once

#include "model/cell_rect.h"
#include "model/tile_id.h"

#include <memory>
#include <vector>

class EditTarget;
class Map;

// Puts a tile (terrain layer or unit) into a cell of the target's map and
// repairs what the change broke around it: units that no longer fit,
// bridges, roads over rivers, pipe seams, shoals, reefs, a second HQ or Lab
// of the army (unless shift), and multi-cell structures. With ctrl, a tile of
// the cell's own kind steps the cell to its next variant. Changed areas are
// refreshed on the target. True when the tile went into the map; false when
// it was refused or was already there. Cells outside the map are refused.
bool PlaceTile(EditTarget& target, int x, int y, TileId tile, bool ctrl, bool shift);

class TerrainWindow;

// Whether placing a tile's ground (Sea under a water tile, then River under
// a bridge; Pipe under a pipe seam), then the tile, then the unit, one
// after another as PlaceTile does, leaves the map exactly as it is, in a
// cell that holds the tile and the unit already. Judged against the map as
// it stands; false wherever that is not plain from the cell's surroundings
// (and for water structures, whose pieces clear the whole structure). Made
// for cell after cell of a column walked down, then the next column: the
// terrain around the cell is read from the map's columns, and what is judged
// of the shoals near it is kept for the cells after it. Forget whenever the
// map has changed since the last cell.
class GroundFirstCheck
{
public:
    explicit GroundFirstCheck(const Map& map);
    ~GroundFirstCheck();
    GroundFirstCheck(const GroundFirstCheck&) = delete;
    GroundFirstCheck& operator=(const GroundFirstCheck&) = delete;

    bool LeavesAlone(int x, int y, TileId tile, TileId unit);
    void Forget();

private:
    void MoveWindow(int x, int y);

    const Map& map;
    std::unique_ptr<TerrainWindow> window;
    // The window's columns (null outside the map) and its centre's column,
    // when read.
    const TileId* columns[5] = {};
    int windowX = 0;
    bool windowRead = false;
};

// Places tiles one after another as PlaceTile does. A batch placer leaves the
// map's display layer alone until Finish (or its end), then works out every
// cell near a changed one once: the display of a cell depends only on the
// terrain within two cells, so the map ends the same as after single
// placements, for a fraction of the work when many cells change.
class TilePlacer
{
public:
    TilePlacer(EditTarget& target, bool batch);
    ~TilePlacer();
    TilePlacer(const TilePlacer&) = delete;
    TilePlacer& operator=(const TilePlacer&) = delete;

    bool Place(int x, int y, TileId tile, bool ctrl, bool shift);
    // Batch: the caller connects this area itself once the placer has
    // finished (and changes no terrain in between), so Finish leaves its
    // cells' display alone.
    void ConnectsLater(const CellRect& area) { connectedLater = area; }
    void Finish();

private:
    struct Pending
    {
        int x;
        int y;
        TileId tile;
    };

    bool PlaceNow(int x, int y, TileId tile, bool ctrl, bool shift);
    // A follow-up placement (never with ctrl or shift).
    void Repair(int x, int y, TileId tile);
    bool SetTerrain(int x, int y, TileId id);
    // The repairs that a new terrain tile asks of the cells around it, in
    // this order: pipe seams, shoals and reefs; a second HQ or Lab of the
    // army; water structures that land came too close to, and structures
    // broken or put down.
    void RepairWater(int x, int y, TileId old, TileId tile);
    void RemoveOtherHeadquarters(int x, int y, int owner);
    void RepairStructures(int x, int y, TileId old, TileId tile);
    void PlaceBridge(int x, int y, TileId old);
    void ClearStructure(int x, int y, TileId old, TileId tile);
    bool PlaceUnit(int x, int y, TileId tile);
    // Tells the target of changed cells; a batch gathers them into one
    // rectangle, told when it finishes.
    void Refresh(const CellRect& cells);
    void FlushRefresh();

    EditTarget& target;
    Map& map;
    bool batch;
    int nesting = 0;
    // Repairs put off past the nesting limit, done in turn by Place. A vector
    // (taken from the front by index) allocates nothing until one is put off,
    // where a deque would allocate for every placer.
    std::vector<Pending> pending;
    // Batch: the cells whose terrain changed, column by column, and their
    // bounding box.
    std::vector<bool> changed;
    int left, top, right, bottom;
    // Batch: the changed cells not yet told.
    CellRect refresh;
    CellRect connectedLater;
};
