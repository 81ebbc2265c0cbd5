#include "core/formats/same_map.h"
#include "core/formats/scratch_folder.h"
#include "formats/user_prompt.h"
#include "render/map_painter.h"
#include "render/sprite_pixels.h"
#include "tests/tmx/tmx_maps.h"
#include "tmx/tmx_reader.h"
#include "tmx/tmx_tilesets.h"
#include "tmx/tmx_writer.h"

#include "tests/tmx/tmx_encodings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include <pugixml.hpp>

namespace {

class FailOnMessage : public UserPrompt
{
public:
    void ShowError(const std::string& text) override { ADD_FAILURE() << text; }
    bool AskOkCancel(const std::string& text) override
    {
        ADD_FAILURE() << text;
        return false;
    }
};

const SpritePixels& Sprites()
{
    static const SpritePixels sprites;
    return sprites;
}

TEST(TmxRoundTrip, EverySampleMapInEveryTilesetReadsBackTheSame)
{
    for (TmxSampleMap& sample : TmxSampleMaps()) {
        for (int tileset = 0; tileset <= 5; ++tileset) {
            SCOPED_TRACE(std::string(sample.name) + ", tileset " + std::to_string(tileset));
            ScratchFolder folder;
            sample.map.SetTileset(tileset);
            FailOnMessage prompt;
            ASSERT_TRUE(WriteTmxFiles(folder / "map.tmx", sample.map, Sprites(), prompt));
            Map back(1, 1);
            std::string error;
            ASSERT_TRUE(ReadTmxFile(folder / "map.tmx", back, error)) << error;
            EXPECT_EQ(MapDifference(sample.map, back), "");
        }
    }
}

TEST(TmxRoundTrip, WritesTheMapBesideItsTilesetsAndTheirPictures)
{
    ScratchFolder folder;
    FailOnMessage prompt;
    // The middle cell is plain Sea with land to the north and west and at the
    // far corner: four coast pieces, so four coast layers.
    const Map bay = MapFromPicture({
        "..~",
        ".~~",
        "~~.",
    });
    ASSERT_TRUE(WriteTmxFiles(folder / "isle.TMX", bay, Sprites(), prompt));
    EXPECT_EQ(folder.List(),
              (std::vector<std::string>{"isle-extras.png", "isle-extras.tsx", "isle-tall.png",
                                        "isle-tall.tsx", "isle-terrain.png", "isle-terrain.tsx",
                                        "isle-units.png", "isle-units.tsx", "isle.TMX"}));
    pugi::xml_document map;
    ASSERT_TRUE(map.load_file((folder / "isle.TMX").c_str()));
    std::vector<std::string> layers;
    for (pugi::xml_node layer : map.child("map").children("layer"))
        layers.push_back(layer.attribute("name").value());
    EXPECT_EQ(layers,
              (std::vector<std::string>{"terrain", "coast", "coast", "coast", "coast", "units"}));
}

TEST(TmxRoundTrip, RefusesAMapHoldingATileNoTilesetHasAndWritesNothing)
{
    struct Refusal : UserPrompt
    {
        std::vector<std::string> errors;
        void ShowError(const std::string& text) override { errors.push_back(text); }
        bool AskOkCancel(const std::string&) override { return true; }
    } prompt;
    for (const TileId tile : {NoTerrain, TileId(520), TileId(1400)}) {
        ScratchFolder folder;
        Map map(3, 2);
        map.StoreTerrain(2, 1, tile);
        map.ConnectAll();
        EXPECT_FALSE(WriteTmxFiles(folder / "map.tmx", map, Sprites(), prompt));
        EXPECT_EQ(folder.List(), std::vector<std::string>{});
    }
    ASSERT_EQ(prompt.errors.size(), 3u);
    EXPECT_EQ(prompt.errors[0], "The cell (2, 1) holds tile 65533, which a TMX map cannot show. "
                                "The map has not been written.");
}

// Rewrites each layer's CSV data as little-endian 32-bit ids in base64,
// compressed as asked ("", "zlib" or "gzip"), with flip flags set on some
// cells as Tiled keeps them.
void RecodeLayers(pugi::xml_document& document, const std::string& compression, bool flip)
{
    for (pugi::xml_node layer : document.child("map").children("layer")) {
        pugi::xml_node data = layer.child("data");
        std::string bytes, text = data.text().get();
        std::size_t at = 0;
        for (int cell = 0; at < text.size(); ++cell) {
            uint32_t gid = std::stoul(text.substr(at));
            if (flip && gid && cell % 3 == 0)
                gid |= 0x80000000u;
            for (int k = 0; k < 4; ++k)
                bytes += static_cast<char>(gid >> 8 * k);
            at = text.find(',', at);
            at = at == std::string::npos ? text.size() : at + 1;
        }
        if (!compression.empty())
            bytes = Deflate(bytes, compression == "gzip");
        data.attribute("encoding").set_value("base64");
        if (!compression.empty())
            data.append_attribute("compression") = compression.c_str();
        data.text().set(("\n   " + Base64(bytes) + "\n  ").c_str());
    }
}

std::string Text(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out);
    return out.str();
}

