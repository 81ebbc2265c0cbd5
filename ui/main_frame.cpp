#include "ui/main_frame.h"

#include "edit/map_part_block.h"
#include "edit/tool_keys.h"
#include "formats/map_file.h"
#include "formats/recovery_store.h"
#include "model/app_identity.h"
#include "model/cell_size.h"
#include "model/editor_config.h"
#include "model/tile_names.h"
#include "render/screenshot_writer.h"
#include "ui/autosave.h"
#include "ui/background_music.h"
#include "ui/command_bars.h"
#include "ui/command_table.h"
#include "ui/map_files.h"
#include "ui/map_text.h"
#include "ui/message_box_prompt.h"
#include "ui/preferences_dialog.h"
#include "ui/ui_art.h"
#include "view/draw_panel.h"
#include "view/overview_window.h"
#include "view/tile_name_text.h"
#include "view/tile_palette.h"
#include "view/view_zoom.h"

#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/mediactrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE1 + MaxRecentMaps - 1, MainFrame::OnRecentMap)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_TOOL_ENTER(CommandId::ToolBar, MainFrame::OnToolEnter)
    EVT_TIMER(CommandId::StartTimer, MainFrame::OnStartTimer)
    EVT_TIMER(CommandId::PlayTimer, MainFrame::OnPlayTimer)
    EVT_MEDIA_LOADED(BackgroundMusic::MediaId, MainFrame::OnMediaLoaded)
    EVT_MEDIA_FINISHED(BackgroundMusic::MediaId, MainFrame::OnMediaFinished)
wxEND_EVENT_TABLE()

