#pragma once

#include "edit/edit_tool.h"
#include "edit/selection_buffer.h"
#include "edit/symmetry.h"

#include <wx/gdicmn.h>

class DrawPanel;
class MapDocument;
class wxWindow;

// What the commands run on: the window with its document and view, and the
// window's own steps that take more than a document call (file dialogs,
// saving, zoom about the view's middle). The main window is the one context;
// the command records reach it only through this, so they need not know it.
class CommandContext
{
public:
    virtual MapDocument& GetDocument() = 0;
    virtual DrawPanel* GetView() = 0;
    // The window that parents the commands' dialogs.
    virtual wxWindow& GetCommandWindow() = 0;

    // Asks what to do with unsaved changes; true when the map may be let go.
    virtual bool QuerySaveChanges() = 0;
    virtual bool ResetToNewMap() = 0;
    // File > Open, Save, Save As and Screenshot with their dialogs.
    virtual void OpenMap() = 0;
    virtual bool Save() = 0;
    virtual bool SaveAs() = 0;
    virtual void SaveScreenshot() = 0;
    virtual void EditPreferences() = 0;

    virtual void SelectTool(EditTool tool) = 0;
    // Cut or Copy puts the selection on the clipboard, Paste drops the
    // clipboard's map part at the view's top-left; false where there was no
    // selection, no clipboard or no map part on it.
    virtual bool CopySelection(bool cut) = 0;
    virtual bool PasteSelection(PasteKind kind) = 0;
    // Whether the clipboard offers a map part; asked of the system at most about once a second.
    virtual bool ClipboardHasMapPart() = 0;

    // The zoom steps and levels, about the middle of the view.
    virtual void ZoomStep(int steps) = 0;
    virtual void ZoomToLevel(int percent) = 0;
    virtual void ShowGrid(bool show) = 0;
    virtual void ShowTerritory(bool show) = 0;
    virtual void ShowOverview(bool show) = 0;
    virtual bool IsOverviewShown() const = 0;

    // Draws with a symmetry from now on: the document takes it, the status
    // bar shows its mode and the editor's settings keep it.
    virtual void SetSymmetry(const DrawingSymmetry& symmetry) = 0;

protected:
    ~CommandContext() = default;
};
