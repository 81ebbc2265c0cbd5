/*
 * Tests reading and writing map files in four formats, each told apart by a 10-byte magic: TSS
 * with its own width, height and tileset bytes, and the older TSM, TS2 and TSR, which are fixed at
 * 30x20, TSR alone adding a tileset byte. Helpers build files byte by byte in little-endian order,
 * with the terrain layer and then the unit layer column by column. Every read in the fixture goes
 * through ReadFile, which also checks that a summary of the same file agrees with the full read.
 * RecordingPrompt records each message and supplies answers to questions, so the tests can check
 * results, messages, whether the map changed and whether old files were kept on refusal or
 * failure.
 */
#include "formats/map_file.h"

#include "core/formats/failing_writer.h"
#include "core/formats/map_round_trip.h"
#include "core/formats/recording_prompt.h"
#include "core/formats/same_map.h"
#include "core/formats/scratch_folder.h"
#include "formats/safe_file_writer.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using Cells = std::map<std::pair<int, int>, int>;
using Calls = std::vector<std::string>;

// Each magic is ten bytes ending in a NUL, which the length-taking string constructor keeps; the
// TSM magic has a space where the others have a letter.
const std::string TssMagic("TSSMap001\0", 10);
const std::string TsmMagic("TSMap 001\0", 10);
const std::string Ts2Magic("TS2Map001\0", 10);
const std::string TsrMagic("TSRMap001\0", 10);

// Low byte first: 500 gives bytes 0xF4 and 0x01.
std::string U16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string U32(std::uint32_t value)
{
    // The low 16 bits come first, so the value is little-endian over four bytes.
    return U16(static_cast<int>(value & 0xFFFF)) + U16(static_cast<int>(value >> 16));
}

std::string Text(const std::string& text)
{
    // A text is a 32-bit length followed by its raw bytes, with no terminator.
    return U32(static_cast<std::uint32_t>(text.size())) + text;
}

std::string Texts(const std::string& name, const std::string& author, const std::string& text)
{
    return Text(name) + Text(author) + Text(text);
}

// Both layers, column by column; cells not listed are Plain and NoUnit.
std::string Layers(int width, int height, const Cells& terrain, const Cells& units)
{
    // The cell at (x, y) lands at index x * height + y of its layer; missing terrain is written as
    // 0 and a missing unit as 0xFFFF.
    std::string out;
    for (const Cells* layer : {&terrain, &units}) {
        const int empty = layer == &terrain ? 0 : 0xFFFF;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const auto found = layer->find({x, y});
                out += U16(found == layer->end() ? empty : found->second);
            }
        }
    }
    return out;
}

std::string TssFile(int width, int height, int tileset, const Cells& terrain = {},
                    const Cells& units = {})
{
    // Width, height and tileset are one byte each, so a side of 256 cannot be written in a TSS
    // header.
    return TssMagic + static_cast<char>(width) + static_cast<char>(height) +
           static_cast<char>(tileset) + Layers(width, height, terrain, units);
}

// magic is one of the older magics; TSR files get tileset byte tsrByte.
std::string OldFile(const std::string& magic, const Cells& terrain = {}, const Cells& units = {},
                    int tsrByte = 1)
{
    // The older formats have no size bytes; only TSR puts a tileset byte after the magic, which
    // makes its header 11 bytes instead of 10.
    const std::string header = magic == TsrMagic ? std::string(1, static_cast<char>(tsrByte)) : "";
    return magic + header + Layers(30, 20, terrain, units);
}

// A map whose every cell is Plain: its terrain writes the same in every format.
Map PlainMap(int width, int height)
{
    Map map(width, height);
    map.Fill(Tiles::Plain);
    // Fill marks the map modified; clearing the flag makes the map look freshly loaded.
    map.SetModified(false);
    return map;
}

const char* const OldContent = "the old file";

class MapFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        TheEditorConfig().defaultAuthor = "Default Author";
    }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }

    int Read(const std::string& bytes, Map& map)
    {
        // The bytes go through a real file, so every read in these tests takes the same path as
        // opening a file.
        WriteBytes(folder / "in.map", bytes);
        return ReadFile(folder / "in.map", map);
    }

    // Reads the file into map and, as every read in these tests does, into a
    // summary too, which must tell the same.
    int ReadFile(const std::string& path, Map& map)
    {
        // Only the messages this read produced are handed to the summary check, by slicing from
        // the count taken before it.
        const std::size_t callsBefore = prompt.calls.size();
        MapFormat format = MapFormat::Unidentified;
        const int result = ReadMapFile(path, map, prompt, format);
        EXPECT_EQ(CheckSummaryAgrees(path, result,
                                     Calls(prompt.calls.begin() + callsBefore, prompt.calls.end()),
                                     map, format),
                  "");
        return result;
    }

    Map ReadOk(const std::string& bytes)
    {
        Map map(1, 1);
        // ReadOk expects no message at all since the last clear, so callers clear prompt.calls
        // first.
        EXPECT_EQ(Read(bytes, map), 0);
        EXPECT_EQ(prompt.calls, Calls{});
        return map;
    }

    ScratchFolder folder;
    RecordingPrompt prompt;
};

