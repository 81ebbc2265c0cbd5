#include "ui/command_table.h"

#include <wx/translation.h>

namespace {

const Command Commands[] = {
    {wxID_NEW, wxTRANSLATE("&New\tCtrl+N"), wxTRANSLATE("Create a new map."), wxTRANSLATE("New"),
     false},
    {wxID_OPEN, wxTRANSLATE("&Open...\tCtrl+O"), wxTRANSLATE("Open a saved map."),
     wxTRANSLATE("Open..."), false},
    {wxID_SAVE, wxTRANSLATE("&Save\tCtrl+S"), wxTRANSLATE("Save the current map."),
     wxTRANSLATE("Save"), false},
    {wxID_SAVEAS, wxTRANSLATE("Save &As..."),
     wxTRANSLATE("Save the current map with a new file name."), nullptr, false},
    {CommandId::Screenshot, wxTRANSLATE("S&creenshot\tF12"),
     wxTRANSLATE("Save a screenshot of the current map."), nullptr, false},
    {wxID_PREFERENCES, wxTRANSLATE("&Preferences..."),
     wxTRANSLATE(
         "Choose the editor preferences such as background music volume and default map size."),
     nullptr, false},
    {wxID_EXIT, wxTRANSLATE("E&xit\tAlt+F4"), wxTRANSLATE("Close the map editor."), nullptr, false},

    {CommandId::Fill, wxTRANSLATE("&Fill"), "", nullptr, false},
    {CommandId::FillSea, wxTRANSLATE("&Sea"), wxTRANSLATE("Fill the whole map with sea tiles."),
     nullptr, false},
    {CommandId::FillPlains, wxTRANSLATE("&Plains"),
     wxTRANSLATE("Fill the whole map with plain tiles."), nullptr, false},
    {CommandId::FillWoods, wxTRANSLATE("&Woods"),
     wxTRANSLATE("Fill the whole map with wood tiles."), nullptr, false},
    {CommandId::FillMountains, wxTRANSLATE("&Mountains"),
     wxTRANSLATE("Fill the whole map with mountain tiles."), nullptr, false},
    {CommandId::FillRoads, wxTRANSLATE("&Roads"),
     wxTRANSLATE("Fill the whole map with road tiles."), nullptr, false},
    {CommandId::MapInformation, wxTRANSLATE("&Information...\tCtrl+I"),
     wxTRANSLATE("View and edit map information, such as name and description."), nullptr, false},
    {CommandId::MapSettings, wxTRANSLATE("&Settings...\tF10"),
     wxTRANSLATE("View and edit map settings, such as tileset and size."), nullptr, false},
    {CommandId::MapStatus, wxTRANSLATE("S&tatus...\tF8"),
     wxTRANSLATE("View the map status, such as number of buildings and units."), nullptr, false},

    {wxID_UNDO, wxTRANSLATE("&Undo\tCtrl+Z"), wxTRANSLATE("Undo the latest action."),
     wxTRANSLATE("Undo"), false},
    {wxID_REDO, wxTRANSLATE("&Redo\tCtrl+Y"), wxTRANSLATE("Redo the latest undone action."),
     wxTRANSLATE("Redo"), false},
    {wxID_CUT, wxTRANSLATE("&Cu&t\tCtrl+X"),
     wxTRANSLATE(
         "Cut the selected map area to the clipboard. The empty area will be filled with the "
         "currently selected tile."),
     wxTRANSLATE("Cut"), false},
    {wxID_COPY, wxTRANSLATE("&Copy\tCtrl+C"),
     wxTRANSLATE("Copy the selected map area to the clipboard."), wxTRANSLATE("Copy"), false},
    {wxID_PASTE, wxTRANSLATE("&Paste\tCtrl+V"),
     wxTRANSLATE("Paste the map area from the clipboard to the current map."), wxTRANSLATE("Paste"),
     false},
    {CommandId::PasteTerrain, wxTRANSLATE("Paste T&errain"),
     wxTRANSLATE("Paste only the terrain from the clipboard to the current map."), nullptr, false},
    {CommandId::PasteUnits, wxTRANSLATE("Paste Un&its"),
     wxTRANSLATE("Paste only the units from the clipboard to the current map."), nullptr, false},
    {wxID_SELECTALL, wxTRANSLATE("Select &All\tCtrl+A"), wxTRANSLATE("Select the entire map."),
     nullptr, false},
    {CommandId::CancelSelection, wxTRANSLATE("Cancel &Selection\tEsc"),
     wxTRANSLATE("Cancel the current selection."), nullptr, false},
    {CommandId::RemoveSelection, wxTRANSLATE("Re&move Selection\tDelete"),
     wxTRANSLATE("Remove the current selection."), nullptr, false},
    {CommandId::FlipHorizontally, wxTRANSLATE("Flip &Horizontally"),
     wxTRANSLATE("Flip the selected area horizontally."), nullptr, false},
    {CommandId::FlipVertically, wxTRANSLATE("Flip &Vertically"),
     wxTRANSLATE("Flip the selected area vertically."), nullptr, false},
    {CommandId::RotateClockwise, wxTRANSLATE("R&otate 90. Clockwise"),
     wxTRANSLATE("Rotate the selected area 90 degrees clockwise."), nullptr, false},
    {CommandId::RotateCounterClockwise, wxTRANSLATE("Rotate 90. Cou&nter-clockwise"),
     wxTRANSLATE("Rotate the selected area 90 degrees counter-clockwise."), nullptr, false},
    {CommandId::DeleteUnits, wxTRANSLATE("&Delete Units"),
     wxTRANSLATE("Delete all units from the selected map area."), nullptr, false},
    {CommandId::DeleteAllUnits, wxTRANSLATE("De&lete All Units"),
     wxTRANSLATE("Delete all units from the map."), nullptr, false},

    {CommandId::RecentMaps, wxTRANSLATE("Recent &Maps"),
     wxTRANSLATE("Open one of the maps used last."), nullptr, false},

    {CommandId::ZoomIn, wxTRANSLATE("Zoom &In\tCtrl++"), wxTRANSLATE("Show the map larger."),
     nullptr, false},
    {CommandId::ZoomOut, wxTRANSLATE("Zoom &Out\tCtrl+-"), wxTRANSLATE("Show the map smaller."),
     nullptr, false},
    {CommandId::ActualSize, wxTRANSLATE("&Actual Size\tCtrl+0"),
     wxTRANSLATE("Show the map at its actual size."), nullptr, false},
    {CommandId::Zoom50, wxTRANSLATE("&50 %"), wxTRANSLATE("Show the map at half its size."),
     nullptr, false, wxITEM_RADIO},
    {CommandId::Zoom100, wxTRANSLATE("&100 %"), wxTRANSLATE("Show the map at its actual size."),
     nullptr, false, wxITEM_RADIO},
    {CommandId::Zoom200, wxTRANSLATE("&200 %"), wxTRANSLATE("Show the map at twice its size."),
     nullptr, false, wxITEM_RADIO},
    {CommandId::Zoom300, wxTRANSLATE("&300 %"),
     wxTRANSLATE("Show the map at three times its size."), nullptr, false, wxITEM_RADIO},
    {CommandId::Zoom400, wxTRANSLATE("&400 %"), wxTRANSLATE("Show the map at four times its size."),
     nullptr, false, wxITEM_RADIO},
    {CommandId::ShowGrid, wxTRANSLATE("Show &Grid\tCtrl+G"),
     wxTRANSLATE("Show a line between the cells of the map."), nullptr, false, wxITEM_CHECK},
    {CommandId::Overview, wxTRANSLATE("O&verview"),
     wxTRANSLATE("Show the whole map in a small window."), nullptr, false, wxITEM_CHECK},

    {wxID_ABOUT, wxTRANSLATE("&About...\tF1"),
     wxTRANSLATE("Show information about the map editor."), nullptr, false},

    {CommandId::Pencil, nullptr,
     wxTRANSLATE("Allows you to draw tiles individually while holding down the mouse button."),
     wxTRANSLATE("Pencil"), true},
    {CommandId::Line, nullptr, wxTRANSLATE("Allows you to draw lines."), wxTRANSLATE("Line"), true},
    {CommandId::Square, nullptr, wxTRANSLATE("Allows you to draw square and rectangle outlines."),
     wxTRANSLATE("Square"), true},
    {CommandId::FilledSquare, nullptr,
     wxTRANSLATE("Allows you to draw filled squares and rectangles."), wxTRANSLATE("Filled Square"),
     true},
    {CommandId::PaintBucket, nullptr,
     wxTRANSLATE("Allows you to change a mass of tiles instantly."), wxTRANSLATE("Paint Bucket"),
     true},
    {CommandId::SelectionTool, nullptr,
     wxTRANSLATE("Allows you to select a part of the map to cut, copy and move."),
     wxTRANSLATE("Selection Tool"), true},
};

// What each editing or viewing command means beyond its window id.
struct EditCommand
{
    int id;
    std::optional<EditTool> tool;
    std::optional<SelectionOperation> operation;
    std::optional<TileId> fillTerrain;
    std::optional<int> zoom = std::nullopt; // percent
};

const EditCommand EditCommands[] = {
    {CommandId::Pencil, EditTool::Pencil, {}, {}},
    {CommandId::Line, EditTool::Line, {}, {}},
    {CommandId::Square, EditTool::Square, {}, {}},
    {CommandId::FilledSquare, EditTool::FilledSquare, {}, {}},
    {CommandId::PaintBucket, EditTool::PaintBucket, {}, {}},
    {CommandId::SelectionTool, EditTool::SelectionTool, {}, {}},
    {wxID_CUT, {}, SelectionOperation::Cut, {}},
    {wxID_COPY, {}, SelectionOperation::Copy, {}},
    {wxID_PASTE, {}, SelectionOperation::Paste, {}},
    {CommandId::PasteTerrain, {}, SelectionOperation::PasteTerrain, {}},
    {CommandId::PasteUnits, {}, SelectionOperation::PasteUnits, {}},
    {wxID_SELECTALL, {}, SelectionOperation::SelectAll, {}},
    {CommandId::CancelSelection, {}, SelectionOperation::Cancel, {}},
    {CommandId::RemoveSelection, {}, SelectionOperation::Remove, {}},
    {CommandId::FlipHorizontally, {}, SelectionOperation::FlipHorizontally, {}},
    {CommandId::FlipVertically, {}, SelectionOperation::FlipVertically, {}},
    {CommandId::RotateClockwise, {}, SelectionOperation::RotateClockwise, {}},
    {CommandId::RotateCounterClockwise, {}, SelectionOperation::RotateCounterClockwise, {}},
    {CommandId::DeleteUnits, {}, SelectionOperation::DeleteUnits, {}},
    {CommandId::FillSea, {}, {}, TileId(Tiles::Sea)},
    {CommandId::FillPlains, {}, {}, TileId(Tiles::Plain)},
    {CommandId::FillWoods, {}, {}, TileId(Tiles::Wood)},
    {CommandId::FillMountains, {}, {}, TileId(Tiles::Mountain)},
    {CommandId::FillRoads, {}, {}, TileId(Tiles::Road)},
    {CommandId::Zoom50, {}, {}, {}, 50},
    {CommandId::Zoom100, {}, {}, {}, 100},
    {CommandId::Zoom200, {}, {}, {}, 200},
    {CommandId::Zoom300, {}, {}, {}, 300},
    {CommandId::Zoom400, {}, {}, {}, 400},
};

const EditCommand* FindEditCommand(int id)
{
    for (const EditCommand& command : EditCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

MenuEntry Item(int id)
{
    return {MenuEntry::Item, id};
}

MenuEntry Separator()
{
    return {MenuEntry::Separator, wxID_SEPARATOR};
}

} // namespace

const Command* FindCommand(int id)
{
    for (const Command& command : Commands)
        if (command.id == id)
            return &command;
    return nullptr;
}

std::optional<EditTool> ToolOfCommand(int id)
{
    const EditCommand* command = FindEditCommand(id);
    return command ? command->tool : std::nullopt;
}

int CommandOfTool(EditTool tool)
{
    for (const EditCommand& command : EditCommands)
        if (command.tool == tool)
            return command.id;
    return wxID_NONE;
}

std::optional<SelectionOperation> SelectionOperationOfCommand(int id)
{
    const EditCommand* command = FindEditCommand(id);
    return command ? command->operation : std::nullopt;
}

std::optional<TileId> FillTerrainOfCommand(int id)
{
    const EditCommand* command = FindEditCommand(id);
    return command ? command->fillTerrain : std::nullopt;
}

std::optional<int> ZoomOfCommand(int id)
{
    const EditCommand* command = FindEditCommand(id);
    return command ? command->zoom : std::nullopt;
}

const std::vector<MenuLayout>& MenuBarLayout()
{
    using namespace CommandId;
    static const std::vector<MenuLayout> layout = {
        {wxTRANSLATE("&File"),
         {Item(wxID_NEW),
          Separator(),
          Item(wxID_OPEN),
          {MenuEntry::SubmenuStart, RecentMaps},
          {MenuEntry::SubmenuEnd, RecentMaps},
          Item(wxID_SAVE),
          Item(wxID_SAVEAS),
          Item(Screenshot),
          Separator(),
          Item(wxID_PREFERENCES),
          Separator(),
          Item(wxID_EXIT)}},
        {wxTRANSLATE("&Map"),
         {{MenuEntry::SubmenuStart, Fill},
          Item(FillSea),
          Item(FillPlains),
          Item(FillWoods),
          Item(FillMountains),
          Item(FillRoads),
          {MenuEntry::SubmenuEnd, Fill},
          Separator(),
          Item(MapInformation),
          Item(MapSettings),
          Separator(),
          Item(MapStatus)}},
        {wxTRANSLATE("&Edit"),
         {Item(wxID_UNDO),
          Item(wxID_REDO),
          Separator(),
          Item(wxID_CUT),
          Item(wxID_COPY),
          Item(wxID_PASTE),
          Item(PasteTerrain),
          Item(PasteUnits),
          Separator(),
          Item(wxID_SELECTALL),
          Item(CancelSelection),
          Item(RemoveSelection),
          Separator(),
          Item(FlipHorizontally),
          Item(FlipVertically),
          Item(RotateClockwise),
          Item(RotateCounterClockwise),
          Separator(),
          Item(DeleteUnits),
          Item(DeleteAllUnits)}},
        {wxTRANSLATE("&View"),
         {Item(ZoomIn), Item(ZoomOut), Item(ActualSize), Separator(), Item(Zoom50), Item(Zoom100),
          Item(Zoom200), Item(Zoom300), Item(Zoom400), Separator(), Item(ShowGrid),
          Item(Overview)}},
        {wxTRANSLATE("&Help"), {Item(wxID_ABOUT)}},
    };
    return layout;
}

const std::vector<int>& ToolBarLayout()
{
    using namespace CommandId;
    static const std::vector<int> layout = {
        wxID_NEW,   wxID_OPEN,      wxID_SAVE,    wxID_SEPARATOR, wxID_CUT,       wxID_COPY,
        wxID_PASTE, wxID_SEPARATOR, wxID_UNDO,    wxID_REDO,      wxID_SEPARATOR, Pencil,
        Line,       Square,         FilledSquare, PaintBucket,    SelectionTool,
    };
    return layout;
}
