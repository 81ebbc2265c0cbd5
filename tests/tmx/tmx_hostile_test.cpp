// Hostile TMX maps: groups nested deeper than any real map, a tileset named
// over and over, sizes that the data cannot hold. None may crash the reader
// or cost memory or reading that the file does not pay for.
#include "model/editor_config.h"
#include "model/map.h"
#include "tests/core/formats/same_map.h"
#include "tests/tmx/tmx_encodings.h"
#include "tests/tmx/tmx_fuzz_check.h"
#include "tmx/tmx_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A map of the given size in tileset look 0 around its tilesets and layers.
std::string MapText(long long width, long long height, const std::string& inside)
{
    return "<map version=\"1.8\" orientation=\"orthogonal\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) +
           "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\"><properties><property "
           "name=\"tileset\" type=\"int\" value=\"0\"/></properties>" +
           inside + "</map>";
}

std::string Layer(const char* name, long long width, long long height, const std::string& data)
{
    return std::string("<layer name=\"") + name + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\">" + data + "</layer>";
}

std::string Csv(const std::string& cells)
{
    return "<data encoding=\"csv\">" + cells + "</data>";
}

std::string Repeated(const std::string& text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

const std::string TilesetT = "<tileset firstgid=\"1\" source=\"t.tsx\"/>";

// Counts what the reader asks for; every source gets the fuzz tileset.
struct CountingLoader
{
    std::map<std::string, int> asked;
    TmxTilesetLoader Loader()
    {
        return [this](const std::string& source, std::string& text) {
            ++asked[source];
            text = FuzzTileset;
            return true;
        };
    }
};

// The layer search walks groups without recursion: depths far beyond any
// real map neither exhaust the stack nor lose a layer after the deep group.
TEST(TmxHostile, GroupsNestedToAnyDepth)
{
    const struct
    {
        std::size_t depth;
        std::string after; // beside the outermost group
        const char* refusal;
    } cases[] = {
        {40000, Layer("units", 2, 1, Csv("6,0")), nullptr},
        {1000000, "", nullptr},
        {40000, "<group><group>" + Layer("terrain", 2, 1, Csv("1,1")) + "</group></group>",
         "the map has two layers named terrain"},
    };
    for (const auto& nested : cases) {
        SCOPED_TRACE(nested.depth);
        const std::string xml = MapText(2, 1,
                                        TilesetT + Repeated("<group>", nested.depth) +
                                            Layer("terrain", 2, 1, Csv("1,4")) +
                                            Repeated("</group>", nested.depth) + nested.after);
        CountingLoader loader;
        Map map(1, 1);
        std::string error;
        const bool read = ReadTmx(xml, loader.Loader(), map, error);
        if (nested.refusal) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error, nested.refusal);
            continue;
        }
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(map.GetWidth(), 2);
        EXPECT_EQ(map.GetDisplay(1, 0), TileId(3));
        EXPECT_EQ(map.GetUnit(0, 0), nested.after.empty() ? NoUnit : TileId(500));
    }
}

// A tileset named again at every firstgid is asked for once and serves each.
TEST(TmxHostile, EachTilesetIsReadOnceHoweverOftenItIsNamed)
{
    std::string tilesets;
    for (int k = 0; k < 50; ++k)
        tilesets += "<tileset firstgid=\"" + std::to_string(1 + 10 * k) + "\" source=\"" +
                    (k % 2 ? "t.tsx" : "u.tsx") + "\"/>";
    // gid 491 is tile 0 of the last copy; gids 2 and 6 are of the first.
    const std::string xml = MapText(
        2, 1, tilesets + Layer("terrain", 2, 1, Csv("491,2")) + Layer("units", 2, 1, Csv("6,0")));
    CountingLoader loader;
    Map map(1, 1);
    std::string error;
    ASSERT_TRUE(ReadTmx(xml, loader.Loader(), map, error)) << error;
    EXPECT_EQ(loader.asked, (std::map<std::string, int>{{"t.tsx", 1}, {"u.tsx", 1}}));
    EXPECT_EQ(map.GetDisplay(0, 0), TileId(0));
    EXPECT_EQ(map.GetDisplay(1, 0), TileId(1));
    EXPECT_EQ(map.GetUnit(0, 0), TileId(500));
}

// A map larger than the caller can use is refused with the caller's words
// before any tileset or cell is read; one within the limit reads.
TEST(TmxHostile, TheCallersSizeLimitComesBeforeTilesetsAndCells)
{
    const TmxSizeLimit limit{255, "too large for the caller"};
    const struct
    {
        long long width, height;
        bool refused;
    } cases[] = {{256, 1, true}, {1, 10000, true}, {255, 1, false}};
    for (const auto& size : cases) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const std::string cells = Repeated("1,", size.width * size.height - 1) + "1";
        const std::string xml =
            MapText(size.width, size.height,
                    TilesetT + Layer("terrain", size.width, size.height, Csv(cells)));
        CountingLoader loader;
        Map map(1, 1);
        std::string error;
        EXPECT_EQ(ReadTmx(xml, loader.Loader(), map, error, limit), !size.refused) << error;
        EXPECT_EQ(error, size.refused ? limit.refusal : "");
        EXPECT_EQ(loader.asked.size(), size.refused ? 0u : 1u);
    }
}

