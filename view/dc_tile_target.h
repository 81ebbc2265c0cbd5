#pragma once

#include "render/map_painter.h"

class SpriteBank;
class wxDC;

// Makes a DC scale pictures by repeating pixels, never by blending them: a
// zoomed view, and any picture on a screen scaled twice (GDK_SCALE=2), keep
// their hard pixel edges.
void DrawInWholePixels(wxDC& dc);

// Draws through the sprite bank's masked blits, in the DC's logical
// coordinates (map pixels once a scrolled window has prepared it), in whole
// pixels.
class DcTileTarget : public TileTarget
{
public:
    DcTileTarget(wxDC& dc, const SpriteBank& bank) : dc(dc), bank(bank) { DrawInWholePixels(dc); }
    void DrawTile(int x, int y, int tileset, TileId tile) override;
    void GetClipBox(int& x, int& y, int& width, int& height) const override;

private:
    wxDC& dc;
    const SpriteBank& bank;
};
