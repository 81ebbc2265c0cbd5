#pragma once

#include "model/cell_rect.h"
#include "model/map.h"

#include <cstdint>
#include <vector>

class SpritePixels;

// What the view and the screenshots show where no tile is drawn.
constexpr uint32_t OutsideMapColour = 0x404040;

// Where map tiles are drawn: a device context or a pixel buffer. Both give
// the same pixels.
class TileTarget
{
public:
    virtual ~TileTarget() = default;
    // The sprite of a tile whose cell's top-left corner is at map pixel (x, y).
    virtual void DrawTile(int x, int y, int tileset, TileId tile) = 0;
    // The area that needs drawing, in map pixels; width and height are 0 when
    // all of it does.
    virtual void GetClipBox(int& x, int& y, int& width, int& height) const = 0;
};

// A rectangle of map pixels.
struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The map pixels whose picture can change when the cells of a rectangle
// change or are drawn over: the cells, the row above them (tall sprites reach
// a cell up) and the cells around them (a sea cell's coast pieces follow its
// neighbours).
PixelRect PixelAreaOfCells(const CellRect& cells);

// A 32-bit buffer (0x00RRGGBB) covering a rectangle of map pixels.
struct PixelBuffer
{
    int originX = 0;
    int originY = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;

    // Sizes the buffer for a rectangle, reusing its storage.
    void Reset(int x, int y, int w, int h, uint32_t background = 0);
    // The same without filling: the pixels are left for the caller to write,
    // every one of them.
    void Resize(int x, int y, int w, int h);
};

// Composes tiles into a pixel buffer in software. Its clip box is the whole
// buffer, or a part of it given in map pixels; nothing outside is touched.
class PixelTileTarget : public TileTarget
{
public:
    PixelTileTarget(PixelBuffer& buffer, const SpritePixels& sprites);
    PixelTileTarget(PixelBuffer& buffer, const SpritePixels& sprites, int clipX, int clipY,
                    int clipWidth, int clipHeight);
    void DrawTile(int x, int y, int tileset, TileId tile) override;
    void GetClipBox(int& x, int& y, int& width, int& height) const override;

private:
    PixelBuffer& buffer;
    const SpritePixels& sprites;
    // The clip box in buffer pixels.
    int left, top, right, bottom;
};

// Draws the cells of the map that the target's clip box needs (with margins
// for tall sprites and coast pieces), column by column, top to bottom, each
// cell's display tile (and coast) before its unit.
void DrawMapCells(TileTarget& target, const Map& map);

// One tile; with coast set and the tile plain Sea, the coast pieces that its
// land neighbours call for. The neighbours come from `source`, whose cell
// (0, 0) lies at map cell (sourceX, sourceY).
void DrawMapTile(TileTarget& target, int x, int y, int tileset, TileId tile, bool coast,
                 const Map& source, int sourceX = 0, int sourceY = 0);

// At most this many coast pieces lie over one Sea cell: a side piece for each
// land side and an inner corner for each pair of them.
constexpr int MaxCoastPieces = 8;

// The coast pieces drawn over plain Sea at cell (x, y) of source, bottom one
// first; returns how many.
int GetCoastPieces(const Map& source, int x, int y, int pieces[MaxCoastPieces]);
