/*
 * Builds one table of command records and derives the menu bar and the toolbar from it. Each
 * record holds a command's menu texts, its tool, its extra keys and its run and state callbacks.
 * The per-menu builders fill records through Record's chained setters, and AllCommands joins them
 * in menu order. Commands() builds that table once; the lookups and both layouts then scan it
 * front to back, so the order of the records decides the order of the menus and which match a
 * lookup returns. The callbacks reach the document, view and window only through the
 * CommandContext they are given, and they read any extra argument from the record's parameter
 * variant.
 */
#include "ui/command_table.h"

#include "edit/map_document.h"
#include "model/map.h"
#include "ui/about_box.h"
#include "ui/army_pairs_dialog.h"
#include "ui/command_context.h"
#include "ui/map_balance_dialog.h"
#include "ui/map_information_dialog.h"
#include "ui/map_settings_dialog.h"
#include "ui/map_status_dialog.h"
#include "view/draw_panel.h"

#include "art/tool_copy.xpm"
#include "art/tool_cut.xpm"
#include "art/tool_filled_square.xpm"
#include "art/tool_line.xpm"
#include "art/tool_new.xpm"
#include "art/tool_open.xpm"
#include "art/tool_paint_bucket.xpm"
#include "art/tool_paste.xpm"
#include "art/tool_pencil.xpm"
#include "art/tool_redo.xpm"
#include "art/tool_save.xpm"
#include "art/tool_selection.xpm"
#include "art/tool_square.xpm"
#include "art/tool_undo.xpm"

#include <wx/accel.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The toolbar's groups, in order.
enum ToolGroup
{
    // Numbering starts at 1, so every real group sorts above the toolGroup default of 0.
    FileTools = 1,
    ClipboardTools,
    HistoryTools,
    DrawingTools
};

// Builds a record a field at a time, so that the table below names what it sets.
class Record
{
public:
    // The braced initializer fills id, label, help and menu in the order they are declared, and
    // every other field keeps its default. The run callback is moved in afterwards and may be
    // empty, as it is for submenu records.
    Record(MenuName menu, int id, const char* label, const char* help, Command::Run run = {})
        : command{id, label, help, menu}
    {
        command.run = std::move(run);
    }
    // Each setter overwrites one or two fields and returns *this so calls can be chained. If a
    // setter is called twice, the later value wins.
    Record& Separated()
    {
        command.separatorBefore = true;
        return *this;
    }
    Record& At(MenuSpot spot)
    {
        command.spot = spot;
        return *this;
    }
    Record& With(CommandParameter parameter)
    {
        command.parameter = parameter;
        return *this;
    }
    Record& EnabledWhen(Command::State enabled)
    {
        command.enabled = std::move(enabled);
        return *this;
    }
    // Kind and checked state are set together. An empty checked callback, as the tool records
    // pass, leaves the check state to the toolkit.
    Record& Shows(CommandKind kind, Command::State checked)
    {
        command.kind = kind;
        command.checked = std::move(checked);
        return *this;
    }
    // A non-null text is what ToolBarLayout uses to decide that a command has a tool.
    Record& Tool(const char* text, const char* const* icon, int group)
    {
        command.toolText = text;
        command.toolIcon = icon;
        command.toolGroup = group;
        return *this;
    }
    // Replaces any earlier list rather than appending to it.
    Record& Keys(std::vector<CommandKey> keys)
    {
        command.moreKeys = std::move(keys);
        return *this;
    }
    // The implicit conversion lets a chain of setters stand directly in the braced list of a
    // std::vector<Command>, copying out the finished record.
    operator Command() const { return command; }

private:
    Command command;
};

// The runs and states that several records share.

void RunFill(CommandContext& context, const Command& command)
{
    const wxBusyCursor busy; // a large map takes a while
    // std::get throws std::bad_variant_access unless the parameter holds a TileId; here RunFill is
    // paired only through the fill helper, which always sets one.
    context.GetDocument().Fill(std::get<TileId>(command.parameter));
}

void RunSelectionRecord(CommandContext& context, const Command& command)
{
    const wxBusyCursor busy; // a large selection takes a while
    // Likewise, this needs a SelectionOperation parameter, which the selection helpers and Select
    // All always set.
    RunSelectionCommand(context, std::get<SelectionOperation>(command.parameter));
}

