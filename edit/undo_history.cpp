#include "edit/undo_history.h"

#include "model/editor_config.h"

#include <utility>

void UndoHistory::PushUndo(const Map& current)
{
    redoStack.clear();
    undoStack.push_back(current);
    if (undoStack.size() > static_cast<std::size_t>(TheEditorConfig().undoLimit))
        undoStack.pop_front();
}

bool UndoHistory::TakeUndo(Map& current)
{
    if (undoStack.empty())
        return false;
    redoStack.push_back(current);
    current = std::move(undoStack.back());
    undoStack.pop_back();
    return true;
}

bool UndoHistory::TakeRedo(Map& current)
{
    if (redoStack.empty())
        return false;
    undoStack.push_back(current);
    current = std::move(redoStack.back());
    redoStack.pop_back();
    return true;
}

void UndoHistory::ClearHistory()
{
    undoStack.clear();
    redoStack.clear();
}

void UndoHistory::MarkAllModified()
{
    for (Map& snapshot : undoStack)
        snapshot.SetModified(true);
    for (Map& snapshot : redoStack)
        snapshot.SetModified(true);
}
