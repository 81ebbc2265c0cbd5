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

const MapPartCell* PartColumn(const MapPart& part, int x)
{
    return part.cells.data() + static_cast<std::size_t>(x) * part.height;
}

// Whether a pasted column holds a unit id whose placement depends on more
// than its own cell's terrain (a terrain or extra id: the clipboard may hold
// anything). Such a column is placed cell by cell, as placing one by one
// would, while the columns after it still hold the default terrain.
bool JudgedWithNeighbours(const MapPartCell* column, int height, PasteKind kind)
{
    if (kind == PasteKind::TerrainOnly)
        return false;
    for (int y = 0; y < height; ++y) {
        const TileId unit = column[y].unit;
        if (unit != NoUnit && (unit.IsTerrain() || unit.IsExtra()))
            return true;
    }
    return false;
}

void PlaceColumnCellByCell(Map& buffer, const MapPartCell* column, int x, int height,
                           PasteKind kind)
{
    for (int y = 0; y < height; ++y) {
        buffer.StoreTerrain(x, y, column[y].terrain);
        // The buffer starts without units.
        if (kind != PasteKind::TerrainOnly && column[y].unit != NoUnit.GetValue())
            buffer.SetUnit(x, y, column[y].unit);
        if (kind == PasteKind::UnitsOnly)
            buffer.StoreTerrain(x, y, NoTerrain);
    }
}

TileId StoredTerrain(const MapPartCell& cell, PasteKind kind)
{
    return kind == PasteKind::UnitsOnly ? NoTerrain : TileId(cell.terrain);
}

bool StoresTheSameTerrain(const MapPartCell* a, const MapPartCell* b, int height, PasteKind kind)
{
    if (kind == PasteKind::UnitsOnly)
        return true;
    for (int y = 0; y < height; ++y)
        if (a[y].terrain != b[y].terrain)
            return false;
    return true;
}

// Stores the column's terrain unless the layer holds it already; true when
// it was written.
bool StoreTerrainColumn(Layer& terrain, const MapPartCell* column, int x, PasteKind kind)
{
    const int height = terrain.GetHeight();
    const TileId* now = terrain.Column(x);
    int y = 0;
    while (y < height && now[y] == StoredTerrain(column[y], kind))
        ++y;
    if (y == height)
        return false;
    TileId* to = terrain.WritableColumn(x);
    for (; y < height; ++y)
        to[y] = StoredTerrain(column[y], kind);
    return true;
}

// Stores the column's units that the rules accept on the pasted terrain of
// their cell (judged on a map of one cell: a unit's placement reads only its
// own cell). A column without units is left alone.
void StoreUnitColumn(Layer& units, Map& judge, const MapPartCell* column, int x)
{
    TileId* to = nullptr;
    for (int y = 0; y < units.GetHeight(); ++y) {
        if (column[y].unit == NoUnit.GetValue())
            continue;
        judge.StoreTerrain(0, 0, column[y].terrain);
        if (!judge.CanPlace(0, 0, column[y].unit, false))
            continue;
        if (!to)
            to = units.WritableColumn(x);
        to[y] = column[y].unit;
    }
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
    // What placing the cells one by one (terrain with its connection, drawn
    // variant, unit) leaves, connected once at the end: a display depends only
    // on the terrain within two cells, so every cell but the last is connected
    // again after its own variant was set, once its neighbours are all in.
    // Units are judged as each cell is reached, on the terrain in place then.
    // Whole columns are stored at once; a run of columns that store the same
    // terrain shares blocks, and one that stores what the buffer holds
    // already (the default terrain, no units) is left alone.
    Map buffer(part.width, part.height);
    Layer& terrain = buffer.StoredTerrainLayer();
    Layer& units = buffer.StoredUnitLayer();
    Map judge(1, 1);
    const int h = part.height;
    for (int x = 0; x < part.width;) {
        const MapPartCell* column = PartColumn(part, x);
        if (JudgedWithNeighbours(column, h, kind)) {
            PlaceColumnCellByCell(buffer, column, x, h, kind);
            ++x;
            continue;
        }
        int last = x;
        while (last + 1 < part.width &&
               !JudgedWithNeighbours(PartColumn(part, last + 1), h, kind) &&
               StoresTheSameTerrain(column, PartColumn(part, last + 1), h, kind))
            ++last;
        if (StoreTerrainColumn(terrain, column, x, kind))
            terrain.RepeatColumn(x, x + 1, last);
        if (kind != PasteKind::TerrainOnly)
            for (int c = x; c <= last; ++c)
                StoreUnitColumn(units, judge, PartColumn(part, c), c);
        x = last + 1;
    }
    buffer.ConnectAll();
    if (kind != PasteKind::UnitsOnly && !part.cells.empty())
        buffer.SetDisplay(part.width - 1, part.height - 1, part.cells.back().display);
    return buffer;
}