// State callbacks share the Run signature, so the command argument goes unused here.
bool HasSelection(CommandContext& context, const Command&)
{
    return context.GetDocument().GetSelection().IsActive();
}

bool HasMapPart(CommandContext& context, const Command&)
{
    return context.ClipboardHasMapPart();
}

void RunTool(CommandContext& context, const Command& command)
{
    // Switches the active tool to the EditTool stored in this record.
    context.SelectTool(std::get<EditTool>(command.parameter));
}

void RunZoomLevel(CommandContext& context, const Command& command)
{
    // The percent comes from the ZoomLevel the level helper stored with the record.
    context.ZoomToLevel(std::get<ZoomLevel>(command.parameter).percent);
}

bool IsZoomShown(CommandContext& context, const Command& command)
{
    // This is an exact comparison, so at a zoom such as 150 none of the zoom radio items reports
    // itself as shown.
    return context.GetView()->GetZoom() == std::get<ZoomLevel>(command.parameter).percent;
}

// Each map dialog works on a copy, which is taken over as one undo step on OK;
// the dialogs delete themselves once their modal loop is over.
template <typename Dialog> void RunMapDialog(CommandContext& context, const Command&)
{
    // The dialog edits this local copy through a pointer; ShowModal returns before the copy goes
    // out of scope. Cancelling drops the copy and leaves the document untouched, while OK moves it
    // in as a single undo step.
    Map copy = context.GetDocument().GetMap();
    auto* dialog = new Dialog(&context.GetCommandWindow(), &copy, wxID_ANY, wxDefaultPosition);
    if (dialog->ShowModal() == wxID_OK)
        context.GetDocument().TakeOver(std::move(copy));
}

// The status dialog also gets a copy, but nothing is ever taken back, so whatever the dialog does
// never reaches the document.
void RunMapStatus(CommandContext& context, const Command&)
{
    Map copy = context.GetDocument().GetMap();
    auto* dialog =
        new MapStatusDialog(&context.GetCommandWindow(), &copy, wxID_ANY, wxDefaultPosition);
    dialog->ShowModal();
}

void RunMapBalance(CommandContext& context, const Command&)
{
    const MapDocument& document = context.GetDocument();
    // The balance dialog reads the document's map and symmetry directly; no copy is made.
    auto* dialog = new MapBalanceDialog(&context.GetCommandWindow(), document.GetMap(),
                                        document.GetSymmetry());
    dialog->ShowModal();
}

// File menu records in menu order; Separated puts a separator above the item it marks.
std::vector<Command> FileCommands()
{
    using M = MenuName;
    return {
        Record(M::File, wxID_NEW, wxTRANSLATE("&New\tCtrl+N"), wxTRANSLATE("Create a new map."),
               [](CommandContext& c, const Command&) {
                   // The map is reset only when QuerySaveChanges returns true.
                   if (c.QuerySaveChanges())
                       c.ResetToNewMap();
               })
            .Tool(wxTRANSLATE("New"), tool_new_xpm, FileTools),
        Record(M::File, wxID_OPEN, wxTRANSLATE("&Open...\tCtrl+O"),
               wxTRANSLATE("Open a saved map."),
               [](CommandContext& c, const Command&) { c.OpenMap(); })
            .Separated()
            .Tool(wxTRANSLATE("Open..."), tool_open_xpm, FileTools),
        Record(M::File, CommandId::RecentMaps, wxTRANSLATE("Recent &Maps"),
               wxTRANSLATE("Open one of the maps used last."))
            .At(MenuSpot::Submenu),
        Record(M::File, wxID_SAVE, wxTRANSLATE("&Save\tCtrl+S"),
               wxTRANSLATE("Save the current map."),
               [](CommandContext& c, const Command&) { c.Save(); })
            .Tool(wxTRANSLATE("Save"), tool_save_xpm, FileTools),
        Record(M::File, wxID_SAVEAS, wxTRANSLATE("Save &As..."),
               wxTRANSLATE("Save the current map with a new file name."),
               [](CommandContext& c, const Command&) { c.SaveAs(); }),
        Record(M::File, CommandId::Screenshot, wxTRANSLATE("S&creenshot\tF12"),
               wxTRANSLATE("Save a screenshot of the current map."),
               [](CommandContext& c, const Command&) { c.SaveScreenshot(); }),
        Record(M::File, wxID_PREFERENCES, wxTRANSLATE("&Preferences..."),
               wxTRANSLATE("Choose the editor preferences such as background music volume and "
                           "default map size."),
               [](CommandContext& c, const Command&) { c.EditPreferences(); })
            .Separated(),
        Record(M::File, wxID_EXIT, wxTRANSLATE("E&xit\tAlt+F4"),
               wxTRANSLATE("Close the map editor."),
               [](CommandContext& c, const Command&) { c.GetCommandWindow().Close(false); })
            .Separated(),
    };
}