// Keeps this process's address space within `extra` bytes of what it uses.
void LimitAddressSpace(std::size_t extra)
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t most = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + extra;
    const rlimit limit{most, most};
    setrlimit(RLIMIT_AS, &limit);
}

// Of several faults in the cells, the reason given is the one that comes
// first: data that cannot be read before any id without a tile number, that
// before a terrain cell that is empty or not terrain, the terrain layer
// before the units, and within a kind the first cell row by row.
TEST(TmxHostile, TheFirstFaultOfTheCellsIsTheOneTold)
{
    // Ids 1 to 10 are tiles 0 (terrain), 500 (a unit) and 65535, then ids
    // without a tile number.
    const std::string tileset =
        "<tileset name=\"n\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"10\" "
        "columns=\"10\">"
        "<tile id=\"0\"><properties><property name=\"tile\" value=\"0\"/></properties></tile>"
        "<tile id=\"1\"><properties><property name=\"tile\" value=\"500\"/></properties></tile>"
        "<tile id=\"2\"><properties><property name=\"tile\" value=\"65535\"/></properties>"
        "</tile></tileset>";
    const auto load = [&tileset](const std::string&, std::string& text) {
        text = tileset;
        return true;
    };
    const struct
    {
        const char* terrain;
        const char* units;
        const char* says;
    } cases[] = {
        {"1,1,9,1,1,1,1", "", "the terrain layer's CSV data does not hold its 6 cells"},
        {"1,1,9,1,1,x", "", "the terrain layer's CSV data does not hold its 6 cells"},
        {"1,0,9,8,1,1", "", "the cell (2, 0) of the terrain layer shows tile 8 of t.tsx"},
        {"1,0,2,1,1,1", "", "the cell (1, 0) of the terrain layer is empty"},
        {"1,2,0,1,1,1", "", "the cell (1, 0) of the terrain layer shows tile 500, which is not"},
        {"1,1,1,3,0,1", "", "the cell (0, 1) of the terrain layer shows tile 65535, which is not"},
        {"1,1,1,1,0,1", "9,9,9,9", "the cell (1, 1) of the terrain layer is empty"},
        {"1,1,1,1,1,1", "0,0,9,0,8,0", "the cell (2, 0) of the units layer shows tile 8 of t.tsx"},
        {"1,1,1,1,1,1", "0,0,9,0,8", "the units layer's CSV data does not hold its 6 cells"},
    };
    for (const auto& faults : cases) {
        SCOPED_TRACE(std::string(faults.terrain) + " / " + faults.units);
        std::string layers = Layer("terrain", 3, 2, Csv(faults.terrain));
        if (*faults.units)
            layers += Layer("units", 3, 2, Csv(faults.units));
        Map map(1, 1);
        std::string error;
        EXPECT_FALSE(ReadTmx(MapText(3, 2, TilesetT + layers), load, map, error));
        EXPECT_EQ(error.rfind(faults.says, 0), 0u) << error;
    }
}

std::string Utf16(const std::string& ascii)
{
    std::string wide = "\xFF\xFE";
    for (char c : ascii)
        wide += std::string{c, '\0'};
    return wide;
}