// Sets one cell of a layer's CSV data.
void SetCell(pugi::xml_document& document, const char* layer, int index, int gid)
{
    pugi::xml_node data =
        document.child("map").find_child_by_attribute("layer", "name", layer).child("data");
    std::vector<std::string> cells;
    const std::string csv = data.text().get();
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = std::min(csv.find(',', at), csv.size());
        cells.push_back(std::to_string(std::stoul(csv.substr(at, end - at))));
        at = end + 1;
    }
    cells.at(index) = std::to_string(gid);
    std::string text;
    for (const std::string& cell : cells)
        text += (text.empty() ? "" : ",") + cell;
    data.text().set(text.c_str());
}

bool LoadTilesetOf(const std::string& source, std::string& text)
{
    for (int k = 0; k < static_cast<int>(TmxTilesetKind::Count); ++k) {
        const auto kind = static_cast<TmxTilesetKind>(k);
        if (source == TmxTilesetFileName(kind, "m", "tsx")) {
            text = EncodeTmxTileset(kind, "m");
            return true;
        }
    }
    return false;
}

// A map as Tiled may save it after editing: read as the written one.
TEST(TmxReader, ReadsTheFormsTiledSavesAMapIn)
{
    Map original = TmxSampleMaps()[0].map;
    // pugixml writes a carriage return in element text as it is, and XML
    // reads it as a line break; the attribute form keeps it.
    original.SetDescription("Two lines,\nthe second.");
    const std::string written = EncodeTmxMap(original, "m");

    const struct
    {
        const char* name;
        void (*edit)(pugi::xml_document&);
    } forms[] = {
        {"as written", [](pugi::xml_document&) {}},
        {"base64", [](pugi::xml_document& d) { RecodeLayers(d, "", false); }},
        {"base64 zlib", [](pugi::xml_document& d) { RecodeLayers(d, "zlib", false); }},
        {"base64 gzip, flipped tiles",
         [](pugi::xml_document& d) { RecodeLayers(d, "gzip", true); }},
        {"layers reordered, a renamed copy, others in a group",
         [](pugi::xml_document& d) {
             pugi::xml_node map = d.child("map");
             pugi::xml_node terrain = map.find_child_by_attribute("layer", "name", "terrain");
             pugi::xml_node units = map.find_child_by_attribute("layer", "name", "units");
             map.append_copy(terrain).attribute("name").set_value("terrain copy");
             pugi::xml_node group = map.append_child("group");
             group.append_move(terrain);
             map.insert_move_before(units, map.child("layer"));
         }},
        {"tilesets embedded, listed in another order",
         [](pugi::xml_document& d) {
             pugi::xml_node map = d.child("map");
             std::vector<pugi::xml_node> sets;
             for (pugi::xml_node set : map.children("tileset"))
                 sets.push_back(set);
             for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
                 const std::string source = it->attribute("source").value();
                 const TmxTilesetKind kind = source == "m-terrain.tsx"  ? TmxTilesetKind::Terrain
                                             : source == "m-tall.tsx"   ? TmxTilesetKind::Tall
                                             : source == "m-extras.tsx" ? TmxTilesetKind::Extra
                                                                        : TmxTilesetKind::Unit;
                 pugi::xml_document set;
                 set.load_string(EncodeTmxTileset(kind, "m").c_str());
                 pugi::xml_node copy = map.insert_copy_before(set.child("tileset"), sets[0]);
                 copy.prepend_attribute("firstgid") = it->attribute("firstgid").value();
                 map.remove_child(*it);
             }
         }},
        {"description as element text",
         [](pugi::xml_document& d) {
             pugi::xml_node property =
                 d.child("map")
                     .child("properties")
                     .find_child_by_attribute("property", "name", "description");
             const std::string value = property.attribute("value").value();
             property.remove_attribute("value");
             property.text().set(value.c_str());
         }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        pugi::xml_document document;
        ASSERT_TRUE(
            document.load_string(written.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
        form.edit(document);
        Map back(1, 1);
        std::string error;
        ASSERT_TRUE(ReadTmx(Text(document), LoadTilesetOf, back, error)) << error;
        EXPECT_EQ(MapDifference(original, back), "");
    }
}

TEST(TmxReader, AMissingUnitsLayerMeansNoUnitsAndUnitsFollowThePlacementRules)
{
    const Map original = TmxSampleMaps()[1].map;
    const std::string written = EncodeTmxMap(original, "m");
    pugi::xml_document document;
    document.load_string(written.c_str());
    pugi::xml_node map = document.child("map");
    map.remove_child(map.find_child_by_attribute("layer", "name", "units"));
    Map back(1, 1);
    std::string error;
    ASSERT_TRUE(ReadTmx(Text(document), LoadTilesetOf, back, error)) << error;
    Map expected = original;
    for (int x = 0; x < expected.GetWidth(); ++x)
        for (int y = 0; y < expected.GetHeight(); ++y)
            expected.SetUnit(x, y, NoUnit);
    EXPECT_EQ(MapDifference(expected, back), "");

    // Moved in Tiled: a naval unit onto Plain is dropped, as a map file load
    // drops it, and so is a property put into the units layer; a foot unit
    // onto Plain stays.
    const int units = 905, tall = 301;
    document.load_string(written.c_str());
    const int width = original.GetWidth();
    SetCell(document, "units", 9, units + 7);              // (9, 0): naval on Plain
    SetCell(document, "units", 2 * width + 9, tall + 1);   // (9, 2): a City
    SetCell(document, "units", 3 * width + 9, units + 40); // (9, 3): foot on Plain
    ASSERT_TRUE(ReadTmx(Text(document), LoadTilesetOf, back, error)) << error;
    EXPECT_EQ(back.GetUnit(9, 0), NoUnit);
    EXPECT_EQ(back.GetUnit(9, 2), NoUnit);
    EXPECT_EQ(back.GetUnit(9, 3), TileId(540));
    EXPECT_EQ(back.GetUnit(7, 1), original.GetUnit(7, 1));
}

// The cells a TMX map does not give back as they are, told before writing, are exactly the
// cells whose terrain the round trip changes: none for the sample maps, the fixed variant that
// looks as the auto-connection draws it, and not a variant the auto-connection never draws.
TEST(TmxRoundTrip, TheTerrainChangesToldBeforeWritingAreTheRoundTripsOwn)
{
    Map variants(7, 4);
    variants.Fill(Tiles::Plain);
    const std::pair<int, int> roads[] = {{1, 1}, {2, 1}, {2, 2}};
    for (const auto& [x, y] : roads)
        variants.SetTerrain(x, y, Tiles::Road, false);
    ASSERT_NE(variants.GetDisplay(2, 1), Tiles::Road);
    variants.SetTerrain(2, 1, variants.GetDisplay(2, 1), false); // the corner piece
    variants.SetTerrain(5, 3, 75, false);                        // a road piece never connected
    std::vector<Map> maps{variants};
    for (TmxSampleMap& sample : TmxSampleMaps())
        maps.push_back(sample.map);
    for (const Map& map : maps) {
        Map back(1, 1);
        std::string error;
        ASSERT_TRUE(ReadTmx(EncodeTmxMap(map, "m"), LoadTilesetOf, back, error)) << error;
        std::vector<std::pair<int, int>> changed, told;
        for (int y = 0; y < map.GetHeight(); ++y)
            for (int x = 0; x < map.GetWidth(); ++x)
                if (back.GetTerrain(x, y) != map.GetTerrain(x, y))
                    changed.emplace_back(x, y);
        for (const TmxChangedCell& cell : TerrainTmxChanges(map)) {
            told.emplace_back(cell.x, cell.y);
            EXPECT_EQ(cell.terrain, map.GetTerrain(cell.x, cell.y));
        }
        EXPECT_EQ(told, changed);
    }
    const std::vector<TmxChangedCell> told = TerrainTmxChanges(variants);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].x, 2);
    EXPECT_EQ(told[0].y, 1);
}

