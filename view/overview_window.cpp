/*
 * Shows the whole map shrunk into a floating window, with an outline of the area the main view
 * shows, and scrolls the view to whatever is clicked or dragged on. The miniature is a kept pixel
 * buffer. The document's changes and a resize of the map mark parts of it stale, and paints
 * recompose those parts within a budget, asking for another paint until none is left. Small maps
 * average every map pixel a miniature pixel covers, drawing a band of map rows at a time. Large
 * maps average a grid of sample cells, each drawn alone and cached by what it shows. The view's
 * move event only redraws the outline.
 */
#include "view/overview_window.h"

#include "edit/cell_shapes.h"
#include "edit/map_document.h"
#include "model/cell_size.h"
#include "model/map.h"
#include "view/dc_tile_target.h"
#include "view/draw_panel.h"
#include "view/pixel_rows.h"
#include "view/sprite_bank.h"
#include "view/view_zoom.h"

#include <wx/dcclient.h>
#include <wx/rawbmp.h>
#include <wx/translation.h>

#include <algorithm>
#include <utility>

namespace {

// Kept in the same 0xRRGGBB layout as the miniature's pixels, which OnPaint unpacks.
constexpr uint32_t OutlineColour = 0xFFFF00;

// Map pixels per band of miniature rows composed at once, so that a large map
// never needs a picture of itself whole.
constexpr int BandHeight = 256;

// Map pixels composed for the miniature at most in one paint, some 50 ms' work.
constexpr long long PaintBudget = 16LL << 20;

// From this many cells a side for each miniature pixel on (maps over 1024
// cells a side), a miniature pixel is the mean of a grid of sample cells, each
// composed alone, rather than of every map pixel it covers: averaging all of
// a 10000 x 10000 map would take minutes.
constexpr int SampledFromCells = 4;
// So a sampled miniature pixel averages 8 x 8 = 64 cells.
constexpr int SamplesASide = 8;
// What a sample costs against the budget, in map pixels: most are looked up
// among the cells already composed.
constexpr long long SampleCost = 64;

} // namespace

// FitMap sizes the miniature and the window before the document is observed, so the first change
// always finds a miniature to mark.
OverviewWindow::OverviewWindow(wxWindow* parent, MapDocument& document, DrawPanel& view)
    : wxMiniFrame(parent, wxID_ANY, _("Overview"), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT),
      document(document), view(view)
{
    canvas = new wxWindow(this, wxID_ANY);
    // The paint handler covers the whole canvas, so no background erase is needed before it.
    canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    canvas->Bind(wxEVT_PAINT, &OverviewWindow::OnPaint, this);
    canvas->Bind(wxEVT_LEFT_DOWN, &OverviewWindow::OnMouse, this);
    canvas->Bind(wxEVT_MOTION, &OverviewWindow::OnMouse, this);
    Bind(wxEVT_CLOSE_WINDOW, &OverviewWindow::OnClose, this);
    FitMap();
    document.AddObserver(this);
    // Bound to this window's handler: the binding goes when either side does.
    view.Bind(EVT_MAP_VIEW_MOVED, &OverviewWindow::OnViewMoved, this);
}

OverviewWindow::~OverviewWindow()
{
    document.RemoveObserver(this);
}

// Turns the changed cells into their map pixels and marks the matching miniature pixels stale.
void OverviewWindow::CellsChanged(const CellRect& cells)
{
    const PixelRect area = PixelAreaOfCells(cells);
    const wxRect mapRect(area.x, area.y, area.width, area.height);
    MapChanged(&mapRect);
}

// Returns true only when it has rebuilt the miniature, which then is wholly stale; false while the
// map keeps its size. The longer side becomes Size pixels and the shorter one is scaled to match.
// For example, a map of 6400 by 3200 map pixels gives Size by Size / 2. The max(1, ...) keeps
// every later division by mapWidth, mapHeight or the miniature's sides away from zero on an empty
// map.
bool OverviewWindow::FitMap()
{
    const Map& map = document.GetMap();
    const int width = map.GetWidth() * CellSize, height = map.GetHeight() * CellSize;
    if (width == mapWidth && height == mapHeight && !miniature.rgb.empty())
        return false;
    mapWidth = std::max(1, width);
    mapHeight = std::max(1, height);
    const int longer = std::max(mapWidth, mapHeight);
    // Taken through long long, since mapWidth times Size can overflow an int on a large map.
    const int miniWidth =
        std::max(1, static_cast<int>(static_cast<long long>(mapWidth) * Size / longer));
    const int miniHeight =
        std::max(1, static_cast<int>(static_cast<long long>(mapHeight) * Size / longer));
    miniature.Reset(0, 0, miniWidth, miniHeight, OutsideMapColour);
    stale = wxRegion(0, 0, miniWidth, miniHeight);
    canvas->SetMinSize(wxSize(miniWidth, miniHeight));
    SetClientSize(miniWidth, miniHeight);
    return true;
}

