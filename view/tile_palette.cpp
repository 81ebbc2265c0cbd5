/*
 * A window that shows a page of tiles on a fixed grid and lets the user pick one. The tiles and
 * present arrays hold the cells in column-major order, at index column * Rows + row. The Fill
 * functions place tiles with SetCell, which also picks the first chosen cell. Painting draws the
 * highlight, then grey edges, then the active army's bar, then the sprites. Mouse motion keeps a
 * tooltip naming the cell under the pointer. A left press either selects the cell or, on a unit
 * page, switches the army, and then calls onChosen.
 */
#include "view/tile_palette.h"

#include "model/cell_size.h"
#include "model/map.h"
#include "model/tile_names.h"
#include "render/map_painter.h"
#include "view/dc_tile_target.h"
#include "view/sprite_bank.h"
#include "view/tile_name_text.h"

#include "art/palette_highlight.xpm"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(TilePalette, wxWindow)
    EVT_PAINT(TilePalette::OnPaint)
    EVT_LEFT_DOWN(TilePalette::OnLeftDown)
    EVT_MOTION(TilePalette::OnMotion)
wxEND_EVENT_TABLE()

namespace {

// Sprite corners lie CellPitch pixels apart, so the CellPitch - SpriteSize pixels after each
// sprite are a gap that belongs to no cell.
constexpr int CellPitch = 31;
constexpr int SpriteSize = CellSize;
constexpr int HighlightSize = 23;
const wxColour TileEdgeColour(128, 128, 128);
const wxColour ActiveArmyColour(0, 0, 0);

wxPoint SpriteCorner(int column, int row)
{
    // The grid starts 5 pixels from the left and 12 from the top. Column 1, row 2 has its corner
    // at (36, 74).
    return wxPoint(5 + CellPitch * column, 12 + CellPitch * row);
}

wxRect HighlightRect(int column, int row)
{
    // The frame sits 4 pixels left of and 4 pixels above its sprite's corner (5 - 1 and 12 - 8).
    return wxRect(1 + CellPitch * column, 8 + CellPitch * row, HighlightSize, HighlightSize);
}

bool InGrid(int column, int row)
{
    return column >= 0 && column < TilePalette::Columns && row >= 0 && row < TilePalette::Rows;
}

// The cell under a window pixel. The margins left of column 0 and above row 0
// belong to that column and row; the gaps between sprites belong to no cell.
// A pixel left of or above the window (only a synthetic or captured event
// has one) is outside every cell, not in the margin.
bool CellUnder(const wxPoint& pixel, int& column, int& row)
{
    // Integer division truncates toward zero, so a pixel x from 0 to 4 gives a negative a with a /
    // CellPitch equal to 0, and lands in column 0 as margin. Without this test, x = -1 would land
    // in column 0 as well.
    if (pixel.x < 0 || pixel.y < 0)
        return false;
    const int a = pixel.x - 5;
    const int b = pixel.y - 12;
    // This is the remainder of a by CellPitch. For a = 36 the remainder is 5, which is inside
    // column 1 when 5 is less than SpriteSize. A remainder of SpriteSize or more is a gap.
    if (a - CellPitch * (a / CellPitch) >= SpriteSize ||
        b - CellPitch * (b / CellPitch) >= SpriteSize)
        return false;
    column = a / CellPitch;
    row = b / CellPitch;
    // Pixels past the last column or row are rejected here, although column and row have already
    // been written.
    return InGrid(column, row);
}

} // namespace

// The palette keeps only a reference to bank, so the bank must outlive it.
TilePalette::TilePalette(wxWindow* parent, const SpriteBank& bank, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name), bank(bank),
      highlightBitmap(palette_highlight_xpm)
{
    // Every cell starts as an absent Plain tile; only SetCell makes a cell present.
    tiles.fill(TileId(Tiles::Plain));
    present.fill(false);
    // The bitmap stays selected in the memory DC for the palette's whole life, so that Draw can
    // blit from it.
    highlight.SelectObject(highlightBitmap);
}

void TilePalette::SetTileset(int newTileset)
{
    // Passing the current tileset again causes no repaint.
    if (newTileset == tileset)
        return;
    tileset = newTileset;
    Refresh();
}

