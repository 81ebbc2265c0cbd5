#include "ui/main_frame.h"

#include "edit/map_part_block.h"
#include "edit/tool_keys.h"
#include "formats/recovery_store.h"
#include "model/app_identity.h"
#include "model/cell_size.h"
#include "model/editor_config.h"
#include "ui/autosave.h"
#include "ui/background_music.h"
#include "ui/command_bars.h"
#include "ui/command_table.h"
#include "ui/preferences_dialog.h"
#include "ui/ui_art.h"
#include "view/draw_panel.h"
#include "view/overview_window.h"
#include "view/view_zoom.h"

#include <wx/display.h>
#include <wx/mediactrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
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

} // namespace

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : wxFrame(parent, id, wxString(), pos, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX, "frame"),
      playTimer(this, CommandId::PlayTimer), startTimer(this, CommandId::StartTimer),
      files(*this, document, bank, [this] {
          FitToMap();
          SelectTool(EditTool::Pencil);
      })
{
    CreateCommandMenuBar(*this);
    toolBar = CreateCommandToolBar(*this, CommandId::ToolBar);

    BuildStatusBar();

    settings = loadedSettings = LoadEditorSettings();
    files.BuildRecentMaps(settings.recentMaps);

    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    view = new DrawPanel(panel, this, document, bank, wxID_ANY, wxPoint(ViewX, ViewY),
                         wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "drawpanel");
    notebook = new PaletteBook(panel, bank, CommandId::Notebook);
    // Choosing a tile leaves the Selection Tool for the Pencil.
    notebook->SetOnChosen([this] {
        if (view->GetTool() == EditTool::SelectionTool)
            SelectTool(EditTool::Pencil);
    });
    view->SetZoom(settings.zoom);
    view->ShowGrid(settings.showGrid);
    view->ShowTerritory(settings.showTerritory);
    SetSymmetry(settings.symmetry);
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
    files.SetAutosave(autosave.get());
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
    statusBar = new EditorStatusBar(this, CommandId::StatusBar);
    SetStatusBar(statusBar);
    SetStatusBarPane(0);
    ShowMapTitle();
    statusBar->SetStatusText(wxString(), 1);
}

void MainFrame::StoreSettings()
{
    settings.recentMaps = files.RecentMapList();
    if (SaveEditorSettings(settings, loadedSettings))
        loadedSettings = settings;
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
    notebook->SetTileset(map.GetTileset());
    if (map.GetWidth() != fittedWidth || map.GetHeight() != fittedHeight) {
        // The place in view is kept where the new size allows.
        const wxPoint start = view->GetViewStart();
        FitToMap();
        view->Scroll(start);
    }
    const DrawingSymmetry symmetry = document.GetSymmetry();
    if (!SymmetryModeFits(symmetry.mode, map.GetWidth(), map.GetHeight())) {
        SetSymmetry({SymmetryMode::None, symmetry.pairs});
        statusBar->SetStatusText(
            _("Turn by Quarters needs a square map: the drawing is no longer symmetric."), 0);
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

void MainFrame::SetSymmetry(const DrawingSymmetry& symmetry)
{
    document.SetSymmetry(symmetry);
    settings.symmetry = symmetry;
    statusBar->ShowSymmetry(symmetry.mode);
    view->ShowSymmetryAxes(symmetry.mode);
}

void MainFrame::OlderStepsDropped()
{
    statusBar->ShowNotice(_("Older undo steps were dropped to save memory."));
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

void MainFrame::ShowTerritory(bool show)
{
    view->ShowTerritory(show);
    settings.showTerritory = show;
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

void MainFrame::ShowPointerPosition(int x, int y)
{
    statusBar->ShowPointerPosition(document.GetMap(), x, y);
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
