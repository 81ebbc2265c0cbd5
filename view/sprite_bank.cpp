#include "view/sprite_bank.h"

#include "view/art_catalog.h"

SpriteBank::SpriteBank() : pixels(std::vector<wxImage>())
{
    const std::vector<wxImage> sheets = DecodeMaskedSheets();
    for (int entry = 0; entry < Entries; ++entry) {
        bitmaps[entry] = wxBitmap(sheets[entry]);
        dcs[entry] = std::make_unique<wxMemoryDC>();
        dcs[entry]->SelectObject(bitmaps[entry]);
    }
    pixels = SpritePixels(sheets);
}

void SpriteBank::DrawTile(wxDC& dc, int x, int y, int tileset, TileId tile) const
{
    SpriteSource source;
    if (!GetSpriteSource(tile, source))
        return;
    const int entry = source.family * Tilesets + ArtTileset(tileset);
    const wxBitmap& sheet = bitmaps[entry];
    int destX = x, destY = y + source.offsetY;
    if (!ClipToSheet(source, sheet.GetWidth(), sheet.GetHeight(), destX, destY))
        return;
    dc.Blit(destX, destY, source.width, source.height, dcs[entry].get(), source.x, source.y, wxCOPY,
            true);
}

wxMemoryDC& SpriteBank::GetSheetDC(SheetFamily family, int tileset) const
{
    const int entry = static_cast<int>(family) * Tilesets + ArtTileset(tileset);
    return *dcs.at(entry);
}