// The Fill record opens a submenu in the Map menu, and each following InSubmenu record goes into
// it until a plain item closes it.
std::vector<Command> MapCommands()
{
    using M = MenuName;
    const auto fill = [](int id, const char* label, const char* help, TileId terrain) {
        // Each fill record runs RunFill with its terrain as the parameter and is placed inside the
        // Fill submenu.
        return Record(M::Map, id, label, help, RunFill).At(MenuSpot::InSubmenu).With(terrain);
    };
    return {
        Record(M::Map, CommandId::Fill, wxTRANSLATE("&Fill"), "").At(MenuSpot::Submenu),
        fill(CommandId::FillSea, wxTRANSLATE("&Sea"),
             wxTRANSLATE("Fill the whole map with sea tiles."), Tiles::Sea),
        fill(CommandId::FillPlains, wxTRANSLATE("&Plains"),
             wxTRANSLATE("Fill the whole map with plain tiles."), Tiles::Plain),
        fill(CommandId::FillWoods, wxTRANSLATE("&Woods"),
             wxTRANSLATE("Fill the whole map with wood tiles."), Tiles::Wood),
        fill(CommandId::FillMountains, wxTRANSLATE("&Mountains"),
             wxTRANSLATE("Fill the whole map with mountain tiles."), Tiles::Mountain),
        fill(CommandId::FillRoads, wxTRANSLATE("&Roads"),
             wxTRANSLATE("Fill the whole map with road tiles."), Tiles::Road),
        Record(M::Map, CommandId::MapInformation, wxTRANSLATE("&Information...\tCtrl+I"),
               wxTRANSLATE("View and edit map information, such as name and description."),
               RunMapDialog<MapInformationDialog>)
            .Separated(),
        Record(M::Map, CommandId::MapSettings, wxTRANSLATE("&Settings...\tF10"),
               wxTRANSLATE("View and edit map settings, such as tileset and size."),
               RunMapDialog<MapSettingsDialog>),
        Record(M::Map, CommandId::MapStatus, wxTRANSLATE("S&tatus...\tF8"),
               wxTRANSLATE("View the map status, such as number of buildings and units."),
               RunMapStatus)
            .Separated(),
        Record(M::Map, CommandId::MapBalance, wxTRANSLATE("&Balance..."),
               wxTRANSLATE("See how fair the map is: what each army holds, which army reaches "
                           "each neutral property first and whether the map is symmetric."),
               RunMapBalance),
    };
}

