#include "edit/selection_buffer.h"

namespace {

// Whether the whole map's copy would hold just what the map holds: every
// structure lies whole inside it and shows its own pieces, and every unit
// stands where the rules accept it. Then the copy may share the map's layers.
bool CopiesAsItStands(const Map& map)
{
    const int width = map.GetWidth(), height = map.GetHeight();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const TileId t = map.GetTerrain(x, y);
            if (t.IsExtra() && t.GetStructureSize() > 1) {
                const int n = t.GetStructureSize();
                int ox = 0, oy = 0;
                if (t.GetStructureOffset(ox, oy) &&
                    (x - ox < 0 || y - oy < 0 || x - ox + n > width || y - oy + n > height))
                    return false;
                if (map.GetDisplay(x, y) != t)
                    return false;
            }
            const TileId unit = map.GetUnit(x, y);
            if (unit != NoUnit && !map.CanPlace(x, y, unit, true))
                return false;
        }
    }
    return true;
}

// A column of a pasted part given cell by cell.
struct DecodedColumn
{
    const MapPartCell* cells;
    TileId Terrain(int y) const { return cells[y].terrain; }
    TileId Unit(int y) const { return cells[y].unit; }
};

// A column of a pasted part as a map holds it (see MapPart::kept).
struct KeptColumn
{
    const TileId* terrain;
    const TileId* units;
    TileId Terrain(int y) const { return terrain[y]; }
    TileId Unit(int y) const { return units[y]; }
};

struct DecodedCells
{
    const MapPart& part;
    DecodedColumn Column(int x) const
    {
        return {part.cells.data() + static_cast<std::size_t>(x) * part.height};
    }
    TileId LastDisplay() const { return part.cells.back().display; }
};

struct KeptCells
{
    const Map& map;
    KeptColumn Column(int x) const
    {
        return {map.GetTerrainLayer().Column(x), map.GetUnitLayer().Column(x)};
    }
    TileId LastDisplay() const { return map.GetDisplay(map.GetWidth() - 1, map.GetHeight() - 1); }
};

// Whether a pasted column holds a unit id whose placement depends on more
// than its own cell's terrain (a terrain or extra id: the clipboard may hold
// anything). Such a column is placed cell by cell, as placing one by one
// would, while the columns after it still hold the default terrain.
template <typename Column>
bool JudgedWithNeighbours(const Column& column, int height, PasteKind kind)
{
    if (kind == PasteKind::TerrainOnly)
        return false;
    for (int y = 0; y < height; ++y) {
        const TileId unit = column.Unit(y);
        if (unit != NoUnit && (unit.IsTerrain() || unit.IsExtra()))
            return true;
    }
    return false;
}

template <typename Column>
void PlaceColumnCellByCell(Map& buffer, const Column& column, int x, int height, PasteKind kind)
{
    for (int y = 0; y < height; ++y) {
        buffer.StoreTerrain(x, y, column.Terrain(y));
        // The buffer starts without units.
        if (kind != PasteKind::TerrainOnly && column.Unit(y) != NoUnit)
            buffer.SetUnit(x, y, column.Unit(y));
        if (kind == PasteKind::UnitsOnly)
            buffer.StoreTerrain(x, y, NoTerrain);
    }
}

template <typename Column> TileId StoredTerrain(const Column& column, int y, PasteKind kind)
{
    return kind == PasteKind::UnitsOnly ? NoTerrain : column.Terrain(y);
}

template <typename Column>
bool StoresTheSameTerrain(const Column& a, const Column& b, int height, PasteKind kind)
{
    if (kind == PasteKind::UnitsOnly)
        return true;
    for (int y = 0; y < height; ++y)
        if (a.Terrain(y) != b.Terrain(y))
            return false;
    return true;
}

// Stores the column's terrain unless the layer holds it already; true when
// it was written.
template <typename Column>
bool StoreTerrainColumn(Layer& terrain, const Column& column, int x, PasteKind kind)
{
    const int height = terrain.GetHeight();
    const TileId* now = terrain.Column(x);
    int y = 0;
    while (y < height && now[y] == StoredTerrain(column, y, kind))
        ++y;
    if (y == height)
        return false;
    TileId* to = terrain.WritableColumn(x);
    for (; y < height; ++y)
        to[y] = StoredTerrain(column, y, kind);
    return true;
}

