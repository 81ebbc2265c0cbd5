/*
 * Turns a text script into a list of steps and then replays them on a MapDocument. Parse reads the
 * script line by line through ParseLine, which looks the step's name up in Syntaxes, checks the
 * count and ranges of its operands and the kind of its tile, and stores a Step; no map is touched
 * yet. Apply then runs the stored steps in order through ApplyStep. ApplyStep checks what depends
 * on the current map, such as cells lying inside it and the symmetry fitting its shape, and calls
 * the document's editing operations. Syntaxes must keep the order of MapScript::Kind, because a
 * step's kind is its entry's index.
 */
#include "map_script.h"

#include "edit/map_document.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "model/map_text_limits.h"
#include "model/tileset.h"
#include "model/windows1252.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <sstream>

namespace {

// One step's spelling. numbers is how many integer operands follow the name; its two negative
// values send ParseLine to the text branch or the symmetry branch instead of the number loop.
struct Syntax
{
    const char* name;
    int numbers; // -1 for a text step, -2 for words of its own
    const char* usage;
};

// Indexed by MapScript::Kind.
const Syntax Syntaxes[] = {
    {"place", 3, "place X Y TILE [ctrl] [shift]"},
    {"unit", 3, "unit X Y TILE"},
    {"fill", 1, "fill TILE"},
    {"bucket", 3, "bucket X Y TILE"},
    {"line", 5, "line X1 Y1 X2 Y2 TILE"},
    {"rect", 5, "rect X1 Y1 X2 Y2 TILE"},
    {"filledrect", 5, "filledrect X1 Y1 X2 Y2 TILE"},
    {"resize", 2, "resize WIDTH HEIGHT"},
    {"tileset", 1, "tileset N"},
    {"name", -1, "name TEXT"},
    {"author", -1, "author TEXT"},
    {"description", -1, "description TEXT"},
    {"deleteunits", 0, "deleteunits"},
    {"symmetry", -2, "symmetry none|left-right|top-bottom|both|half-turn|quarter-turn [PAIRS]"},
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits on any whitespace the stream skips, so several blanks between operands count as one
// separator.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Accepts only a whole decimal word inside [low, high]. from_chars takes no leading '+', and
// result.ptr == end rejects trailing characters, so "12x" and "+3" both fail. A value too large
// for int fails with ec set.
bool ParseNumber(const std::string& word, int low, int high, int& value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= low && value <= high;
}

std::string Prefix(int line)
{
    return "line " + std::to_string(line) + ": ";
}

std::string CellText(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

bool MapScript::Parse(std::istream& in, std::string& error)
{
    // Clearing first makes a second Parse replace the steps rather than extend them. After a
    // failed Parse only the steps before the bad line remain.
    steps.clear();
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        // Lines count from 1, blank and comment lines included, so the numbers in messages match
        // the script as written.
        ++line;
        // Drops the carriage return of a CRLF script. Without this, "deleteunits\r" would not
        // match its name, and a text would end with the return.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (!ParseLine(text, line, error))
            return false;
    }
    // getline stops both at the end of the file and on a read failure; only bad() tells the
    // failure apart from the plain end.
    if (in.bad()) {
        error = "the script could not be read";
        return false;
    }
    return true;
}

bool MapScript::ParseLine(const std::string& text, int line, std::string& error)
{
    // start is the first non-blank character; a line that is all blanks, or whose first non-blank
    // is '#', is skipped.
    const std::size_t start = std::find_if_not(text.begin(), text.end(), IsBlank) - text.begin();
    if (start == text.size() || text[start] == '#')
        return true;
    // The name runs up to the next space or tab, so "place\t1 2 3" names place.
    const std::size_t nameEnd =
        std::find_if(text.begin() + start, text.end(), IsBlank) - text.begin();
    const std::string name = text.substr(start, nameEnd - start);

    const auto* syntax = std::find_if(std::begin(Syntaxes), std::end(Syntaxes),
                                      [&](const Syntax& s) { return name == s.name; });
    if (syntax == std::end(Syntaxes)) {
        error = Prefix(line) + "unknown step \"" + name + "\"";
        return false;
    }
    Step step;
    step.line = line;
    // The entry's position in Syntaxes becomes the Kind, which holds only while the two lists keep
    // the same order.
    step.kind = static_cast<Kind>(syntax - Syntaxes);
    const std::string usage = Prefix(line) + "expected " + syntax->usage;

    if (syntax->numbers == -1) {
        // The text is everything after the single blank that follows the name, and any further
        // blanks belong to the text. For example, "name  Isle" stores " Isle", and a bare "name"
        // stores an empty text.
        const std::string utf8 = nameEnd < text.size() ? text.substr(nameEnd + 1) : std::string();
        if (!Utf8ToWindows1252(utf8, step.text)) {
            error = Prefix(line) + "the " + name +
                    " holds a character that Windows-1252 cannot hold (or is not UTF-8)";
            return false;
        }
        if (step.text.find('\0') != std::string::npos) {
            // Map files end a text at its first NUL.
            error = Prefix(line) + "the " + name +
                    " holds a NUL character, which map files cannot keep";
            return false;
        }
        // The limit counts the converted Windows-1252 bytes, one per character, not the UTF-8
        // input.
        const std::size_t limit = step.kind == Kind::Name     ? MaxNameLength
                                  : step.kind == Kind::Author ? MaxAuthorLength
                                                              : MaxDescriptionLength;
        if (step.text.size() > limit) {
            error = Prefix(line) + "the " + name + " holds more than " + std::to_string(limit) +
                    " characters";
            return false;
        }
        steps.push_back(step);
        return true;
    }

    // For a symmetry step, words[0] is the mode and an optional words[1] is the pairs. "symmetry
    // both 0:1:2:3" has two words, while "symmetry" alone is a usage error.
    std::vector<std::string> words = Words(text.substr(nameEnd));
    if (step.kind == Kind::Symmetry) {
        if (words.empty() || words.size() > 2 || !ParseSymmetryMode(words[0], step.symmetry.mode)) {
            error = usage;
            return false;
        }
        if (words.size() == 2 && !ParsePairs(words[1], step.symmetry.pairs)) {
            error = Prefix(line) + "\"" + words[1] +
                    "\" are not pairs of armies 0 to 4, as 0:1,2:3 (or four in turn, as 0:1:2:3)";
            return false;
        }
        steps.push_back(step);
        return true;
    }
    if (step.kind == Kind::Place) {
        // Trailing modifiers, each at most once, in either order.
        while (!words.empty() && (words.back() == "ctrl" || words.back() == "shift")) {
            // For example, "place 3 4 5 shift ctrl" pops ctrl and then shift, leaving three
            // numbers; "place 3 4 5 ctrl ctrl" is refused on the second ctrl.
            bool& flag = words.back() == "ctrl" ? step.ctrl : step.shift;
            if (flag) {
                error = usage;
                return false;
            }
            flag = true;
            words.pop_back();
        }
    }
    // Once the modifiers are removed, the word count must equal the entry's numbers exactly, so
    // deleteunits followed by any word is refused.
    if (static_cast<int>(words.size()) != syntax->numbers) {
        error = usage;
        return false;
    }
    // The steps up to filledrect end with a tile.
    const bool lastIsTile = step.kind <= Kind::FilledRect;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Coordinates may be negative or beyond the map at this point; ApplyStep checks whether a
        // cell is inside the map as it stands then, after any earlier resize. Resize sides range
        // from 1 to MaxMapSide, tileset numbers from 0 to TilesetCount - 1, and tiles from 0 to
        // 0xFFFF.
        int low = -MaxMapSide, high = MaxMapSide;
        if (lastIsTile && i + 1 == words.size()) {
            low = 0;
            high = 0xFFFF;
        } else if (step.kind == Kind::Resize) {
            low = 1;
        } else if (step.kind == Kind::Tileset) {
            low = 0;
            high = TilesetCount - 1;
        }
        int value = 0;
        if (!ParseNumber(words[i], low, high, value)) {
            error = Prefix(line) + "\"" + words[i] + "\" is not a number from " +
                    std::to_string(low) + " to " + std::to_string(high) + " (" + syntax->usage +
                    ")";
            return false;
        }
        step.numbers.push_back(value);
    }
    // Only steps that end with a tile go on to the tile checks below.
    if (!lastIsTile) {
        steps.push_back(step);
        return true;
    }

    TileId tile = step.numbers.back();
    // The palette's unit eraser places "no unit".
    if (tile == UnitEraser)
        tile = NoUnit;
    // The stored number is the mapped tile, so ApplyStep sees NoUnit and never the eraser.
    step.numbers.back() = tile.GetValue();
    const std::string tileText = "tile " + std::to_string(tile.GetValue());
    // Fill takes only tiles that IsFillTerrain accepts, and unit takes only unit-layer tiles. The
    // other drawing steps accept either layer, but bucket, line, rect and filledrect also refuse
    // any tile whose structure covers more than one cell.
    if (step.kind == Kind::Fill) {
        if (!IsFillTerrain(tile)) {
            error = Prefix(line) +
                    "fill takes a terrain of the Fill menu: 60 Sea, 0 Plain, 90 Wood, "
                    "150 Mountain or 1 Road";
            return false;
        }
    } else if (step.kind == Kind::Unit ? !tile.IsUnitLayer()
                                       : !tile.IsTerrainLayer() && !tile.IsUnitLayer()) {
        error = Prefix(line) + tileText +
                (step.kind == Kind::Unit ? " is not a unit" : " is not a terrain or a unit");
        return false;
    } else if (step.kind != Kind::Place && step.kind != Kind::Unit && tile.GetStructureSize() > 1) {
        error =
            Prefix(line) + tileText + " is a structure, which only place puts down, one at a time";
        return false;
    }
    steps.push_back(step);
    return true;
}

bool MapScript::Apply(MapDocument& document, std::string& error) const
{
    // Stops at the first failing step; the steps before it stay applied to the document.
    for (const Step& step : steps)
        if (!ApplyStep(step, document, error))
            return false;
    return true;
}

bool MapScript::ApplyStep(const Step& step, MapDocument& document, std::string& error) const
{
    // map is a reference into the document, so after a resize step the later steps see the new
    // size.
    const Map& map = document.GetMap();
    const std::vector<int>& n = step.numbers;
    // Besides answering, inside writes the error naming the cell and the current map size, so its
    // callers only need to return false.
    const auto inside = [&](int x, int y) {
        if (map.Inside(x, y))
            return true;
        error = Prefix(step.line) + CellText(x, y) + " is outside the " +
                std::to_string(map.GetWidth()) + "x" + std::to_string(map.GetHeight()) + " map";
        return false;
    };
    // The drawing steps are place, unit, bucket, line, rect and filledrect. The symmetry check
    // runs at each of them rather than at the symmetry step, because a later resize can turn a
    // square map into an oblong one while quarter-turn symmetry is still set.
    const bool draws = step.kind <= Kind::FilledRect && step.kind != Kind::Fill;
    if (draws && !SymmetryModeFits(document.GetSymmetry().mode, map.GetWidth(), map.GetHeight())) {
        error = Prefix(step.line) + "quarter-turn symmetry needs a square map, not " +
                std::to_string(map.GetWidth()) + "x" + std::to_string(map.GetHeight());
        return false;
    }

    switch (step.kind) {
    case Kind::Place:
    case Kind::Unit: {
        if (!inside(n[0], n[1]))
            return false;
        const TileId tile = n[2];
        if (document.PlaceAt(n[0], n[1], tile, step.ctrl, step.shift))
            return true;
        // A refusal from PlaceAt is not an error when the cell already holds the tile, so placing
        // the same tile twice succeeds. The layer compared is the tile's own layer.
        const TileId there =
            tile.IsUnitLayer() ? map.GetUnit(n[0], n[1]) : map.GetTerrain(n[0], n[1]);
        if (there == tile)
            return true; // already there
        error = Prefix(step.line) + "tile " + std::to_string(tile.GetValue()) +
                " cannot be placed at " + CellText(n[0], n[1]);
        return false;
    }
    case Kind::Fill:
        document.Fill(n[0]);
        return true;
    case Kind::Bucket:
        if (!inside(n[0], n[1]))
            return false;
        document.BucketFill(n[0], n[1], n[2]);
        return true;
    case Kind::Line:
    case Kind::Rect:
    case Kind::FilledRect: {
        // The three shape steps map to the editor's Line, Square and FilledSquare tools, and both
        // ends of the shape are passed as given.
        const EditTool shape = step.kind == Kind::Line   ? EditTool::Line
                               : step.kind == Kind::Rect ? EditTool::Square
                                                         : EditTool::FilledSquare;
        document.PlaceShape(shape, Cell{n[0], n[1]}, Cell{n[2], n[3]}, n[4], false, false);
        return true;
    }
    case Kind::Resize:
        document.Resize(n[0], n[1]);
        return true;
    case Kind::Tileset:
        document.SetTileset(n[0]);
        return true;
    case Kind::Name:
        // The text steps return the document's own answer.
        return document.SetName(step.text);
    case Kind::Author:
        return document.SetAuthor(step.text);
    case Kind::Description:
        return document.SetDescription(step.text);
    case Kind::DeleteUnits:
        document.DeleteAllUnits();
        return true;
    case Kind::Symmetry:
        document.SetSymmetry(step.symmetry);
        return true;
    }
    return true;
}
