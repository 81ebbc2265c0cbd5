#pragma once

#include "render/map_painter.h"

class SpriteBank;
class wxDC;

// Draws through the sprite bank's masked blits, in the DC's logical
// coordinates (map pixels once a scrolled window has prepared it).
class DcTileTarget : public TileTarget
{
public:
    DcTileTarget(wxDC& dc, const SpriteBank& bank) : dc(dc), bank(bank) {}
    void DrawTile(int x, int y, int tileset, TileId tile) override;
    void GetClipBox(int& x, int& y, int& width, int& height) const override;

private:
    wxDC& dc;
    const SpriteBank& bank;
};