namespace {

// Where the view sits in the panel.
constexpr int ViewX = 4;
constexpr int ViewY = 0;
// The room the screen keeps beside and below the window's parts that the
// system does not report.
constexpr int ScreenReserveX = 33;
constexpr int ScreenReserveY = 28;
// The room a scroll bar takes.
constexpr int ScrollBarAllowance = 18;
// The gap between the view and the notebook, and the margins right of the
// notebook and below the taller of the two.
constexpr int NotebookGap = 10;
constexpr int RightMargin = 5;
constexpr int BottomMargin = 10;
// A palette page's size.
const wxSize PaletteSize(222, 310);

int RoundDownToCells(int value)
{
    return value / CellSize * CellSize; // toward zero
}

int Metric(wxSystemMetric metric, wxWindow* window)
{
    // Some metrics are unknown without a window manager; they count as nothing.
    return std::max(0, wxSystemSettings::GetMetric(metric, window));
}

// Before the window is first shown the toolkit may not have given a bar its
// height yet; its best size tells what it will take.
int BarHeight(wxWindow* bar)
{
    return std::max(bar->GetSize().y, bar->GetBestSize().y);
}

wxString FileNameText(const wxFileName& file)
{
    return file.GetFullPath();
}

std::string FilePath(const wxFileName& file)
{
    return std::string(file.GetFullPath().fn_str());
}

// Files dropped anywhere on the main window: the first one opens.
class MapDropTarget : public wxFileDropTarget
{
public:
    explicit MapDropTarget(MainFrame* frame) : frame(frame) {}

    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override
    {
        return !files.empty() && frame->OpenDroppedFile(files[0]);
    }

private:
    MainFrame* frame;
};

// The names of what lies under the pointer: "terrain / unit".
wxString CellNames(const Map& map, int x, int y)
{
    if (x < 0 || y < 0 || x >= map.GetWidth() || y >= map.GetHeight())
        return wxString();
    wxString names = TranslatedTileName(TileName(map.GetTerrain(x, y)));
    const std::string unit = TileName(map.GetUnit(x, y));
    if (!unit.empty())
        names += " / " + TranslatedTileName(unit);
    return names;
}

} // namespace

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : wxFrame(parent, id, wxString(), pos, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX, "frame"),
      playTimer(this, CommandId::PlayTimer), startTimer(this, CommandId::StartTimer)
{
    CreateCommandMenuBar(*this);
    toolBar = CreateCommandToolBar(*this, CommandId::ToolBar);

    BuildStatusBar();

    settings = loadedSettings = LoadEditorSettings();
    BuildRecentMaps();
    SetDropTarget(new MapDropTarget(this));

    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    view = new DrawPanel(panel, this, document, bank, wxID_ANY, wxPoint(ViewX, ViewY),
                         wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "drawpanel");
    notebook =
        new wxNotebook(panel, CommandId::Notebook, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    palettes[0] = new TilePalette(notebook, bank, CommandId::TerrainPalette, wxPoint(0, 0),
                                  PaletteSize, 0, "panel");
    palettes[1] = new TilePalette(notebook, bank, CommandId::UnitPalette, wxDefaultPosition,
                                  wxDefaultSize, 0, "panel");
    palettes[2] = new TilePalette(notebook, bank, CommandId::ExtraPalette, wxDefaultPosition,
                                  wxDefaultSize, 0, "panel");
    for (TilePalette* palette : palettes) {
        // Choosing a tile leaves the Selection Tool for the Pencil.
        palette->SetOnChosen([this] {
            if (view->GetTool() == EditTool::SelectionTool)
                SelectTool(EditTool::Pencil);
        });
    }
    notebook->AddPage(palettes[0], _("Terrain"), false);
    notebook->AddPage(palettes[1], _("Unit"), false);
    notebook->AddPage(palettes[2], _("Extra"), false);
    notebook->SetSize(notebook->CalcSizeFromPage(palettes[0]->GetSize()));
    FillPalettes();
    view->SetZoom(settings.zoom);
    view->ShowGrid(settings.showGrid);
    BindCommands(*this, *this);
    // The tool keys reach the frame before whichever of its windows has the focus.
    Bind(wxEVT_CHAR_HOOK, &MainFrame::OnCharHook, this);

    music = std::make_unique<BackgroundMusic>(panel, playTimer);
    startTimer.StartOnce(200);

    SetIcons(WindowIcons());

    document.AddObserver(this);
    ResetToNewMap();
    FitToMap();
    SetTitle(wxString::FromUTF8(TheAppIdentity().displayName));

    autosave = std::make_unique<Autosave>([this]() -> const Map& { return document.GetMap(); },
                                          [this] { return document.GetFileName(); },
                                          TheEditorConfig().autosaveSeconds,
                                          RecoveryFolder(TheAppIdentity().appName));
}

MainFrame::~MainFrame()
{
    startTimer.Stop();
    playTimer.Stop();
    // The windows use the document and the sprites, which go with this object.
    document.RemoveObserver(this);
    DestroyChildren();
}

void MainFrame::BuildStatusBar()
{
    statusBar = new wxStatusBar(this, CommandId::StatusBar, 0, "statusBar");
    // The pointer field holds the widest position a map can have, with the field's margins;
    // the names field a long pair of names.
    const wxString longNames =
        TranslatedTileName("Broken seam") + " / " + TranslatedTileName("Pipe-bound unit, Veldane");
    const int widths[] = {-1, std::max(80, statusBar->GetTextExtent("X: 9999, Y: 9999").x + 16),
                          statusBar->GetTextExtent(longNames).x + 16};
    statusBar->SetFieldsCount(3, widths);
    SetStatusBar(statusBar);
    SetStatusBarPane(0);
    ShowMapTitle();
    statusBar->SetStatusText(wxString(), 1);
}

void MainFrame::BuildRecentMaps()
{
    recentMaps = std::make_unique<wxFileHistory>(MaxRecentMaps, wxID_FILE1);
    // Added oldest first, so that the newest ends on top.
    for (size_t i = settings.recentMaps.size(); i-- > 0;)
        recentMaps->AddFileToHistory(settings.recentMaps[i]);
    wxMenuItem* item = GetMenuBar()->FindItem(CommandId::RecentMaps);
    if (item && item->GetSubMenu()) {
        recentMaps->UseMenu(item->GetSubMenu());
        recentMaps->AddFilesToMenu();
    }
}

void MainFrame::RememberRecentMap(const wxFileName& file)
{
    wxFileName absolute(file);
    absolute.MakeAbsolute();
    recentMaps->AddFileToHistory(absolute.GetFullPath());
}

void MainFrame::StoreSettings()
{
    settings.recentMaps.clear();
    for (size_t i = 0; i < recentMaps->GetCount(); ++i)
        settings.recentMaps.push_back(recentMaps->GetHistoryFile(i));
    if (SaveEditorSettings(settings, loadedSettings))
        loadedSettings = settings;
}

void MainFrame::OnRecentMap(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (index >= recentMaps->GetCount() || !QuerySaveChanges())
        return;
    const wxString path = recentMaps->GetHistoryFile(index);
    if (!LoadMap(wxFileName(path)) && !wxFileName::FileExists(path))
        recentMaps->RemoveFileFromHistory(index);
}

bool MainFrame::OpenDroppedFile(const wxString& path)
{
    return QuerySaveChanges() && LoadMap(wxFileName(path));
}

void MainFrame::FillPalettes()
{
    FillTerrainPalette(*palettes[0]);
    FillUnitPalette(*palettes[1]);
    FillExtraPalette(*palettes[2]);
}

TilePalette* MainFrame::GetPalette(int page)
{
    return page >= 0 && page < 3 ? palettes[page] : nullptr;
}

TileId MainFrame::GetCurrentTile() const
{
    const int page = notebook->GetSelection();
    return palettes[page < 0 ? 0 : page]->GetCurrentTile();
}

void MainFrame::ShowNextPalettePage()
{
    const int pages = static_cast<int>(notebook->GetPageCount());
    if (pages > 0)
        notebook->SetSelection((notebook->GetSelection() + 1) % pages);
}

void MainFrame::ChooseTile(PalettePage page, TileId tile, bool show)
{
    const int index = static_cast<int>(page);
    palettes[index]->SelectTile(tile);
    if (show)
        notebook->SetSelection(index);
}

void MainFrame::SelectTool(EditTool tool)
{
    view->SetTool(tool);
    const int toolId = CommandOfTool(tool);
    if (toolBar->FindById(toolId) && !toolBar->GetToolState(toolId))
        toolBar->ToggleTool(toolId, true);
}

void MainFrame::OnCharHook(wxKeyEvent& event)
{
    event.Skip();
    // Only keys typed in this window, and never a text field's letters.
    auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!source || wxGetTopLevelParent(source) != this || dynamic_cast<wxTextEntry*>(source) ||
        dynamic_cast<wxTextEntry*>(wxWindow::FindFocus()))
        return;
    EditTool tool = view->GetTool();
    if (event.GetModifiers() != wxMOD_NONE || view->IsDragging() ||
        !ToolOfKey(event.GetKeyCode(), tool))
        return;
    event.Skip(false);
    SelectTool(tool);
}

