/*
 * Tests WriteScreenshot, which composes a map through the painter and writes it as PNG, BMP, JPEG,
 * XPM or ICO according to the extension. It writes at full size (scale 1), half size (scale 2) or
 * as a miniature (scale -1). Expected pictures come from composing with PixelTileTarget and
 * averaging by hand, or from wxImage scaling and saving the composed pixels. The fixture gives
 * each test a fresh per-process temporary folder and a default editor config. RecordingPrompt
 * captures error texts. BrokenDiskWriter and FailingWriter make writes fail, and the tests check
 * that the old file survives with nothing else left in the folder. Progress tests cancel through
 * the callback at different bands.
 */
#include "render/screenshot_writer.h"

#include "core/formats/failing_writer.h"
#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "map_picture.h"
#include "model/editor_config.h"
#include "render/image_encoder.h"
#include "render/map_painter.h"
#include "render/sprite_pixels.h"
#include "render/sprite_source.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The writer is expected only to report errors. Any question it asks fails the test.
class RecordingPrompt : public UserPrompt
{
public:
    void ShowError(const std::string& text) override { errors.push_back(text); }
    bool AskOkCancel(const std::string& text) override
    {
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    std::vector<std::string> errors;
};

// Fails every write(2) after the first few bytes.
class BrokenDiskWriter : public SafeFileWriter
{
protected:
    // Returns -1 with errno set, the way a failing write(2) does, so the writer sees an I/O error
    // rather than a short write.
    ssize_t WriteSome(int, const char*, std::size_t) override
    {
        errno = EIO;
        return -1;
    }
};

// Built once and shared by every test in the file.
const SpritePixels& Sprites()
{
    static const SpritePixels sprites;
    return sprites;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// What a file's own header says it is, read without the toolkit's decoders.
struct ImageHeader
{
    std::string kind;
    int width = 0;
    int height = 0;
    bool operator==(const ImageHeader& o) const
    {
        return kind == o.kind && width == o.width && height == o.height;
    }
};

std::ostream& operator<<(std::ostream& out, const ImageHeader& h)
{
    return out << h.kind << " " << h.width << "x" << h.height;
}

// Reads the size from the format's own header. PNG has big-endian width and height at bytes 16 and
// 20. BMP has little-endian values at 18 and 22, with the height made positive because a negative
// one marks top-down rows. ICO keeps bytes 6 and 7 as the size, with 0 meaning 256. XPM has the
// numbers in its first quoted string. u8 returns 0 past the end, so a short file reads as zeros
// instead of out of range.
ImageHeader ReadImageHeader(const fs::path& path)
{
    const std::string b = ReadFile(path);
    auto u8 = [&](std::size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; };
    auto be16 = [&](std::size_t i) { return int(u8(i) << 8 | u8(i + 1)); };
    auto be32 = [&](std::size_t i) { return int(be16(i) << 16 | be16(i + 2)); };
    auto le32 = [&](std::size_t i) {
        return int(u8(i) | u8(i + 1) << 8 | u8(i + 2) << 16 | u8(i + 3) << 24);
    };
    if (b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return {"PNG", be32(16), be32(20)};
    if (b.compare(0, 2, "BM") == 0)
        return {"BMP", le32(18), std::abs(le32(22))};
    if (b.compare(0, 4, std::string("\0\0\1\0", 4)) == 0)
        return {"ICO", u8(6) ? int(u8(6)) : 256, u8(7) ? int(u8(7)) : 256};
    if (b.compare(0, 9, "/* XPM */") == 0) {
        ImageHeader h{"XPM"};
        std::istringstream(b.substr(b.find('"') + 1)) >> h.width >> h.height;
        return h;
    }
    if (u8(0) == 0xFF && u8(1) == 0xD8) {
        // i sits on a marker's 0xFF byte. The big-endian segment length at i + 2 counts itself but
        // not the marker, so the next marker is at i + 2 + length. Start-of-frame markers hold
        // height at +5 and width at +7. C4, C8 and CC lie in the range but are not frames.
        for (std::size_t i = 2; i + 9 < b.size(); i += 2 + be16(i + 2)) {
            const unsigned marker = u8(i + 1);
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                marker != 0xCC)
                return {"JPEG", be16(i + 7), be16(i + 5)};
        }
    }
    return {"unknown"};
}

class ScreenshotWriterTest : public testing::Test
{
protected:
    // Registers every wxImage handler once for the suite, so the tests can load and save each
    // format.
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        // A folder per process id keeps parallel runs apart. Removing it first clears anything an
        // earlier crashed run left.
        folder = fs::temp_directory_path() / ("screenshot-test-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        TheEditorConfig() = EditorConfig{};
    }

    // Names only, so a stray temporary or partial file makes the list differ from the expected
    // one.
    std::vector<fs::path> FilesInFolder() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path().filename());
        return files;
    }