// ---------------------------------------------------------------- reading

TEST_F(MapFileTest, ReadResultsAndMessages)
{
    const std::string tss = TssFile(2, 3, 0) + Texts("n", "a", "d");
    const std::string tsm = OldFile(TsmMagic);
    // Offsets for the 2x3 TSS file: 13 header bytes, then 12 terrain and 12 unit bytes; cutting at
    // 13 + 5 stops inside the terrain, and 13 + 24 - 1 stops one byte short of the units.
    const struct
    {
        const char* what;
        std::string bytes;
        int result;
        std::string message;
    } cases[] = {
        {"a TSS file", tss, 0, ""},
        {"a TSM file", tsm, 0, ""},
        {"a TS2 file", OldFile(Ts2Magic), 0, ""},
        {"a TSR file", OldFile(TsrMagic), 0, ""},
        {"an empty file", "", 1, Messages::NotIdentified},
        {"a file ending inside the magic", "TSSMap001", 1, Messages::NotIdentified},
        {"the magic followed by a letter", "TSSMap001A" + tss.substr(10), 1,
         Messages::NotIdentified},
        {"a magic in lower case", "tssmap001" + tss.substr(9), 1, Messages::NotIdentified},
        {"the TSM magic without its space", std::string("TSMap001\0\0", 10) + tsm.substr(10), 1,
         Messages::NotIdentified},
        {"TSS ending inside its header", TssMagic + "\x02\x03", 2, Messages::ReadFailed},
        {"TSR ending before its tileset", TsrMagic, 2, Messages::ReadFailed},
        {"TSS ending inside the terrain", tss.substr(0, 13 + 5), 2, Messages::ReadFailed},
        {"TSS ending one byte short of its units", tss.substr(0, 13 + 4 * 6 - 1), 2,
         Messages::ReadFailed},
        {"TSM ending inside the units", tsm.substr(0, 2000), 2, Messages::ReadFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.calls.clear();
        Map map(4, 4);
        map.SetName("before");
        const Map before = map;
        EXPECT_EQ(Read(c.bytes, map), c.result);
        EXPECT_EQ(prompt.calls, c.message.empty() ? Calls{} : Calls{c.message});
        // For result 1 the map must be left exactly as it was, its name included.
        if (c.result == 1) {
            EXPECT_EQ(MapDifference(before, map), "");
        }
    }
}

TEST_F(MapFileTest, FilesThatCannotBeOpenedLeaveTheMapUntouched)
{
    // A folder named like a map file must fail to open in the same way as a missing file.
    std::filesystem::create_directory(folder / "a folder.tss");
    for (const std::string name : {"missing.tss", "a folder.tss"}) {
        SCOPED_TRACE(name);
        prompt.calls.clear();
        Map map(4, 4);
        const Map before = map;
        EXPECT_EQ(ReadFile(folder / name, map), 1);
        EXPECT_EQ(prompt.calls, Calls{Messages::OpenFailed});
        EXPECT_EQ(MapDifference(before, map), "");
    }
}

TEST_F(MapFileTest, AReadErrorIsReportedAsOne)
{
    // Reading /proc/self/mem from its start fails with EIO, as a failing disk, NFS or FUSE mount
    // does: a read error, not a file of unknown kind, and nothing thrown.
    if (access("/proc/self/mem", R_OK) != 0)
        GTEST_SKIP() << "no /proc/self/mem to read";
    Map map(4, 4);
    EXPECT_EQ(ReadFile("/proc/self/mem", map), 2);
    EXPECT_EQ(prompt.calls, Calls{Messages::ReadFailed});
}

TEST_F(MapFileTest, TextsAfterTheCells)
{
    const std::string cells = TssFile(1, 1, 0);
    // The limits are 4096 bytes for the name and author and 102400 for the description; a longer
    // text is cut, yet the file must still hold every byte its length claims, or that text and
    // those after it keep their defaults.
    const struct
    {
        const char* what;
        std::string tail;
        std::string name, author, description;
    } cases[] = {
        {"no block at all", "", "[untitled]", "Default Author", ""},
        {"all three", Texts("N", "A", "D"), "N", "A", "D"},
        {"bytes kept as they are", Texts("Caf\xe9", " \t$HOME ", "a\r\nb"), "Caf\xe9", " \t$HOME ",
         "a\r\nb"},
        {"zero lengths keep the defaults", U32(0) + Text("A") + U32(0), "[untitled]", "A", ""},
        {"a text ends at a zero byte", Texts(std::string("ab\0cd", 5), "A", "D"), "ab", "A", "D"},
        {"a length field cut short", "\x05\x00", "[untitled]", "Default Author", ""},
        {"a name longer than the file", U32(100) + "short", "[untitled]", "Default Author", ""},
        {"a huge author length", Text("N") + U32(0xFFFFFFFF) + "xyz", "N", "Default Author", ""},
        {"a description cut short", Text("N") + Text("A") + U32(10) + "abc", "N", "A", ""},
        {"bytes after the block are ignored", Texts("N", "A", "D") + "junk", "N", "A", "D"},
        {"long texts are cut at their limits",
         Texts(std::string(5000, 'n'), std::string(4097, 'a'), std::string(200000, 'd')),
         std::string(4096, 'n'), std::string(4096, 'a'), std::string(102400, 'd')},
        {"a cut text still needs all its bytes", Text("N") + U32(200000) + std::string(150000, 'a'),
         "N", "Default Author", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.calls.clear();
        const Map map = ReadOk(cells + c.tail);
        EXPECT_EQ(map.GetName(), c.name);
        EXPECT_EQ(map.GetAuthor(), c.author);
        EXPECT_EQ(map.GetDescription(), c.description);
    }
}

TEST_F(MapFileTest, StreamsAreReadOnceAndTellTheirFormat)
{
    // A pipe: its bytes can be read only once, so the format must come from them.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes = OldFile(TsrMagic, {}, {}, 3) + Texts("N", "A", "D");
    // write may accept fewer bytes than asked, so the feeder loops, then closes its end so that
    // the reader sees the end of the stream.
    std::thread feeder([&] {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = write(ends[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        close(ends[1]);
    });
    Map map(1, 1);
    // The format starts as TSS, so the TSR check below shows it was set from the bytes read.
    MapFormat format = MapFormat::TSS;
    EXPECT_EQ(ReadMapFile("/dev/fd/" + std::to_string(ends[0]), map, prompt, format), 0);
    feeder.join();
    close(ends[0]);
    EXPECT_EQ(format, MapFormat::TSR);
    // A TSR tileset byte of 3 gives tileset 2, the byte less one.
    EXPECT_EQ(map.GetTileset(), 2);
    EXPECT_EQ(map.GetDescription(), "D");

    WriteBytes(folder / "junk", "junk");
    EXPECT_EQ(ReadMapFile(folder / "junk", map, prompt, format), 1);
    // A file that is not identified sets the format back to Unidentified.
    EXPECT_EQ(format, MapFormat::Unidentified);
}

TEST_F(MapFileTest, AFifoWithoutAWriterIsNotWaitedOn)
{
    const std::string fifo = folder / "fifo.tss";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The read runs on another thread because opening a FIFO for reading can block until a writer
    // appears, and a blocked test would hang.
    auto reading = std::async(std::launch::async, [&] {
        Map map(1, 1);
        return ReadMapFile(fifo, map, prompt);
    });
    if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Let the stuck reader go before failing.
        close(open(fifo.c_str(), O_WRONLY));
        FAIL() << "reading a FIFO with no writer blocked";
    }
    EXPECT_EQ(reading.get(), 1);
    EXPECT_EQ(prompt.calls, Calls{Messages::NotIdentified});
}

// Reads a TSS map from a pipe whose description claims 4 GiB and then streams far more than the
// memory the process is given; 0 when the map loads with the texts before it.
int ReadEndlessDescriptionInLittleMemory()
{
    TheEditorConfig() = EditorConfig{};
    // Once the reader closes its end, the feeder's writes get an error here instead of a signal
    // that would kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (pipe(ends) != 0)
        return 3;
    // The description claims 0xFFFFFFFF bytes, about 4 GiB, after a name and an author that are
    // complete.
    const std::string head = TssFile(1, 1, 0) + Text("N") + Text("A") + U32(0xFFFFFFFF);
    std::thread feeder([&] {
        const std::string more(1 << 20, 'y');
        bool open = write(ends[1], head.data(), head.size()) > 0;
        // 320 writes of 1 MiB: more than the 256 MiB of extra address space allowed below.
        for (int i = 0; open && i < 320; ++i)
            open = write(ends[1], more.data(), more.size()) > 0;
        close(ends[1]);
    });
    // 256 MiB of address space beyond what the process already has.
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    // The first statm field is the program's size in pages, so the limit is its current size in
    // bytes plus 256 MiB.
    const rlim_t limit = pages * sysconf(_SC_PAGESIZE) + (rlim_t{256} << 20);
    const struct rlimit cap = {limit, limit};
    // Return code 3 marks a failed setup and 1 a wrong read result, so the test's exit code tells
    // which happened.
    if (setrlimit(RLIMIT_AS, &cap) != 0)
        return 3;
    RecordingPrompt quiet;
    Map map(1, 1);
    const int result = ReadMapFile("/dev/fd/" + std::to_string(ends[0]), map, quiet);
    close(ends[0]);
    feeder.join();
    // The author "A", read before the endless description, shows that the texts before it were
    // kept.
    return result == 0 && map.GetAuthor() == "A" ? 0 : 1;
}

TEST(MapFileDeathTest, AnEndlessTextTakesNoMoreMemoryThanItsLimit)
{
    // The memory cap would bind the whole process, so the work runs in a death test's child; the
    // threadsafe style starts the child afresh, since the function starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::_Exit ends the child with the function's code at once, without running destructors.
    EXPECT_EXIT(std::_Exit(ReadEndlessDescriptionInLittleMemory()), testing::ExitedWithCode(0), "");
}

TEST_F(MapFileTest, TilesetByteOfEachFormat)
{
    // A default tileset of 3 that no row expects shows that bytes out of range give 0, not the
    // configured default.
    TheEditorConfig().defaultTileset = 3;
    const struct
    {
        std::string bytes;
        // TSM always reads as tileset 4 and TS2 as 5; a TSR byte from 1 to 6 gives the byte less
        // one; a TSS byte from 0 to 5 is taken as it is; any other byte gives 0.
        int tileset;
    } cases[] = {
        {OldFile(TsmMagic), 4},
        {OldFile(Ts2Magic), 5},
        {OldFile(TsrMagic, {}, {}, 1), 0},
        {OldFile(TsrMagic, {}, {}, 3), 2},
        {OldFile(TsrMagic, {}, {}, 6), 5},
        {OldFile(TsrMagic, {}, {}, 0), 0},
        {OldFile(TsrMagic, {}, {}, 7), 0},
        {OldFile(TsrMagic, {}, {}, 255), 0},
        {TssFile(1, 1, 0), 0},
        {TssFile(1, 1, 5), 5},
        {TssFile(1, 1, 6), 0},
        {TssFile(1, 1, 200), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 9) + " tileset byte " +
                     std::to_string(static_cast<unsigned char>(c.bytes[10])));
        EXPECT_EQ(ReadOk(c.bytes).GetTileset(), c.tileset);
    }
}

TEST_F(MapFileTest, ReadingTranslatesTheOlderNumbering)
{
    const struct
    {
        // A reference to one of the magic strings, so the rows can be compared against TssMagic to
        // choose how the file is built.
        const std::string& magic;
        int raw;
        int terrain;
    } cases[] = {
        {TsmMagic, 345, 355},   {TsmMagic, 344, 354},     {TsmMagic, 350, 350},
        {Ts2Magic, 345, 345},   {TsrMagic, 355, 355},     {Ts2Magic, 151, 151},
        {TsmMagic, 1300, 0},    {TsrMagic, 65534, 0},     {Ts2Magic, 981, 981},
        {TssMagic, 1300, 1300}, {TssMagic, 65534, 65534},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.magic.substr(0, 9) + " " + std::to_string(c.raw));
        const Cells terrain = {{{3, 4}, c.raw}};
        const std::string bytes =
            c.magic == TssMagic ? TssFile(30, 20, 0, terrain) : OldFile(c.magic, terrain);
        EXPECT_EQ(ReadOk(bytes).GetTerrain(3, 4), TileId(c.terrain));
    }
}

TEST_F(MapFileTest, UnitLayerTakesOnlyUnitsThatMayStandThere)
{
    // Terrain and unit per column; row 0 of each column.
    const struct
    {
        int terrain;
        int unit;
        int expected;
    } cells[] = {
        {0, 500, 500},       // foot on Plain
        {60, 507, 507},      // naval on Sea
        {0, 507, 0xFFFF},    // naval on Plain: dropped
        {302, 511, 511},     // pipe-bound on a Base
        {60, 60, 0xFFFF},    // the cell's own terrain id
        {300, 300, 0xFFFF},  // a property
        {900, 900, 0xFFFF},  // an extra
        {0, 65534, 0xFFFF},  // UnitEraser (0, Plain, once translated)
        {0, 1300, 0xFFFF},   // out of every range (0 once translated)
        {0, 0xFFFF, 0xFFFF}, // empty
    };
    // Each row of the table gets its own column, with its terrain and unit at row 0.
    Cells terrain, units;
    for (int x = 0; x < static_cast<int>(std::size(cells)); ++x) {
        terrain[{x, 0}] = cells[x].terrain;
        units[{x, 0}] = cells[x].unit;
    }
    // Every file built from these layers must give the same unit results, whatever its format.
    for (const std::string* magic : {&TssMagic, &TsmMagic, &TsrMagic}) {
        SCOPED_TRACE(magic->substr(0, 9));
        const std::string bytes = *magic == TssMagic ? TssFile(30, 20, 0, terrain, units)
                                                     : OldFile(*magic, terrain, units);
        const Map map = ReadOk(bytes);
        for (int x = 0; x < static_cast<int>(std::size(cells)); ++x)
            EXPECT_EQ(map.GetUnit(x, 0), TileId(cells[x].expected)) << "column " << x;
    }
}

TEST_F(MapFileTest, TssSizeByteZeroTakesTheConfiguredDefault)
{
    TheEditorConfig().defaultWidth = 7;
    TheEditorConfig().defaultHeight = 4;
    // A width byte of 0 takes the configured width 7, while the height byte 3 is used as it is, so
    // the layers are built 7x3.
    const Map map = ReadOk(TssMagic + '\0' + '\3' + '\0' + Layers(7, 3, {{{6, 2}, 90}}, {}));
    EXPECT_EQ(map.GetWidth(), 7);
    EXPECT_EQ(map.GetHeight(), 3);
    EXPECT_EQ(map.GetTerrain(6, 2), TileId(Tiles::Wood));
}

// The loader stores terrain without reconnecting and connects once; the
// result must be what storing cell by cell with SetTerrain and SetUnit gives.
TEST_F(MapFileTest, LoadingEqualsPlacingCellByCell)
{
    const int pool[] = {0,    1,   2,   3,   4,   16,  30,  32,  39,    44,    60,   90,  150,
                        167,  196, 226, 8,   120, 300, 302, 304, 350,   355,   904,  981, 1046,
                        1058, 500, 507, 508, 511, 520, 547, 700, 65533, 65534, 65535};
    // A fixed seed makes a failing round repeat exactly.
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 30);
        // Mostly connecting terrain, so that roads, rivers, coasts and pipes meet.
        Cells terrain, units;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                // Odd rounds pick from the whole pool, even rounds only from its first 12 entries.
                const std::size_t pick = random() % (round % 2 ? std::size(pool) : 12);
                terrain[{x, y}] = pool[pick];
                units[{x, y}] = pool[random() % std::size(pool)];
            }
        }
        Map expected(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                expected.SetTerrain(x, y, terrain[{x, y}], false);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (TileId(units[{x, y}]).IsUnit())
                    expected.SetUnit(x, y, units[{x, y}]);
        // TssFile writes tileset 0, so the expected map is set to match.
        expected.SetTileset(0);
        EXPECT_EQ(MapDifference(expected, ReadOk(TssFile(width, height, 0, terrain, units))), "");
    }
}

