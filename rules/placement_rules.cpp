// Which tile or unit may stand in a cell, given the cell and its neighbours.
#include "model/map.h"

namespace {

// The eight neighbours' terrain, read once.
struct Neighbourhood
{
    // The four sides and the four diagonals of one cell. Cells beyond the map are read through
    // GetTerrain like any other, so what they count as rests on what it returns there.
    TileId w, e, n, s, nw, ne, sw, se;

    Neighbourhood(const Map& map, int x, int y)
        : w(map.GetTerrain(x - 1, y)), e(map.GetTerrain(x + 1, y)), n(map.GetTerrain(x, y - 1)),
          s(map.GetTerrain(x, y + 1)), nw(map.GetTerrain(x - 1, y - 1)),
          ne(map.GetTerrain(x + 1, y - 1)), sw(map.GetTerrain(x - 1, y + 1)),
          se(map.GetTerrain(x + 1, y + 1))
    {}
    // Takes the eight tiles as given, in the fields' order with west and east first, so
    // Map::ShoalFits can test neighbours passed in rather than read from a map.
    Neighbourhood(TileId west, TileId east, TileId north, TileId south, TileId northWest,
                  TileId northEast, TileId southWest, TileId southEast)
        : w(west), e(east), n(north), s(south), nw(northWest), ne(northEast), sw(southWest),
          se(southEast)
    {}
};

// A river cell always takes a bridge. Other water refuses one where land lies on two sides that
// meet, as west and north, and takes one only if some side is land or holds a bridge in line:
// Tiles::Bridge counts to the west or east, Tiles::BridgeNorthSouth to the north or south.
// Example: land west and east passes, being opposite; land west and north fails; open water with
// no bridge beside it fails.
bool CanPlaceBridge(const Map& map, int x, int y)
{
    const TileId here = map.GetTerrain(x, y);
    if (here.GetKind() == Tiles::River)
        return true;
    if (!here.IsWater())
        return false;
    const Neighbourhood nb(map, x, y);
    const bool w = nb.w.IsLand(), n = nb.n.IsLand(), e = nb.e.IsLand(), s = nb.s.IsLand();
    if ((w && n) || (n && e) || (e && s) || (s && w))
        return false;
    return w || nb.w == Tiles::Bridge || n || nb.n == Tiles::BridgeNorthSouth || e ||
           nb.e == Tiles::Bridge || s || nb.s == Tiles::BridgeNorthSouth;
}

// The cell's own terrain is not consulted. A river is refused only where it would close a 2x2
// block of river-like cells: two adjoining sides plus the diagonal between them. Example: river
// west, northwest and north fails; river on all four sides with no diagonal passes.
bool CanPlaceRiver(const Map& map, int x, int y)
{
    const Neighbourhood nb(map, x, y);
    const bool w = nb.w.IsRiverLike(), e = nb.e.IsRiverLike(), n = nb.n.IsRiverLike(),
               s = nb.s.IsRiverLike();
    if (w && nb.nw.IsRiverLike() && n)
        return false;
    if (n && nb.ne.IsRiverLike() && e)
        return false;
    if (e && nb.se.IsRiverLike() && s)
        return false;
    if (s && nb.sw.IsRiverLike() && w)
        return false;
    return true;
}

// Each check is a refusal, in this order: four water sides, four land sides, land on one opposite
// pair with water on the other, then a land diagonal whose two flanking sides are water. Example:
// water west and north with land northwest fails even when south and east are land.
bool ShoalFitsAmong(const Neighbourhood& nb)
{
    const bool wLand = nb.w.IsLand(), eLand = nb.e.IsLand(), nLand = nb.n.IsLand(),
               sLand = nb.s.IsLand();
    const bool wWater = nb.w.IsWater(), eWater = nb.e.IsWater(), nWater = nb.n.IsWater(),
               sWater = nb.s.IsWater();
    if (wWater && eWater && nWater && sWater)
        return false; // open water
    if (wLand && eLand && nLand && sLand)
        return false; // land locked
    if (wLand && eLand && nWater && sWater)
        return false; // channel north to south
    if (wWater && eWater && nLand && sLand)
        return false; // channel west to east
    // Land touching only the corner between two water sides.
    if (wWater && nWater && nb.nw.IsLand())
        return false;
    if (eWater && nWater && nb.ne.IsLand())
        return false;
    if (eWater && sWater && nb.se.IsLand())
        return false;
    if (wWater && sWater && nb.sw.IsLand())
        return false;
    return true;
}

bool CanPlaceShoal(const Map& map, int x, int y)
{
    return ShoalFitsAmong(Neighbourhood(map, x, y));
}

// The cell must already be pipe-like or a broken seam. With no pipe-like side it passes; otherwise
// it needs a pipe-like pair on opposite sides, and one opposite pair must be of kind Pipe itself.
// Example: pipe-like only to the north fails, and so do pipe-like west and east with only the west
// of kind Pipe and nothing north or south.
bool CanPlacePipeSeam(const Map& map, int x, int y)
{
    const TileId here = map.GetTerrain(x, y);
    if (!here.IsPipeLike() && here.GetKind() != Tiles::BrokenSeam)
        return false;
    const Neighbourhood nb(map, x, y);
    const bool w = nb.w.IsPipeLike(), e = nb.e.IsPipeLike(), n = nb.n.IsPipeLike(),
               s = nb.s.IsPipeLike();
    if (!w && !e && !n && !s)
        return true;
    if (!(w && e) && !(n && s))
        return false;
    const bool westEastPipes = nb.w.GetKind() == Tiles::Pipe && nb.e.GetKind() == Tiles::Pipe;
    const bool northSouthPipes = nb.n.GetKind() == Tiles::Pipe && nb.s.GetKind() == Tiles::Pipe;
    return westEastPipes || northSouthPipes;
}

// The terrain kinds that may go into any cell.
bool IsPlainTerrainKind(int kind)
{
    switch (kind) {
    case Tiles::Plain:
    case Tiles::Road:
    case Tiles::Pipe:
    case Tiles::Sea:
    case Tiles::Wood:
    case Tiles::Mountain:
    case Tiles::BrokenSeam:
        return true;
    default:
        return false;
    }
}

// Kinds that IsPlainTerrainKind lists pass whatever the cell holds; five kinds look at the cell or
// its neighbours; any other kind is refused.
bool CanPlaceTerrain(const Map& map, int x, int y, TileId id)
{
    if (IsPlainTerrainKind(id.GetKind().GetValue()))
        return true;
    switch (id.GetKind().GetValue()) {
    case Tiles::Reef:
        return map.GetTerrain(x, y).IsWater();
    case Tiles::Bridge:
        return CanPlaceBridge(map, x, y);
    case Tiles::River:
        return CanPlaceRiver(map, x, y);
    case Tiles::Shoal:
        return CanPlaceShoal(map, x, y);
    case Tiles::PipeSeam:
        return CanPlacePipeSeam(map, x, y);
    default:
        return false;
    }
}

// Terrain that is an extra refuses every unit, and NoTerrain takes any. Otherwise the movement
// class, found from the unit's slot counted from Tiles::FirstUnit, names the terrain kinds it may
// stand on; any property takes foot and vehicle units, while ports add naval ones and bases
// pipe-bound ones. An id that is not a unit passes slot -1 on as it is.
bool CanPlaceUnit(const Map& map, int x, int y, TileId id)
{
    const TileId here = map.GetTerrain(x, y);
    if (here.IsExtra())
        return false;
    if (here == NoTerrain)
        return true;
    const TileId terrainKind = here.GetKind();
    const int c = terrainKind.GetValue();
    const bool property = here.IsProperty();
    const bool port = here.IsPropertyKind(PropertyColumn::Port);
    const bool base = here.IsPropertyKind(PropertyColumn::Base);

    const int slot = id.IsUnit() ? id.GetKind().GetValue() - Tiles::FirstUnit : -1;
    switch (MovementClassOfSlot(slot)) {
    case MovementClass::Foot:
        return property || c == Tiles::Plain || c == Tiles::BrokenSeam || c == Tiles::Wood ||
               c == Tiles::Mountain || c == Tiles::Road || c == Tiles::Bridge ||
               c == Tiles::River || c == Tiles::Shoal;
    case MovementClass::Vehicle:
        return property || c == Tiles::Plain || c == Tiles::BrokenSeam || c == Tiles::Wood ||
               c == Tiles::Road || c == Tiles::Bridge || c == Tiles::Shoal;
    case MovementClass::Air:
        return c != Tiles::Pipe && c != Tiles::PipeSeam;
    case MovementClass::Naval:
        return c == Tiles::Sea || c == Tiles::Reef || port;
    case MovementClass::NavalShoal:
        return c == Tiles::Shoal || c == Tiles::Sea || c == Tiles::Reef || port;
    case MovementClass::PipeBound:
        return c == Tiles::Pipe || c == Tiles::PipeSeam || base;
    case MovementClass::None:
        break;
    }
    return false;
}

// Only placeable kinds pass, and a size of 1 needs nothing more. A water structure needs no land
// in the 6x6 block around it: with the offsets left at 1 the loop covers -2 to 3 on each axis. A
// piece, an id that differs from its kind, then passes; a whole structure must lie one cell in
// from the top and left and reach cells from the far edges. Example: width 30 and size 3 allow x
// from 1 to 28.
bool CanPlaceExtra(const Map& map, int x, int y, TileId id)
{
    const int kind = id.GetKind().GetValue();
    if (!IsPlaceableExtraKind(kind))
        return false;
    const int size = id.GetStructureSize();
    if (size == 1)
        return true;

    if (kind == Tiles::WaterStructure) {
        int ox = 1, oy = 1;
        id.GetStructureOffset(ox, oy);
        for (int i = -1 - ox; i <= 4 - ox; ++i)
            for (int j = -1 - oy; j <= 4 - oy; ++j)
                if (map.GetTerrain(x + i, y + j).IsLand())
                    return false;
    }
    if (id != id.GetKind())
        return true; // a piece
    const int reach = size == 3 ? 2 : 3;
    return x >= 1 && y >= 1 && x <= map.GetWidth() - reach && y <= map.GetHeight() - reach;
}

} // namespace

