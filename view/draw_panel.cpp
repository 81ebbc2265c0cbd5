#include "view/draw_panel.h"

#include "edit/cell_shapes.h"
#include "model/cell_size.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "view/dc_tile_target.h"
#include "view/sprite_bank.h"
#include "view/view_host.h"

#include <wx/dcclient.h>
#include <wx/rawbmp.h>
#include <wx/utils.h>

#include <cairo.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(DrawPanel, wxScrolledWindow)
    EVT_PAINT(DrawPanel::OnPaint)
    EVT_MOUSE_EVENTS(DrawPanel::OnMouse)
    EVT_KILL_FOCUS(DrawPanel::OnFocusLost)
wxEND_EVENT_TABLE()

DrawPanel::DrawPanel(wxWindow* parent, ViewHost* host, MapDocument& document, SpriteBank& bank,
                     wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name), host(host), document(document),
      bank(bank), driver(document, document.GetSelection())
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (TheEditorConfig().drawCursor) {
        // The drawn cursor replaces the system pointer over the view.
        wxImage blank(1, 1);
        blank.SetRGB(0, 0, 1, 2, 3);
        blank.SetMaskColour(1, 2, 3);
        SetCursor(wxCursor(blank));
    }
    document.AddObserver(this);
    document.SetDisplay(this);
}

DrawPanel::~DrawPanel()
{
    document.RemoveObserver(this);
    document.SetDisplay(nullptr);
}

void DrawPanel::SetTool(EditTool tool)
{
    driver.SelectTool(tool);
    document.EndSelection(SelectionEnd::Commit, wxGetKeyState(WXK_SHIFT));
}

Cell DrawPanel::GetFirstShownCell() const
{
    int mapX = 0, mapY = 0;
    CalcUnscrolledPosition(0, 0, &mapX, &mapY);
    return {mapX / CellSize, mapY / CellSize};
}

void DrawPanel::CellsChanged(int x, int y, int width, int height)
{
    int windowX = 0, windowY = 0;
    CalcScrolledPosition(x * CellSize, y * CellSize, &windowX, &windowY);
    // A large fill asks for many areas out of view; they cost nothing here.
    const wxRect area = wxRect(windowX, windowY, width * CellSize, height * CellSize)
                            .Intersect(wxRect(GetClientSize()));
    if (!area.IsEmpty())
        RefreshRect(area, false);
}

void DrawPanel::MapReplaced()
{
    Refresh(false);
}

void DrawPanel::Refresh(bool eraseBackground, const wxRect* rect)
{
    if (rect) {
        int mapX = 0, mapY = 0;
        CalcUnscrolledPosition(rect->x, rect->y, &mapX, &mapY);
        composedValid.Subtract(wxRect(mapX, mapY, rect->width, rect->height));
    } else {
        composedValid.Clear();
    }
    wxScrolledWindow::Refresh(eraseBackground, rect);
}

void DrawPanel::FollowScroll()
{
    int mapX = 0, mapY = 0;
    CalcUnscrolledPosition(0, 0, &mapX, &mapY);
    const wxSize client = GetClientSize();
    if (composed.originX == mapX && composed.originY == mapY && composed.width == client.x &&
        composed.height == client.y)
        return;

    PixelBuffer moved;
    moved.Reset(mapX, mapY, client.x, client.y, OutsideMapColour);
    const wxRect area(mapX, mapY, client.x, client.y);
    wxRegion kept(composedValid);
    kept.Intersect(area);
    for (wxRegionIterator it(kept); it; ++it) {
        const wxRect r = it.GetRect();
        for (int y = r.y; y < r.y + r.height; ++y) {
            const uint32_t* from = composed.rgb.data() +
                                   static_cast<std::size_t>(y - composed.originY) * composed.width +
                                   (r.x - composed.originX);
            uint32_t* to = moved.rgb.data() +
                           static_cast<std::size_t>(y - moved.originY) * moved.width +
                           (r.x - moved.originX);
            std::copy(from, from + r.width, to);
        }
    }
    composed.originX = moved.originX;
    composed.originY = moved.originY;
    composed.width = moved.width;
    composed.height = moved.height;
    composed.rgb.swap(moved.rgb);
    composedValid = kept;
}