// Undo and Redo come first in the Edit menu, then the clipboard commands, which are marked off by
// the separator on Cut.
std::vector<Command> HistoryAndClipboardCommands()
{
    using M = MenuName;
    const auto operation = [](int id, const char* label, const char* help,
                              SelectionOperation what) {
        // The selection helper pairs RunSelectionRecord with the operation; unlike the helper in
        // SelectionCommands, it adds no enabled state, so each record below sets its own.
        return Record(M::Edit, id, label, help, RunSelectionRecord).With(what);
    };
    return {
        Record(M::Edit, wxID_UNDO, wxTRANSLATE("&Undo\tCtrl+Z"),
               wxTRANSLATE("Undo the latest action."),
               [](CommandContext& c, const Command&) {
                   // The cursor stays busy until the lambda returns, which covers the whole undo.
                   const wxBusyCursor busy;
                   c.GetDocument().Undo();
               })
            .EnabledWhen([](CommandContext& c, const Command&) {
                // The item and tool are enabled only while the document's history has something to
                // undo.
                return c.GetDocument().GetHistory().CanUndo();
            })
            .Tool(wxTRANSLATE("Undo"), tool_undo_xpm, HistoryTools),
        Record(M::Edit, wxID_REDO, wxTRANSLATE("&Redo\tCtrl+Y"),
               wxTRANSLATE("Redo the latest undone action."),
               [](CommandContext& c, const Command&) {
                   const wxBusyCursor busy;
                   c.GetDocument().Redo();
               })
            .EnabledWhen([](CommandContext& c, const Command&) {
                return c.GetDocument().GetHistory().CanRedo();
            })
            .Tool(wxTRANSLATE("Redo"), tool_redo_xpm, HistoryTools),
        operation(wxID_CUT, wxTRANSLATE("&Cu&t\tCtrl+X"),
                  wxTRANSLATE("Cut the selected map area to the clipboard. The empty area will be "
                              "filled with the currently selected tile."),
                  SelectionOperation::Cut)
            .Separated()
            .EnabledWhen(HasSelection)
            .Tool(wxTRANSLATE("Cut"), tool_cut_xpm, ClipboardTools),
        operation(wxID_COPY, wxTRANSLATE("&Copy\tCtrl+C"),
                  wxTRANSLATE("Copy the selected map area to the clipboard."),
                  SelectionOperation::Copy)
            .EnabledWhen(HasSelection)
            .Tool(wxTRANSLATE("Copy"), tool_copy_xpm, ClipboardTools),
        operation(wxID_PASTE, wxTRANSLATE("&Paste\tCtrl+V"),
                  wxTRANSLATE("Paste the map area from the clipboard to the current map."),
                  SelectionOperation::Paste)
            .EnabledWhen(HasMapPart)
            .Tool(wxTRANSLATE("Paste"), tool_paste_xpm, ClipboardTools),
        operation(CommandId::PasteTerrain, wxTRANSLATE("Paste T&errain"),
                  wxTRANSLATE("Paste only the terrain from the clipboard to the current map."),
                  SelectionOperation::PasteTerrain)
            .EnabledWhen(HasMapPart),
        operation(CommandId::PasteUnits, wxTRANSLATE("Paste Un&its"),
                  wxTRANSLATE("Paste only the units from the clipboard to the current map."),
                  SelectionOperation::PasteUnits)
            .EnabledWhen(HasMapPart),
    };
}

// The operation helper here adds HasSelection. Select All and Delete All Units are built without
// it, so they stay enabled when nothing is selected.
std::vector<Command> SelectionCommands()
{
    using M = MenuName;
    const auto operation = [](int id, const char* label, const char* help,
                              SelectionOperation what) {
        // Every record this helper builds is enabled only while a selection is active.
        return Record(M::Edit, id, label, help, RunSelectionRecord)
            .With(what)
            .EnabledWhen(HasSelection);
    };
    using S = SelectionOperation;
    return {
        Record(M::Edit, wxID_SELECTALL, wxTRANSLATE("Select &All\tCtrl+A"),
               wxTRANSLATE("Select the entire map."), RunSelectionRecord)
            .With(S::SelectAll)
            .Separated(),
        operation(CommandId::CancelSelection, wxTRANSLATE("Cancel &Selection\tEsc"),
                  wxTRANSLATE("Cancel the current selection."), S::Cancel),
        operation(CommandId::RemoveSelection, wxTRANSLATE("Re&move Selection\tDelete"),
                  wxTRANSLATE("Remove the current selection."), S::Remove),
        operation(CommandId::FlipHorizontally, wxTRANSLATE("Flip &Horizontally"),
                  wxTRANSLATE("Flip the selected area horizontally."), S::FlipHorizontally)
            .Separated(),
        operation(CommandId::FlipVertically, wxTRANSLATE("Flip &Vertically"),
                  wxTRANSLATE("Flip the selected area vertically."), S::FlipVertically),
        operation(CommandId::RotateClockwise, wxTRANSLATE("R&otate 90. Clockwise"),
                  wxTRANSLATE("Rotate the selected area 90 degrees clockwise."),
                  S::RotateClockwise),
        operation(CommandId::RotateCounterClockwise, wxTRANSLATE("Rotate 90. Cou&nter-clockwise"),
                  wxTRANSLATE("Rotate the selected area 90 degrees counter-clockwise."),
                  S::RotateCounterClockwise),
        operation(CommandId::DeleteUnits, wxTRANSLATE("&Delete Units"),
                  wxTRANSLATE("Delete all units from the selected map area."), S::DeleteUnits)
            .Separated(),
        Record(M::Edit, CommandId::DeleteAllUnits, wxTRANSLATE("De&lete All Units"),
               wxTRANSLATE("Delete all units from the map."),
               [](CommandContext& c, const Command&) {
                   const wxBusyCursor busy;
                   c.GetDocument().DeleteAllUnits();
               }),
    };
}

