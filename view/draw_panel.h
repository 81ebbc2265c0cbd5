#pragma once

#include "edit/edit_display.h"
#include "edit/edit_tool.h"
#include "edit/gesture_driver.h"
#include "edit/map_document.h"
#include "edit/symmetry.h"
#include "model/tile_id.h"
#include "render/map_painter.h"
#include "view/drawn_cursor.h"

#include <wx/bitmap.h>
#include <wx/region.h>
#include <wx/scrolwin.h>

#include <functional>
#include <memory>
#include <vector>

class HalfSizeSprites;
class HalfSizeTileTarget;
class KeptPicture;
class SpriteBank;
class TerritoryReach;
struct FootReach;
class ViewHost;
typedef struct _cairo cairo_t;

// The scrolled canvas the map is shown and edited on. It draws the document's
// map (composed in software, one blit per update rectangle) and redraws what
// the document says has changed, turns mouse events into map pixels for the
// gesture driver, shows the pointer's cell in the status bar and draws the
// game-style cursor when configured.
// Sent by the view (not passed on to its parents) each time the area in view
// moves, for whoever else shows where the view is; changes to the map reach
// them from the document.
wxDECLARE_EVENT(EVT_MAP_VIEW_MOVED, wxCommandEvent);

class DrawPanel : public wxScrolledWindow, public EditDisplay, public MapDocumentObserver
{
public:
    DrawPanel(wxWindow* parent, ViewHost* host, MapDocument& document, SpriteBank& bank,
              wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);
    ~DrawPanel() override;

    // Commits the selection and takes up another tool.
    void SetTool(EditTool tool);
    EditTool GetTool() const { return driver.GetTool(); }

    const SpriteBank& GetBank() const { return bank; }
    bool IsDragging() const { return driver.IsDragging(); }
    const CellSet& GetAffectedCells() const { return driver.GetGesture().affectedCells; }
    const std::vector<ImagePlacement>& GetPreviewImages() const
    {
        return driver.GetGesture().previewImages;
    }
    // The cell at the view's top-left corner.
    Cell GetFirstShownCell() const;

    // EditDisplay
    void Bell() override;
    void RepaintNow() override;

    // MapDocumentObserver
    void CellsChanged(const CellRect& cells) override;
    void MapReplaced() override;

    // What the paints since the last reset put on the window and what they had
    // to compose anew, in pixels (at 50 % the pixels composed at half size).
    long GetPaintedArea() const { return paintedArea; }
    long GetComposedArea() const;
    // The picture kept of the area in view (empty at 50 % on a screen of
    // scale 1, which composes each update straight at half size).
    const PixelBuffer& GetComposed() const;
    void ResetPaintCounts();

    // The zoom in percent (one of 50, 100, 200, 300, 400) and the grid; the
    // caller sizes and scrolls the view for the new zoom.
    void SetZoom(int percent);
    int GetZoom() const { return zoom; }
    void ShowGrid(bool show);
    bool IsGridShown() const { return showGrid; }
    // The territory overlay: each cell tinted by the army whose HQ reaches it
    // first on foot (TintTerritory). The reach is worked out off the window
    // thread when shown and again when the idle window follows an edit; until
    // the first is ready the map shows plain.
    void ShowTerritory(bool show);
    bool IsTerritoryShown() const { return showTerritory; }
    // The reach the overlay shows (null while none is), and whether it is behind the map.
    const FootReach* GetTerritory() const;
    bool IsTerritoryPending() const;
    // Draws the axes of a symmetry over the map (none for SymmetryMode::None).
    void ShowSymmetryAxes(SymmetryMode mode);
    // The screen's pixels to a window pixel, whole: 1 on most screens, 2 on
    // one scaled twice (GDK_SCALE=2). The map is drawn at the zoom times this,
    // so that each map pixel stays a block of whole screen pixels.
    int GetDeviceScale() const;
    // Draws at this scale whatever the screen's (0 follows the screen again).
    void SetDeviceScale(int scale);
    // What the view shows on a rectangle of view pixels (window pixels before
    // scrolling) within the window, in the screen's pixels: the zoomed picture
    // with the grid, covering the rectangle times the device scale.
    void ComposeView(const wxRect& viewRect, PixelBuffer& out);
    // A window pixel's map pixel, and a map pixel's window pixel.
    wxPoint WindowToMap(const wxPoint& window) const;
    wxPoint MapToWindow(const wxPoint& map) const;
    // The map pixels in view.
    wxRect GetVisibleMapRect() const;