// A map of every size that the layers' rows and bands can end on, with coast: the map file
// is laid out exactly as the XML library lays out the same document (so the layers written
// row by row agree with the head written through it), and reads back the same.
TEST(TmxRoundTrip, TheMapFileIsLaidOutAsTheXmlLibraryWritesItAtEverySize)
{
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 17}, {17, 1}, {5, 16}, {33, 18}, {16, 33}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Map map(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                map.SetTerrain(x, y, (x * 5 + y * 3) % 4 == 0 ? Tiles::Sea : Tiles::Plain, false);
        map.SetUnit(width - 1, height - 1, 500);
        const std::string text = EncodeTmxMap(map, "m");
        pugi::xml_document document;
        ASSERT_TRUE(
            document.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration));
        std::ostringstream again;
        document.save(again, " ", pugi::format_default, pugi::encoding_utf8);
        EXPECT_EQ(again.str(), text);
        for (pugi::xml_node layer : document.child("map").children("layer")) {
            // A line of numbers a row, a comma after each but the layer's last.
            std::istringstream numbers(layer.child("data").text().get());
            std::string csv = "\n", number;
            for (int cells = width * height;
                 cells > 0 && std::getline(numbers >> std::ws, number, ','); --cells)
                csv += std::to_string(std::stoi(number)) + (cells > 1 ? "," : "") +
                       (cells % width == 1 || width == 1 ? "\n" : "");
            EXPECT_EQ(layer.child("data").text().get(), csv) << layer.attribute("name").value();
        }
        Map back(1, 1);
        std::string error;
        ASSERT_TRUE(ReadTmx(text, LoadTilesetOf, back, error)) << error;
        EXPECT_EQ(MapDifference(map, back), "");
    }
}

