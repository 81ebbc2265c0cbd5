#pragma once

#include "model/tile_id.h"
#include "view/view_host.h"

#include <wx/notebook.h>

#include <functional>

class SpriteBank;
class TilePalette;

// The notebook of tile palettes beside the map view, Terrain, Unit and Extra,
// each filled with the tiles it offers. The tile the drawing tools put down is
// the one chosen on the page in front.
class PaletteBook : public wxNotebook
{
public:
    PaletteBook(wxWindow* parent, const SpriteBank& bank, wxWindowID id);

    // Page 0 terrain, 1 unit, 2 extra; null for another.
    TilePalette* GetPalette(int page) const;
    TileId GetCurrentTile() const;
    void ShowNextPage();
    // Chooses a tile on a page, and brings the page to the front where show is set.
    void ChooseTile(PalettePage page, TileId tile, bool show);
    void SetTileset(int tileset);
    // What runs when the user chooses a tile on any page.
    void SetOnChosen(const std::function<void()>& handler);

private:
    TilePalette* palettes[3] = {nullptr, nullptr, nullptr};
};