void MainFrame::MapReplaced()
{
    const Map& map = document.GetMap();
    ShowMapTitle();
    for (TilePalette* palette : palettes)
        palette->SetTileset(map.GetTileset());
    if (map.GetWidth() != fittedWidth || map.GetHeight() != fittedHeight) {
        // The place in view is kept where the new size allows.
        const wxPoint start = view->GetViewStart();
        FitToMap();
        view->Scroll(start);
    }
    RefreshWindow();
}

void MainFrame::TextsChanged()
{
    ShowMapTitle();
}

void MainFrame::HistoryChanged()
{
    toolBar->UpdateWindowUI();
}

void MainFrame::OlderStepsDropped()
{
    statusBar->SetStatusText(_("Older undo steps were dropped to save memory."), 2);
}

wxFileName MainFrame::GetFileName() const
{
    const std::string& name = document.GetFileName();
    return name.empty() ? wxFileName() : wxFileName(wxString(name.c_str(), *wxConvFileName));
}

wxString MainFrame::MapFolder() const
{
    if (document.GetFileName().empty())
        return wxString();
    wxFileName file = GetFileName();
    file.MakeAbsolute();
    return file.GetPath();
}

void MainFrame::FitToMap()
{
    const wxRect screen = wxDisplay(this).GetClientArea();
    const wxSize notebookSize = notebook->GetSize();

    const int availableWidth = RoundDownToCells(screen.width - notebookSize.x - ViewX -
                                                Metric(wxSYS_FRAMESIZE_X, this) - ScreenReserveX);
    // Where the system does not tell the menu bar's height, the bar itself does.
    int menuHeight = wxSystemSettings::GetMetric(wxSYS_MENU_Y, this);
    if (menuHeight <= 0 && GetMenuBar())
        menuHeight = BarHeight(GetMenuBar());
    const int availableHeight =
        RoundDownToCells(screen.height - BarHeight(statusBar) - BarHeight(toolBar) - ViewY -
                         Metric(wxSYS_FRAMESIZE_Y, this) - Metric(wxSYS_CAPTION_Y, this) -
                         std::max(0, menuHeight) - ScreenReserveY);

    const Map& map = document.GetMap();
    fittedWidth = map.GetWidth();
    fittedHeight = map.GetHeight();
    // The window is laid out for the map at 100 %, whatever the zoom: zooming
    // changes only what the view scrolls over, never the window.
    const int mapWidth = map.GetWidth() * CellSize;
    const int mapHeight = map.GetHeight() * CellSize;
    const int viewWidth = std::max(CellSize, std::min(mapWidth, availableWidth));
    const int viewHeight = std::max(CellSize, std::min(mapHeight, availableHeight));
    const int bottomAllowance = mapWidth > viewWidth ? ScrollBarAllowance : 0;
    const int rightAllowance = mapHeight > viewHeight ? ScrollBarAllowance : 0;
    fittedView = wxSize(viewWidth, viewHeight);

    int notebookX = ViewX + rightAllowance + viewWidth + NotebookGap;
    const int toolBarWidth = toolBar->GetBestSize().x;
    if (notebookX + notebookSize.x < toolBarWidth)
        notebookX = toolBarWidth - notebookSize.x;

    FitScrollRange(mapWidth, mapHeight);
    view->SetClientSize(viewWidth, viewHeight);
    view->Move(ViewX, ViewY);
    notebook->Move(notebookX, ViewY);
    SetClientSize(notebookX + notebookSize.x + RightMargin,
                  BottomMargin + std::max(viewHeight + bottomAllowance, notebookSize.y));
    if (view->GetZoom() != 100)
        FitScrollRange(ViewOfMap(mapWidth, view->GetZoom()), ViewOfMap(mapHeight, view->GetZoom()));
    view->Refresh(false);
}

