#include "tssmap.h"

#include "edit/map_document.h"
#include "edit/map_status.h"
#include "file_descriptor_buffer.h"
#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "map_comparison.h"
#include "map_script.h"
#include "model/app_identity.h"
#include "model/map.h"
#include "model/printable_text.h"
#include "model/tileset.h"
#include "model/windows1252.h"
#include "render/file_types.h"
#include "render/screenshot_writer.h"
#include "render/sprite_pixels.h"
#include "stream_prompt.h"
#include "tmx_convert.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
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
    // The kind of output for OUT -, or a device, as an extension (--to).
    std::string to;
    // Standard input, for IN or the script given as -.
    std::istream* input = nullptr;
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

// The name that stands for standard input or output.
const char* const StandardStream = "-";

// A private folder for what passes through standard input or output on its
// way to or from the map readers and writers, which work on named files.
// Made when first needed, removed with its files when done.
class ScratchFolder
{
public:
    ScratchFolder() = default;
    ~ScratchFolder() { Remove(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes the folder, in TMPDIR or /tmp; false (errno set) when it cannot.
    bool Make()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tssmap-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return false;
        path = pattern;
        return true;
    }
    // A file name in the folder, removed with it.
    std::string File(const std::string& name) const { return path + "/" + name; }

    // Removes the folder and everything in it now; files still open stay
    // usable.
    void Remove()
    {
        if (path.empty())
            return;
        if (DIR* folder = opendir(path.c_str())) {
            while (const dirent* entry = readdir(folder))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    unlinkat(dirfd(folder), entry->d_name, 0);
            closedir(folder);
        }
        rmdir(path.c_str());
        path.clear();
    }

private:
    std::string path;
};

bool WriteWholeFile(const std::string& fileName, const std::string& text)
{
    const int fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return close(fd) == 0 && done == text.size();
}

// A TMX map by its content: XML, or a map element without the declaration.
bool StartsLikeTmx(const std::string& head)
{
    return head.compare(0, 5, "<?xml") == 0 || head.compare(0, 4, "<map") == 0;
}

// The first bytes of a regular file; nothing for anything else, which may
// be read only once (a FIFO) and is left to the reader.
std::string HeadOf(const std::string& fileName)
{
    struct stat info;
    if (stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    char head[8];
    ssize_t n;
    do
        n = read(fd, head, sizeof head);
    while (n < 0 && errno == EINTR);
    close(fd);
    return std::string(head, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Where a map is read from: the named file, or a copy of standard input for
// -, since the readers take a file they may reopen.
struct Input
{
    std::string path;  // what the readers open
    std::string shown; // the name messages give
    bool tmx = false;
    ScratchFolder scratch;
};

// The most of standard input kept for a map, in memory: far beyond any map
// file the editor writes (a TSS map of 255 by 255 cells is some 500 KB with
// the longest texts it lets anyone type), so that an endless stream is
// refused rather than read until memory runs out.
constexpr std::size_t MaxStandardInputMap = std::size_t(64) << 20;

// Sets up the reading of fileName; the status to go on with (Success) or to
// end with, the failure told on err. A TMX map from standard input is
// refused: its tilesets are files named relative to it.
int OpenInput(const std::string& fileName, std::istream* in, Input& input, std::ostream& err)
{
    if (fileName != StandardStream) {
        input.path = input.shown = fileName;
        input.tmx = IsTmxFileName(fileName) || StartsLikeTmx(HeadOf(fileName));
        return Success;
    }
    std::string text;
    if (!in) {
        Fail(err, "the map could not be read from standard input");
        return FileFailed;
    }
    char piece[1 << 14];
    do {
        in->read(piece, sizeof piece);
        text.append(piece, static_cast<std::size_t>(in->gcount()));
        if (text.size() > MaxStandardInputMap) {
            Fail(err, "standard input holds more than 64 MiB, more than any map file; name the "
                      "file instead");
            return FileFailed;
        }
    } while (*in);
    if (in->bad()) {
        Fail(err, "the map could not be read from standard input");
        return FileFailed;
    }
    if (StartsLikeTmx(text)) {
        Fail(err, "a TMX map cannot be read from standard input: its tilesets are files beside "
                  "it; name the .tmx file");
        return Refused;
    }
    if (!input.scratch.Make() ||
        !WriteWholeFile(input.path = input.scratch.File("standard-input"), text)) {
        Fail(err,
             std::string("standard input could not be kept for reading: ") + std::strerror(errno));
        return FileFailed;
    }
    input.shown = "standard input";
    return Success;
}

// What a map was read from.
struct Source
{
    MapFormat format = MapFormat::Unidentified;
    bool tmx = false;
};

const char* FormatName(const Source& source)
{
    return source.tmx ? "TMX" : FormatName(source.format);
}

// Reads a map of any kind, for every command: a TMX map by its extension or
// its content, a map file of the four formats by its magic, standard input
// for -. False (with the status to end with) when it cannot; the message
// names the file. limit is the largest TMX map the caller can use.
bool Load(const std::string& fileName, std::istream* in, Map& map, std::ostream& err, int& status,
          Source& source, const TmxSizeLimit& limit = {})
{
    Input input;
    status = OpenInput(fileName, in, input, err);
    if (status != Success)
        return false;
    if (input.tmx) {
        source.tmx = true;
        status = LoadTmx(input.path, map, err, limit);
        return status == Success;
    }
    StreamPrompt prompt(err, false, Printable(input.shown));
    prompt.NameFile(input.path, input.shown);
    if (ReadMapFile(input.path, map, prompt, source.format) == 0)
        return true;
    status = FileFailed;
    return false;
}

bool Load(const Request& request, Map& map, std::ostream& err, int& status)
{
    Source source;
    return Load(request.in, request.input, map, err, status, source);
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
void PrintInfoJson(std::ostream& out, const Map& map, const Source& source)
{
    Json json;
    json["format"] = FormatName(source);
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

int Info(const Request& request, std::ostream& out, std::ostream& err)
{
    if (request.json) {
        Map map(1, 1);
        int status = Success;
        Source source;
        if (!Load(request.in, request.input, map, err, status, source))
            return status;
        PrintInfoJson(out, map, source);
        return Success;
    }
    Input input;
    const int opened = OpenInput(request.in, request.input, input, err);
    if (opened != Success)
        return opened;
    if (input.tmx) {
        Map map(1, 1);
        const int status = LoadTmx(input.path, map, err);
        if (status == Success)
            PrintInfoText(out, SummaryOf(map, MapFormat::Unidentified), "TMX");
        return status;
    }
    // The lines need none of the cells: the file is read past them.
    MapFileSummary summary;
    StreamPrompt prompt(err, false, Printable(input.shown));
    prompt.NameFile(input.path, input.shown);
    if (ReadMapFileSummary(input.path, summary, prompt) != MapReadOk)
        return FileFailed;
    PrintInfoText(out, summary, FormatName(summary.format));
    return Success;
}

// Output to - or to something that is not a regular file (/dev/stdout, a
// pipe, a terminal): nothing can be renamed over it, so its bytes go
// straight to it as they are made.
bool IsStreamedOutput(const std::string& fileName)
{
    struct stat info;
    return fileName == StandardStream ||
           (stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode));
}

// The file name whose extension gives the output's kind: OUT's, or --to's.
std::string KindName(const Request& request)
{
    if (!request.to.empty())
        return "output." + request.to;
    const std::size_t slash = request.out.rfind('/');
    return slash == std::string::npos ? request.out : request.out.substr(slash + 1);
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

// True when the output's kind (OUT's extension, or --to's) is one of known
// (and extra, when given); otherwise says which are known and leaves the
// status to end with. Nothing is read or written before: an output of the
// wrong kind is refused, never guessed.
template <std::size_t N>
bool KnownExtension(const Request& request, const char* const (&known)[N], const char* extra,
                    std::ostream& err, int& status)
{
    const std::string extension = ExtensionOf(KindName(request));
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
    const std::string shown = request.to.empty() ? request.out : "--to " + request.to;
    Fail(err, shown + ": unknown output extension (known: " + names + ")");
    status = FileFailed;
    return false;
}

// Refuses an OUT that cannot be written as asked, before anything is read:
// - without --to when the command's kind follows OUT's extension, --to for
// a regular file, whose kind its extension gives, and a TMX map streamed.
int CheckOutput(const Request& request, bool kindFromName, std::ostream& err)
{
    const bool streamed = IsStreamedOutput(request.out);
    if (!request.to.empty() && !streamed) {
        Fail(err, "--to gives the kind of output to - or to a device; " + request.out +
                      " takes the kind of its extension");
        return Refused;
    }
    if (request.out == StandardStream && request.to.empty() && kindFromName) {
        Fail(err, "writing to - (standard output) needs the kind as --to EXT");
        return Refused;
    }
    if (streamed && IsTmxFileName(KindName(request))) {
        Fail(err,
             "a TMX map is a set of files and cannot be written to " +
                 (request.out == StandardStream ? std::string("standard output") : request.out));
        return Refused;
    }
    return Success;
}

// A writer that streams: the bytes the safe writer would put into its
// temporary file, in the scratch folder, go to put instead. The folder and
// the empty temporary file go before the first byte is put, so that a reader
// that stops early (SIGPIPE ends the program, as it ends any filter) leaves
// nothing behind; the rename has nothing left to do.
class StreamingWriter : public SafeFileWriter
{
public:
    StreamingWriter(ScratchFolder& scratch, std::function<ssize_t(const char*, std::size_t)> put)
        : scratch(scratch), put(std::move(put))
    {}

protected:
    ssize_t WriteSome(int, const char* data, std::size_t size) override
    {
        scratch.Remove();
        return put(data, size);
    }
    int Rename(const std::string&, const std::string&) override { return 0; }

private:
    ScratchFolder& scratch;
    std::function<ssize_t(const char*, std::size_t)> put;
};

using OutputWriter =
    std::function<bool(const std::string& fileName, SafeFileWriter& writer, UserPrompt& prompt)>;

// Writes OUT (checked by CheckOutput) through write; the status of the
// outcome. A regular file goes through the safe writer; - goes to out and a
// device straight to it, the kind from KindName.
int WriteOutput(const Request& request, std::ostream& out, std::ostream& err, bool yes,
                const OutputWriter& write)
{
    // Questions and refusals name the output, as a batch run needs.
    StreamPrompt prompt(err, yes,
                        Printable(request.out == StandardStream ? "standard output" : request.out));
    if (!IsStreamedOutput(request.out)) {
        SafeFileWriter writer;
        return write(request.out, writer, prompt) ? Success : prompt.FailureStatus();
    }
    ScratchFolder scratch;
    if (!scratch.Make()) {
        Fail(err,
             std::string("no folder for the output's temporary file: ") + std::strerror(errno));
        return FileFailed;
    }
    const std::string target = scratch.File(KindName(request));
    prompt.NameFile(target, request.out == StandardStream ? "standard output" : request.out);
    if (request.out == StandardStream) {
        StreamingWriter writer(scratch, [&out](const char* data, std::size_t size) -> ssize_t {
            out.write(data, static_cast<std::streamsize>(size));
            if (out)
                return static_cast<ssize_t>(size);
            errno = EIO;
            return -1;
        });
        return write(target, writer, prompt) ? Success : prompt.FailureStatus();
    }
    const int fd = open(request.out.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        Fail(err, "cannot write " + request.out + ": " + std::strerror(errno));
        return FileFailed;
    }
    StreamingWriter writer(
        scratch, [fd](const char* data, std::size_t size) { return ::write(fd, data, size); });
    const bool written = write(target, writer, prompt);
    if (close(fd) != 0 && written) {
        Fail(err, "cannot write " + request.out + ": " + std::strerror(errno));
        return FileFailed;
    }
    return written ? Success : prompt.FailureStatus();
}

// Writes a map as the editor's Save does; the status of the outcome.
int Save(const Request& request, const Map& map, std::ostream& out, std::ostream& err)
{
    return WriteOutput(
        request, out, err, request.yes,
        [&map](const std::string& fileName, SafeFileWriter& writer, UserPrompt& prompt) {
            return WriteMapFile(fileName, map, prompt, writer);
        });
}

int Convert(const Request& request, std::ostream& out, std::ostream& err)
{
    const int checked = CheckOutput(request, true, err);
    if (checked != Success)
        return checked;
    Map map(1, 1);
    int status = Success;
    if (!KnownExtension(request, MapExtensions, "tmx", err, status))
        return status;
    Source source;
    if (!Load(request.in, request.input, map, err, status, source,
              TmxSizeLimitFor(KindName(request))))
        return status;
    if (IsTmxFileName(request.out))
        return SaveTmx(request.out, map, err);
    return Save(request, map, out, err);
}

// Reads IN and hands it to a picture writer.
using PictureWriter = std::function<bool(const Map&, const std::string& fileName,
                                         SafeFileWriter& writer, UserPrompt& prompt)>;

int DrawPicture(const Request& request, std::ostream& out, std::ostream& err, bool kindFromName,
                const PictureWriter& write)
{
    const int checked = CheckOutput(request, kindFromName, err);
    if (checked != Success)
        return checked;
    int status = Success;
    if (kindFromName && !KnownExtension(request, PictureExtensions, nullptr, err, status))
        return status;
    Map map(1, 1);
    if (!Load(request, map, err, status))
        return status;
    return WriteOutput(request, out, err, false,
                       [&](const std::string& fileName, SafeFileWriter& writer,
                           UserPrompt& prompt) { return write(map, fileName, writer, prompt); });
}

int Render(const Request& request, std::ostream& out, std::ostream& err)
{
    const int scale = ScaleCode(request.half   ? ScreenshotScale::Half
                                : request.mini ? ScreenshotScale::Miniature
                                               : ScreenshotScale::Full);
    return DrawPicture(request, out, err, true,
                       [&](const Map& map, const std::string& fileName, SafeFileWriter& writer,
                           UserPrompt& prompt) {
                           return WriteScreenshot(fileName, map, SpritePixels(map.GetTileset()),
                                                  scale, prompt, writer);
                       });
}

constexpr int MaxThumbnailSide = 4096;

// Always a PNG picture: - needs no --to.
int Thumbnail(const Request& request, std::ostream& out, std::ostream& err)
{
    return DrawPicture(request, out, err, false,
                       [&](const Map& map, const std::string& fileName, SafeFileWriter& writer,
                           UserPrompt& prompt) {
                           return WriteThumbnail(fileName, map, SpritePixels(map.GetTileset()),
                                                 request.size, prompt, writer);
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
    if (!Load(request, map, err, status))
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

int Edit(const Request& request, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (request.in == StandardStream && request.script == StandardStream) {
        Fail(err, "the map and the script cannot both come from standard input");
        return Refused;
    }
    const int checked = CheckOutput(request, true, err);
    if (checked != Success)
        return checked;
    int status = Success;
    if (!KnownExtension(request, MapExtensions, nullptr, err, status))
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
    if (!Load(request, map, err, status))
        return status;
    MapDocument document(std::move(map));
    if (!script.Apply(document, error)) {
        Fail(err, error + "; nothing written");
        return Refused;
    }
    return Save(request, document.GetMap(), out, err);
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
    if (request.in == StandardStream && request.out == StandardStream) {
        Fail(err, "only one of the maps can come from standard input");
        return Refused;
    }
    Map from(1, 1), to(1, 1);
    int status = Success;
    Source source;
    if (!Load(request.in, request.input, from, err, status, source) ||
        !Load(request.out, request.input, to, err, status, source))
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
    Source source;
    if (!Load(request.in, request.input, map, err, status, source))
        return status;
    PrintInfoText(out, SummaryOf(map, source.format), FormatName(source));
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
         app.add_option("--to", request.to);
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
         app.add_option("--to", request.to);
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
         app.add_option("--to", request.to);
     },
     [](const Request& request, std::istream& in, std::ostream& out, std::ostream& err) {
         return Edit(request, in, out, err);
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
    request.input = &in;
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
