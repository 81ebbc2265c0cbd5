/*
 * Drives the tssmap command-line tool in process through RunTssmap, with string streams for
 * standard input, output and error, and checks its exit status, the exact text it prints and the
 * files it leaves in a fresh folder under /tmp. SetUp writes big.tss there, a 40x25 map that most
 * tests read, and TearDown deletes the folder with everything written into it. Expected results
 * are often made with the editor's own calls (WriteScreenshot, PlaceTile, ReadMapFile,
 * ReachOnFoot), so the tool is held to what the editor does. In the cases, 0 is success; 1 is a
 * refused command line, script or question, or maps that differ; 2 is input or output that fails.
 * Small classes stand in for failing reads, failing writes, endless input and a private TMPDIR.
 */
#include "tssmap.h"

#include "edit/cell_shapes.h"
#include "edit/drawing_tools.h"
#include "edit/map_balance.h"
#include "edit/map_document.h"
#include "edit/place_tile.h"
#include "file_descriptor_buffer.h"
#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"
#include "render/image_encoder.h"
#include "render/screenshot_writer.h"
#include "render/sprite_pixels.h"
#include "render/territory_tint.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <streambuf>
#include <unistd.h>

namespace {

// Answers every question OK and drops every error, so the files a test writes or reads itself go
// through unasked; the tool's own answers come from its --yes option.
class Silent : public UserPrompt
{
public:
    void ShowError(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
};

struct Outcome
{
    int status;
    std::string out, err;
};

// Runs the tool with input as its standard input and returns the status along with all that was
// written to each output stream, so a test can compare whole messages; by default the input is
// empty.
Outcome Tssmap(std::vector<std::string> args, const std::string& input = std::string())
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunTssmap(args, in, out, err);
    return {status, out.str(), err.str()};
}

// The whole file, read in binary mode. A file that cannot be opened gives an empty string, so two
// missing files compare equal, which is why the render test checks for emptiness first.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when the path opens for reading; the tests use it to show that a failed command left no
// file.
bool Exists(const std::string& path)
{
    std::ifstream in(path);
    return in.good();
}

class TssmapTest : public ::testing::Test
{
protected:
    // Resets the editor configuration, which is held globally, so settings that one test changes
    // cannot reach the next. It then has mkdtemp make a new folder in place of the six X's, so
    // tests never share files.
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        char pattern[] = "/tmp/tssmap-XXXXXX";
        folder = mkdtemp(pattern);
        Map map(40, 25);
        map.Fill(Tiles::Plain);
        map.SetTerrain(3, 4, Tiles::Road, true);
        map.SetTerrain(4, 4, Tiles::Road, true);
        map.SetTerrain(5, 5, Tiles::Pipe, true);
        // The road cells, the pipe and unit 500 at (3,4) are what later tests look for: the road
        // in the JSON terrain, the pipe among the tiles the older formats lack, the unit in the
        // status counts.
        map.SetUnit(3, 4, 500);
        // A name with a byte above 127 and with quotes: info must print that byte converted to
        // UTF-8, as two bytes, and JSON must escape the quotes.
        map.SetName("Caf\xe9 \"one\"");
        Silent prompt;
        ASSERT_TRUE(WriteMapFile(File("big.tss"), map, prompt));
    }
    // Removes the folder and everything the test wrote in it.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string File(const char* name) const { return folder + "/" + name; }

    std::string folder;
};

TEST_F(TssmapTest, InfoInTextAndJson)
{
    const Outcome text = Tssmap({"info", File("big.tss")});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("format: TSS\nsize: 40x25\ntileset: 0 (Normal)\n"), std::string::npos);
    EXPECT_NE(text.out.find("name: Caf\xc3\xa9 \"one\""), std::string::npos);

    const Outcome json = Tssmap({"info", File("big.tss"), "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out.rfind("{\"format\":\"TSS\",\"width\":40,\"height\":25,\"tileset\":0,"
                             "\"name\":\"Caf\xc3\xa9 \\\"one\\\"\",",
                             0),
              0u);
    // Column 3 of the terrain: plains with the road at row 4.
    EXPECT_NE(json.out.find("\"terrain\":[[0,0,"), std::string::npos);
    // Terrain is listed as columns, each from row 0 down, so the road at row 4 is the fifth value.
    // Column 4 also holds a road at row 4, so this pattern matches it as well as column 3.
    EXPECT_NE(json.out.find("[0,0,0,0,1,0,"), std::string::npos);
    // 65535 is what an empty unit cell shows, the same number diff prints for a removed unit, so
    // the first column of units begins with an empty cell.
    EXPECT_NE(json.out.find("\"units\":[[65535,"), std::string::npos);
}

TEST_F(TssmapTest, ConvertAsksTheEditorsQuestions)
{
    // 40 x 25 with a pipe to TSM: tiles and cropping questions; Cancel without --yes.
    const Outcome refused = Tssmap({"convert", File("big.tss"), File("out.tsm")});
    // Without --yes every question is answered Cancel, so the first question stops the conversion:
    // status 1, the question's text on standard error and no file.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Some tiles aren't compatible"), std::string::npos);
    EXPECT_FALSE(Exists(File("out.tsm")));

    // With --yes both questions are answered OK. The cropping one shows in the error output, and
    // the map comes back 30 wide, cropped from 40.
    const Outcome done = Tssmap({"convert", File("big.tss"), File("out.tsm"), "--yes"});
    EXPECT_EQ(done.status, 0);
    EXPECT_NE(done.err.find("cropped"), std::string::npos);
    Map back(1, 1);
    Silent prompt;
    ASSERT_EQ(ReadMapFile(File("out.tsm"), back, prompt), 0);
    EXPECT_EQ(back.GetWidth(), 30);
    EXPECT_EQ(back.GetTerrain(5, 5), Tiles::Plain); // the pipe became plain in the first edition

    // A map too small for the older formats is refused, whatever --yes says.
    Map small(10, 10);
    ASSERT_TRUE(WriteMapFile(File("small.tss"), small, prompt));
    const Outcome tooSmall = Tssmap({"convert", File("small.tss"), File("small.ts2"), "--yes"});
    EXPECT_EQ(tooSmall.status, 1);
    EXPECT_FALSE(Exists(File("small.ts2")));
}

TEST_F(TssmapTest, BadArgumentsAndFilesGetAMessageAndAStatus)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
    };
    // Status 1 marks a command line the tool refuses: no command, an unknown one, too few or too
    // many operands, a misspelt or extra option, --half with --mini, --script with no value or
    // given twice, or an operand after --. Status 2 marks a path that cannot be read: a missing
    // map or script, or / given as the script, which is a folder.
    const Case cases[] = {
        {{}, 1},
        {{"frobnicate"}, 1},
        {{"info"}, 1},
        {{"info", "a", "b"}, 1},
        {{"info", "--jsn", "x.tss"}, 1},
        {{"convert", "only-one"}, 1},
        {{"info", "/nonexistent/map.tss"}, 2},
        {{"convert", "/nonexistent/map.tss", "/tmp/never.tss"}, 2},
        {{"render", "only-one"}, 1},
        {{"render", "a.tss", "/tmp/never.png", "--half", "--mini"}, 1},
        {{"render", "/nonexistent/map.tss", "/tmp/never.png"}, 2},
        {{"status"}, 1},
        {{"status", "a.tss", "--xml"}, 1},
        {{"status", "/nonexistent/map.tss"}, 2},
        {{"edit", "a.tss", "/tmp/never.tss"}, 1},
        {{"edit", "a.tss", "/tmp/never.tss", "--script"}, 1},
        {{"edit", "a.tss", "/tmp/never.tss", "--script", "-", "--script", "-"}, 1},
        {{"edit", "a.tss", "/tmp/never.tss", "--script", "/nonexistent/steps"}, 2},
        {{"edit", "/nonexistent/map.tss", "/tmp/never.tss", "--script", "-"}, 2},
        {{"edit", "a.tss", "/tmp/never.tss", "--script", "/"}, 2},
        {{"info", "a.tss", "--json", "--", "b.tss"}, 1},
    };
    for (const Case& c : cases) {
        const Outcome run = Tssmap(c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
        // One line for one failure; a usage error points to the help.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        if (c.status == 1) {
            EXPECT_NE(run.err.find("--help)\n"), std::string::npos) << run.err;
        }
    }
    // Checked after the loop, since any case that names /tmp/never.* could have written it; each
    // of them must fail before writing.
    EXPECT_FALSE(Exists("/tmp/never.tss"));
    EXPECT_FALSE(Exists("/tmp/never.png"));
    // The fixture's path with x appended names no file: a read failure, status 2, not a usage
    // error.
    const Outcome notAMap = Tssmap({"info", File("big.tss") + "x"});
    EXPECT_EQ(notAMap.status, 2);
    // An output folder that does not exist is a write failure, status 2.
    EXPECT_EQ(Tssmap({"convert", File("big.tss"), folder + "/no/such/dir/out.tss"}).status, 2);
    EXPECT_EQ(Tssmap({"--help"}).status, 0);
    // The overview lists each command on its own line, indented two spaces and followed by its
    // arguments.
    EXPECT_NE(Tssmap({"--help"}).out.find("\n  diff A B [--json]"), std::string::npos);
    EXPECT_NE(Tssmap({"--help"}).out.find("\n  dump FILE"), std::string::npos);
    // Each command's own help succeeds and starts with that command's usage line.
    for (const char* command : {"info", "convert", "render", "status", "edit", "diff", "dump"}) {
        const Outcome help = Tssmap({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out.rfind(std::string("usage: tssmap ") + command, 0), 0u) << command;
    }
}

