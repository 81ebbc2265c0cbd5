#pragma once

#include "edit/edit_target.h"
#include "edit/edit_tool.h"
#include "edit/gesture.h"
#include "edit/selection.h"
#include "model/tile_id.h"
#include "render/map_painter.h"
#include "view/sprite_bank.h"

#include <wx/bitmap.h>
#include <wx/region.h>
#include <wx/scrolwin.h>

#include <functional>
#include <vector>

class ViewHost;
typedef struct _cairo cairo_t;

// The scrolled canvas the map is shown and edited on. It draws the host's map
// (composed in software, one blit per update rectangle), turns mouse events
// into cells, shows the pointer's cell in the status bar, draws the game-style
// cursor when configured, and hands left-button gestures to the current tool,
// which edits through the view (the view is the tools' edit target).
class DrawPanel : public wxScrolledWindow, public EditTarget
{
public:
    DrawPanel(wxWindow* parent, ViewHost* host, wxWindowID id, const wxPoint& pos,
              const wxSize& size, long style, const wxString& name);

    void SelectTool(EditTool tool);
    EditTool GetTool() const { return tool; }

    // Draws the cells of the map that the DC's clipping box needs.
    bool DrawMap(wxDC& dc);
    void DrawMapTile(wxDC& dc, int x, int y, int tileset, TileId tile, bool coast, bool fromBuffer);

    // Ends a selection: committed (dropped into the map), removed, or simply
    // forgotten. False while no selection exists.
    bool EndSelection(bool commit, bool remove);
    bool HasSelection() const { return selection.IsActive(); }
    const Selection& GetSelection() const { return selection; }
    // The Edit menu's selection and clipboard commands, by command identifier.
    void SelectionCommand(int id);
    // Cut and Copy put the selection on the clipboard; false without a selection
    // or a clipboard.
    bool CopySelection(int id);
    // Paste, Paste Terrain and Paste Units; false when the clipboard holds no map part.
    bool PasteSelection(int id);
    void SelectAll();

    const SpriteBank& GetBank() const { return bank; }
    bool IsDragging() const { return gesture.dragging; }
    const CellSet& GetAffectedCells() const { return gesture.affectedCells; }
    // The palette's current tile.
    TileId GetCurrentTile() const;

    // EditTarget
    Map& GetMap() override;
    void PushUndo() override;
    void RefreshMapArea(int x, int y, int width, int height) override;
    void Bell() override;
    void RepaintNow() override;
    void DrawPreviewTiles(const std::vector<Cell>& cells, TileId tile) override;
    void DrawMarquee(int x, int y, int width, int height) override;

    // What the paints since the last reset put on the window and what they had
    // to compose anew, in pixels.
    long GetPaintedArea() const { return paintedArea; }
    long GetComposedArea() const { return composedArea; }
    // The picture kept of the area in view.
    const PixelBuffer& GetComposed() const { return composed; }
    void ResetPaintCounts()
    {
        paintedArea = 0;
        composedArea = 0;
    }

    // The zoom in percent (one of 50, 100, 200, 300, 400) and the grid; the
    // caller sizes and scrolls the view for the new zoom.
    void SetZoom(int percent);
    int GetZoom() const { return zoom; }
    void ShowGrid(bool show);
    bool IsGridShown() const { return showGrid; }
    // What the view shows on a rectangle of view pixels (window pixels before
    // scrolling) within the window: the zoomed picture with the grid.
    void ComposeView(const wxRect& viewRect, PixelBuffer& out);
    // A window pixel's map pixel, and a map pixel's window pixel.
    wxPoint WindowToMap(const wxPoint& window) const;
    wxPoint MapToWindow(const wxPoint& map) const;
    // The map pixels in view.
    wxRect GetVisibleMapRect() const;

    // Who else shows the map: told of each refresh (a rectangle of map pixels,
    // null for all) and of each move of the area in view.
    void SetWatchers(std::function<void(const wxRect*)> refreshed, std::function<void()> moved)
    {
        onRefresh = std::move(refreshed);
        onMove = std::move(moved);
    }

    // Every refresh also marks that part of the kept picture as out of date.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnFocusLost(wxFocusEvent& event);
    // Single letters choose the drawing tools.
    void OnKeyDown(wxKeyEvent& event);

    // Moves the kept picture to the area now in view, keeping what both share.
    void FollowScroll();
    // Composes what the kept picture lacks of a rectangle of map pixels.
    void ComposeMissing(const wxRect& mapRect);
    // Puts a buffer's rectangle on the window, in the prepared context's units:
    // straight from memory through the toolkit's cairo context where there is
    // one, else through a bitmap.
    void PutPixels(wxDC& dc, cairo_t* cairo, const PixelBuffer& pixels, const wxRect& rect);
    const wxBitmap& PixelsBitmap(const PixelBuffer& pixels, const wxRect& rect);

    // Draws the floating selection and its dotted frame into the kept picture.
    void ComposeSelection(const wxRect& mapRect);
    // Redraws the cells of a cancelled gesture's preview; no bell.
    void RefreshAffectedCells();
    void EraseDrawnCursor();
    void DrawDrawnCursor(int cellX, int cellY, const wxPoint& pointer, TileId current);
    void PickTileUnderPointer(int cellX, int cellY, TileId current);
    void ReownCurrentTile(int rotation, TileId current);

    SpriteBank bank;
    wxPoint lastPointer{0, 0};
    int cursorSize = 1;
    EditTool tool = EditTool::Pencil;
    // Dragging, drag start and current, and the affected cells.
    Gesture gesture;
    Selection selection;
    ViewHost* host;

    // The picture of the area in view, kept between paints so that scrolling
    // composes only the strip that comes into view; `composedValid` (map
    // pixels) says which parts are up to date.
    PixelBuffer composed;
    wxRegion composedValid;
    wxBitmap composedBitmap;
    // The zoomed picture of an update rectangle, reused between paints.
    PixelBuffer scaled;
    int zoom = 100;
    bool showGrid = false;
    std::function<void(const wxRect*)> onRefresh;
    std::function<void()> onMove;
    long paintedArea = 0;
    long composedArea = 0;

    wxDECLARE_EVENT_TABLE();
};
