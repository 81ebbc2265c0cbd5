/*
 * Shows the map in a scrolled window and turns mouse and keys into edits through the driver.
 * Painting takes map pixels from a kept picture: at 100 %, device scale 1 and no grid they go on
 * screen directly; otherwise they are scaled into a buffer, and at an effective 50 % the view is
 * composed afresh in row bands on up to two threads. Refresh marks the matching part of the kept
 * picture stale, while overlays (gesture previews, pasted images, symmetry axes, the drawn cursor)
 * are drawn over it. The territory search restarts on idle after changes and delivers its results
 * through CallAfter.
 */
#include "view/draw_panel.h"

#include "edit/cell_shapes.h"
#include "edit/tool_keys.h"
#include "model/cell_size.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "model/tile_id.h"
#include "render/half_size_target.h"
#include "render/sprite_pixels.h"
#include "render/territory_tint.h"
#include "view/dc_tile_target.h"
#include "view/kept_picture.h"
#include "view/pasted_images.h"
#include "view/pixel_rows.h"
#include "view/sprite_bank.h"
#include "view/territory_reach.h"
#include "view/symmetry_axes.h"
#include "view/view_host.h"
#include "view/view_zoom.h"

#include <wx/dcclient.h>
#include <wx/rawbmp.h>
#include <wx/utils.h>

#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <system_error>
#include <thread>

// Sent by FollowScroll whenever the visible map area changes; it is processed by the panel's own
// handler and not propagated to its parents.
wxDEFINE_EVENT(EVT_MAP_VIEW_MOVED, wxCommandEvent);

wxBEGIN_EVENT_TABLE(DrawPanel, wxScrolledWindow)
    EVT_PAINT(DrawPanel::OnPaint)
    EVT_MOUSE_EVENTS(DrawPanel::OnMouse)
    EVT_KILL_FOCUS(DrawPanel::OnFocusLost)
    EVT_KEY_DOWN(DrawPanel::OnKeyDown)
    EVT_IDLE(DrawPanel::OnIdle)
wxEND_EVENT_TABLE()

namespace {

// GTK hides scroll bars until the pointer comes near them; a map larger than
// the view should show at once that it scrolls. Looked up at run time, so that
// only the toolkit's library is needed.
void ShowScrollBarsAlways(void* widget)
{
    using TypeGetter = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using SetOverlay = void (*)(void*, int);
    // Each symbol is looked up among the libraries already loaded; if any is missing, or the
    // widget is not a GtkScrolledWindow, nothing is changed.
    const auto scrolledType =
        reinterpret_cast<TypeGetter>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    const auto setOverlay = reinterpret_cast<SetOverlay>(
        dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    if (widget && scrolledType && isA && setOverlay && isA(widget, scrolledType()))
        setOverlay(widget, 0);
}

} // namespace

DrawPanel::DrawPanel(wxWindow* parent, ViewHost* host, MapDocument& document, SpriteBank& bank,
                     wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name), host(host), document(document),
      bank(bank), driver(document, document.GetSelection(), this),
      kept(std::make_unique<KeptPicture>(bank.GetPixels()))
{
    // Every pixel of the update region is drawn in OnPaint, so no background erase is done first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (TheEditorConfig().drawCursor) {
        // The drawn cursor replaces the system pointer over the view.
        wxImage blank(1, 1);
        // The single pixel has the mask colour, so the cursor is wholly transparent.
        blank.SetRGB(0, 0, 1, 2, 3);
        blank.SetMaskColour(1, 2, 3);
        SetCursor(wxCursor(blank));
    }
    ShowScrollBarsAlways(GetHandle());
    // Makes the document's change notices reach this panel; the destructor removes it again.
    document.AddObserver(this);
}

DrawPanel::~DrawPanel()
{
    // Removed first, so no notice reaches a panel that is being destroyed.
    document.RemoveObserver(this);
    // From here on no search tells the window; what one queued goes with it.
    territory.reset();
}

void DrawPanel::SetTool(EditTool tool)
{
    driver.SelectTool(tool);
    // Changing tool commits any selection in progress, passing along whether Shift is held.
    document.EndSelection(SelectionEnd::Commit, wxGetKeyState(WXK_SHIFT));
}

Cell DrawPanel::GetFirstShownCell() const
{
    // The map pixel at the window's top-left corner; its cell is the first one shown even when the
    // view is scrolled mid-cell.
    const wxPoint first = WindowToMap(wxPoint(0, 0));
    return {CellOfPixel(first.x), CellOfPixel(first.y)};
}

