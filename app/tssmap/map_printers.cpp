/*
 * Turns maps, map summaries, status tables, comparisons and balance reports into the text and JSON
 * that tssmap prints. Each JSON printer builds one ordered object, so keys come out in the order
 * they are set, and writes it as a single line through JsonLine; the text printers write line by
 * line. Map texts are held in Windows-1252 and are converted to UTF-8 before they are printed. The
 * name tables for property kinds, movement classes, symmetry breaks and the status table come from
 * the balance and status code; the printers only lay them out.
 */
#include "map_printers.h"

#include "edit/map_balance.h"
#include "edit/map_status.h"
#include "map_comparison.h"
#include "model/map.h"
#include "model/printable_text.h"
#include "model/tile_names.h"
#include "model/tileset.h"
#include "model/windows1252.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// A tileset number outside 0 to TilesetCount - 1 prints as unknown rather than indexing past the
// name table.
const char* TilesetName(int tileset)
{
    return tileset >= 0 && tileset < TilesetCount ? TilesetNames[tileset] : "unknown";
}

// An indent of -1 gives compact output with no line breaks, so each JSON result is one line; the
// replace handler puts U+FFFD for invalid UTF-8 instead of throwing.
std::string JsonLine(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// A layer as JSON, a column an array from the north.
Json LayerJson(const Map& map, TileId (Map::*get)(int, int) const)
{
    // Column-major, layer[x][y]: a 3x2 map gives three arrays of two values; reserving the sizes
    // first avoids regrowth.
    Json layer = Json::array();
    layer.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(map.GetWidth()));
    for (int x = 0; x < map.GetWidth(); ++x) {
        Json column = Json::array();
        column.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(map.GetHeight()));
        for (int y = 0; y < map.GetHeight(); ++y)
            column.push_back((map.*get)(x, y).GetValue());
        layer.push_back(std::move(column));
    }
    return layer;
}

// The row's army name, with a trailing * when armyStarred is set for that row.
std::string ArmyLabel(const MapStatus& status, int row)
{
    return std::string(StatusArmyNames[row]) + (status.armyStarred[row] ? "*" : "");
}

// A warning line as the report shows it, without its line break.
std::string WarningLine(std::string line)
{
    // A warning may end in a line break; it is dropped so that the text and JSON printers add
    // their own, and a line without one is kept as it is.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

// A line of the report that counts something, from its printf format.
std::string CountLine(const char* format, int count)
{
    // The format takes one int; snprintf cuts a longer line at 63 characters rather than overrun
    // the buffer.
    char line[64];
    std::snprintf(line, sizeof line, format, count);
    return line;
}

// A map text in quotes, escaped as JSON escapes it and safe for a terminal.
std::string QuotedText(const std::string& windows1252)
{
    // Dumping a one-string JSON value gives its quoted, escaped form: the text He said "hi"
    // becomes "He said \"hi\"", which then passes through Printable.
    return Printable(
        Json(Windows1252ToUtf8(windows1252)).dump(-1, ' ', false, Json::error_handler_t::replace));
}

const char* const* const PropertyKindNames = BalancePropertyNames;

// By MovementClass: text and JSON names.
const char* const* const MovementNames = BalanceMovementNames;
// Indexed by movement class 0 to 6, class 0 being other; the keys of each army's unit counts in
// JSON.
const char* const MovementKeys[7] = {"other", "foot",        "vehicle",   "air",
                                     "naval", "naval_shoal", "pipe_bound"};

const char* const* const BreakNames = BalanceBreakNames;

// The kind repeats every ten tiles from Tiles::FirstProperty, so FirstProperty + 12 takes the same
// name as FirstProperty + 2.
const char* PropertyKindName(TileId tile)
{
    return PropertyKindNames[(tile.GetValue() - Tiles::FirstProperty) % 10];
}

// "Corvala", or "Corvala and Nerith" for a tie.
std::string ArmiesText(std::uint8_t armies)
{
    // armies is a bit set, bit n for army n: 0b101 gives army 0's name, " and ", then army 2's; no
    // bit set gives an empty text.
    std::string text;
    for (int army = 0; army < BalanceArmies; ++army)
        if (armies & 1u << army)
            text += (text.empty() ? "" : " and ") + ArmyName(army);
    return text;
}

// The same bit set as an array of names, empty when no bit is set.
Json ArmiesJson(std::uint8_t armies)
{
    Json names = Json::array();
    for (int army = 0; army < BalanceArmies; ++army)
        if (armies & 1u << army)
            names.push_back(ArmyName(army));
    return names;
}

// "0:1,2:3" for the two-image modes, "0,1,2,3" clockwise for the quarters.
std::string PairingText(SymmetryMode mode, const ArmyPairs& pairs)
{
    // Four-image modes list each quarter's army in order; the others list each pair once, from its
    // lower army, so partners {1,0,3,2} give 0:1,2:3.
    std::string text;
    if (IsFourImageMode(mode)) {
        for (int army : pairs.quarters)
            text += (text.empty() ? "" : ",") + std::to_string(army);
        return text;
    }
    for (int army = 0; army < BalanceArmies; ++army) {
        const int partner = pairs.partner[static_cast<std::size_t>(army)];
        if (partner > army)
            text +=
                (text.empty() ? "" : ",") + std::to_string(army) + ":" + std::to_string(partner);
    }
    return text;
}

} // namespace