TEST_F(TssmapTest, RenderWritesTheEditorsScreenshot)
{
    Map map(1, 1);
    Silent prompt;
    ASSERT_EQ(ReadMapFile(File("big.tss"), map, prompt), 0);
    const SpritePixels sprites;

    struct Case
    {
        const char* option;
        int scale;
        const char* file;
    };
    // Each case renders through the tool and through the editor's WriteScreenshot at the same
    // scale (1 for full size, 2 for --half, -1 for --mini) and compares the bytes. The extension
    // picks the format whatever its case, as full.BMP shows, and --mini renders to an icon and to
    // a JPEG alike.
    const Case cases[] = {
        {nullptr, 1, "full.png"}, {"--half", 2, "half.png"},  {"--mini", -1, "mini.ico"},
        {nullptr, 1, "full.BMP"}, {"--mini", -1, "mini.jpg"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", File("big.tss"), File(c.file)};
        if (c.option)
            args.push_back(c.option);
        const Outcome run = Tssmap(args);
        EXPECT_EQ(run.status, 0) << c.file << run.err;
        EXPECT_EQ(run.err, "") << c.file;
        // The editor's copy keeps the case's file name behind an editor- prefix, so it has the
        // same extension and therefore the same format.
        const std::string expected = File((std::string("editor-") + c.file).c_str());
        ASSERT_TRUE(WriteScreenshot(expected, map, sprites, c.scale, prompt));
        const std::string bytes = Contents(File(c.file));
        // Contents also gives an empty string for a missing file, so an output that was never
        // written is caught here.
        EXPECT_FALSE(bytes.empty()) << c.file;
        EXPECT_TRUE(bytes == Contents(expected)) << c.file;
    }

    // 640 x 400 pixels is too large for an icon: a message that says so, nothing written.
    const Outcome tooLarge = Tssmap({"render", File("big.tss"), File("full.ico")});
    EXPECT_EQ(tooLarge.status, 2);
    // The message is the path followed by the same IconTooLargeText the editor shows, after the
    // tssmap: prefix that every message carries.
    EXPECT_EQ(tooLarge.err, "tssmap: " + File("full.ico") + ": " + IconTooLargeText + "\n");
    EXPECT_FALSE(Exists(File("full.ico")));
}

TEST_F(TssmapTest, StatusShowsTheMapStatusReport)
{
    // The fixture: a Corvala unit and no HQ or Lab, one pipe, 40 x 25 cells.
    const Outcome text = Tssmap({"status", File("big.tss")});
    EXPECT_EQ(text.status, 0);
    // One row per army, then Neutral, in fixed-width columns. The star after the first army's name
    // points to the footnote, and the two warnings come from the 40x25 size and the pipe.
    EXPECT_EQ(text.out, "           Cities    Bases    Ports Airports   Towers    Units\n"
                        "Corvala*        0        0        0        0        0        1\n"
                        "Nerith          0        0        0        0        0        0\n"
                        "Veldane         0        0        0        0        0        0\n"
                        "Austrel         0        0        0        0        0        0\n"
                        "Umbrix          0        0        0        0        0        0\n"
                        "Neutral         0        0        0        0        0        0\n"
                        "*Army with no HQ or Lab.\n"
                        "Total: 0 properties.\n"
                        "This map's size is not compatible with TS, TS2 and TSR.\n"
                        "This map contains tiles incompatible with the original Tessarch.\n");

    // The JSON holds the parts of the same report: an entry per column heading with the tile it
    // shows, one entry per army with its label and six counts in column order, and the text lines
    // as strings with their newlines escaped.
    const Outcome json = Tssmap({"status", File("big.tss"), "--json"});
    EXPECT_EQ(json.status, 0);
    for (const char* part :
         {"{\"name\":\"Units\",\"tile\":500,\"grey\":false}",
          "{\"name\":\"Cities\",\"tile\":301,\"grey\":true}",
          "{\"name\":\"Corvala\",\"label\":\"Corvala*\",\"grey\":false,\"starred\":true,"
          "\"counts\":[0,0,0,0,0,1]}",
          "{\"name\":\"Nerith\",\"label\":\"Nerith\",\"grey\":true,\"starred\":false,",
          "\"footnote\":\"*Army with no HQ or Lab.\",\"pipeSeams\":0,\"missileSilos\":0,"
          "\"properties\":0,\"total\":\"Total: 0 properties.\"",
          "\"warningsText\":\"This map's size is not compatible with TS, TS2 and TSR.\\nThis map "
          "contains tiles incompatible with the original Tessarch.\\n\"}"})
        EXPECT_NE(json.out.find(part), std::string::npos) << part;
}

// Two armies on a strip of land with a neutral City halfway, a foot unit each,
// and a neutral Base across the sea:
//   HQ0 . City . HQ1
//   ~   ~  ~   ~  ~
//   ~   ~  ~   ~ Base
Map BalanceStrip()
{
    // Sea first, then row 0 made plain, so every cell nothing else sets is sea, and rows 1 and 2
    // cut the Base off from the land.
    Map map(5, 3);
    map.Fill(Tiles::Sea);
    for (int x = 0; x < 5; ++x)
        map.SetTerrain(x, 0, Tiles::Plain, true);
    map.SetTerrain(0, 0, Tiles::Property(0, PropertyColumn::HQ), true);
    map.SetTerrain(4, 0, Tiles::Property(1, PropertyColumn::HQ), true);
    map.SetTerrain(2, 0, Tiles::Property(Owner::Neutral, PropertyColumn::City), true);
    map.SetTerrain(4, 2, Tiles::Property(Owner::Neutral, PropertyColumn::Base), true);
    // At columns 1 and 3 of 5, each unit sits at the left-right image of the other's cell.
    map.SetUnit(1, 0, 500);
    map.SetUnit(3, 0, 540);
    return map;
}

TEST_F(TssmapTest, BalanceReportsHoldingsReachAndSymmetry)
{
    Silent prompt;
    Map map = BalanceStrip();
    ASSERT_TRUE(WriteMapFile(File("strip.tss"), map, prompt));
    // A unit on the second army's HQ and none on the first's.
    map.SetUnit(4, 0, 549);
    ASSERT_TRUE(WriteMapFile(File("uneven.tss"), map, prompt));
    // More breaking cells than the report lists: six woods on one side.
    Map lopsided(24, 1);
    lopsided.Fill(Tiles::Plain);
    for (int x = 0; x < 6; ++x)
        lopsided.SetTerrain(x, 0, Tiles::Wood, true);
    ASSERT_TRUE(WriteMapFile(File("lopsided.tss"), lopsided, prompt));

    // With no --pairs, left-right pairs army 0 with 1 and army 2 with 3, as the report's symmetry
    // line shows, so the two HQs and the two units match.
    const Outcome text = Tssmap({"balance", File("strip.tss"), "--symmetry", "left-right"});
    EXPECT_EQ(text.status, 0) << text.err;
    // The two cells are the Base at (4,2) and the sea at (0,2) it faces. Each breaking cell is
    // listed against its image, so one mismatched pair counts twice.
    EXPECT_EQ(text.out, "Corvala: HQ 0,0\n"
                        "  properties: HQ 1\n"
                        "  units: Foot 1\n"
                        "Nerith: HQ 4,0\n"
                        "  properties: HQ 1\n"
                        "  units: Foot 1\n"
                        "neutral properties: 2\n"
                        "  City at 2,0: contested by Corvala and Nerith, 2 steps\n"
                        "  Base at 4,2: unreachable\n"
                        "symmetry: left-right (armies 0:1,2:3)\n"
                        "symmetric: no, 2 cells break it\n"
                        "  0,2 against 4,2: terrain\n"
                        "  4,2 against 0,2: terrain\n");

    struct Case
    {
        std::vector<std::string> args;
        bool symmetric;
        int asymmetricCells;
    };
    // The strip is a mirror image but for the Base and the sea across from it.
    const Case cases[] = {
        {{"balance", File("strip.tss"), "--json"}, true, 0},
        {{"balance", File("strip.tss"), "--json", "--symmetry", "left-right"}, false, 2},
        {{"balance", File("uneven.tss"), "--json", "--symmetry", "left-right"}, false, 4},
        // Nobody paired: the HQs and the units break it too.
        {{"balance", File("strip.tss"), "--json", "--symmetry", "left-right", "--pairs", ""},
         false,
         6},
        {{"balance", File("strip.tss"), "--json", "--symmetry", "top-bottom"}, false, 10},
        {{"balance", File("lopsided.tss"), "--json", "--symmetry", "left-right"}, false, 12},
    };
    // How the counts come about. Uneven adds the unit on Nerith's HQ at (4,0) and the empty (0,0)
    // facing it, 2 more. With --pairs empty, neither the HQs nor the units match their images'
    // owners, 4 more than the Base's 2. Top-bottom on 5x3 faces row 0 with row 2 and maps row 1 to
    // itself; all five cells of row 0 differ from their images, 10 cells. Lopsided mirrors six
    // woods onto six plains, 12 cells.
    for (const Case& c : cases) {
        const Outcome run = Tssmap(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        const nlohmann::json json = nlohmann::json::parse(run.out);
        EXPECT_EQ(json.at("symmetric"), c.symmetric) << run.out;
        EXPECT_EQ(json.at("asymmetric_cells"), c.asymmetricCells) << run.out;
    }

    // The JSON keeps what the text says: hq as a list of cells, unit counts by movement class in
    // lower case, and the neutral properties in the text's order, the City with both armies
    // nearest and contested, the Base unreachable.
    const nlohmann::json json =
        nlohmann::json::parse(Tssmap({"balance", File("strip.tss"), "--json"}).out);
    EXPECT_EQ(json.at("armies").at(1).at("hq"), nlohmann::json::parse(R"([{"x":4,"y":0}])"));
    EXPECT_EQ(json.at("armies").at(0).at("units").at("foot"), 1);
    EXPECT_EQ(json.at("neutral").at(0).at("nearest"),
              nlohmann::json::parse(R"(["Corvala","Nerith"])"));
    EXPECT_EQ(json.at("neutral").at(0).at("contested"), true);
    EXPECT_EQ(json.at("neutral").at(1).at("reachable"), false);

    struct Refusal
    {
        std::vector<std::string> args;
        std::string err;
    };
    // Refusals are status 1 with nothing on standard output. An unknown symmetry lists the known
    // ones, 0:1,1:2 uses army 1 twice, and quarter-turn is checked against the file's 5x3 size
    // before anything is reported.
    const Refusal refusals[] = {
        {{"balance", File("strip.tss"), "--symmetry", "diagonal"},
         "tssmap: balance: unknown symmetry diagonal (known: none, left-right, top-bottom, "
         "both, half-turn, quarter-turn)\n"},
        {{"balance", File("strip.tss"), "--pairs", "0:1,1:2"},
         "tssmap: balance: --pairs: 0:1,1:2 are not pairs of armies 0 to 4, as 0:1,2:3 (or four in "
         "turn, as 0:1:2:3)\n"},
        {{"balance", File("strip.tss"), "--symmetry", "quarter-turn"},
         "tssmap: balance: quarter-turn needs a square map, not 5x3\n"},
    };
    for (const Refusal& r : refusals) {
        const Outcome run = Tssmap(r.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, r.err);
    }
}

// A 24-bit Windows bitmap's pixels as 0xRRGGBB, rows from the top.
struct Bitmap
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
};

// Reads only what these bitmaps need: the pixel data offset at byte 10, the width at 18 and the
// height at 22, each from three little-endian bytes, which covers the sizes here. Rows are stored
// bottom first and padded to a multiple of four bytes, so row y is read from file row height-1-y.
// Example: width 40 gives 120 bytes a row, already a multiple of four; width 5 would give 15,
// padded to 16. Fewer than 54 bytes give a 0x0 bitmap, which fails the size checks.
Bitmap ReadBitmap(const std::string& bytes)
{
    auto little = [&bytes](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                                static_cast<unsigned char>(bytes[at + 1]) << 8 |
                                static_cast<unsigned char>(bytes[at + 2]) << 16);
    };
    Bitmap bitmap;
    if (bytes.size() < 54)
        return bitmap;
    bitmap.width = little(18);
    bitmap.height = little(22);
    const std::size_t rowBytes = (static_cast<std::size_t>(bitmap.width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(little(10)) + (bitmap.height - 1 - y) * rowBytes + x * 3;
            // A pixel's bytes are blue, green, red in file order, so reading them little-endian
            // puts red highest, as 0xRRGGBB.
            bitmap.rgb.push_back(static_cast<std::uint32_t>(little(at)) & 0xFFFFFF);
        }
    return bitmap;
}

TEST_F(TssmapTest, RenderTerritoryTintsTheScreenshotCellByCell)
{
    Silent prompt;
    const Map map = BalanceStrip();
    ASSERT_TRUE(WriteMapFile(File("strip.tss"), map, prompt));
    // The reach the editor computes decides, cell by cell, whether pixels may change:
    // TerritoryColour gives a tint only for a cell some army reaches, and every other cell must
    // stay byte for byte the same.
    const FootReach reach = ReachOnFoot(map);
    for (const char* size : {"", "--half"}) {
        SCOPED_TRACE(size);
        std::vector<std::string> plainArgs = {"render", File("strip.tss"), File("plain.bmp")};
        if (*size)
            plainArgs.push_back(size);
        std::vector<std::string> tintedArgs = plainArgs;
        tintedArgs[2] = File("territory.bmp");
        tintedArgs.push_back("--territory");
        ASSERT_EQ(Tssmap(plainArgs).status, 0);
        const Outcome tinted = Tssmap(tintedArgs);
        ASSERT_EQ(tinted.status, 0) << tinted.err;
        EXPECT_EQ(tinted.err, "");

        const Bitmap plain = ReadBitmap(Contents(File("plain.bmp")));
        const Bitmap territory = ReadBitmap(Contents(File("territory.bmp")));
        // A cell is 16 pixels across, or 8 with --half, so x / cell and y / cell give a pixel's
        // cell.
        const int cell = *size ? 8 : 16;
        ASSERT_EQ(plain.width, 5 * cell);
        ASSERT_EQ(plain.height, 3 * cell);
        ASSERT_EQ(territory.width, plain.width);
        ASSERT_EQ(territory.height, plain.height);

        // Each pixel of a reached cell moves toward its tint, channel by channel; the
        // others keep theirs.
        int changed = 0;
        for (int y = 0; y < plain.height; ++y)
            for (int x = 0; x < plain.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * plain.width + x;
                const std::uint32_t from = plain.rgb[i], to = territory.rgb[i];
                std::uint32_t tint = 0;
                if (!TerritoryColour(reach.ArmiesAt(x / cell, y / cell), tint)) {
                    ASSERT_EQ(to, from) << x << "," << y;
                    continue;
                }
                changed += to != from;
                // Shifts 0, 8 and 16 take blue, green and red. A channel may end at the tint or
                // short of it, but never farther from it than it began, and one already at the
                // tint may stay where it is.
                for (int shift = 0; shift <= 16; shift += 8) {
                    const int f = from >> shift & 0xFF, t = to >> shift & 0xFF,
                              c = tint >> shift & 0xFF;
                    ASSERT_LE(std::abs(c - t), std::abs(c - f)) << x << "," << y;
                }
            }
        // The five cells of land are reached, and nearly all of their pixels change.
        EXPECT_GT(changed, 5 * cell * cell * 9 / 10);
    }
}

// The steps a script names, carried out here with the editing operations themselves.
Map EditedInProcess(const std::string& fileName)
{
    // Carries out EditScript's steps in the same order, one call per script line, on a MapDocument
    // so that PlaceTile and FillArea work through its EditTarget, and returns the map to compare
    // with the script's output. A failed read is only an EXPECT, so the steps still run on
    // whatever the map then holds.
    Map file(1, 1);
    Silent prompt;
    EXPECT_EQ(ReadMapFile(fileName, file, prompt), 0);
    MapDocument document(std::move(file));
    EditTarget& target = document;
    Map& map = document.GetMap();
    const auto place = [&](const CellSet& cells, TileId tile) {
        for (const Cell c : cells)
            PlaceTile(target, c.x, c.y, tile, false, false);
    };
    map.Fill(Tiles::Sea);
    place(FilledSquareCells(Cell{2, 2}, Cell{20, 12}), Tiles::Plain);
    PlaceTile(target, 5, 5, 300, false, false);
    // A script's ctrl and shift words become the fourth and fifth PlaceTile arguments: place 8 9
    // 300 shift is false, true here, and place 3 3 1 ctrl below is true, false.
    PlaceTile(target, 8, 9, 300, false, true);
    PlaceTile(target, 12, 5, 300 + 10 * 1, false, false);
    // The second place on (12,5) replaces the first; the test checks that cell later.
    PlaceTile(target, 12, 5, 306 + 10 * 1, false, false);
    place(LineCells(16 * 3 + 8, 16 * 3 + 8, 16 * 19 + 8, 16 * 10 + 8), Tiles::Road);
    // The script names this rectangle's corners the other way round, 18 11 and then 14 7, so the
    // outputs agree only if either corner order gives these cells.
    place(SquareCells(Cell{14, 7}, Cell{18, 11}), Tiles::River);
    PlaceTile(target, 3, 3, Tiles::Road, true, false);
    FillArea(target, 1, 1, Tiles::Reef);
    PlaceTile(target, 4, 4, 500, false, false);
    PlaceTile(target, 0, 0, 507, false, false);
    // deleteunits clears each cell's unit on the map itself, with no placement rule, so the units
    // placed at (4,4) and (0,0) are both gone.
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            map.SetUnit(x, y, NoUnit);
    PlaceTile(target, 6, 6, 540, false, false);
    // The script's unit step on (6,6) comes after place and puts what the cell already holds,
    // which is accepted, so the unit stays.
    PlaceTile(target, 6, 6, 540, false, false);
    map.Resize(30, 20);
    map.SetTileset(2);
    // The script gives the name in UTF-8 and the map keeps it in Windows-1252, so the same text is
    // written here as one byte a character.
    map.SetName("Caf\xe9 \x80");
    map.SetAuthor("A. N. Other");
    // The script's description step has two spaces after the word: one separates and the other is
    // kept, and the # inside the text is not read as a comment.
    map.SetDescription(" two HQs #1");
    return map;
}

// One line of each step kind, with a comment line ending in CR LF, a blank line and a line
// indented by two spaces, each of which must be skipped or read as its plain form.
const char* const EditScript = "# every kind of step\r\n"
                               "fill 60\n"
                               "filledrect 2 2 20 12 0\n"
                               "place 5 5 300\n"
                               "place 8 9 300 shift\n"
                               "place 12 5 310\n"
                               "place 12 5 316\n"
                               "line 3 3 19 10 1\n"
                               "\n"
                               "rect 18 11 14 7 3\n"
                               "  place 3 3 1 ctrl\n"
                               "bucket 1 1 30\n"
                               "unit 4 4 500\n"
                               "unit 0 0 507\n"
                               "deleteunits\n"
                               "place 6 6 540\n"
                               "unit 6 6 540\n"
                               "resize 30 20\n"
                               "tileset 2\n"
                               "name Caf\xc3\xa9 \xe2\x82\xac\n"
                               "author A. N. Other\n"
                               "description  two HQs #1\n";

// The script runs once from a file and once from standard input. The two outputs must match byte
// for byte before either is compared with EditedInProcess.
TEST_F(TssmapTest, EditedFileReadsBackAsTheSameStepsInProcess)
{
    std::ofstream(File("steps.txt"), std::ios::binary) << EditScript;
    const Outcome fromFile =
        Tssmap({"edit", File("big.tss"), File("edited.tss"), "--script", File("steps.txt")});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.err, "");
    const Outcome fromInput =
        Tssmap({"edit", File("big.tss"), File("piped.tss"), "--script", "-"}, EditScript);
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_TRUE(Contents(File("edited.tss")) == Contents(File("piped.tss")));

    const Map expected = EditedInProcess(File("big.tss"));
    Map edited(1, 1);
    Silent prompt;
    ASSERT_EQ(ReadMapFile(File("edited.tss"), edited, prompt), 0);
    ASSERT_EQ(edited.GetWidth(), expected.GetWidth());
    ASSERT_EQ(edited.GetHeight(), expected.GetHeight());
    EXPECT_EQ(edited.GetTileset(), 2);
    EXPECT_EQ(edited.GetName(), expected.GetName());
    EXPECT_EQ(edited.GetAuthor(), expected.GetAuthor());
    EXPECT_EQ(edited.GetDescription(), expected.GetDescription());
    // Counts the cells where terrain, display or unit differs, so a display left unconnected after
    // some step shows up too.
    int differences = 0;
    for (int x = 0; x < expected.GetWidth(); ++x)
        for (int y = 0; y < expected.GetHeight(); ++y)
            differences += edited.GetTerrain(x, y) != expected.GetTerrain(x, y) ||
                           edited.GetDisplay(x, y) != expected.GetDisplay(x, y) ||
                           edited.GetUnit(x, y) != expected.GetUnit(x, y);
    EXPECT_EQ(differences, 0);
    // The steps did something: the HQs, the Lab that replaced Nerith's HQ, the unit.
    EXPECT_EQ(edited.GetTerrain(5, 5), 300);
    EXPECT_EQ(edited.GetTerrain(8, 9), 300);
    EXPECT_EQ(edited.GetTerrain(12, 5), 316);
    EXPECT_EQ(edited.GetUnit(6, 6), 540);
    // (4,4) held a unit before deleteunits, so an empty cell there shows the clearing took place.
    EXPECT_EQ(edited.GetUnit(4, 4), NoUnit);
}