// A null rectangle marks the whole miniature stale. Otherwise the rectangle is scaled into
// miniature pixels, rounding the left and top down and adding one past the scaled right and
// bottom, so that pixels straddling its edges are recomposed too. For example, with mapWidth 1024
// and a miniature 256 wide, map columns 100 to 199 give left 25 and right 200 * 256 / 1024 + 1 =
// 51, so pixels 25 to 50. When FitMap has rebuilt, everything is stale already.
void OverviewWindow::MapChanged(const wxRect* mapRect)
{
    if (!FitMap()) {
        if (!mapRect) {
            stale = wxRegion(0, 0, miniature.width, miniature.height);
        } else {
            const wxRect& grown = *mapRect;
            const int left = std::max(
                0, static_cast<int>(static_cast<long long>(grown.x) * miniature.width / mapWidth));
            const int top = std::max(0, static_cast<int>(static_cast<long long>(grown.y) *
                                                         miniature.height / mapHeight));
            const int right = std::min(
                miniature.width, static_cast<int>(static_cast<long long>(grown.GetRight() + 1) *
                                                  miniature.width / mapWidth) +
                                     1);
            const int bottom = std::min(
                miniature.height, static_cast<int>(static_cast<long long>(grown.GetBottom() + 1) *
                                                   miniature.height / mapHeight) +
                                      1);
            if (right > left && bottom > top)
                stale.Union(wxRect(left, top, right - left, bottom - top));
        }
    }
    // A hidden window keeps its stale region and catches up at its next paint.
    if (IsShown())
        canvas->Refresh(false);
}

void OverviewWindow::ViewMoved()
{
    if (IsShown())
        canvas->Refresh(false);
}

// A budget of zero or less composes every stale part at once and always returns true. Otherwise
// each pass takes the region's first rectangle and estimates what one of its rows costs in map
// pixels. It then takes as many rows as the budget allows, never fewer than one, so each pass
// makes progress. For example, with a 4096 x 4096 map, a 256 x 256 miniature and a part 256 wide,
// a row costs 4096 * 16 = 65536 map pixels, so a budget of 16 << 20 covers 256 rows.
bool OverviewWindow::UpdateMiniature(long long budget)
{
    FitMap();
    if (budget <= 0) {
        for (wxRegionIterator it(stale); it; ++it)
            ComposeMiniature(it.GetRect());
        stale.Clear();
        return true;
    }
    // A miniature row of the whole width stands for a band of mapHeight /
    // height map rows of the map's width.
    while (budget > 0 && !stale.IsEmpty()) {
        wxRect part = wxRegionIterator(stale).GetRect();
        const long long perRow =
            IsSampled()
                ? static_cast<long long>(part.width) * SamplesASide * SamplesASide * SampleCost
                : std::max(1LL, static_cast<long long>(mapWidth) * part.width / miniature.width *
                                    mapHeight / miniature.height);
        part.height =
            static_cast<int>(std::clamp(budget / perRow, 1LL, static_cast<long long>(part.height)));
        ComposeMiniature(part);
        stale.Subtract(part);
        // The one-row minimum can take the budget below zero, which ends the loop.
        budget -= perRow * part.height;
    }
    return stale.IsEmpty();
}

// The switch to sampling: a longer side of at least SampledFromCells cells for each miniature
// pixel.
bool OverviewWindow::IsSampled() const
{
    return std::max(mapWidth, mapHeight) >= Size * SampledFromCells * CellSize;
}