void DrawPanel::ComposeMissing(const wxRect& mapRect)
{
    wxRegion missing(mapRect);
    missing.Subtract(composedValid);
    const Map& map = document.GetMap();
    for (wxRegionIterator it(missing); it; ++it) {
        const wxRect r = it.GetRect();
        if (r.width <= 0 || r.height <= 0)
            continue;
        // Cells overlap their neighbours (tall sprites, coasts), so the part
        // is cleared and drawn whole.
        for (int y = r.y; y < r.y + r.height; ++y) {
            uint32_t* row = composed.rgb.data() +
                            static_cast<std::size_t>(y - composed.originY) * composed.width +
                            (r.x - composed.originX);
            std::fill(row, row + r.width, OutsideMapColour);
        }
        PixelTileTarget target(composed, bank.GetPixels(), r.x, r.y, r.width, r.height);
        DrawMapCells(target, map);
        ComposeSelection(r);
        composedArea += static_cast<long>(r.width) * r.height;
    }
    composedValid.Union(mapRect);
}

void DrawPanel::ComposeSelection(const wxRect& r)
{
    const Selection& selection = document.GetSelection();
    if (!selection.IsActive())
        return;
    const Map& buffer = selection.GetBuffer();
    const int tileset = document.GetMap().GetTileset();
    const int sx = selection.GetX(), sy = selection.GetY();
    // Only the buffer cells whose corner lies within a cell of the rectangle:
    // the paint never walks the whole of a large selection.
    const int firstI = std::max(0, CellOfPixel(r.x - CellSize) - sx);
    const int firstJ = std::max(0, CellOfPixel(r.y - CellSize) - sy);
    const int endI = std::min(selection.GetWidth(), CellOfPixel(r.x + r.width + CellSize) - sx + 1);
    const int endJ =
        std::min(selection.GetHeight(), CellOfPixel(r.y + r.height + CellSize) - sy + 1);
    const wxRect grown(r.x - CellSize, r.y - CellSize, r.width + 2 * CellSize,
                       r.height + 2 * CellSize);
    PixelTileTarget target(composed, bank.GetPixels(), r.x, r.y, r.width, r.height);
    for (int i = firstI; i < endI; ++i) {
        for (int j = firstJ; j < endJ; ++j) {
            const int px = (sx + i) * CellSize, py = (sy + j) * CellSize;
            if (!grown.Contains(px, py))
                continue;
            ::DrawMapTile(target, px, py, tileset, buffer.GetDisplay(i, j), true, buffer, sx, sy);
            ::DrawMapTile(target, px, py, tileset, buffer.GetUnit(i, j), false, buffer, sx, sy);
        }
    }
    // The dotted frame, one pixel wide, every other pixel black.
    const wxRect frame(sx * CellSize, sy * CellSize, selection.GetWidth() * CellSize,
                       selection.GetHeight() * CellSize);
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) || !r.Contains(x, y))
            return;
        composed.rgb[static_cast<std::size_t>(y - composed.originY) * composed.width +
                     (x - composed.originX)] = 0;
    };
    for (int x = frame.x; x < frame.x + frame.width; ++x) {
        dot(x, frame.y);
        dot(x, frame.y + frame.height - 1);
    }
    for (int y = frame.y; y < frame.y + frame.height; ++y) {
        dot(frame.x, y);
        dot(frame.x + frame.width - 1, y);
    }
}

void DrawPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // From here on the DC (and its cairo context) draws in map pixels.
    DoPrepareDC(dc);
    auto* cairo = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    FollowScroll();
    const wxRect client(wxPoint(0, 0), GetClientSize());
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
        const wxRect rect = it.GetRect().Intersect(client);
        if (rect.IsEmpty())
            continue;
        paintedArea += static_cast<long>(rect.width) * rect.height;
        int mapX = 0, mapY = 0;
        CalcUnscrolledPosition(rect.x, rect.y, &mapX, &mapY);
        const wxRect mapRect(mapX, mapY, rect.width, rect.height);
        ComposeMissing(mapRect);
        if (cairo)
            PutComposed(cairo, mapRect);
        else
            dc.DrawBitmap(ComposedBitmap(mapRect), mapX, mapY, false);
    }
}

void DrawPanel::PutComposed(cairo_t* cairo, const wxRect& mapRect)
{
    // The buffer's 0x00RRGGBB words are cairo's RGB24 pixels as they stand; the
    // prepared context maps map pixels to the window.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(composed.rgb.data()), CAIRO_FORMAT_RGB24, composed.width,
        composed.height, composed.width * 4);
    cairo_save(cairo);
    cairo_set_source_surface(cairo, surface, composed.originX, composed.originY);
    cairo_rectangle(cairo, mapRect.x, mapRect.y, mapRect.width, mapRect.height);
    cairo_fill(cairo);
    cairo_restore(cairo);
    cairo_surface_destroy(surface);
}