TEST_F(TssmapTest, BadOrRefusedStepsStopWithTheirLineAndWriteNothing)
{
    struct Case
    {
        std::string script;
        const char* message;
    };
    const Case cases[] = {
        {"frobnicate 1 2", "line 1: unknown step \"frobnicate\""},
        {"fill 0\n\nplace 1 2", "line 3: expected place X Y TILE [ctrl] [shift]"},
        {"place 1 2 3 ctrl ctrl", "line 1: expected place"},
        {"place 1 2 0 alt", "line 1: expected place"},
        {"deleteunits now", "line 1: expected deleteunits"},
        {"place one 2 0", "line 1: \"one\" is not a number from -10000 to 10000"},
        {"place 1 2 65536", "line 1: \"65536\" is not a number from 0 to 65535"},
        {"place 1 2 +1", "line 1: \"+1\" is not a number"},
        {"resize 0 20", "line 1: \"0\" is not a number from 1 to 10000"},
        {"tileset 6", "line 1: \"6\" is not a number from 0 to 5"},
        {"fill 500", "line 1: fill takes a terrain of the Fill menu"},
        {"fill 3", "line 1: fill takes a terrain of the Fill menu"},
        {"unit 1 1 0", "line 1: tile 0 is not a unit"},
        {"place 1 1 1300", "line 1: tile 1300 is not a terrain or a unit"},
        {"line 0 0 5 5 904", "line 1: tile 904 is a structure"},
        {"bucket 0 0 904", "line 1: tile 904 is a structure"},
        {"place 40 0 0", "line 1: (40, 0) is outside the 40x25 map"},
        {"resize 10 10\nbucket 10 0 0", "line 2: (10, 0) is outside the 10x10 map"},
        {"place 5 5 2", "line 1: tile 2 cannot be placed at (5, 5)"},
        {"unit 6 6 507", "line 1: tile 507 cannot be placed at (6, 6)"},
        {"name " + std::string(51, 'x'), "line 1: the name holds more than 50 characters"},
        {"author \xe6\x97\xa5", "line 1: the author holds a character that Windows-1252"},
        {"description \xff", "line 1: the description holds a character that Windows-1252"},
        {std::string("name a\0b", 8), "line 1: the name holds a NUL character"},
        {"symmetry", "line 1: expected symmetry none|left-right|"},
        {"symmetry sideways", "line 1: expected symmetry none|left-right|"},
        {"symmetry both 0:1 2:3", "line 1: expected symmetry none|left-right|"},
        {"symmetry left-right 0:5", "line 1: \"0:5\" are not pairs of armies 0 to 4"},
        {"symmetry left-right 0:1,1:2", "line 1: \"0:1,1:2\" are not pairs"},
        // Checked when the drawing comes, since a resize may come between.
        {"symmetry quarter-turn\nfill 0\nbucket 1 1 90",
         "line 3: quarter-turn symmetry needs a square map, not 40x25"},
    };
    for (const Case& c : cases) {
        const Outcome run =
            Tssmap({"edit", File("big.tss"), File("out.tss"), "--script", "-"}, c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_EQ(run.err.rfind(std::string("tssmap: ") + c.message, 0), 0u) << c.script << "\n"
                                                                             << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(Exists(File("out.tss"))) << c.script;
    }
    // Placing what a cell already holds is no refusal.
    EXPECT_EQ(
        Tssmap({"edit", File("big.tss"), File("out.tss"), "--script", "-"}, "place 0 0 0\n").status,
        0);
}

// A symmetry step makes the drawing steps after it place their images, with
// the armies paired as it says, until another one changes it.
TEST_F(TssmapTest, ScriptedDrawingIsMirroredAfterASymmetryStep)
{
    // Left-right 0:2 on a width of 6 maps x to 5-x and army 0 to army 2: the 300 at (0,0) shows as
    // 320 at (5,0), unit 500 at (1,1) as 580 at (4,1), and the line on row 3 gains (4,3) and
    // (5,3). Half-turn maps (x,y) to (5-x,3-y) with the armies paired by default: 311 at (2,1)
    // gives 301 at (3,2), and 60 at (0,2) gives 60 at (5,1). After symmetry none, the 1 at (2,0)
    // stands alone.
    const std::string script = "resize 6 4\n"
                               "fill 0\n"
                               "symmetry left-right 0:2\n"
                               "place 0 0 300\n"
                               "unit 1 1 500\n"
                               "line 0 3 1 3 90\n"
                               "symmetry half-turn\n"
                               "place 2 1 311\n"
                               "place 0 2 60\n"
                               "symmetry none\n"
                               "place 2 0 1\n";
    const Outcome run = Tssmap({"edit", File("big.tss"), File("out.tss"), "--script", "-"}, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Map map(1, 1);
    Silent prompt;
    ASSERT_EQ(ReadMapFile(File("out.tss"), map, prompt), MapReadOk);
    const int terrain[4][6] = {
        {300, 0, 1, 0, 0, 320},
        {0, 0, 311, 0, 0, 60},
        {60, 0, 0, 301, 0, 0},
        {90, 90, 0, 0, 90, 90},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(map.GetTerrain(x, y), terrain[y][x]) << x << "," << y;
    EXPECT_EQ(map.GetUnit(1, 1), 500);
    EXPECT_EQ(map.GetUnit(4, 1), 580);
}

// A map a script draws under a symmetry is one that balance finds symmetric
// under it, the armies' images owned alike.
TEST_F(TssmapTest, BalanceFindsAScriptsSymmetricDrawingSymmetric)
{
    const struct
    {
        const char* mode;
        const char* pairs;
    } cases[] = {{"left-right", "0:2,1:4"}, {"top-bottom", "0:1,2:3"}, {"half-turn", "0:3"},
                 {"both", "0:1:2:3"},       {"both", "0:2:1:3"},       {"quarter-turn", "3:1:0:2"}};
    // Each mode with its pairs; both and quarter-turn take four armies in turn. The script places
    // tiles, a unit and a row across the map, and balance, told the same mode and pairs, must find
    // nothing asymmetric, with army 0 ending with exactly one HQ.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.pairs);
        const std::string script = std::string("resize 8 8\nfill 0\ndeleteunits\nsymmetry ") +
                                   c.mode + " " + c.pairs +
                                   "\nplace 1 1 300\nplace 2 0 312\nunit 1 2 505\nplace 2 1 351\n"
                                   "line 0 3 7 3 90\n";
        const Outcome edit =
            Tssmap({"edit", File("big.tss"), File("drawn.tss"), "--script", "-"}, script);
        ASSERT_EQ(edit.status, 0) << edit.err;
        const Outcome run = Tssmap(
            {"balance", File("drawn.tss"), "--json", "--symmetry", c.mode, "--pairs", c.pairs});
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json json = nlohmann::json::parse(run.out);
        EXPECT_EQ(json.at("symmetric"), true) << run.out;
        EXPECT_EQ(json.at("asymmetric_cells"), 0) << run.out;
        EXPECT_EQ(json.at("armies").at(0).at("hq").size(), 1u) << run.out;
    }
}

// Hands out the first bytes of a script, then fails as a broken device does.
class BrokenInput : public FileDescriptorBuffer
{
public:
    // Descriptor -1 is never read from: ReadSome is overridden, so every byte comes from first.
    explicit BrokenInput(std::string first) : FileDescriptorBuffer(-1), first(std::move(first)) {}

protected:
    // Each call hands out up to size bytes of what is left. Once nothing is left it fails with EIO
    // rather than returning 0, so the reader meets an error where end of input would be.
    ssize_t ReadSome(int, char* data, std::size_t size) override
    {
        if (first.empty()) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, first.size());
        first.copy(data, n);
        first.erase(0, n);
        return static_cast<ssize_t>(n);
    }

private:
    std::string first;
};

TEST_F(TssmapTest, AScriptCutShortByAReadErrorWritesNothing)
{
    // The second line is cut off in the middle. The first line is whole, yet nothing is written
    // and the status is 2.
    BrokenInput broken("place 3 3 300\nname Half");
    std::istream in(&broken);
    std::ostringstream out, err;
    const int status =
        RunTssmap({"edit", File("big.tss"), File("out.tss"), "--script", "-"}, in, out, err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.str(), "tssmap: the script could not be read from standard input\n");
    EXPECT_FALSE(Exists(File("out.tss")));
}

TEST_F(TssmapTest, LostOutputIsAFailure)
{
    // Every command that writes to standard output; diff's "they differ" (1) too gives way.
    Map other(3, 2);
    Silent prompt;
    ASSERT_TRUE(WriteMapFile(File("other.tss"), other, prompt));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", File("big.tss")},
          {"info", File("big.tss"), "--json"},
          {"status", File("big.tss")},
          {"status", File("big.tss"), "--json"},
          {"diff", File("big.tss"), File("other.tss")},
          {"diff", File("big.tss"), File("other.tss"), "--json"},
          {"dump", File("big.tss")},
          {"--help"},
          {"diff", "--help"}}) {
        std::istringstream in;
        std::ostream lost(nullptr); // every write fails
        std::ostringstream err;
        // A stream with no buffer sets badbit on each write, and every command, help included,
        // must report that as status 2 with the one message.
        EXPECT_EQ(RunTssmap(args, in, lost, err), 2) << testing::PrintToString(args);
        EXPECT_EQ(err.str(), "tssmap: the output could not be written\n");
    }
}

