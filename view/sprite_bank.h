#pragma once

#include "model/tile_id.h"
#include "render/art_catalog.h"
#include "render/sprite_pixels.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <array>
#include <memory>

// Every picture a map is drawn with: the terrain, property, unit and extra
// sheets and the cursor sheets of the six tilesets, each as a masked bitmap
// held in its own memory DC (for blits onto windows) and decoded once into
// pixels (for composing in software). Built once, with the map view.
class SpriteBank
{
public:
    SpriteBank();
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    // Draws a tile's sprite with its cell's top-left corner at (x, y); tall
    // sprites reach 16 pixels up into the cell above. Tiles that are not
    // drawable draw nothing; a tileset outside 0..5 draws as Normal.
    void DrawTile(wxDC& dc, int x, int y, int tileset, TileId tile) const;

    // The memory DC of a sheet, as a source of masked blits (the cursor).
    wxMemoryDC& GetSheetDC(SheetFamily family, int tileset) const;

    const SpritePixels& GetPixels() const { return pixels; }

private:
    static constexpr int Entries = 30;

    std::array<wxBitmap, Entries> bitmaps;
    std::array<std::unique_ptr<wxMemoryDC>, Entries> dcs;
    SpritePixels pixels;
};