// ---------------------------------------------------------------- writing

TEST_F(MapFileTest, TssLayout)
{
    Map map = PlainMap(30, 20);
    map.SetTileset(3);
    map.SetTerrain(2, 5, Tiles::Wood, false);
    map.SetUnit(2, 5, 500);
    map.SetName("Name");
    map.SetAuthor("Au");
    map.SetDescription("");
    ASSERT_TRUE(WriteMapFile(folder / "out.tss", map, prompt));
    EXPECT_EQ(prompt.calls, Calls{});

    const std::string bytes = ReadBytesOf(folder / "out.tss");
    // 13 header bytes, 600 terrain and 600 unit cells of two bytes, 12 length
    // bytes and the six bytes of the texts.
    ASSERT_EQ(bytes.size(), 2413u + 12 + 6);
    // 0x1E and 0x14 are 30 and 20, followed by the tileset byte 3.
    EXPECT_EQ(bytes.substr(0, 13), TssMagic + "\x1E\x14\x03");
    // Column-major: cell (2,5) is at index 2 * 20 + 5 = 45, which is 90 bytes into a layer.
    const std::size_t cell = 2 * (2 * 20 + 5);
    EXPECT_EQ(bytes.substr(13 + cell, 2), U16(90));
    EXPECT_EQ(bytes.substr(13 + 1200 + cell, 2), U16(500));
    // The first unit cell, (0,0), holds no unit, so it is written as 0xFFFF.
    EXPECT_EQ(bytes.substr(13 + 1200, 2), U16(0xFFFF));
    EXPECT_EQ(bytes.substr(2413), Texts("Name", "Au", ""));
}