void OverviewWindow::ComposeMiniature(const wxRect& miniRect)
{
    if (IsSampled()) {
        ComposeSampled(miniRect);
        return;
    }
    const Map& map = document.GetMap();
    const SpritePixels& sprites = view.GetBank().GetPixels();
    const long long w = miniature.width, h = miniature.height;
    // A band is about BandHeight map rows, expressed in miniature rows, and never fewer than one.
    const int rowsPerBand = std::max(1, static_cast<int>(BandHeight * h / mapHeight));
    const int x0 = static_cast<int>(miniRect.x * mapWidth / w);
    const int x1 = static_cast<int>(miniRect.GetRight() + 1) * mapWidth / w;
    for (int j0 = miniRect.y; j0 <= miniRect.GetBottom(); j0 += rowsPerBand) {
        const int j1 = std::min(miniRect.GetBottom() + 1, j0 + rowsPerBand);
        const int y0 = static_cast<int>(j0 * mapHeight / h);
        const int y1 = static_cast<int>(j1 * mapHeight / h);
        // The band buffer is reused: it is reset to the outside colour over just the band's map
        // pixels, and the map's cells are drawn into it.
        band.Reset(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0), OutsideMapColour);
        PixelTileTarget target(band, sprites);
        DrawMapCells(target, map);
        // Each miniature pixel is the average of the map pixels it covers.
        for (int j = j0; j < j1; ++j) {
            const int top = static_cast<int>(j * mapHeight / h);
            // The max keeps each miniature pixel at least one map pixel high and wide, which
            // matters where the map is smaller than the miniature, and keeps n from being zero.
            const int bottom = std::max(top + 1, static_cast<int>((j + 1) * mapHeight / h));
            for (int i = miniRect.x; i <= miniRect.GetRight(); ++i) {
                const int left = static_cast<int>(i * mapWidth / w);
                const int right = std::max(left + 1, static_cast<int>((i + 1) * mapWidth / w));
                uint64_t r = 0, g = 0, b = 0;
                for (int y = top; y < bottom; ++y) {
                    const uint32_t* row = PixelAt(band, left, y);
                    for (int x = 0; x < right - left; ++x) {
                        r += row[x] >> 16 & 0xFF;
                        g += row[x] >> 8 & 0xFF;
                        b += row[x] & 0xFF;
                    }
                }
                const uint64_t n = static_cast<uint64_t>(bottom - top) * (right - left);
                *PixelAt(miniature, i, j) = static_cast<uint32_t>(
                    (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n);
            }
        }
    }
}

// Each miniature pixel's span of map pixels is split into SamplesASide equal parts along each
// axis, and the cell at the middle of each part is sampled. For example, the span 0 to 800 puts
// the first sample at 0 + 800 / 16 = 50, in the cell holding map pixel 50. The channel sums of the
// 64 cells are divided by the pixels they hold.
void OverviewWindow::ComposeSampled(const wxRect& miniRect)
{
    const long long w = miniature.width, h = miniature.height;
    // The sample cells of a miniature pixel's span of map pixels, one in the
    // middle of each of SamplesASide equal parts.
    auto sampleCell = [](long long first, long long end, int k) {
        return CellOfPixel(
            static_cast<int>(first + (2 * k + 1) * (end - first) / (2 * SamplesASide)));
    };
    for (int j = miniRect.y; j <= miniRect.GetBottom(); ++j) {
        const long long top = j * mapHeight / h, bottom = (j + 1) * mapHeight / h;
        for (int i = miniRect.x; i <= miniRect.GetRight(); ++i) {
            const long long left = i * mapWidth / w, right = (i + 1) * mapWidth / w;
            uint64_t r = 0, g = 0, b = 0;
            for (int kx = 0; kx < SamplesASide; ++kx) {
                const int cx = sampleCell(left, right, kx);
                for (int ky = 0; ky < SamplesASide; ++ky) {
                    const CellSums& sums = SumsOfCell(cx, sampleCell(top, bottom, ky));
                    r += sums.red;
                    g += sums.green;
                    b += sums.blue;
                }
            }
            const uint64_t n =
                static_cast<uint64_t>(SamplesASide) * SamplesASide * CellSize * CellSize;
            *PixelAt(miniature, i, j) = static_cast<uint32_t>(
                (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n);
        }
    }
}

// Gives a cell's channel sums, drawing it at most once for each distinct key. The key stores the
// low two bytes of each value. Sums drawn with one tileset are thrown away when the map's tileset
// changes.
const OverviewWindow::CellSums& OverviewWindow::SumsOfCell(int x, int y)
{
    const Map& map = document.GetMap();
    if (sumsTileset != map.GetTileset()) {
        cellSums.clear();
        sumsTileset = map.GetTileset();
    }
    // A cell alone is drawn from its display tile, its unit and, on plain sea,
    // the coast pieces its neighbours call for: those make the key.
    const TileId display = map.GetDisplay(x, y), unit = map.GetUnit(x, y);
    std::string key;
    auto add = [&key](int value) {
        key.push_back(static_cast<char>(value & 0xFF));
        key.push_back(static_cast<char>(value >> 8 & 0xFF));
    };
    add(display.GetValue());
    add(unit.GetValue());
    if (display == Tiles::Sea) {
        int pieces[MaxCoastPieces];
        const int count = GetCoastPieces(map, x, y, pieces);
        for (int p = 0; p < count; ++p)
            add(pieces[p]);
    }
    const auto found = cellSums.find(key);
    if (found != cellSums.end())
        return found->second;
    // The picture is placed at the cell's own map position so that DrawMapTile's map coordinates
    // land inside it; whatever the tiles leave uncovered stays the outside colour and counts in
    // the sums.
    cellPicture.Reset(x * CellSize, y * CellSize, CellSize, CellSize, OutsideMapColour);
    PixelTileTarget target(cellPicture, view.GetBank().GetPixels());
    DrawMapTile(target, x * CellSize, y * CellSize, map.GetTileset(), display, true, map);
    DrawMapTile(target, x * CellSize, y * CellSize, map.GetTileset(), unit, false, map);
    CellSums sums;
    for (const uint32_t rgb : cellPicture.rgb) {
        sums.red += rgb >> 16 & 0xFF;
        sums.green += rgb >> 8 & 0xFF;
        sums.blue += rgb & 0xFF;
    }
    return cellSums.emplace(std::move(key), sums).first->second;
}

// The view's map pixels, clipped to the map, scaled to miniature pixels with at least one pixel
// each way, so the outline is always drawn even when the view shows only a little of a large map.
wxRect OverviewWindow::GetOutline() const
{
    const wxRect area = view.GetVisibleMapRect().Intersect(wxRect(0, 0, mapWidth, mapHeight));
    const long long w = miniature.width, h = miniature.height;
    const int left = static_cast<int>(area.x * w / mapWidth);
    const int top = static_cast<int>(area.y * h / mapHeight);
    const int right = std::max(left + 1, static_cast<int>((area.GetRight() + 1) * w / mapWidth));
    const int bottom = std::max(top + 1, static_cast<int>((area.GetBottom() + 1) * h / mapHeight));
    return wxRect(left, top, right - left, bottom - top);
}

// Composes all that is stale, with no budget, then gives the miniature with the outline.
void OverviewWindow::Compose(PixelBuffer& out)
{
    UpdateMiniature();
    Outline(out);
}

// The outline is one pixel wide along the rectangle's edges; any of its pixels outside the buffer
// are left out.
void OverviewWindow::Outline(PixelBuffer& out) const
{
    out = miniature;
    const wxRect outline = GetOutline();
    auto put = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < out.width && y < out.height)
            *PixelAt(out, x, y) = OutlineColour;
    };
    for (int x = outline.x; x <= outline.GetRight(); ++x) {
        put(x, outline.y);
        put(x, outline.GetBottom());
    }
    for (int y = outline.y; y <= outline.GetBottom(); ++y) {
        put(outline.x, y);
        put(outline.GetRight(), y);
    }
}

