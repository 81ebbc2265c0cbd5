#include "ui/main_frame.h"

#include "edit/tool_keys.h"
#include "formats/map_file.h"
#include "formats/recovery_store.h"
#include "model/app_identity.h"
#include "model/editor_config.h"
#include "model/tile_names.h"
#include "render/screenshot_writer.h"
#include "ui/about_box.h"
#include "ui/autosave.h"
#include "ui/background_music.h"
#include "ui/command_table.h"
#include "ui/map_information_dialog.h"
#include "ui/map_settings_dialog.h"
#include "ui/map_status_dialog.h"
#include "ui/map_text.h"
#include "ui/message_box_prompt.h"
#include "ui/preferences_dialog.h"
#include "ui/ui_art.h"
#include "view/draw_panel.h"
#include "view/overview_window.h"
#include "view/tile_palette.h"
#include "view/view_zoom.h"

#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/mediactrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(wxID_NEW, MainFrame::OnNew)
    EVT_MENU(wxID_OPEN, MainFrame::OnOpen)
    EVT_MENU(wxID_SAVE, MainFrame::OnSave)
    EVT_MENU(wxID_SAVEAS, MainFrame::OnSaveAs)
    EVT_MENU(CommandId::Screenshot, MainFrame::OnScreenshot)
    EVT_MENU(wxID_PREFERENCES, MainFrame::OnPreferences)
    EVT_MENU(wxID_EXIT, MainFrame::OnExit)
    EVT_MENU_RANGE(CommandId::FillSea, CommandId::FillRoads, MainFrame::OnFill)
    EVT_MENU_RANGE(CommandId::MapInformation, CommandId::MapStatus, MainFrame::OnMapDialog)
    EVT_MENU(wxID_UNDO, MainFrame::OnUndo)
    EVT_MENU(wxID_REDO, MainFrame::OnRedo)
    EVT_MENU(wxID_CUT, MainFrame::OnSelectionCommand)
    EVT_MENU(wxID_COPY, MainFrame::OnSelectionCommand)
    EVT_MENU(wxID_PASTE, MainFrame::OnSelectionCommand)
    EVT_MENU_RANGE(CommandId::PasteTerrain, CommandId::PasteUnits, MainFrame::OnSelectionCommand)
    EVT_MENU(wxID_SELECTALL, MainFrame::OnSelectionCommand)
    EVT_MENU_RANGE(CommandId::CancelSelection, CommandId::DeleteUnits,
                   MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::DeleteAllUnits, MainFrame::OnDeleteAllUnits)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_MENU_RANGE(CommandId::Pencil, CommandId::SelectionTool, MainFrame::OnTool)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE1 + MaxRecentMaps - 1, MainFrame::OnRecentMap)
    EVT_MENU_RANGE(CommandId::ZoomIn, CommandId::Zoom400, MainFrame::OnZoom)
    EVT_MENU(CommandId::ShowGrid, MainFrame::OnShowGrid)
    EVT_MENU(CommandId::Overview, MainFrame::OnOverview)
    EVT_UPDATE_UI_RANGE(CommandId::Zoom50, CommandId::Overview, MainFrame::OnUpdateView)
    EVT_UPDATE_UI(wxID_UNDO, MainFrame::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, MainFrame::OnUpdateRedo)
    EVT_UPDATE_UI(wxID_CUT, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(wxID_COPY, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI_RANGE(CommandId::CancelSelection, CommandId::DeleteUnits,
                        MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(wxID_PASTE, MainFrame::OnUpdatePaste)
    EVT_UPDATE_UI_RANGE(CommandId::PasteTerrain, CommandId::PasteUnits, MainFrame::OnUpdatePaste)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_TOOL_ENTER(CommandId::ToolBar, MainFrame::OnToolEnter)
    EVT_TIMER(CommandId::StartTimer, MainFrame::OnStartTimer)
    EVT_TIMER(CommandId::PlayTimer, MainFrame::OnPlayTimer)
    EVT_MEDIA_LOADED(CommandId::MediaCtrl, MainFrame::OnMediaLoaded)
    EVT_MEDIA_FINISHED(CommandId::MediaCtrl, MainFrame::OnMediaFinished)
wxEND_EVENT_TABLE()

namespace {

constexpr int ViewX = 4;
constexpr int ViewY = 0;

int RoundDownTo16(int value)
{
    return value / 16 * 16; // toward zero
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
    wxString names = wxString::FromUTF8(TileName(map.GetTerrain(x, y)));
    const std::string unit = TileName(map.GetUnit(x, y));
    if (!unit.empty())
        names += " / " + wxString::FromUTF8(unit);
    return names;
}

} // namespace

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : wxFrame(parent, id, wxString(), pos, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX, "frame"),
      map(-1, -1), playTimer(this, CommandId::PlayTimer), startTimer(this, CommandId::StartTimer)
{
    BuildMenus();
    BuildToolBar();

    statusBar = new wxStatusBar(this, CommandId::StatusBar, 0, "statusBar");
    // The pointer field holds the widest position a map can have, with the field's margins;
    // the names field a long pair of names.
    const int widths[] = {-1, std::max(80, statusBar->GetTextExtent("X: 9999, Y: 9999").x + 16),
                          statusBar->GetTextExtent("Broken seam / Pipe-bound unit, Veldane").x +
                              16};
    statusBar->SetFieldsCount(3, widths);
    SetStatusBar(statusBar);
    SetStatusBarPane(0);
    ShowMapTitle();
    statusBar->SetStatusText(wxString(), 1);

    settings = LoadEditorSettings();
    BuildRecentMaps();
    SetDropTarget(new MapDropTarget(this));

    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    view = new DrawPanel(panel, this, wxID_ANY, wxPoint(ViewX, ViewY), wxDefaultSize,
                         wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "drawpanel");
    notebook =
        new wxNotebook(panel, CommandId::Notebook, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    palettes[0] = new TilePalette(notebook, this, CommandId::TerrainPalette, wxPoint(0, 0),
                                  wxSize(222, 310), 0, "panel");
    palettes[1] = new TilePalette(notebook, this, CommandId::UnitPalette, wxDefaultPosition,
                                  wxDefaultSize, 0, "panel");
    palettes[2] = new TilePalette(notebook, this, CommandId::ExtraPalette, wxDefaultPosition,
                                  wxDefaultSize, 0, "panel");
    notebook->AddPage(palettes[0], "Terrain", false);
    notebook->AddPage(palettes[1], "Unit", false);
    notebook->AddPage(palettes[2], "Extra", false);
    notebook->SetSize(notebook->CalcSizeFromPage(palettes[0]->GetSize()));
    FillPalettes();
    view->SetZoom(settings.zoom);
    view->ShowGrid(settings.showGrid);
    // A second key for Zoom In, where "+" needs Shift.
    wxAcceleratorEntry zoomKeys[] = {{wxACCEL_CTRL, '=', CommandId::ZoomIn},
                                     {wxACCEL_CTRL, WXK_NUMPAD_ADD, CommandId::ZoomIn},
                                     {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, CommandId::ZoomOut}};
    SetAcceleratorTable(wxAcceleratorTable(3, zoomKeys));

    music = std::make_unique<BackgroundMusic>(panel, playTimer);
    startTimer.StartOnce(200);

    SetIcons(WindowIcons());

    ResetToNewMap();
    FitToMap();
    SetTitle(wxString::FromUTF8(TheAppIdentity().displayName));

    autosave = std::make_unique<Autosave>(
        [this]() -> const Map& { return map; },
        [this] { return fileName.HasName() ? FilePath(fileName) : std::string(); },
        TheEditorConfig().autosaveSeconds, RecoveryFolder(TheAppIdentity().appName));
}

MainFrame::~MainFrame()
{
    // The windows go after this; the view must not tell a gone overview.
    view->SetWatchers(nullptr, nullptr);
    startTimer.Stop();
    playTimer.Stop();
}

void MainFrame::BuildMenus()
{
    auto* menuBar = new wxMenuBar;
    for (const MenuLayout& layout : MenuBarLayout()) {
        auto* menu = new wxMenu;
        wxMenu* target = menu;
        for (const MenuEntry& entry : layout.entries) {
            const Command* command = FindCommand(entry.id);
            switch (entry.kind) {
            case MenuEntry::Separator:
                target->AppendSeparator();
                break;
            case MenuEntry::SubmenuStart:
                target = new wxMenu;
                break;
            case MenuEntry::SubmenuEnd:
                menu->Append(entry.id, command->label, target);
                target = menu;
                break;
            case MenuEntry::Item:
                target->Append(entry.id, command->label, command->help, command->menuKind);
                break;
            }
        }
        menuBar->Append(menu, layout.title);
    }
    SetMenuBar(menuBar);
}

void MainFrame::BuildToolBar()
{
    toolBar = new wxToolBar(this, CommandId::ToolBar, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxNO_BORDER, "toolbar");
    toolBar->SetToolBitmapSize(wxSize(16, 15));
    for (int id : ToolBarLayout()) {
        if (id == wxID_SEPARATOR) {
            toolBar->AddSeparator();
            continue;
        }
        const Command* command = FindCommand(id);
        // A drawing tool's tip names its key.
        wxString tip = command->toolText;
        if (const char key = KeyOfTool(static_cast<EditTool>(id)); command->radioTool && key)
            tip += wxString::Format(" (%c)", key);
        toolBar->AddTool(id, command->toolText, ToolIcon(id), wxNullBitmap,
                         command->radioTool ? wxITEM_RADIO : wxITEM_NORMAL, tip, command->help);
    }
    toolBar->Realize();
    SetToolBar(toolBar);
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
    settingsChanged = true;
}

void MainFrame::StoreSettings()
{
    if (!settingsChanged)
        return;
    settingsChanged = false;
    settings.recentMaps.clear();
    for (size_t i = 0; i < recentMaps->GetCount(); ++i)
        settings.recentMaps.push_back(recentMaps->GetHistoryFile(i));
    SaveEditorSettings(settings);
}

void MainFrame::OnRecentMap(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (index >= recentMaps->GetCount() || !QuerySaveChanges())
        return;
    const wxString path = recentMaps->GetHistoryFile(index);
    if (!LoadMap(wxFileName(path)) && !wxFileName::FileExists(path)) {
        recentMaps->RemoveFileFromHistory(index);
        settingsChanged = true;
    }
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

void MainFrame::FitToMap()
{
    const wxRect screen = wxDisplay(this).GetClientArea();
    const wxSize notebookSize = notebook->GetSize();

    const int availableWidth =
        RoundDownTo16(screen.width - notebookSize.x - ViewX - Metric(wxSYS_FRAMESIZE_X, this) - 33);
    // Where the system does not tell the menu bar's height, the bar itself does.
    int menuHeight = wxSystemSettings::GetMetric(wxSYS_MENU_Y, this);
    if (menuHeight <= 0 && GetMenuBar())
        menuHeight = BarHeight(GetMenuBar());
    const int availableHeight =
        RoundDownTo16(screen.height - BarHeight(statusBar) - BarHeight(toolBar) - ViewY -
                      Metric(wxSYS_FRAMESIZE_Y, this) - Metric(wxSYS_CAPTION_Y, this) -
                      std::max(0, menuHeight) - 28);

    const int zoom = view->GetZoom();
    const int mapWidth = ViewOfMap(map.GetWidth() * 16, zoom);
    const int mapHeight = ViewOfMap(map.GetHeight() * 16, zoom);
    const int viewWidth = std::max(16, std::min(mapWidth, availableWidth));
    const int viewHeight = std::max(16, std::min(mapHeight, availableHeight));
    const int bottomAllowance = mapWidth > viewWidth ? 18 : 0;
    const int rightAllowance = mapHeight > viewHeight ? 18 : 0;

    int notebookX = ViewX + rightAllowance + viewWidth + 10;
    const int toolBarWidth = toolBar->GetBestSize().x;
    if (notebookX + notebookSize.x < toolBarWidth)
        notebookX = toolBarWidth - notebookSize.x;

    view->SetVirtualSize(mapWidth, mapHeight);
    if (mapWidth <= viewWidth && mapHeight <= viewHeight) {
        view->Scroll(0, 0);
        view->SetScrollRate(0, 0);
    } else {
        view->SetScrollbars(1, 1, mapWidth, mapHeight, 0, 0);
    }
    view->SetClientSize(viewWidth, viewHeight);
    view->Move(ViewX, ViewY);
    notebook->Move(notebookX, ViewY);
    SetClientSize(notebookX + notebookSize.x + 5,
                  10 + std::max(viewHeight + bottomAllowance, notebookSize.y));
    view->Refresh(false);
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
    FitToMap();
    view->Scroll(std::max(0, ViewOfMap(anchor.x, percent) - window.x),
                 std::max(0, ViewOfMap(anchor.y, percent) - window.y));
    RefreshWindow();
    settings.zoom = percent;
    settingsChanged = true;
    return true;
}

void MainFrame::ShowGrid(bool show)
{
    view->ShowGrid(show);
    settings.showGrid = show;
    settingsChanged = true;
}

void MainFrame::OnZoom(wxCommandEvent& event)
{
    const wxSize client = view->GetClientSize();
    const wxPoint centre(client.x / 2, client.y / 2);
    switch (event.GetId()) {
    case CommandId::ZoomIn:
        ZoomAbout(1, centre);
        break;
    case CommandId::ZoomOut:
        ZoomAbout(-1, centre);
        break;
    case CommandId::ActualSize:
        SetZoom(100, centre);
        break;
    default:
        SetZoom(ZoomLevels[event.GetId() - CommandId::Zoom50], centre);
        break;
    }
}

void MainFrame::ShowOverview(bool show)
{
    if (!overview) {
        if (!show)
            return;
        overview = new OverviewWindow(this, this);
        view->SetWatchers([this](const wxRect* area) { overview->MapChanged(area); },
                          [this] { overview->ViewMoved(); });
    }
    overview->Show(show);
}

void MainFrame::OnOverview(wxCommandEvent&)
{
    ShowOverview(!(overview && overview->IsShown()));
}

void MainFrame::OnShowGrid(wxCommandEvent&)
{
    ShowGrid(!view->IsGridShown());
}

void MainFrame::OnUpdateView(wxUpdateUIEvent& event)
{
    if (event.GetId() == CommandId::ShowGrid)
        event.Check(view->IsGridShown());
    else if (event.GetId() == CommandId::Overview)
        event.Check(overview && overview->IsShown());
    else
        event.Check(ZoomLevels[event.GetId() - CommandId::Zoom50] == view->GetZoom());
}

void MainFrame::RefreshWindow()
{
    // The frame's own refresh repaints the view but leaves its kept picture as it was.
    Refresh();
    view->Refresh(false);
}

void MainFrame::ShowMapTitle()
{
    statusBar->SetStatusText(
        MapTextToWx(map.GetName()) + " (by " + MapTextToWx(map.GetAuthor()) + ")", 0);
}

void MainFrame::ShowPointerPosition(int x, int y)
{
    statusBar->SetStatusText(
        wxString::Format("X: %ld, Y: %ld", static_cast<long>(x) + 1, static_cast<long>(y) + 1), 1);
    statusBar->SetStatusText(CellNames(map, x, y), 2);
}

void MainFrame::ClearPointerPosition()
{
    statusBar->SetStatusText(wxString(), 1);
    statusBar->SetStatusText(wxString(), 2);
}

bool MainFrame::PushUndo()
{
    history.PushUndo(map);
    toolBar->UpdateWindowUI();
    return true;
}

bool MainFrame::QuerySaveChanges()
{
    if (!map.IsModified())
        return true;
    const int answer = wxMessageBox(
        "The map has been modified. Would you like to save the changes?",
        wxString::FromUTF8(TheAppIdentity().displayName), wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxYES)
        return Save();
    return answer == wxNO;
}

bool MainFrame::ResetToNewMap()
{
    if (autosave)
        autosave->Discard();
    history.ClearHistory();
    fileName.Clear();
    map = Map(-1, -1);
    ShowMapTitle();
    FitToMap();
    view->EndSelection(false, false);
    view->SelectTool(EditTool::Pencil);
    RefreshWindow();
    return true;
}

bool MainFrame::LoadMap(const wxFileName& file)
{
    // Read into a fresh document, so a file that fails part-way never shows.
    Map loaded(-1, -1);
    MessageBoxPrompt prompt;
    const int result = ReadMapFile(FilePath(file), loaded, prompt);
    if (result == 1)
        return false;
    if (result != 0) {
        ResetToNewMap();
        return false;
    }
    autosave->Discard();
    map = std::move(loaded);
    fileName = file;
    RememberRecentMap(file);
    map.SetModified(false);
    history.ClearHistory();
    ShowMapTitle();
    FitToMap();
    view->EndSelection(false, false);
    view->SelectTool(EditTool::Pencil);
    RefreshWindow();
    return true;
}

bool MainFrame::SaveMap(const wxFileName& file)
{
    MessageBoxPrompt prompt;
    if (!WriteMapFile(FilePath(file), map, prompt))
        return false;
    fileName = file;
    RememberRecentMap(file);
    history.MarkAllModified();
    map.SetModified(false);
    autosave->Discard();
    return true;
}

void MainFrame::LoadRecovered(Map recovered, const wxFileName& file)
{
    map = std::move(recovered);
    map.SetModified(true);
    fileName = file;
    history.ClearHistory();
    ShowMapTitle();
    FitToMap();
    view->EndSelection(false, false);
    view->SelectTool(EditTool::Pencil);
    RefreshWindow();
}

void MainFrame::OnNew(wxCommandEvent&)
{
    if (QuerySaveChanges())
        ResetToNewMap();
}

void MainFrame::OnOpen(wxCommandEvent&)
{
    if (!QuerySaveChanges())
        return;
    const FileRequest request{"Open Map...", fileName.GetName(),
                              "All Supported Map Files|*.tsm;*.ts2;*.tsr;*.tss|"
                              "Tessarch Maps (*.tsm)|*.tsm|Tessarch 2 Maps (*.ts2)|*.ts2|"
                              "Tessarch Rally v1 Maps (*.tsr)|*.tsr|"
                              "Tessarch Series Maps (*.tss)|*.tss",
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST};
    wxString path;
    int typeIndex = 0;
    if (!fileChooser->Choose(this, request, path, typeIndex))
        return;
    LoadMap(wxFileName(path));
}

void MainFrame::OnSave(wxCommandEvent&)
{
    Save();
}

void MainFrame::OnSaveAs(wxCommandEvent&)
{
    SaveAs();
}

bool MainFrame::Save()
{
    if (fileName.HasName() || fileName.HasExt() || !fileName.GetPath().empty())
        return SaveMap(fileName);
    return SaveAs();
}

bool MainFrame::SaveAs()
{
    const FileRequest request{"Save Map...", fileName.GetName(),
                              "Tessarch Series Maps (*.tss)|*.tss|Tessarch Maps (*.tsm)|*.tsm|"
                              "Tessarch 2 Maps (*.ts2)|*.ts2|Tessarch Rally Maps (*.tsr)|*.tsr",
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    int typeIndex = 0;
    if (!fileChooser->Choose(this, request, path, typeIndex))
        return false;
    wxFileName chosen(path);
    if (!CompleteExtension(chosen, request, typeIndex, "tss"))
        return false;
    return SaveMap(chosen);
}

bool MainFrame::CompleteExtension(wxFileName& chosen, const FileRequest& request, int typeIndex,
                                  const wxString& fallback)
{
    if (chosen.HasExt())
        return true;
    const wxString typeExtension = FirstExtensionOfType(request.wildcard, typeIndex);
    chosen.SetExt(typeExtension.empty() ? fallback : typeExtension);
    // The dialog asked about the name without its extension; ask about the real one.
    return !chosen.FileExists() ||
           wxMessageBox(FileNameText(chosen) + " already exists. Do you want to replace it?",
                        wxString::FromUTF8(TheAppIdentity().displayName),
                        wxOK | wxCANCEL | wxICON_INFORMATION) == wxOK;
}

void MainFrame::OnScreenshot(wxCommandEvent&)
{
    const FileRequest request{"Save Screenshot...", fileName.GetName(),
                              "Portable Network Graphics (*.png)|*.png|"
                              "Half-Sized PNG (*.png)|*.png|"
                              "Windows Bitmap (*.bmp)|*.bmp|"
                              "Joint Photographic Experts Group (*.jpg)|*.jpg|"
                              "X PixMap (*.xpm)|*.xpm|"
                              "Miniature-Sized Windows Icon (*.ico)|*.ico",
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    int typeIndex = 0;
    if (!fileChooser->Choose(this, request, path, typeIndex))
        return;
    wxFileName chosen(path);
    if (!CompleteExtension(chosen, request, typeIndex, "png"))
        return;
    const int scale = typeIndex == 1 ? 2 : typeIndex == 5 ? -1 : 1;
    WriteScreenshot(chosen, scale);
}

bool MainFrame::WriteScreenshot(const wxFileName& file, int scale)
{
    MessageBoxPrompt prompt;
    return ::WriteScreenshot(FilePath(file), map, view->GetBank().GetPixels(), scale, prompt);
}

void MainFrame::OnPreferences(wxCommandEvent&)
{
    // The dialog deletes itself once its modal loop is over.
    auto* dialog = new PreferencesDialog(this, wxID_ANY, wxDefaultPosition);
    if (dialog->ShowModal() != wxID_OK)
        return;
    if (wxFileName::FileExists("bgm.mp3"))
        music->ApplySettings();
    map.ConnectAll();
    RefreshWindow();
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

void MainFrame::OnFill(wxCommandEvent& event)
{
    static const int terrain[] = {Tiles::Sea, Tiles::Plain, Tiles::Wood, Tiles::Mountain,
                                  Tiles::Road};
    PushUndo();
    map.Fill(terrain[event.GetId() - CommandId::FillSea]);
    view->Refresh(false);
}

void MainFrame::OnMapDialog(wxCommandEvent& event)
{
    // Each dialog works on a copy, which is taken over as one undo step on OK;
    // the dialogs delete themselves once their modal loop is over.
    Map copy = map;
    switch (event.GetId()) {
    case CommandId::MapInformation: {
        auto* dialog = new MapInformationDialog(this, &copy, wxID_ANY, wxDefaultPosition);
        if (dialog->ShowModal() != wxID_OK)
            return;
        PushUndo();
        map = std::move(copy);
        ShowMapTitle();
        break;
    }
    case CommandId::MapSettings: {
        const wxPoint start = view->GetViewStart();
        auto* dialog = new MapSettingsDialog(this, &copy, wxID_ANY, wxDefaultPosition);
        if (dialog->ShowModal() != wxID_OK)
            return;
        PushUndo();
        map = std::move(copy);
        FitToMap();
        RefreshWindow();
        view->Scroll(start);
        break;
    }
    case CommandId::MapStatus: {
        auto* dialog = new MapStatusDialog(this, &copy, wxID_ANY, wxDefaultPosition);
        dialog->ShowModal();
        break;
    }
    default:
        break;
    }
}

void MainFrame::OnUndo(wxCommandEvent&)
{
    StepHistory(true);
}

void MainFrame::OnRedo(wxCommandEvent&)
{
    StepHistory(false);
}

void MainFrame::StepHistory(bool undo)
{
    const wxPoint start = view->GetViewStart();
    if (!(undo ? history.TakeUndo(map) : history.TakeRedo(map)))
        return;
    toolBar->UpdateWindowUI();
    view->EndSelection(false, false);
    ShowMapTitle();
    FitToMap();
    RefreshWindow();
    view->Scroll(start);
}

void MainFrame::OnSelectionCommand(wxCommandEvent& event)
{
    view->SelectionCommand(event.GetId());
    if (event.GetId() == wxID_CUT || event.GetId() == wxID_COPY)
        pasteKnown = false; // the clipboard now holds a map part, or not
}

void MainFrame::OnDeleteAllUnits(wxCommandEvent&)
{
    PushUndo();
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            map.SetUnit(x, y, NoUnit);
    RefreshWindow();
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(this);
}

void MainFrame::OnTool(wxCommandEvent& event)
{
    view->SelectTool(static_cast<EditTool>(event.GetId()));
}

void MainFrame::OnUpdateUndo(wxUpdateUIEvent& event)
{
    event.Enable(history.CanUndo());
}

void MainFrame::OnUpdateRedo(wxUpdateUIEvent& event)
{
    event.Enable(history.CanRedo());
}

void MainFrame::OnUpdateSelection(wxUpdateUIEvent& event)
{
    event.Enable(view->HasSelection());
}

bool MainFrame::ClipboardHasMapPart()
{
    if (pasteKnown && pasteAge.Time() < 1000)
        return pasteAvailable;
    pasteAvailable = false;
    if (wxTheClipboard->Open()) {
        pasteAvailable = wxTheClipboard->IsSupported(wxDataFormat(TheAppIdentity().mapPartFormat));
        wxTheClipboard->Close();
    }
    pasteKnown = true;
    pasteAge.Start();
    return pasteAvailable;
}

void MainFrame::OnUpdatePaste(wxUpdateUIEvent& event)
{
    event.Enable(ClipboardHasMapPart());
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    // A close that cannot be refused (the session ends) asks nothing and keeps the recovery
    // copy; otherwise the map was saved, or the user chose to drop the changes.
    const bool mayClose = !event.CanVeto() || QuerySaveChanges();
    if (mayClose && event.CanVeto())
        autosave->Discard();
    if (mayClose) {
        // Hands a map part this editor put on the clipboard to a clipboard manager, where one
        // runs, so that it outlives the editor.
        if (wxTheClipboard->Open()) {
            wxTheClipboard->Flush();
            wxTheClipboard->Close();
        }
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