TEST_F(MapFileTest, ExtensionChoosesTheFormatInAnyCase)
{
    std::filesystem::create_directory(folder / "maps.tsm");
    const Map map = PlainMap(30, 20);
    const struct
    {
        const char* name;
        const std::string& magic;
    } cases[] = {
        {"a.tsm", TsmMagic},     {"a.TSR", TsrMagic},      {"a.Ts2", Ts2Magic},
        {"a.tss", TssMagic},     {"a", TssMagic},          {"a.txt", TssMagic},
        {"a.tsm.bak", TssMagic}, {"maps.tsm/a", TssMagic}, {".tsm", TssMagic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteMapFile(folder / c.name, map, prompt));
        EXPECT_EQ(ReadBytesOf(folder / c.name).substr(0, 10), c.magic);
    }
    EXPECT_EQ(prompt.calls, Calls{});
}

// Every question and refusal comes before the file is touched: a cancelled or
// refused save leaves an existing file byte for byte and creates no new one.
// A written file tells what the user agreed it would lose; an unwritten one
// lost nothing.
TEST_F(MapFileTest, QuestionsComeFirstAndRefusalsTouchNothing)
{
    using namespace Messages;
    Map withPipe = PlainMap(40, 25);
    // The pipe lies outside the 30x20 area the older formats keep, yet the tile warning must still
    // be asked.
    withPipe.SetTerrain(35, 22, Tiles::Pipe, false); // outside the cropped area, still asked
    const struct
    {
        // Answers are handed out in order, one for each question; lost holds the letters of what
        // the written file lost.
        const char* what;
        Map map;
        const char* name;
        std::deque<bool> answers;
        Calls calls;
        bool written;
        // What the file lost: c cropped, t tiles changed.
        const char* lost = "";
    } cases[] = {
        {"30x20 of first-edition tiles", PlainMap(30, 20), "m.tsm", {}, {}, true},
        {"40x25, crop accepted", PlainMap(40, 25), "m.ts2", {true}, {CropWarning}, true, "c"},
        {"40x25, crop cancelled", PlainMap(40, 25), "m.ts2", {false}, {CropWarning}, false},
        {"29x20", PlainMap(29, 20), "m.tsr", {}, {SizeError}, false},
        {"30x19", PlainMap(30, 19), "m.tsm", {}, {SizeError}, false},
        {"a pipe in TSM, accepted",
         withPipe,
         "m.tsm",
         {true, true},
         {TileWarning, CropWarning},
         true,
         "ct"},
        {"a pipe in TSM, cancelled", withPipe, "m.tsm", {false}, {TileWarning}, false},
        {"a pipe in TSM, crop cancelled",
         withPipe,
         "m.tsm",
         {true, false},
         {TileWarning, CropWarning},
         false},
        {"a pipe in TS2", withPipe, "m.ts2", {}, {CropWarning}, true, "c"},
        {"tiles asked before the size",
         [] {
             Map m = PlainMap(29, 20);
             m.SetTerrain(0, 0, Tiles::Pipe, false);
             return m;
         }(),
         "m.tsm",
         {true},
         {TileWarning, SizeError},
         false},
        {"256 wide as TSS", PlainMap(256, 3), "m.tss", {}, {TssTooLarge}, false},
        {"256 high without extension", PlainMap(3, 256), "m", {}, {TssTooLarge}, false},
        {"255x255 as TSS", PlainMap(255, 255), "m.tss", {}, {}, true},
    };
    for (const auto& c : cases) {
        // Each case runs over an existing file and over no file, so that a refusal can be seen to
        // leave the old file whole and create no new one.
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (existing ? ", over an old file" : ", new file"));
            const std::string name = folder / c.name;
            // The folder is emptied first, so the file count checked below covers only this run.
            for (const std::string& left : folder.List())
                std::filesystem::remove(folder / left);
            if (existing)
                WriteBytes(name, OldContent);
            prompt.calls.clear();
            prompt.answers = c.answers;
            SafeFileWriter writer;
            MapWriteLoss lost;
            // Both flags start true, so the checks show that WriteMapFile sets each of them,
            // clearing any loss that did not happen.
            lost.cropped = lost.tilesChanged = true; // whatever it held before
            EXPECT_EQ(WriteMapFile(name, c.map, prompt, writer, lost), c.written);
            EXPECT_EQ(prompt.calls, c.calls);
            EXPECT_EQ(lost.cropped, std::string(c.lost).find('c') != std::string::npos);
            EXPECT_EQ(lost.tilesChanged, std::string(c.lost).find('t') != std::string::npos);
            if (!c.written && existing) {
                EXPECT_EQ(ReadBytesOf(name), OldContent);
            }
            if (!c.written && !existing) {
                EXPECT_FALSE(Exists(name));
            }
            // One file if an old one was there or the save went through, none otherwise: no
            // temporary file may be left behind.
            EXPECT_EQ(folder.List().size(), existing || c.written ? 1u : 0u) << "stray files";
        }
    }
}

