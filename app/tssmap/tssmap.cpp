/*
 * Runs the tssmap command line. RunTssmap catches anything that escapes a command and checks the
 * output stream afterwards. RunCommand picks a Command from Commands by the first argument, lets
 * CLI11 fill a Request through the command's declare function, and calls its run function. Each
 * command loads its map through CommandFiles' helpers, then either prints through the map printers
 * or writes a file, and returns an exit status. Checks that need no map, such as the output name,
 * its extension, the options and the script, run before any map is read.
 */
#include "tssmap.h"

#include "command_files.h"
#include "edit/map_balance.h"
#include "edit/map_document.h"
#include "edit/map_status.h"
#include "file_descriptor_buffer.h"
#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "map_comparison.h"
#include "map_printers.h"
#include "map_script.h"
#include "model/app_identity.h"
#include "model/map.h"
#include "model/printable_text.h"
#include "render/file_types.h"
#include "render/screenshot_writer.h"
#include "render/sprite_pixels.h"
#include "render/territory_tint.h"
#include "stream_prompt.h"
#include "tmx_convert.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <istream>
#include <new>
#include <ostream>
#include <sstream>

namespace {

using namespace CommandFiles;

// Printed for --help, -h or help given as the first argument; each command's own help text sits in
// Commands.
const char* const Usage =
    "usage: tssmap COMMAND ...\n"
    "       tssmap --help | --version\n"
    "  info FILE [--json]           format, size, tileset, texts (--json: and cells)\n"
    "  convert IN OUT [--yes]       write IN in the format of OUT's extension\n"
    "                               (tss, tsm, ts2, tsr, tmx)\n"
    "  render IN OUT [--half|--mini] [--territory]\n"
    "                               the map as an image, the kind from OUT's name\n"
    "                               (png, bmp, jpg, xpm, ico)\n"
    "  status IN [--json]           the map's properties, units and warnings\n"
    "  balance IN [--json] [--symmetry MODE] [--pairs 0:1,...]\n"
    "                               what each army holds and reaches first, and\n"
    "                               whether the map is symmetric\n"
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
// Render picks its picture kind from these extensions; thumbnail skips this check because it
// always writes PNG.
const char* const PictureExtensions[] = {"png", "bmp", "jpg", "xpm", "ico"};

int Info(const Request& request, std::ostream& out, std::ostream& err)
{
    // JSON output holds every cell, so the whole map is loaded; the text lines need only the map's
    // head.
    if (request.json) {
        Map map(1, 1);
        int status = Success;
        Source source;
        if (!Load(request.in, request.input, map, err, status, source))
            return status;
        PrintInfoJson(out, map, FormatName(source));
        return Success;
    }
    Input input;
    const int opened = OpenInput(request.in, request.input, input, err);
    if (opened != Success)
        return opened;
    // A TMX file is loaded whole and then summarized, with its format shown as TMX.
    if (input.tmx) {
        Map map(1, 1);
        const int status = LoadTmx(input.path, map, err);
        if (status == Success)
            PrintInfoText(out, SummaryOf(map, MapFormat::Unidentified), "TMX");
        return status;
    }
    // The lines need none of the cells: the file is read past them.
    MapFileSummary summary;
    // Messages name the file as the user gave it, and NameFile makes messages about input.path use
    // that name too.
    StreamPrompt prompt(err, false, Printable(input.shown));
    prompt.NameFile(input.path, input.shown);
    // Any read failure ends with FileFailed here, whatever status the prompt recorded.
    if (ReadMapFileSummary(input.path, summary, prompt) != MapReadOk)
        return FileFailed;
    PrintInfoText(out, summary, FormatName(summary.format));
    return Success;
}

int Convert(const Request& request, std::ostream& out, std::ostream& err)
{
    // The output name and its extension are checked first, so a bad OUT is refused before anything
    // is read.
    const int checked = CheckOutput(request, true, err);
    if (checked != Success)
        return checked;
    Map map(1, 1);
    int status = Success;
    if (!KnownExtension(request, MapExtensions, "tmx", err, status))
        return status;
    Source source;
    // The size limit follows the output's kind, so a TMX map larger than OUT's format can hold is
    // refused while reading, with status 1, instead of after converting.
    if (!Load(request.in, request.input, map, err, status, source,
              TmxSizeLimitFor(KindName(request))))
        return status;
    // TMX output goes through its own writer together with its tilesets; every other extension
    // goes through Save.
    if (IsTmxFileName(request.out))
        return SaveTmx(request.out, map, err);
    return Save(request, map, out, err);
}

// Reads IN and hands it to a picture writer.
using PictureWriter = std::function<bool(const Map&, const std::string& fileName,
                                         SafeFileWriter& writer, UserPrompt& prompt)>;

// kindFromName is true for render, whose picture kind follows OUT's extension, and false for
// thumbnail. The map is loaded only after the output checks pass, and the callback that
// WriteOutput calls captures it by reference.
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
    // --half and --mini exclude each other during parsing, so at most one of them is set.
    const int scale = ScaleCode(request.half   ? ScreenshotScale::Half
                                : request.mini ? ScreenshotScale::Miniature
                                               : ScreenshotScale::Full);
    return DrawPicture(request, out, err, true,
                       [&](const Map& map, const std::string& fileName, SafeFileWriter& writer,
                           UserPrompt& prompt) {
                           const SpritePixels sprites(map.GetTileset());
                           if (!request.territory)
                               return WriteScreenshot(fileName, map, sprites, scale, prompt,
                                                      writer);
                           // The foot reach is computed once for the whole map, and the tint
                           // callback reuses it for every band of pixels the screenshot writer
                           // hands it.
                           const FootReach reach = ReachOnFoot(map);
                           return WriteScreenshot(fileName, map, sprites, scale, prompt, writer,
                                                  [&reach](PixelBuffer& band, int cellPixels) {
                                                      TintTerritory(band, reach, cellPixels);
                                                  });
                       });
}

