#include "tssmap.h"

#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/map.h"
#include "model/windows1252.h"

#include <cstdio>
#include <functional>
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

// The editor's questions and messages, on standard error. A question is
// answered OK only when the user said --yes.
class StreamPrompt : public UserPrompt
{
public:
    StreamPrompt(std::ostream& err, bool yes) : err(err), yes(yes) {}

    void ShowError(const std::string& text) override
    {
        err << "tssmap: " << text << "\n";
        const bool fileProblem = text == "Failed to open the selected file." ||
                                 text == "An error ocurred while writing to the file." ||
                                 text == "An error ocurred while reading the file." ||
                                 text == "The selected file could not be identified.";
        status = fileProblem ? FileFailed : Refused;
    }

    bool AskOkCancel(const std::string& text) override
    {
        err << "tssmap: " << text << (yes ? " [OK]" : " [Cancel: give --yes to go on]") << "\n";
        if (!yes)
            status = Refused;
        return yes;
    }

    // The status a failed read or write ends with.
    int FailureStatus() const { return status; }

private:
    std::ostream& err;
    bool yes;
    int status = FileFailed;
};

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
    static const char* const names[] = {"Normal", "Snow", "Desert", "Wasteland", "TS1", "TS2"};
    return tileset >= 0 && tileset <= 5 ? names[tileset] : "unknown";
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

} // namespace

int RunTssmap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << Usage;
        return Refused;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Usage;
        return Success;
    }
    const std::map<std::string, std::function<int(const std::vector<std::string>&, std::ostream&,
                                                  std::ostream&)>>
        commands = {{"info", Info}, {"convert", Convert}};
    const auto command = commands.find(args[0]);
    if (command == commands.end()) {
        err << "tssmap: unknown command " << args[0] << "\n" << Usage;
        return Refused;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    return command->second(rest, out, err);
}
