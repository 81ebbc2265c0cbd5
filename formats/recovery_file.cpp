#include "formats/recovery_file.h"

#include "model/editor_config.h"

#include <fstream>
#include <iterator>

namespace {

constexpr char Magic[] = "TSSRecov01";
constexpr std::size_t MagicSize = sizeof(Magic) - 1;
// Texts longer than this are not ours (a description holds at most 102400 characters).
constexpr std::uint32_t MaxTextSize = 1u << 24;

void PutInt(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutVarint(std::string& out, std::uint64_t value)
{
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

void PutText(std::string& out, const std::string& text)
{
    PutInt(out, text.size(), 4);
    out += text;
}

template <typename Get> void PutLayer(std::string& out, const Map& map, Get get)
{
    bool open = false;
    int runValue = 0;
    std::uint64_t runLength = 0;
    for (int x = 0; x < map.GetWidth(); ++x) {
        for (int y = 0; y < map.GetHeight(); ++y) {
            const int value = get(x, y).GetValue();
            if (open && value == runValue) {
                ++runLength;
                continue;
            }
            if (open) {
                PutVarint(out, static_cast<std::uint32_t>(runValue));
                PutVarint(out, runLength);
            }
            open = true;
            runValue = value;
            runLength = 1;
        }
    }
    PutVarint(out, static_cast<std::uint32_t>(runValue));
    PutVarint(out, runLength);
}

// Reads from a byte string, remembering any read past its end.
class Reader
{
public:
    Reader(const std::string& bytes, std::size_t end) : bytes(bytes), end(end) {}

    std::uint64_t Int(int size)
    {
        if (end - at < static_cast<std::size_t>(size)) {
            failed = true;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at++])) << (8 * i);
        return value;
    }

    std::uint64_t Varint()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= end) {
                failed = true;
                return 0;
            }
            const auto byte = static_cast<unsigned char>(bytes[at++]);
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        failed = true;
        return 0;
    }

    bool Text(std::string& text)
    {
        const std::uint64_t size = Int(4);
        if (failed || size > MaxTextSize || end - at < size)
            return failed = true, false;
        text.assign(bytes, at, size);
        at += size;
        return true;
    }

    void Skip(std::size_t size)
    {
        if (end - at < size)
            failed = true;
        else
            at += size;
    }

    bool AtEnd() const { return at == end; }
    bool failed = false;

private:
    const std::string& bytes;
    std::size_t end;
    std::size_t at = 0;
};

// Reads one layer's runs, handing each cell's value to put.
template <typename Put> bool ReadLayer(Reader& in, int width, int height, Put put)
{
    const std::uint64_t cells = static_cast<std::uint64_t>(width) * height;
    std::uint64_t done = 0;
    while (done < cells) {
        const std::uint64_t value = in.Varint();
        const std::uint64_t length = in.Varint();
        if (in.failed || value > 0xFFFF || length == 0 || length > cells - done)
            return false;
        for (std::uint64_t i = 0; i < length; ++i, ++done)
            put(static_cast<int>(done / height), static_cast<int>(done % height),
                TileId(static_cast<int>(value)));
    }
    return true;
}

} // namespace

std::string EncodeRecovery(const RecoveryCopy& copy)
{
    const Map& map = copy.map;
    std::string out(Magic, MagicSize);
    PutInt(out, static_cast<std::uint64_t>(copy.savedAt), 8);
    PutInt(out, static_cast<std::uint32_t>(map.GetWidth()), 4);
    PutInt(out, static_cast<std::uint32_t>(map.GetHeight()), 4);
    PutInt(out, static_cast<std::uint32_t>(map.GetTileset()), 4);
    PutText(out, copy.originalFile);
    PutText(out, map.GetName());
    PutText(out, map.GetAuthor());
    PutText(out, map.GetDescription());
    PutLayer(out, map, [&](int x, int y) { return map.GetTerrain(x, y); });
    PutLayer(out, map, [&](int x, int y) { return map.GetDisplay(x, y); });
    PutLayer(out, map, [&](int x, int y) { return map.GetUnit(x, y); });
    PutInt(out, out.size(), 4);
    return out;
}

bool DecodeRecovery(const std::string& bytes, RecoveryCopy& copy)
{
    if (bytes.size() < MagicSize + 4 || bytes.compare(0, MagicSize, Magic) != 0)
        return false;
    // The trailer counts the bytes before it.
    const std::size_t end = bytes.size() - 4;
    std::uint64_t counted = 0;
    for (int i = 0; i < 4; ++i)
        counted |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[end + i]))
                   << (8 * i);
    if (counted != end)
        return false;

    Reader in(bytes, end);
    in.Skip(MagicSize);
    copy.savedAt = static_cast<std::int64_t>(in.Int(8));
    const std::uint64_t width = in.Int(4), height = in.Int(4);
    const auto tileset = static_cast<std::int32_t>(in.Int(4));
    std::string name, author, description;
    if (in.failed || width < 1 || height < 1 || width > MaxMapSide || height > MaxMapSide ||
        !in.Text(copy.originalFile) || !in.Text(name) || !in.Text(author) || !in.Text(description))
        return false;

    Map map(static_cast<int>(width), static_cast<int>(height));
    const int w = map.GetWidth(), h = map.GetHeight();
    // Terrain is stored as it was and the display as it was drawn, so nothing reconnects;
    // units go in last, over the terrain they were placed on.
    if (!ReadLayer(in, w, h, [&](int x, int y, TileId id) { map.StoreTerrain(x, y, id); }) ||
        !ReadLayer(in, w, h, [&](int x, int y, TileId id) { map.SetDisplay(x, y, id); }) ||
        !ReadLayer(in, w, h, [&](int x, int y, TileId id) { map.SetUnit(x, y, id); }) ||
        !in.AtEnd())
        return false;
    map.SetName(name);
    map.SetAuthor(author);
    map.SetDescription(description);
    map.SetTileset(tileset);
    map.SetModified(true);
    copy.map = std::move(map);
    return true;
}

bool ReadRecoveryFile(const std::string& fileName, RecoveryCopy& copy)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !in.bad() && DecodeRecovery(bytes, copy);
}