    fs::path folder;
    RecordingPrompt prompt;
};

// Land, sea with coasts, a city and tall mountains in the top row and on the
// row where the writer starts a new band of cells, and units on the land.
Map BusyMap()
{
    std::vector<std::string> rows = {
        "mm..~~..m", "..w.~~.C.", "~~~~~~..r", ".~.~~..rr", "...H..vvv",
    };
    // Each added row copies the row four back, so rows 1 to 4 repeat down the map. Row 16 is then
    // replaced so tall mountains fall on a band edge.
    while (rows.size() < 20)
        rows.push_back(rows[rows.size() - 4]);
    rows[16] = "m..mm~~.m";
    Map map(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < map.GetHeight(); ++y)
        for (int x = 0; x < map.GetWidth(); ++x)
            map.SetTerrain(x, y, TileOfPictureChar(rows[y][x]), false);
    // Units go in column 2 on rows 1, 4, 7 and so on, with tile 500 + y % 40. Row 4 gets 504.
    for (int y = 1; y < map.GetHeight(); y += 3)
        map.SetUnit(2, y, 500 + y % 40);
    map.SetTileset(1);
    return map;
}

// Tall sprites are the ones drawn 16 pixels above their cell.
bool IsTallAt(const Map& map, int x, int y)
{
    SpriteSource source{};
    return GetSpriteSource(map.GetDisplay(x, y), source) && source.offsetY == -16;
}

TEST_F(ScreenshotWriterTest, PixelsAreWhatThePainterComposes)
{
    const Map map = BusyMap();
    // These checks make sure the picture really has tall sprites in both places and a unit, so the
    // pixel checks below test something.
    ASSERT_TRUE(IsTallAt(map, 0, 0));
    ASSERT_TRUE(IsTallAt(map, 0, 16));
    ASSERT_NE(map.GetUnit(2, 4), NoUnit);
    const int width = map.GetWidth() * 16, height = map.GetHeight() * 16;
    PixelBuffer expected;
    expected.Reset(0, 0, width, height, 0x404040);
    PixelTileTarget target(expected, Sprites());
    DrawMapCells(target, map);
    auto expectedAt = [&](int x, int y) { return expected.rgb[y * width + x]; };

    // At half size the toolkit's scaling averages each block of 2 x 2 pixels.
    auto expectedChannel = [&](int x, int y, int scale, int shift) {
        int sum = 0;
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                sum += expectedAt(x * scale + dx, y * scale + dy) >> shift & 0xFF;
        return sum / (scale * scale);
    };
    // Scale 2 halves each side, 144 x 320 pixels becoming 72 x 160. The channel tolerance of 1
    // allows for the scaler rounding where the reference truncates.
    for (const int scale : {1, 2}) {
        const fs::path file = folder / "map.png";
        ASSERT_TRUE(WriteScreenshot(file.string(), map, Sprites(), scale, prompt));
        wxImage written(file.string(), wxBITMAP_TYPE_PNG);
        ASSERT_EQ(written.GetSize(), wxSize(width / scale, height / scale));
        int wrong = 0;
        for (int y = 0; y < written.GetHeight(); ++y)
            for (int x = 0; x < written.GetWidth(); ++x) {
                wrong += std::abs(written.GetRed(x, y) - expectedChannel(x, y, scale, 16)) > 1 ||
                         std::abs(written.GetGreen(x, y) - expectedChannel(x, y, scale, 8)) > 1 ||
                         std::abs(written.GetBlue(x, y) - expectedChannel(x, y, scale, 0)) > 1;
            }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
    }
    EXPECT_TRUE(prompt.errors.empty());

    // The unit stands over its terrain, and the top row's tall mountain shows
    // only its lower half.
    Map bare = map;
    bare.SetUnit(2, 4, NoUnit);
    PixelBuffer terrainOnly;
    terrainOnly.Reset(0, 0, width, height, 0x404040);
    PixelTileTarget bareTarget(terrainOnly, Sprites());
    DrawMapCells(bareTarget, bare);
    int unitPixels = 0;
    // Cell (2, 4) covers pixels x 32 to 47 and y 64 to 79. More than 16 of those 256 pixels must
    // differ from the picture without the unit.
    for (int y = 64; y < 80; ++y)
        for (int x = 32; x < 48; ++x)
            unitPixels += expectedAt(x, y) != terrainOnly.rgb[y * width + x];
    EXPECT_GT(unitPixels, 16);

    SpriteSource tall{};
    ASSERT_TRUE(GetSpriteSource(map.GetDisplay(0, 0), tall));
    const SheetPixels& sheet = Sprites().GetSheet(tall.family, map.GetTileset());
    // The top row has no row above it, so only the sprite's lower half, sheet rows tall.y + 16
    // onward, lands at pixels y 0 to 15. Each of its opaque pixels must appear unchanged, with
    // alpha dropped by the mask.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t source = sheet.argb[(tall.y + 16 + y) * sheet.width + tall.x + x];
            if (source >> 24) {
                ASSERT_EQ(expectedAt(x, y), source & 0xFFFFFFu) << x << "," << y;
            }
        }
}