// Takes every write for a failure, as a full device does.
class FullDevice : public std::streambuf
{
protected:
    // With no put area every character reaches overflow, and returning eof fails it; the stream
    // then sets badbit, which this test turns into an exception.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(TssmapTest, WhatACommandLetsEscapeEndsItOnOneLine)
{
    // Streams that throw on failure stand in for anything a command does not catch.
    FullDevice full;
    std::ostream throwingOut(&full);
    // With badbit in the exception mask, the failure throws from inside the command itself.
    throwingOut.exceptions(std::ios::badbit);
    BrokenInput broken("place 3 3 300\n");
    std::istream throwingIn(&broken);
    throwingIn.exceptions(std::ios::badbit);
    std::istringstream noInput;
    std::ostringstream ignored;
    const struct
    {
        std::vector<std::string> args;
        std::istream& in;
        std::ostream& out;
    } cases[] = {
        {{"info", File("big.tss"), "--json"}, noInput, throwingOut},
        {{"diff", File("big.tss"), File("big.tss"), "--json"}, noInput, throwingOut},
        {{"edit", File("big.tss"), File("out.tss"), "--script", "-"}, throwingIn, ignored},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        int status = -1;
        // The run must not let the exception out: it must return 2 and print one line that begins
        // with the command's name.
        EXPECT_NO_THROW(status = RunTssmap(c.args, c.in, c.out, err));
        EXPECT_EQ(status, 2) << c.args[0];
        const std::string message = err.str();
        EXPECT_EQ(message.rfind("tssmap: " + c.args[0] + ": ", 0), 0u) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    EXPECT_FALSE(Exists(File("out.tss")));
}

TEST_F(TssmapTest, AReadErrorIsOneLineNamingTheFile)
{
    // Reading /proc/self/mem from its start fails with EIO, as a failing disk, NFS or FUSE
    // mount does.
    if (access("/proc/self/mem", R_OK) != 0)
        GTEST_SKIP() << "no /proc/self/mem to read";
    const std::string mem = "/proc/self/mem";
    // The read error is the path followed by strerror's text for EIO. Every command fails alike,
    // whether the file is the map, diff's second map or the script, and standard output stays
    // empty.
    const std::string readError = "tssmap: " + mem + ": Input/output error\n";
    const struct
    {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"info", mem}, readError},
        {{"info", mem, "--json"}, readError},
        {{"status", mem}, readError},
        {{"dump", mem}, readError},
        {{"diff", File("big.tss"), mem}, readError},
        {{"convert", mem, File("out.tss")}, readError},
        {{"render", mem, File("out.png")}, readError},
        {{"thumbnail", mem, File("out.png"), "64"}, readError},
        {{"edit", mem, File("out.tss"), "--script", "-"}, readError},
        {{"edit", File("big.tss"), File("out.tss"), "--script", mem}, readError},
    };
    for (const auto& c : cases) {
        const Outcome run = Tssmap(c.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err) << testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(Exists(File("out.tss")));
    EXPECT_FALSE(Exists(File("out.png")));
}

TEST_F(TssmapTest, UntrustedTextReachesTheTerminalEscaped)
{
    Map map(2, 2);
    map.SetName("a\x1b[2Jb\rc");
    map.SetAuthor("tab\there\x7f");
    map.SetDescription("two\nlines \x81");
    Silent prompt;
    ASSERT_TRUE(WriteMapFile(File("odd.tss"), map, prompt));
    const Outcome info = Tssmap({"info", File("odd.tss")});
    EXPECT_NE(info.out.find("name: a\\u001b[2Jb\\rc\n"
                            "author: tab\\there\\u007f\n"
                            "description: two\\nlines \\u0081\n"),
              std::string::npos)
        << info.out;

    const struct
    {
        std::vector<std::string> args;
        std::string script;
        const char* message;
    } cases[] = {
        {{"edit", File("big.tss"), File("out.tss"), "--script", "-"},
         "\x1b]0;x\x07 1\n",
         "tssmap: line 1: unknown step \"\\u001b]0;x\\u0007\"\n"},
        {{"edit", File("big.tss"), File("out.tss"), "--script", "-"},
         "place \xff\xfe 0 0\n",
         "tssmap: line 1: \"\\xff\\xfe\" is not a number"},
        {{"\x1b[31mred"}, "", "tssmap: unknown command \\u001b[31mred (see tssmap --help)\n"},
        {{"info", File("big.tss"), "--\x9b"}, "", "\\x9b"},
    };
    for (const auto& c : cases) {
        const Outcome run = Tssmap(c.args, c.script);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Bytes that are not UTF-8 show as \x escapes, and none of the raw control or invalid
        // bytes used in the cases may reach the error text.
        EXPECT_EQ(run.err.find_first_of("\x1b\x07\r\xff\x9b"), std::string::npos) << run.err;
    }
}

TEST_F(TssmapTest, AnsweredQuestionsShowOnlyWhenTheWriteWorks)
{
    // Both the tiles and the cropping question, then a folder that does not exist.
    const Outcome failed =
        Tssmap({"convert", File("big.tss"), folder + "/no/such/out.tsm", "--yes"});
    // A write that fails shows only its error line; none of the questions that --yes answered OK
    // appear.
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err, "tssmap: " + folder + "/no/such/out.tsm: No such file or directory\n");