TEST_F(MapFileTest, CroppingWritesTheTopLeftAndKeepsTheMap)
{
    Map map = PlainMap(40, 25);
    map.SetTerrain(29, 19, Tiles::Wood, false);
    map.SetTerrain(30, 19, Tiles::Mountain, false);
    map.SetTerrain(29, 20, Tiles::Mountain, false);
    map.SetUnit(29, 19, 500);
    const Map before = map;
    ASSERT_TRUE(WriteMapFile(folder / "m.ts2", map, prompt));
    EXPECT_EQ(prompt.calls, Calls{Messages::CropWarning});
    EXPECT_EQ(MapDifference(before, map), "");

    const std::string bytes = ReadBytesOf(folder / "m.ts2");
    // 2410 is the 10-byte TS2 header plus two 30x20 layers of two bytes a cell, followed by the
    // length fields and the text bytes.
    EXPECT_EQ(bytes.size(), 2410u + 12 + map.GetName().size() + map.GetAuthor().size());
    Map cropped(1, 1);
    prompt.calls.clear();
    ASSERT_EQ(ReadMapFile(folder / "m.ts2", cropped, prompt), 0);
    EXPECT_EQ(cropped.GetWidth(), 30);
    EXPECT_EQ(cropped.GetHeight(), 20);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(cropped.GetTerrain(x, y), x == 29 && y == 19 ? 90 : 0) << x << ", " << y;
    EXPECT_EQ(cropped.GetUnit(29, 19), TileId(500));
}

