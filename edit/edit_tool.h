#pragma once

// The drawing tools of the map view.
enum class EditTool
{
    Pencil,
    Line,
    Square,
    FilledSquare,
    PaintBucket,
    SelectionTool
};

// The tools that draw a shape between the press and the release.
inline bool IsShapeTool(EditTool tool)
{
    return tool == EditTool::Line || tool == EditTool::Square || tool == EditTool::FilledSquare;
}

// What the Edit menu does with the selection and the clipboard.
enum class SelectionOperation
{
    Cut,
    Copy,
    Paste,
    PasteTerrain,
    PasteUnits,
    SelectAll,
    Cancel,
    Remove,
    FlipHorizontally,
    FlipVertically,
    RotateClockwise,
    RotateCounterClockwise,
    DeleteUnits
};