TEST_F(ScreenshotWriterTest, TallMapsAreWholeAcrossBandsInBothRowOrders)
{
    // Tall enough for several bands at full and at half size, with tall
    // sprites and coasts on every band's edge.
    const std::vector<std::string> pattern = {"m~..C~", "~~mw.~", ".~~~rr", "Hm~.~m"};
    std::vector<std::string> rows;
    for (int y = 0; y < 90; ++y)
        rows.push_back(pattern[y % pattern.size()]);
    Map map = MapFromPicture(rows);
    for (int y = 2; y < map.GetHeight(); y += 5)
        map.SetUnit(3, y, 500 + y % 40);
    map.SetTileset(4);
    const int width = map.GetWidth() * 16, height = map.GetHeight() * 16;
    PixelBuffer full;
    full.Reset(0, 0, width, height, OutsideMapColour);
    PixelTileTarget target(full, Sprites());
    DrawMapCells(target, map);

    for (const int scale : {1, 2}) {
        for (const char* extension : {"png", "bmp"}) { // BMP rows go bottom up
            SCOPED_TRACE(testing::Message() << "scale " << scale << " " << extension);
            const fs::path file = folder / (std::string("tall.") + extension);
            ASSERT_TRUE(WriteScreenshot(file.string(), map, Sprites(), scale, prompt));
            // Loaded without a type, so wxImage picks the format from the file itself.
            wxImage written(file.string());
            ASSERT_EQ(written.GetSize(), wxSize(width / scale, height / scale));
            int wrong = 0;
            for (int y = 0; y < written.GetHeight(); ++y)
                for (int x = 0; x < written.GetWidth(); ++x) {
                    int sums[3] = {};
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            const uint32_t p = full.rgb[(y * scale + dy) * width + x * scale + dx];
                            sums[0] += p >> 16 & 0xFF;
                            sums[1] += p >> 8 & 0xFF;
                            sums[2] += p & 0xFF;
                        }
                    const int area = scale * scale;
                    // Exact equality with the truncated average, unlike the tolerance of 1 used
                    // above.
                    wrong += written.GetRed(x, y) != sums[0] / area ||
                             written.GetGreen(x, y) != sums[1] / area ||
                             written.GetBlue(x, y) != sums[2] / area;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
    EXPECT_TRUE(prompt.errors.empty());
}

TEST_F(ScreenshotWriterTest, ScaleFollowsTheCodeAndKindFollowsTheExtension)
{
    struct Case
    {
        int mapWidth, mapHeight, scale;
        const char* name;
        ImageHeader expected;
    };
    // A miniature fits within 255 x 127 and keeps the proportions, rounding down. 30 x 20 cells is
    // 480 x 320 pixels, so 127 / 320 gives a width of 190. 100 x 10 is 1600 x 160, so width 255
    // gives a height of 25. 16 x 8 is 256 x 128, giving 254 x 127. Half size of 31 x 21 cells is
    // 496 x 336 halved to 248 x 168. Extension case does not matter. Unknown extensions and none
    // give PNG.
    const Case cases[] = {
        {30, 20, 1, "map.png", {"PNG", 480, 320}},
        {30, 20, 2, "map.png", {"PNG", 240, 160}},
        {31, 21, 2, "map.png", {"PNG", 248, 168}},
        {1, 1, 2, "map.png", {"PNG", 8, 8}},
        {30, 20, -1, "map.ico", {"ICO", 190, 127}}, // the height limits
        {100, 10, -1, "map.ico", {"ICO", 255, 25}}, // the width limits
        {1, 1, -1, "map.ico", {"ICO", 127, 127}},   // small maps grow to fill the box
        {1, 200, -1, "map.ico", {"ICO", 1, 127}},   // a side never shrinks to nothing
        {600, 1, -1, "map.png", {"PNG", 255, 1}},
        {16, 16, 1, "map.ico", {"ICO", 256, 256}}, // the largest icon
        {16, 8, -1, "map.ico", {"ICO", 254, 127}}, // 2:1 is taller than 255:127: the height limits
        {30, 20, 1, "MAP.BMP", {"BMP", 480, 320}},
        {30, 20, 1, "map.jpg", {"JPEG", 480, 320}},
        {30, 20, 1, "map.JpG", {"JPEG", 480, 320}},
        {30, 20, 1, "map.xpm", {"XPM", 480, 320}},
        {30, 20, 2, "map.jpg", {"JPEG", 240, 160}},
        {30, 20, -1, "map.png", {"PNG", 190, 127}},
        {30, 20, 1, "map.gif", {"PNG", 480, 320}},
        {30, 20, 1, "map.tga", {"PNG", 480, 320}},
        {30, 20, 1, "map.jpeg", {"PNG", 480, 320}},
        {30, 20, 1, "map", {"PNG", 480, 320}},
        {30, 20, 1, ".bmp", {"PNG", 480, 320}}, // a hidden name, not an extension
    };
    for (const Case& c : cases) {
        const Map map(c.mapWidth, c.mapHeight);
        const fs::path file = folder / c.name;
        EXPECT_TRUE(WriteScreenshot(file.string(), map, Sprites(), c.scale, prompt)) << c.name;
        EXPECT_EQ(ReadImageHeader(file), c.expected) << c.name << " scale " << c.scale;
        fs::remove(file);
    }
    EXPECT_TRUE(prompt.errors.empty());
    // Every case removed its file, so anything left would be a stray temporary.
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(ScreenshotWriterTest, FailuresAreShownAndLeaveTheOldFile)
{
    // The exact texts are compared with what the prompt received.
    const std::string openFailed = "Failed to open the selected file.";
    const std::string writeFailed = "An error ocurred while writing to the file.";
    const Map normal(30, 20), tiny(1, 1), wide(5000, 1);
    struct Case
    {
        const char* what;
        const Map& map;
        int scale;
        const char* name;
        const char* message;
        bool brokenDisk = false;
    };
    // 30 x 20 cells at full size is 480 x 320, too big for an icon. 5000 cells is 80000 pixels
    // wide, past JPEG's limit. 16 pixels at scale 32 leaves a size of 0. The last two cases cannot
    // even open the target.
    const Case cases[] = {
        {"an icon holds at most 256 x 256", normal, 1, "map.ico", IconTooLargeText},
        {"JPEG is at most 65500 wide", wide, 1, "map.jpg", writeFailed.c_str()},
        {"nothing left at this scale", tiny, 32, "map.png", writeFailed.c_str()},
        {"the disk fails", normal, 1, "map.png", writeFailed.c_str(), true},
        {"missing folder", normal, 1, "nowhere/map.png", openFailed.c_str()},
        {"a folder in the way", normal, 1, "folder.png", openFailed.c_str()},
    };
    fs::create_directory(folder / "folder.png");
    const std::string old = "old picture";
    for (const Case& c : cases) {
        const fs::path file = folder / c.name;
        // Old content is planted only where a file can stand, not where a folder takes the name or
        // the parent folder is missing.
        const bool canHoldOld = !fs::is_directory(file) && fs::is_directory(file.parent_path());
        if (canHoldOld)
            std::ofstream(file, std::ios::binary) << old;
        prompt.errors.clear();
        BrokenDiskWriter brokenDisk;
        SafeFileWriter disk;
        SafeFileWriter& writer = c.brokenDisk ? brokenDisk : disk;
        EXPECT_FALSE(WriteScreenshot(file.string(), c.map, Sprites(), c.scale, prompt, writer))
            << c.what;
        EXPECT_EQ(prompt.errors, std::vector<std::string>{c.message}) << c.what;
        if (canHoldOld) {
            EXPECT_EQ(ReadFile(file), old) << c.what;
            fs::remove(file);
        }
        // Only the planted folder remains: no temporary or partial file.
        EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{"folder.png"}) << c.what;
    }
}

} // namespace

namespace {

// The picture as the toolkit made it before the writers streamed: the whole
// map composed, scaled with normal quality and encoded by the toolkit.
wxImage ToolkitPicture(const Map& map, int scale)
{
    const int width = map.GetWidth() * 16, height = map.GetHeight() * 16;
    PixelBuffer buffer;
    buffer.Reset(0, 0, width, height, OutsideMapColour);
    PixelTileTarget target(buffer, Sprites());
    DrawMapCells(target, map);
    wxImage image(width, height, false);
    unsigned char* to = image.GetData();
    // Unpacks each 0xRRGGBB value into wxImage's three bytes per pixel.
    for (const uint32_t pixel : buffer.rgb) {
        *to++ = static_cast<unsigned char>(pixel >> 16);
        *to++ = static_cast<unsigned char>(pixel >> 8);
        *to++ = static_cast<unsigned char>(pixel);
    }
    int scaledWidth = 0, scaledHeight = 0;
    ScreenshotSize(map, scale, scaledWidth, scaledHeight);
    return scale == 1 ? image : image.Scale(scaledWidth, scaledHeight, wxIMAGE_QUALITY_NORMAL);
}

// Pixels that differ between two images of the same size.
int DifferentPixels(const wxImage& a, const wxImage& b)
{
    // Returns -1 for a size mismatch, so the comparison with 0 still fails.
    if (a.GetSize() != b.GetSize())
        return -1;
    int wrong = 0;
    const unsigned char *p = a.GetData(), *q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, p += 3, q += 3)
        wrong += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
    return wrong;
}

TEST_F(ScreenshotWriterTest, EveryKindDecodesToThePixelsTheToolkitWrote)
{
    Map map(1, 1);
    ASSERT_EQ(ReadMapFile(DEMO_MAP, map, prompt), 0);
    struct Kind
    {
        const char* extension;
        wxBitmapType type;
        bool fullSize; // an icon holds only the miniature
    };
    const Kind kinds[] = {{"png", wxBITMAP_TYPE_PNG, true},
                          {"bmp", wxBITMAP_TYPE_BMP, true},
                          {"jpg", wxBITMAP_TYPE_JPEG, true},
                          {"xpm", wxBITMAP_TYPE_XPM, true},
                          {"ico", wxBITMAP_TYPE_ICO, false}};
    for (int tileset = 0; tileset < 6; ++tileset) {
        map.SetTileset(tileset);
        // What tssmap decodes: the map's own tileset only.
        const SpritePixels oneTileset(tileset);
        for (const int scale : {1, 2, -1}) {
            wxImage before = ToolkitPicture(map, scale);
            for (const Kind& kind : kinds) {
                // Icons are checked only for the miniature.
                if (!kind.fullSize && scale != -1)
                    continue;
                SCOPED_TRACE(testing::Message() << "tileset " << tileset << " scale " << scale
                                                << " " << kind.extension);
                // What the toolkit wrote, read back by the toolkit.
                wxMemoryOutputStream out;
                {
                    // Silences toolkit log messages while saving.
                    wxLogNull quiet;
                    ASSERT_TRUE(before.SaveFile(out, kind.type));
                }
                wxMemoryInputStream in(out);
                // The comparison is with the toolkit's own file decoded again, not with the raw
                // pixels, so lossy JPEG still compares exactly.
                const wxImage old(in, kind.type);
                ASSERT_TRUE(old.IsOk());

                const fs::path file = folder / (std::string("map.") + kind.extension);
                ASSERT_TRUE(WriteScreenshot(file.string(), map, oneTileset, scale, prompt));
                const wxImage now(file.string(), kind.type);
                ASSERT_TRUE(now.IsOk());
                EXPECT_EQ(DifferentPixels(now, old), 0);
                // Only JPEG and BMP must match byte for byte. PNG, XPM and ICO are compared by
                // their decoded pixels alone.
                if (kind.type == wxBITMAP_TYPE_JPEG || kind.type == wxBITMAP_TYPE_BMP) {
                    // The same library with the same settings: the same bytes.
                    std::string oldBytes(out.GetLength(), '\0');
                    out.CopyTo(oldBytes.data(), oldBytes.size());
                    EXPECT_TRUE(ReadFile(file) == oldBytes);
                }
            }
        }
    }
    EXPECT_TRUE(prompt.errors.empty());
}

TEST_F(ScreenshotWriterTest, AWriteFailingAtAnyByteKeepsTheOldFileForEveryKind)
{
    const Map map = BusyMap();
    const std::string old = "old picture";
    for (const char* name : {"map.png", "map.bmp", "map.jpg", "map.xpm", "map.ico"}) {
        const int scale = std::string(name) == "map.ico" ? -1 : 1;
        const fs::path file = folder / name;
        ASSERT_TRUE(WriteScreenshot(file.string(), map, Sprites(), scale, prompt)) << name;
        const std::size_t size = fs::file_size(file);
        // No byte, one byte, half, and one byte short of the full file. Each must fail with the
        // old file kept.
        for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, size / 2, size - 1}) {
            // Puts the old content back before each attempt.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << old;
            prompt.errors.clear();
            FailingWriter writer(limit);
            EXPECT_FALSE(WriteScreenshot(file.string(), map, Sprites(), scale, prompt, writer))
                << name << " " << limit;
            EXPECT_EQ(prompt.errors, std::vector<std::string>{FileWriteFailedText})
                << name << " " << limit;
            EXPECT_EQ(ReadFile(file), old) << name << " " << limit;
            EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{name}) << name << " " << limit;
        }
        // With room for every byte the same writer succeeds.
        FailingWriter roomy(size);
        EXPECT_TRUE(WriteScreenshot(file.string(), map, Sprites(), scale, prompt, roomy)) << name;
        EXPECT_EQ(fs::file_size(file), size) << name;
        fs::remove(file);
    }
}