// The upper bound that CLI::Range enforces on thumbnail's SIZE.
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

int Status(const Request& request, std::ostream& out, std::ostream& err)
{
    Map map(1, 1);
    int status = Success;
    if (!Load(request, map, err, status))
        return status;
    // The report is built once and then printed in either form.
    const MapStatus report = ReportMapStatus(map);
    if (request.json)
        PrintStatusJson(out, report);
    else
        PrintStatusText(out, report);
    return Success;
}

int Balance(const Request& request, std::ostream& out, std::ostream& err)
{
    // The options are checked before the map is read, so a misspelt mode or pair list is refused
    // at once; only the quarter-turn check needs the map's size.
    SymmetryMode mode = SymmetryMode::None;
    if (!request.symmetry.empty() && !ParseSymmetryMode(request.symmetry, mode)) {
        Fail(err, "balance: unknown symmetry " + Printable(request.symmetry) +
                      " (known: none, left-right, top-bottom, both, half-turn, quarter-turn)");
        return Refused;
    }
    ArmyPairs pairs;
    // pairsGiven, set by the --pairs callback, tells whether the option appeared at all; without
    // it, pairs keeps ArmyPairs' defaults.
    if (request.pairsGiven && !ParsePairs(request.pairs, pairs)) {
        Fail(err, "balance: --pairs: " + Printable(request.pairs) +
                      " are not pairs of armies 0 to 4, as 0:1,2:3 (or four in turn, as 0:1:2:3)");
        return Refused;
    }
    Map map(1, 1);
    int status = Success;
    if (!Load(request, map, err, status))
        return status;
    if (!SymmetryModeFits(mode, map.GetWidth(), map.GetHeight())) {
        Fail(err, "balance: quarter-turn needs a square map, not " +
                      std::to_string(map.GetWidth()) + "x" + std::to_string(map.GetHeight()));
        return Refused;
    }
    const BalanceReport report = ReportBalance(map, mode, pairs);
    if (request.json)
        PrintBalanceJson(out, report, pairs);
    else
        PrintBalanceText(out, report, pairs);
    return Success;
}

int Edit(const Request& request, std::istream& in, std::ostream& out, std::ostream& err)
{
    // The map and the script would both read the one standard input stream.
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
    // The script is read whole and parsed before the map is loaded. A bad line is therefore
    // reported without reading IN, and no step runs if any line is bad.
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
    // The map is moved into the document; from here on the edited map is reached through
    // document.GetMap().
    MapDocument document(std::move(map));
    // Save runs only after every step has succeeded, so a refused step leaves OUT unwritten even
    // though the document is partly edited.
    if (!script.Apply(document, error)) {
        Fail(err, error + "; nothing written");
        return Refused;
    }
    return Save(request, document.GetMap(), out, err);
}

int Diff(const Request& request, std::ostream& out, std::ostream& err)
{
    // In diff, request.out holds the second map B rather than an output file.
    if (request.in == StandardStream && request.out == StandardStream) {
        Fail(err, "only one of the maps can come from standard input");
        return Refused;
    }
    Map from(1, 1), to(1, 1);
    int status = Success;
    Source source;
    // The second map is not read when the first fails, so status keeps the first failure.
    if (!Load(request.in, request.input, from, err, status, source) ||
        !Load(request.out, request.input, to, err, status, source))
        return status;
    const MapComparison comparison = CompareMaps(from, to);
    if (request.json)
        PrintComparisonJson(out, comparison);
    else
        PrintComparisonText(out, comparison);
    // When the maps differ, diff returns Refused, so a script can test for sameness by the exit
    // status alone.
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
    // The summary is built from the fully loaded map and the format the loader found, so dump's
    // head lines match info's.
    PrintInfoText(out, SummaryOf(map, source.format), FormatName(source));
    PrintDumpRows(out, map);
    return Success;
}