// The reader leaves out the cells of layers it does not use as the text comes
// in; whatever the markup around them, it gives what reading the whole text
// at once gives: the same map, or the same reason.
TEST(TmxHostile, LeavingOutUnusedCellsChangesNothing)
{
    const std::string terrain = Layer("terrain", 3, 2, Csv("1,2,3,1,2,3"));
    const std::string coast = Layer("coast", 3, 2, Csv("9,9,9,9,9,9"));
    const std::string units = Layer("units", 3, 2, Csv("6,0,0,0,0,6"));
    const auto map = [](const std::string& inside) { return MapText(3, 2, TilesetT + inside); };
    const std::string padding(5000, 'p'); // carries a tag over a piece of the text
    const std::string longTag(70000, 'q');
    const struct
    {
        const char* name;
        std::string xml;
    } cases[] = {
        {"plain", map(terrain + coast + units)},
        {"coast first", map(coast + coast + terrain + units)},
        {"coast data never closed", MapText(3, 2, TilesetT + terrain + units) +
                                        "<layer name=\"coast\" width=\"3\" "
                                        "height=\"2\"><data encoding=\"csv\">9,9,9"},
        {"coast data as CDATA",
         map(terrain + Layer("coast", 3, 2, "<data encoding=\"csv\"><![CDATA[9,9]]></data>") +
             units)},
        {"a comment in coast data",
         map(terrain + Layer("coast", 3, 2, Csv("9,9,<!-- x -->9,9,9,9")) + units)},
        {"coast markup in a comment",
         map("<!-- <layer name=\"coast\"><data encoding=\"csv\"> -->" + terrain + units)},
        {"coast markup in a description",
         MapText(3, 2,
                 "<properties><property name=\"description\"><![CDATA[<layer "
                 "name=\"coast\"><data encoding=\"csv\">9,9</data></layer>]]></property>"
                 "</properties>" +
                     TilesetT + terrain + units)},
        {"<data in an attribute value",
         map("<layer name=\"coast\" width=\"3\" height=\"2\" class=\"<data>\">" +
             Csv("9,9,9,9,9,9") + "</layer>" + terrain + units)},
        {"a second name", map(terrain + "<layer name=\"units\" name=\"coast\" width=\"3\" "
                                        "height=\"2\"><data encoding=\"csv\">6,0,0,0,0,0"
                                        "<![CDATA[6,6,6,6,6,6]]></data></layer>")},
        {"the first of two names",
         map(terrain + "<layer name=\"coast\" name=\"units\" width=\"3\" height=\"2\">" +
             Csv("6,6,6,6,6,6") + "</layer>")},
        {"units inside coast", map(terrain + "<layer name=\"coast\" width=\"3\" height=\"2\">" +
                                   units + Csv("9,9,9,9,9,9") + "</layer>")},
        {"coast in groups",
         map("<group><group>" + coast + "</group>" + terrain + "</group>" + units)},
        {"terrain named through a reference",
         map(Layer("terr&#97;in", 3, 2, Csv("1,1,1,1,1,1")) + coast)},
        {"a name with a blank", map(terrain + Layer("units ", 3, 2, Csv("6,6,6,6,6,6")) + units)},
        {"single quotes", map(terrain +
                              "<layer name='coast' width='3' height='2'><data encoding='csv'>9,9"
                              "</data></layer>" +
                              units)},
        {"other letter cases",
         map(terrain + "<Layer name=\"coast\"><DATA>9</DATA></Layer>" + units)},
        {"a NUL in coast data",
         map(terrain + Layer("coast", 3, 2, Csv(std::string("9,9\0,9", 5))) + units)},
        {"a tag over a piece", map("<properties><property name=\"p\" value=\"" + padding +
                                   "\"/></properties>" + terrain + coast + units)},
        {"a tag longer than is looked at", map(terrain + "<layer name=\"coast\" class=\"" +
                                               longTag + "\">" + Csv("9") + "</layer>" + units)},
        {"a coast tag never closed", map(terrain + units) + "<layer name=\"coast\" class=\"x"},
        {"mismatched tags",
         map(terrain + "<layer name=\"coast\"><data>9,9</layer></data>" + units)},
        {"UTF-16", Utf16(map(terrain + coast + units))},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                        map(terrain + Layer("co\xe4st", 3, 2, Csv("9,9")) + units)},
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.name);
        Map leftOut(2, 1), whole(2, 1);
        std::string leftOutError, wholeError;
        const bool read = ReadTmx(text.xml, CountingLoader().Loader(), leftOut, leftOutError);
        EXPECT_EQ(ReadTmxWhole(text.xml, CountingLoader().Loader(), whole, wholeError), read);
        EXPECT_EQ(leftOutError, wholeError);
        EXPECT_EQ(MapDifference(leftOut, whole), "");
    }
}

// A 10000 x 10000 map (400 MB of cells) whose data cannot hold its cells is
// refused for that reason within 64 MB: nothing is sized by the declaration
// before the data shows it can fill it.
TEST(TmxHostile, DeclaredCellsTheDataCannotHoldCostNoMemory)
{
    const std::size_t cells = std::size_t(10000) * 10000;
    std::string noise(400000, '\0'); // does not compress: inflates to 400 KB
    std::mt19937 random(7);
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::string plain(4, '\1');
    const struct
    {
        const char* name;
        std::string data;
        const char* says;
    } cases[] = {
        {"short CSV", Csv("1,1,1"), "CSV data does not hold its 100000000 cells"},
        {"short base64", "<data encoding=\"base64\">" + Base64(plain) + "</data>",
         "base64 data does not hold its 100000000 cells"},
        {"zlib beyond its ratio",
         "<data encoding=\"base64\" compression=\"zlib\">" + Base64(Deflate(plain, false)) +
             "</data>",
         "zlib data does not inflate to its 100000000 cells"},
        {"gzip that ends early",
         "<data encoding=\"base64\" compression=\"gzip\">" + Base64(Deflate(noise, true)) +
             "</data>",
         "gzip data does not inflate to its 100000000 cells"},
    };
    for (const auto& short_ : cases) {
        SCOPED_TRACE(short_.name);
        const std::string xml =
            MapText(10000, 10000, TilesetT + Layer("terrain", 10000, 10000, short_.data));
        ASSERT_LT(xml.size(), cells / 100);
        EXPECT_EXIT(
            {
                LimitAddressSpace(std::size_t(64) << 20);
                Map map(1, 1);
                std::string error;
                ReadTmx(xml, CountingLoader().Loader(), map, error);
                std::fprintf(stderr, "%s\n", error.c_str());
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), short_.says);
    }
}

} // namespace