void RunSymmetryMode(CommandContext& context, const Command& command)
{
    // The current symmetry is copied first so that only its mode changes and its army pairs carry
    // over.
    DrawingSymmetry symmetry = context.GetDocument().GetSymmetry();
    symmetry.mode = std::get<SymmetryMode>(command.parameter);
    context.SetSymmetry(symmetry);
}

bool IsSymmetryChosen(CommandContext& context, const Command& command)
{
    // Serves as the radio check state, so exactly the item matching the document's mode is shown
    // as chosen.
    return context.GetDocument().GetSymmetry().mode == std::get<SymmetryMode>(command.parameter);
}

bool SymmetryFitsMap(CommandContext& context, const Command& command)
{
    // Recomputed on every state query, so a mode's item can switch between enabled and disabled as
    // the map's width or height changes.
    const Map& map = context.GetDocument().GetMap();
    return SymmetryModeFits(std::get<SymmetryMode>(command.parameter), map.GetWidth(),
                            map.GetHeight());
}

void RunArmyPairs(CommandContext& context, const Command&)
{
    // The dialog edits the pairs in this copy. On OK the whole symmetry is set back; on cancel the
    // copy is dropped.
    DrawingSymmetry symmetry = context.GetDocument().GetSymmetry();
    auto* dialog = new ArmyPairsDialog(&context.GetCommandWindow(), &symmetry.pairs);
    if (dialog->ShowModal() == wxID_OK)
        context.SetSymmetry(symmetry);
}

// The drawing modes go with the drawing, in the Edit menu: each tool then
// draws its images too.
std::vector<Command> SymmetryCommands()
{
    using M = MenuName;
    using S = SymmetryMode;
    const auto mode = [](int id, const char* label, const char* help, SymmetryMode which) {
        // Each mode record sits in the Symmetry submenu as a radio item, checked by
        // IsSymmetryChosen and enabled by SymmetryFitsMap.
        return Record(M::Edit, id, label, help, RunSymmetryMode)
            .At(MenuSpot::InSubmenu)
            .With(which)
            .Shows(CommandKind::Radio, IsSymmetryChosen)
            .EnabledWhen(SymmetryFitsMap);
    };
    // The Symmetry record opens the submenu, with a separator above it in the Edit menu. Army
    // Pairs is also InSubmenu, so its separator is drawn inside the submenu and the submenu stays
    // open until LayOutMenu reaches the end of the menu.
    return {
        Record(M::Edit, CommandId::Symmetry, wxTRANSLATE("S&ymmetry"), "")
            .At(MenuSpot::Submenu)
            .Separated(),
        mode(CommandId::SymmetryNone, wxTRANSLATE("&None"),
             wxTRANSLATE("Draw each tile only where it is placed."), S::None),
        mode(CommandId::SymmetryLeftRight, wxTRANSLATE("Mirror &Left-Right"),
             wxTRANSLATE("Draw the mirror image across the map's upright middle too."),
             S::LeftRight),
        mode(CommandId::SymmetryTopBottom, wxTRANSLATE("Mirror &Top-Bottom"),
             wxTRANSLATE("Draw the mirror image across the map's level middle too."), S::TopBottom),
        mode(CommandId::SymmetryBoth, wxTRANSLATE("Mirror &Both Ways"),
             wxTRANSLATE("Draw the mirror images in all four quarters of the map."), S::Both),
        mode(CommandId::SymmetryHalfTurn, wxTRANSLATE("Turn &Half Way"),
             wxTRANSLATE("Draw the image turned half way round the map's centre too."),
             S::HalfTurn),
        mode(CommandId::SymmetryQuarterTurn, wxTRANSLATE("Turn by &Quarters"),
             wxTRANSLATE("Draw the images turned by quarters round the centre of a square map."),
             S::QuarterTurn),
        Record(M::Edit, CommandId::EditArmyPairs, wxTRANSLATE("Army &Pairs..."),
               wxTRANSLATE("Choose which armies own the images of each other's properties and "
                           "units."),
               RunArmyPairs)
            .At(MenuSpot::InSubmenu)
            .Separated(),
    };
}

