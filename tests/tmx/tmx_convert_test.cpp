// tssmap convert to and from TMX, and the TMX files it refuses.
#include "core/formats/scratch_folder.h"
#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "tmx/tmx_reader.h"
#include "tssmap.h"

#include "tests/tmx/tmx_encodings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace {

// Exit status and captured standard output and error of one in-process tssmap run.
struct Outcome
{
    int status;
    std::string out, err;
};

// Runs the command line in-process with an empty standard input, so each test sees exactly what a
// user's terminal would.
Outcome Tssmap(const std::vector<std::string>& args)
{
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunTssmap(args, in, out, err);
    return {status, out.str(), err.str()};
}

// Replaces only the first match. A missing pattern fails the test but still returns the text
// unchanged, so a case whose edit did not apply is reported instead of quietly testing the
// unedited file.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "no " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Answers OK and swallows errors, so WriteMapFile in SetUp never waits for a person.
class Silent : public UserPrompt
{
public:
    void ShowError(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
};

// Each search resumes after the text just inserted, so a replacement that contains the pattern is
// not matched again and cannot loop.
std::string ReplacedAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Before each test, SetUp resets the configuration, writes a small TSS map and converts it to TMX.
// tmx and terrain keep the bytes of that map and its terrain tileset, which the tests edit into
// the variants they feed back to convert.
class TmxConvert : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resets the shared configuration so settings left by an earlier test cannot change what
        // is written.
        TheEditorConfig() = EditorConfig{};
        // A 3 x 2 map: a road, a City and a unit on the Plain.
        Map map(3, 2);
        map.Fill(Tiles::Plain);
        map.SetTerrain(0, 0, Tiles::Road, false);
        map.SetTerrain(2, 1, 301, false);
        map.SetUnit(1, 1, 500);
        map.SetName("Small");
        map.SetTileset(2);
        Silent prompt;
        ASSERT_TRUE(WriteMapFile(folder / "small.tss", map, prompt));
        // convert writes small-terrain.tsx beside small.tmx, and SetUp reads it back into terrain.
        const Outcome written = Tssmap({"convert", folder / "small.tss", folder / "small.tmx"});
        ASSERT_EQ(written.status, 0) << written.err;
        tmx = ReadBytesOf(folder / "small.tmx");
        terrain = ReadBytesOf(folder / "small-terrain.tsx");
    }

    // The map with the terrain layer's data element replaced.
    std::string WithTerrainData(const std::string& element) const
    {
        const std::size_t start = tmx.find("<data");
        const std::size_t end = tmx.find("</data>", start) + 7;
        return tmx.substr(0, start) + element + tmx.substr(end);
    }

    ScratchFolder folder;
    std::string tmx, terrain;
};