TEST_F(MapFileTest, ARoadDrawnInTheEditorIsWrittenAsRoad)
{
    Map map = PlainMap(30, 20);
    // SetTerrain with true connects the road, which is why the display shows a joining piece while
    // the file must store the plain road.
    for (const auto& [x, y] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 1}})
        map.SetTerrain(x, y, Tiles::Road, true);
    ASSERT_EQ(map.GetDisplay(1, 1), TileId(151)); // drawn as the piece joining north, south, east
    for (const char* name : {"r.tss", "r.tsm", "r.ts2", "r.tsr"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteMapFile(folder / name, map, prompt));
        // The fifth character of the name chooses the header: 's' for TSS, 13 bytes; 'r' for TSR,
        // 11; otherwise 10, which covers TSM and TS2.
        const std::size_t header = name[4] == 's' ? 13 : name[4] == 'r' ? 11 : 10;
        // Cell (1,1) is at index 1 * 20 + 1 = 21 of the terrain layer, 42 bytes past the header.
        EXPECT_EQ(ReadBytesOf(folder / name).substr(header + 2 * (1 * 20 + 1), 2), U16(1));
    }
}

// ---------------------------------------------------------------- golden files

TEST_F(MapFileTest, GoldenTssReadsAndWritesBackByteForByte)
{
    const std::string golden = ReadBytesOf(TestDataPath("formats/variants.tss"));
    ASSERT_FALSE(golden.empty());
    Map map(1, 1);
    ASSERT_EQ(ReadFile(TestDataPath("formats/variants.tss"), map), 0);
    EXPECT_EQ(map.GetTerrain(0, 0), TileId(151));
    EXPECT_EQ(map.GetUnit(8, 2), TileId(511));
    EXPECT_EQ(map.GetName(), "Caf\xe9 du Port");
    EXPECT_EQ(map.GetTileset(), 2);
    ASSERT_TRUE(WriteMapFile(folder / "out.tss", map, prompt));
    EXPECT_EQ(prompt.calls, Calls{});
    // The golden file must come back identical, texts included.
    EXPECT_TRUE(ReadBytesOf(folder / "out.tss") == golden);
}

