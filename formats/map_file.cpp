// Reading and writing of the four map file formats. All share one layout: a
// 10-byte magic, a short header (TSS: width, height, tileset; TSR: tileset + 1;
// TSM and TS2: none), the terrain layer and then the unit layer as 16-bit
// little-endian values column by column, and an optional block of three
// length-prefixed texts. The older formats hold exactly 30 by 20 cells in their
// own numbering.
#include "formats/map_file.h"

#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"
#include "model/translatable_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

const char* const OpenFailedText = FileOpenFailedText;
const char* const NotIdentifiedText = N_("The selected file could not be identified.");
const char* const ReadFailedText = N_("An error ocurred while reading the file.");
// Why reading failed, where the system gives no reason.
const char* const NotAMapFileReason = N_("Not a map file");
const char* const CutShortReason = N_("The file is cut short");
const char* const UnreadableReason = N_("The file cannot be read");
const char* const TileWarningText =
    N_("Some tiles aren't compatible with the selected map type. Terrains will be transformed "
       "into plains or pipes accordingly and incompatible units will be deleted in the saved "
       "file.");
const char* const SizeErrorText = N_("The map dimensions are incompatible with old map formats.");
const char* const CropWarningText = N_("The map dimensions are larger than 30x20. The saved map "
                                       "will be cropped to fit the required dimensions.");
const char* const TssTooLargeText = N_("The map dimensions are larger than 255x255, the largest "
                                       "size a TSS map can hold. The map has not been saved.");

constexpr std::size_t MagicFieldSize = 10;
constexpr int OldWidth = 30;
constexpr int OldHeight = 20;
constexpr int TsmTileset = 4;
constexpr int Ts2Tileset = 5;
constexpr int TilesetCount = 6;
// Bytes are read in pieces of this size, so that memory follows the data that
// actually arrives, never a length the file merely claims.
constexpr std::size_t ReadPiece = 1 << 16;

struct FormatMagic
{
    MapFormat format;
    const char* magic;
    const char* extension;
};

constexpr FormatMagic Magics[] = {
    {MapFormat::TSM, "TSMap 001", "tsm"},
    {MapFormat::TS2, "TS2Map001", "ts2"},
    {MapFormat::TSR, "TSRMap001", "tsr"},
    {MapFormat::TSS, "TSSMap001", "tss"},
};

const char* MagicOf(MapFormat format)
{
    for (const FormatMagic& entry : Magics)
        if (entry.format == format)
            return entry.magic;
    return Magics[3].magic;
}

// The extension of the last path component, lower case; a leading dot
// (".tsm") names a hidden file, not an extension.
MapFormat FormatOfFileName(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return MapFormat::TSS;
    std::string extension = base.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const FormatMagic& entry : Magics)
        if (extension == entry.extension)
            return entry.format;
    return MapFormat::TSS;
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Opens without blocking, so that a FIFO nobody writes to is not waited on,
// then reads blocking as usual. A folder is refused.
// Opens a file for reading; nullptr with the reason in errno when it cannot.
FilePointer OpenForReading(const std::string& fileName)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    const int flags = fcntl(fd, F_GETFL);
    const bool stated = fstat(fd, &info) == 0;
    if (!stated || S_ISDIR(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int reason = stated && S_ISDIR(info.st_mode) ? EISDIR : errno;
        close(fd);
        errno = reason;
        return nullptr;
    }
    FilePointer file(fdopen(fd, "rb"));
    if (!file) {
        const int reason = errno;
        close(fd);
        errno = reason;
    }
    return file;
}

// Reads count bytes in pieces. False when the file ends first; a read error
// throws.
bool ReadBytes(std::FILE* file, std::uint64_t count, std::string& bytes)
{
    bytes.clear();
    while (bytes.size() < count) {
        const std::size_t old = bytes.size();
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(ReadPiece, count - old));
        bytes.resize(old + want);
        const std::size_t got = std::fread(&bytes[old], 1, want, file);
        bytes.resize(old + got);
        if (got < want) {
            if (std::ferror(file))
                throw std::system_error(errno, std::generic_category());
            return false;
        }
    }
    return true;
}