void MainFrame::FitScrollRange(int width, int height)
{
    view->SetVirtualSize(width, height);
    if (width <= fittedView.x && height <= fittedView.y) {
        // All of it in view, at the top-left with the outside colour around.
        view->Scroll(0, 0);
        view->SetScrollRate(0, 0);
    } else {
        view->SetScrollbars(1, 1, width, height, 0, 0);
    }
}

void MainFrame::ZoomAbout(int steps, const wxPoint& window)
{
    const int current = view->GetZoom();
    int next = current;
    for (int level : ZoomLevels) {
        if (steps > 0 && level > current) {
            next = level;
            break;
        }
        if (steps < 0 && level < current)
            next = level;
    }
    SetZoom(next, window);
}

bool MainFrame::SetZoom(int percent, const wxPoint& window)
{
    if (!IsZoomLevel(percent))
        return false;
    if (percent == view->GetZoom())
        return true;
    const wxPoint anchor = view->WindowToMap(window);
    view->SetZoom(percent);
    const Map& map = document.GetMap();
    FitScrollRange(ViewOfMap(map.GetWidth() * CellSize, percent),
                   ViewOfMap(map.GetHeight() * CellSize, percent));
    view->Scroll(std::max(0, ViewOfMap(anchor.x, percent) - window.x),
                 std::max(0, ViewOfMap(anchor.y, percent) - window.y));
    RefreshWindow();
    settings.zoom = percent;
    return true;
}

void MainFrame::ShowGrid(bool show)
{
    view->ShowGrid(show);
    settings.showGrid = show;
}

wxPoint MainFrame::ViewCentre() const
{
    // Scroll bars coming and going leave it in place.
    return wxPoint(fittedView.x / 2, fittedView.y / 2);
}

void MainFrame::ZoomStep(int steps)
{
    ZoomAbout(steps, ViewCentre());
}

void MainFrame::ZoomToLevel(int percent)
{
    SetZoom(percent, ViewCentre());
}

void MainFrame::ShowOverview(bool show)
{
    if (!overview) {
        if (!show)
            return;
        overview = new OverviewWindow(this, document, *view);
    }
    overview->Show(show);
}

bool MainFrame::IsOverviewShown() const
{
    return overview && overview->IsShown();
}

void MainFrame::RefreshWindow()
{
    // The frame's own refresh repaints the view but leaves its kept picture as it was.
    Refresh();
    view->Refresh(false);
}