const wxBitmap& DrawPanel::ComposedBitmap(const wxRect& mapRect)
{
    if (!composedBitmap.IsOk() || composedBitmap.GetWidth() != mapRect.width ||
        composedBitmap.GetHeight() != mapRect.height)
        composedBitmap.Create(mapRect.width, mapRect.height, 24);
    wxNativePixelData data(composedBitmap);
    if (!data)
        return composedBitmap;
    wxNativePixelData::Iterator row(data);
    for (int y = 0; y < mapRect.height; ++y) {
        const uint32_t* from =
            composed.rgb.data() +
            static_cast<std::size_t>(mapRect.y - composed.originY + y) * composed.width +
            (mapRect.x - composed.originX);
        wxNativePixelData::Iterator pixel = row;
        for (int x = 0; x < mapRect.width; ++x, ++pixel) {
            const uint32_t rgb = *from++;
            pixel.Red() = static_cast<unsigned char>(rgb >> 16);
            pixel.Green() = static_cast<unsigned char>(rgb >> 8);
            pixel.Blue() = static_cast<unsigned char>(rgb);
        }
        row.OffsetY(data, 1);
    }
    return composedBitmap;
}

void DrawPanel::Bell()
{
    wxBell();
}

void DrawPanel::RepaintNow()
{
    Update();
}

void DrawPanel::DrawPreviewTiles(const std::vector<Cell>& cells, TileId tile)
{
    if (cells.empty())
        return;
    wxClientDC dc(this);
    DoPrepareDC(dc); // map pixels from here on
    DcTileTarget target(dc, bank);
    const int tileset = document.GetMap().GetTileset();
    for (const Cell c : cells)
        target.DrawTile(c.x * CellSize, c.y * CellSize, tileset, tile);
}

void DrawPanel::DrawMarquee(int x, int y, int width, int height)
{
    wxClientDC dc(this);
    DoPrepareDC(dc);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawRectangle(x, y, width, height);
}

void DrawPanel::EraseDrawnCursor()
{
    int mapX = 0, mapY = 0;
    CalcUnscrolledPosition(lastPointer.x, lastPointer.y, &mapX, &mapY);
    int cx = 0, cy = 0;
    CalcScrolledPosition(CellOfPixel(mapX) * CellSize, CellOfPixel(mapY) * CellSize, &cx, &cy);
    if (cursorSize == 3)
        RefreshRect(wxRect(cx - CellSize, cy - CellSize, 4 * CellSize, 3 * CellSize), false);
    else if (cursorSize == 4)
        RefreshRect(wxRect(cx - CellSize, cy - CellSize, 4 * CellSize, 4 * CellSize), false);
    else
        RefreshRect(wxRect(cx - 1, cy - 1, 3 * CellSize + 1, 2 * CellSize + 1), false);
    Update();
}

void DrawPanel::DrawDrawnCursor(int cellX, int cellY, const wxPoint& pointer, TileId current)
{
    Update();
    cursorSize = current.GetStructureSize();
    const Map& map = document.GetMap();
    const EditTool tool = driver.GetTool();
    wxClientDC dc(this);
    wxMemoryDC& sheet = bank.GetSheetDC(SheetFamily::Cursor, map.GetTileset());
    int cx = 0, cy = 0;
    CalcScrolledPosition(cellX * CellSize, cellY * CellSize, &cx, &cy);
    // The cursor sheet: the pointer arrows in its top row, the cell frames and
    // the structure outlines below.
    if (cursorSize == 3 && tool == EditTool::Pencil)
        dc.Blit(cx - 16, cy - 16, 48, 48, &sheet, 18, 16, wxCOPY, true);
    else if (cursorSize == 4 && tool == EditTool::Pencil)
        dc.Blit(cx - 16, cy - 16, 64, 64, &sheet, 0, 64, wxCOPY, true);
    else
        dc.Blit(cx - 1, cy - 1, 18, 18, &sheet, 0, 16, wxCOPY, true);

    if (current == UnitEraser || current == NoUnit) {
        dc.Blit(pointer.x, pointer.y, 32, 16, &sheet, 48, 0, wxCOPY, true);
    } else if ((tool == EditTool::Pencil && !map.CanPlace(cellX, cellY, current, false)) ||
               (cursorSize > 1 && (IsShapeTool(tool) || tool == EditTool::PaintBucket))) {
        dc.Blit(pointer.x, pointer.y, 32, 16, &sheet, 16, 0, wxCOPY, true);
    } else {
        dc.Blit(pointer.x, pointer.y, 16, 16, &sheet, 0, 0, wxCOPY, true);
    }
}