// The global id the map file gives a tile: the tilesets are listed in order,
// each starting after the last one's tiles.
int GlobalId(int tile)
{
    TmxTilesetKind kind;
    int local = 0;
    if (!FindTmxTile(tile, kind, local))
        return -1;
    int first = 1;
    for (int k = 0; k < static_cast<int>(kind); ++k)
        first += GetTmxTileset(static_cast<TmxTilesetKind>(k)).tileCount;
    return first + local;
}

// Sea cells with from none to many coast pieces over several bands of rows:
// coast layer k holds each sea cell's k-th piece, and 0 where it has fewer.
TEST(TmxRoundTrip, EachCoastLayerHoldsEverySeaCellsPieceOfItsRank)
{
    const int width = 23, height = 41;
    Map map(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            map.SetTerrain(x, y, (x * x + 3 * y + x * y / 4) % 5 < 2 ? Tiles::Plain : Tiles::Sea,
                           false);
    std::vector<std::vector<int>> expected; // layer by layer, row by row
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int pieces[MaxCoastPieces];
            const int count =
                map.GetDisplay(x, y) == Tiles::Sea ? GetCoastPieces(map, x, y, pieces) : 0;
            for (int k = 0; k < count; ++k) {
                if (k == static_cast<int>(expected.size()))
                    expected.emplace_back(static_cast<std::size_t>(width) * height, 0);
                expected[k][static_cast<std::size_t>(y) * width + x] = GlobalId(pieces[k]);
            }
        }
    ASSERT_GE(expected.size(), 3u);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(EncodeTmxMap(map, "m").c_str()));
    std::vector<std::vector<int>> written;
    for (pugi::xml_node layer : document.child("map").children("layer")) {
        if (std::string(layer.attribute("name").value()) != "coast")
            continue;
        written.emplace_back();
        std::istringstream numbers(layer.child("data").text().get());
        for (std::string number; std::getline(numbers >> std::ws, number, ',');)
            written.back().push_back(std::stoi(number));
    }
    EXPECT_EQ(written, expected);
}