// Unidentified, and any value not listed, prints as unidentified.
const char* FormatName(MapFormat format)
{
    switch (format) {
    case MapFormat::TSM:
        return "TSM";
    case MapFormat::TS2:
        return "TS2";
    case MapFormat::TSR:
        return "TSR";
    case MapFormat::TSS:
        return "TSS";
    default:
        return "unidentified";
    }
}

// Only the header fields are kept, in the aggregate's order: format, width, height, tileset, then
// name, author and description.
MapFileSummary SummaryOf(const Map& map, MapFormat format)
{
    return {format,        map.GetWidth(),  map.GetHeight(),     map.GetTileset(),
            map.GetName(), map.GetAuthor(), map.GetDescription()};
}

// The lines of plain info, each on one line whatever the texts hold.
void PrintInfoText(std::ostream& out, const MapFileSummary& map, const char* format)
{
    out << "format: " << format << "\n"
        << "size: " << map.width << "x" << map.height << "\n"
        << "tileset: " << map.tileset << " (" << TilesetName(map.tileset) << ")\n"
        << "name: " << Printable(Windows1252ToUtf8(map.name)) << "\n"
        << "author: " << Printable(Windows1252ToUtf8(map.author)) << "\n"
        << "description: " << Printable(Windows1252ToUtf8(map.description)) << "\n";
}

// The info head and the three layers as one JSON object.
void PrintInfoJson(std::ostream& out, const Map& map, const char* format)
{
    // Keys go out in the order they are set here, since Json is ordered_json; the three layers are
    // column-major arrays from LayerJson.
    Json json;
    json["format"] = format;
    json["width"] = map.GetWidth();
    json["height"] = map.GetHeight();
    json["tileset"] = map.GetTileset();
    json["name"] = Windows1252ToUtf8(map.GetName());
    json["author"] = Windows1252ToUtf8(map.GetAuthor());
    json["description"] = Windows1252ToUtf8(map.GetDescription());
    json["terrain"] = LayerJson(map, &Map::GetTerrain);
    json["display"] = LayerJson(map, &Map::GetDisplay);
    json["units"] = LayerJson(map, &Map::GetUnit);
    out << JsonLine(json);
}

void PrintDumpRows(std::ostream& out, const Map& map)
{
    // One line per row from y = 0; each cell is its terrain number, with /unit added only where a
    // unit stands, for example "row 0: 5 5/12 7".
    std::string line;
    for (int y = 0; y < map.GetHeight(); ++y) {
        line = "row " + std::to_string(y) + ":";
        for (int x = 0; x < map.GetWidth(); ++x) {
            line += " " + std::to_string(map.GetTerrain(x, y).GetValue());
            if (map.GetUnit(x, y) != NoUnit)
                line += "/" + std::to_string(map.GetUnit(x, y).GetValue());
        }
        out << line << "\n";
    }
}

