#include "tssmap.h"

#include "edit/map_document.h"
#include "edit/map_status.h"
#include "formats/map_file.h"
#include "map_script.h"
#include "model/map.h"
#include "model/tileset.h"
#include "model/windows1252.h"
#include "stream_prompt.h"
#include "ui/image_handlers.h"
#include "view/screenshot_writer.h"
#include "view/sprite_pixels.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <ostream>

namespace {

constexpr int Success = 0;
constexpr int Refused = 1;
constexpr int FileFailed = 2;

const char* const Usage =
    "usage: tssmap COMMAND ...\n"
    "  info FILE [--json]              format, size, tileset and texts (--json: and the cells)\n"
    "  convert IN OUT [--yes]          write IN in the format of OUT's extension\n"
    "  render IN OUT [--half | --mini] the map as an image, the kind from OUT's extension\n"
    "  status IN [--json]              the map's properties, units and warnings\n"
    "  edit IN OUT --script FILE|-     apply editing steps, then write OUT\n"
    "Each command takes --help.\n";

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

const char* TilesetName(int tileset)
{
    return tileset >= 0 && tileset < TilesetCount ? TilesetNames[tileset] : "unknown";
}

MapFormat FormatOfFile(const std::string& fileName)
{
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file)
        return MapFormat::Unidentified;
    char magic[10] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    std::size_t length = 0;
    while (length < got && magic[length] != '\0')
        ++length;
    return got == sizeof magic ? FormatOfMagic(std::string(magic, length))
                               : MapFormat::Unidentified;
}

std::string JsonString(const std::string& utf8)
{
    std::string out = "\"";
    for (char c : utf8) {
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Reads a map file; false (with the status to end with) when it cannot.
bool Load(const std::string& fileName, Map& map, std::ostream& err, int& status)
{
    StreamPrompt prompt(err, false);
    if (ReadMapFile(fileName, map, prompt) == 0)
        return true;
    status = FileFailed;
    return false;
}

bool Has(const std::vector<std::string>& args, const char* flag)
{
    for (const std::string& arg : args)
        if (arg == flag)
            return true;
    return false;
}

// The arguments that are not options.
std::vector<std::string> Operands(const std::vector<std::string>& args)
{
    std::vector<std::string> operands;
    for (const std::string& arg : args)
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0)
            operands.push_back(arg);
    return operands;
}

// Refuses options the command does not know.
bool OnlyKnownOptions(const std::vector<std::string>& args,
                      std::initializer_list<const char*> known, std::ostream& err)
{
    for (const std::string& arg : args) {
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0)
            continue;
        bool ok = false;
        for (const char* option : known)
            ok = ok || arg == option;
        if (!ok) {
            err << "tssmap: unknown option " << arg << "\n";
            return false;
        }
    }
    return true;
}

void PrintLayer(std::ostream& out, const char* name, const Map& map,
                TileId (Map::*get)(int, int) const)
{
    out << ",\"" << name << "\":[";
    for (int x = 0; x < map.GetWidth(); ++x) {
        out << (x ? ",[" : "[");
        for (int y = 0; y < map.GetHeight(); ++y)
            out << (y ? "," : "") << (map.*get)(x, y).GetValue();
        out << "]";
    }
    out << "]";
}

int Info(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (Has(args, "--help")) {
        out << "usage: tssmap info FILE [--json]\n"
               "Prints the map's format, size, tileset, name, author and description; with\n"
               "--json as one JSON object that also holds the terrain, display and unit\n"
               "layers, each an array of columns of tile numbers.\n";
        return Success;
    }
    const std::vector<std::string> files = Operands(args);
    if (files.size() != 1 || !OnlyKnownOptions(args, {"--json"}, err)) {
        err << "tssmap: info takes one map file (see tssmap info --help)\n";
        return Refused;
    }
    Map map(1, 1);
    int status = Success;
    if (!Load(files[0], map, err, status))
        return status;
    const MapFormat format = FormatOfFile(files[0]);
    if (Has(args, "--json")) {
        out << "{\"format\":" << JsonString(FormatName(format)) << ",\"width\":" << map.GetWidth()
            << ",\"height\":" << map.GetHeight() << ",\"tileset\":" << map.GetTileset()
            << ",\"name\":" << JsonString(Windows1252ToUtf8(map.GetName()))
            << ",\"author\":" << JsonString(Windows1252ToUtf8(map.GetAuthor()))
            << ",\"description\":" << JsonString(Windows1252ToUtf8(map.GetDescription()));
        PrintLayer(out, "terrain", map, &Map::GetTerrain);
        PrintLayer(out, "display", map, &Map::GetDisplay);
        PrintLayer(out, "units", map, &Map::GetUnit);
        out << "}\n";
        return Success;
    }
    out << "format: " << FormatName(format) << "\n"
        << "size: " << map.GetWidth() << "x" << map.GetHeight() << "\n"
        << "tileset: " << map.GetTileset() << " (" << TilesetName(map.GetTileset()) << ")\n"
        << "name: " << Windows1252ToUtf8(map.GetName()) << "\n"
        << "author: " << Windows1252ToUtf8(map.GetAuthor()) << "\n"
        << "description: " << Windows1252ToUtf8(map.GetDescription()) << "\n";
    return Success;
}