void DrawPanel::CellsChanged(const CellRect& cells)
{
    // Any change makes the territory stale while it is shown; OnIdle restarts the search once no
    // drag is in progress.
    territoryWanted = showTerritory;
    RefreshMapArea(PixelAreaOfCells(cells));
    // A pasted part that moves takes the preview of its images along.
    if (axes != SymmetryMode::None && document.GetSelection().IsPasted()) {
        const Map& map = document.GetMap();
        // The mirrored images are refreshed with keepPicture, since they are drawn over the kept
        // picture rather than held in it.
        for (const CellRect& image : ImageRects(axes, cells, map.GetWidth(), map.GetHeight()))
            RefreshMapArea(PixelAreaOfCells(image), true);
    }
}

void DrawPanel::RefreshMapArea(int x, int y, int width, int height, bool keepPicture)
{
    // Map pixels become view pixels at the zoom, then window coordinates by the scroll offset.
    const wxRect view = ViewRectOfMap(wxRect(x, y, width, height), zoom);
    int windowX = 0, windowY = 0;
    CalcScrolledPosition(view.x, view.y, &windowX, &windowY);
    // A large fill asks for many areas out of view; they cost nothing here.
    const wxRect area =
        wxRect(windowX, windowY, view.width, view.height).Intersect(wxRect(GetClientSize()));
    if (area.IsEmpty())
        return;
    // keepPicture calls the base Refresh directly, bypassing this class's override, so the kept
    // picture is not marked stale for an overlay that is not part of it.
    if (keepPicture)
        wxScrolledWindow::Refresh(false, &area);
    else
        RefreshRect(area, false);
}

// Compares the preview now wanted with the one last shown (shownCells, shownTile, shownMarquee)
// and refreshes only what differs, so a drag repaints a few cells rather than the whole view.
void DrawPanel::FollowGesture()
{
    const Gesture& gesture = driver.GetGesture();
    static const CellSet none;
    CellSet withImages;
    // While dragging, the cells of the image previews join the affected cells, so images that
    // appear or vanish are refreshed too.
    if (gesture.dragging && !gesture.previewImages.empty()) {
        withImages = gesture.affectedCells;
        for (const ImagePlacement& image : gesture.previewImages)
            withImages.insert(image.cell);
    }
    const CellSet& cells = !withImages.empty() ? withImages
                           : gesture.dragging  ? gesture.affectedCells
                                               : none;
    const bool marquee = gesture.marquee && !cells.empty();
    // A changed preview tile means every shown cell must be redrawn, not only those that entered
    // or left the set.
    const bool redrawAll = marquee || shownMarquee || gesture.previewTile != shownTile;
    auto refresh = [this](Cell c) { RefreshMapArea(PixelAreaOfCells({c.x, c.y, 1, 1}), true); };
    if (marquee || shownMarquee) {
        // The frame's four sides, before and after.
        for (const CellRect& r : {BoundsOf(shownCells), BoundsOf(cells)}) {
            // When the old and new frames have the same bounds nothing moved, so neither is
            // refreshed; empty bounds have no sides.
            if (r.IsEmpty() || (marquee && shownMarquee && BoundsOf(shownCells) == BoundsOf(cells)))
                continue;
            // Four strips one cell wide cover the frame; its interior is not refreshed, because a
            // marquee draws only its outline.
            RefreshMapArea(PixelAreaOfCells({r.x, r.y, r.width, 1}), true);
            RefreshMapArea(PixelAreaOfCells({r.x, r.y + r.height - 1, r.width, 1}), true);
            RefreshMapArea(PixelAreaOfCells({r.x, r.y, 1, r.height}), true);
            RefreshMapArea(PixelAreaOfCells({r.x + r.width - 1, r.y, 1, r.height}), true);
        }
    } else {
        // The cells that left the preview or joined it.
        for (const Cell c : shownCells)
            if (redrawAll || !cells.count(c))
                refresh(c);
        for (const Cell c : cells)
            if (redrawAll || !shownCells.count(c))
                refresh(c);
    }
    // Assigned only when different, which spares copying a large set on every mouse move.
    if (shownCells != cells)
        shownCells = cells;
    shownTile = gesture.previewTile;
    shownMarquee = marquee;
}