void PrintStatusJson(std::ostream& out, const MapStatus& status)
{
    // Columns and armies carry the table's names with their grey flags; counts is indexed
    // [column][row], so each army's array runs across the columns.
    Json columns = Json::array();
    for (int column = 0; column < StatusColumns; ++column)
        columns.push_back(Json{{"name", StatusColumnNames[column]},
                               {"tile", StatusColumnTiles[column]},
                               {"grey", status.columnGrey[column]}});
    Json armies = Json::array();
    for (int row = 0; row < StatusRows; ++row) {
        Json counts = Json::array();
        for (int column = 0; column < StatusColumns; ++column)
            counts.push_back(status.counts[column][row]);
        armies.push_back(Json{{"name", StatusArmyNames[row]},
                              {"label", ArmyLabel(status, row)},
                              {"grey", status.armyGrey[row]},
                              {"starred", status.armyStarred[row]},
                              {"counts", std::move(counts)}});
    }
    Json warnings = Json::array();
    for (const std::string& line : status.warnings)
        warnings.push_back(WarningLine(line));
    Json json;
    json["columns"] = std::move(columns);
    json["armies"] = std::move(armies);
    // footnote is the footnote's text when set and null otherwise, so the key is present either
    // way.
    json["footnote"] = status.footnote ? Json(StatusFootnote) : Json(nullptr);
    json["pipeSeams"] = status.pipeSeams;
    json["missileSilos"] = status.missileSilos;
    json["properties"] = status.properties;
    json["total"] = status.totalLine;
    // Both the warning lines, each without its trailing break, and the whole text from
    // StatusWarningsText are given.
    json["warnings"] = std::move(warnings);
    json["warningsText"] = StatusWarningsText(status);
    out << JsonLine(json);
}

void PrintStatusText(std::ostream& out, const MapStatus& status)
{
    char cell[32];
    // Eight spaces line the header up with the %-8s army labels; each column is then nine
    // characters, a space and a width of 8, and a longer label pushes its row to the right.
    out << "        ";
    for (const char* name : StatusColumnNames) {
        std::snprintf(cell, sizeof cell, " %8s", name);
        out << cell;
    }
    out << "\n";
    for (int row = 0; row < StatusRows; ++row) {
        std::snprintf(cell, sizeof cell, "%-8s", ArmyLabel(status, row).c_str());
        out << cell;
        for (int column = 0; column < StatusColumns; ++column) {
            std::snprintf(cell, sizeof cell, " %8d", status.counts[column][row]);
            out << cell;
        }
        out << "\n";
    }
    if (status.footnote)
        out << StatusFootnote << "\n";
    // The pipe-seam and silo lines appear only for a positive count, while the JSON carries both
    // numbers even when they are zero.
    if (status.pipeSeams > 0)
        out << CountLine(StatusPipeSeamsFormat, status.pipeSeams) << "\n";
    if (status.missileSilos > 0)
        out << CountLine(StatusMissileSilosFormat, status.missileSilos) << "\n";
    out << status.totalLine << "\n";
    for (const std::string& line : status.warnings)
        out << WarningLine(line) << "\n";
}

void PrintComparisonText(std::ostream& out, const MapComparison& comparison)
{
    // Only the parts that differ are printed, so two identical maps print nothing at all.
    const char* const arrow = " \u2192 ";
    if (comparison.sizeDiffers)
        out << "size: " << comparison.width.from << "x" << comparison.height.from << arrow
            << comparison.width.to << "x" << comparison.height.to << "\n";
    if (comparison.tilesetDiffers)
        out << "tileset: " << comparison.tileset.from << arrow << comparison.tileset.to << "\n";
    for (const MapComparison::TextChange& text : comparison.texts)
        out << text.what << ": " << QuotedText(text.from) << arrow << QuotedText(text.to) << "\n";
    // Each cell gives x,y, the layer, then the tiles before and after the arrow, as in "3,4
    // terrain 1" followed by the arrow and 2.
    for (const MapComparison::CellChange& cell : comparison.cells)
        out << cell.x << "," << cell.y << (cell.unit ? " unit " : " terrain ") << cell.tile.from
            << arrow << cell.tile.to << "\n";
}

