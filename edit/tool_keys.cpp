/*
 * Maps single keys to drawing tools and back through one table, so both directions always agree.
 */
#include "edit/tool_keys.h"

namespace {

const struct
{
    char key;
    EditTool tool;
} ToolKeys[] = {
    {'P', EditTool::Pencil},       {'L', EditTool::Line},        {'R', EditTool::Square},
    {'F', EditTool::FilledSquare}, {'B', EditTool::PaintBucket}, {'S', EditTool::SelectionTool},
};

} // namespace

bool ToolOfKey(int key, EditTool& tool)
{
    // Lower-case letters become upper-case, so 'p' and 'P' both give Pencil.
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    for (const auto& entry : ToolKeys) {
        if (entry.key == key) {
            tool = entry.tool;
            return true;
        }
    }
    // The tool is left alone.
    return false;
}

char KeyOfTool(EditTool tool)
{
    for (const auto& entry : ToolKeys)
        if (entry.tool == tool)
            return entry.key;
    // For a tool with no key.
    return '\0';
}
