#include "edit/place_tile.h"

#include "edit/edit_target.h"
#include "model/cell_size.h"
#include "model/layer.h"
#include "model/map.h"

#include <algorithm>
#include <cstdint>

namespace {

// Repairs nest: a repair is itself a placement with its own repairs. Maps
// read from files may hold long runs of cells that the rules no longer
// accept (a sea of shoals), through which the repairs would nest once per
// cell; beyond this depth a repair waits until the outer placement is done,
// so the stack stays small whatever the map holds.
constexpr int MaxNesting = 256;

} // namespace

TilePlacer::TilePlacer(EditTarget& target, bool batch)
    : target(target), map(target.GetMap()), batch(batch), left(map.GetWidth()),
      top(map.GetHeight()), right(-1), bottom(-1)
{
    if (batch)
        changed.assign(static_cast<std::size_t>(map.GetWidth()) * map.GetHeight(), false);
}

TilePlacer::~TilePlacer()
{
    Finish();
}

bool TilePlacer::Place(int x, int y, TileId tile, bool ctrl, bool shift)
{
    const bool placed = PlaceNow(x, y, tile, ctrl, shift);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Pending next = pending[i];
        PlaceNow(next.x, next.y, next.tile, false, false);
    }
    pending.clear();
    return placed;
}

void TilePlacer::Finish()
{
    FlushRefresh();
    if (right < 0)
        return;
    const int width = map.GetWidth(), height = map.GetHeight();
    map.ConnectNearChanged(changed, left, top, right, bottom, connectedLater);
    std::fill(changed.begin(), changed.end(), false);
    left = width;
    top = height;
    right = bottom = -1;
}

void TilePlacer::Refresh(const CellRect& cells)
{
    if (!batch) {
        target.CellsChanged(cells);
        return;
    }
    // A large fill would otherwise send a notice for every cell it changes.
    if (refresh.IsEmpty()) {
        refresh = cells;
        return;
    }
    const int x2 = std::max(refresh.x + refresh.width, cells.x + cells.width);
    const int y2 = std::max(refresh.y + refresh.height, cells.y + cells.height);
    refresh.x = std::min(refresh.x, cells.x);
    refresh.y = std::min(refresh.y, cells.y);
    refresh.width = x2 - refresh.x;
    refresh.height = y2 - refresh.y;
}

void TilePlacer::FlushRefresh()
{
    if (refresh.IsEmpty())
        return;
    target.CellsChanged(refresh);
    refresh = CellRect();
}

bool TilePlacer::SetTerrain(int x, int y, TileId id)
{
    if (!batch)
        return map.SetTerrain(x, y, id, true);
    if (!map.Inside(x, y) || !map.CanPlace(x, y, id, false))
        return false;
    map.StoreTerrain(x, y, id);
    changed[static_cast<std::size_t>(x) * map.GetHeight() + y] = true;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    return true;
}

void TilePlacer::Repair(int x, int y, TileId tile)
{
    if (nesting >= MaxNesting) {
        pending.push_back({x, y, tile});
        return;
    }
    ++nesting;
    PlaceNow(x, y, tile, false, false);
    --nesting;
}

bool TilePlacer::PlaceNow(int x, int y, TileId tile, bool ctrl, bool shift)
{
    if (!tile.IsTerrainLayer())
        return PlaceUnit(x, y, tile);

    const TileId old = map.GetTerrain(x, y);
    if (tile == old && !ctrl)
        return false;
    if (ctrl && tile.IsTerrain() && tile.GetKind() == old.GetKind())
        tile = old.NextVariant();
    if (!SetTerrain(x, y, tile))
        return false;
    Refresh({x - 2, y - 2, 5, 5});

    if (!map.CanPlace(x, y, map.GetUnit(x, y), true))
        Repair(x, y, NoUnit);

    if (tile == Tiles::Bridge)
        PlaceBridge(x, y, old);

    const int oldKind = old.GetKind().GetValue();
    if (tile.GetKind() == Tiles::Road && oldKind == Tiles::River) {
        // The road crosses the river on a bridge.
        SetTerrain(x, y, Tiles::River);
        Repair(x, y, Tiles::Bridge);
    } else if (tile.GetKind() == Tiles::Road && oldKind == Tiles::Bridge) {
        // The road runs on over the bridge, which stays as it was: a bridge
        // worked out anew from its neighbours would turn across a bridge
        // over the sea.
        SetTerrain(x, y, Tiles::River);
        SetTerrain(x, y, old);
    }

    RepairWater(x, y, old, tile);
    if ((tile.IsPropertyKind(PropertyColumn::HQ) || tile.IsPropertyKind(PropertyColumn::Lab)) &&
        !shift)
        RemoveOtherHeadquarters(x, y, tile.GetOwner());
    RepairStructures(x, y, old, tile);
    return true;
}