void DrawPanel::PaintGesture(wxDC& dc, const wxRect& mapArea)
{
    const Gesture& gesture = driver.GetGesture();
    if (!gesture.dragging || gesture.affectedCells.empty())
        return;
    // Map pixels become view pixels: zoom 200 gives a user scale of 2.0. It is reset to 1 at the
    // end so later painting is unaffected.
    dc.SetUserScale(zoom / 100.0, zoom / 100.0);
    if (gesture.marquee) {
        const CellRect r = BoundsOf(gesture.affectedCells);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        // The frame runs around the bounding cells in map pixels: cells 2 to 4 across give x = 2 *
        // CellSize and width 3 * CellSize.
        dc.DrawRectangle(r.x * CellSize, r.y * CellSize, r.width * CellSize, r.height * CellSize);
    } else {
        DrawInWholePixels(dc);
        DcTileTarget target(dc, bank);
        const int tileset = document.GetMap().GetTileset();
        // A tall sprite reaches a cell up, into the area from the cell below it.
        const wxRect reach(mapArea.x - CellSize, mapArea.y - CellSize, mapArea.width + 2 * CellSize,
                           mapArea.height + 2 * CellSize);
        // Only cells whose top-left corner lies in the widened area are drawn; the rest are
        // skipped.
        for (const Cell c : gesture.affectedCells)
            if (reach.Contains(c.x * CellSize, c.y * CellSize))
                target.DrawTile(c.x * CellSize, c.y * CellSize, tileset, gesture.previewTile);
        for (const ImagePlacement& image : gesture.previewImages)
            if (reach.Contains(image.cell.x * CellSize, image.cell.y * CellSize))
                target.DrawTile(image.cell.x * CellSize, image.cell.y * CellSize, tileset,
                                image.tile);
    }
    dc.SetUserScale(1, 1);
}

void DrawPanel::MapReplaced()
{
    // A new map makes the territory stale; the Refresh override also marks the whole kept picture
    // stale.
    territoryWanted = showTerritory;
    Refresh(false);
}

void DrawPanel::ShowTerritory(bool show)
{
    if (show == showTerritory)
        return;
    showTerritory = show;
    territoryWanted = false;
    if (show) {
        // CallAfter defers TakeTerritory to the event loop, so the kept picture and the refresh
        // are only touched from there.
        territory =
            std::make_unique<TerritoryReach>([this] { CallAfter(&DrawPanel::TakeTerritory); });
        territory->Start(document.GetMap());
        return;
    }
    // Destroying the search drops its result; the kept picture loses its tint and is redrawn
    // whole.
    territory.reset();
    kept->SetTerritory(nullptr);
    Refresh(false);
}

const FootReach* DrawPanel::GetTerritory() const
{
    // nullptr while the territory is hidden or before the first result is taken.
    return territory ? territory->Get() : nullptr;
}

bool DrawPanel::IsTerritoryPending() const
{
    // Pending covers a restart still waiting for idle as well as a search still running.
    return territoryWanted || (territory && territory->IsBusy());
}

void DrawPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Restarts are held off during a drag, so a stroke of changes starts one search at its end
    // rather than one per change.
    if (!territoryWanted || !territory || driver.IsDragging())
        return;
    territoryWanted = false;
    territory->Start(document.GetMap());
}

void DrawPanel::TakeTerritory()
{
    if (!territory)
        return; // hidden since the search began
    // The first result repaints the whole view; later ones repaint only the cells whose territory
    // changed, converted from cells to map pixels.
    const bool first = !territory->Get();
    const CellRect changed = territory->Take();
    kept->SetTerritory(territory->Get());
    if (first)
        Refresh(false);
    else if (!changed.IsEmpty())
        RefreshMapArea(changed.x * CellSize, changed.y * CellSize, changed.width * CellSize,
                       changed.height * CellSize);
}

void DrawPanel::Refresh(bool eraseBackground, const wxRect* rect)
{
    // The window rectangle is unscrolled and converted back to map pixels so that just that part
    // of the kept picture is marked stale; without a rectangle all of it is.
    if (rect) {
        int viewX = 0, viewY = 0;
        CalcUnscrolledPosition(rect->x, rect->y, &viewX, &viewY);
        const wxRect mapRect = MapRectOfView(wxRect(viewX, viewY, rect->width, rect->height), zoom);
        kept->MarkStale(mapRect);
    } else {
        kept->MarkAllStale();
    }
    wxScrolledWindow::Refresh(eraseBackground, rect);
}

void DrawPanel::SetZoom(int percent)
{
    if (percent == zoom)
        return;
    // Every view pixel now shows something else; clearing followedArea forces the next
    // FollowScroll to announce the view and follow it again.
    zoom = percent;
    kept->MarkAllStale();
    followedArea = wxRect();
    Refresh(false);
}

