#include "tmx/tmx_reader.h"

#include "formats/map_file.h"
#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"
#include "model/large_pages.h"
#include "model/map.h"
#include "model/printable_text.h"
#include "model/windows1252.h"
#include "tmx/tmx_tilesets.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Tiled keeps flipping and rotation in the top bits of a global tile id; a
// map cell has neither, so they are dropped.
constexpr uint32_t GidFlagBits = 0xF0000000u;

struct Refusal
{
    std::string reason;
};

[[noreturn]] void Refuse(const std::string& reason)
{
    throw Refusal{reason};
}

bool ParseNumber(const char* text, long long low, long long high, long long& value)
{
    const char* end = text + std::char_traits<char>::length(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && value >= low && value <= high;
}

// A name taken from the file, fit for a one-line message: printable, and a
// long name cut at a character's start.
std::string Shown(const std::string& name)
{
    constexpr std::size_t Longest = 80;
    if (name.size() <= Longest)
        return Printable(name);
    std::size_t cut = Longest;
    while (cut > Longest - 3 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return Printable(name.substr(0, cut)) + "...";
}

std::string CellText(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

struct Tileset
{
    std::string name;
    std::map<long long, int> numbers; // local tile id -> tile number
};

// Parses text in place: the document points into it, so text must outlive it.
void ParseDocument(pugi::xml_document& document, std::string& text, const std::string& what)
{
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(&text[0], text.size());
    if (!parsed)
        Refuse(what + " is not well-formed XML (" + parsed.description() + " at byte " +
               std::to_string(parsed.offset) + ")");
}

Tileset ReadTileset(pugi::xml_node element, const TmxTilesetLoader& load)
{
    std::string text; // the external document is parsed in it
    pugi::xml_document external;
    const char* source = element.attribute("source").value();
    if (*source) {
        if (!load(source, text))
            Refuse("the tileset " + Shown(source) + " cannot be read" +
                   (text.empty() ? "" : " (" + Printable(text) + ")"));
        ParseDocument(external, text, "the tileset " + Shown(source));
        element = external.child("tileset");
        if (!element)
            Refuse("the tileset " + Shown(source) + " holds no tileset");
    }
    Tileset tileset;
    tileset.name = Shown(*source ? source : element.attribute("name").value());
    for (pugi::xml_node tile : element.children("tile")) {
        long long id = 0;
        if (!ParseNumber(tile.attribute("id").value(), 0, 0x0FFFFFFF, id))
            Refuse("a tile of the tileset " + tileset.name + " has no valid id");
        for (pugi::xml_node property : tile.child("properties").children("property")) {
            if (std::string(property.attribute("name").value()) != TmxTileNumberProperty)
                continue;
            long long number = 0;
            if (!ParseNumber(property.attribute("value").value(), 0, 0xFFFF, number))
                Refuse("tile " + std::to_string(id) + " of the tileset " + tileset.name +
                       " has a tile number that is not a number from 0 to 65535");
            tileset.numbers[id] = static_cast<int>(number);
        }
    }
    return tileset;
}

std::string PropertyValue(pugi::xml_node property)
{
    // Tiled writes a text of several lines as the element's content.
    const pugi::xml_attribute value = property.attribute("value");
    return value ? value.value() : property.text().get();
}

bool IsBase64(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

std::string DecodeBase64(const std::string& text, const std::string& layer)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (!IsBase64(c) || padding > 0)
            Refuse("the " + layer + " layer's data is not base64");
        bits = bits << 6 | static_cast<uint32_t>(Base64Value(c));
        if (++count == 4) {
            bytes += static_cast<char>(bits >> 16);
            bytes += static_cast<char>(bits >> 8);
            bytes += static_cast<char>(bits);
            bits = 0;
            count = 0;
        }
    }
    if (count == 1 || padding > 2 || (count > 0 && count + padding != 4) ||
        (count == 0 && padding > 0))
        Refuse("the " + layer + " layer's data is not base64");
    if (count == 2)
        bytes += static_cast<char>(bits >> 4);
    if (count == 3) {
        bytes += static_cast<char>(bits >> 10);
        bytes += static_cast<char>(bits >> 2);
    }
    return bytes;
}

// Deflate packs at most 1032 bytes into one; zlib's and gzip's headers only
// make the ratio smaller.
constexpr std::size_t MaxInflateRatio = 1032;

// Inflates a zlib or gzip stream that must give exactly `size` bytes. The
// output grows with what the stream gives, never beyond `size` (and one byte
// to see that there is more), so a stream that fails early costs little.
std::string Inflate(const std::string& packed, bool gzip, std::size_t size,
                    const std::string& layer)
{
    const std::string failed = "the " + layer + " layer's " + (gzip ? "gzip" : "zlib") +
                               " data does not inflate to its " + std::to_string(size / 4) +
                               " cells";
    if (packed.size() < size / MaxInflateRatio)
        Refuse(failed);
    z_stream stream{};
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK)
        Refuse(failed);
    const std::size_t most = size + 1;
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    int status = Z_OK;
    // zlib counts in 32 bits: feed and take at most 1 GiB a step.
    constexpr std::size_t Step = std::size_t(1) << 30;
    std::size_t inLeft = packed.size(), made = 0;
    while (status == Z_OK) {
        if (stream.avail_in == 0 && inLeft > 0) {
            stream.avail_in = static_cast<uInt>(std::min(inLeft, Step));
            inLeft -= stream.avail_in;
        }
        if (stream.avail_out == 0 && made < most) {
            if (made == out.size()) {
                try {
                    out.resize(std::min(most, std::max<std::size_t>(2 * out.size(), 1 << 16)));
                } catch (...) {
                    inflateEnd(&stream);
                    throw;
                }
            }
            stream.next_out = reinterpret_cast<Bytef*>(&out[made]);
            stream.avail_out = static_cast<uInt>(std::min(out.size() - made, Step));
        }
        const uInt room = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        made += room - stream.avail_out;
        if (status == Z_BUF_ERROR && (stream.avail_in > 0 || inLeft > 0) &&
            (stream.avail_out > 0 || made < most))
            status = Z_OK;
    }
    const bool whole = status == Z_STREAM_END && made == size;
    inflateEnd(&stream);
    if (!whole)
        Refuse(failed);
    out.resize(size);
    return out;
}

// One pass over the text, giving each cell's global id to take; nothing is
// taken from a text too short to hold the cells (a digit each and a comma
// between).
template <typename Take>
void ReadCsv(const char* text, std::size_t cells, const std::string& layer, Take take)
{
    const auto refuse = [&] {
        Refuse("the " + layer + " layer's CSV data does not hold its " + std::to_string(cells) +
               " cells as numbers");
    };
    const char* const end = text + std::char_traits<char>::length(text);
    if (static_cast<std::size_t>(end - text) < 2 * cells - 1)
        refuse();
    std::size_t count = 0;
    const char* at = text;
    const auto skipBlanks = [&] {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
            ++at;
    };
    skipBlanks();
    while (at != end) {
        // The digits of a number that fits in 32 bits, as from_chars reads them.
        uint64_t gid = 0;
        const char* const digits = at;
        for (; at != end && *at >= '0' && *at <= '9'; ++at) {
            gid = gid * 10 + static_cast<uint64_t>(*at - '0');
            if (gid > UINT32_MAX)
                refuse();
        }
        if (at == digits || count == cells)
            refuse();
        take(static_cast<uint32_t>(gid));
        ++count;
        skipBlanks();
        if (at != end && *at == ',') {
            ++at;
            skipBlanks();
        } else if (at != end) {
            refuse();
        }
    }
    if (count != cells)
        refuse();
}

// Gives the global id of each of the layer's cells, row by row, to take.
template <typename Take> void ReadLayerData(pugi::xml_node layer, int width, int height, Take take)
{
    const std::string name = layer.attribute("name").value();
    long long w = 0, h = 0;
    if (!ParseNumber(layer.attribute("width").value(), 0, MaxMapSide, w) ||
        !ParseNumber(layer.attribute("height").value(), 0, MaxMapSide, h) || w != width ||
        h != height)
        Refuse("the " + name + " layer is not the size of the map");
    const pugi::xml_node data = layer.child("data");
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    const std::size_t cells = static_cast<std::size_t>(width) * height;
    if (!data || data.child("chunk"))
        Refuse("the " + name + " layer holds no data");
    if (encoding == "csv" && compression.empty())
        return ReadCsv(data.text().get(), cells, name, take);
    if (encoding != "base64")
        Refuse("the " + name + " layer's data is neither CSV nor base64 (" +
               (encoding.empty() ? std::string("XML") : Shown(encoding)) + ")");
    if (!compression.empty() && compression != "zlib" && compression != "gzip")
        Refuse("the " + name + " layer is compressed with " + Shown(compression) +
               ", not zlib or gzip");
    std::string bytes = DecodeBase64(data.text().get(), name);
    if (!compression.empty())
        bytes = Inflate(bytes, compression == "gzip", 4 * cells, name);
    if (bytes.size() != 4 * cells)
        Refuse("the " + name + " layer's base64 data does not hold its " + std::to_string(cells) +
               " cells");
    for (std::size_t i = 0; i < cells; ++i) {
        const auto byte = [&](std::size_t k) {
            return static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * i + k]));
        };
        take(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
    }
}