// Reads count bytes without keeping them, a small piece at a time. False when
// the file ends first; a read error throws.
bool SkipBytes(std::FILE* file, std::uint64_t count)
{
    char piece[4096];
    while (count > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof piece, count));
        const std::size_t got = std::fread(piece, 1, want, file);
        if (got < want) {
            if (std::ferror(file))
                throw std::system_error(errno, std::generic_category());
            return false;
        }
        count -= got;
    }
    return true;
}

int ByteAt(const std::string& bytes, std::size_t index)
{
    return static_cast<unsigned char>(bytes[index]);
}

int Value16At(const std::string& bytes, std::size_t index)
{
    return ByteAt(bytes, index) | ByteAt(bytes, index + 1) << 8;
}

// The optional block of name, author and description. A length of 0, or a
// text whose bytes are not wholly present, leaves that text at its default
// (and every text after it, which cannot be present either). A text longer
// than its limit keeps its first bytes up to the limit.
void ReadTexts(std::FILE* file, Map& map)
{
    const struct
    {
        void (Map::*set)(const std::string&);
        std::size_t limit;
    } texts[] = {{&Map::SetName, MaxReadNameLength},
                 {&Map::SetAuthor, MaxReadAuthorLength},
                 {&Map::SetDescription, MaxReadDescriptionLength}};
    std::string bytes;
    for (const auto& text : texts) {
        if (!ReadBytes(file, 4, bytes))
            return;
        const std::uint32_t length = static_cast<std::uint32_t>(Value16At(bytes, 0)) |
                                     static_cast<std::uint32_t>(Value16At(bytes, 2)) << 16;
        if (length == 0)
            continue;
        const std::uint64_t kept = std::min<std::uint64_t>(length, text.limit);
        if (!ReadBytes(file, kept, bytes) || !SkipBytes(file, length - kept))
            return;
        (map.*text.set)(bytes.substr(0, bytes.find('\0')));
    }
}

struct Header
{
    int width = OldWidth;
    int height = OldHeight;
    int tileset = 0;

    std::uint64_t CellCount() const { return static_cast<std::uint64_t>(width) * height; }
};

// What follows the magic up to the cells. False when the file ends inside it.
bool ReadHeader(std::FILE* file, MapFormat format, Header& header)
{
    std::string bytes;
    header.tileset = format == MapFormat::TSM ? TsmTileset : Ts2Tileset;
    if (format == MapFormat::TSS) {
        if (!ReadBytes(file, 3, bytes))
            return false;
        const EditorConfig& config = TheEditorConfig();
        header.width = ByteAt(bytes, 0) != 0 ? ByteAt(bytes, 0) : config.defaultWidth;
        header.height = ByteAt(bytes, 1) != 0 ? ByteAt(bytes, 1) : config.defaultHeight;
        header.tileset = ByteAt(bytes, 2);
    } else if (format == MapFormat::TSR) {
        if (!ReadBytes(file, 1, bytes))
            return false;
        header.tileset = ByteAt(bytes, 0) - 1;
    }
    if (header.tileset < 0 || header.tileset >= TilesetCount)
        header.tileset = 0;
    return true;
}

// Everything after the magic. False when the file ends inside the header or
// the cells; map is replaced only once the cells are wholly present.
bool ReadBody(std::FILE* file, MapFormat format, Map& map)
{
    Header header;
    if (!ReadHeader(file, format, header))
        return false;
    const int width = header.width;
    const int height = header.height;
    std::string cells;
    if (!ReadBytes(file, 4 * header.CellCount(), cells))
        return false;

    map = Map::Unconnected(width, height);
    map.SetTileset(header.tileset);
    std::size_t at = 0;
    for (int x = 0; x < width; ++x, at += 2 * height)
        for (int y = 0; y < height; ++y)
            map.StoreTerrain(x, y, TileId(Value16At(cells, at + 2 * y), format));
    map.ConnectAll();
    // Only units reach the rules: anything else there would slip through
    // their "already in the cell" shortcut into the unit layer.
    for (int x = 0; x < width; ++x, at += 2 * height) {
        for (int y = 0; y < height; ++y) {
            const TileId unit(Value16At(cells, at + 2 * y), format);
            if (unit.IsUnit())
                map.SetUnit(x, y, unit);
        }
    }
    ReadTexts(file, map);
    return true;
}