bool TilePalette::SetCell(int column, int row, TileId tile)
{
    // An out-of-grid cell is rejected with no change. SetCell never repaints; the Fill functions
    // run before the first paint.
    if (!InGrid(column, row))
        return false;
    tiles[column * Rows + row] = tile;
    present[column * Rows + row] = true;
    // The chosen cell starts at (0, 0). Until a present cell is chosen, each new cell takes the
    // choice, so the first tile placed becomes the chosen one.
    if (!IsPresent(chosenColumn, chosenRow)) {
        chosenColumn = column;
        chosenRow = row;
    }
    return true;
}

TileId TilePalette::GetCurrentTile() const
{
    const TileId tile = GetCell(chosenColumn, chosenRow);
    // The eraser cell is reported as NoUnit; SelectTile maps NoUnit back to the eraser.
    return tile == UnitEraser ? NoUnit : tile;
}

bool TilePalette::SelectCell(int column, int row)
{
    if (!InGrid(column, row) || !IsPresent(column, row))
        return false;
    // The first call invalidates the frame at the old cell and the second at the new one, so the
    // old frame is erased and the new one drawn.
    RefreshHighlight();
    chosenColumn = column;
    chosenRow = row;
    RefreshHighlight();
    return true;
}

bool TilePalette::SelectTile(TileId tile)
{
    if (tile == NoUnit)
        tile = UnitEraser;
    // Unit cells carry the page's army as owner, so the army is switched first; otherwise a unit
    // of another army could never match a cell.
    if (tile.IsUnit())
        SetArmy(tile.GetOwner());
    // Terrain and extra tiles are reduced to their kind before they are compared with the cells.
    if (tile.IsTerrain() || tile.IsExtra())
        tile = tile.GetKind();

    // The first present match in column-major order is selected. If nothing matches, false is
    // returned and the selection stays as it was.
    for (int column = 0; column < Columns; ++column)
        for (int row = 0; row < Rows; ++row)
            if (IsPresent(column, row) && GetCell(column, row) == tile)
                return SelectCell(column, row);
    return false;
}

void TilePalette::SetArmy(int army)
{
    for (TileId& tile : tiles)
        if (tile.IsUnit())
            tile.SetOwner(army);
    // OnMotion skips work while the pointer stays on tipCell. Resetting it makes the next motion
    // rebuild the tooltip, even over the same cell.
    tipCell = -1; // the tip names the old army's unit
    Refresh();
}

void TilePalette::RefreshHighlight()
{
    RefreshRect(HighlightRect(chosenColumn, chosenRow));
}

void TilePalette::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void TilePalette::Draw(wxDC& dc)
{
    DrawInWholePixels(dc); // sharp on a screen scaled twice
    const wxRect frame = HighlightRect(chosenColumn, chosenRow);
    // The highlight is blitted first, so the edges and sprites are drawn over it.
    dc.Blit(frame.x, frame.y, frame.width, frame.height, &highlight, 0, 0, wxCOPY, false);

    // Each tile sits in a grey edge, so that light tiles (snow) stand out from the page's
    // background; tall sprites are drawn over the top of it.
    dc.SetPen(wxPen(TileEdgeColour));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int column = 0; column < Columns; ++column) {
        for (int row = 0; row < Rows; ++row) {
            if (IsPresent(column, row)) {
                const wxPoint corner = SpriteCorner(column, row);
                // Each edge lies one pixel outside the sprite on every side.
                dc.DrawRectangle(corner.x - 1, corner.y - 1, SpriteSize + 2, SpriteSize + 2);
            }
        }
    }

    // The army buttons are the top row's properties; the active one is underlined.
    const int army = GetArmy();
    // On a page without units the army is -1, and no bar is drawn.
    for (int column = 0; army >= 0 && column < Columns; ++column) {
        const TileId button = GetCell(column, 0);
        if (IsPresent(column, 0) && button.IsProperty() && button.GetOwner() == army) {
            const wxPoint corner = SpriteCorner(column, 0);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(ActiveArmyColour));
            // The bar is 2 pixels tall, 3 pixels below the sprite's bottom, and as wide as the
            // edge.
            dc.DrawRectangle(corner.x - 1, corner.y + SpriteSize + 3, SpriteSize + 2, 2);
        }
    }

    DcTileTarget target(dc, bank);
    for (int column = 0; column < Columns; ++column) {
        for (int row = 0; row < Rows; ++row) {
            if (!IsPresent(column, row))
                continue;
            const wxPoint corner = SpriteCorner(column, row);
            target.DrawTile(corner.x, corner.y, tileset, GetCell(column, row));
        }
    }
}