    // Every refresh also marks that part of the kept picture as out of date.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    // A mouse event as the gesture driver takes it, in map pixels.
    PointerEvent MapPointerEvent(const wxMouseEvent& event, const wxPoint& mapPoint,
                                 TileId current) const;
    void OnFocusLost(wxFocusEvent& event);
    // Asks for the territory again after edits, once the window is idle and
    // no gesture is under way.
    void OnIdle(wxIdleEvent& event);
    // Shows a finished territory search, repainting the cells it changed.
    void TakeTerritory();
    // Single letters choose the drawing tools; the arrows and Page Up and
    // Down scroll.
    void OnKeyDown(wxKeyEvent& event);
    // Scrolls for an arrow key (a cell at the zoom) or Page Up or Down (a
    // page), and puts the cell now under the pointer in the status bar; false
    // for other keys and where the view does not scroll.
    bool ScrollByKey(int key);
    // Puts the cell under the pointer's last place in the status bar, while it
    // shows one.
    void ShowPointerCell();

    // Moves the kept picture to the area now in view, keeping what both share.
    void FollowScroll();
    // Composes what the kept picture lacks of a rectangle of map pixels (in
    // view pixels at 100 %).
    void ComposeMissing(const wxRect& mapRect);
    // Composes a rectangle of view pixels at 50 % straight at half size.
    void ComposeHalfSize(const wxRect& viewRect, PixelBuffer& out);
    // Puts a buffer's rectangle on the window, in the prepared context's units:
    // straight from memory through the toolkit's cairo context where there is
    // one, else through a bitmap.
    // A buffer in screen pixels goes on at the device scale, a pixel for each.
    // Puts a window rectangle's part of the map on a prepared context, from
    // the kept picture (composing what it lacks); gives the view rectangle
    // put, empty where the rectangle lies outside the window.
    wxRect PaintRect(wxDC& dc, cairo_t* cairo, const wxRect& windowRect);
    void PutPixels(wxDC& dc, cairo_t* cairo, const PixelBuffer& pixels, const wxRect& rect,
                   int scale = 1);
    const wxBitmap& PixelsBitmap(const PixelBuffer& pixels, const wxRect& rect);

    // Redraws a rectangle of map pixels, wherever the zoom puts it; with
    // keepPicture the kept picture stays as it is (only what is drawn over it
    // changed).
    void RefreshMapArea(int x, int y, int width, int height, bool keepPicture = false);
    void RefreshMapArea(const PixelRect& area, bool keepPicture = false)
    {
        RefreshMapArea(area.x, area.y, area.width, area.height, keepPicture);
    }
    // Asks for a repaint of what the gesture showed and shows now, where the
    // two differ.
    void FollowGesture();
    // Draws the gesture's preview or marquee over the map pixels of a paint.
    void PaintGesture(wxDC& dc, const wxRect& mapArea);
    // Draws the symmetry's axes, and the images of a pasted part, over the map
    // pixels of a paint, on a prepared context.
    void PaintSymmetry(wxDC& dc, const wxRect& mapArea);
    // Puts back what the drawn cursor covered, straight from the kept
    // picture with the gesture over it.
    void EraseDrawnCursor();
    void DrawDrawnCursor(int cellX, int cellY, const wxPoint& pointer, TileId current);
    void PickTileUnderPointer(int cellX, int cellY, TileId current);
    void ReownCurrentTile(int rotation, TileId current);

    ViewHost* host;
    MapDocument& document;
    SpriteBank& bank;
    GestureDriver driver;
    // What the gesture showed at the last FollowGesture.
    CellSet shownCells;
    TileId shownTile;
    bool shownMarquee = false;
    wxPoint lastPointer{0, 0};
    // Whether the status bar shows the pointer's cell: from a mouse event
    // until the pointer leaves.
    bool pointerShown = false;
    DrawnCursor cursor;

    // The picture of the area in view, kept between paints so that scrolling
    // composes only the strip that comes into view.
    std::unique_ptr<KeptPicture> kept;
    // The map pixels in view when the view last followed a scroll.
    wxRect followedArea;
    wxBitmap composedBitmap;
    // The zoomed picture of an update rectangle, reused between paints.
    PixelBuffer scaled;
    // Made at the first paint at 50 %; a target for each of the two threads
    // that compose it.
    std::unique_ptr<HalfSizeSprites> halfSprites;
    std::unique_ptr<HalfSizeTileTarget> halfTargets[2];
    int zoom = 100;
    int forcedScale = 0;
    bool showGrid = false;
    bool showTerritory = false;
    // The map changed since the territory was last asked for.
    bool territoryWanted = false;
    std::unique_ptr<TerritoryReach> territory;
    SymmetryMode axes = SymmetryMode::None;
    long paintedArea = 0;
    long composedArea = 0;

    wxDECLARE_EVENT_TABLE();
};