void TilePlacer::RepairWater(int x, int y, TileId old, TileId tile)
{
    if (old.IsPipeLike()) {
        const Cell sides[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const Cell c : sides)
            if (map.GetTerrain(c.x, c.y).GetKind() == Tiles::PipeSeam &&
                !map.CanPlace(c.x, c.y, Tiles::PipeSeam, true))
                Repair(c.x, c.y, Tiles::Pipe);
    }

    // Left, then clockwise from the top-left corner.
    const Cell around[] = {{x - 1, y}, {x - 1, y - 1}, {x, y - 1}, {x + 1, y - 1},
                           {x + 1, y}, {x + 1, y + 1}, {x, y + 1}, {x - 1, y + 1}};
    for (const Cell c : around)
        if (map.GetTerrain(c.x, c.y).GetKind() == Tiles::Shoal &&
            !map.CanPlace(c.x, c.y, Tiles::Shoal, true))
            Repair(c.x, c.y, Tiles::Sea);

    if (tile.GetKind() == Tiles::Reef) {
        for (int u = x - 1; u <= x + 1; ++u)
            for (int v = y - 1; v <= y + 1; ++v)
                if (map.GetTerrain(u, v).IsLand())
                    Repair(u, v, Tiles::Sea);
    }
    if (tile.IsLand()) {
        for (int u = x - 1; u <= x + 1; ++u)
            for (int v = y - 1; v <= y + 1; ++v)
                if (map.GetTerrain(u, v).GetKind() == Tiles::Reef)
                    Repair(u, v, Tiles::Sea);
    }
}

void TilePlacer::RemoveOtherHeadquarters(int x, int y, int owner)
{
    for (int u = 0; u < map.GetWidth(); ++u) {
        for (int v = 0; v < map.GetHeight(); ++v) {
            if (u == x && v == y)
                continue;
            const TileId other = map.GetTerrain(u, v);
            if ((other.IsPropertyKind(PropertyColumn::HQ) ||
                 other.IsPropertyKind(PropertyColumn::Lab)) &&
                other.GetOwner() == owner)
                Repair(u, v, Tiles::Plain);
        }
    }
}

void TilePlacer::RepairStructures(int x, int y, TileId old, TileId tile)
{
    for (int u = x - 1; u <= x + 1; ++u) {
        for (int v = y - 1; v <= y + 1; ++v) {
            const TileId here = map.GetTerrain(u, v);
            if (here.GetKind() != Tiles::WaterStructure || map.CanPlace(u, v, here, true))
                continue;
            // Land came too close: the square becomes the land structure.
            int ox = 1, oy = 1;
            here.GetStructureOffset(ox, oy);
            Repair(u - ox + 1, v - oy + 1, Tiles::LandStructure);
        }
    }

    if (old.IsExtra() && old.GetStructureSize() > 1 && old != old.GetKind())
        ClearStructure(x, y, old, tile);

    const int size = tile.GetStructureSize();
    if (tile.IsExtra() && size > 1 && tile == tile.GetKind()) {
        // The pressed cell becomes the piece at column 1, row 1.
        const int origin = tile.GetStructureOrigin().GetValue();
        for (int i = 0; i < size; ++i)
            for (int j = 0; j < size; ++j)
                Repair(x - 1 + i, y - 1 + j, origin + 20 * j + i);
    }
}

void TilePlacer::PlaceBridge(int x, int y, TileId old)
{
    const TileId n = map.GetTerrain(x, y - 1), s = map.GetTerrain(x, y + 1);
    const TileId w = map.GetTerrain(x - 1, y), e = map.GetTerrain(x + 1, y);
    TileId bridge = Tiles::Bridge;
    if (old.GetKind() == Tiles::River) {
        SetTerrain(x, y, Tiles::River);
        bridge = n.IsRiverLike() || s.IsRiverLike() ? Tiles::Bridge : Tiles::BridgeNorthSouth;
    } else {
        SetTerrain(x, y, Tiles::Sea);
        if (n.IsLand() || s.IsLand())
            bridge = Tiles::BridgeNorthSouth;
        else if (w.IsLand() || e.IsLand())
            bridge = Tiles::Bridge;
        else if (n == Tiles::BridgeNorthSouth || s == Tiles::BridgeNorthSouth)
            bridge = Tiles::BridgeNorthSouth;
        else if (w == Tiles::Bridge || e == Tiles::Bridge)
            bridge = Tiles::Bridge;
        else if (n.GetKind() == Tiles::Bridge || s.GetKind() == Tiles::Bridge)
            bridge = Tiles::BridgeNorthSouth;
    }
    SetTerrain(x, y, bridge);
}