    const Outcome done = Tssmap({"convert", File("big.tss"), File("out.tsm"), "--yes"});
    EXPECT_EQ(done.status, 0);
    // After a good write, each answered question is one line, and the one about dimensions ends
    // with [OK].
    EXPECT_EQ(std::count(done.err.begin(), done.err.end(), '\n'), 2) << done.err;
    EXPECT_NE(done.err.find("required dimensions. [OK]\n"), std::string::npos) << done.err;
}

TEST_F(TssmapTest, DiffAndDumpReadEveryFormat)
{
    Map base(30, 20);
    base.Fill(Tiles::Plain);
    base.SetUnit(2, 1, 500);
    base.SetName("Base");
    Map changed = base;
    changed.SetTerrain(4, 3, Tiles::Road, true);
    changed.SetUnit(2, 1, NoUnit);
    changed.SetName("Caf\xe9");
    Silent prompt;
    // Each format is written by the editor's code and read back by the tool, with the same
    // expected output.
    for (const std::string extension : {"tss", "tsm", "ts2", "tsr"}) {
        SCOPED_TRACE(extension);
        const std::string a = File(("a." + extension).c_str());
        const std::string b = File(("b." + extension).c_str());
        ASSERT_TRUE(WriteMapFile(a, base, prompt));
        ASSERT_TRUE(WriteMapFile(b, changed, prompt));

        const Outcome same = Tssmap({"diff", a, a});
        EXPECT_EQ(same.status, 0);
        EXPECT_EQ(same.out, "");
        const Outcome text = Tssmap({"diff", a, b});
        EXPECT_EQ(text.status, 1);
        // The arrow in a narrow literal is stored as UTF-8, as the tool prints it, and the name's
        // byte above 127 comes out as UTF-8 too. Texts are listed first, then cells.
        EXPECT_EQ(text.out, "name: \"Base\" \u2192 \"Caf\xc3\xa9\"\n"
                            "2,1 unit 500 \u2192 65535\n"
                            "4,3 terrain 0 \u2192 1\n");
        const Outcome json = Tssmap({"diff", a, b, "--json"});
        EXPECT_EQ(json.status, 1);
        EXPECT_EQ(json.out,
                  "{\"same\":false,\"size\":null,\"tileset\":null,\"texts\":[{\"text\":\"name\","
                  "\"from\":\"Base\",\"to\":\"Caf\xc3\xa9\"}],\"cells\":[{\"x\":2,\"y\":1,"
                  "\"layer\":\"unit\",\"from\":500,\"to\":65535},{\"x\":4,\"y\":3,\"layer\":"
                  "\"terrain\",\"from\":0,\"to\":1}]}\n");
        EXPECT_EQ(Tssmap({"diff", a, a, "--json"}).out,
                  "{\"same\":true,\"size\":null,\"tileset\":null,\"texts\":[],\"cells\":[]}\n");

        const Outcome dump = Tssmap({"dump", a});
        EXPECT_EQ(dump.status, 0);
        // Six header lines, then one line per row: 20 for this 30x20 map.
        EXPECT_EQ(std::count(dump.out.begin(), dump.out.end(), '\n'), 6 + 20);
        EXPECT_NE(dump.out.find("name: Base\nauthor: "), std::string::npos);
        // A cell with a unit prints terrain/unit, so (2,1) is the third value of row 1.
        EXPECT_NE(dump.out.find("\nrow 1: 0 0 0/500 0 0 "), std::string::npos) << dump.out;
        EXPECT_NE(dump.out.find("\nrow 19: 0 0 "), std::string::npos);
    }
    // Across formats the same cells compare equal; the tileset the older formats imply shows.
    EXPECT_EQ(Tssmap({"diff", File("a.tss"), File("a.tsr")}).out, "");
    // The TSR file reads back with the TSS file's tileset, while the TSM one reads back with 4
    // though 0 was written.
    EXPECT_EQ(Tssmap({"diff", File("a.tss"), File("a.tsm")}).out, "tileset: 0 \u2192 4\n");
}

