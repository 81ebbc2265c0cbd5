#include "tssmap.h"

#include "edit/map_document.h"
#include "edit/map_status.h"
#include "file_descriptor_buffer.h"
#include "formats/map_file.h"
#include "map_comparison.h"
#include "map_script.h"
#include "model/app_identity.h"
#include "model/map.h"
#include "model/printable_text.h"
#include "model/tileset.h"
#include "model/windows1252.h"
#include "render/screenshot_writer.h"
#include "render/sprite_pixels.h"
#include "stream_prompt.h"
#include "tmx_convert.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <new>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;

constexpr int Success = 0;
constexpr int Refused = 1;
constexpr int FileFailed = 2;

const char* const Usage =
    "usage: tssmap COMMAND ...\n"
    "       tssmap --help | --version\n"
    "  info FILE [--json]           format, size, tileset, texts (--json: and cells)\n"
    "  convert IN OUT [--yes]       write IN in the format of OUT's extension\n"
    "                               (tss, tsm, ts2, tsr, tmx)\n"
    "  render IN OUT [--half|--mini]\n"
    "                               the map as an image, the kind from OUT's name\n"
    "                               (png, bmp, jpg, xpm, ico)\n"
    "  status IN [--json]           the map's properties, units and warnings\n"
    "  edit IN OUT --script FILE|-  apply editing steps, then write OUT\n"
    "  diff A B [--json]            what differs between two maps (status 1 if any)\n"
    "  dump FILE                    the map as text, a line a row, for git diff\n"
    "  thumbnail IN OUT SIZE        a PNG picture of the map, at most SIZE pixels\n"
    "                               a side\n"
    "Each command takes -h or --help.\n"
    "\n"
    "Report bugs to the project's issue tracker.\n"
    "Home page: <https://github.com/tessarch/TSSMapEditor>\n";

// The extensions an output file may have, lower case: what convert and edit
// write (edit, unlike convert, writes no TMX) and what render draws.
const char* const MapExtensions[] = {"tss", "tsm", "ts2", "tsr"};
const char* const PictureExtensions[] = {"png", "bmp", "jpg", "xpm", "ico"};

// What the command line asked for; each command uses the fields it declares.
struct Request
{
    std::string in;
    std::string out;
    bool json = false;
    bool yes = false;
    bool half = false;
    bool mini = false;
    std::string script;
    int size = 0;
};

// One line on standard error for a failure, written at once so that runs in
// parallel (xargs -P) never mix their lines.
void Fail(std::ostream& err, const std::string& message)
{
    err << "tssmap: " + Printable(message) + "\n";
}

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

