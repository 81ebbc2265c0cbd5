#pragma once

#include "edit/symmetry.h"

#include <iosfwd>
#include <string>
#include <vector>

class MapDocument;

// Editing steps read one a line and applied to a map with the editor's own
// operations, as the tools, the Fill menu and the map dialogs apply them:
//   place X Y TILE [ctrl] [shift]   unit X Y TILE   fill TILE   bucket X Y TILE
//   line|rect|filledrect X1 Y1 X2 Y2 TILE   resize W H   tileset N
//   name|author|description TEXT   deleteunits   symmetry MODE [PAIRS]
// Blank lines and lines starting with '#' are skipped. Texts are the rest of
// the line after the step's name and one blank, in UTF-8. A symmetry step
// (SymmetryMode's names, ParsePairs' pairs) makes the drawing steps after it
// place their images too.
class MapScript
{
public:
    // Reads every step; at the first bad line, false with a one-line message
    // that names the line.
    bool Parse(std::istream& in, std::string& error);
    // Applies the steps in order; at the first refused step, false with a
    // one-line message that names its line (the map is then partly edited).
    bool Apply(MapDocument& document, std::string& error) const;

    std::size_t StepCount() const { return steps.size(); }

private:
    enum class Kind
    {
        Place,
        Unit,
        Fill,
        Bucket,
        Line,
        Rect,
        FilledRect,
        Resize,
        Tileset,
        Name,
        Author,
        Description,
        DeleteUnits,
        Symmetry
    };

    struct Step
    {
        int line = 0;
        Kind kind = Kind::Place;
        std::vector<int> numbers;
        bool ctrl = false;
        bool shift = false;
        std::string text; // Windows-1252
        DrawingSymmetry symmetry;
    };

    bool ParseLine(const std::string& text, int line, std::string& error);
    bool ApplyStep(const Step& step, MapDocument& document, std::string& error) const;

    std::vector<Step> steps;
};