TEST_F(TssmapTest, DiffOfMapsOfDifferentSizesComparesTheCommonArea)
{
    Map small(3, 2);
    small.Fill(Tiles::Plain);
    small.SetName("Caf\xe9 \"one\"");
    Silent prompt;
    ASSERT_TRUE(WriteMapFile(File("small.tss"), small, prompt));
    const Outcome run = Tssmap({"diff", File("big.tss"), File("small.tss")});
    EXPECT_EQ(run.status, 1);
    // big.tss is plain here but for the road at (3, 4) and the pipe at (5, 5), both outside.
    EXPECT_EQ(run.out, "size: 40x25 \u2192 3x2\n");
    const Outcome json = Tssmap({"diff", File("small.tss"), File("big.tss"), "--json"});
    // Sizes are given as from and to, with the first file's size first.
    EXPECT_NE(json.out.find("\"size\":{\"from\":{\"width\":3,\"height\":2},\"to\":{\"width\":40,"
                            "\"height\":25}}"),
              std::string::npos)
        << json.out;
}

TEST_F(TssmapTest, DiffAndDumpOfABrokenFileFailOnOneLine)
{
    std::ofstream(File("junk.tss"), std::ios::binary) << "not a map at all";
    // Keeping only the first 500 bytes of a good file makes one that ends too soon.
    std::ofstream(File("cut.tss"), std::ios::binary) << Contents(File("big.tss")).substr(0, 500);
    const struct
    {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"diff", File("big.tss"), File("junk.tss")},
         "tssmap: " + File("junk.tss") + ": not a map file (unknown format)\n"},
        {{"diff", File("cut.tss"), File("big.tss"), "--json"},
         "tssmap: " + File("cut.tss") + ": The file is cut short\n"},
        {{"diff", File("missing.tss"), File("big.tss")},
         "tssmap: " + File("missing.tss") + ": No such file or directory\n"},
        {{"dump", File("junk.tss")},
         "tssmap: " + File("junk.tss") + ": not a map file (unknown format)\n"},
        {{"dump", File("cut.tss")}, "tssmap: " + File("cut.tss") + ": The file is cut short\n"},
        {{"info", File("cut.tss")}, "tssmap: " + File("cut.tss") + ": The file is cut short\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Tssmap(c.args);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// Points TMPDIR, where tssmap keeps what passes through standard streams, at
// a folder of the test's for as long as it lives.
class ScratchTmpdir
{
public:
    // Makes the folder and points TMPDIR at it, keeping any old value. The destructor puts the old
    // value back, or unsets TMPDIR if there was none, and leaves the folder for TearDown to
    // remove.
    explicit ScratchTmpdir(const std::string& path) : path(path)
    {
        std::filesystem::create_directory(path);
        if (const char* old = std::getenv("TMPDIR"))
            saved = old, hadOld = true;
        setenv("TMPDIR", path.c_str(), 1);
    }
    ~ScratchTmpdir()
    {
        if (hadOld)
            setenv("TMPDIR", saved.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // True when the tool left no file in the folder it used for standard streams.
    bool Empty() const { return std::filesystem::is_empty(path); }

private:
    std::string path, saved;
    bool hadOld = false;
};

TEST_F(TssmapTest, StandardInputReadsAsTheFileDoes)
{
    ScratchTmpdir scratch(File("scratch"));
    const std::string map = File("big.tss");
    const std::string bytes = Contents(map);
    Map other(3, 2);
    Silent prompt;
    ASSERT_TRUE(WriteMapFile(File("other.tss"), other, prompt));
    const std::string otherMap = File("other.tss");
    // Each command with the file named, then with - standing for it.
    const std::vector<std::string> commands[][2] = {
        {{"info", map}, {"info", "-"}},
        {{"info", map, "--json"}, {"info", "-", "--json"}},
        {{"status", map}, {"status", "-"}},
        {{"status", map, "--json"}, {"status", "-", "--json"}},
        {{"dump", map}, {"dump", "-"}},
        {{"diff", map, otherMap}, {"diff", "-", otherMap}},
        {{"diff", otherMap, map, "--json"}, {"diff", otherMap, "-", "--json"}},
    };
    for (const auto& command : commands) {
        const Outcome file = Tssmap(command[0]);
        const Outcome stream = Tssmap(command[1], bytes);
        // The streamed run must match the named one in status and output, with nothing on standard
        // error.
        EXPECT_EQ(stream.status, file.status) << testing::PrintToString(command[1]);
        EXPECT_EQ(stream.out, file.out) << testing::PrintToString(command[1]);
        EXPECT_EQ(stream.err, "") << stream.err;
    }
    // An endless standard input is refused, not kept until memory runs out.
    class Endless : public std::streambuf
    {
    protected:
        // Refills the get area with its 4096 bytes on every call and never reports end; the first
        // byte is T and the rest are zero. The tool must give up with status 2 and one line
        // instead of reading forever.
        int_type underflow() override
        {
            setg(bytes, bytes, bytes + sizeof bytes);
            return 'T';
        }

    private:
        char bytes[4096] = {'T'};
    } endless;
    std::istream in(&endless);
    std::ostringstream out, err;
    EXPECT_EQ(RunTssmap({"info", "-"}, in, out, err), 2);
    EXPECT_EQ(out.str(), "");
    const std::string refusal = err.str();
    EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '\n'), 1) << refusal;

    // A broken map on standard input fails as a broken file does, named as what it is.
    const Outcome broken = Tssmap({"info", "-"}, "TSSMap001\n");
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err.rfind("tssmap: standard input: ", 0), 0u) << broken.err;
    // After all these runs, nothing the tool kept for standard input is left in the scratch
    // folder.
    EXPECT_TRUE(scratch.Empty());
}