std::vector<Command> ViewAndHelpCommands()
{
    using M = MenuName;
    // Each zoom level is a radio item whose check follows the view's current zoom through
    // IsZoomShown.
    const auto level = [](int id, const char* label, const char* help, int percent) {
        return Record(M::View, id, label, help, RunZoomLevel)
            .With(ZoomLevel{percent})
            .Shows(CommandKind::Radio, IsZoomShown);
    };
    return {
        Record(M::View, CommandId::ZoomIn, wxTRANSLATE("Zoom &In\tCtrl++"),
               wxTRANSLATE("Show the map larger."),
               [](CommandContext& c, const Command&) { c.ZoomStep(1); })
            // A second key for Zoom In, where "+" needs Shift.
            .Keys({{wxACCEL_CTRL, '='}, {wxACCEL_CTRL, WXK_NUMPAD_ADD}}),
        Record(M::View, CommandId::ZoomOut, wxTRANSLATE("Zoom &Out\tCtrl+-"),
               wxTRANSLATE("Show the map smaller."),
               [](CommandContext& c, const Command&) { c.ZoomStep(-1); })
            .Keys({{wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT}}),
        Record(M::View, CommandId::ActualSize, wxTRANSLATE("&Actual Size\tCtrl+0"),
               wxTRANSLATE("Show the map at its actual size."),
               [](CommandContext& c, const Command&) { c.ZoomToLevel(100); }),
        level(CommandId::Zoom50, wxTRANSLATE("&50 %"),
              wxTRANSLATE("Show the map at half its size."), 50)
            .Separated(),
        level(CommandId::Zoom100, wxTRANSLATE("&100 %"),
              wxTRANSLATE("Show the map at its actual size."), 100),
        level(CommandId::Zoom200, wxTRANSLATE("&200 %"),
              wxTRANSLATE("Show the map at twice its size."), 200),
        level(CommandId::Zoom300, wxTRANSLATE("&300 %"),
              wxTRANSLATE("Show the map at three times its size."), 300),
        level(CommandId::Zoom400, wxTRANSLATE("&400 %"),
              wxTRANSLATE("Show the map at four times its size."), 400),
        Record(M::View, CommandId::ShowGrid, wxTRANSLATE("Show &Grid\tCtrl+G"),
               wxTRANSLATE("Show a line between the cells of the map."),
               [](CommandContext& c, const Command&) { c.ShowGrid(!c.GetView()->IsGridShown()); })
            .Separated()
            .Shows(CommandKind::Check,
                   [](CommandContext& c, const Command&) { return c.GetView()->IsGridShown(); }),
        Record(M::View, CommandId::Overview, wxTRANSLATE("O&verview"),
               wxTRANSLATE("Show the whole map in a small window."),
               [](CommandContext& c, const Command&) { c.ShowOverview(!c.IsOverviewShown()); })
            .Shows(CommandKind::Check,
                   [](CommandContext& c, const Command&) { return c.IsOverviewShown(); }),
        Record(M::View, CommandId::Territory, wxTRANSLATE("&Territory"),
               wxTRANSLATE("Tint each cell with the colour of the army whose HQ reaches it "
                           "first on foot."),
               [](CommandContext& c, const Command&) {
                   // Toggles by reading the view's current state, so the command flips territory
                   // display on or off.
                   c.ShowTerritory(!c.GetView()->IsTerritoryShown());
               })
            .Shows(
                CommandKind::Check,
                [](CommandContext& c, const Command&) { return c.GetView()->IsTerritoryShown(); }),
        Record(M::Help, wxID_ABOUT, wxTRANSLATE("&About...\tF1"),
               wxTRANSLATE("Show information about the map editor."),
               [](CommandContext& c, const Command&) { ShowAboutBox(&c.GetCommandWindow()); }),
    };
}

