/*
 * Keeps every file dialog entry in one constant table and answers questions about it: which
 * entries a list holds and in what order, which entry a dialog index or a file's extension picks,
 * and which texts the catalogs translate. Each query filters the table by list again, in
 * declaration order, and returns pointers into the static table.
 */
#include "render/file_types.h"

namespace {

using List = FileTypeList;
using Content = FileContent;
// These fill the fields that the header ties to other contents, such as a map entry's image kind
// and scale.
constexpr MapFormat NoFormat = MapFormat::Unidentified;
constexpr ImageKind NoImage = ImageKind::Png;
constexpr ScreenshotScale NoScale = ScreenshotScale::Full;

// Every dialog's types, each list in the order it shows them. The texts of a
// list's first entries are joined exactly as the dialogs always showed them,
// since the catalogs translate them whole.
constexpr FileType Types[] = {
    {List::Open, "All Supported Map Files|*.tsm;*.ts2;*.tsr;*.tss", false, "", Content::AnyMap,
     NoFormat, NoImage, NoScale},
    {List::Open, "Tessarch Maps (*.tsm)|*.tsm", true, "tsm", Content::MapFile, MapFormat::TSM,
     NoImage, NoScale},
    {List::Open, "Tessarch 2 Maps (*.ts2)|*.ts2", true, "ts2", Content::MapFile, MapFormat::TS2,
     NoImage, NoScale},
    {List::Open, "Tessarch Rally v1 Maps (*.tsr)|*.tsr", true, "tsr", Content::MapFile,
     MapFormat::TSR, NoImage, NoScale},
    {List::Open, "Tessarch Series Maps (*.tss)|*.tss", true, "tss", Content::MapFile,
     MapFormat::TSS, NoImage, NoScale},
    {List::Open, "TMX map (*.tmx)|*.tmx", false, "tmx", Content::TmxMap, NoFormat, NoImage,
     NoScale},

    {List::SaveAs, "Tessarch Series Maps (*.tss)|*.tss", false, "tss", Content::MapFile,
     MapFormat::TSS, NoImage, NoScale},
    {List::SaveAs, "Tessarch Maps (*.tsm)|*.tsm", true, "tsm", Content::MapFile, MapFormat::TSM,
     NoImage, NoScale},
    {List::SaveAs, "Tessarch 2 Maps (*.ts2)|*.ts2", true, "ts2", Content::MapFile, MapFormat::TS2,
     NoImage, NoScale},
    {List::SaveAs, "Tessarch Rally Maps (*.tsr)|*.tsr", true, "tsr", Content::MapFile,
     MapFormat::TSR, NoImage, NoScale},
    {List::SaveAs, "TMX map (*.tmx)|*.tmx", false, "tmx", Content::TmxMap, NoFormat, NoImage,
     NoScale},

    {List::Screenshot, "Portable Network Graphics (*.png)|*.png", false, "png", Content::Picture,
     NoFormat, ImageKind::Png, ScreenshotScale::Full},
    {List::Screenshot, "Half-Sized PNG (*.png)|*.png", true, "png", Content::Picture, NoFormat,
     ImageKind::Png, ScreenshotScale::Half},
    {List::Screenshot, "Windows Bitmap (*.bmp)|*.bmp", true, "bmp", Content::Picture, NoFormat,
     ImageKind::Bmp, ScreenshotScale::Full},
    {List::Screenshot, "Joint Photographic Experts Group (*.jpg)|*.jpg", true, "jpg",
     Content::Picture, NoFormat, ImageKind::Jpeg, ScreenshotScale::Full},
    {List::Screenshot, "X PixMap (*.xpm)|*.xpm", true, "xpm", Content::Picture, NoFormat,
     ImageKind::Xpm, ScreenshotScale::Full},
    {List::Screenshot, "Miniature-Sized Windows Icon (*.ico)|*.ico", true, "ico", Content::Picture,
     NoFormat, ImageKind::Ico, ScreenshotScale::Miniature},
};


} // namespace

std::string LowerExtension(const std::string& fileName)
{
    // Only '/' separates components here. "maps.v2/Island.TSM" gives "tsm", while ".tsm" and
    // "name." give an empty extension.
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return std::string();
    std::string extension = base.substr(dot + 1);
    // Only ASCII capitals are lowered; any other byte passes unchanged.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

int ScaleCode(ScreenshotScale scale)
{
    switch (scale) {
    case ScreenshotScale::Half:
        return 2;
    case ScreenshotScale::Miniature:
        return -1;
    case ScreenshotScale::Full:
        break;
    }
    // Full size, and any value outside the switch, gives 1.
    return 1;
}

std::vector<const FileType*> FileTypesOf(FileTypeList list)
{
    std::vector<const FileType*> types;
    for (const FileType& type : Types)
        if (type.list == list)
            types.push_back(&type);
    return types;
}

const FileType* FileTypeAt(FileTypeList list, int index)
{
    const std::vector<const FileType*> types = FileTypesOf(list);
    // The index counts within the list only: index 1 of SaveAs is the TSM entry, not the table's
    // second entry.
    return index >= 0 && index < static_cast<int>(types.size()) ? types[index] : nullptr;
}

std::vector<std::string> FileTypeTexts(FileTypeList list)
{
    std::vector<std::string> texts;
    for (const FileType* type : FileTypesOf(list)) {
        // The list's first entry always starts a text, whatever its flag. For Open this makes two
        // texts: the "All Supported" entry with the four map entries appended, then the TMX entry
        // alone.
        if (texts.empty() || !type->sharesText)
            texts.emplace_back(type->entry);
        else
            texts.back() += std::string("|") + type->entry;
    }
    return texts;
}

const FileType* FileTypeOfName(FileTypeList list, const std::string& fileName)
{
    const std::string extension = LowerExtension(fileName);
    if (extension.empty())
        return nullptr;
    // The first match wins, so "shot.png" in Screenshot picks the full-size PNG and not the
    // half-sized one. The AnyMap entry is never picked, because an empty extension returns before
    // this loop.
    for (const FileType* type : FileTypesOf(list))
        if (extension == type->extension)
            return type;
    return nullptr;
}