int TilePalette::GetArmy() const
{
    // SetArmy gives every unit cell the same owner, so the first present unit found is enough.
    for (int i = 0; i < Columns * Rows; ++i)
        if (present[i] && tiles[i].IsUnit())
            return tiles[i].GetOwner();
    return -1;
}

void TilePalette::OnMotion(wxMouseEvent& event)
{
    // Skip lets the event reach the window's other handlers as well.
    event.Skip();
    int column = 0, row = 0;
    // The cell index is -1 over a gap, an absent cell or outside the grid.
    const int cell = CellUnder(event.GetPosition(), column, row) && IsPresent(column, row)
                         ? column * Rows + row
                         : -1;
    // The tooltip is rebuilt only when the pointer crosses into a different cell.
    if (cell == tipCell)
        return;
    tipCell = cell;
    if (cell < 0)
        UnsetToolTip();
    else
        SetToolTip(TranslatedTileName(TileNameAndNumber(GetCell(column, row))));
}

void TilePalette::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    int column = 0, row = 0;
    // A press over a gap or outside the grid is ignored, and onChosen is not called.
    if (!CellUnder(event.GetPosition(), column, row))
        return;

    const TileId pressed = GetCell(column, row);
    // A present property pressed while the current tile is on the unit layer acts as an army
    // button. Any other press selects the cell, and SelectCell refuses absent cells.
    if (GetCurrentTile().IsUnitLayer() && IsPresent(column, row) && pressed.IsProperty())
        SetArmy(pressed.GetOwner());
    else
        SelectCell(column, row);

    // onChosen also fires after a press on an absent cell, whose selection was refused.
    if (onChosen)
        onChosen();
}

void FillTerrainPalette(TilePalette& palette)
{
    // Rows 0 and 1 hold six tiles each, given by tile number; row 2 stays empty. Cell (0, 0) is
    // placed first and so becomes the chosen cell.
    const int rowZero[] = {0, 167, 90, 150, 1, 2};
    const int rowOne[] = {60, 30, 39, 3, 16, 226};
    for (int column = 0; column < 6; ++column)
        palette.SetCell(column, 0, rowZero[column]);
    for (int column = 0; column < 6; ++column)
        palette.SetCell(column, 1, rowOne[column]);
    // One row of properties per owner, HQ to Lab; the neutral row starts with the silo.
    for (int owner = 0; owner <= 5; ++owner)
        for (int column = 0; column < TilePalette::Columns; ++column)
            palette.SetCell(column, 3 + owner, Tiles::Property(owner, column));
}

void FillUnitPalette(TilePalette& palette)
{
    // The eraser goes in first so that it starts as the chosen cell.
    palette.SetCell(4, 2, UnitEraser);
    // The army buttons: each army's City.
    for (int army = 0; army <= 4; ++army)
        palette.SetCell(army, 0, 301 + 10 * army);

    // A Skip leaves its cell absent. The Skip at units[0][4] keeps the eraser's cell (4, 2) from
    // being overwritten.
    constexpr int Skip = -1;
    const int units[5][6] = {
        {500, 520, 522, 512, Skip, Skip}, {502, 521, 501, 509, 510, Skip},
        {503, 523, 511, 524, 504, Skip},  {526, 506, 505, 525, 531, 532},
        {529, 508, 527, 528, 507, 530},
    };
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column)
            if (units[row][column] != Skip)
                palette.SetCell(column, 2 + row, units[row][column]);
}

void FillExtraPalette(TilePalette& palette)
{
    // Rows 0, 1 and 3 each get five tiles in columns 0 to 4; row 2 and the other cells stay
    // absent.
    const struct
    {
        int row;
        int tiles[5];
    } rows[] = {
        {0, {901, 900, 920, 921, 902}},
        {1, {924, 904, 925, 923, 926}},
        {3, {946, 986, 1046, 966, 1026}},
    };
    for (const auto& line : rows)
        for (int column = 0; column < 5; ++column)
            palette.SetCell(column, line.row, line.tiles[column]);
}