// Writes a map as the editor's Save does; the status of the outcome.
int Save(const std::string& fileName, const Map& map, bool yes, std::ostream& err)
{
    StreamPrompt prompt(err, yes);
    return WriteMapFile(fileName, map, prompt) ? Success : prompt.FailureStatus();
}

int Convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (Has(args, "--help")) {
        out << "usage: tssmap convert IN OUT [--yes]\n"
               "Reads IN (TSS, TSM, TS2 or TSR) and writes it in the format of OUT's\n"
               "extension (tsm, ts2, tsr; tss for anything else) with the editor's own\n"
               "questions and messages. Without --yes a question is answered Cancel and\n"
               "nothing is written.\n";
        return Success;
    }
    const std::vector<std::string> files = Operands(args);
    if (files.size() != 2 || !OnlyKnownOptions(args, {"--yes"}, err)) {
        err << "tssmap: convert takes an input and an output file (see tssmap convert --help)\n";
        return Refused;
    }
    Map map(1, 1);
    int status = Success;
    if (!Load(files[0], map, err, status))
        return status;
    return Save(files[1], map, Has(args, "--yes"), err);
}

int Render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (Has(args, "--help")) {
        out << "usage: tssmap render IN OUT [--half | --mini]\n"
               "Draws the whole map into an image file, the same pixels as the editor's\n"
               "Screenshot command. The kind follows OUT's extension (bmp, jpg, xpm, ico;\n"
               "PNG for anything else). --half divides each side by two; --mini fits the\n"
               "picture into 255 by 127 pixels, the largest an icon can hold.\n";
        return Success;
    }
    const std::vector<std::string> files = Operands(args);
    const bool half = Has(args, "--half");
    const bool mini = Has(args, "--mini");
    if (files.size() != 2 || !OnlyKnownOptions(args, {"--half", "--mini"}, err) || (half && mini)) {
        err << "tssmap: render takes a map file, an image file and at most one of --half and "
               "--mini (see tssmap render --help)\n";
        return Refused;
    }
    Map map(1, 1);
    int status = Success;
    if (!Load(files[0], map, err, status))
        return status;
    // The toolkit's base and its image handlers; the display is never opened.
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        err << "tssmap: the image library could not be started\n";
        return Refused;
    }
    {
        // The toolkit's start-up already holds a BMP handler and says so when
        // another is added.
        wxLogNull quiet;
        RegisterImageHandlers();
    }
    StreamPrompt prompt(err, false);
    const int scale = half ? 2 : mini ? -1 : 1;
    return WriteScreenshot(files[1], map, SpritePixels(), scale, prompt) ? Success
                                                                         : prompt.FailureStatus();
}

const char* const ArmyNames[StatusRows] = {"Corvala", "Nerith", "Veldane",
                                           "Austrel", "Umbrix", "Neutral"};
const char* const ColumnNames[StatusColumns] = {"Cities",   "Bases",  "Ports",
                                                "Airports", "Towers", "Units"};
const char* const Footnote = "*Army with no HQ or Lab.";

std::string ArmyLabel(const MapStatus& status, int row)
{
    return std::string(ArmyNames[row]) + (status.armyStarred[row] ? "*" : "");
}