// The same reading with the cells passed over, for the summary.
bool ReadSummaryBody(std::FILE* file, MapFormat format, MapFileSummary& summary)
{
    Header header;
    if (!ReadHeader(file, format, header) || !SkipBytes(file, 4 * header.CellCount()))
        return false;
    // The texts go into a one-cell map, so that those the file lacks keep the
    // map's defaults.
    Map texts = Map::Unconnected(1, 1);
    ReadTexts(file, texts);
    summary.format = format;
    summary.width = header.width;
    summary.height = header.height;
    summary.tileset = header.tileset;
    summary.name = texts.GetName();
    summary.author = texts.GetAuthor();
    summary.description = texts.GetDescription();
    return true;
}

// Opens and identifies the file, then hands it to readBody (which reads the
// rest, false when the file ends too early); the MapReadResult, with every
// failure shown through prompt.
template <typename ReadRest>
int ReadIdentifiedFile(const std::string& fileName, UserPrompt& prompt, MapFormat& format,
                       ReadRest readRest)
{
    format = MapFormat::Unidentified;
    FilePointer file = OpenForReading(fileName);
    if (!file) {
        prompt.ShowFileError(OpenFailedText, fileName, std::generic_category().message(errno));
        return MapNotOpened;
    }
    char magic[MagicFieldSize];
    const std::size_t got = std::fread(magic, 1, MagicFieldSize, file.get());
    // A device that fails (EIO from a disk, NFS or FUSE) is a read error, not
    // a file of some other kind.
    if (got < MagicFieldSize && std::ferror(file.get())) {
        prompt.ShowFileError(ReadFailedText, fileName, std::generic_category().message(errno));
        return MapReadFailed;
    }
    format = got == MagicFieldSize
                 ? FormatOfMagic(std::string(magic, strnlen(magic, MagicFieldSize)))
                 : MapFormat::Unidentified;
    if (format == MapFormat::Unidentified) {
        prompt.ShowFileError(NotIdentifiedText, fileName,
                             std::ferror(file.get()) ? std::generic_category().message(errno)
                                                     : NotAMapFileReason);
        return MapNotOpened;
    }
    bool read = false;
    std::string reason = CutShortReason;
    try {
        read = readRest(file.get(), format);
    } catch (const std::system_error& error) {
        reason = error.code().message();
    } catch (...) {
        reason = UnreadableReason;
    }
    if (!read) {
        prompt.ShowFileError(ReadFailedText, fileName, reason);
        return MapReadFailed;
    }
    return MapReadOk;
}