void MainFrame::ShowMapTitle()
{
    const Map& map = document.GetMap();
    statusBar->SetStatusText(
        wxString::Format(_("%s (by %s)"), MapTextToWx(map.GetName()), MapTextToWx(map.GetAuthor())),
        0);
}

void MainFrame::ShowPointerPosition(int x, int y)
{
    statusBar->SetStatusText(
        wxString::Format(_("X: %ld, Y: %ld"), static_cast<long>(x) + 1, static_cast<long>(y) + 1),
        1);
    statusBar->SetStatusText(CellNames(document.GetMap(), x, y), 2);
}

void MainFrame::ClearPointerPosition()
{
    statusBar->SetStatusText(wxString(), 1);
    statusBar->SetStatusText(wxString(), 2);
}

bool MainFrame::QuerySaveChanges()
{
    if (!document.GetMap().IsModified())
        return true;
    const int answer = wxMessageBox(
        _("The map has been modified. Would you like to save the changes?"),
        wxString::FromUTF8(TheAppIdentity().displayName), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    // A save the file could not keep all of (cropped, tiles changed) leaves the work unsaved,
    // and whatever was to follow waits.
    if (answer == wxYES)
        return Save() && !document.GetMap().IsModified();
    return answer == wxNO;
}

bool MainFrame::ResetToNewMap()
{
    if (autosave)
        autosave->Discard();
    document.Reset();
    FitToMap();
    SelectTool(EditTool::Pencil);
    return true;
}

bool MainFrame::LoadMap(const wxFileName& file)
{
    MessageBoxPrompt prompt;
    const int result = LoadMapFile(document, FilePath(file), prompt);
    if (result == MapNotOpened)
        return false;
    autosave->Discard();
    if (result == MapReadOk)
        RememberRecentMap(file);
    FitToMap();
    SelectTool(EditTool::Pencil);
    return result == MapReadOk;
}

bool MainFrame::SaveMap(const wxFileName& file)
{
    MessageBoxPrompt prompt;
    if (!SaveMapFile(document, FilePath(file), bank.GetPixels(), prompt))
        return false;
    RememberRecentMap(file);
    // The recovery copy stays while the file holds less than the map.
    if (!document.GetMap().IsModified())
        autosave->Discard();
    return true;
}

void MainFrame::OpenMap()
{
    if (!QuerySaveChanges())
        return;
    const FileRequest request{_("Open Map..."), GetFileName().GetName(),
                              FileTypeWildcard(FileTypeList::Open),
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, MapFolder()};
    wxString path;
    int typeIndex = 0;
    if (!fileChooser->Choose(this, request, path, typeIndex))
        return;
    LoadMap(wxFileName(path));
}

bool MainFrame::Save()
{
    if (!document.GetFileName().empty())
        return SaveMap(GetFileName());
    return SaveAs();
}

bool MainFrame::SaveAs()
{
    const FileRequest request{_("Save Map..."), GetFileName().GetName(),
                              FileTypeWildcard(FileTypeList::SaveAs),
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, MapFolder()};
    wxString path;
    int typeIndex = 0;
    if (!fileChooser->Choose(this, request, path, typeIndex))
        return false;
    wxFileName chosen(path);
    if (!CompleteExtension(chosen, FileTypeList::SaveAs, typeIndex))
        return false;
    return SaveMap(chosen);
}

bool MainFrame::CompleteExtension(wxFileName& chosen, FileTypeList list, int typeIndex)
{
    if (chosen.HasExt())
        return true;
    // A type without an extension of its own gives the list's first.
    const FileType* type = FileTypeAt(list, typeIndex);
    if (!type || !*type->extension)
        type = FileTypesOf(list).front();
    chosen.SetExt(type->extension);
    // The dialog asked about the name without its extension; ask about the real one.
    return !chosen.FileExists() ||
           wxMessageBox(wxString::Format(_("%s already exists. Do you want to replace it?"),
                                         FileNameText(chosen)),
                        wxString::FromUTF8(TheAppIdentity().displayName),
                        wxOK | wxCANCEL | wxICON_INFORMATION) == wxOK;
}

void MainFrame::SaveScreenshot()
{
    const FileRequest request{_("Save Screenshot..."), GetFileName().GetName(),
                              FileTypeWildcard(FileTypeList::Screenshot),
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, MapFolder()};
    wxString path;
    int typeIndex = 0;
    if (!fileChooser->Choose(this, request, path, typeIndex))
        return;
    wxFileName chosen(path);
    if (!CompleteExtension(chosen, FileTypeList::Screenshot, typeIndex))
        return;
    const FileType* type = FileTypeAt(FileTypeList::Screenshot, typeIndex);
    WriteScreenshot(chosen, type ? type->scale : ScreenshotScale::Full);
}

bool MainFrame::WriteScreenshot(const wxFileName& file, ScreenshotScale scale)
{
    MessageBoxPrompt prompt;
    // A large picture takes seconds: the busy cursor shows at once, and a
    // picture still not done after a moment gets a dialog with its progress
    // and a Cancel button in place of the cursor.
    std::optional<wxBusyCursor> busy(std::in_place);
    std::unique_ptr<wxProgressDialog> dialog;
    const wxStopWatch watch;
    auto progress = [&](int64_t done, int64_t total) {
        if (!dialog) {
            if (watch.Time() < progressDelay)
                return true;
            busy.reset();
            dialog = std::make_unique<wxProgressDialog>(
                _("Save Screenshot"), wxString::Format(_("Saving %s..."), file.GetFullName()), 1000,
                this, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
        }
        const int permille = static_cast<int>(done * 1000 / std::max<int64_t>(total, 1));
        return dialog->Update(std::min(permille, 999));
    };
    SafeFileWriter writer;
    bool cancelled = false;
    return ::WriteScreenshot(FilePath(file), document.GetMap(), bank.GetPixels(), ScaleCode(scale),
                             prompt, writer, progress, cancelled);
}

void MainFrame::EditPreferences()
{
    // The dialog deletes itself once its modal loop is over.
    auto* dialog = new PreferencesDialog(this, wxID_ANY, wxDefaultPosition);
    if (dialog->ShowModal() != wxID_OK)
        return;
    if (wxFileName::FileExists("bgm.mp3"))
        music->ApplySettings();
    document.ReconnectAll();
}

bool MainFrame::RunSelectionOperation(SelectionOperation operation)
{
    return RunSelectionCommand(*this, operation);
}

bool MainFrame::CopySelection(bool cut)
{
    const Selection& selection = document.GetSelection();
    if (!selection.IsActive() || !clipboard.Put(selection.GetBuffer()))
        return false;
    if (cut)
        document.EndSelection(SelectionEnd::Remove, wxGetKeyState(WXK_SHIFT));
    return true;
}

bool MainFrame::PasteSelection(PasteKind kind)
{
    MapPart part;
    bool offered = false;
    const bool got = clipboard.Get(part, offered);
    // A map part on the clipboard ends the selection, even one that cannot be read.
    if (offered)
        document.EndSelection(SelectionEnd::Commit, wxGetKeyState(WXK_SHIFT));
    if (!got)
        return false;
    SelectTool(EditTool::SelectionTool);
    const Cell corner = view->GetFirstShownCell();
    document.PasteSelection(part, kind, corner.x, corner.y);
    return true;
}

bool MainFrame::ClipboardHasMapPart()
{
    return clipboard.HasMapPart();
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    // A close that cannot be refused (the session ends) asks nothing and keeps the recovery
    // copy; otherwise the map was saved, or the user chose to drop the changes.
    const bool mayClose = !event.CanVeto() || QuerySaveChanges();
    if (mayClose && event.CanVeto())
        autosave->Discard();
    if (mayClose) {
        clipboard.KeepAfterExit();
        StoreSettings();
        Destroy();
        return;
    }
    event.Veto();
}

void MainFrame::OnToolEnter(wxCommandEvent& event)
{
    if (event.GetSelection() == -1)
        ShowMapTitle();
}

void MainFrame::OnStartTimer(wxTimerEvent&)
{
    music->Start();
}

void MainFrame::OnPlayTimer(wxTimerEvent&)
{
    music->OnPlayTimer();
}

void MainFrame::OnMediaLoaded(wxMediaEvent&)
{
    music->OnLoaded();
}

void MainFrame::OnMediaFinished(wxMediaEvent&)
{
    music->OnFinished();
}