// A warning line as the report shows it, without its line break.
std::string WarningLine(std::string line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

void PrintStatusJson(std::ostream& out, const MapStatus& status)
{
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    out << "{\"columns\":[";
    for (int column = 0; column < StatusColumns; ++column)
        out << (column ? "," : "") << "{\"name\":" << JsonString(ColumnNames[column])
            << ",\"tile\":" << StatusColumnTiles[column]
            << ",\"grey\":" << flag(status.columnGrey[column]) << "}";
    out << "],\"armies\":[";
    for (int row = 0; row < StatusRows; ++row) {
        out << (row ? "," : "") << "{\"name\":" << JsonString(ArmyNames[row])
            << ",\"label\":" << JsonString(ArmyLabel(status, row))
            << ",\"grey\":" << flag(status.armyGrey[row])
            << ",\"starred\":" << flag(status.armyStarred[row]) << ",\"counts\":[";
        for (int column = 0; column < StatusColumns; ++column)
            out << (column ? "," : "") << status.counts[column][row];
        out << "]}";
    }
    out << "],\"footnote\":" << (status.footnote ? JsonString(Footnote) : "null")
        << ",\"pipeSeams\":" << status.pipeSeams << ",\"missileSilos\":" << status.missileSilos
        << ",\"properties\":" << status.properties << ",\"total\":" << JsonString(status.totalLine)
        << ",\"warnings\":[";
    for (std::size_t i = 0; i < status.warnings.size(); ++i)
        out << (i ? "," : "") << JsonString(WarningLine(status.warnings[i]));
    out << "],\"warningsText\":" << JsonString(StatusWarningsText(status)) << "}\n";
}

void PrintStatusText(std::ostream& out, const MapStatus& status)
{
    char cell[32];
    out << "        ";
    for (const char* name : ColumnNames) {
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
        out << Footnote << "\n";
    if (status.pipeSeams > 0)
        out << "Pipe seams: " << status.pipeSeams << "\n";
    if (status.missileSilos > 0)
        out << "Missile silos: " << status.missileSilos << "\n";
    out << status.totalLine << "\n";
    for (const std::string& line : status.warnings)
        out << WarningLine(line) << "\n";
}

int Status(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (Has(args, "--help")) {
        out << "usage: tssmap status IN [--json]\n"
               "Prints what the editor's Map Status report shows: the properties and units\n"
               "of each army by column (an army marked * has neither HQ nor Lab), pipe\n"
               "seams, missile silos, the total against the games' limit and the warnings.\n"
               "--json also tells which army labels and column headers the report greys.\n";
        return Success;
    }
    const std::vector<std::string> files = Operands(args);
    if (files.size() != 1 || !OnlyKnownOptions(args, {"--json"}, err)) {
        err << "tssmap: status takes one map file (see tssmap status --help)\n";
        return Refused;
    }
    Map map(1, 1);
    int status = Success;
    if (!Load(files[0], map, err, status))
        return status;
    const MapStatus report = ReportMapStatus(map);
    if (Has(args, "--json"))
        PrintStatusJson(out, report);
    else
        PrintStatusText(out, report);
    return Success;
}

int Edit(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
         std::ostream& err)
{
    if (Has(args, "--help")) {
        out << "usage: tssmap edit IN OUT --script FILE|- [--yes]\n"
               "Applies editing steps, one a line, with the editor's own rules, then writes\n"
               "OUT as convert does. - reads the steps from standard input. Steps:\n"
               "  place X Y TILE [ctrl] [shift]  a tile or unit, as the Pencil puts it down\n"
               "  unit X Y TILE                  a unit (65535 removes the unit there)\n"
               "  fill TILE                      the Fill menu: 60, 0, 90, 150 or 1\n"
               "  bucket X Y TILE                the Paint Bucket\n"
               "  line|rect|filledrect X1 Y1 X2 Y2 TILE\n"
               "                                 the Line, Square and Filled Square tools\n"
               "  resize WIDTH HEIGHT            1 to 10000 cells a side\n"
               "  tileset N                      0 Normal, 1 Snow, 2 Desert, 3 Wasteland,\n"
               "                                 4 TS1, 5 TS2\n"
               "  name|author|description TEXT   the rest of the line, UTF-8\n"
               "  deleteunits                    removes every unit\n"
               "X is the column from the west, Y the row from the north, both from 0; TILE\n"
               "is a tile number as info --json prints them. Blank lines and lines starting\n"
               "with # are skipped. A bad or refused step stops with its line number and\n"
               "nothing is written.\n";
        return Success;
    }
    std::vector<std::string> files;
    std::string scriptName;
    bool yes = false;
    bool usageError = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--script" && i + 1 < args.size() && scriptName.empty()) {
            scriptName = args[++i];
        } else if (args[i] == "--yes") {
            yes = true;
        } else if (args[i].compare(0, 2, "--") == 0) {
            usageError = true;
        } else {
            files.push_back(args[i]);
        }
    }
    if (usageError || files.size() != 2 || scriptName.empty()) {
        err << "tssmap: edit takes an input and an output file and --script FILE or - (see "
               "tssmap edit --help)\n";
        return Refused;
    }

    MapScript script;
    std::string error;
    std::ifstream file;
    if (scriptName != "-") {
        file.open(scriptName, std::ios::binary);
        if (!file) {
            err << "tssmap: cannot read the script " << scriptName << "\n";
            return FileFailed;
        }
    }
    if (!script.Parse(scriptName == "-" ? in : file, error)) {
        err << "tssmap: " << error << "\n";
        return Refused;
    }
    Map map(1, 1);
    int status = Success;
    if (!Load(files[0], map, err, status))
        return status;
    MapDocument document(std::move(map));
    if (!script.Apply(document, error)) {
        err << "tssmap: " << error << "; nothing written\n";
        return Refused;
    }
    return Save(files[1], document.GetMap(), yes, err);
}

} // namespace

int RunTssmap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return RunTssmap(args, std::cin, out, err);
}

int RunTssmap(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err)
{
    if (args.empty()) {
        err << Usage;
        return Refused;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Usage;
        return Success;
    }
    using Command =
        std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;
    const std::map<std::string, Command> commands = {
        {"info", Info},
        {"convert", Convert},
        {"render", Render},
        {"status", Status},
        {"edit", [&in](const std::vector<std::string>& rest, std::ostream& out, std::ostream& err) {
             return Edit(rest, in, out, err);
         }}};
    const auto command = commands.find(args[0]);
    if (command == commands.end()) {
        err << "tssmap: unknown command " << args[0] << "\n" << Usage;
        return Refused;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    return command->second(rest, out, err);
}