// The window shows the progress of a large picture with a Cancel button:
// the writer reports every band, and a cancel at any band keeps the old file,
// leaves no temporary file and shows no failure.
TEST_F(ScreenshotWriterTest, ProgressReachesTheEndAndACancelAtAnyBandKeepsTheOldFile)
{
    Map map = BusyMap();
    // Resizing to 300 rows gives the writer several bands to report.
    map.Resize(9, 300); // several bands of rows
    const std::string old = "old picture";
    for (const char* name : {"map.png", "map.bmp", "map.jpg", "map.xpm", "map.ico"}) {
        SCOPED_TRACE(name);
        const int scale = std::string(name) == "map.ico" ? -1 : 1;
        const fs::path file = folder / name;
        ASSERT_TRUE(WriteScreenshot(file.string(), map, Sprites(), scale, prompt));
        const std::string plain = ReadFile(file);

        // Uncancelled, the steps rise to the total and the file is the same.
        std::vector<int64_t> steps;
        int64_t total = 0;
        SafeFileWriter writer;
        // Starts true so the test shows the writer setting it back to false.
        bool cancelled = true;
        EXPECT_TRUE(WriteScreenshot(
            file.string(), map, Sprites(), scale, prompt, writer,
            [&](int64_t done, int64_t all) {
                steps.push_back(done);
                total = all;
                return true;
            },
            cancelled));
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(ReadFile(file), plain);
        ASSERT_GE(steps.size(), scale == -1 ? 1u : 2u); // the miniature is one band
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
        EXPECT_EQ(steps.back(), total);

        // Cancels at the first, the middle and the last progress call. The callback agrees for the
        // first at calls and refuses the next one. calls == at + 1 shows that the writer stops
        // right after the refusal.
        for (const std::size_t at : {std::size_t{0}, steps.size() / 2, steps.size() - 1}) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << old;
            prompt.errors.clear();
            std::size_t calls = 0;
            EXPECT_FALSE(WriteScreenshot(
                file.string(), map, Sprites(), scale, prompt, writer,
                [&](int64_t, int64_t) { return calls++ < at; }, cancelled))
                << at;
            EXPECT_TRUE(cancelled) << at;
            EXPECT_EQ(calls, at + 1);
            // A cancel is not a failure, so no error text may appear.
            EXPECT_TRUE(prompt.errors.empty()) << at;
            EXPECT_EQ(ReadFile(file), old) << at;
            EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{name}) << at;
        }
        fs::remove(file);
    }
}

} // namespace