TEST_F(TmxConvert, BothWaysThroughTheCommandLine)
{
    // TMX back to TSS must reproduce the original file byte for byte.
    const Outcome back = Tssmap({"convert", folder / "small.tmx", folder / "back.tss"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(ReadBytesOf(folder / "back.tss"), ReadBytesOf(folder / "small.tss"));
    // TMX to TMX: the same map, naming its own tilesets.
    EXPECT_EQ(Tssmap({"convert", folder / "small.tmx", folder / "again.tmx"}).status, 0);
    // The only expected difference is the "small-" prefix of the tileset files, which follow the
    // output file's name.
    EXPECT_EQ(ReadBytesOf(folder / "again.tmx"), ReplacedAll(tmx, "small-", "again-"));
    const Outcome help = Tssmap({"convert", "--help"});
    EXPECT_NE(help.out.find("tmx"), std::string::npos);
}

// Each broken file is refused with one line and exit status 2, and nothing
// is written.
TEST_F(TmxConvert, RefusesBrokenFilesWithOneLineAndWritesNothing)
{
    // Builds base64 layer data of the given number of cells at four bytes each. pack deflates the
    // bytes first, with a gzip wrapper when gzip is set, so a bare, uncompressed payload can be
    // labelled as compressed.
    const auto base64Cells = [](std::size_t cells, bool pack, bool gzip) {
        std::string bytes;
        for (std::size_t i = 0; i < cells; ++i)
            bytes += std::string("\x01\0\0\0", 4);
        return Base64(pack ? Deflate(bytes, gzip) : bytes);
    };
    // The CSV data tag as convert writes it. Cases that edit the first cell rely on "\n2,"
    // following it.
    const std::string terrainData = "<data encoding=\"csv\">";
    const auto data = [&](const std::string& attributes, const std::string& content) {
        return WithTerrainData("<data " + attributes + ">" + content + "</data>");
    };
    // The terrain layer's opening tag, so one case can change the layer's width without touching
    // the map's own width attribute.
    const std::string terrainLayer = "<layer id=\"1\" name=\"terrain\" width=\"3\" height=\"2\">";
    // Each case pairs a map text and a terrain tileset text with a fragment that the single error
    // line must contain. The base64 cases build 5, 6 or 7 cells against the map's 6, or label
    // uncompressed bytes as zlib.
    const struct
    {
        const char* name;
        std::string map;
        std::string terrainTileset;
        const char* says;
    } cases[] = {
        {"broken XML", tmx.substr(0, tmx.size() / 2), terrain, "not well-formed XML"},
        {"no map", terrain, terrain, "holds no TMX map"},
        {"width 0", Replaced(tmx, "width=\"3\"", "width=\"0\""), terrain, "size"},
        {"above the limit", Replaced(tmx, "height=\"2\"", "height=\"10001\""), terrain, "size"},
        {"infinite", Replaced(tmx, "infinite=\"0\"", "infinite=\"1\""), terrain, "infinite"},
        {"tileset look 6", Replaced(tmx, "type=\"int\" value=\"2\"", "type=\"int\" value=\"6\""),
         terrain, "tileset property"},
        {"no tileset look", Replaced(tmx, "name=\"tileset\"", "name=\"look\""), terrain,
         "tileset property"},
        {"unknown tileset", Replaced(tmx, "small-terrain.tsx", "foreign.tsx"), terrain,
         "unknown tileset"},
        {"tileset file missing", Replaced(tmx, "small-terrain.tsx", "gone.tsx"), terrain,
         "cannot be read"},
        {"tileset is a device", Replaced(tmx, "small-terrain.tsx", "/dev/zero"), terrain,
         "cannot be read (not a regular file)"},
        {"tileset gives a read error", Replaced(tmx, "small-terrain.tsx", "/proc/self/mem"),
         terrain, "/proc/self/mem cannot be read (Input/output error)"},
        {"tileset refuses to be read", Replaced(tmx, "small-terrain.tsx", "/proc/self/pagemap"),
         terrain, "/proc/self/pagemap cannot be read ("},
        {"tileset above its cap", Replaced(tmx, "small-terrain.tsx", "huge.tsx"), terrain,
         "huge.tsx cannot be read (larger than 64 MiB)"},
        {"a tile without its number", tmx,
         Replaced(terrain, "<property name=\"tile\" type=\"int\" value=\"1\" />", ""),
         "tile 1 of small-terrain.tsx, which has no tile number"},
        {"no terrain layer", Replaced(tmx, "name=\"terrain\"", "name=\"ground\""), terrain,
         "no layer named terrain"},
        {"two terrain layers", Replaced(tmx, "name=\"units\"", "name=\"terrain\""), terrain,
         "two layers named terrain"},
        {"layer of another size",
         Replaced(tmx, terrainLayer, Replaced(terrainLayer, "width=\"3\"", "width=\"2\"")), terrain,
         "not the size of the map"},
        {"an empty terrain cell", Replaced(tmx, terrainData + "\n2,", terrainData + "\n0,"),
         terrain, "(0, 0) of the terrain layer is empty"},
        {"a unit as terrain", Replaced(tmx, terrainData + "\n2,", terrainData + "\n906,"), terrain,
         "tile 501, which is not terrain"},
        {"too few cells", Replaced(tmx, terrainData + "\n2,", terrainData + "\n"), terrain,
         "does not hold its 6 cells"},
        {"not a number", Replaced(tmx, terrainData + "\n2,", terrainData + "\nx,"), terrain,
         "does not hold its 6 cells"},
        {"too many cells", Replaced(tmx, terrainData + "\n2,", terrainData + "\n2,2,"), terrain,
         "does not hold its 6 cells"},
        {"a number beyond 32 bits",
         Replaced(tmx, terrainData + "\n2,", terrainData + "\n4294967298,"), terrain,
         "does not hold its 6 cells"},
        {"not base64", Replaced(tmx, terrainData, "<data encoding=\"base64\">"), terrain,
         "not base64"},
        {"zlib that does not inflate",
         data("encoding=\"base64\" compression=\"zlib\"", base64Cells(6, false, false)), terrain,
         "does not inflate"},
        {"gzip of too many cells",
         data("encoding=\"base64\" compression=\"gzip\"", base64Cells(7, true, true)), terrain,
         "does not inflate"},
        {"base64 of too few cells", data("encoding=\"base64\"", base64Cells(5, false, false)),
         terrain, "does not hold its 6 cells"},
        {"zstd", Replaced(tmx, terrainData, "<data encoding=\"base64\" compression=\"zstd\">"),
         terrain, "zstd"},
        {"XML cells", Replaced(tmx, terrainData, "<data>"), terrain, "neither CSV nor base64"},
        {"a name Windows-1252 cannot hold",
         Replaced(tmx, "value=\"Small\"", "value=\"\xe5\xb0\x8f\""), terrain, "Windows-1252"},
    };
    // A well-formed tileset that convert does not count among its own, for the "unknown tileset"
    // case.
    WriteBytes(folder / "foreign.tsx",
               "<tileset name=\"foreign\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"400\" "
               "columns=\"20\"><image source=\"foreign.png\"/></tileset>");
    WriteBytes(folder / "huge.tsx", "");
    // Resizing one byte past the cap makes a sparse file, so the size limit is hit without writing
    // 64 MiB.
    std::filesystem::resize_file(folder / "huge.tsx", MaxTmxTilesetFileSize + 1); // sparse
    const std::string output = folder / "out.tss";
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        // Writing into the same folder lets the tileset paths in the TMX text resolve to
        // small-terrain.tsx. That file is rewritten for every case, which restores it after a case
        // that broke it.
        WriteBytes(folder / "broken.tmx", broken.map); // beside the tilesets of small.tmx
        WriteBytes(folder / "small-terrain.tsx", broken.terrainTileset);
        // Both a TSS and a TMX output must be refused the same way.
        for (const std::string& out : {output, folder / "out.tmx"}) {
            const Outcome refused = Tssmap({"convert", folder / "broken.tmx", out});
            EXPECT_EQ(refused.status, 2);
            EXPECT_NE(refused.err.find(broken.says), std::string::npos) << refused.err;
            // The only newline is the last character, so the error is exactly one line; an error
            // with no newline fails too, since npos never equals size - 1.
            EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err;
            // A refused conversion leaves no output behind, not even a partial file.
            EXPECT_FALSE(Exists(out));
        }
    }
}

// A map file that cannot be read is refused with the reason, whatever the
// kind of failure; a read error is no exception that ends the program.
TEST_F(TmxConvert, AMapFileThatCannotBeReadIsRefusedWithItsReason)
{
    const std::string link = folder / "mem.tmx", fifo = folder / "fifo.tmx",
                      directory = folder / "folder.tmx", huge = folder / "huge.tmx";
    // Reading /proc/self/mem through the link fails with an I/O error, so the read error has to
    // become a refusal rather than an exception.
    std::filesystem::create_symlink("/proc/self/mem", link);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(directory);
    WriteBytes(huge, "");
    // A sparse file just past the map-file cap trips the size check without real data.
    std::filesystem::resize_file(huge, MaxTmxMapFileSize + 1); // sparse
    const struct
    {
        std::string file;
        const char* reason;
    } cases[] = {
        {link, "Input/output error"},      {fifo, "not a regular file"},
        {directory, "not a regular file"}, {folder / "gone.tmx", "No such file or directory"},
        {huge, "larger than 4 GiB"},
    };
    for (const auto& unreadable : cases) {
        SCOPED_TRACE(unreadable.file);
        const Outcome refused = Tssmap({"convert", unreadable.file, folder / "out.tss"});
        EXPECT_EQ(refused.status, 2);
        // The whole message is fixed: program name, file name, then "cannot read" with the reason
        // in parentheses.
        EXPECT_EQ(refused.err, "tssmap: " + unreadable.file + ": cannot read " + unreadable.file +
                                   " (" + unreadable.reason + ")\n");
        EXPECT_FALSE(Exists(folder / "out.tss"));
    }
}

// convert refuses a map that its output cannot hold as writing it would, but
// before reading the cells: a huge map with next to no data gets the TSS
// refusal (status 1), not a complaint about its data. A format that crops, or
// TMX, takes any size, so there the data is read and found short. An output of
// no known kind is refused before the map is read at all.
TEST_F(TmxConvert, AMapTooLargeForTheOutputIsRefusedBeforeItsCells)
{
    // The first call checks that the map's size attribute is present. ReplacedAll then enlarges
    // every layer to match, leaving only the short data (6 cells of 100000000) as a fault.
    std::string huge =
        Replaced(tmx, "width=\"3\" height=\"2\"", "width=\"10000\" height=\"10000\"");
    huge = ReplacedAll(huge, "width=\"3\" height=\"2\"", "width=\"10000\" height=\"10000\"");
    WriteBytes(folder / "huge.tmx", huge);
    // The TSS size refusal is compared in full with status 1. The other outputs get status 2 and
    // are matched by fragment.
    const std::string tssRefusal = "tssmap: The map dimensions are larger than 255x255, the "
                                   "largest size a TSS map can hold. The map has not been saved.\n";
    const struct
    {
        const char* out;
        int status;
        std::string err;
    } cases[] = {
        {"out.tss", 1, tssRefusal},
        {"out.map", 2, "out.map: unknown output extension"},
        {"out.tsm", 2, "does not hold its 100000000 cells"},
        {"out.tmx", 2, "does not hold its 100000000 cells"},
    };
    for (const auto& output : cases) {
        SCOPED_TRACE(output.out);
        const Outcome refused = Tssmap({"convert", folder / "huge.tmx", folder / output.out});
        EXPECT_EQ(refused.status, output.status);
        if (output.status == 1)
            EXPECT_EQ(refused.err, output.err);
        else
            EXPECT_NE(refused.err.find(output.err), std::string::npos) << refused.err;
        // Whichever refusal applies, the output file is never created.
        EXPECT_FALSE(Exists(folder / output.out));
    }
}

// Names from the file and the file's own name reach the terminal printable:
// C0 and C1 controls and bytes that are not UTF-8 as escapes.
TEST_F(TmxConvert, RefusalsShowNamesFromTheFilePrintable)
{
    // shown is the form hostile must take in messages: every control byte and every byte that is
    // not UTF-8 as an escape, with printable text kept.
    const std::string hostile = "a\xc2\x9b\x1b[2J\x9b\x07";
    const std::string shown = "a\\u009b\\u001b[2J\\x9b\\u0007";
    // The hostile name appears as a tileset source, as the data encoding, and as the map file's
    // own name, which does not exist and so is refused as unreadable.
    WriteBytes(folder / "source.tmx", Replaced(tmx, "small-terrain.tsx", hostile + ".tsx"));
    WriteBytes(folder / "encoding.tmx",
               Replaced(tmx, "<data encoding=\"csv\">", "<data encoding=\"" + hostile + "\">"));
    const struct
    {
        std::string file;
        std::string says;
    } cases[] = {
        {folder / "source.tmx", "the tileset " + shown + ".tsx cannot be read"},
        {folder / "encoding.tmx", "neither CSV nor base64 (" + shown + ")"},
        {folder / (hostile + ".tmx"), "cannot read " + folder / (shown + ".tmx")},
    };
    for (const auto& named : cases) {
        const Outcome refused = Tssmap({"convert", named.file, folder / "out.tss"});
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find(named.says), std::string::npos) << refused.err;
        // None of the raw escape or bell bytes may reach standard error.
        EXPECT_EQ(refused.err.find_first_of("\x1b\x07\x9b"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err;
    }
}

} // namespace
