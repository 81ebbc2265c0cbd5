#pragma once

#include "edit/edit_tool.h"

// The single keys that choose a drawing tool anywhere in the main window but
// a text field: P Pencil, L Line, R Square, F Filled Square, B Paint Bucket,
// S Selection Tool. Letters are taken in either case.
bool ToolOfKey(int key, EditTool& tool);
// The tool's key as an upper-case letter.
char KeyOfTool(EditTool tool);