int DrawPanel::GetDeviceScale() const
{
    // A forced scale above zero overrides the window's content scale; otherwise the factor is
    // rounded, at least 1: 1.5 gives 2.
    if (forcedScale > 0)
        return forcedScale;
    return std::max(1, static_cast<int>(std::lround(GetContentScaleFactor())));
}

void DrawPanel::SetDeviceScale(int scale)
{
    // A negative value becomes 0, which returns to the window's own scale.
    forcedScale = std::max(0, scale);
    kept->MarkAllStale();
    followedArea = wxRect();
    Refresh(false);
}

void DrawPanel::ShowSymmetryAxes(SymmetryMode mode)
{
    if (mode == axes)
        return;
    axes = mode;
    // Drawn over the kept picture, which stays as it is.
    wxScrolledWindow::Refresh(false);
}

void DrawPanel::ShowGrid(bool show)
{
    showGrid = show;
    Refresh(false);
}

wxPoint DrawPanel::WindowToMap(const wxPoint& window) const
{
    int viewX = 0, viewY = 0;
    // Window to view by the scroll offset, then view to map by the zoom.
    CalcUnscrolledPosition(window.x, window.y, &viewX, &viewY);
    return wxPoint(MapOfView(viewX, zoom), MapOfView(viewY, zoom));
}

wxPoint DrawPanel::MapToWindow(const wxPoint& map) const
{
    int windowX = 0, windowY = 0;
    CalcScrolledPosition(ViewOfMap(map.x, zoom), ViewOfMap(map.y, zoom), &windowX, &windowY);
    return wxPoint(windowX, windowY);
}

wxRect DrawPanel::GetVisibleMapRect() const
{
    int viewX = 0, viewY = 0;
    CalcUnscrolledPosition(0, 0, &viewX, &viewY);
    // The client area in view pixels, converted to map pixels at the zoom.
    return MapRectOfView(wxRect(wxPoint(viewX, viewY), GetClientSize()), zoom);
}

// Runs at every paint but acts only when the visible map area has changed: it announces the move,
// then lets the kept picture follow the new area, or drops it when the shown scale is 50 % (zoom
// 50 at device scale 1).
void DrawPanel::FollowScroll()
{
    const wxRect area = GetVisibleMapRect();
    if (area == followedArea)
        return;
    followedArea = area;

    wxCommandEvent notice(EVT_MAP_VIEW_MOVED, GetId());
    notice.SetEventObject(this);
    notice.StopPropagation();
    // ProcessEvent runs the handlers at once, before the kept picture is updated; StopPropagation
    // keeps the notice from reaching the parents.
    GetEventHandler()->ProcessEvent(notice);
    if (zoom * GetDeviceScale() == 50)
        kept->Drop(area); // nothing is kept at half size: each update is composed anew
    else
        kept->Follow(area);
}

void DrawPanel::ComposeMissing(const wxRect& mapRect)
{
    kept->ComposeMissing(mapRect, document.GetMap(), document.GetSelection());
}

long DrawPanel::GetComposedArea() const
{
    // Pixels composed at half size here plus those the kept picture composed, both since the last
    // ResetPaintCounts.
    return composedArea + kept->GetComposedArea();
}

const PixelBuffer& DrawPanel::GetComposed() const
{
    return kept->GetPixels();
}

void DrawPanel::ResetPaintCounts()
{
    paintedArea = 0;
    composedArea = 0;
    kept->ResetComposedArea();
}

