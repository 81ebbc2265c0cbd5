/*
 * Adapts a wxDC to the painter's tile target: tiles are blitted through the sprite bank, and the
 * clip box is read from the DC.
 */
#include "view/dc_tile_target.h"

#include "view/sprite_bank.h"

#include <wx/dc.h>
#include <wx/graphics.h>

void DrawInWholePixels(wxDC& dc)
{
    // A DC without a graphics context is left as it is.
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->SetInterpolationQuality(wxINTERPOLATION_NONE);
}

void DcTileTarget::DrawTile(int x, int y, int tileset, TileId tile)
{
    bank.DrawTile(dc, x, y, tileset, tile);
}

void DcTileTarget::GetClipBox(int& x, int& y, int& width, int& height) const
{
    wxCoord cx = 0, cy = 0, cw = 0, ch = 0;
    dc.GetClippingBox(&cx, &cy, &cw, &ch);
    x = cx;
    y = cy;
    width = cw;
    height = ch;
}