// Stores the column's units that the rules accept on the pasted terrain of
// their cell (judged on a map of one cell: a unit's placement reads only its
// own cell). A column without units is left alone.
template <typename Column>
void StoreUnitColumn(Layer& units, Map& judge, const Column& column, int x)
{
    TileId* to = nullptr;
    for (int y = 0; y < units.GetHeight(); ++y) {
        if (column.Unit(y) == NoUnit)
            continue;
        judge.StoreTerrain(0, 0, column.Terrain(y));
        if (!judge.CanPlace(0, 0, column.Unit(y), false))
            continue;
        if (!to)
            to = units.WritableColumn(x);
        to[y] = column.Unit(y);
    }
}

// StoreUnitColumn for a layer that holds the column's units already: clears
// those that the rules refuse on the pasted terrain of their cell. A column
// whose units are all accepted is left as it is.
void ClearRefusedUnits(Layer& units, Map& judge, const KeptColumn& column, int x)
{
    for (int y = 0; y < units.GetHeight(); ++y) {
        if (column.Unit(y) == NoUnit)
            continue;
        judge.StoreTerrain(0, 0, column.Terrain(y));
        if (!judge.CanPlace(0, 0, column.Unit(y), false))
            units.WritableColumn(x)[y] = NoUnit;
    }
}

// What placing the cells one by one (terrain with its connection, drawn
// variant, unit) leaves, connected once at the end: a display depends only
// on the terrain within two cells, so every cell but the last is connected
// again after its own variant was set, once its neighbours are all in.
// Units are judged as each cell is reached, on the terrain in place then.
// Whole columns are stored at once; a run of columns that store the same
// terrain shares blocks, and one that stores what the buffer holds
// already (the default terrain, no units) is left alone.
template <typename Cells> Map BufferFromCells(const Cells& cells, int width, int h, PasteKind kind)
{
    Map buffer(width, h);
    Layer& terrain = buffer.StoredTerrainLayer();
    Layer& units = buffer.StoredUnitLayer();
    Map judge(1, 1);
    for (int x = 0; x < width;) {
        const auto column = cells.Column(x);
        if (JudgedWithNeighbours(column, h, kind)) {
            PlaceColumnCellByCell(buffer, column, x, h, kind);
            ++x;
            continue;
        }
        int last = x;
        while (last + 1 < width && !JudgedWithNeighbours(cells.Column(last + 1), h, kind) &&
               StoresTheSameTerrain(column, cells.Column(last + 1), h, kind))
            ++last;
        if (StoreTerrainColumn(terrain, column, x, kind))
            terrain.RepeatColumn(x, x + 1, last);
        if (kind != PasteKind::TerrainOnly)
            for (int c = x; c <= last; ++c)
                StoreUnitColumn(units, judge, cells.Column(c), c);
        x = last + 1;
    }
    buffer.ConnectAll();
    if (kind != PasteKind::UnitsOnly && width > 0 && h > 0)
        buffer.SetDisplay(width - 1, h - 1, cells.LastDisplay());
    return buffer;
}

// Whether the copied map's units layer holds no unit and no id judged with
// its neighbours. Shared blocks are read once, so a map without units answers
// at once.
bool HoldsNoUnits(const Map& kept)
{
    TileId one;
    return kept.GetUnitLayer().HoldsOneTile(one) && one == NoUnit;
}