void DrawPanel::ComposeHalfSize(const wxRect& viewRect, PixelBuffer& out)
{
    // The half-size sprites and both targets are built on first use at 50 %.
    if (!halfSprites) {
        halfSprites = std::make_unique<HalfSizeSprites>(bank.GetPixels());
        for (auto& target : halfTargets)
            target = std::make_unique<HalfSizeTileTarget>(*halfSprites, HalfSizeRounding::Rounded);
    }
    // View pixels at 50 % are the half-size pixels; the targets fill them all.
    out.Resize(viewRect.x, viewRect.y, viewRect.width, viewRect.height);
    // In bands of rows, so that what a target keeps of each composed pixel
    // stays in the cache. This thread and a helper each take the next band
    // left until none is, with a target of their own: both only read the map,
    // the selection and the sprites, and each writes the rows of its bands. A
    // helper slowed by a busy machine leaves the more bands to this thread.
    static constexpr int BandHeight = 64;
    // Rounded up: 130 rows give 3 bands of 64, 64 and 2 rows.
    const int bands = (out.height + BandHeight - 1) / BandHeight;
    std::atomic<int> nextBand{0};
    auto composeBands = [this, &out, bands, &nextBand](HalfSizeTileTarget* target) {
        // nextBand++ is atomic, so each band index goes to exactly one thread; a thread stops once
        // the index passes the last band.
        for (int band = nextBand++; band < bands; band = nextBand++) {
            const int top = band * BandHeight;
            const wxRect bandRect(out.originX, out.originY + top, out.width,
                                  std::min(BandHeight, out.height - top));
            // The band's view rectangle converted to the map pixels it covers, which the target is
            // begun on.
            const wxRect mapRect = MapRectOfView(bandRect, zoom);
            target->Begin(out, mapRect.x, mapRect.y, mapRect.width, mapRect.height);
            DrawMapCells(*target, document.GetMap());
            ComposeSelection(*target, mapRect, document.GetMap(), document.GetSelection(),
                             [target](int x, int y) { target->SetMapPixel(x, y, 0); });
        }
    };
    std::thread helper;
    // A helper is started only with more than one band and more than one hardware thread; a
    // reported count of 0 also skips it.
    if (bands > 1 && std::thread::hardware_concurrency() > 1) {
        try {
            helper = std::thread(composeBands, halfTargets[1].get());
        } catch (const std::system_error&) {
            // No thread to be had: this one composes every band.
        }
    }
    // This thread composes bands too; join waits for the helper before the tint reads the whole
    // buffer.
    composeBands(halfTargets[0].get());
    if (helper.joinable())
        helper.join();
    if (const FootReach* reach = GetTerritory())
        TintTerritory(out, *reach, CellSize / 2); // view pixels at 50 % are half-size pixels
    composedArea += static_cast<long>(out.width) * out.height;
}

void DrawPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // From here on the DC (and its cairo context) draws in map pixels.
    DoPrepareDC(dc);
    // The cairo context may be null; PutPixels then falls back to a bitmap.
    auto* cairo = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    // Before painting, so the kept picture follows the area now shown.
    FollowScroll();
    wxRect painted;
    // Each rectangle of the update region is painted on its own; their union in view pixels bounds
    // the overlays.
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it)
        painted.Union(PaintRect(dc, cairo, it.GetRect()));
    if (!painted.IsEmpty()) {
        // The overlays go over the composed pixels, limited to the painted area converted back to
        // map pixels.
        PaintGesture(dc, MapRectOfView(painted, zoom));
        PaintSymmetry(dc, MapRectOfView(painted, zoom));
    }
}

void DrawPanel::PaintSymmetry(wxDC& dc, const wxRect& mapArea)
{
    const Map& map = document.GetMap();
    const Selection& selection = document.GetSelection();
    // Pasted images are previewed only for an active pasted selection while axes are shown, under
    // the same user scale as the gesture.
    if (selection.IsActive() && selection.IsPasted() && axes != SymmetryMode::None) {
        dc.SetUserScale(zoom / 100.0, zoom / 100.0);
        DcTileTarget target(dc, bank);
        DrawPastedImages(target, mapArea, map, selection, document.GetSymmetry());
        dc.SetUserScale(1, 1);
    }
    DrawSymmetryAxes(dc, axes, map.GetWidth(), map.GetHeight(), zoom);
}

wxRect DrawPanel::PaintRect(wxDC& dc, cairo_t* cairo, const wxRect& windowRect)
{
    // Clipped to the client area; an empty result tells callers to skip the overlays.
    const wxRect rect = windowRect.Intersect(wxRect(wxPoint(0, 0), GetClientSize()));
    if (rect.IsEmpty())
        return wxRect();
    // Counted in window pixels for the paint statistics that ResetPaintCounts clears.
    paintedArea += static_cast<long>(rect.width) * rect.height;
    int viewX = 0, viewY = 0;
    CalcUnscrolledPosition(rect.x, rect.y, &viewX, &viewY);
    const wxRect viewRect(viewX, viewY, rect.width, rect.height);
    const int scale = GetDeviceScale();
    // At 100 %, without grid and at device scale 1 view pixels are map pixels, so the kept picture
    // goes on screen directly; every other case is scaled into the scaled buffer first.
    if (zoom == 100 && !showGrid && scale == 1) {
        ComposeMissing(viewRect);
        PutPixels(dc, cairo, kept->GetPixels(), viewRect);
        return viewRect;
    }
    ComposeView(viewRect, scaled);
    PutPixels(dc, cairo, scaled, viewRect, scale);
    return viewRect;
}

