/*
 * Builds the three tile palettes as notebook pages, sizes the notebook to fit the first page, and
 * passes tileset and handler settings on to every page. The current tile comes from whichever page
 * is selected, and tiles can be chosen on a page from outside.
 */
#include "ui/palette_book.h"

#include "ui/command_table.h"
#include "view/tile_palette.h"

namespace {

// A palette page's size.
const wxSize PaletteSize(222, 310);

} // namespace

PaletteBook::PaletteBook(wxWindow* parent, const SpriteBank& bank, wxWindowID id)
    : wxNotebook(parent, id, wxDefaultPosition, wxDefaultSize, 0, "notebook")
{
    // Only the terrain page gets an explicit size. The whole notebook is later sized around it.
    palettes[0] = new TilePalette(this, bank, CommandId::TerrainPalette, wxPoint(0, 0), PaletteSize,
                                  0, "panel");
    palettes[1] = new TilePalette(this, bank, CommandId::UnitPalette, wxDefaultPosition,
                                  wxDefaultSize, 0, "panel");
    palettes[2] = new TilePalette(this, bank, CommandId::ExtraPalette, wxDefaultPosition,
                                  wxDefaultSize, 0, "panel");
    AddPage(palettes[0], _("Terrain"), false);
    AddPage(palettes[1], _("Unit"), false);
    AddPage(palettes[2], _("Extra"), false);
    SetSize(CalcSizeFromPage(palettes[0]->GetSize()));
    // The pages are filled only after they have been added and the notebook has been sized.
    FillTerrainPalette(*palettes[0]);
    FillUnitPalette(*palettes[1]);
    FillExtraPalette(*palettes[2]);
}

TilePalette* PaletteBook::GetPalette(int page) const
{
    return page >= 0 && page < 3 ? palettes[page] : nullptr;
}

TileId PaletteBook::GetCurrentTile() const
{
    const int page = GetSelection();
    // GetSelection gives -1 when no page is selected, and the terrain page answers then.
    return palettes[page < 0 ? 0 : page]->GetCurrentTile();
}

void PaletteBook::ShowNextPage()
{
    const int pages = static_cast<int>(GetPageCount());
    // Wraps around: with three pages, page 2 goes to 0, and no selection (-1) goes to 0.
    if (pages > 0)
        SetSelection((GetSelection() + 1) % pages);
}

void PaletteBook::ChooseTile(PalettePage page, TileId tile, bool show)
{
    const int index = static_cast<int>(page);
    palettes[index]->SelectTile(tile);
    if (show)
        SetSelection(index);
}

void PaletteBook::SetTileset(int tileset)
{
    for (TilePalette* palette : palettes)
        palette->SetTileset(tileset);
}

void PaletteBook::SetOnChosen(const std::function<void()>& handler)
{
    for (TilePalette* palette : palettes)
        palette->SetOnChosen(handler);
}