TEST_F(TssmapTest, StandardOutputHoldsWhatAFileWould)
{
    ScratchTmpdir scratch(File("scratch"));
    const std::string map = File("big.tss");
    std::ofstream(File("steps")) << "place 1 1 1\nname Streamed\n";
    struct Case
    {
        std::vector<std::string> toFile; // OUT is the last argument but the options
        std::vector<std::string> toStream;
        std::string file;
    };
    // For - as the output, --to names the kind, its case ignored as TSR shows. - may be the input
    // as well, with the fixture's bytes piped in, and thumbnail needs no --to.
    const Case cases[] = {
        {{"convert", map, File("out.tss")}, {"convert", map, "-", "--to", "tss"}, "out.tss"},
        {{"convert", map, File("out.tsm"), "--yes"},
         {"convert", "-", "-", "--to", "tsm", "--yes"},
         "out.tsm"},
        {{"convert", map, File("out.ts2"), "--yes"},
         {"convert", map, "-", "--to", "ts2", "--yes"},
         "out.ts2"},
        {{"convert", map, File("out.tsr"), "--yes"},
         {"convert", map, "-", "--to", "TSR", "--yes"},
         "out.tsr"},
        {{"render", map, File("out.png"), "--half"},
         {"render", map, "-", "--half", "--to", "png"},
         "out.png"},
        {{"render", map, File("out.bmp")}, {"render", "-", "-", "--to", "bmp"}, "out.bmp"},
        {{"thumbnail", map, File("thumb"), "64"}, {"thumbnail", map, "-", "64"}, "thumb"},
        {{"edit", map, File("edited.tss"), "--script", File("steps")},
         {"edit", "-", "-", "--script", File("steps"), "--to", "tss"},
         "edited.tss"},
    };
    const std::string bytes = Contents(map);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.toStream));
        const Outcome file = Tssmap(c.toFile);
        ASSERT_EQ(file.status, 0) << file.err;
        const Outcome stream = Tssmap(c.toStream, bytes);
        EXPECT_EQ(stream.status, 0) << stream.err;
        // The same questions, naming standard output where they named the file.
        std::string fileErr = file.err;
        const std::string named = File(c.file.c_str());
        // Each mention of the output path in the file run's messages becomes standard output, and
        // the two error texts must then be equal.
        for (std::size_t at = 0; (at = fileErr.find(named, at)) != std::string::npos;)
            fileErr.replace(at, named.size(), "standard output");
        EXPECT_EQ(stream.err, fileErr);
        EXPECT_FALSE(stream.out.empty());
        EXPECT_TRUE(stream.out == Contents(File(c.file.c_str())));
    }
    // Nothing is left behind, and no file is named -.
    EXPECT_TRUE(scratch.Empty());
    EXPECT_FALSE(Exists("-"));

    // A question answered Cancel writes nothing to standard output either.
    const Outcome cancelled = Tssmap({"convert", map, "-", "--to", "tsm"});
    EXPECT_EQ(cancelled.status, 1);
    EXPECT_EQ(cancelled.out, "");
    EXPECT_TRUE(scratch.Empty());
}

TEST_F(TssmapTest, StandardStreamsAreRefusedWhereTheyCannotWork)
{
    const std::string map = File("big.tss");
    const std::string tmx = "<?xml version=\"1.0\"?>\n<map/>\n";
    struct Case
    {
        std::vector<std::string> args;
        std::string input;
    };
    const Case cases[] = {
        // The kind of standard output has no extension to come from.
        {{"convert", map, "-"}, ""},
        {{"render", map, "-"}, ""},
        {{"edit", map, "-", "--script", File("steps")}, ""},
        // A TMX map is a set of files.
        {{"convert", map, "-", "--to", "tmx"}, ""},
        {{"convert", map, "/dev/null", "--to", "tmx"}, ""},
        // ... and its tilesets are files beside it.
        {{"info", "-"}, tmx},
        {{"convert", "-", File("out.tss")}, "<map version=\"1.10\"/>"},
        // Standard input read twice.
        {{"diff", "-", "-"}, Contents(map)},
        {{"edit", "-", File("out.tss"), "--script", "-"}, Contents(map)},
        // A regular file's kind is its extension's.
        {{"convert", map, File("out.tss"), "--to", "tsm"}, ""},
    };
    for (const Case& c : cases) {
        const Outcome run = Tssmap(c.args, c.input);
        EXPECT_EQ(run.status, 1) << testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "") << testing::PrintToString(c.args);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Every case is refused before writing: no out.tss exists, and - was never taken for a file
    // name.
    EXPECT_FALSE(Exists(File("out.tss")));
    EXPECT_FALSE(Exists("-"));
}

TEST_F(TssmapTest, EveryCommandReadsATmxMap)
{
    const std::string map = File("big.tss");
    ASSERT_EQ(Tssmap({"convert", map, File("isle.tmx")}).status, 0);
    const std::string xml = Contents(File("isle.tmx"));
    ASSERT_EQ(xml.rfind("<?xml", 0), 0u);
    // The same map found by its content: without the extension, and without the declaration.
    std::ofstream(File("isle"), std::ios::binary) << xml;
    // Starting at <map drops the XML declaration, so the format must be found from the content.
    std::ofstream(File("isle.xml"), std::ios::binary) << xml.substr(xml.find("<map"));
    // Replaces the first match only. The TMX outputs must equal the TSS ones except for the format
    // name, once in the text and once in the JSON.
    const auto AsTmx = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    for (const char* name : {"isle.tmx", "isle", "isle.xml"}) {
        SCOPED_TRACE(name);
        const std::string tmx = File(name);
        const std::vector<std::string> commands[][2] = {
            {{"info", map}, {"info", tmx}},
            {{"info", map, "--json"}, {"info", tmx, "--json"}},
            {{"status", map, "--json"}, {"status", tmx, "--json"}},
            {{"dump", map}, {"dump", tmx}},
            {{"diff", map, map}, {"diff", map, tmx}},
        };
        for (const auto& command : commands) {
            const Outcome tss = Tssmap(command[0]);
            const Outcome read = Tssmap(command[1]);
            EXPECT_EQ(read.status, 0) << read.err;
            EXPECT_EQ(read.out, AsTmx(AsTmx(tss.out, "format: TSS", "format: TMX"),
                                      "\"format\":\"TSS\"", "\"format\":\"TMX\""))
                << command[1][0];
        }
        ASSERT_EQ(Tssmap({"render", tmx, File("tmx.png")}).status, 0);
        ASSERT_EQ(Tssmap({"thumbnail", tmx, File("tmx-thumb.png"), "64"}).status, 0);
        std::ofstream(File("steps")) << "place 1 1 1\n";
        ASSERT_EQ(Tssmap({"edit", tmx, File("edited.tss"), "--script", File("steps")}).status, 0);
    }
    ASSERT_EQ(Tssmap({"render", map, File("tss.png")}).status, 0);
    // The rendering from the TSS file and from the last TMX copy must be byte-identical.
    EXPECT_TRUE(Contents(File("tmx.png")) == Contents(File("tss.png")));
    // A broken TMX map fails on one line naming it, in every command.
    std::ofstream(File("broken.tmx")) << "<map";
    for (const char* command : {"info", "status", "dump"}) {
        const Outcome broken = Tssmap({command, File("broken.tmx")});
        EXPECT_EQ(broken.status, 2) << command;
        EXPECT_EQ(broken.err.rfind("tssmap: " + File("broken.tmx") + ": ", 0), 0u) << broken.err;
    }
}

TEST_F(TssmapTest, InfoJsonIsTheTextItAlwaysWas)
{
    Map map(2, 2);
    map.Fill(Tiles::Plain);
    map.SetTerrain(1, 0, Tiles::Road, true);
    map.SetUnit(0, 1, 500);
    map.SetAuthor("A\x01"
                  "b");
    Silent prompt;
    ASSERT_TRUE(WriteMapFile(File("tiny.tss"), map, prompt));
    EXPECT_EQ(Tssmap({"info", File("tiny.tss"), "--json"}).out,
              "{\"format\":\"TSS\",\"width\":2,\"height\":2,\"tileset\":0,\"name\":"
              "\"[untitled]\",\"author\":\"A\\u0001b\",\"description\":\"\",\"terrain\":"
              "[[0,0],[1,0]],\"display\":[[0,0],[1,0]],\"units\":[[65535,500],[65535,65535]]}\n");
}

