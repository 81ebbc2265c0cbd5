#pragma once

#include "edit/edit_tool.h"
#include "edit/map_document.h"
#include "ui/command_context.h"
#include "ui/editor_settings.h"
#include "ui/editor_status_bar.h"
#include "ui/file_commands.h"
#include "ui/map_clipboard.h"
#include "ui/palette_book.h"
#include "view/sprite_bank.h"
#include "view/view_host.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>

class Autosave;

class BackgroundMusic;
class OverviewWindow;
class DrawPanel;
class wxMediaCtrl;
class wxMediaEvent;
class wxPanel;
class wxToolBar;

// The editor's only top-level window. It owns the document, the sprites,
// the menus, toolbar and status bar, the map view and the notebook of tile
// palettes, and is the context the command records run in; the file
// commands are its FileCommands'. Its size
// follows the map and the screen; the user cannot resize it.
class MainFrame : public wxFrame, public ViewHost, public MapDocumentObserver, public CommandContext
{
public:
    MainFrame(wxWindow* parent, wxWindowID id, const wxPoint& pos);
    ~MainFrame() override;

    MapDocument& GetDocument() override { return document; }
    Map& GetMap() { return document.GetMap(); }
    DrawPanel* GetView() override { return view; }
    // Page 0 terrain, 1 unit, 2 extra.
    TilePalette* GetPalette(int page) { return notebook->GetPalette(page); }
    wxNotebook* GetNotebook() { return notebook; }

    // Takes up a tool, as its toolbar button does.
    void SelectTool(EditTool tool) override;
    // An Edit menu command; false where a clipboard command found no
    // selection, no clipboard or no map part on it.
    bool RunSelectionOperation(SelectionOperation operation);

    // CommandContext
    wxWindow& GetCommandWindow() override { return *this; }
    bool CopySelection(bool cut) override;
    bool PasteSelection(PasteKind kind) override;
    void OpenMap() override { files.OpenMap(); }
    bool Save() override { return files.Save(); }
    bool SaveAs() override { return files.SaveAs(); }
    void SaveScreenshot() override { files.SaveScreenshot(); }
    void EditPreferences() override;
    bool ClipboardHasMapPart() override;
    void ZoomStep(int steps) override;
    void ZoomToLevel(int percent) override;
    bool IsOverviewShown() const override;
    void SetSymmetry(const DrawingSymmetry& symmetry) override;

    // ViewHost
    TileId GetCurrentTile() const override { return notebook->GetCurrentTile(); }
    void ShowPointerPosition(int x, int y) override;
    void ClearPointerPosition() override { statusBar->ClearPointerPosition(); }
    void ShowNextPalettePage() override { notebook->ShowNextPage(); }
    void ChooseTile(PalettePage page, TileId tile, bool show) override
    {
        notebook->ChooseTile(page, tile, show);
    }

    // MapDocumentObserver
    void CellsChanged(const CellRect&) override {}
    void MapReplaced() override;
    void TextsChanged() override;
    void HistoryChanged() override;
    void OlderStepsDropped() override;
    void ZoomAbout(int steps, const wxPoint& window) override;
    void ChooseTool(EditTool tool) override { SelectTool(tool); }

    // Shows the map at a zoom level, keeping the map pixel under the view's
    // window pixel where it is; false for a level that is not offered.
    bool SetZoom(int percent, const wxPoint& window);
    void ShowGrid(bool show) override;
    void ShowTerritory(bool show) override;
    void ShowOverview(bool show) override;
    // The overview window once it was first shown, else null.
    OverviewWindow* GetOverview() const { return overview; }

    // Sizes the window for the map at 100 %; the zoom changes only the view's scroll range.
    void FitToMap();
    void ShowMapTitle() { statusBar->ShowMapTitle(document.GetMap()); }

    bool QuerySaveChanges() override { return files.QuerySaveChanges(); }
    bool ResetToNewMap() override;
    bool LoadMap(const wxFileName& file) { return files.LoadMap(file); }
    bool WriteScreenshot(const wxFileName& file, ScreenshotScale scale)
    {
        return files.WriteScreenshot(file, scale);
    }
    void SetProgressDelay(long milliseconds) { files.SetProgressDelay(milliseconds); }

    const UndoHistory& GetHistory() const { return document.GetHistory(); }
    BackgroundMusic* GetMusic() const { return music.get(); }
    void SetFileChooser(std::unique_ptr<FileChooser> chooser)
    {
        files.SetFileChooser(std::move(chooser));
    }
    wxFileName GetFileName() const { return files.GetFileName(); }
    wxFileHistory* GetRecentMaps() const { return files.GetRecentMaps(); }
    const EditorSettings& GetSettings() const { return settings; }
    Autosave& GetAutosave() { return *autosave; }

private:
    void BuildStatusBar();
    // Writes the settings that changed since they were loaded to the editor's own files.
    void StoreSettings();
    // What the view scrolls over, in view pixels: the map zoomed, within the
    // fitted area of the view. Sizes nothing.
    void FitScrollRange(int width, int height);
    // The middle of the view as fitted, about which the zoom commands zoom.
    wxPoint ViewCentre() const;
    // Repaints the whole window, the map view's kept picture included.
    void RefreshWindow();

    void OnClose(wxCloseEvent& event);
    void OnToolEnter(wxCommandEvent& event);
    // The tool keys, wherever the focus is in the window, except in a text field.
    void OnCharHook(wxKeyEvent& event);
    void OnStartTimer(wxTimerEvent& event);
    void OnPlayTimer(wxTimerEvent& event);
    void OnMediaLoaded(wxMediaEvent& event);
    void OnMediaFinished(wxMediaEvent& event);

    SpriteBank bank;
    MapDocument document;
    // The map size the window was last fitted to.
    int fittedWidth = 0;
    int fittedHeight = 0;
    // The view's client area fitted to the map at 100 %, without scroll bars.
    wxSize fittedView;
    wxToolBar* toolBar = nullptr;
    EditorStatusBar* statusBar = nullptr;
    wxPanel* panel = nullptr;
    DrawPanel* view = nullptr;
    PaletteBook* notebook = nullptr;
    wxTimer playTimer;
    wxTimer startTimer;
    std::unique_ptr<BackgroundMusic> music; // holds the media control once music starts
    std::unique_ptr<Autosave> autosave;

    EditorSettings settings;
    EditorSettings loadedSettings;      // as read at start, or as last stored
    OverviewWindow* overview = nullptr; // a child window, destroyed with the frame

    FileCommands files;
    MapClipboard clipboard;

    wxDECLARE_EVENT_TABLE();
};