// Unless recheck is set, an id equal to what its layer already holds at the cell passes before any
// rule. The tests then run in this order, so NoUnit is settled before the unit-layer rule, and an
// id that matches no branch is refused.
bool Map::CanPlace(int x, int y, TileId id, bool recheck) const
{
    if (!recheck) {
        if (id.IsUnitLayer() && id == GetUnit(x, y))
            return true;
        if (id.IsTerrainLayer() && id == GetTerrain(x, y))
            return true;
    }
    if (id == NoUnit)
        return true;
    if (id.IsTerrain())
        return CanPlaceTerrain(*this, x, y, id);
    if (id.IsProperty())
        return true;
    if (id.IsUnitLayer())
        return CanPlaceUnit(*this, x, y, id);
    if (id.IsExtra())
        return CanPlaceExtra(*this, x, y, id);
    return false;
}

bool Map::ShoalFits(TileId w, TileId e, TileId n, TileId s, TileId nw, TileId ne, TileId sw,
                    TileId se)
{
    return ShoalFitsAmong(Neighbourhood(w, e, n, s, nw, ne, sw, se));
}

// The same ids that CanPlace accepts without looking at the cell: NoUnit, plain terrain kinds and
// properties.
bool Map::CanPlaceAnywhere(TileId id)
{
    if (id == NoUnit)
        return true;
    if (id.IsTerrain())
        return IsPlainTerrainKind(id.GetKind().GetValue());
    return id.IsProperty();
}
