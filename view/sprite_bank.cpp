/*
 * Builds a masked bitmap for each sheet, held selected in its own memory DC, and blits sprites out
 * of them. Entries are laid out family by family, with one per tileset, so an entry is family ×
 * Tilesets + its art tileset. The constructor reads the sheets in that same order.
 */
#include "view/sprite_bank.h"

#include "render/art_catalog.h"

#include <wx/image.h>

namespace {

// A sheet as a masked image: its transparent pixels become the mask.
wxImage ToMaskedImage(const SheetPixels& sheet)
{
    // The alpha byte of each ARGB pixel goes to the alpha channel and the colour bytes to the RGB
    // data, and the mask is then made from that alpha.
    wxImage image(sheet.width, sheet.height, false);
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (const uint32_t pixel : sheet.argb) {
        *rgb++ = static_cast<unsigned char>(pixel >> 16);
        *rgb++ = static_cast<unsigned char>(pixel >> 8);
        *rgb++ = static_cast<unsigned char>(pixel);
        *alpha++ = static_cast<unsigned char>(pixel >> 24);
    }
    image.ConvertAlphaToMask();
    return image;
}

} // namespace

SpriteBank::SpriteBank() : pixels(DecodeMaskedSheets())
{
    for (int entry = 0; entry < Entries; ++entry) {
        bitmaps[entry] =
            wxBitmap(ToMaskedImage(pixels.GetSheet(entry / Tilesets, entry % Tilesets)));
        dcs[entry] = std::make_unique<wxMemoryDC>();
        // Each DC keeps its bitmap selected for the bank's lifetime, so a blit needs no selecting.
        dcs[entry]->SelectObject(bitmaps[entry]);
    }
}

void SpriteBank::DrawTile(wxDC& dc, int x, int y, int tileset, TileId tile) const
{
    SpriteSource source;
    if (!GetSpriteSource(tile, source))
        return;
    const int entry = source.family * Tilesets + ArtTileset(tileset);
    const wxBitmap& sheet = bitmaps[entry];
    int destX = x, destY = y + source.offsetY;
    // ClipToSheet may move the destination, and a false return draws nothing.
    if (!ClipToSheet(source, sheet.GetWidth(), sheet.GetHeight(), destX, destY))
        return;
    // The final true blits through the sheet's mask, so transparent sprite pixels leave the target
    // as it was.
    dc.Blit(destX, destY, source.width, source.height, dcs[entry].get(), source.x, source.y, wxCOPY,
            true);
}

wxMemoryDC& SpriteBank::GetSheetDC(SheetFamily family, int tileset) const
{
    const int entry = static_cast<int>(family) * Tilesets + ArtTileset(tileset);
    // at throws std::out_of_range for an entry past the table.
    return *dcs.at(entry);
}