// The layers named "terrain" and "units", also inside groups. Groups may nest
// to any depth, so the tree is walked without recursion.
void FindLayers(pugi::xml_node root, pugi::xml_node& terrain, pugi::xml_node& units)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        const char* element = node.name();
        if (std::strcmp(element, "group") == 0 && node.first_child()) {
            node = node.first_child();
            continue;
        }
        if (std::strcmp(element, "layer") == 0) {
            const std::string name = node.attribute("name").value();
            pugi::xml_node* slot = name == "terrain" ? &terrain
                                   : name == "units" ? &units
                                                     : nullptr;
            if (slot && *slot)
                Refuse("the map has two layers named " + name);
            if (slot)
                *slot = node;
        }
        // On to the next sibling, climbing out of the groups that are done.
        while (!node.next_sibling()) {
            node = node.parent();
            if (node == root)
                return;
        }
        node = node.next_sibling();
    }
}

using Tilesets = std::map<long long, std::shared_ptr<const Tileset>>; // by firstgid

// The tile number behind each global tile id a layer shows, looked up in the
// tilesets once for each id below Remembered and remembered.
class TileNumbers
{
public:
    explicit TileNumbers(const Tilesets& tilesets) : tilesets(tilesets) {}

    // The tile number, or the reason the id has none (empty when it has one).
    uint32_t Find(long long gid, std::string& why)
    {
        if (gid >= Remembered)
            return Lookup(gid, why);
        if (known.empty())
            known.assign(Remembered, Unknown);
        uint32_t& number = known[static_cast<std::size_t>(gid)];
        if (number == Unknown) {
            number = Lookup(gid, why);
            if (!why.empty())
                number = Unknown;
        }
        return number;
    }

private:
    static constexpr long long Remembered = 1 << 16;
    static constexpr uint32_t Unknown = 0xFFFFFFFEu; // above every tile number