// The terrain the auto-connection turns into a shown tile, as the reader has it.
TileId BaseOf(TileId shown)
{
    if (!shown.IsTerrain())
        return shown;
    const int value = shown.GetValue();
    if (value == 4 || value == 34 || value == 64 || value == 94)
        return Tiles::Sea;
    switch (shown.GetKind().GetValue()) {
    case Tiles::Road:
    case Tiles::River:
    case Tiles::Pipe:
    case Tiles::Shoal:
    case Tiles::Sea:
    case Tiles::Mountain:
    case Tiles::BrokenSeam:
    case Tiles::PipeSeam:
        return shown.GetKind();
    default:
        return shown;
    }
}

// The reader's placement cell by cell: every cell looked at from the last, each change's
// neighbours before the next cell.
Map PlacedCellByCell(const Map& written)
{
    const int width = written.GetWidth(), height = written.GetHeight();
    Map map(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            map.StoreTerrain(x, y, BaseOf(written.GetDisplay(x, y)));
    map.ConnectAll();
    std::vector<std::pair<int, int>> pending;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pending.emplace_back(x, y);
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        const TileId want = written.GetDisplay(x, y);
        if (map.GetDisplay(x, y) == want || map.GetTerrain(x, y) == want)
            continue;
        map.StoreTerrain(x, y, want);
        map.ConnectArea(x - 2, y - 2, 5, 5);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (map.Inside(x + dx, y + dy))
                    pending.emplace_back(x + dx, y + dy);
    }
    return map;
}

// Hand-placed variants of every terrain tile scattered over connecting terrain: reading the
// map keeps the variants that placing it cell by cell keeps, and the cells told before
// writing are the ones that placement changes.
TEST(TmxRoundTrip, HandPlacedVariantsComeBackAsPlacingCellByCellGivesThem)
{
    const int width = 70, height = 45;
    Map map = Map::Unconnected(width, height);
    static const int kinds[] = {60, 60, 0, 1, 3, 16, 39, 90, 150, 1, 60};
    unsigned seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            map.StoreTerrain(x, y,
                             next() % 4 == 0 ? TileId(static_cast<int>(next() % 300))
                                             : TileId(kinds[(x / 3 + y / 2) % 11]));
    map.ConnectAll();
    const Map expected = PlacedCellByCell(map);
    Map back(1, 1);
    std::string error;
    ASSERT_TRUE(ReadTmx(EncodeTmxMap(map, "m"), LoadTilesetOf, back, error)) << error;
    std::vector<std::pair<int, int>> changed, told;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(back.GetTerrain(x, y), expected.GetTerrain(x, y)) << x << ", " << y;
            if (expected.GetTerrain(x, y) != map.GetTerrain(x, y))
                changed.emplace_back(x, y);
        }
    for (const TmxChangedCell& cell : TerrainTmxChanges(map))
        told.emplace_back(cell.x, cell.y);
    EXPECT_EQ(told, changed);
    EXPECT_FALSE(changed.empty());
}

} // namespace
