#pragma once

#include "model/tile_id.h"

#include <wx/dcmemory.h>
#include <wx/window.h>

#include <array>
#include <functional>

class SpriteBank;

// One page of tiles to draw with: up to 63 tiles on a grid of 7 columns by
// 9 rows, the chosen one framed by a raised highlight. The unit page's top
// row of cities recolours its units to that army. A press on a cell tells
// whoever listens that a tile was chosen.
class TilePalette : public wxWindow
{
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 9;

    TilePalette(wxWindow* parent, const SpriteBank& bank, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style, const wxString& name);

    // The tileset the tiles are drawn in.
    void SetTileset(int newTileset);
    void SetOnChosen(std::function<void()> handler) { onChosen = std::move(handler); }

    bool SetCell(int column, int row, TileId tile);
    // The chosen cell's tile; the eraser is reported as NoUnit.
    TileId GetCurrentTile() const;
    bool SelectCell(int column, int row);
    bool SelectTile(TileId tile);
    void SetArmy(int army);

    int GetChosenColumn() const { return chosenColumn; }
    int GetChosenRow() const { return chosenRow; }
    TileId GetCell(int column, int row) const { return tiles[column * Rows + row]; }
    bool IsPresent(int column, int row) const { return present[column * Rows + row]; }

    // Draws the page: the chosen cell's highlight, then each tile with its edge,
    // and on the unit page a bar under the active army's button.
    void Draw(wxDC& dc);
    // The army the unit page draws with; -1 on a page without units.
    int GetArmy() const;

private:
    void OnPaint(wxPaintEvent& event);
    // The tile under the pointer names itself in the tooltip.
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void RefreshHighlight();

    std::array<TileId, Columns * Rows> tiles{};
    std::array<bool, Columns * Rows> present{};
    int chosenColumn = 0;
    int chosenRow = 0;
    int tipCell = -1; // the cell the tooltip names
    const SpriteBank& bank;
    int tileset = 0;
    std::function<void()> onChosen;
    wxBitmap highlightBitmap;
    wxMemoryDC highlight;

    wxDECLARE_EVENT_TABLE();
};

// Fills the three pages with the tiles they offer.
void FillTerrainPalette(TilePalette& palette);
void FillUnitPalette(TilePalette& palette);
void FillExtraPalette(TilePalette& palette);