    uint32_t Lookup(long long gid, std::string& why) const
    {
        auto set = tilesets.upper_bound(gid);
        if (set == tilesets.begin()) {
            why = "a tile of no tileset";
            return 0;
        }
        --set;
        const Tileset& tileset = *set->second;
        const auto number = tileset.numbers.find(gid - set->first);
        if (number != tileset.numbers.end())
            return static_cast<uint32_t>(number->second);
        if (tileset.numbers.empty())
            why = "a tile of " + tileset.name +
                  ", an unknown tileset (its tiles carry no tile number)";
        else
            why = "tile " + std::to_string(gid - set->first) + " of " + tileset.name +
                  ", which has no tile number";
        return 0;
    }

    const Tilesets& tilesets;
    std::vector<uint32_t> known;
};

// The tile numbers of a layer's cells, row by row, each in 16 bits; an empty
// cell holds EmptyCell, the number of NoUnit.
struct TileNumberCells
{
    static constexpr uint16_t EmptyCell = 0xFFFF;
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    std::vector<uint16_t> numbers;
    std::size_t firstEmpty = None; // the first empty cell, row by row
};
static_assert(NoUnit.GetValue() == TileNumberCells::EmptyCell, "an empty cell reads as no unit");

// Takes a layer's cells one by one and looks their tile numbers up: an id
// seen before costs a look in a table; its first sight, an empty cell and the
// cells after one whose id has no number take the long way. That cell is told
// only once the whole layer has been read (by Result), so that a layer whose
// data cannot be read is refused for that first.
class CellNumbers
{
public:
    CellNumbers(const Tilesets& tilesets, std::size_t cells) : tileNumbers(tilesets), cells(cells)
    {}

    void Take(uint32_t raw)
    {
        const uint32_t gid = raw & ~GidFlagBits;
        if (gid < seen.size() && seen[gid] <= 0xFFFF) {
            numbers.push_back(static_cast<uint16_t>(seen[gid]));
            return;
        }
        TakeRare(gid);
    }

    TileNumberCells Result(pugi::xml_node layer, int width)
    {
        if (failed < cells)
            Refuse("the cell " +
                   CellText(static_cast<int>(failed % width), static_cast<int>(failed / width)) +
                   " of the " + layer.attribute("name").value() + " layer shows " + why);
        return {std::move(numbers), firstEmpty};
    }

private:
    static constexpr uint32_t Unseen = 0xFFFFFFFFu; // above every tile number

    void TakeRare(uint32_t gid)
    {
        if (numbers.capacity() == 0) { // the first cell: the data holds them all
            numbers.reserve(cells);
            PreferLargePages(numbers.data(), cells * sizeof(uint16_t));
            seen.assign(0x10000, Unseen);
        }
        if (gid == 0) { // the first empty cell: the others come straight from the table
            firstEmpty = numbers.size();
            seen[0] = TileNumberCells::EmptyCell;
            numbers.push_back(TileNumberCells::EmptyCell);
            return;
        }
        if (failed < cells) {
            numbers.push_back(0);
            return;
        }
        const uint32_t number = tileNumbers.Find(gid, why);
        if (!why.empty()) {
            failed = numbers.size();
            numbers.push_back(0);
            return;
        }
        if (gid < seen.size())
            seen[gid] = number;
        numbers.push_back(static_cast<uint16_t>(number));
    }

    TileNumbers tileNumbers;
    const std::size_t cells;
    std::vector<uint16_t> numbers;
    std::vector<uint32_t> seen; // the tile number of each id below 65536 seen so far
    std::size_t firstEmpty = TileNumberCells::None;
    std::size_t failed = cells; // the first cell whose id has no number
    std::string why;            // and why
};

TileNumberCells ReadTileNumbers(pugi::xml_node layer, int width, int height,
                                const Tilesets& tilesets)
{
    CellNumbers numbers(tilesets, static_cast<std::size_t>(width) * height);
    ReadLayerData(layer, width, height, [&numbers](uint32_t raw) { numbers.Take(raw); });
    return numbers.Result(layer, width);
}

