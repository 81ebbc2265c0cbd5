#pragma once

// The drawing tools of the map view; the values are the toolbar's command
// identifiers.
enum class EditTool
{
    Pencil = 21,
    Line = 22,
    Square = 23,
    FilledSquare = 24,
    PaintBucket = 25,
    SelectionTool = 26
};