// Placing anything on one piece of a structure removes the structure.
void TilePlacer::ClearStructure(int x, int y, TileId old, TileId tile)
{
    const int size = old.GetStructureSize();
    const TileId clear = old.GetClearTerrain();
    int ox = 0, oy = 0;
    old.GetStructureOffset(ox, oy);
    for (int i = -ox; i < size - ox; ++i) {
        for (int j = -oy; j < size - oy; ++j) {
            // Only the structure's own pieces: a part of a structure (pasted
            // from a selection, say) must not wipe its neighbours.
            if ((i != 0 || j != 0) &&
                map.GetTerrain(x + i, y + j) != old.GetStructurePiece(ox + i, oy + j))
                continue;
            SetTerrain(x + i, y + j, clear);
        }
    }
    SetTerrain(x, y, tile);
    Refresh({x - ox, y - oy, size, size});
}

bool TilePlacer::PlaceUnit(int x, int y, TileId tile)
{
    if (!tile.IsUnitLayer() || tile == map.GetUnit(x, y) || !map.SetUnit(x, y, tile))
        return false;
    Refresh({x, y, 1, 1});
    return true;
}

// The terrain of the five by five cells centred on a cell, as GetTerrain
// reads it (sea outside the map), read straight from the map's columns (the
// cells of a column near the map's top or bottom, or outside it, are copied
// with the sea around them). What it judges of the shoals around the centre
// is kept for the three columns around it, until the map changes: each shoal
// is judged once while nothing is placed.
class TerrainWindow
{
public:
    explicit TerrainWindow(int height)
        : height(height), judged(static_cast<std::size_t>(height) * 4, 0)
    {}

    // columns: those from two west of the centre to two east of it, null
    // outside the map; (x, y) the centre.
    void Read(const TileId* const (&columns)[5], int x, int y)
    {
        const bool rowsInside = y >= 2 && y + 2 < height;
        for (int i = 0; i < 5; ++i) {
            if (rowsInside && columns[i]) {
                view[i] = columns[i] + y;
                continue;
            }
            for (int j = 0; j < 5; ++j) {
                const int v = y - 2 + j;
                cells[i][j] = columns[i] && v >= 0 && v < height ? columns[i][v] : Tiles::Sea;
            }
            view[i] = cells[i] + 2;
        }
        centreX = x;
        centreY = y;
    }
    // The map has changed: what was judged no longer holds.
    void Forget() { std::fill(std::begin(slotColumn), std::end(slotColumn), -1); }

    // The cell i columns and j rows from the centre (-2..2).
    TileId At(int i, int j) const { return view[i + 2][j]; }
    // Map::CanPlace for a shoal at i, j (-1..1), a cell of the map.
    bool ShoalFitsAt(int i, int j) const
    {
        const int x = centreX + i, slot = x & 3;
        if (slotColumn[slot] != x)
            NewStamp(slot, x);
        std::uint32_t& known = judged[static_cast<std::size_t>(slot) * height + centreY + j];
        if (known >> 1 != slotStamp[slot]) {
            const bool fits = Map::ShoalFits(At(i - 1, j), At(i + 1, j), At(i, j - 1), At(i, j + 1),
                                             At(i - 1, j - 1), At(i + 1, j - 1), At(i - 1, j + 1),
                                             At(i + 1, j + 1));
            known = slotStamp[slot] << 1 | (fits ? 1u : 0u);
        }
        return (known & 1) != 0;
    }
    // Whether the centre's square holds a tile of the kind.
    bool KindAround(int kind) const
    {
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                if (At(i, j).GetKind() == kind)
                    return true;
        return false;
    }

private:
    static constexpr std::uint32_t LastStamp = 0x7fffffff;

    // The slot's judgements are those of column x from now on.
    void NewStamp(int slot, int x) const
    {
        if (nextStamp == LastStamp) {
            std::fill(judged.begin(), judged.end(), 0);
            std::fill(std::begin(slotColumn), std::end(slotColumn), -1);
            nextStamp = 1;
        }
        slotColumn[slot] = x;
        slotStamp[slot] = nextStamp++;
    }

    int height;
    // Each column's centre row, in the map or in cells.
    const TileId* view[5] = {};
    TileId cells[5][5];
    int centreX = 0, centreY = 0;
    // A shoal's judgement at [x % 4 * height + y] (room for the three
    // columns around the centre): its slot's stamp, shifted, and whether it
    // fits. A slot's stamp is new whenever it takes another column and after
    // every change to the map.
    mutable std::vector<std::uint32_t> judged;
    mutable int slotColumn[4] = {-1, -1, -1, -1};
    mutable std::uint32_t slotStamp[4] = {};
    mutable std::uint32_t nextStamp = 1;
};

