#pragma once

class DrawPanel;
class Map;
class TilePalette;
class wxNotebook;
class wxToolBar;
class wxPoint;

// What the map view and the tile palettes reach through the window that owns
// them (the main frame): the document, each other, the toolbar and the
// status bar.
class ViewHost
{
public:
    virtual ~ViewHost() = default;

    virtual Map& GetMap() = 0;
    virtual DrawPanel* GetView() = 0;
    // Page 0 terrain, 1 unit, 2 extra.
    virtual TilePalette* GetPalette(int page) = 0;
    virtual wxNotebook* GetNotebook() = 0;
    virtual wxToolBar* GetTools() = 0;

    virtual void ShowPointerPosition(int x, int y) = 0;
    virtual void ClearPointerPosition() = 0;
    // Records the map before a change (undo).
    virtual bool PushUndo() = 0;
    // One zoom level in (steps > 0) or out, keeping the map pixel under the
    // window pixel where it is.
    virtual void ZoomAbout(int /*steps*/, const wxPoint& /*window*/) {}
};
