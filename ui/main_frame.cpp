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
#include "view/tile_name_text.h"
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
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(wxID_NEW, MainFrame::OnNew)
    EVT_MENU(wxID_OPEN, MainFrame::OnOpen)
    EVT_MENU(wxID_SAVE, MainFrame::OnSave)
    EVT_MENU(wxID_SAVEAS, MainFrame::OnSaveAs)
    EVT_MENU(CommandId::Screenshot, MainFrame::OnScreenshot)
    EVT_MENU(wxID_PREFERENCES, MainFrame::OnPreferences)
    EVT_MENU(wxID_EXIT, MainFrame::OnExit)
    EVT_MENU(CommandId::FillSea, MainFrame::OnFill)
    EVT_MENU(CommandId::FillPlains, MainFrame::OnFill)
    EVT_MENU(CommandId::FillWoods, MainFrame::OnFill)
    EVT_MENU(CommandId::FillMountains, MainFrame::OnFill)
    EVT_MENU(CommandId::FillRoads, MainFrame::OnFill)
    EVT_MENU(CommandId::MapInformation, MainFrame::OnMapDialog)
    EVT_MENU(CommandId::MapSettings, MainFrame::OnMapDialog)
    EVT_MENU(CommandId::MapStatus, MainFrame::OnMapDialog)
    EVT_MENU(wxID_UNDO, MainFrame::OnUndo)
    EVT_MENU(wxID_REDO, MainFrame::OnRedo)
    EVT_MENU(wxID_CUT, MainFrame::OnSelectionCommand)
    EVT_MENU(wxID_COPY, MainFrame::OnSelectionCommand)
    EVT_MENU(wxID_PASTE, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::PasteTerrain, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::PasteUnits, MainFrame::OnSelectionCommand)
    EVT_MENU(wxID_SELECTALL, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::CancelSelection, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::RemoveSelection, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::FlipHorizontally, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::FlipVertically, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::RotateClockwise, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::RotateCounterClockwise, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::DeleteUnits, MainFrame::OnSelectionCommand)
    EVT_MENU(CommandId::DeleteAllUnits, MainFrame::OnDeleteAllUnits)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(CommandId::Pencil, MainFrame::OnTool)
    EVT_MENU(CommandId::Line, MainFrame::OnTool)
    EVT_MENU(CommandId::Square, MainFrame::OnTool)
    EVT_MENU(CommandId::FilledSquare, MainFrame::OnTool)
    EVT_MENU(CommandId::PaintBucket, MainFrame::OnTool)
    EVT_MENU(CommandId::SelectionTool, MainFrame::OnTool)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE1 + MaxRecentMaps - 1, MainFrame::OnRecentMap)
    EVT_MENU(CommandId::ZoomIn, MainFrame::OnZoom)
    EVT_MENU(CommandId::ZoomOut, MainFrame::OnZoom)
    EVT_MENU(CommandId::ActualSize, MainFrame::OnZoom)
    EVT_MENU(CommandId::Zoom50, MainFrame::OnZoom)
    EVT_MENU(CommandId::Zoom100, MainFrame::OnZoom)
    EVT_MENU(CommandId::Zoom200, MainFrame::OnZoom)
    EVT_MENU(CommandId::Zoom300, MainFrame::OnZoom)
    EVT_MENU(CommandId::Zoom400, MainFrame::OnZoom)
    EVT_MENU(CommandId::ShowGrid, MainFrame::OnShowGrid)
    EVT_MENU(CommandId::Overview, MainFrame::OnOverview)
    EVT_UPDATE_UI(CommandId::Zoom50, MainFrame::OnUpdateView)
    EVT_UPDATE_UI(CommandId::Zoom100, MainFrame::OnUpdateView)
    EVT_UPDATE_UI(CommandId::Zoom200, MainFrame::OnUpdateView)
    EVT_UPDATE_UI(CommandId::Zoom300, MainFrame::OnUpdateView)
    EVT_UPDATE_UI(CommandId::Zoom400, MainFrame::OnUpdateView)
    EVT_UPDATE_UI(CommandId::ShowGrid, MainFrame::OnUpdateView)
    EVT_UPDATE_UI(CommandId::Overview, MainFrame::OnUpdateView)
    EVT_UPDATE_UI(wxID_UNDO, MainFrame::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, MainFrame::OnUpdateRedo)
    EVT_UPDATE_UI(wxID_CUT, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(wxID_COPY, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(CommandId::CancelSelection, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(CommandId::RemoveSelection, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(CommandId::FlipHorizontally, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(CommandId::FlipVertically, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(CommandId::RotateClockwise, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(CommandId::RotateCounterClockwise, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(CommandId::DeleteUnits, MainFrame::OnUpdateSelection)
    EVT_UPDATE_UI(wxID_PASTE, MainFrame::OnUpdatePaste)
    EVT_UPDATE_UI(CommandId::PasteTerrain, MainFrame::OnUpdatePaste)
    EVT_UPDATE_UI(CommandId::PasteUnits, MainFrame::OnUpdatePaste)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_TOOL_ENTER(CommandId::ToolBar, MainFrame::OnToolEnter)
    EVT_TIMER(CommandId::StartTimer, MainFrame::OnStartTimer)
    EVT_TIMER(CommandId::PlayTimer, MainFrame::OnPlayTimer)
    EVT_MEDIA_LOADED(CommandId::MediaCtrl, MainFrame::OnMediaLoaded)
    EVT_MEDIA_FINISHED(CommandId::MediaCtrl, MainFrame::OnMediaFinished)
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

// A command text in the user's language; a command without the text has none.
wxString Translated(const char* text)
{
    return text && *text ? wxGetTranslation(text) : wxString();
}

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
    BuildMenus();
    BuildToolBar();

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
    // A second key for Zoom In, where "+" needs Shift.
    wxAcceleratorEntry zoomKeys[] = {{wxACCEL_CTRL, '=', CommandId::ZoomIn},
                                     {wxACCEL_CTRL, WXK_NUMPAD_ADD, CommandId::ZoomIn},
                                     {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, CommandId::ZoomOut}};
    SetAcceleratorTable(wxAcceleratorTable(3, zoomKeys));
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
                menu->Append(entry.id, Translated(command->label), target);
                target = menu;
                break;
            case MenuEntry::Item:
                target->Append(entry.id, Translated(command->label), Translated(command->help),
                               command->menuKind);
                break;
            }
        }
        menuBar->Append(menu, Translated(layout.title));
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
        wxString tip = Translated(command->toolText);
        if (const std::optional<EditTool> tool = ToolOfCommand(id); tool && KeyOfTool(*tool))
            tip += wxString::Format(" (%c)", KeyOfTool(*tool));
        toolBar->AddTool(id, Translated(command->toolText), ToolIcon(id), wxNullBitmap,
                         command->radioTool ? wxITEM_RADIO : wxITEM_NORMAL, tip,
                         Translated(command->help));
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

void MainFrame::OnZoom(wxCommandEvent& event)
{
    // The middle of the view as fitted, which scroll bars coming and going leave in place.
    const wxPoint centre(fittedView.x / 2, fittedView.y / 2);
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
        if (const std::optional<int> level = ZoomOfCommand(event.GetId()))
            SetZoom(*level, centre);
        break;
    }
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
        event.Check(ZoomOfCommand(event.GetId()) == view->GetZoom());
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
    const int result = document.Load(FilePath(file), prompt);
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
    if (!document.Save(FilePath(file), prompt))
        return false;
    RememberRecentMap(file);
    // The recovery copy stays while the file holds less than the map.
    if (!document.GetMap().IsModified())
        autosave->Discard();
    return true;
}

void MainFrame::LoadRecovered(Map recovered, const wxFileName& file)
{
    document.Recover(std::move(recovered), file.HasName() ? FilePath(file) : std::string());
    FitToMap();
    SelectTool(EditTool::Pencil);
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
    const FileRequest request{_("Open Map..."), GetFileName().GetName(),
                              _("All Supported Map Files|*.tsm;*.ts2;*.tsr;*.tss|"
                                "Tessarch Maps (*.tsm)|*.tsm|Tessarch 2 Maps (*.ts2)|*.ts2|"
                                "Tessarch Rally v1 Maps (*.tsr)|*.tsr|"
                                "Tessarch Series Maps (*.tss)|*.tss"),
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, MapFolder()};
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
    if (!document.GetFileName().empty())
        return SaveMap(GetFileName());
    return SaveAs();
}

bool MainFrame::SaveAs()
{
    const FileRequest request{_("Save Map..."), GetFileName().GetName(),
                              _("Tessarch Series Maps (*.tss)|*.tss|Tessarch Maps (*.tsm)|*.tsm|"
                                "Tessarch 2 Maps (*.ts2)|*.ts2|Tessarch Rally Maps (*.tsr)|*.tsr"),
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, MapFolder()};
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
           wxMessageBox(wxString::Format(_("%s already exists. Do you want to replace it?"),
                                         FileNameText(chosen)),
                        wxString::FromUTF8(TheAppIdentity().displayName),
                        wxOK | wxCANCEL | wxICON_INFORMATION) == wxOK;
}

void MainFrame::OnScreenshot(wxCommandEvent&)
{
    const FileRequest request{_("Save Screenshot..."), GetFileName().GetName(),
                              _("Portable Network Graphics (*.png)|*.png|"
                                "Half-Sized PNG (*.png)|*.png|"
                                "Windows Bitmap (*.bmp)|*.bmp|"
                                "Joint Photographic Experts Group (*.jpg)|*.jpg|"
                                "X PixMap (*.xpm)|*.xpm|"
                                "Miniature-Sized Windows Icon (*.ico)|*.ico"),
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, MapFolder()};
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
    return ::WriteScreenshot(FilePath(file), document.GetMap(), bank.GetPixels(), scale, prompt,
                             writer, progress, cancelled);
}

void MainFrame::OnPreferences(wxCommandEvent&)
{
    // The dialog deletes itself once its modal loop is over.
    auto* dialog = new PreferencesDialog(this, wxID_ANY, wxDefaultPosition);
    if (dialog->ShowModal() != wxID_OK)
        return;
    if (wxFileName::FileExists("bgm.mp3"))
        music->ApplySettings();
    document.ReconnectAll();
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

void MainFrame::OnFill(wxCommandEvent& event)
{
    const wxBusyCursor busy; // a large map takes a while
    if (const std::optional<TileId> terrain = FillTerrainOfCommand(event.GetId()))
        document.Fill(*terrain);
}

void MainFrame::OnMapDialog(wxCommandEvent& event)
{
    // Each dialog works on a copy, which is taken over as one undo step on OK;
    // the dialogs delete themselves once their modal loop is over.
    Map copy = document.GetMap();
    switch (event.GetId()) {
    case CommandId::MapInformation: {
        auto* dialog = new MapInformationDialog(this, &copy, wxID_ANY, wxDefaultPosition);
        if (dialog->ShowModal() == wxID_OK)
            document.TakeOver(std::move(copy));
        break;
    }
    case CommandId::MapSettings: {
        auto* dialog = new MapSettingsDialog(this, &copy, wxID_ANY, wxDefaultPosition);
        if (dialog->ShowModal() == wxID_OK)
            document.TakeOver(std::move(copy));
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
    const wxBusyCursor busy;
    document.Undo();
}

void MainFrame::OnRedo(wxCommandEvent&)
{
    const wxBusyCursor busy;
    document.Redo();
}

void MainFrame::OnSelectionCommand(wxCommandEvent& event)
{
    if (const std::optional<SelectionOperation> operation =
            SelectionOperationOfCommand(event.GetId())) {
        const wxBusyCursor busy; // a large selection takes a while
        RunSelectionOperation(*operation);
    }
    if (event.GetId() == wxID_CUT || event.GetId() == wxID_COPY)
        pasteKnown = false; // the clipboard now holds a map part, or not
}

bool MainFrame::RunSelectionOperation(SelectionOperation operation)
{
    const bool shift = wxGetKeyState(WXK_SHIFT);
    bool done = true;
    switch (operation) {
    case SelectionOperation::Cut:
    case SelectionOperation::Copy:
        done = CopySelection(operation == SelectionOperation::Cut);
        break;
    case SelectionOperation::Paste:
        done = PasteSelection(PasteKind::Everything);
        break;
    case SelectionOperation::PasteTerrain:
        done = PasteSelection(PasteKind::TerrainOnly);
        break;
    case SelectionOperation::PasteUnits:
        done = PasteSelection(PasteKind::UnitsOnly);
        break;
    case SelectionOperation::SelectAll:
        SelectTool(EditTool::SelectionTool);
        document.SelectAll();
        break;
    case SelectionOperation::Cancel:
        document.EndSelection(SelectionEnd::Commit, shift);
        break;
    case SelectionOperation::Remove:
        document.EndSelection(SelectionEnd::Remove, shift);
        break;
    case SelectionOperation::FlipHorizontally:
    case SelectionOperation::FlipVertically:
        document.FlipSelection(operation == SelectionOperation::FlipHorizontally);
        break;
    case SelectionOperation::RotateClockwise:
    case SelectionOperation::RotateCounterClockwise:
        document.RotateSelection(operation == SelectionOperation::RotateClockwise);
        break;
    case SelectionOperation::DeleteUnits:
        document.DeleteSelectionUnits();
        break;
    }
    view->Update();
    return done;
}

bool MainFrame::CopySelection(bool cut)
{
    const Selection& selection = document.GetSelection();
    if (!selection.IsActive())
        return false;
    if (!wxTheClipboard->Open())
        return false;
    const std::vector<unsigned char> block = EncodeMapPart(selection.GetBuffer());
    auto* data = new wxCustomDataObject(wxDataFormat(TheAppIdentity().mapPartFormat));
    data->SetData(block.size(), block.data());
    wxTheClipboard->SetData(data);
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
    if (cut)
        document.EndSelection(SelectionEnd::Remove, wxGetKeyState(WXK_SHIFT));
    return true;
}

bool MainFrame::PasteSelection(PasteKind kind)
{
    if (!wxTheClipboard->Open())
        return false;
    const wxDataFormat format(TheAppIdentity().mapPartFormat);
    if (!wxTheClipboard->IsSupported(format)) {
        wxTheClipboard->Close();
        return false;
    }
    document.EndSelection(SelectionEnd::Commit, wxGetKeyState(WXK_SHIFT));
    wxCustomDataObject data(format);
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    MapPart part;
    if (!got ||
        !DecodeMapPart(static_cast<const unsigned char*>(data.GetData()), data.GetSize(), part))
        return false;
    SelectTool(EditTool::SelectionTool);
    const Cell corner = view->GetFirstShownCell();
    document.PasteSelection(part, kind, corner.x, corner.y);
    return true;
}

void MainFrame::OnDeleteAllUnits(wxCommandEvent&)
{
    const wxBusyCursor busy;
    document.DeleteAllUnits();
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    ShowAboutBox(this);
}

void MainFrame::OnTool(wxCommandEvent& event)
{
    if (const std::optional<EditTool> tool = ToolOfCommand(event.GetId()))
        SelectTool(*tool);
}

void MainFrame::OnUpdateUndo(wxUpdateUIEvent& event)
{
    event.Enable(document.GetHistory().CanUndo());
}

void MainFrame::OnUpdateRedo(wxUpdateUIEvent& event)
{
    event.Enable(document.GetHistory().CanRedo());
}

void MainFrame::OnUpdateSelection(wxUpdateUIEvent& event)
{
    event.Enable(document.GetSelection().IsActive());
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