// In a batch run the one line is all there is: each failure, inputs and outputs
// alike, says which file and why, and leaves nothing behind.
TEST_F(TssmapTest, EveryFailureNamesTheFileAndTheReason)
{
    std::ofstream(File("junk.tss"), std::ios::binary) << "not a map at all";
    std::ofstream(File("plain"), std::ios::binary) << "a file, not a folder";
    std::ofstream(File("steps.txt")) << "place 3 3 1\n";
    std::filesystem::create_directory(File("dir"));
    const std::string missing = File("missing.tss"), junk = File("junk.tss"), dir = File("dir");
    const std::string noFolder = folder + "/no/out", inFile = File("plain") + "/out";
    const std::string noSuchFile = ": No such file or directory\n";
    const std::string notAMap = ": not a map file (unknown format)\n";
    const std::string isADirectory = ": Is a directory\n";
    const std::string big = File("big.tss"), steps = File("steps.txt");
    const struct
    {
        std::vector<std::string> args;
        std::string err; // after "tssmap: "
    } cases[] = {
        // The map read.
        {{"info", missing}, missing + noSuchFile},
        {{"info", dir, "--json"}, dir + isADirectory},
        {{"status", junk}, junk + notAMap},
        {{"dump", dir}, dir + isADirectory},
        {{"diff", big, missing, "--json"}, missing + noSuchFile},
        {{"convert", junk, File("out.tss")}, junk + notAMap},
        {{"render", missing, File("out.png")}, missing + noSuchFile},
        {{"thumbnail", dir, File("out.png"), "64"}, dir + isADirectory},
        {{"edit", junk, File("out.tss"), "--script", steps}, junk + notAMap},
        // The script.
        {{"edit", big, File("out.tss"), "--script", missing}, missing + noSuchFile},
        {{"edit", big, File("out.tss"), "--script", dir}, dir + isADirectory},
        // The file written: a folder that is not there, a file where a folder should be, a folder
        // where the file should be. A TMX map fails on the first of its files.
        {{"convert", big, noFolder + ".tsr", "--yes"}, noFolder + ".tsr" + noSuchFile},
        {{"convert", big, inFile + ".tss"}, inFile + ".tss: Not a directory\n"},
        {{"convert", big, noFolder + ".tmx"}, noFolder + "-terrain.png" + noSuchFile},
        {{"edit", big, noFolder + ".tss", "--script", steps}, noFolder + ".tss" + noSuchFile},
        {{"render", big, noFolder + ".png"}, noFolder + ".png" + noSuchFile},
        {{"render", big, noFolder + ".bmp", "--half"}, noFolder + ".bmp" + noSuchFile},
        {{"thumbnail", big, noFolder + ".png", "64"}, noFolder + ".png" + noSuchFile},
        {{"thumbnail", big, dir, "64"}, dir + isADirectory},
    };
    // A TMX output writes a companion picture beside it first, its name ending in -terrain.png,
    // and the error names that file.
    for (const auto& c : cases) {
        const Outcome run = Tssmap(c.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(run.err, "tssmap: " + c.err) << testing::PrintToString(c.args);
    }
    // A refusal or a question answered Cancel names the file it is about too.
    const Outcome cancelled = Tssmap({"convert", big, File("out.ts2")});
    EXPECT_EQ(cancelled.status, 1);
    EXPECT_EQ(cancelled.err.rfind("tssmap: " + File("out.ts2") + ": ", 0), 0u) << cancelled.err;
    // A script's refusal names the output file, as a cancelled question does.
    const Outcome refused =
        Tssmap({"edit", big, File("out.tss"), "--script", "-"}, "resize 300 10\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("tssmap: " + File("out.tss") + ": ", 0), 0u) << refused.err;

    EXPECT_FALSE(Exists(File("out.tss")));
    EXPECT_FALSE(Exists(File("out.ts2")));
    EXPECT_FALSE(Exists(File("out.png")));
    // The thumbnail aimed at dir wrote nothing inside it.
    EXPECT_TRUE(std::filesystem::is_empty(File("dir")));
}

// An output whose extension names no kind this program writes is refused before
// anything is read, never written as the default kind; case is ignored.
TEST_F(TssmapTest, AnUnknownOutputExtensionIsRefused)
{
    const std::string big = File("big.tss");
    std::ofstream(File("steps.txt")) << "place 3 3 1\n";
    const std::string maps = " (known: tss, tsm, ts2, tsr, tmx)\n";
    const std::string pictures = " (known: png, bmp, jpg, xpm, ico)\n";
    // The .bak case also has a missing input, and its message is still about the extension. A file
    // named only .tsm counts as having no known extension, and edit cannot write TMX.
    const struct
    {
        std::vector<std::string> args;
        std::string known; // empty: written
    } cases[] = {
        {{"convert", big, File("out.xyz")}, maps},
        {{"convert", big, File("out.png")}, maps},
        {{"convert", big, File("out")}, maps},
        {{"convert", big, File(".tsm")}, maps},
        {{"convert", File("missing.tss"), File("out.tss.bak")}, maps},
        {{"edit", big, File("out.tmx"), "--script", File("steps.txt")},
         " (known: tss, tsm, ts2, tsr)\n"},
        {{"edit", big, File("out.txt"), "--script", File("steps.txt")},
         " (known: tss, tsm, ts2, tsr)\n"},
        {{"render", big, File("out.gif")}, pictures},
        {{"render", big, File("out.jpeg")}, pictures},
        {{"render", big, File("out.tss")}, pictures},
        {{"render", big, File("out")}, pictures},
        {{"convert", big, File("OUT.TSR"), "--yes"}, ""},
        {{"convert", big, File("out.Tmx")}, ""},
        {{"edit", big, File("OUT.TS2"), "--script", File("steps.txt"), "--yes"}, ""},
        {{"render", big, File("OUT.BMP")}, ""},
        {{"render", big, File("out.png")}, ""},
    };
    for (const auto& c : cases) {
        const std::string& out = c.args[2];
        const Outcome run = Tssmap(c.args);
        if (c.known.empty()) {
            EXPECT_EQ(run.status, 0) << out << "\n" << run.err;
            EXPECT_TRUE(Exists(out)) << out;
            continue;
        }
        EXPECT_EQ(run.status, 2) << out;
        EXPECT_EQ(run.err, "tssmap: " + out + ": unknown output extension" + c.known);
        EXPECT_FALSE(Exists(out)) << out;
    }
}

// The number of characters (UTF-8 code points) on the longest line.
std::size_t WidestLine(const std::string& text)
{
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character counts
    // once; the last line counts even with no newline after it.
    std::size_t widest = 0, width = 0;
    for (const char c : text) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return std::max(widest, width);
}

TEST_F(TssmapTest, HelpAndVersion)
{
    const std::vector<std::string> commands = {"",     "info", "convert", "render",    "status",
                                               "edit", "diff", "dump",    "thumbnail", "balance"};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        std::vector<std::string> args;
        if (!command.empty())
            args.push_back(command);
        // -h and --help anywhere after the command, even among operands.
        args.push_back("--help");
        const Outcome help = Tssmap(args);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "");
        // Every help text fits within 80 columns.
        EXPECT_LE(WidestLine(help.out), 80u) << help.out;
        args.back() = "-h";
        EXPECT_EQ(Tssmap(args).out, help.out);
        if (!command.empty()) {
            // A file operand before --help still gives the same help, with status 0.
            args.insert(args.end() - 1, File("big.tss"));
            const Outcome late = Tssmap(args);
            EXPECT_EQ(late.status, 0);
            EXPECT_EQ(late.out, help.out);
        }
    }
    // The overview names each command and ends with where to report bugs.
    const std::string overview = Tssmap({"--help"}).out;
    for (const std::string& command : commands) {
        if (!command.empty()) {
            EXPECT_NE(overview.find("\n  " + command + " "), std::string::npos) << command;
        }
    }
    const std::size_t report = overview.rfind("\nReport bugs to ");
    ASSERT_NE(report, std::string::npos) << overview;
    // From the report line on there are exactly two newlines, one ending that line and one ending
    // the home page line, so those two are the last lines.
    EXPECT_EQ(std::count(overview.begin() + report + 1, overview.end(), '\n'), 2) << overview;
    EXPECT_NE(overview.find("\nHome page: <https://", report), std::string::npos) << overview;

    const Outcome version = Tssmap({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    // tssmap, a space, and a dotted version of two or more numbers.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("tssmap [0-9]+(\\.[0-9]+)+\n")))
        << version.out;
    // An unknown option is still refused, naming where to look.
    const Outcome unknown = Tssmap({"--verison"});
    EXPECT_EQ(unknown.status, 1);
    // A misspelt option is taken for a command and refused with status 1.
    EXPECT_EQ(unknown.err, "tssmap: unknown command --verison (see tssmap --help)\n");
}

} // namespace