// Tool records have MenuName::None and a null label, so no menu layout includes them; they exist
// only as toolbar buttons in the DrawingTools group.
std::vector<Command> ToolCommands()
{
    const auto tool = [](int id, const char* text, const char* help, EditTool which,
                         const char* const* icon) {
        // The toolbar keeps one drawing tool pressed; the view has no other.
        return Record(MenuName::None, id, nullptr, help, RunTool)
            .With(which)
            .Shows(CommandKind::Radio, {})
            .Tool(text, icon, DrawingTools);
    };
    return {
        tool(CommandId::Pencil, wxTRANSLATE("Pencil"),
             wxTRANSLATE("Allows you to draw tiles individually while holding down the mouse "
                         "button."),
             EditTool::Pencil, tool_pencil_xpm),
        tool(CommandId::Line, wxTRANSLATE("Line"), wxTRANSLATE("Allows you to draw lines."),
             EditTool::Line, tool_line_xpm),
        tool(CommandId::Square, wxTRANSLATE("Square"),
             wxTRANSLATE("Allows you to draw square and rectangle outlines."), EditTool::Square,
             tool_square_xpm),
        tool(CommandId::FilledSquare, wxTRANSLATE("Filled Square"),
             wxTRANSLATE("Allows you to draw filled squares and rectangles."),
             EditTool::FilledSquare, tool_filled_square_xpm),
        tool(CommandId::PaintBucket, wxTRANSLATE("Paint Bucket"),
             wxTRANSLATE("Allows you to change a mass of tiles instantly."), EditTool::PaintBucket,
             tool_paint_bucket_xpm),
        tool(CommandId::SelectionTool, wxTRANSLATE("Selection Tool"),
             wxTRANSLATE("Allows you to select a part of the map to cut, copy and move."),
             EditTool::SelectionTool, tool_selection_xpm),
    };
}

// Collects every record in menu order. The Edit menu gets history and clipboard first, then
// selection, then symmetry, because that is the order of the parts in the list.
std::vector<Command> AllCommands()
{
    std::vector<Command> all;
    for (auto part : {FileCommands, MapCommands, HistoryAndClipboardCommands, SelectionCommands,
                      SymmetryCommands, ViewAndHelpCommands, ToolCommands}) {
        std::vector<Command> commands = part();
        // Moves the part's records onto the end of the list, keeping their order.
        std::move(commands.begin(), commands.end(), std::back_inserter(all));
    }
    // Ids are handed out in table order: the first AnyCommandId record gets FirstUnnamed, the next
    // gets FirstUnnamed + 1, and so on, so these ids never collide with the named ones.
    int unnamed = CommandId::FirstUnnamed;
    for (Command& command : all)
        if (command.id == AnyCommandId)
            command.id = unnamed++;
    return all;
}

// One menu as its records lay it out.
MenuLayout LayOutMenu(MenuName menu, const char* title)
{
    // Builds one menu's layout in a single pass over the table, in record order.
    MenuLayout layout{title, {}};
    // Holds the id of the submenu currently open in this menu, or wxID_NONE when none is open.
    int openSubmenu = wxID_NONE;
    for (const Command& command : Commands()) {
        if (command.menu != menu)
            continue;
        // The submenu is closed before any separator is added, so a separator on the closing item
        // falls outside the submenu. For the Map menu this gives SubmenuStart Fill, five items,
        // SubmenuEnd Fill, Separator, then Information.
        if (openSubmenu != wxID_NONE && command.spot != MenuSpot::InSubmenu) {
            layout.entries.push_back({MenuEntry::SubmenuEnd, openSubmenu});
            openSubmenu = wxID_NONE;
        }
        if (command.separatorBefore)
            layout.entries.push_back({MenuEntry::Separator, wxID_SEPARATOR});
        // A Submenu record opens a new submenu. An InSubmenu record with no submenu open simply
        // ends up as a plain item in the menu.
        if (command.spot == MenuSpot::Submenu) {
            layout.entries.push_back({MenuEntry::SubmenuStart, command.id});
            openSubmenu = command.id;
        } else {
            layout.entries.push_back({MenuEntry::Item, command.id});
        }
    }
    // Closes a submenu still open at the end of the menu, as the Symmetry submenu is in Edit.
    if (openSubmenu != wxID_NONE)
        layout.entries.push_back({MenuEntry::SubmenuEnd, openSubmenu});
    return layout;
}

} // namespace

const std::vector<Command>& Commands()
{
    // Built on the first call and never changed afterwards; C++ makes this initialization
    // thread-safe.
    static const std::vector<Command> commands = AllCommands();
    return commands;
}

const Command* FindCommand(int id)
{
    // A linear search that returns the first record with this id. The pointer stays valid because
    // the static table is never changed.
    for (const Command& command : Commands())
        if (command.id == id)
            return &command;
    return nullptr;
}