void AppendValue16(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void AppendText(std::string& out, const std::string& text)
{
    if (text.size() > 0xFFFFFFFFu)
        throw std::length_error("text too long for its length field");
    const auto length = static_cast<std::uint32_t>(text.size());
    AppendValue16(out, static_cast<int>(length & 0xFFFF));
    AppendValue16(out, static_cast<int>(length >> 16));
    out += text;
}

std::string EncodeMap(const Map& map, MapFormat format)
{
    const bool tss = format == MapFormat::TSS;
    const int width = tss ? map.GetWidth() : OldWidth;
    const int height = tss ? map.GetHeight() : OldHeight;
    std::string out;
    out.reserve(MagicFieldSize + 3 + 4 * static_cast<std::size_t>(width) * height + 12 +
                map.GetName().size() + map.GetAuthor().size() + map.GetDescription().size());
    out += MagicOf(format);
    out += '\0';
    if (tss) {
        out += static_cast<char>(width);
        out += static_cast<char>(height);
        out += static_cast<char>(map.GetTileset());
    } else if (format == MapFormat::TSR) {
        out += static_cast<char>(map.GetTileset() + 1);
    }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            AppendValue16(out, map.GetTerrain(x, y).ToFormat(format).GetValue());
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            AppendValue16(out, map.GetUnit(x, y).ToFormat(format).GetValue());
    AppendText(out, map.GetName());
    AppendText(out, map.GetAuthor());
    AppendText(out, map.GetDescription());
    return out;
}

// The questions and refusals that come before any file is touched; lost tells
// what the user agreed to lose.
bool MayWrite(const Map& map, MapFormat format, UserPrompt& prompt, MapWriteLoss& lost)
{
    if (format == MapFormat::TSS) {
        if (map.GetWidth() <= MaxTssSide && map.GetHeight() <= MaxTssSide)
            return true;
        prompt.ShowError(TssTooLargeText);
        return false;
    }
    lost.tilesChanged = map.GetTileCompatibility(format) == CompatibleWithLoss;
    if (lost.tilesChanged && !prompt.AskOkCancel(TileWarningText))
        return false;
    const int size = map.GetSizeCompatibility(format);
    if (size == Incompatible) {
        prompt.ShowError(SizeErrorText);
        return false;
    }
    lost.cropped = size == CompatibleWithLoss;
    return !lost.cropped || prompt.AskOkCancel(CropWarningText);
}

} // namespace

int LargestWritableSide(const std::string& fileName, std::string& refusal)
{
    if (FormatOfFileName(fileName) != MapFormat::TSS)
        return MaxMapSide;
    refusal = TssTooLargeText;
    return MaxTssSide;
}

MapFormat FormatOfMagic(const std::string& magic)
{
    for (const FormatMagic& entry : Magics)
        if (magic == entry.magic)
            return entry.format;
    return MapFormat::Unidentified;
}

int ReadMapFile(const std::string& fileName, Map& map, UserPrompt& prompt)
{
    MapFormat format = MapFormat::Unidentified;
    return ReadMapFile(fileName, map, prompt, format);
}

int ReadMapFile(const std::string& fileName, Map& map, UserPrompt& prompt, MapFormat& format)
{
    return ReadIdentifiedFile(fileName, prompt, format, [&](std::FILE* file, MapFormat found) {
        return ReadBody(file, found, map);
    });
}

int ReadMapFileSummary(const std::string& fileName, MapFileSummary& summary, UserPrompt& prompt)
{
    MapFormat format = MapFormat::Unidentified;
    return ReadIdentifiedFile(fileName, prompt, format, [&](std::FILE* file, MapFormat found) {
        return ReadSummaryBody(file, found, summary);
    });
}

bool WriteMapFile(const std::string& fileName, const Map& map, UserPrompt& prompt)
{
    SafeFileWriter writer;
    return WriteMapFile(fileName, map, prompt, writer);
}

bool WriteMapFile(const std::string& fileName, const Map& map, UserPrompt& prompt,
                  SafeFileWriter& writer)
{
    MapWriteLoss lost;
    return WriteMapFile(fileName, map, prompt, writer, lost);
}

bool WriteMapFile(const std::string& fileName, const Map& map, UserPrompt& prompt,
                  SafeFileWriter& writer, MapWriteLoss& lost)
{
    MapWriteLoss agreed;
    lost = MapWriteLoss();
    const MapFormat format = FormatOfFileName(fileName);
    if (!MayWrite(map, format, prompt, agreed))
        return false;
    try {
        if (!WriteShowingFailure(writer, fileName, EncodeMap(map, format), prompt))
            return false;
    } catch (...) {
        prompt.ShowError(FileWriteFailedText);
        return false;
    }
    lost = agreed;
    return true;
}
