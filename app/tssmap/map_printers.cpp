#include "map_printers.h"

#include "edit/map_status.h"
#include "map_comparison.h"
#include "model/map.h"
#include "model/printable_text.h"
#include "model/tileset.h"
#include "model/windows1252.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

const char* TilesetName(int tileset)
{
    return tileset >= 0 && tileset < TilesetCount ? TilesetNames[tileset] : "unknown";
}

std::string JsonLine(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// A layer as JSON, a column an array from the north.
Json LayerJson(const Map& map, TileId (Map::*get)(int, int) const)
{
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

std::string ArmyLabel(const MapStatus& status, int row)
{
    return std::string(StatusArmyNames[row]) + (status.armyStarred[row] ? "*" : "");
}

// A warning line as the report shows it, without its line break.
std::string WarningLine(std::string line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

// A line of the report that counts something, from its printf format.
std::string CountLine(const char* format, int count)
{
    char line[64];
    std::snprintf(line, sizeof line, format, count);
    return line;
}

// A map text in quotes, escaped as JSON escapes it and safe for a terminal.
std::string QuotedText(const std::string& windows1252)
{
    return Printable(
        Json(Windows1252ToUtf8(windows1252)).dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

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
    json["footnote"] = status.footnote ? Json(StatusFootnote) : Json(nullptr);
    json["pipeSeams"] = status.pipeSeams;
    json["missileSilos"] = status.missileSilos;
    json["properties"] = status.properties;
    json["total"] = status.totalLine;
    json["warnings"] = std::move(warnings);
    json["warningsText"] = StatusWarningsText(status);
    out << JsonLine(json);
}

void PrintStatusText(std::ostream& out, const MapStatus& status)
{
    char cell[32];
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
    const char* const arrow = " \u2192 ";
    if (comparison.sizeDiffers)
        out << "size: " << comparison.width.from << "x" << comparison.height.from << arrow
            << comparison.width.to << "x" << comparison.height.to << "\n";
    if (comparison.tilesetDiffers)
        out << "tileset: " << comparison.tileset.from << arrow << comparison.tileset.to << "\n";
    for (const MapComparison::TextChange& text : comparison.texts)
        out << text.what << ": " << QuotedText(text.from) << arrow << QuotedText(text.to) << "\n";
    for (const MapComparison::CellChange& cell : comparison.cells)
        out << cell.x << "," << cell.y << (cell.unit ? " unit " : " terrain ") << cell.tile.from
            << arrow << cell.tile.to << "\n";
}

void PrintComparisonJson(std::ostream& out, const MapComparison& comparison)
{
    Json json;
    json["same"] = comparison.Same();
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