namespace {

// Whether RepairWater's shoals and RepairStructures' water structures find
// nothing to repair after a placement at (x, y) that keeps the cell land or
// water as it is now: no neighbour is a shoal that the rules refuse, and no
// water structure around is refused.
bool NothingToRepairAround(const Map& map, const TerrainWindow& window, int x, int y)
{
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            const TileId here = window.At(i, j);
            const TileId kind = here.GetKind();
            if (kind == Tiles::Shoal && (i != 0 || j != 0) && !window.ShoalFitsAt(i, j))
                return false;
            if (kind == Tiles::WaterStructure && !map.CanPlace(x + i, y + j, here, true))
                return false;
        }
    return true;
}

// Sea, Shoal or Reef over Sea: the cell stays water throughout, so no
// neighbour's land or water changes. The tile goes back where it is
// accepted now; a reef also turns the land around it to sea.
bool WaterGroundLeavesAlone(const Map& map, const TerrainWindow& window, int x, int y, TileId tile)
{
    const bool accepted =
        tile.GetKind() == Tiles::Shoal ? window.ShoalFitsAt(0, 0) : map.CanPlace(x, y, tile, true);
    if (!accepted || !NothingToRepairAround(map, window, x, y))
        return false;
    if (tile.GetKind() != Tiles::Reef)
        return true;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (window.At(i, j).IsLand())
                return false;
    return true;
}

// A bridge over Sea, then River, which is land for a moment: shoals and
// water structures near it and reefs around it could be repaired then, so
// none may be there. The river must be accepted, and a west-east bridge is
// worked out anew from the river cells north and south of it.
bool BridgeGroundLeavesAlone(const Map& map, const TerrainWindow& window, int x, int y, TileId tile)
{
    if (window.KindAround(Tiles::Shoal) || window.KindAround(Tiles::Reef) ||
        window.KindAround(Tiles::WaterStructure) || !map.CanPlace(x, y, Tiles::River, true))
        return false;
    return tile != Tiles::Bridge || window.At(0, -1).IsRiverLike() || window.At(0, 1).IsRiverLike();
}

// A seam over Pipe: both are land and pipe-like. A seam beside it that the
// rules refuse now turns to pipe once the seam is back (a pipe there only
// helps a seam beside it, so the others stay); a reef around would turn to
// sea.
bool SeamGroundLeavesAlone(const Map& map, const TerrainWindow& window, int x, int y, TileId tile)
{
    const Cell sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const Cell c : sides)
        if (window.At(c.x, c.y).GetKind() == Tiles::PipeSeam &&
            !map.CanPlace(x + c.x, y + c.y, Tiles::PipeSeam, true))
            return false;
    return !window.KindAround(Tiles::Reef) && map.CanPlace(x, y, tile, true) &&
           NothingToRepairAround(map, window, x, y);
}

} // namespace

GroundFirstCheck::GroundFirstCheck(const Map& map)
    : map(map), window(new TerrainWindow(map.GetHeight()))
{}

GroundFirstCheck::~GroundFirstCheck() = default;

bool GroundFirstCheck::LeavesAlone(int x, int y, TileId tile, TileId unit)
{
    if (!map.Inside(x, y) || map.GetTerrain(x, y) != tile || map.GetUnit(x, y) != unit ||
        !tile.IsTerrain())
        return false;
    // The unit may go while the ground is in, and comes back where the tile
    // accepts it.
    if (unit != NoUnit && !(unit.IsUnit() && map.CanPlace(x, y, unit, true)))
        return false;
    const int kind = tile.GetKind().GetValue();
    if (kind != Tiles::Sea && kind != Tiles::Shoal && kind != Tiles::Reef &&
        kind != Tiles::Bridge && kind != Tiles::PipeSeam)
        return false;
    MoveWindow(x, y);
    switch (kind) {
    case Tiles::Sea:
    case Tiles::Shoal:
    case Tiles::Reef:
        return WaterGroundLeavesAlone(map, *window, x, y, tile);
    case Tiles::Bridge:
        return BridgeGroundLeavesAlone(map, *window, x, y, tile);
    case Tiles::PipeSeam:
        return SeamGroundLeavesAlone(map, *window, x, y, tile);
    default:
        return false;
    }
}

void GroundFirstCheck::MoveWindow(int x, int y)
{
    if (!windowRead || x != windowX) {
        const Layer& terrain = map.GetTerrainLayer();
        for (int i = 0; i < 5; ++i) {
            const int u = x - 2 + i;
            columns[i] = u >= 0 && u < map.GetWidth() ? terrain.Column(u) : nullptr;
        }
        windowRead = true;
        windowX = x;
    }
    window->Read(columns, x, y);
}

void GroundFirstCheck::Forget()
{
    windowRead = false;
    window->Forget();
}

bool PlaceTile(EditTarget& target, int x, int y, TileId tile, bool ctrl, bool shift)
{
    TilePlacer placer(target, false);
    return placer.Place(x, y, tile, ctrl, shift);
}
