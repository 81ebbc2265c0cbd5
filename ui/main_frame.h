#pragma once

#include "edit/undo_history.h"
#include "model/map.h"
#include "ui/editor_settings.h"
#include "ui/file_chooser.h"
#include "view/view_host.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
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

// The editor's only top-level window. It owns the document, its undo
// history and file name, the menus, toolbar and status bar, the map view and
// the notebook of tile palettes, and routes every command. Its size follows
// the map and the screen; the user cannot resize it.
class MainFrame : public wxFrame, public ViewHost
{
public:
    MainFrame(wxWindow* parent, wxWindowID id, const wxPoint& pos);
    ~MainFrame() override;

    // ViewHost
    Map& GetMap() override { return map; }
    DrawPanel* GetView() override { return view; }
    TilePalette* GetPalette(int page) override;
    wxNotebook* GetNotebook() override { return notebook; }
    wxToolBar* GetTools() override { return toolBar; }
    void ShowPointerPosition(int x, int y) override;
    void ClearPointerPosition() override;
    bool PushUndo() override;
    void ZoomAbout(int steps, const wxPoint& window) override;

    // Shows the map at a zoom level, keeping the map pixel under the view's
    // window pixel where it is; false for a level that is not offered.
    bool SetZoom(int percent, const wxPoint& window);
    void ShowGrid(bool show);
    void ShowOverview(bool show);
    // The overview window once it was first shown, else null.
    OverviewWindow* GetOverview() const { return overview; }

    void FitToMap();
    void ShowMapTitle();

    bool QuerySaveChanges();
    bool ResetToNewMap();
    bool LoadMap(const wxFileName& file);
    // A map file dropped on the window: opened as File > Open opens, after the
    // question about unsaved changes.
    bool OpenDroppedFile(const wxString& path);
    bool SaveMap(const wxFileName& file);
    // Takes over a recovered map as unsaved work on the file it came from (none when empty).
    void LoadRecovered(Map recovered, const wxFileName& file);
    // The whole map as an image; scale 1 full size, 2 half size, -1 miniature.
    bool WriteScreenshot(const wxFileName& file, int scale);

    const UndoHistory& GetHistory() const { return history; }
    BackgroundMusic* GetMusic() const { return music.get(); }
    // Puts another way of choosing files in place of the file dialogs.
    void SetFileChooser(std::unique_ptr<FileChooser> chooser) { fileChooser = std::move(chooser); }
    const wxFileName& GetFileName() const { return fileName; }
    wxFileHistory* GetRecentMaps() const { return recentMaps.get(); }
    const EditorSettings& GetSettings() const { return settings; }
    Autosave& GetAutosave() { return *autosave; }

private:
    void BuildMenus();
    void BuildToolBar();
    void FillPalettes();
    // File > Recent Maps from the settings; each opened or saved map goes first.
    void BuildRecentMaps();
    void RememberRecentMap(const wxFileName& file);
    // Writes the settings to the file if they changed since.
    void StoreSettings();
    // Save and Save As; false when cancelled or failed.
    bool Save();
    bool SaveAs();
    // Gives a chosen name without extension the first extension of the type selected in the
    // dialog (the fallback where the type names none), and asks before that name replaces a
    // file; false when the user declines.
    bool CompleteExtension(wxFileName& chosen, const FileRequest& request, int typeIndex,
                           const wxString& fallback);
    // Repaints the whole window, the map view's kept picture included.
    void RefreshWindow();
    // Undo or Redo: the map swapped with the newest snapshot, the place in view kept.
    void StepHistory(bool undo);
    // Whether the clipboard offers a map part; asked of the system at most
    // about once a second, so idle time stays idle.
    bool ClipboardHasMapPart();

    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnScreenshot(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnFill(wxCommandEvent& event);
    void OnMapDialog(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnSelectionCommand(wxCommandEvent& event);
    void OnDeleteAllUnits(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnRecentMap(wxCommandEvent& event);
    void OnZoom(wxCommandEvent& event);
    void OnShowGrid(wxCommandEvent& event);
    void OnOverview(wxCommandEvent& event);
    void OnUpdateView(wxUpdateUIEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnUpdateSelection(wxUpdateUIEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnToolEnter(wxCommandEvent& event);
    void OnStartTimer(wxTimerEvent& event);
    void OnPlayTimer(wxTimerEvent& event);
    void OnMediaLoaded(wxMediaEvent& event);
    void OnMediaFinished(wxMediaEvent& event);

    Map map;
    UndoHistory history; // undoStack and redoStack
    wxFileName fileName;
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
    std::unique_ptr<wxFileHistory> recentMaps;
    bool settingsChanged = false;
    OverviewWindow* overview = nullptr; // a child window, destroyed with the frame

    std::unique_ptr<FileChooser> fileChooser = std::make_unique<DialogFileChooser>();
    bool pasteAvailable = false;
    bool pasteKnown = false;
    wxStopWatch pasteAge;

    wxDECLARE_EVENT_TABLE();
};
