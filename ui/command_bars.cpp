/*
 * Builds the frame's menu bar and toolbar from the layouts and command records, and routes every
 * command id back to its record. One shared run handler and one shared update handler look the
 * record up by event id, so behaviour lives only in the records and the CommandContext they
 * receive.
 */
#include "ui/command_bars.h"

#include "edit/tool_keys.h"
#include "ui/command_context.h"
#include "ui/command_table.h"
#include "ui/ui_art.h"

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

namespace {

// A command text in the user's language; a command without the text has none.
wxString Translated(const char* text)
{
    // Null and empty texts give an empty string without a translation lookup.
    return text && *text ? wxGetTranslation(text) : wxString();
}

wxItemKind ItemKind(CommandKind kind)
{
    switch (kind) {
    case CommandKind::Check:
        return wxITEM_CHECK;
    case CommandKind::Radio:
        return wxITEM_RADIO;
    case CommandKind::Normal:
        break;
    }
    // Normal leaves the switch and takes this default.
    return wxITEM_NORMAL;
}

wxMenu* CreateMenu(const MenuLayout& layout)
{
    auto* menu = new wxMenu;
    // While a submenu is open, items go to it. SubmenuEnd appends it to the top menu under the end
    // entry's id and label and switches back, so submenus are one level deep.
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
                           ItemKind(command->kind));
            break;
        }
    }
    return menu;
}

// The one handler of every command: the record of the chosen id runs.
void RunCommand(CommandContext& context, wxCommandEvent& event)
{
    // An id with no record, or a record without run, is ignored.
    if (const Command* command = FindCommand(event.GetId()); command && command->run)
        command->run(context, *command);
}

void UpdateCommand(CommandContext& context, wxUpdateUIEvent& event)
{
    const Command* command = FindCommand(event.GetId());
    if (!command)
        return;
    // Only the states a record provides are set; the others stay as they were.
    if (command->enabled)
        event.Enable(command->enabled(context, *command));
    if (command->checked)
        event.Check(command->checked(context, *command));
}

} // namespace

void CreateCommandMenuBar(wxFrame& frame)
{
    auto* menuBar = new wxMenuBar;
    for (const MenuLayout& layout : MenuBarLayout())
        menuBar->Append(CreateMenu(layout), Translated(layout.title));
    frame.SetMenuBar(menuBar);
}

wxToolBar* CreateCommandToolBar(wxFrame& frame, wxWindowID id)
{
    auto* toolBar = new wxToolBar(&frame, id, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxNO_BORDER, "toolbar");
    toolBar->SetToolBitmapSize(wxSize(16, 15));
    for (int toolId : ToolBarLayout()) {
        if (toolId == wxID_SEPARATOR) {
            toolBar->AddSeparator();
            continue;
        }
        const Command* command = FindCommand(toolId);
        // A drawing tool's tip names its key.
        wxString tip = Translated(command->toolText);
        // A tool whose key is k gets the tip "Text (k)". A key of zero adds nothing.
        if (const EditTool* tool = std::get_if<EditTool>(&command->parameter);
            tool && KeyOfTool(*tool))
            tip += wxString::Format(" (%c)", KeyOfTool(*tool));
        toolBar->AddTool(toolId, Translated(command->toolText), ToolIcon(command->toolIcon),
                         wxNullBitmap, ItemKind(command->kind), tip, Translated(command->help));
    }
    toolBar->Realize();
    frame.SetToolBar(toolBar);
    return toolBar;
}

void BindCommands(wxFrame& frame, CommandContext& context)
{
    std::vector<wxAcceleratorEntry> keys;
    for (const Command& command : Commands()) {
        // Each id gets its own binding. The lambdas hold context by reference, so the context must
        // outlive the frame's handlers.
        if (command.run)
            frame.Bind(
                wxEVT_MENU, [&context](wxCommandEvent& event) { RunCommand(context, event); },
                command.id);
        if (command.enabled || command.checked)
            frame.Bind(
                wxEVT_UPDATE_UI,
                [&context](wxUpdateUIEvent& event) { UpdateCommand(context, event); }, command.id);
        // Only the records' extra keys go into the table, and it replaces any accelerator table
        // the frame had.
        for (const CommandKey& key : command.moreKeys)
            keys.emplace_back(key.flags, key.key, command.id);
    }
    frame.SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}