// The terrain that the auto-connection turns into the tile shown: connecting
// kinds show variants of their base tile; other tiles show themselves.
TileId ConnectedBase(TileId shown)
{
    if (!shown.IsTerrain())
        return shown;
    switch (shown.GetValue()) {
    case 4: // river mouths, drawn on Sea
    case 34:
    case 64:
    case 94:
        return Tiles::Sea;
    default:
        break;
    }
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

// Calls visit(x, y, at) for every cell of a width x height map, where at is
// the cell's index row by row; in bands of columns so that both the row-major
// index and the map's columns are walked through memory in order.
template <typename Visit> void ForEachCellByColumns(int width, int height, Visit visit)
{
    constexpr int Band = 64;
    for (int left = 0; left < width; left += Band) {
        const int right = std::min(width, left + Band);
        for (int y = 0; y < height; ++y)
            for (int x = left; x < right; ++x)
                visit(x, y, static_cast<std::size_t>(y) * width + x);
    }
}

// Calls visit(x, y, display, terrain) for every cell of the map, in the
// order of ForEachCellByColumns, with the cell's column of each layer.
template <typename Visit> void ForEachCellWithColumns(const Map& map, Visit visit)
{
    constexpr int Band = 64;
    const int width = map.GetWidth(), height = map.GetHeight();
    const TileId* display[Band];
    const TileId* terrain[Band];
    for (int left = 0; left < width; left += Band) {
        const int right = std::min(width, left + Band);
        for (int x = left; x < right; ++x) {
            display[x - left] = map.GetDisplayLayer().Column(x);
            terrain[x - left] = map.GetTerrainLayer().Column(x);
        }
        for (int y = 0; y < height; ++y)
            for (int x = left; x < right; ++x)
                visit(x, y, display[x - left], terrain[x - left]);
    }
}

// Stores in every cell of the map the terrain that the auto-connection turns
// into the tile the cell shows, as PlaceShownTerrain wants it; shown holds the
// tile numbers row by row.
void StoreConnectedBases(Map& map, const std::vector<uint16_t>& shown)
{
    // Every tile number's base, worked out once.
    static const std::vector<uint16_t> bases = [] {
        std::vector<uint16_t> table(0x10000);
        for (int number = 0; number < 0x10000; ++number)
            table[number] = static_cast<uint16_t>(ConnectedBase(TileId(number)).GetValue());
        return table;
    }();
    constexpr int Band = 64;
    const int width = map.GetWidth(), height = map.GetHeight();
    Layer& terrain = map.StoredTerrainLayer();
    terrain.ReplaceSharedBlocks(); // each cell is written below
    TileId* columns[Band];
    for (int left = 0; left < width; left += Band) {
        const int right = std::min(width, left + Band);
        for (int x = left; x < right; ++x)
            columns[x - left] = terrain.WritableColumn(x);
        for (int y = 0; y < height; ++y) {
            const uint16_t* row = shown.data() + static_cast<std::size_t>(y) * width;
            for (int x = left; x < right; ++x)
                columns[x - left][y] = TileId(bases[row[x]]);
        }
    }
}

// Turns a map whose terrain is that of StoreConnectedBases into one where
// each cell shows the tile it showed when it was written: the base tile where
// the auto-connection gives that tile, the tile itself (a variant placed by
// hand) where it does not. shownAt(x, y) gives the tile a cell showed.
template <typename Shown> void PlaceShownTerrain(Map& map, Shown shownAt)
{
    const int width = map.GetWidth();
    map.ConnectAll();
    // A cell that keeps its own tile can change how its neighbours connect
    // (a river mouth looks at the river beside it), so they are looked at
    // again. Cells are looked at from the last, each change's neighbours
    // before the next cell; a cell that shows its tile when it comes up, and
    // near which nothing changed before, needs no look, so only the cells
    // that do not show their tile now are visited (most maps have none).
    const auto differs = [&](int x, int y) {
        const TileId want = shownAt(x, y);
        return map.GetDisplay(x, y) != want && map.GetTerrain(x, y) != want;
    };
    std::vector<std::size_t> differing;
    ForEachCellWithColumns(map, [&](int x, int y, const TileId* display, const TileId* terrain) {
        const TileId want = shownAt(x, y);
        if (display[y] != want && terrain[y] != want)
            differing.push_back(static_cast<std::size_t>(y) * width + x);
    });
    std::sort(differing.begin(), differing.end());
    std::vector<std::pair<int, int>> pending;
    for (auto cell = differing.rbegin(); cell != differing.rend(); ++cell) {
        pending.emplace_back(static_cast<int>(*cell % width), static_cast<int>(*cell / width));
        while (!pending.empty()) {
            const auto [x, y] = pending.back();
            pending.pop_back();
            if (!differs(x, y))
                continue;
            map.StoreTerrain(x, y, shownAt(x, y));
            map.ConnectArea(x - 2, y - 2, 5, 5);
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (map.Inside(x + dx, y + dy))
                        pending.emplace_back(x + dx, y + dy);
        }
    }
}

std::string MapText(pugi::xml_node properties, const char* name, const std::string& fallback)
{
    for (pugi::xml_node property : properties.children("property")) {
        if (std::string(property.attribute("name").value()) != name)
            continue;
        std::string bytes;
        if (!Utf8ToWindows1252(PropertyValue(property), bytes))
            Refuse(std::string("the map's ") + name +
                   " holds a character that Windows-1252 cannot hold");
        return bytes;
    }
    return fallback;
}

// The tileset files a map names, as read, or the reason each was refused:
// kept when the map is read again, which asks for none of them again.
struct TilesetFiles
{
    std::map<std::string, std::shared_ptr<const Tileset>> read;
    std::map<std::string, std::string> refused;
};

void ReadMap(std::string& xml, const TmxTilesetLoader& loadTileset, const TmxSizeLimit& limit,
             TilesetFiles& files, Map& result)
{
    pugi::xml_document document;
    ParseDocument(document, xml, "the map");
    const pugi::xml_node root = document.child("map");
    if (!root)
        Refuse("the file holds no TMX map");
    if (std::string(root.attribute("infinite").value()) == "1")
        Refuse("the map is infinite; give it a fixed size in Tiled's map properties");
    long long width = 0, height = 0;
    if (!ParseNumber(root.attribute("width").value(), 1, MaxMapSide, width) ||
        !ParseNumber(root.attribute("height").value(), 1, MaxMapSide, height))
        Refuse("the map's size is not 1 to " + std::to_string(MaxMapSide) + " cells a side");
    if (width > limit.side || height > limit.side)
        Refuse(limit.refusal);

    const pugi::xml_node properties = root.child("properties");
    long long tileset = -1;
    for (pugi::xml_node property : properties.children("property"))
        if (std::string(property.attribute("name").value()) == "tileset" &&
            !ParseNumber(PropertyValue(property).c_str(), 0, 5, tileset))
            tileset = -1;
    if (tileset < 0)
        Refuse("the map's tileset property is missing or not one of 0 to 5");

    // A tileset file named several times is read once and shared.
    Tilesets tilesets;
    for (pugi::xml_node element : root.children("tileset")) {
        long long firstGid = 0;
        if (!ParseNumber(element.attribute("firstgid").value(), 1, ~GidFlagBits, firstGid))
            Refuse("a tileset of the map has no valid firstgid");
        const std::string source = element.attribute("source").value();
        if (source.empty()) {
            tilesets[firstGid] = std::make_shared<const Tileset>(ReadTileset(element, loadTileset));
            continue;
        }
        const auto refused = files.refused.find(source);
        if (refused != files.refused.end())
            Refuse(refused->second);
        std::shared_ptr<const Tileset>& known = files.read[source];
        if (!known) {
            try {
                known = std::make_shared<const Tileset>(ReadTileset(element, loadTileset));
            } catch (const Refusal& refusal) {
                files.read.erase(source);
                files.refused[source] = refusal.reason;
                throw;
            }
        }
        tilesets[firstGid] = known;
    }

    pugi::xml_node terrainLayer, unitLayer;
    FindLayers(root, terrainLayer, unitLayer);
    if (!terrainLayer)
        Refuse("the map has no layer named terrain");
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const TileNumberCells terrain = ReadTileNumbers(terrainLayer, w, h, tilesets);
    // Whether each tile number is terrain, worked out once.
    static const std::vector<bool> isTerrain = [] {
        std::vector<bool> table(0x10000);
        for (int number = 0; number < 0x10000; ++number)
            table[number] = TileId(number).IsTerrainLayer() && TileId(number) != NoTerrain;
        return table;
    }();
    for (std::size_t i = 0; i < terrain.numbers.size(); ++i) {
        if (i != terrain.firstEmpty && isTerrain[terrain.numbers[i]])
            continue;
        const std::string cell = CellText(static_cast<int>(i % w), static_cast<int>(i / w));
        if (i == terrain.firstEmpty)
            Refuse("the cell " + cell + " of the terrain layer is empty");
        Refuse("the cell " + cell + " of the terrain layer shows tile " +
               std::to_string(terrain.numbers[i]) + ", which is not terrain");
    }
    TileNumberCells units;
    if (unitLayer)
        units = ReadTileNumbers(unitLayer, w, h, tilesets);

    Map map(w, h);
    map.SetTileset(static_cast<int>(tileset));
    map.SetName(MapText(properties, "name", map.GetName()));
    map.SetAuthor(MapText(properties, "author", map.GetAuthor()));
    map.SetDescription(MapText(properties, "description", map.GetDescription()));
    // All is taken from the file: its text goes before the map's cells come.
    document.reset();
    std::string().swap(xml);
    const auto shownAt = [&shown = terrain.numbers, w](int x, int y) {
        return TileId(shown[static_cast<std::size_t>(y) * w + x]);
    };
    StoreConnectedBases(map, terrain.numbers);
    PlaceShownTerrain(map, shownAt);
    // As a map file load: only units reach the rules, and those that may not
    // stand on their cell are dropped.
    if (!units.numbers.empty())
        ForEachCellByColumns(w, h, [&](int x, int y, std::size_t at) {
            const TileId unit(units.numbers[at]);
            if (unit.IsUnit())
                map.SetUnit(x, y, unit);
        });
    result = std::move(map);
}

std::string DirectoryOf(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

struct DescriptorCloser
{
    int descriptor;
    ~DescriptorCloser() { close(descriptor); }
};

std::string SizeText(std::size_t bytes)
{
    return bytes >= std::size_t(1) << 30 ? std::to_string(bytes >> 30) + " GiB"
                                         : std::to_string(bytes >> 20) + " MiB";
}

// Opens a regular file of at most `cap` bytes for reading: its descriptor and
// status, or -1 with the reason in text. Only regular files, judged on the
// file opened (a name in a map must not make us read a device or a pipe that
// never ends, and opening does not wait for a FIFO's writer).
int OpenRegularFile(const std::string& fileName, std::size_t cap, struct stat& status,
                    std::string& text)
{
    text.clear();
    const int descriptor = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        text = std::strerror(errno);
        return -1;
    }
    const char* reason = nullptr;
    if (fstat(descriptor, &status) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        reason = "not a regular file";
    if (reason == nullptr && static_cast<unsigned long long>(status.st_size) <= cap)
        return descriptor;
    text = reason != nullptr ? std::string(reason) : "larger than " + SizeText(cap);
    close(descriptor);
    return -1;
}

// Reads a whole file of at most `cap` bytes into text; false with the reason
// in text (only regular files: see OpenRegularFile). A read error (a failing
// disk or network share, a file of /proc) is a reason like any other, never
// an exception.
bool ReadWholeFile(const std::string& fileName, std::size_t cap, std::string& text)
{
    struct stat status;
    const int descriptor = OpenRegularFile(fileName, cap, status, text);
    if (descriptor < 0)
        return false;
    const DescriptorCloser closer{descriptor};
    const std::string tooLarge = "larger than " + SizeText(cap);
    // The size is a hint (files of /proc say 0); what arrives counts.
    std::string bytes;
    std::size_t got = 0;
    const std::size_t expected =
        std::max<std::size_t>(static_cast<std::size_t>(status.st_size) + 1, 1 << 16);
    bytes.reserve(expected);
    PreferLargePages(&bytes[0], expected);
    bytes.resize(expected);
    for (;;) {
        if (got == bytes.size())
            bytes.resize(std::min(cap + 1, 2 * bytes.size()));
        const ssize_t n = read(descriptor, &bytes[got], bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            text = std::strerror(errno);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got > cap) {
            text = tooLarge;
            return false;
        }
    }
    bytes.resize(got);
    text = std::move(bytes);
    return true;
}

class UnusedLayerData
{
public:
    // Looks at text[from, end) and moves what is kept down to `kept`; returns
    // the new end of what is kept, with `from` set where the next look starts
    // (a tag not yet whole is kept and looked at again once more has come).
    std::size_t Filter(char* text, std::size_t& from, std::size_t end, bool last)
    {
        std::size_t at = from, out = from;
        const auto keep = [&](std::size_t to) {
            if (out != at)
                std::memmove(text + out, text + at, to - at);
            out += to - at;
            at = to;
        };
        while (at < end && !stopped) {
            if (eliding) {
                const void* open = std::memchr(text + at, '<', end - at);
                std::size_t run =
                    open ? static_cast<std::size_t>(static_cast<const char*>(open) - text) : end;
                if (const void* zero = std::memchr(text + at, '\0', run - at))
                    run = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
                at = run; // dropped
                if (run < end)
                    eliding = false;
                continue;
            }
            const char* open = static_cast<const char*>(std::memchr(text + at, '<', end - at));
            if (!open) {
                keep(end);
                break;
            }
            keep(static_cast<std::size_t>(open - text));
            const std::size_t tagEnd = Tag(text, at, end);
            if (tagEnd == Incomplete) {
                if (last || end - at > LongestTag)
                    stopped = true;
                break;
            }
            keep(tagEnd);
        }
        if (stopped)
            keep(end);
        from = out;
        if (at < end && out != at) // the start of a tag, looked at again with more
            std::memmove(text + out, text + at, end - at);
        return out + (end - at);
    }

private:
    static constexpr std::size_t Incomplete = ~std::size_t(0);
    static constexpr std::size_t LongestTag = 1 << 16;

    // Looks at the tag that starts at text[at]; returns where it ends, or
    // Incomplete when the text so far does not hold all of it.
    std::size_t Tag(const char* text, std::size_t at, std::size_t end)
    {
        std::size_t i = at + 1;
        if (i >= end)
            return Incomplete;
        if (text[i] == '!') {
            stopped = true;
            return at;
        }
        if (text[i] == '?') {
            for (; i + 1 < end; ++i)
                if (text[i] == '?' && text[i + 1] == '>')
                    return i + 2;
            return Incomplete;
        }
        const bool closing = text[i] == '/';
        if (closing)
            ++i;
        const std::size_t nameStart = i;
        while (i < end && IsNameChar(text[i]))
            ++i;
        const std::string name(text + nameStart, i - nameStart);
        std::string layerName;
        bool named = false, plain = true;
        // Attributes, each quoted; '>' may stand inside a quoted value.
        for (;;) {
            while (i < end &&
                   (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
                ++i;
            if (i >= end)
                return Incomplete;
            if (text[i] == '>' || text[i] == '/')
                break;
            const std::size_t attribute = i;
            while (i < end && IsNameChar(text[i]))
                ++i;
            const std::string attributeName(text + attribute, i - attribute);
            while (i < end &&
                   (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
                ++i;
            if (i >= end)
                return Incomplete;
            if (attributeName.empty() || text[i] != '=') {
                stopped = true;
                return at;
            }
            ++i;
            while (i < end &&
                   (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
                ++i;
            if (i >= end)
                return Incomplete;
            const char quote = text[i];
            if (quote != '"' && quote != '\'') {
                stopped = true;
                return at;
            }
            const char* close =
                static_cast<const char*>(std::memchr(text + i + 1, quote, end - i - 1));
            if (!close)
                return Incomplete;
            if (attributeName == "name") {
                // The XML library gives a layer's first name; a second one
                // keeps the layer's cells.
                plain = !named && std::find(text + i + 1, close, '&') == close;
                if (!named)
                    layerName.assign(text + i + 1, close);
                named = true;
            }
            i = static_cast<std::size_t>(close - text) + 1;
        }
        const bool empty = text[i] == '/';
        if (empty && (i + 1 >= end || text[i + 1] != '>')) {
            if (i + 1 >= end)
                return Incomplete;
            stopped = true;
            return at;
        }
        const std::size_t after = i + (empty ? 2 : 1);
        if (name.empty() || (closing && empty)) {
            stopped = true;
            return at;
        }
        if (closing) {
            if (depth == 0) {
                stopped = true;
                return at;
            }
            --depth;
            if (!layers.empty() && layers.back().first == depth)
                layers.pop_back();
            return after;
        }
        if (name == "data" && !empty && !layers.empty() && layers.back().first + 1 == depth &&
            layers.back().second)
            eliding = true;
        if (name == "layer" && !empty)
            layers.emplace_back(depth,
                                named && plain && layerName != "terrain" && layerName != "units");
        if (!empty)
            ++depth;
        return after;
    }

    static bool IsNameChar(char c)
    {
        return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '>' && c != '/' &&
               c != '=' && c != '<' && c != '"' && c != '\'' && c != '\0';
    }

    std::size_t depth = 0;
    std::vector<std::pair<std::size_t, bool>> layers; // open layers: depth, cells unused
    bool eliding = false;
    bool stopped = false;
};

// Reads a map file of at most `cap` bytes as ReadWholeFile does, leaving out
// the cells of the layers the reader does not use; those would be most of a
// large map's text.
// Where a map's text comes from, a piece at a time, as read(2) gives it: the
// bytes put at `into` (at most `room`), 0 at the end, or -1 with errno set.
using TextSource = std::function<ssize_t(char* into, std::size_t room)>;

// Reads a map's text of at most `cap` bytes (expected: about how many),
// leaving out the cells of the layers the reader does not use as they arrive:
// room is made `piece` bytes at a time, so the pages of what is left out are
// never touched. False with the reason in text; leftOut tells whether
// anything was.
bool ReadLeavingOutUnusedCells(const TextSource& source, std::size_t cap, std::size_t expected,
                               std::size_t piece, std::string& text, bool& leftOut)
{
    const std::string tooLarge = "larger than " + SizeText(cap);
    std::string bytes;
    expected = std::max<std::size_t>(expected + 1, 1 << 16);
    bytes.reserve(expected);
    PreferLargePages(&bytes[0], expected);
    UnusedLayerData filter;
    std::size_t from = 0, end = 0, read = 0;
    for (;;) {
        if (bytes.size() < end + piece)
            bytes.resize(end + piece);
        const ssize_t n = source(&bytes[end], bytes.size() - end);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            text = std::strerror(errno);
            return false;
        }
        read += static_cast<std::size_t>(n);
        if (read > cap) {
            text = tooLarge;
            return false;
        }
        end = filter.Filter(&bytes[0], from, end + static_cast<std::size_t>(n), n == 0);
        if (n == 0)
            break;
    }
    bytes.resize(end);
    leftOut = end < read;
    text = std::move(bytes);
    return true;
}

// Reads a map file of at most MaxTmxMapFileSize bytes, leaving out the cells
// of the layers the reader does not use; false with the reason in text.
bool ReadMapFile(const std::string& fileName, std::string& text, bool& leftOut)
{
    struct stat status;
    const int descriptor = OpenRegularFile(fileName, MaxTmxMapFileSize, status, text);
    if (descriptor < 0)
        return false;
    const DescriptorCloser closer{descriptor};
    return ReadLeavingOutUnusedCells(
        [descriptor](char* into, std::size_t room) { return read(descriptor, into, room); },
        MaxTmxMapFileSize, static_cast<std::size_t>(status.st_size), std::size_t(4) << 20, text,
        leftOut);
}

// Reads from a text of its own, which the document is parsed in.
bool ReadOwnText(std::string& xml, const TmxTilesetLoader& loadTileset, Map& map,
                 std::string& error, const TmxSizeLimit& limit, TilesetFiles& files)
{
    try {
        ReadMap(xml, loadTileset, limit, files, map);
        return true;
    } catch (const Refusal& refusal) {
        error = refusal.reason;
    } catch (const std::bad_alloc&) {
        error = "the map does not fit in memory";
    }
    return false;
}

// Reads a map from the text readLeavingOut(text, leftOut) gives; when that
// is refused after cells were left out, from the whole text readWhole(text)
// gives, so that the reason (a byte offset, say) is the one the whole text
// gives. Either returns false with the reason it cannot read in text.
template <typename LeavingOut, typename Whole>
bool ReadLeavingOutUnused(LeavingOut readLeavingOut, Whole readWhole, const std::string& shownName,
                          const TmxTilesetLoader& loadTileset, Map& map, std::string& error,
                          const TmxSizeLimit& limit)
{
    TilesetFiles files;
    for (const bool whole : {false, true}) {
        std::string xml;
        bool leftOut = false;
        try {
            if (!(whole ? readWhole(xml) : readLeavingOut(xml, leftOut))) {
                error = "cannot read " + shownName + " (" + xml + ")";
                return false;
            }
        } catch (const std::bad_alloc&) {
            error = "the map does not fit in memory";
            return false;
        }
        std::string reason;
        if (ReadOwnText(xml, loadTileset, map, reason, limit, files))
            return true;
        if (whole || !leftOut) {
            error = reason;
            return false;
        }
    }
    return false;
}

} // namespace

bool ReadTmx(const std::string& xml, const TmxTilesetLoader& loadTileset, Map& map,
             std::string& error, const TmxSizeLimit& limit)
{
    // As a file is read, a piece at a time, so that the text goes the same
    // way to the document.
    constexpr std::size_t TextPiece = 4096;
    return ReadLeavingOutUnused(
        [&xml](std::string& text, bool& leftOut) {
            std::size_t at = 0;
            const auto source = [&xml, &at](char* into, std::size_t room) {
                const std::size_t size = std::min({room, xml.size() - at, TextPiece});
                std::memcpy(into, xml.data() + at, size);
                at += size;
                return static_cast<ssize_t>(size);
            };
            return ReadLeavingOutUnusedCells(source, static_cast<std::size_t>(-1), xml.size(),
                                             16 * TextPiece, text, leftOut);
        },
        [&xml](std::string& text) {
            text = xml;
            return true;
        },
        "the map", loadTileset, map, error, limit);
}

bool ReadTmxWhole(const std::string& xml, const TmxTilesetLoader& loadTileset, Map& map,
                  std::string& error, const TmxSizeLimit& limit)
{
    std::string text;
    try {
        text = xml;
    } catch (const std::bad_alloc&) {
        error = "the map does not fit in memory";
        return false;
    }
    TilesetFiles files;
    return ReadOwnText(text, loadTileset, map, error, limit, files);
}

bool ReadTmxFile(const std::string& fileName, Map& map, std::string& error,
                 const TmxSizeLimit& limit)
{
    const std::string folder = DirectoryOf(fileName);
    const auto load = [&folder](const std::string& source, std::string& text) {
        return ReadWholeFile(!source.empty() && source[0] == '/' ? source : folder + source,
                             MaxTmxTilesetFileSize, text);
    };
    return ReadLeavingOutUnused(
        [&fileName](std::string& text, bool& leftOut) {
            return ReadMapFile(fileName, text, leftOut);
        },
        [&fileName](std::string& text) { return ReadWholeFile(fileName, MaxTmxMapFileSize, text); },
        Printable(fileName), load, map, error, limit);
}

int ReadTmxFile(const std::string& fileName, Map& map, UserPrompt& prompt)
{
    std::string error;
    if (ReadTmxFile(fileName, map, error))
        return MapReadOk;
    prompt.ShowFileError(FileOpenFailedText, fileName, error);
    return MapNotOpened;
}

std::vector<TmxChangedCell> TerrainTmxChanges(const Map& map)
{
    const int width = map.GetWidth(), height = map.GetHeight();
    const Layer& shown = map.GetDisplayLayer();
    // The map read back starts from the map's own terrain, shared, and
    // stores the base of each shown tile only in the columns where that
    // differs: most columns hold their base tiles already, and those are then
    // known to come back unchanged without comparing them.
    Map readBack(width, height);
    readBack.SetTileset(map.GetTileset());
    Layer& terrain = readBack.StoredTerrainLayer();
    terrain = map.GetTerrainLayer();
    for (int x = 0; x < width; ++x) {
        const TileId* from = shown.Column(x);
        const TileId* held = terrain.Column(x);
        int y = 0;
        while (y < height && held[y] == ConnectedBase(from[y]))
            ++y;
        if (y == height)
            continue;
        TileId* column = terrain.WritableColumn(x);
        for (; y < height; ++y)
            column[y] = ConnectedBase(from[y]);
    }
    PlaceShownTerrain(readBack, [&shown](int x, int y) { return shown.Get(x, y); });
    std::vector<TmxChangedCell> changed;
    ForEachCellWithColumns(readBack, [&](int x, int y, const TileId*, const TileId* back) {
        if (back != map.GetTerrainLayer().Column(x) && back[y] != map.GetTerrain(x, y))
            changed.push_back({x, y, map.GetTerrain(x, y)});
    });
    std::sort(changed.begin(), changed.end(), [](const TmxChangedCell& a, const TmxChangedCell& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return changed;
}