void PrintComparisonJson(std::ostream& out, const MapComparison& comparison)
{
    Json json;
    json["same"] = comparison.Same();
    // size and tileset are null when unchanged, while texts and cells are then empty arrays; same
    // holds the whole verdict.
    json["size"] =
        comparison.sizeDiffers
            ? Json{{"from", {{"width", comparison.width.from}, {"height", comparison.height.from}}},
                   {"to", {{"width", comparison.width.to}, {"height", comparison.height.to}}}}
            : Json(nullptr);
    json["tileset"] = comparison.tilesetDiffers
                          ? Json{{"from", comparison.tileset.from}, {"to", comparison.tileset.to}}
                          : Json(nullptr);
    Json texts = Json::array();
    for (const MapComparison::TextChange& text : comparison.texts)
        texts.push_back(Json{{"text", text.what},
                             {"from", Windows1252ToUtf8(text.from)},
                             {"to", Windows1252ToUtf8(text.to)}});
    json["texts"] = std::move(texts);
    Json cells = Json::array();
    for (const MapComparison::CellChange& cell : comparison.cells)
        cells.push_back(Json{{"x", cell.x},
                             {"y", cell.y},
                             {"layer", cell.unit ? "unit" : "terrain"},
                             {"from", cell.tile.from},
                             {"to", cell.tile.to}});
    json["cells"] = std::move(cells);
    out << JsonLine(json);
}

void PrintBalanceText(std::ostream& out, const BalanceReport& report, const ArmyPairs& pairs)
{
    for (int army = 0; army < BalanceArmies; ++army) {
        const ArmyHoldings& holdings = report.armies[static_cast<std::size_t>(army)];
        std::string properties, units;
        // Property kinds with a zero count are left out of the list.
        for (int column = 0; column < 7; ++column)
            if (holdings.properties[static_cast<std::size_t>(column)] > 0)
                properties += std::string(properties.empty() ? "" : ", ") +
                              PropertyKindNames[column] + " " +
                              std::to_string(holdings.properties[static_cast<std::size_t>(column)]);
        // With movement running 1 to 7, i takes 1, 2, 3, 4, 5, 6 and then 0.
        for (int movement = 1; movement < 8; ++movement) {
            const int i = movement % 7; // unknown classes last
            if (holdings.units[static_cast<std::size_t>(i)] > 0)
                units += std::string(units.empty() ? "" : ", ") + MovementNames[i] + " " +
                         std::to_string(holdings.units[static_cast<std::size_t>(i)]);
        }
        // An army with neither properties nor units is left out of the text, though the JSON lists
        // every army.
        if (properties.empty() && units.empty())
            continue;
        std::string hqs;
        for (const BalanceCell& hq : holdings.hqs)
            hqs += (hqs.empty() ? "" : " ") + std::to_string(hq.x) + "," + std::to_string(hq.y);
        out << ArmyName(army) << ": HQ " << (hqs.empty() ? "none" : hqs) << "\n"
            << "  properties: " << (properties.empty() ? "none" : properties) << "\n"
            << "  units: " << (units.empty() ? "none" : units) << "\n";
    }
    out << "neutral properties: " << report.neutral.size() << "\n";
    for (const NeutralReach& property : report.neutral) {
        out << "  " << PropertyKindName(property.tile) << " at " << property.x << "," << property.y
            << ": ";
        // armies 0 means no army reaches the property; armies & (armies - 1) clears the lowest
        // bit, so it is nonzero only for a tie: 0b0110 & 0b0101 = 0b0100.
        if (property.armies == 0)
            out << "unreachable\n";
        else
            out << ((property.armies & (property.armies - 1)) ? "contested by " : "")
                << ArmiesText(property.armies) << ", " << property.steps << " steps\n";
    }
    // The pairing is shown only for a symmetry mode other than None.
    out << "symmetry: " << SymmetryModeName(report.mode);
    if (report.mode != SymmetryMode::None)
        out << " (armies " << PairingText(report.mode, pairs) << ")";
    out << "\n";
    // A symmetric map ends the report here; otherwise the count of breaking cells is followed by
    // the breaks listed.
    if (report.symmetric) {
        out << "symmetric: yes\n";
        return;
    }
    out << "symmetric: no, " << report.asymmetricCells
        << (report.asymmetricCells == 1 ? " cell breaks it" : " cells break it") << "\n";
    for (const SymmetryBreak& cell : report.breaks)
        out << "  " << cell.x << "," << cell.y << " against " << cell.imageX << "," << cell.imageY
            << ": " << BreakNames[cell.what] << "\n";
    // breaks may list fewer cells than asymmetricCells counts; the ellipsis marks that some are
    // not shown.
    if (report.asymmetricCells > static_cast<int>(report.breaks.size()))
        out << "  ...\n";
}