// BufferFromCells for a part held as a map: where no unit is judged with its
// neighbours the pasted terrain is that map's, so its layer is shared rather
// than compared and stored column by column.
Map BufferFromKept(const Map& kept, PasteKind kind)
{
    const int width = kept.GetWidth(), height = kept.GetHeight();
    const KeptCells cells{kept};
    const bool noUnits = HoldsNoUnits(kept);
    for (int x = 0; x < width && !noUnits; ++x)
        if (JudgedWithNeighbours(cells.Column(x), height, kind))
            return BufferFromCells(cells, width, height, kind);
    Map buffer(width, height);
    if (kind != PasteKind::UnitsOnly)
        buffer.StoredTerrainLayer() = kept.GetTerrainLayer();
    else
        buffer.StoredTerrainLayer() = Layer(width, height, NoTerrain);
    if (kind != PasteKind::TerrainOnly && !noUnits) {
        // The units are the part's, shared, but for those the rules refuse.
        Layer& units = buffer.StoredUnitLayer();
        units = kept.GetUnitLayer();
        Map judge(1, 1);
        for (int x = 0; x < width; ++x)
            ClearRefusedUnits(units, judge, cells.Column(x), x);
    }
    buffer.ConnectAll();
    if (kind != PasteKind::UnitsOnly)
        buffer.SetDisplay(width - 1, height - 1, cells.LastDisplay());
    return buffer;
}

} // namespace

Map CopyMapArea(const Map& map, int x, int y, int width, int height)
{
    if (x == 0 && y == 0 && width == map.GetWidth() && height == map.GetHeight() &&
        CopiesAsItStands(map)) {
        // The cells are the map's own; the texts and tileset a new buffer's.
        const Map blank(1, 1);
        Map buffer = map;
        buffer.SetName(blank.GetName());
        buffer.SetAuthor(blank.GetAuthor());
        buffer.SetDescription(blank.GetDescription());
        buffer.SetTileset(blank.GetTileset());
        return buffer;
    }
    return CopyMapAreaCellByCell(map, x, y, width, height);
}

Map CopyMapAreaCellByCell(const Map& map, int x, int y, int width, int height)
{
    Map buffer(width, height);
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            TileId t = map.GetTerrain(x + i, y + j);
            int ox = 0, oy = 0;
            if (t.GetStructureSize() > 1 && t.GetStructureOffset(ox, oy)) {
                const int n = t.GetStructureSize();
                const bool whole =
                    i - ox >= 0 && j - oy >= 0 && i - ox + n <= width && j - oy + n <= height;
                if (!whole)
                    t = t.GetClearTerrain();
            }
            // Storing first and connecting once below gives what storing with
            // reconnection cell by cell would.
            buffer.StoreTerrain(i, j, t);
            buffer.SetUnit(i, j, map.GetUnit(x + i, y + j));
        }
    }
    buffer.ConnectAll();
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            if (map.GetTerrain(x + i, y + j).GetStructureSize() == 1)
                buffer.SetDisplay(i, j, map.GetDisplay(x + i, y + j));
    return buffer;
}

void FlipBuffer(Map& buffer, bool horizontally)
{
    const Map copy = buffer;
    const int w = copy.GetWidth(), h = copy.GetHeight();
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            const int p = horizontally ? w - 1 - i : i;
            const int q = horizontally ? j : h - 1 - j;
            const TileId t = copy.GetTerrain(i, j);
            int tx = p, ty = q;
            int ox = 0, oy = 0;
            if (t.GetStructureSize() > 1 && t.GetStructureOffset(ox, oy)) {
                const int n = t.GetStructureSize();
                if (horizontally)
                    tx = p + 2 * ox - n + 1;
                else
                    ty = q + 2 * oy - n + 1;
            }
            buffer.SetTerrain(tx, ty, t, false);
            buffer.SetUnit(p, q, copy.GetUnit(i, j));
        }
    }
}

void RotateBuffer(Map& buffer, bool clockwise)
{
    const Map copy = buffer;
    const int w = copy.GetHeight(), h = copy.GetWidth();
    buffer.Resize(w, h);
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            TileId t = copy.GetTerrain(j, i);
            int ox = 0, oy = 0;
            if (t.GetStructureSize() > 1 && t.GetStructureOffset(ox, oy))
                t = t.GetStructurePiece(oy, ox);
            buffer.SetTerrain(i, j, t, false);
            buffer.SetUnit(i, j, copy.GetUnit(j, i));
        }
    }
    FlipBuffer(buffer, clockwise);
}

Map BufferFromPart(const MapPart& part, PasteKind kind)
{
    if (part.kept)
        return BufferFromKept(*part.kept, kind);
    return BufferFromCells(DecodedCells{part}, part.width, part.height, kind);
}
