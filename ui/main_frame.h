#pragma once

#include "edit/edit_tool.h"
#include "edit/map_document.h"
#include "ui/command_context.h"
#include "ui/editor_settings.h"
#include "ui/file_chooser.h"
#include "ui/map_clipboard.h"
#include "view/sprite_bank.h"
#include "view/view_host.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>

class Autosave;

class BackgroundMusic;
class wxFileHistory;
class OverviewWindow;
class DrawPanel;
class TilePalette;
class wxMediaCtrl;
class wxMediaEvent;
class wxNotebook;
class wxPanel;
class wxStatusBar;
class wxToolBar;

// The editor's only top-level window. It owns the document, the sprites,
// the menus, toolbar and status bar, the map view and the notebook of tile
// palettes, and is the context the command records run in. Its size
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
    TilePalette* GetPalette(int page);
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
    void OpenMap() override;
    // Save and Save As; false when cancelled or failed.
    bool Save() override;
    bool SaveAs() override;
    void SaveScreenshot() override;
    void EditPreferences() override;
    bool ClipboardHasMapPart() override;
    void ZoomStep(int steps) override;
    void ZoomToLevel(int percent) override;
    bool IsOverviewShown() const override;

    // ViewHost
    TileId GetCurrentTile() const override;
    void ShowPointerPosition(int x, int y) override;
    void ClearPointerPosition() override;
    void ShowNextPalettePage() override;
    void ChooseTile(PalettePage page, TileId tile, bool show) override;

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
    void ShowOverview(bool show) override;
    // The overview window once it was first shown, else null.
    OverviewWindow* GetOverview() const { return overview; }

    // Sizes the window for the map at 100 %; the zoom changes only the view's scroll range.
    void FitToMap();
    void ShowMapTitle();

    // Asks what to do with unsaved changes; true when the map may be let go:
    // nothing unsaved, dropped with No, or saved whole with Yes.
    bool QuerySaveChanges() override;
    bool ResetToNewMap() override;
    bool LoadMap(const wxFileName& file);
    // A map file dropped on the window: opened as File > Open opens, after the
    // question about unsaved changes.
    bool OpenDroppedFile(const wxString& path);
    bool SaveMap(const wxFileName& file);
    // The whole map as an image, of the kind the file's extension names.
    bool WriteScreenshot(const wxFileName& file, ScreenshotScale scale);
    // How long, in milliseconds, a screenshot runs before its progress dialog shows.
    void SetProgressDelay(long milliseconds) { progressDelay = milliseconds; }

    const UndoHistory& GetHistory() const { return document.GetHistory(); }
    BackgroundMusic* GetMusic() const { return music.get(); }
    // Puts another way of choosing files in place of the file dialogs.
    void SetFileChooser(std::unique_ptr<FileChooser> chooser) { fileChooser = std::move(chooser); }
    wxFileName GetFileName() const;
    // The folder of the map's file, where the file dialogs start; empty while the map has none.
    wxString MapFolder() const;
    wxFileHistory* GetRecentMaps() const { return recentMaps.get(); }
    const EditorSettings& GetSettings() const { return settings; }
    Autosave& GetAutosave() { return *autosave; }

private:
    void BuildStatusBar();
    void FillPalettes();
    // File > Recent Maps from the settings; each opened or saved map goes first.
    void BuildRecentMaps();
    void RememberRecentMap(const wxFileName& file);
    // Writes the settings that changed since they were loaded to the editor's own files.
    void StoreSettings();
    // Gives a chosen name without extension the extension of the type selected in the dialog's
    // list, and asks before that name replaces a file; false when the user declines.
    bool CompleteExtension(wxFileName& chosen, FileTypeList list, int typeIndex);
    // What the view scrolls over, in view pixels: the map zoomed, within the
    // fitted area of the view. Sizes nothing.
    void FitScrollRange(int width, int height);
    // The middle of the view as fitted, about which the zoom commands zoom.
    wxPoint ViewCentre() const;
    // Repaints the whole window, the map view's kept picture included.
    void RefreshWindow();

    void OnRecentMap(wxCommandEvent& event);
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
    wxStatusBar* statusBar = nullptr;
    wxPanel* panel = nullptr;
    DrawPanel* view = nullptr;
    wxNotebook* notebook = nullptr;
    TilePalette* palettes[3] = {nullptr, nullptr, nullptr};
    wxTimer playTimer;
    wxTimer startTimer;
    std::unique_ptr<BackgroundMusic> music; // holds the media control once music starts
    std::unique_ptr<Autosave> autosave;

    EditorSettings settings;
    EditorSettings loadedSettings; // as read at start, or as last stored
    std::unique_ptr<wxFileHistory> recentMaps;
    OverviewWindow* overview = nullptr; // a child window, destroyed with the frame

    std::unique_ptr<FileChooser> fileChooser = std::make_unique<DialogFileChooser>();
    MapClipboard clipboard;
    long progressDelay = 400;

    wxDECLARE_EVENT_TABLE();
};