std::string JsonLine(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The extension of a path's last component in lower case; empty when there is
// none (a leading dot starts a hidden name, not an extension).
std::string ExtensionOf(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return std::string();
    std::string extension = base.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension;
}

// True when OUT's extension is one of known (and extra, when given); otherwise
// says which are known and leaves the status to end with. Nothing is read or
// written before: an output of the wrong kind is refused, never guessed.
template <std::size_t N>
bool KnownExtension(const std::string& out, const char* const (&known)[N], const char* extra,
                    std::ostream& err, int& status)
{
    const std::string extension = ExtensionOf(out);
    std::string names;
    for (const char* name : known) {
        if (extension == name)
            return true;
        names += names.empty() ? name : std::string(", ") + name;
    }
    if (extra) {
        if (extension == extra)
            return true;
        names += std::string(", ") + extra;
    }
    Fail(err, out + ": unknown output extension (known: " + names + ")");
    status = FileFailed;
    return false;
}

// Reads a map file; false (with the status to end with) when it cannot. The
// message names the file.
bool Load(const std::string& fileName, Map& map, std::ostream& err, int& status, MapFormat& format)
{
    StreamPrompt prompt(err, false, Printable(fileName));
    if (ReadMapFile(fileName, map, prompt, format) == 0)
        return true;
    status = FileFailed;
    return false;
}

bool Load(const std::string& fileName, Map& map, std::ostream& err, int& status)
{
    MapFormat format;
    return Load(fileName, map, err, status, format);
}

// A layer as JSON text, a column an array from the north: the text the
// library's dump gives for the same numbers, written straight out since a
// large map's cells as JSON values cost several times the map itself.
void AppendLayerJson(std::string& out, const Map& map, TileId (Map::*get)(int, int) const)
{
    char number[16];
    out += '[';
    for (int x = 0; x < map.GetWidth(); ++x) {
        out += x == 0 ? "[" : ",[";
        for (int y = 0; y < map.GetHeight(); ++y) {
            if (y > 0)
                out += ',';
            const auto end =
                std::to_chars(number, number + sizeof number, (map.*get)(x, y).GetValue()).ptr;
            out.append(number, end);
        }
        out += ']';
    }
    out += ']';
}

MapFileSummary SummaryOf(const Map& map, MapFormat format)
{
    return {format,        map.GetWidth(),  map.GetHeight(),     map.GetTileset(),
            map.GetName(), map.GetAuthor(), map.GetDescription()};
}

// The lines of plain info, each on one line whatever the texts hold.
void PrintInfoText(std::ostream& out, const MapFileSummary& map)
{
    out << "format: " << FormatName(map.format) << "\n"
        << "size: " << map.width << "x" << map.height << "\n"
        << "tileset: " << map.tileset << " (" << TilesetName(map.tileset) << ")\n"
        << "name: " << Printable(Windows1252ToUtf8(map.name)) << "\n"
        << "author: " << Printable(Windows1252ToUtf8(map.author)) << "\n"
        << "description: " << Printable(Windows1252ToUtf8(map.description)) << "\n";
}

// The info head and the three layers as one JSON object.
void PrintInfoJson(std::ostream& out, const Map& map, MapFormat format)
{
    Json json;
    json["format"] = FormatName(format);
    json["width"] = map.GetWidth();
    json["height"] = map.GetHeight();
    json["tileset"] = map.GetTileset();
    json["name"] = Windows1252ToUtf8(map.GetName());
    json["author"] = Windows1252ToUtf8(map.GetAuthor());
    json["description"] = Windows1252ToUtf8(map.GetDescription());
    // The head's closing brace gives way to the three layers.
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    text.pop_back();
    const std::pair<const char*, TileId (Map::*)(int, int) const> layers[] = {
        {",\"terrain\":", &Map::GetTerrain},
        {",\"display\":", &Map::GetDisplay},
        {",\"units\":", &Map::GetUnit}};
    for (const auto& [key, get] : layers) {
        text += key;
        AppendLayerJson(text, map, get);
    }
    text += "}\n";
    out << text;
}

int Info(const Request& request, std::ostream& out, std::ostream& err)
{
    if (request.json) {
        Map map(1, 1);
        int status = Success;
        MapFormat format;
        if (!Load(request.in, map, err, status, format))
            return status;
        PrintInfoJson(out, map, format);
        return Success;
    }
    // The lines need none of the cells: the file is read past them.
    MapFileSummary summary;
    StreamPrompt prompt(err, false, Printable(request.in));
    if (ReadMapFileSummary(request.in, summary, prompt) != MapReadOk)
        return FileFailed;
    PrintInfoText(out, summary);
    return Success;
}

// Writes a map as the editor's Save does; the status of the outcome. Its
// questions and refusals name the file, as a batch run needs.
int Save(const std::string& fileName, const Map& map, bool yes, std::ostream& err)
{
    StreamPrompt prompt(err, yes, Printable(fileName));
    return WriteMapFile(fileName, map, prompt) ? Success : prompt.FailureStatus();
}

int Convert(const Request& request, std::ostream&, std::ostream& err)
{
    Map map(1, 1);
    int status = Success;
    if (!KnownExtension(request.out, MapExtensions, "tmx", err, status))
        return status;
    if (IsTmxFileName(request.in)) {
        status = LoadTmx(request.in, map, err, TmxSizeLimitFor(request.out));
        if (status != Success)
            return status;
    } else if (!Load(request.in, map, err, status)) {
        return status;
    }
    if (IsTmxFileName(request.out))
        return SaveTmx(request.out, map, err);
    return Save(request.out, map, request.yes, err);
}

// Reads IN and hands it to a picture writer.
int DrawPicture(const Request& request, std::ostream& err,
                const std::function<bool(const Map&, UserPrompt&)>& write)
{
    Map map(1, 1);
    int status = Success;
    if (!Load(request.in, map, err, status))
        return status;
    StreamPrompt prompt(err, false, Printable(request.out));
    return write(map, prompt) ? Success : prompt.FailureStatus();
}

int Render(const Request& request, std::ostream&, std::ostream& err)
{
    int status = Success;
    if (!KnownExtension(request.out, PictureExtensions, nullptr, err, status))
        return status;
    const int scale = request.half ? 2 : request.mini ? -1 : 1;
    return DrawPicture(request, err, [&](const Map& map, UserPrompt& prompt) {
        return WriteScreenshot(request.out, map, SpritePixels(map.GetTileset()), scale, prompt);
    });
}

constexpr int MaxThumbnailSide = 4096;

int Thumbnail(const Request& request, std::ostream&, std::ostream& err)
{
    return DrawPicture(request, err, [&](const Map& map, UserPrompt& prompt) {
        return WriteThumbnail(request.out, map, SpritePixels(map.GetTileset()), request.size,
                              prompt);
    });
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
    Json columns = Json::array();
    for (int column = 0; column < StatusColumns; ++column)
        columns.push_back(Json{{"name", ColumnNames[column]},
                               {"tile", StatusColumnTiles[column]},
                               {"grey", status.columnGrey[column]}});
    Json armies = Json::array();
    for (int row = 0; row < StatusRows; ++row) {
        Json counts = Json::array();
        for (int column = 0; column < StatusColumns; ++column)
            counts.push_back(status.counts[column][row]);
        armies.push_back(Json{{"name", ArmyNames[row]},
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
    json["footnote"] = status.footnote ? Json(Footnote) : Json(nullptr);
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

int Status(const Request& request, std::ostream& out, std::ostream& err)
{
    Map map(1, 1);
    int status = Success;
    if (!Load(request.in, map, err, status))
        return status;
    const MapStatus report = ReportMapStatus(map);
    if (request.json)
        PrintStatusJson(out, report);
    else
        PrintStatusText(out, report);
    return Success;
}

// The whole script, from standard input (in) or a file, before anything else
// is done: a script cut short by a read error must not be half applied.
int ReadScript(const std::string& scriptName, std::istream& in, std::string& text,
               std::ostream& err)
{
    if (scriptName == "-") {
        if (ReadWholeStream(in, text))
            return Success;
        Fail(err, "the script could not be read from standard input");
        return FileFailed;
    }
    // Each failure names the script and the system's reason.
    const auto failed = [&](int error) {
        Fail(err, scriptName + ": " +
                      (error != 0 ? std::generic_category().message(error)
                                  : std::string("the script cannot be read")));
        return FileFailed;
    };
    const int fd = open(scriptName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    struct stat info;
    const bool known = fstat(fd, &info) == 0;
    if (!known || S_ISDIR(info.st_mode)) {
        const int error = known ? EISDIR : errno;
        close(fd);
        return failed(error);
    }
    FileDescriptorBuffer buffer(fd);
    std::istream file(&buffer);
    errno = 0;
    const bool read = ReadWholeStream(file, text);
    const int error = errno;
    close(fd);
    return read ? Success : failed(error);
}

int Edit(const Request& request, std::istream& in, std::ostream& err)
{
    int status = Success;
    if (!KnownExtension(request.out, MapExtensions, nullptr, err, status))
        return status;
    std::string text;
    const int read = ReadScript(request.script, in, text, err);
    if (read != Success)
        return read;
    MapScript script;
    std::string error;
    std::istringstream lines(text);
    if (!script.Parse(lines, error)) {
        Fail(err, error);
        return Refused;
    }
    Map map(1, 1);
    if (!Load(request.in, map, err, status))
        return status;
    MapDocument document(std::move(map));
    if (!script.Apply(document, error)) {
        Fail(err, error + "; nothing written");
        return Refused;
    }
    return Save(request.out, document.GetMap(), request.yes, err);
}

// A map text in quotes, escaped as JSON escapes it and safe for a terminal.
std::string QuotedText(const std::string& windows1252)
{
    return Printable(
        Json(Windows1252ToUtf8(windows1252)).dump(-1, ' ', false, Json::error_handler_t::replace));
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

int Diff(const Request& request, std::ostream& out, std::ostream& err)
{
    Map from(1, 1), to(1, 1);
    int status = Success;
    MapFormat format;
    if (!Load(request.in, from, err, status, format) || !Load(request.out, to, err, status, format))
        return status;
    const MapComparison comparison = CompareMaps(from, to);
    if (request.json)
        PrintComparisonJson(out, comparison);
    else
        PrintComparisonText(out, comparison);
    return comparison.Same() ? Success : Refused;
}

// info's lines, then a line a row from the north: each cell's terrain, and
// /UNIT where a unit stands. Meant to be compared line by line.
int DumpMap(const Request& request, std::ostream& out, std::ostream& err)
{
    Map map(1, 1);
    int status = Success;
    MapFormat format;
    if (!Load(request.in, map, err, status, format))
        return status;
    PrintInfoText(out, SummaryOf(map, format));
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
    return Success;
}

using Action = std::function<int(const Request&, std::istream&, std::ostream&, std::ostream&)>;

struct Command
{
    const char* name;
    const char* help;
    // Declares the command's operands and options.
    void (*declare)(CLI::App&, Request&);
    Action run;
};

void InputFile(CLI::App& app, Request& request, const char* name)
{
    app.add_option(name, request.in)->required();
}

void InputAndOutput(CLI::App& app, Request& request)
{
    InputFile(app, request, "IN");
    app.add_option("OUT", request.out)->required();
}

const Command Commands[] = {
    {"info",
     "usage: tssmap info FILE [--json]\n"
     "Prints the map's format, size, tileset, name, author and description; with\n"
     "--json as one JSON object that also holds the terrain, display and unit\n"
     "layers, each an array of columns of tile numbers.\n",
     [](CLI::App& app, Request& request) {
         InputFile(app, request, "FILE");
         app.add_flag("--json", request.json);
     },
     [](const Request& request, std::istream&, std::ostream& out, std::ostream& err) {
         return Info(request, out, err);
     }},
    {"convert",
     "usage: tssmap convert IN OUT [--yes]\n"
     "Reads IN (TSS, TSM, TS2, TSR or TMX) and writes it in the format of OUT's\n"
     "extension (tss, tsm, ts2, tsr or tmx; any other is refused with exit status\n"
     "2) with the editor's own questions and messages. Without --yes a question\n"
     "is answered Cancel and nothing is written.\n"
     "A .tmx OUT (say isle.tmx) is a map for Tiled and game engines, written with\n"
     "its tilesets beside it: isle-terrain, isle-tall, isle-extras and isle-units,\n"
     "each a .tsx file and its .png picture. A .tmx IN is read back from its\n"
     "terrain and units layers; a TMX map it cannot read is refused with exit\n"
     "status 2 and nothing is written.\n",
     [](CLI::App& app, Request& request) {
         InputAndOutput(app, request);
         app.add_flag("--yes", request.yes);
     },
     [](const Request& request, std::istream&, std::ostream& out, std::ostream& err) {
         return Convert(request, out, err);
     }},
    {"render",
     "usage: tssmap render IN OUT [--half | --mini]\n"
     "Draws the whole map into an image file, the same pixels as the editor's\n"
     "Screenshot command. The kind follows OUT's extension (png, bmp, jpg, xpm or\n"
     "ico; any other is refused with exit status 2). --half divides each side by\n"
     "two; --mini fits the picture into 255 by 127 pixels, the largest an icon\n"
     "can hold.\n",
     [](CLI::App& app, Request& request) {
         InputAndOutput(app, request);
         app.add_flag("--half", request.half)->excludes(app.add_flag("--mini", request.mini));
     },
     [](const Request& request, std::istream&, std::ostream& out, std::ostream& err) {
         return Render(request, out, err);
     }},
    {"status",
     "usage: tssmap status IN [--json]\n"
     "Prints what the editor's Map Status report shows: the properties and units\n"
     "of each army by column (an army marked * has neither HQ nor Lab), pipe\n"
     "seams, missile silos, the total against the games' limit and the warnings.\n"
     "--json also tells which army labels and column headers the report greys.\n",
     [](CLI::App& app, Request& request) {
         InputFile(app, request, "IN");
         app.add_flag("--json", request.json);
     },
     [](const Request& request, std::istream&, std::ostream& out, std::ostream& err) {
         return Status(request, out, err);
     }},
    {"edit",
     "usage: tssmap edit IN OUT --script FILE|- [--yes]\n"
     "Applies editing steps, one a line, with the editor's own rules, then writes\n"
     "OUT as convert does (tss, tsm, ts2 or tsr). - reads the steps from standard\n"
     "input. Steps:\n"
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
     "nothing is written. A script that cannot be read whole stops before any\n"
     "step.\n",
     [](CLI::App& app, Request& request) {
         InputAndOutput(app, request);
         app.add_option("--script", request.script)->required();
         app.add_flag("--yes", request.yes);
     },
     [](const Request& request, std::istream& in, std::ostream&, std::ostream& err) {
         return Edit(request, in, err);
     }},
    {"diff",
     "usage: tssmap diff A B [--json]\n"
     "Compares two maps of any formats: the size, the tileset, the name, author\n"
     "and description, then each cell of the area both cover whose terrain or unit\n"
     "differs, row by row from the north, as \"X,Y terrain FROM \u2192 TO\" (tile numbers\n"
     "as info --json prints them). --json prints one JSON object instead. The status\n"
     "is 0 when the maps are the same, 1 when they differ and 2 when one cannot be\n"
     "read.\n",
     [](CLI::App& app, Request& request) {
         app.add_option("A", request.in)->required();
         app.add_option("B", request.out)->required();
         app.add_flag("--json", request.json);
     },
     [](const Request& request, std::istream&, std::ostream& out, std::ostream& err) {
         return Diff(request, out, err);
     }},
    {"dump",
     "usage: tssmap dump FILE\n"
     "Writes the map as stable text for comparing versions, for instance as git\n"
     "diff's textconv: the lines of info, then one line a row from the north with\n"
     "each cell's terrain number, followed by /UNIT where a unit stands.\n",
     [](CLI::App& app, Request& request) { InputFile(app, request, "FILE"); },
     [](const Request& request, std::istream&, std::ostream& out, std::ostream& err) {
         return DumpMap(request, out, err);
     }},
    {"thumbnail",
     "usage: tssmap thumbnail IN OUT SIZE\n"
     "Writes a PNG picture of the whole map, whatever OUT's extension, drawn as\n"
     "render draws it and scaled down so that its longer side is at most SIZE\n"
     "pixels (1 to 4096); a smaller map keeps its full size. File managers call it\n"
     "for their thumbnails.\n",
     [](CLI::App& app, Request& request) {
         InputAndOutput(app, request);
         app.add_option("SIZE", request.size)->required()->check(CLI::Range(1, MaxThumbnailSide));
     },
     [](const Request& request, std::istream&, std::ostream& out, std::ostream& err) {
         return Thumbnail(request, out, err);
     }},
};

int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err)
{
    if (args.empty()) {
        Fail(err, "no command given (see tssmap --help)");
        return Refused;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Usage;
        return Success;
    }
    if (args[0] == "--version") {
        InitAppIdentity();
        out << "tssmap " << TheAppIdentity().version << "\n";
        return Success;
    }
    const Command* command = nullptr;
    for (const Command& candidate : Commands)
        if (args[0] == candidate.name)
            command = &candidate;
    if (!command) {
        Fail(err, "unknown command " + args[0] + " (see tssmap --help)");
        return Refused;
    }

    Request request;
    CLI::App app("", std::string("tssmap ") + command->name);
    app.set_help_flag("-h,--help");
    command->declare(app, request);
    try {
        // The parser takes the arguments last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend() - 1));
    } catch (const CLI::CallForHelp&) {
        out << command->help;
        return Success;
    } catch (const CLI::ParseError& error) {
        Fail(err, std::string(command->name) + ": " + error.what() + " (see tssmap " +
                      command->name + " --help)");
        return Refused;
    }
    return command->run(request, in, out, err);
}

} // namespace

int RunTssmap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    FileDescriptorBuffer standardInput(0);
    std::istream in(&standardInput);
    return RunTssmap(args, in, out, err);
}

int RunTssmap(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err)
{
    int status = Success;
    // Whatever a command lets escape (a stream that throws, memory running
    // out) ends it on one line, never with an abort.
    const std::string command = args.empty() ? std::string("tssmap") : args[0];
    try {
        status = RunCommand(args, in, out, err);
        out.flush();
    } catch (const std::bad_alloc&) {
        Fail(err, command + ": not enough memory");
        return FileFailed;
    } catch (const std::exception& error) {
        Fail(err, command + ": " + error.what());
        return FileFailed;
    } catch (...) {
        Fail(err, command + ": stopped by an unexpected error");
        return FileFailed;
    }
    // Output that never arrived is a failure, whatever the command found
    // (diff's 1 included); a failure already reported keeps its one line.
    if (status != FileFailed && !out) {
        Fail(err, "the output could not be written");
        return FileFailed;
    }
    return status;
}
