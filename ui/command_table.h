#pragma once

#include "edit/edit_tool.h"
#include "edit/symmetry.h"
#include "model/tile_id.h"

#include <wx/defs.h>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class CommandContext;

// The names of the commands that code or tests refer to and that have no
// standard toolkit identifier, and of the frame's own windows and timers. Each
// name's window id follows from its place here; no id is written as a number.
// A record that nothing names takes AnyCommandId and is given an id past these
// when the table is built. They never leave ui/: the edit layer knows tools and
// selection operations by its own enums, and the command records pair the two.
namespace CommandId {
enum : int
{
    Screenshot = wxID_HIGHEST + 1,
    Fill,
    FillSea,
    FillPlains,
    FillWoods,
    FillMountains,
    FillRoads,
    MapInformation,
    MapSettings,
    MapStatus,
    MapBalance,
    PasteTerrain,
    PasteUnits,
    CancelSelection,
    RemoveSelection,
    FlipHorizontally,
    FlipVertically,
    RotateClockwise,
    RotateCounterClockwise,
    DeleteUnits,
    DeleteAllUnits,
    Symmetry,
    SymmetryNone,
    SymmetryLeftRight,
    SymmetryTopBottom,
    SymmetryBoth,
    SymmetryHalfTurn,
    SymmetryQuarterTurn,
    EditArmyPairs,
    Pencil,
    Line,
    Square,
    FilledSquare,
    PaintBucket,
    SelectionTool,
    RecentMaps,
    ZoomIn,
    ZoomOut,
    ActualSize,
    Zoom50,
    Zoom100,
    Zoom200,
    Zoom300,
    Zoom400,
    ShowGrid,
    Overview,
    Territory,
    // The frame's windows and timers (the music's media control has its own id).
    ToolBar,
    StatusBar,
    Notebook,
    TerrainPalette,
    UnitPalette,
    ExtraPalette,
    StartTimer,
    PlayTimer,
    // The first id the table gives to records without a name.
    FirstUnnamed
};
} // namespace CommandId

enum class CommandKind
{
    Normal,
    Check,
    Radio
};

// The menus of the menu bar, in order.
enum class MenuName
{
    None, // a toolbar-only command
    File,
    Map,
    Edit,
    View,
    Help
};

// Where a command sits in its menu.
enum class MenuSpot
{
    Item,
    Submenu,  // opens a submenu
    InSubmenu // goes into the submenu last opened in its menu
};

// A zoom level in percent.
struct ZoomLevel
{
    int percent;
};

// What a command works with beyond its window id: the tool it takes up, the
// selection operation it runs, the terrain it fills the map with, the zoom
// level it shows or the symmetry it draws with.
using CommandParameter =
    std::variant<std::monostate, EditTool, SelectionOperation, TileId, ZoomLevel, SymmetryMode>;

// A key that runs a command besides the one in its menu label.
struct CommandKey
{
    int flags;
    int key;
};

// One command, all of it: its texts, where its menu item and tool go, its
// keys, and what it does. The menus, the toolbar, the accelerators, the
// event binding and the menu and tool states are built from these records.
// The texts are the English source strings of the catalog; whoever shows one
// passes it through wxGetTranslation. A menu label carries its accelerator
// after a tab.
struct Command
{
    using Run = std::function<void(CommandContext&, const Command&)>;
    using State = std::function<bool(CommandContext&, const Command&)>;

    int id;            // a standard toolkit id, a CommandId name or AnyCommandId
    const char* label; // menu label; null for toolbar-only commands
    const char* help;  // status-bar help of the menu item and the tool
    MenuName menu = MenuName::None;
    MenuSpot spot = MenuSpot::Item;
    bool separatorBefore = false;
    CommandKind kind = CommandKind::Normal;
    CommandParameter parameter = {};
    Run run = {};
    State enabled = {}; // none: always enabled
    State checked = {}; // none: not a check or radio item, or left to the toolkit
    // The tool: its label and tooltip (null without a tool), icon and group;
    // the toolbar shows the groups in order with a separator between them.
    const char* toolText = nullptr;
    const char* const* toolIcon = nullptr;
    int toolGroup = 0;
    std::vector<CommandKey> moreKeys = {};
};

// The id field of a record that nothing names.
constexpr int AnyCommandId = wxID_ANY;

// Every command, in menu order.
const std::vector<Command>& Commands();
const Command* FindCommand(int id);

// The command of a tool.
int CommandOfTool(EditTool tool);

// A symmetry mode's name as its menu item gives it, translated, without the
// menu's mnemonic.
wxString SymmetryModeLabel(SymmetryMode mode);

// Runs a selection or clipboard operation as its Edit menu command does, less
// the busy cursor; false where a clipboard operation found no selection, no
// clipboard or no map part on it.
bool RunSelectionCommand(CommandContext& context, SelectionOperation operation);

// The menu bar as the records lay it out: a command, a separator, or the
// start and end of a submenu (the start entry names the submenu's command).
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