void DrawPanel::ComposeView(const wxRect& viewRect, PixelBuffer& out)
{
    FollowScroll();
    // In screen pixels: the zoom times the device scale.
    const int scale = GetDeviceScale();
    // Percent of screen pixels per map pixel: zoom 100 at device scale 2 gives 200, zoom 50 at
    // scale 1 gives 50, the half-size path.
    const int shown = zoom * scale;
    const wxRect screenRect(viewRect.x * scale, viewRect.y * scale, viewRect.width * scale,
                            viewRect.height * scale);
    if (shown == 50) {
        ComposeHalfSize(screenRect, out);
    } else {
        // The kept picture is completed for the map pixels this screen area shows, then scaled
        // into out.
        ComposeMissing(MapRectOfView(screenRect, shown));
        ScaleIntoView(kept->GetPixels(), shown, screenRect, out);
    }
    if (!showGrid)
        return;
    const Map& map = document.GetMap();
    // The grid is drawn in screen pixels, up to the map's edges at the shown scale.
    DrawGridLines(out, shown, ViewOfMap(map.GetWidth() * CellSize, shown),
                  ViewOfMap(map.GetHeight() * CellSize, shown));
    // The selection's frame stays over the grid, which runs along it.
    const wxRect outRect(out.originX, out.originY, out.width, out.height);
    ForEachSelectionDot(
        MapRectOfView(screenRect, shown), document.GetSelection(), [&](int x, int y) {
            // Each selection dot is a map pixel enlarged to screen pixels at the shown scale,
            // clipped to the buffer, then filled black.
            const wxRect dot = ViewRectOfMap(wxRect(x, y, 1, 1), shown).Intersect(outRect);
            for (int v = dot.y; v < dot.y + dot.height; ++v)
                std::fill_n(PixelAt(out, dot.x, v), dot.width, 0u);
        });
}

void DrawPanel::PutPixels(wxDC& dc, cairo_t* cairo, const PixelBuffer& pixels, const wxRect& rect,
                          int scale)
{
    // Without cairo the screen rectangle is copied into a bitmap; above scale 1 a copy of it is
    // given that scale factor so it covers rect's view size.
    if (!cairo) {
        const wxRect screenRect(rect.x * scale, rect.y * scale, rect.width * scale,
                                rect.height * scale);
        wxBitmap bitmap = PixelsBitmap(pixels, screenRect);
        if (scale != 1) {
            bitmap = bitmap.GetSubBitmap(wxRect(bitmap.GetSize()));
            bitmap.SetScaleFactor(scale);
        }
        dc.DrawBitmap(bitmap, rect.x, rect.y, false);
        return;
    }
    // The buffer's 0x00RRGGBB words are cairo's RGB24 pixels as they stand; the
    // prepared context maps view pixels to the window. A surface at the device
    // scale puts each of its pixels on one screen pixel, so nothing is blurred.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.rgb.data())),
        CAIRO_FORMAT_RGB24, pixels.width, pixels.height, pixels.width * 4);
    // At device scale 2 a surface 200 pixels wide covers 100 view pixels, each of its pixels on
    // one screen pixel.
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_save(cairo);
    // The buffer's origin is in screen pixels; dividing by the scale places it in view pixels.
    cairo_set_source_surface(cairo, surface, static_cast<double>(pixels.originX) / scale,
                             static_cast<double>(pixels.originY) / scale);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_NEAREST);
    // Only rect is filled, so the buffer may reach beyond it.
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cairo);
    // Restoring undoes the source change; destroying the surface leaves the buffer's memory alone,
    // as cairo does not own data it was given.
    cairo_restore(cairo);
    cairo_surface_destroy(surface);
}