void DrawPanel::PickTileUnderPointer(int cellX, int cellY, TileId current)
{
    const Map& map = document.GetMap();
    if (current.IsTerrainLayer()) {
        const TileId terrain = map.GetTerrain(cellX, cellY);
        if (terrain.IsTerrain() || terrain.IsProperty())
            host->ChooseTile(PalettePage::Terrain, terrain, true);
        else if (terrain.IsExtra())
            host->ChooseTile(PalettePage::Extra, terrain, true);
    } else {
        host->ChooseTile(PalettePage::Unit, map.GetUnit(cellX, cellY), true);
    }
}

void DrawPanel::ReownCurrentTile(int rotation, TileId current)
{
    const int d = rotation > 0 ? 1 : -1;
    if (current.IsProperty() && current != Tiles::MissileSilo) {
        int owner = current.GetOwner() - d;
        if (owner < Owner::Corvala)
            owner = Owner::Neutral;
        if (owner > Owner::Neutral)
            owner = Owner::Corvala;
        // There is no neutral HQ.
        if (owner == Owner::Neutral && current.IsPropertyKind(PropertyColumn::HQ))
            owner = Owner::Corvala;
        TileId reowned = current;
        if (reowned.SetOwner(owner))
            host->ChooseTile(PalettePage::Terrain, reowned, false);
    } else if (current.IsUnit()) {
        int army = current.GetOwner() - d;
        if (army < Owner::Corvala)
            army = Owner::Umbrix;
        if (army == Owner::Neutral)
            army = Owner::Corvala;
        TileId reowned = current;
        if (reowned.SetOwner(army))
            host->ChooseTile(PalettePage::Unit, reowned, false);
    }
}

void DrawPanel::OnMouse(wxMouseEvent& event)
{
    const TileId current = host->GetCurrentTile();
    const wxPoint pointer = event.GetPosition();
    int mapX = 0, mapY = 0;
    CalcUnscrolledPosition(pointer.x, pointer.y, &mapX, &mapY);
    const int tx = CellOfPixel(mapX), ty = CellOfPixel(mapY);
    const bool leaving = event.Leaving();

    if (leaving)
        host->ClearPointerPosition();
    else
        host->ShowPointerPosition(tx, ty);

    if (event.Entering())
        SetFocus();

    const bool drawCursor = TheEditorConfig().drawCursor;
    const wxSize client = GetClientSize();
    const bool inside =
        pointer.x >= 0 && pointer.y >= 0 && pointer.x < client.x && pointer.y < client.y;
    if (drawCursor && (inside || leaving))
        EraseDrawnCursor();

    PointerEvent pointerEvent;
    pointerEvent.x = mapX;
    pointerEvent.y = mapY;
    CalcUnscrolledPosition(lastPointer.x, lastPointer.y, &pointerEvent.lastX, &pointerEvent.lastY);
    pointerEvent.pressed = event.LeftDown();
    pointerEvent.leftDown = event.LeftIsDown();
    pointerEvent.released = event.LeftUp();
    pointerEvent.leaving = leaving;
    pointerEvent.ctrl = event.ControlDown();
    pointerEvent.shift = event.ShiftDown();
    pointerEvent.tile = current;
    driver.Pointer(pointerEvent);

    if (event.MiddleDown())
        host->ShowNextPalettePage();

    if (event.RightDown())
        PickTileUnderPointer(tx, ty, current);

    const int rotation = event.GetWheelRotation();
    if (rotation != 0)
        ReownCurrentTile(rotation, current);

    if (drawCursor && inside && !leaving)
        DrawDrawnCursor(tx, ty, pointer, current);

    lastPointer = pointer;
    if (rotation == 0)
        event.Skip();
}

void DrawPanel::OnFocusLost(wxFocusEvent& event)
{
    driver.FocusLost();
    event.Skip();
}