TEST_F(MapFileTest, GoldenOlderFormatsCollapseVariantsAndTranslate)
{
    Map map(1, 1);
    ASSERT_EQ(ReadMapFile(TestDataPath("formats/variants.tss"), map, prompt), 0);
    for (const std::string extension : {"tsm", "ts2", "tsr"}) {
        SCOPED_TRACE(extension);
        const std::string golden = ReadBytesOf(TestDataPath("formats/variants." + extension));
        ASSERT_FALSE(golden.empty());
        prompt.calls.clear();
        ASSERT_TRUE(WriteMapFile(folder / ("out." + extension), map, prompt));
        // The golden map holds variants the older formats cannot keep, so each older write warns
        // once about changed tiles.
        EXPECT_EQ(prompt.calls, Calls{Messages::TileWarning});
        const std::string written = ReadBytesOf(folder / ("out." + extension));
        ASSERT_EQ(written.size(), golden.size());
        for (std::size_t i = 0; i < golden.size(); ++i)
            ASSERT_EQ(written[i], golden[i]) << "first difference at byte " << i;

        // Read back, the file is all of its own edition and writes back the same.
        Map old(1, 1);
        prompt.calls.clear();
        ASSERT_EQ(ReadFile(folder / ("out." + extension), old), 0);
        // No warning here, since a file read back from an older format holds only tiles that
        // format can keep.
        ASSERT_TRUE(WriteMapFile(folder / ("again." + extension), old, prompt));
        EXPECT_EQ(prompt.calls, Calls{});
        EXPECT_TRUE(ReadBytesOf(folder / ("again." + extension)) == golden);
    }
}

