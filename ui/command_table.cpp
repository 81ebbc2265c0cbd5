#include "ui/command_table.h"

namespace {

const Command Commands[] = {
    {wxID_NEW, "&New\tCtrl+N", "Create a new map.", "New", false},
    {wxID_OPEN, "&Open...\tCtrl+O", "Open a saved map.", "Open...", false},
    {wxID_SAVE, "&Save\tCtrl+S", "Save the current map.", "Save", false},
    {wxID_SAVEAS, "Save &As...", "Save the current map with a new file name.", nullptr, false},
    {CommandId::Screenshot, "S&creenshot\tF12", "Save a screenshot of the current map.", nullptr,
     false},
    {wxID_PREFERENCES, "&Preferences...",
     "Choose the editor preferences such as background music volume and default map size.", nullptr,
     false},
    {wxID_EXIT, "E&xit\tAlt+F4", "Close the map editor.", nullptr, false},

    {CommandId::Fill, "&Fill", "", nullptr, false},
    {CommandId::FillSea, "&Sea", "Fill the whole map with sea tiles.", nullptr, false},
    {CommandId::FillPlains, "&Plains", "Fill the whole map with plain tiles.", nullptr, false},
    {CommandId::FillWoods, "&Woods", "Fill the whole map with wood tiles.", nullptr, false},
    {CommandId::FillMountains, "&Mountains", "Fill the whole map with mountain tiles.", nullptr,
     false},
    {CommandId::FillRoads, "&Roads", "Fill the whole map with road tiles.", nullptr, false},
    {CommandId::MapInformation, "&Information...\tCtrl+I",
     "View and edit map information, such as name and description.", nullptr, false},
    {CommandId::MapSettings, "&Settings...\tF10",
     "View and edit map settings, such as tileset and size.", nullptr, false},
    {CommandId::MapStatus, "S&tatus...\tF8",
     "View the map status, such as number of buildings and units.", nullptr, false},

    {wxID_UNDO, "&Undo\tCtrl+Z", "Undo the latest action.", "Undo", false},
    {wxID_REDO, "&Redo\tCtrl+Y", "Redo the latest undone action.", "Redo", false},
    {wxID_CUT, "&Cu&t\tCtrl+X",
     "Cut the selected map area to the clipboard. The empty area will be filled with the "
     "currently selected tile.",
     "Cut", false},
    {wxID_COPY, "&Copy\tCtrl+C", "Copy the selected map area to the clipboard.", "Copy", false},
    {wxID_PASTE, "&Paste\tCtrl+V", "Paste the map area from the clipboard to the current map.",
     "Paste", false},
    {CommandId::PasteTerrain, "Paste T&errain",
     "Paste only the terrain from the clipboard to the current map.", nullptr, false},
    {CommandId::PasteUnits, "Paste Un&its",
     "Paste only the units from the clipboard to the current map.", nullptr, false},
    {wxID_SELECTALL, "Select &All\tCtrl+A", "Select the entire map.", nullptr, false},
    {CommandId::CancelSelection, "Cancel &Selection\tEsc", "Cancel the current selection.", nullptr,
     false},
    {CommandId::RemoveSelection, "Re&move Selection\tDelete", "Remove the current selection.",
     nullptr, false},
    {CommandId::FlipHorizontally, "Flip &Horizontally", "Flip the selected area horizontally.",
     nullptr, false},
    {CommandId::FlipVertically, "Flip &Vertically", "Flip the selected area vertically.", nullptr,
     false},
    {CommandId::RotateClockwise, "R&otate 90. Clockwise",
     "Rotate the selected area 90 degrees clockwise.", nullptr, false},
    {CommandId::RotateCounterClockwise, "Rotate 90. Cou&nter-clockwise",
     "Rotate the selected area 90 degrees counter-clockwise.", nullptr, false},
    {CommandId::DeleteUnits, "&Delete Units", "Delete all units from the selected map area.",
     nullptr, false},
    {CommandId::DeleteAllUnits, "De&lete All Units", "Delete all units from the map.", nullptr,
     false},

    {CommandId::RecentMaps, "Recent &Maps", "Open one of the maps used last.", nullptr, false},

    {CommandId::ZoomIn, "Zoom &In\tCtrl++", "Show the map larger.", nullptr, false},
    {CommandId::ZoomOut, "Zoom &Out\tCtrl+-", "Show the map smaller.", nullptr, false},
    {CommandId::ActualSize, "&Actual Size\tCtrl+0", "Show the map at its actual size.", nullptr,
     false},
    {CommandId::Zoom50, "&50 %", "Show the map at half its size.", nullptr, false, wxITEM_RADIO},
    {CommandId::Zoom100, "&100 %", "Show the map at its actual size.", nullptr, false,
     wxITEM_RADIO},
    {CommandId::Zoom200, "&200 %", "Show the map at twice its size.", nullptr, false, wxITEM_RADIO},
    {CommandId::Zoom300, "&300 %", "Show the map at three times its size.", nullptr, false,
     wxITEM_RADIO},
    {CommandId::Zoom400, "&400 %", "Show the map at four times its size.", nullptr, false,
     wxITEM_RADIO},
    {CommandId::ShowGrid, "Show &Grid\tCtrl+G", "Show a line between the cells of the map.",
     nullptr, false, wxITEM_CHECK},
    {CommandId::Overview, "O&verview", "Show the whole map in a small window.", nullptr, false,
     wxITEM_CHECK},

    {wxID_ABOUT, "&About...\tF1", "Show information about the map editor.", nullptr, false},

    {CommandId::Pencil, nullptr,
     "Allows you to draw tiles individually while holding down the mouse button.", "Pencil", true},
    {CommandId::Line, nullptr, "Allows you to draw lines.", "Line", true},
    {CommandId::Square, nullptr, "Allows you to draw square and rectangle outlines.", "Square",
     true},
    {CommandId::FilledSquare, nullptr, "Allows you to draw filled squares and rectangles.",
     "Filled Square", true},
    {CommandId::PaintBucket, nullptr, "Allows you to change a mass of tiles instantly.",
     "Paint Bucket", true},
    {CommandId::SelectionTool, nullptr,
     "Allows you to select a part of the map to cut, copy and move.", "Selection Tool", true},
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
        {"&File",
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
        {"&Map",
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
        {"&Edit",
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
        {"&View",
         {Item(ZoomIn), Item(ZoomOut), Item(ActualSize), Separator(), Item(Zoom50), Item(Zoom100),
          Item(Zoom200), Item(Zoom300), Item(Zoom400), Separator(), Item(ShowGrid),
          Item(Overview)}},
        {"&Help", {Item(wxID_ABOUT)}},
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
