#pragma once

#include "edit/edit_tool.h"
#include "model/tile_id.h"

#include <wx/defs.h>

#include <optional>
#include <vector>

// Window identifiers of the commands that have no standard toolkit identifier,
// and of the frame's own windows and timers. They never leave ui/: the edit
// layer knows tools and selection operations by its own enums, and the table
// behind the functions below is the only place that pairs the two.
namespace CommandId {
constexpr int Screenshot = 0;
constexpr int Fill = 1;
constexpr int FillSea = 2;
constexpr int FillPlains = 3;
constexpr int FillWoods = 4;
constexpr int FillMountains = 5;
constexpr int FillRoads = 6;
constexpr int MapInformation = 7;
constexpr int MapSettings = 8;
constexpr int MapStatus = 9;
constexpr int PasteTerrain = 10;
constexpr int PasteUnits = 11;
constexpr int CancelSelection = 12;
constexpr int RemoveSelection = 13;
constexpr int FlipHorizontally = 14;
constexpr int FlipVertically = 15;
constexpr int RotateClockwise = 16;
constexpr int RotateCounterClockwise = 17;
constexpr int DeleteUnits = 18;
constexpr int DeleteAllUnits = 19;
constexpr int ToolBar = 20;
constexpr int Pencil = 21;
constexpr int Line = 22;
constexpr int Square = 23;
constexpr int FilledSquare = 24;
constexpr int PaintBucket = 25;
constexpr int SelectionTool = 26;
constexpr int StatusBar = 27;
constexpr int Notebook = 28;
constexpr int TerrainPalette = 29;
constexpr int UnitPalette = 30;
constexpr int ExtraPalette = 31;
constexpr int StartTimer = 33;
constexpr int PlayTimer = 34;
constexpr int MediaCtrl = 35;
constexpr int RecentMaps = 36;
constexpr int ZoomIn = 37;
constexpr int ZoomOut = 38;
constexpr int ActualSize = 39;
constexpr int Zoom50 = 40;
constexpr int Zoom100 = 41;
constexpr int Zoom200 = 42;
constexpr int Zoom300 = 43;
constexpr int Zoom400 = 44;
constexpr int ShowGrid = 45;
constexpr int Overview = 46;
} // namespace CommandId

// One command: its menu label (with mnemonic and accelerator), the help text
// shown in the status bar, and the short text of its toolbar tool if it has
// one. The menus and the toolbar are built from these, so a text lives here
// only. The texts are the English source strings of the catalog; whoever shows
// one passes it through wxGetTranslation.
struct Command
{
    int id;
    const char* label;    // menu label; null for toolbar-only commands
    const char* help;     // status-bar help of the menu item and the tool
    const char* toolText; // label and tooltip of the tool; null without a tool
    bool radioTool;
    wxItemKind menuKind = wxITEM_NORMAL;
};

const Command* FindCommand(int id);

// The tool a toolbar command chooses, and the command of a tool.
std::optional<EditTool> ToolOfCommand(int id);
int CommandOfTool(EditTool tool);
// The Edit menu's selection and clipboard operations.
std::optional<SelectionOperation> SelectionOperationOfCommand(int id);
// The terrain a Fill submenu command fills the map with.
std::optional<TileId> FillTerrainOfCommand(int id);
// The zoom level in percent a View menu level command shows.
std::optional<int> ZoomOfCommand(int id);

// A menu entry: a command, a separator, or the start and end of a submenu
// (the start entry names the submenu's command).
struct MenuEntry
{
    enum Kind
    {
        Item,
        Separator,
        SubmenuStart,
        SubmenuEnd
    };
    Kind kind;
    int id;
};

struct MenuLayout
{
    const char* title;
    std::vector<MenuEntry> entries;
};

// The menu bar, menus in order.
const std::vector<MenuLayout>& MenuBarLayout();

// The toolbar: command identifiers in order, wxID_SEPARATOR for a separator.
const std::vector<int>& ToolBarLayout();