void PrintBalanceJson(std::ostream& out, const BalanceReport& report, const ArmyPairs& pairs)
{
    Json armies = Json::array();
    for (int army = 0; army < BalanceArmies; ++army) {
        const ArmyHoldings& holdings = report.armies[static_cast<std::size_t>(army)];
        Json hqs = Json::array();
        for (const BalanceCell& hq : holdings.hqs)
            hqs.push_back(Json{{"x", hq.x}, {"y", hq.y}});
        // Unlike the text, the JSON keeps every property kind and movement class, zeros included,
        // so each army's object has the same keys.
        Json properties = Json::object();
        for (int column = 0; column < 7; ++column)
            properties[PropertyKindNames[column]] =
                holdings.properties[static_cast<std::size_t>(column)];
        Json units = Json::object();
        for (int movement = 1; movement < 8; ++movement) {
            const int i = movement % 7;
            units[MovementKeys[i]] = holdings.units[static_cast<std::size_t>(i)];
        }
        armies.push_back(Json{{"army", army},
                              {"name", ArmyName(army)},
                              {"hq", std::move(hqs)},
                              {"properties", std::move(properties)},
                              {"units", std::move(units)}});
    }
    Json neutral = Json::array();
    for (const NeutralReach& property : report.neutral) {
        // The same tie test as the text: more than one bit set in armies.
        const bool contested = (property.armies & (property.armies - 1)) != 0;
        // steps is given only when some army reaches the property, and null otherwise.
        neutral.push_back(
            Json{{"x", property.x},
                 {"y", property.y},
                 {"tile", property.tile.GetValue()},
                 {"kind", PropertyKindName(property.tile)},
                 {"nearest", ArmiesJson(property.armies)},
                 {"contested", contested},
                 {"reachable", property.armies != 0},
                 {"steps", property.armies != 0 ? Json(property.steps) : Json(nullptr)}});
    }
    Json breaks = Json::array();
    for (const SymmetryBreak& cell : report.breaks)
        breaks.push_back(Json{{"x", cell.x},
                              {"y", cell.y},
                              {"image_x", cell.imageX},
                              {"image_y", cell.imageY},
                              {"what", BreakNames[cell.what]}});
    Json json;
    json["symmetry"] = SymmetryModeName(report.mode);
    // Unlike the text, pairs is written whatever the mode, None included.
    json["pairs"] = PairingText(report.mode, pairs);
    json["symmetric"] = report.symmetric;
    json["asymmetric_cells"] = report.asymmetricCells;
    json["breaks"] = std::move(breaks);
    json["armies"] = std::move(armies);
    json["neutral"] = std::move(neutral);
    out << JsonLine(json);
}
