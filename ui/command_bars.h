#pragma once

#include <wx/defs.h>

class CommandContext;
class wxFrame;
class wxToolBar;

// The frame's menu bar, toolbar and keys, made from the command records.

// Gives the frame the menu bar the records lay out.
void CreateCommandMenuBar(wxFrame& frame);
// Gives the frame the toolbar the records lay out, and returns it.
wxToolBar* CreateCommandToolBar(wxFrame& frame, wxWindowID id);
// Runs each record when its menu item, tool or key is chosen, keeps the
// items' and tools' enabled and checked states from the records, and sets the
// records' further keys as the frame's accelerators.
void BindCommands(wxFrame& frame, CommandContext& context);
