#pragma once

#include "model/cell_rect.h"
#include "model/layer.h"
#include "model/map_format.h"
#include "model/tile_id.h"

#include <string>
#include <vector>

// How well a map fits a format.
enum Compatibility
{
    Incompatible = 0,
    Compatible = 1,
    CompatibleWithLoss = 2
};

// The document: three layers of width x height cells (terrain as placed, the
// display variant the auto-connection chose, and units) with the map's texts
// and tileset. A plain value type; copies are complete and independent.
// Cells outside the map read as Sea and NoUnit.
class Map
{
public:
    // Sizes outside 1..10000 (and -1) take the configured default.
    Map(int width, int height);
    // The same blank map with its display left unconnected, for a caller that
    // stores every cell's terrain and then runs ConnectAll (loading a file):
    // connecting the blank cells first would be thrown away.
    static Map Unconnected(int width, int height);

    TileId GetTerrain(int x, int y) const
    {
        return Inside(x, y) ? terrain.Get(x, y) : TileId(Tiles::Sea);
    }
    TileId GetDisplay(int x, int y) const
    {
        return Inside(x, y) ? display.Get(x, y) : TileId(Tiles::Sea);
    }
    TileId GetUnit(int x, int y) const { return Inside(x, y) ? units.Get(x, y) : NoUnit; }

    bool SetTerrain(int x, int y, TileId id, bool validate);
    // Stores a terrain-layer id without the placement rules and without
    // reconnecting: for filling many cells at once (loading a file), after
    // which the caller runs ConnectAll. Since a cell's display depends only on
    // the terrain within two cells, the result equals SetTerrain (validate
    // false) cell by cell, at a twenty-fifth of the connection work.
    bool StoreTerrain(int x, int y, TileId id)
    {
        if (!Inside(x, y))
            return false;
        terrain.Set(x, y, id);
        modified = true;
        return true;
    }
    bool SetUnit(int x, int y, TileId id);
    bool SetDisplay(int x, int y, TileId id);

    // Placement rules (defined in rules/).
    bool CanPlace(int x, int y, TileId id, bool recheck) const;
    // Whether CanPlace accepts the tile in every cell whatever the map holds.
    static bool CanPlaceAnywhere(TileId id);
    // Whether CanPlace accepts a shoal in a cell with this terrain west, east,
    // north, south and at the corners.
    static bool ShoalFits(TileId w, TileId e, TileId n, TileId s, TileId nw, TileId ne, TileId sw,
                          TileId se);

    const std::string& GetName() const { return name; }
    const std::string& GetAuthor() const { return author; }
    const std::string& GetDescription() const { return description; }
    void SetName(const std::string& text);
    void SetAuthor(const std::string& text);
    void SetDescription(const std::string& text);

    int GetTileset() const { return tileset; }
    void SetTileset(int value);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool SetWidth(int n);
    bool SetHeight(int n);
    bool Resize(int newWidth, int newHeight);

    // True when this map is a copy of the other that neither has changed since, so that both
    // hold the same; cheap, for telling whether a map changed after a snapshot was taken. False
    // says nothing.
    bool SharesContentWith(const Map& other) const
    {
        return tileset == other.tileset && name == other.name && author == other.author &&
               description == other.description && terrain.SharesCellsWith(other.terrain) &&
               display.SharesCellsWith(other.display) && units.SharesCellsWith(other.units);
    }

    // Whether every cell holds this terrain and this unit. Cheap for a map
    // filled with one tile (its layers share one block each).
    bool HoldsOnly(TileId terrainId, TileId unit) const
    {
        TileId t, u;
        return terrain.HoldsOneTile(t) && t == terrainId && units.HoldsOneTile(u) && u == unit;
    }
    // Calls visit(id, bytes) for each block of cells the map holds; maps that
    // share a block give the same id.
    template <typename Visit> void ForEachBlock(Visit visit) const
    {
        terrain.ForEachBlock(visit);
        display.ForEachBlock(visit);
        units.ForEachBlock(visit);
    }

    // The layers as they are held, for readers of whole columns.
    const Layer& GetTerrainLayer() const { return terrain; }
    const Layer& GetDisplayLayer() const { return display; }
    const Layer& GetUnitLayer() const { return units; }
    // The terrain and unit layers for a caller that writes whole columns
    // (Layer::WritableColumn, RepeatColumn) as StoreTerrain stores cells:
    // without the placement rules and without reconnecting; it runs
    // ConnectAll afterwards.
    Layer& StoredTerrainLayer()
    {
        modified = true;
        return terrain;
    }
    Layer& StoredUnitLayer()
    {
        modified = true;
        return units;
    }
    // The display layer for a caller that stores drawn variants as another
    // program gave them (a clipboard block read back), without connecting.
    Layer& StoredDisplayLayer()
    {
        modified = true;
        return display;
    }

    bool IsModified() const { return modified; }
    void SetModified(bool flag) { modified = flag; }

    bool Fill(TileId id);

    // Auto-connection (defined in rules/).
    void ConnectAll();
    void ConnectArea(int x, int y, int w, int h);
    // Connects every cell within two columns and rows of a changed one, column
    // by column: a display depends only on the terrain within two cells.
    // changed holds a flag a cell, column by column; the changed cells lie in
    // columns left..right and rows top..bottom. The cells of connectedLater
    // are left alone, for a caller that connects that area itself afterwards
    // (a display is worked out from the terrain alone, so once is enough).
    void ConnectNearChanged(const std::vector<bool>& changed, int left, int top, int right,
                            int bottom, const CellRect& connectedLater = CellRect());
    void ConnectCell(int x, int y);
    bool PipeConnects(int x, int y) const;

    // Whether the map fits one of the editions' formats: a Compatibility.
    // Too small a map is Incompatible; a larger one or one with tiles the
    // edition lacks is CompatibleWithLoss (cropped, or the tiles changed).
    int GetSizeCompatibility(MapFormat format) const;
    int GetTileCompatibility(MapFormat format) const;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

private:
    struct UnconnectedTag
    {
    };
    Map(int width, int height, UnconnectedTag);
    // The display variant the cell's terrain and its neighbours' call for; the
    // second form is given the cell's terrain and its four neighbours' (north,
    // south, west, east) and reads further only for the rarer rules.
    TileId ConnectedDisplay(int x, int y) const;
    TileId ConnectedDisplay(int x, int y, TileId a, TileId n, TileId s, TileId w, TileId e) const;
    void ResizeLayers(int newWidth, int newHeight);
    // ConnectAll's work for columns first..last.
    void ConnectColumns(int first, int last);
    // Column x's displays, written to shown.
    void ConnectColumn(int x, TileId* shown) const;
    // ConnectColumns over the blocks starting in columns first..end-1 that
    // repeat no other (repeats as ConnectAll works them out); the blocks
    // the display layer does not own (owned, block by block) are rewritten.
    void ConnectBlocks(const std::vector<int>& repeats, const std::vector<bool>& owned, int first,
                       int end);

    bool modified = false;
    Layer terrain;
    Layer display;
    Layer units;
    std::string name;
    std::string author;
    std::string description;
    int tileset = 0;
    int width = 0;
    int height = 0;
};
