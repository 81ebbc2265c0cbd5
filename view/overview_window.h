#pragma once

#include "edit/map_document.h"
#include "render/map_painter.h"

#include <wx/minifram.h>
#include <wx/region.h>

#include <cstdint>
#include <string>
#include <unordered_map>

class DrawPanel;

// A small tool window with the whole map scaled to fit and the area in view
// outlined; pressing or dragging in it scrolls the view there. It keeps its
// miniature and recomposes only the cells the document reports as changed,
// wherever they lie.
class OverviewWindow : public wxMiniFrame, public MapDocumentObserver
{
public:
    // The miniature fits in a square of this many pixels.
    static constexpr int Size = 256;

    OverviewWindow(wxWindow* parent, MapDocument& document, DrawPanel& view);
    ~OverviewWindow() override;

    // A rectangle of map pixels changed; null for all of the map.
    void MapChanged(const wxRect* mapRect);
    // MapDocumentObserver
    void CellsChanged(const CellRect& cells) override;
    void MapReplaced() override { MapChanged(nullptr); }
    // The view scrolled, was resized or zoomed.
    void ViewMoved();

    // The miniature with the outline, as the window shows it.
    void Compose(PixelBuffer& out);
    // The area in view, in miniature pixels.
    wxRect GetOutline() const;
    wxSize GetMiniatureSize() const { return wxSize(miniature.width, miniature.height); }
    // Whether the miniature shows every change it was told of.
    bool IsUpToDate() const { return stale.IsEmpty(); }
    // Scrolls the view so that the map pixel under a miniature pixel is in the middle.
    void CentreViewOn(const wxPoint& miniaturePixel);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnViewMoved(wxCommandEvent& event);
    // Sizes the miniature for the map; true when the size changed.
    bool FitMap();
    // Composes the stale parts of the miniature, all of them or (budget > 0)
    // about that many map pixels' worth; true when none is left.
    bool UpdateMiniature(long long budget = 0);
    void ComposeMiniature(const wxRect& miniRect);
    // Whether the map is large enough for the miniature to be sampled.
    bool IsSampled() const;
    // Composes miniature pixels from sample cells.
    void ComposeSampled(const wxRect& miniRect);
    // A cell's pixels composed alone, channel by channel summed.
    struct CellSums
    {
        uint32_t red = 0, green = 0, blue = 0;
    };
    const CellSums& SumsOfCell(int x, int y);
    // The miniature as it stands with the outline on it.
    void Outline(PixelBuffer& out) const;

    MapDocument& document;
    DrawPanel& view;
    wxWindow* canvas;
    PixelBuffer miniature;
    PixelBuffer band; // map pixels of the rows being scaled down
    int mapWidth = 0; // in map pixels
    int mapHeight = 0;
    wxRegion stale; // miniature pixels to compose anew
    // The sums of the cells composed for samples, by what the cell shows,
    // for the tileset sumsTileset.
    std::unordered_map<std::string, CellSums> cellSums;
    int sumsTileset = -1;
    PixelBuffer cellPicture;
};