// ---------------------------------------------------------------- failures

TEST_F(MapFileTest, FailedSavesAreReportedAndKeepTheOldFile)
{
    const Map map = PlainMap(30, 20);
    WriteBytes(folder / "m.tss", OldContent);
    // The 30x20 TSS file is 2413 bytes before its texts, so the write fails part way, after 1000
    // bytes.
    FailingWriter failing(1000);
    EXPECT_FALSE(WriteMapFile(folder / "m.tss", map, prompt, failing));
    EXPECT_EQ(prompt.calls, Calls{Messages::WriteFailed});
    EXPECT_EQ(ReadBytesOf(folder / "m.tss"), OldContent);
    // Only the old file remains, with no partial or temporary file beside it.
    EXPECT_EQ(folder.List(), Calls{"m.tss"});

    prompt.calls.clear();
    WriteBytes(folder / "plain file", "");
    // A path under a regular file cannot be opened, so this is reported as an open failure, not a
    // write failure.
    EXPECT_FALSE(WriteMapFile(folder / "plain file/m.tss", map, prompt));
    EXPECT_EQ(prompt.calls, Calls{Messages::OpenFailed});
}

// What the editor shows for a file it cannot open, read or write: the usual text, and under it
// the file's name and why, from the system or from the reader.
TEST_F(MapFileTest, FailuresNameTheFileAndTheReason)
{
    class FileErrorPrompt : public RecordingPrompt
    {
    public:
        void ShowFileError(const std::string& text, const std::string& fileName,
                           const std::string& reason) override
        {
            // Records the combined text FileErrorText builds, so each case checks the message, the
            // file name and the reason together.
            calls.push_back("error: " + FileErrorText(text, fileName, reason));
        }
    };
    std::filesystem::create_directory(folder / "a folder.tss");
    WriteBytes(folder / "junk.tss", "not a map at all");
    WriteBytes(folder / "cut.tss", TssMagic + "\x02\x03");
    WriteBytes(folder / "plain file", "");
    const Map map = PlainMap(30, 20);
    // A case's run that reads the named file of the folder.
    const auto read = [&](const char* name) {
        // Each case reads into its own map with the prompt the case loop hands it.
        return [this, name](UserPrompt& p) {
            Map loaded(4, 4);
            return ReadMapFile(folder / name, loaded, p) == 0;
        };
    };
    const struct
    {
        const char* what;
        std::function<bool(UserPrompt&)> run;
        std::string message;
    } cases[] = {
        {"a missing file", read("missing.tss"),
         Messages::OpenFailed + "\n" + (folder / "missing.tss") + ": No such file or directory"},
        {"a folder", read("a folder.tss"),
         Messages::OpenFailed + "\n" + (folder / "a folder.tss") + ": Is a directory"},
        {"not a map", read("junk.tss"),
         Messages::NotIdentified + "\n" + (folder / "junk.tss") + ": Not a map file"},
        {"cut short", read("cut.tss"),
         Messages::ReadFailed + "\n" + (folder / "cut.tss") + ": The file is cut short"},
        {"saving over a folder",
         [&](UserPrompt& p) { return WriteMapFile(folder / "a folder.tss", map, p); },
         Messages::OpenFailed + "\n" + (folder / "a folder.tss") + ": Is a directory"},
        {"saving into a file",
         [&](UserPrompt& p) { return WriteMapFile(folder / "plain file/m.tss", map, p); },
         Messages::OpenFailed + "\n" + (folder / "plain file/m.tss") + ": Not a directory"},
        {"a full disk",
         [&](UserPrompt& p) {
             FailingWriter failing(1000);
             return WriteMapFile(folder / "m.tss", map, p, failing);
         },
         Messages::WriteFailed + "\n" + (folder / "m.tss") + ": No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileErrorPrompt recorded;
        EXPECT_FALSE(c.run(recorded));
        EXPECT_EQ(recorded.calls, Calls{c.message});
    }

    // Where the system keeps a file from the user (root reads everything).
    if (geteuid() != 0) {
        WriteBytes(folder / "locked.tss", TssFile(2, 3, 0));
        chmod((folder / "locked.tss").c_str(), 0);
        FileErrorPrompt recorded;
        Map read(4, 4);
        EXPECT_EQ(ReadMapFile(folder / "locked.tss", read, recorded), 1);
        EXPECT_EQ(recorded.calls, Calls{Messages::OpenFailed + "\n" + (folder / "locked.tss") +
                                        ": Permission denied"});
    }
}

} // namespace