// Scales the miniature pixel back to a map pixel, turns it into view pixels at the zoom and
// scrolls so that this point lands mid-window, never before the start. The canvas is repainted so
// the outline follows.
void OverviewWindow::CentreViewOn(const wxPoint& miniaturePixel)
{
    const int mapX =
        static_cast<int>(static_cast<long long>(miniaturePixel.x) * mapWidth / miniature.width);
    const int mapY =
        static_cast<int>(static_cast<long long>(miniaturePixel.y) * mapHeight / miniature.height);
    const wxSize client = view.GetClientSize();
    const int zoom = view.GetZoom();
    view.Scroll(std::max(0, ViewOfMap(mapX, zoom) - client.x / 2),
                std::max(0, ViewOfMap(mapY, zoom) - client.y / 2));
    canvas->Refresh(false);
}

void OverviewWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(canvas);
    DrawInWholePixels(dc);
    // A large map is composed a part at a time, so that an edit of all of it
    // never holds up the editor; the rest follows in the next paints.
    if (!UpdateMiniature(PaintBudget))
        canvas->CallAfter([this] { canvas->Refresh(false); });
    PixelBuffer out;
    Outline(out);
    wxBitmap bitmap(out.width, out.height, 24);
    // Without raw access to the bitmap nothing is drawn in this paint.
    wxNativePixelData data(bitmap);
    if (!data)
        return;
    wxNativePixelData::Iterator row(data);
    for (int y = 0; y < out.height; ++y) {
        wxNativePixelData::Iterator pixel = row;
        for (int x = 0; x < out.width; ++x, ++pixel) {
            const uint32_t rgb = *PixelAt(out, x, y);
            pixel.Red() = static_cast<unsigned char>(rgb >> 16);
            pixel.Green() = static_cast<unsigned char>(rgb >> 8);
            pixel.Blue() = static_cast<unsigned char>(rgb);
        }
        row.OffsetY(data, 1);
    }
    dc.DrawBitmap(bitmap, 0, 0, false);
}

void OverviewWindow::OnMouse(wxMouseEvent& event)
{
    // A left press, or motion with the left button held, centres the view; Skip passes the event
    // on.
    if (event.LeftDown() || (event.Dragging() && event.LeftIsDown()))
        CentreViewOn(event.GetPosition());
    event.Skip();
}

void OverviewWindow::OnViewMoved(wxCommandEvent& event)
{
    ViewMoved();
    // Skipped so that other handlers of the view's event still get it.
    event.Skip();
}

void OverviewWindow::OnClose(wxCloseEvent& event)
{
    // Closing only hides it; View > Overview brings it back as it was.
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    // A close that cannot be vetoed is passed on, so the window really goes.
    event.Skip();
}