int CommandOfTool(EditTool tool)
{
    // Returns the first record whose parameter holds this tool, or wxID_NONE if no record does.
    for (const Command& command : Commands())
        if (const EditTool* own = std::get_if<EditTool>(&command.parameter); own && *own == tool)
            return command.id;
    return wxID_NONE;
}

wxString SymmetryModeLabel(SymmetryMode mode)
{
    // Finds the mode's record, translates its label and strips the mnemonic; "Mirror &Left-Right"
    // gives "Mirror Left-Right". An empty string is returned if no record carries that mode.
    for (const Command& command : Commands())
        if (const SymmetryMode* own = std::get_if<SymmetryMode>(&command.parameter);
            own && *own == mode)
            return wxStripMenuCodes(wxGetTranslation(command.label));
    return wxString();
}

bool RunSelectionCommand(CommandContext& context, SelectionOperation operation)
{
    using S = SelectionOperation;
    MapDocument& document = context.GetDocument();
    // The Shift state is read at call time and is used only by Cancel and Remove.
    const bool shift = wxGetKeyState(WXK_SHIFT);
    // Only the clipboard cases can set this to false; every other operation reports true.
    bool done = true;
    switch (operation) {
    case S::Cut:
    case S::Copy:
        done = context.CopySelection(operation == S::Cut);
        break;
    case S::Paste:
        done = context.PasteSelection(PasteKind::Everything);
        break;
    case S::PasteTerrain:
        done = context.PasteSelection(PasteKind::TerrainOnly);
        break;
    case S::PasteUnits:
        done = context.PasteSelection(PasteKind::UnitsOnly);
        break;
    case S::SelectAll:
        // The selection tool is chosen before selecting, so the new selection is shown under the
        // tool that works on it.
        context.SelectTool(EditTool::SelectionTool);
        document.SelectAll();
        break;
    case S::Cancel:
    case S::Remove:
        // Cancel commits the selection in place and Remove removes it; both pass the Shift state
        // on.
        document.EndSelection(operation == S::Cancel ? SelectionEnd::Commit : SelectionEnd::Remove,
                              shift);
        break;
    case S::FlipHorizontally:
    case S::FlipVertically:
        // true means horizontal; likewise, RotateSelection below gets true for clockwise.
        document.FlipSelection(operation == S::FlipHorizontally);
        break;
    case S::RotateClockwise:
    case S::RotateCounterClockwise:
        document.RotateSelection(operation == S::RotateClockwise);
        break;
    case S::DeleteUnits:
        document.DeleteSelectionUnits();
        break;
    }
    // The view is updated after every operation, including a clipboard operation that failed.
    context.GetView()->Update();
    return done;
}

const std::vector<MenuLayout>& MenuBarLayout()
{
    // Built once. MenuName::None is never laid out, so toolbar-only commands get no menu entry.
    static const std::vector<MenuLayout> layout = {
        LayOutMenu(MenuName::File, wxTRANSLATE("&File")),
        LayOutMenu(MenuName::Map, wxTRANSLATE("&Map")),
        LayOutMenu(MenuName::Edit, wxTRANSLATE("&Edit")),
        LayOutMenu(MenuName::View, wxTRANSLATE("&View")),
        LayOutMenu(MenuName::Help, wxTRANSLATE("&Help")),
    };
    return layout;
}

const std::vector<int>& ToolBarLayout()
{
    // Computed once from the table on the first call.
    static const std::vector<int> layout = [] {
        std::vector<const Command*> tools;
        for (const Command& command : Commands())
            if (command.toolText)
                tools.push_back(&command);
        // stable_sort groups the tools while keeping table order within each group. New, Open and
        // Save (group 1) come first, then Cut, Copy and Paste (2), then Undo and Redo (3),
        // although the table lists Undo before Cut; the drawing tools (4) come last.
        std::stable_sort(tools.begin(), tools.end(), [](const Command* a, const Command* b) {
            return a->toolGroup < b->toolGroup;
        });
        std::vector<int> ids;
        for (size_t i = 0; i < tools.size(); ++i) {
            // A separator is added only where the group changes, so the list never starts or ends
            // with one: New, Open, Save, separator, Cut, Copy, Paste, separator, Undo, Redo,
            // separator, Pencil and so on.
            if (i > 0 && tools[i]->toolGroup != tools[i - 1]->toolGroup)
                ids.push_back(wxID_SEPARATOR);
            ids.push_back(tools[i]->id);
        }
        return ids;
    }();
    return layout;
}
