#include "formats/recovery_file.h"

#include "model/editor_config.h"
#include "model/translatable_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Magic[] = "TSSRecov01";
constexpr std::size_t MagicSize = sizeof(Magic) - 1;
// Texts longer than this are not ours (a description holds at most 102400 characters).
constexpr std::uint32_t MaxTextSize = 1u << 24;
// Magic, time, width, height and tileset: what comes before the texts.
constexpr std::size_t HeaderSize = MagicSize + 8 + 3 * 4;
// A run takes at most 3 bytes for its value (at most 0xFFFF) and 1 for a
// count of one; a longer run takes fewer bytes per cell.
constexpr std::uint64_t MaxBytesPerCell = 4;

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
            if (!(byte & 0x80)) {
                if (byte == 0 && shift > 0)
                    break; // not in its fewest bytes: not written by us
                return value;
            }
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
    std::size_t Position() const { return at; }
    void Seek(std::size_t position) { at = position; }
    bool failed = false;

private:
    const std::string& bytes;
    std::size_t end;
    std::size_t at = 0;
};

// Reads one layer's runs, handing each to run(first cell, length, value);
// false unless they fill the layer exactly.
template <typename Run> bool ReadRuns(Reader& in, int width, int height, Run run)
{
    const std::uint64_t cells = static_cast<std::uint64_t>(width) * height;
    std::uint64_t done = 0;
    while (done < cells) {
        const std::uint64_t value = in.Varint();
        const std::uint64_t length = in.Varint();
        if (in.failed || value > 0xFFFF || length == 0 || length > cells - done)
            return false;
        run(done, length, TileId(static_cast<int>(value)));
        done += length;
    }
    return true;
}

// Reads one layer's runs, handing each cell's value to put.
template <typename Put> bool ReadLayer(Reader& in, int width, int height, Put put)
{
    return ReadRuns(in, width, height, [&](std::uint64_t first, std::uint64_t length, TileId id) {
        for (std::uint64_t i = first; i < first + length; ++i)
            put(static_cast<int>(i / height), static_cast<int>(i % height), id);
    });
}

// Reads one layer's runs and only checks that they fill the layer exactly.
bool SkipLayer(Reader& in, int width, int height)
{
    return ReadRuns(in, width, height, [](std::uint64_t, std::uint64_t, TileId) {});
}

// The largest a copy of a map of the header's size can be; 0 when the header
// is not a recovery file's.
std::uint64_t LargestCopyFor(const std::string& header)
{
    if (header.size() < HeaderSize || header.compare(0, MagicSize, Magic) != 0)
        return 0;
    Reader in(header, HeaderSize);
    in.Skip(MagicSize + 8);
    const std::uint64_t width = in.Int(4), height = in.Int(4);
    if (width < 1 || height < 1 || width > MaxMapSide || height > MaxMapSide)
        return 0;
    return HeaderSize + 4 * (4 + std::uint64_t{MaxTextSize}) +
           3 * MaxBytesPerCell * width * height + 4;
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

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // The runs are checked before the map is made: a few bytes can declare a
    // map of a hundred million cells.
    const std::size_t layers = in.Position();
    if (!SkipLayer(in, w, h) || !SkipLayer(in, w, h) || !SkipLayer(in, w, h) || !in.AtEnd())
        return false;
    in.Seek(layers);

    Map map(w, h);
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

ssize_t RecoveryFileReader::ReadSome(int fd, char* data, std::size_t size)
{
    return read(fd, data, size);
}

bool RecoveryFileReader::Read(const std::string& fileName, RecoveryCopy& copy, std::string& reason)
{
    // The name is looked at first, so that a folder, a pipe or a link to a
    // device is never opened at all.
    struct stat named;
    if (lstat(fileName.c_str(), &named) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (S_ISLNK(named.st_mode))
        return reason = N_("is a symbolic link"), false;
    if (S_ISDIR(named.st_mode))
        return reason = N_("is a folder"), false;
    if (!S_ISREG(named.st_mode))
        return reason = N_("is not a regular file"), false;

    const int fd = open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat opened;
    bool ok = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev &&
              opened.st_ino == named.st_ino;
    if (!ok)
        reason = N_("was replaced while it was read");

    // The header says how large the file may be; nothing past its size then is read.
    const auto size = static_cast<std::uint64_t>(ok ? opened.st_size : 0);
    std::string bytes;
    auto readUpTo = [&](std::size_t want) {
        while (ok && bytes.size() < want) {
            char buffer[65536];
            const std::size_t chunk = std::min(sizeof buffer, want - bytes.size());
            const ssize_t n = ReadSome(fd, buffer, chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                reason = std::strerror(errno);
                ok = false;
            } else if (n == 0) {
                reason = N_("was cut short while it was read");
                ok = false;
            } else {
                bytes.append(buffer, static_cast<std::size_t>(n));
            }
        }
    };
    readUpTo(static_cast<std::size_t>(std::min<std::uint64_t>(size, HeaderSize)));
    if (ok) {
        const std::uint64_t largest = LargestCopyFor(bytes);
        if (largest == 0) {
            reason = N_("is not a recovery copy");
            ok = false;
        } else if (size > largest) {
            reason = N_("is larger than a copy of its map can be");
            ok = false;
        }
    }
    if (ok) {
        try {
            bytes.reserve(static_cast<std::size_t>(size));
        } catch (const std::exception&) {
            reason = N_("is too large to read");
            ok = false;
        }
    }
    readUpTo(static_cast<std::size_t>(size));
    close(fd);
    if (!ok)
        return false;
    try {
        if (DecodeRecovery(bytes, copy))
            return true;
        reason = N_("is not a whole recovery copy");
    } catch (const std::exception&) {
        reason = N_("holds a map too large for the memory left");
    }
    return false;
}

bool ReadRecoveryFile(const std::string& fileName, RecoveryCopy& copy, std::string* reason)
{
    std::string why;
    const bool ok = RecoveryFileReader().Read(fileName, copy, why);
    if (reason)
        *reason = why;
    return ok;
}