using Action = std::function<int(const Request&, std::istream&, std::ostream&, std::ostream&)>;

// name is matched against the first argument, help is printed for -h or --help, and run receives
// the filled Request along with the streams.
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
    // required() makes CLI11 raise a ParseError when the operand is missing, which RunCommand
    // turns into Refused.
    app.add_option(name, request.in)->required();
}

void InputAndOutput(CLI::App& app, Request& request)
{
    InputFile(app, request, "IN");
    app.add_option("OUT", request.out)->required();
}

// The run lambdas ignore the streams their command does not use; among them only edit passes on
// the input stream.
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
     "usage: tssmap render IN OUT [--half | --mini] [--territory]\n"
     "Draws the whole map into an image file, the same pixels as the editor's\n"
     "Screenshot command. The kind follows OUT's extension (png, bmp, jpg, xpm or\n"
     "ico; any other is refused with exit status 2). --half divides each side by\n"
     "two; --mini fits the picture into 255 by 127 pixels, the largest an icon\n"
     "can hold. --territory tints each cell lightly with the colour of the army\n"
     "whose HQ a foot unit reaches it from first, grey where armies tie.\n",
     [](CLI::App& app, Request& request) {
         InputAndOutput(app, request);
         app.add_flag("--half", request.half)->excludes(app.add_flag("--mini", request.mini));
         app.add_flag("--territory", request.territory);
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
    {"balance",
     "usage: tssmap balance IN [--json] [--symmetry MODE] [--pairs 0:1,...]\n"
     "Prints how fair the map is: each army's HQ, properties by kind and units by\n"
     "movement class; for each neutral property the army whose HQ a foot unit\n"
     "reaches it from in the fewest steps (contested on a tie, or unreachable);\n"
     "and whether the map is its own image under MODE: none (the default),\n"
     "left-right, top-bottom, both (four quarters mirrored), half-turn or\n"
     "quarter-turn (square maps), with the cells that break it. An image's\n"
     "properties and units belong to the partner army: --pairs pairs armies 0\n"
     "to 4 for the mirrors and the half turn (0:1,2:3 by default; an army left\n"
     "out keeps its own); with four images armies 0 to 3 hold the quarters\n"
     "clockwise from the top left. Terrain is compared by kind. --json prints\n"
     "one JSON object, with \"symmetric\" and \"asymmetric_cells\".\n",
     [](CLI::App& app, Request& request) {
         InputFile(app, request, "IN");
         app.add_flag("--json", request.json);
         app.add_option("--symmetry", request.symmetry);
         // each runs its callback for each value --pairs receives, which is how the option's
         // presence is recorded.
         app.add_option("--pairs", request.pairs)->each([&request](const std::string&) {
             request.pairsGiven = true;
         });
     },
     [](const Request& request, std::istream&, std::ostream& out, std::ostream& err) {
         return Balance(request, out, err);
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
     "  symmetry MODE [PAIRS]          the steps after it also draw at the images:\n"
     "                                 none, left-right, top-bottom, both,\n"
     "                                 half-turn, quarter-turn (square maps);\n"
     "                                 PAIRS as 0:1,2:3 swap those armies on the\n"
     "                                 other side (the default), four as 0:1:2:3\n"
     "                                 give the quarters' armies clockwise\n"
     "                                 from the top-left\n"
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
         // A SIZE outside 1 to MaxThumbnailSide is a ParseError and therefore ends as Refused.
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
    // Help and version are checked before the command lookup, so anything after them is ignored.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Usage;
        return Success;
    }
    if (args[0] == "--version") {
        // The identity is initialized before its version is read.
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
    // The App is named after the command, and set_help_flag makes -h and --help raise CallForHelp,
    // which is answered below with the command's own help text.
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
    // Set after parsing, so a command that reads its map from standard input gets this stream.
    request.input = &in;
    return command->run(request, in, out, err);
}

} // namespace

int RunTssmap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Standard input is read from file descriptor 0 through a FileDescriptorBuffer and wrapped in
    // an istream for the other overload.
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
        // Flushing inside the try lets an exception thrown by the stream be caught; otherwise a
        // failed flush sets out's error state for the check below.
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
        // Replaces the command's status, so even a successful command ends with FileFailed when
        // its output was lost.
        Fail(err, "the output could not be written");
        return FileFailed;
    }
    return status;
}