const wxBitmap& DrawPanel::PixelsBitmap(const PixelBuffer& pixels, const wxRect& mapRect)
{
    // The bitmap is kept between calls and created anew only when the size changes.
    if (!composedBitmap.IsOk() || composedBitmap.GetWidth() != mapRect.width ||
        composedBitmap.GetHeight() != mapRect.height)
        composedBitmap.Create(mapRect.width, mapRect.height, 24);
    wxNativePixelData data(composedBitmap);
    // If the raw pixels cannot be reached, the bitmap is returned as it stands.
    if (!data)
        return composedBitmap;
    wxNativePixelData::Iterator row(data);
    for (int y = 0; y < mapRect.height; ++y) {
        const uint32_t* from = PixelAt(pixels, mapRect.x, mapRect.y + y);
        wxNativePixelData::Iterator pixel = row;
        for (int x = 0; x < mapRect.width; ++x, ++pixel) {
            const uint32_t rgb = *from++;
            // The word 0x00RRGGBB is split: 0x00123456 gives red 0x12, green 0x34 and blue 0x56.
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
    // Queues the areas whose preview changed, then Update paints them at once instead of waiting
    // for the event loop.
    FollowGesture();
    Update();
}

void DrawPanel::EraseDrawnCursor()
{
    // Nothing under the cursor changed: the kept picture holds it as it was.
    wxClientDC dc(this);
    DoPrepareDC(dc);
    auto* cairo = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
    FollowScroll();
    wxPoint scroll;
    CalcUnscrolledPosition(0, 0, &scroll.x, &scroll.y);
    // Each area the cursor covered is painted again from the kept picture, then the gesture and
    // symmetry overlays are redrawn clipped to it, restoring what the cursor hid.
    for (const wxRect& area : cursor.Covered(lastPointer, scroll, zoom)) {
        const wxRect viewRect = PaintRect(dc, cairo, area);
        if (viewRect.IsEmpty())
            continue;
        dc.SetClippingRegion(viewRect);
        PaintGesture(dc, MapRectOfView(viewRect, zoom));
        PaintSymmetry(dc, MapRectOfView(viewRect, zoom));
        dc.DestroyClippingRegion();
    }
}

void DrawPanel::DrawDrawnCursor(int cellX, int cellY, const wxPoint& pointer, TileId current)
{
    // Pending paints are done first, so they cannot paint over the cursor drawn next.
    Update();
    const Map& map = document.GetMap();
    const EditTool tool = driver.GetTool();
    wxClientDC dc(this);
    wxMemoryDC& sheet = bank.GetSheetDC(SheetFamily::Cursor, map.GetTileset());
    wxClientDC cellDc(this);
    DoPrepareDC(cellDc);
    // Two DCs: dc in window pixels, and cellDc prepared and scaled to map pixels at the zoom; the
    // cursor is drawn through both from the cursor sheet.
    cellDc.SetUserScale(zoom / 100.0, zoom / 100.0);
    DrawInWholePixels(dc);
    DrawInWholePixels(cellDc);
    // Only the pencil checks placement; every other tool shows the cursor as placeable.
    const bool placeable = tool != EditTool::Pencil || map.CanPlace(cellX, cellY, current, false);
    DrawnCursor::Draw(cursor.Show({cellX, cellY}, pointer, tool, current, placeable), dc, cellDc,
                      sheet);
}

void DrawPanel::PickTileUnderPointer(int cellX, int cellY, TileId current)
{
    const Map& map = document.GetMap();
    // On the terrain layer a terrain or property tile selects the Terrain page, an extra tile the
    // Extra page, and anything else nothing; otherwise the unit under the pointer is picked.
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
    TileId reowned = current;
    // The palette changes only when CycleOwner reports that the owner changed.
    if (reowned.CycleOwner(rotation))
        host->ChooseTile(reowned.IsUnit() ? PalettePage::Unit : PalettePage::Terrain, reowned,
                         false);
}

PointerEvent DrawPanel::MapPointerEvent(const wxMouseEvent& event, const wxPoint& mapPoint,
                                        TileId current) const
{
    PointerEvent pointerEvent;
    pointerEvent.x = mapPoint.x;
    pointerEvent.y = mapPoint.y;
    // lastPointer is the previous event's window position, converted with the current scroll and
    // zoom.
    const wxPoint lastMapPoint = WindowToMap(lastPointer);
    pointerEvent.lastX = lastMapPoint.x;
    pointerEvent.lastY = lastMapPoint.y;
    pointerEvent.pressed = event.LeftDown();
    pointerEvent.leftDown = event.LeftIsDown();
    pointerEvent.released = event.LeftUp();
    pointerEvent.leaving = event.Leaving();
    pointerEvent.ctrl = event.ControlDown();
    pointerEvent.shift = event.ShiftDown();
    pointerEvent.tile = current;
    return pointerEvent;
}

void DrawPanel::OnMouse(wxMouseEvent& event)
{
    const TileId current = host->GetCurrentTile();
    const wxPoint pointer = event.GetPosition();
    const wxPoint mapPoint = WindowToMap(pointer);
    const int tx = CellOfPixel(mapPoint.x), ty = CellOfPixel(mapPoint.y);
    const bool leaving = event.Leaving();

    if (leaving)
        host->ClearPointerPosition();
    else
        host->ShowPointerPosition(tx, ty);
    // Remembered for ShowPointerCell, which keyboard scrolling uses.
    pointerShown = !leaving;

    // Entering takes the focus, so tool keys and arrows work without a click.
    if (event.Entering())
        SetFocus();

    const bool drawCursor = TheEditorConfig().drawCursor;
    const wxSize client = GetClientSize();
    const bool inside =
        pointer.x >= 0 && pointer.y >= 0 && pointer.x < client.x && pointer.y < client.y;
    // The drawn cursor is erased before the driver changes anything and drawn again at the end of
    // the handler.
    if (drawCursor && (inside || leaving))
        EraseDrawnCursor();

    const PointerEvent pointerEvent = MapPointerEvent(event, mapPoint, current);
    {
        // A fill, a shape or a moved selection can take a while on a large map.
        std::optional<wxBusyCursor> busy;
        // The pencil changes little per event, so only the other tools show the busy cursor, and
        // only on a press or release.
        if ((pointerEvent.pressed || pointerEvent.released) && driver.GetTool() != EditTool::Pencil)
            busy.emplace();
        driver.Pointer(pointerEvent);
    }
    // Refreshes whatever the gesture now previews differently.
    FollowGesture();

    if (event.MiddleDown())
        host->ShowNextPalettePage();

    if (event.RightDown())
        PickTileUnderPointer(tx, ty, current);

    // Ctrl and the wheel zoom about the pointer; the wheel alone changes the owner.
    const int rotation = event.GetWheelRotation();
    // Each wheel event zooms one step in or out about the pointer, whatever the size of its
    // rotation.
    if (rotation != 0 && event.ControlDown())
        host->ZoomAbout(rotation > 0 ? 1 : -1, pointer);
    else if (rotation != 0)
        ReownCurrentTile(rotation, current);

    if (drawCursor && inside && !leaving)
        DrawDrawnCursor(tx, ty, pointer, current);

    lastPointer = pointer;
    // A wheel event is consumed so that the window does not also scroll; the others go on to
    // default handling.
    if (rotation == 0)
        event.Skip();
}

void DrawPanel::OnKeyDown(wxKeyEvent& event)
{
    EditTool chosen = driver.GetTool();
    // Bare keys choose a tool through the host, but not during a drag; ToolOfKey writes the tool
    // into chosen.
    if (event.GetModifiers() == wxMOD_NONE && !driver.IsDragging() &&
        ToolOfKey(event.GetKeyCode(), chosen)) {
        host->ChooseTool(chosen);
        return;
    }
    if (ScrollByKey(event.GetKeyCode()))
        return;
    event.Skip();
}

bool DrawPanel::ScrollByKey(int key)
{
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // No pixels per unit means scrolling is not set up, so the key is left to others.
    if (unitX <= 0 || unitY <= 0)
        return false;
    if (key == WXK_PAGEUP || key == WXK_PAGEDOWN) {
        // A page as the scroll bar takes it.
        wxScrollWinEvent page(key == WXK_PAGEUP ? wxEVT_SCROLLWIN_PAGEUP : wxEVT_SCROLLWIN_PAGEDOWN,
                              0, wxVERTICAL);
        page.SetEventObject(this);
        ProcessWindowEvent(page);
        // The pointer has not moved, but the cell under it has, so the position display is
        // renewed.
        ShowPointerCell();
        return true;
    }
    // Arrows move by one cell in view pixels: at 200 % a cell is twice CellSize.
    const int cell = ViewOfMap(CellSize, zoom);
    int dx = 0, dy = 0;
    switch (key) {
    case WXK_LEFT:
        dx = -cell;
        break;
    case WXK_RIGHT:
        dx = cell;
        break;
    case WXK_UP:
        dy = -cell;
        break;
    case WXK_DOWN:
        dy = cell;
        break;
    default:
        return false;
    }
    // In view pixels, kept within the scrolled area.
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    const wxSize room = GetVirtualSize() - GetClientSize();
    // Clamped to 0 through room: a start of 0 with Left gives -cell, clamped to 0. The result is
    // divided back into scroll units, rounding down.
    const int x = std::clamp(startX * unitX + dx, 0, std::max(0, room.x));
    const int y = std::clamp(startY * unitY + dy, 0, std::max(0, room.y));
    Scroll(x / unitX, y / unitY);
    ShowPointerCell();
    return true;
}

void DrawPanel::ShowPointerCell()
{
    // Nothing is shown while the pointer is outside the view.
    if (!pointerShown)
        return;
    const wxPoint mapPoint = WindowToMap(lastPointer);
    host->ShowPointerPosition(CellOfPixel(mapPoint.x), CellOfPixel(mapPoint.y));
}

void DrawPanel::OnFocusLost(wxFocusEvent& event)
{
    // The driver is told first, then Skip keeps the default focus handling.
    driver.FocusLost();
    event.Skip();
}
