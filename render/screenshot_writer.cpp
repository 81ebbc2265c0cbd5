#include "render/screenshot_writer.h"

#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/map.h"
#include "render/map_painter.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The map is composed a band of rows at a time, so the software buffer stays
// small beside the image whatever the map's size.
constexpr int MaxBandRows = 16;
constexpr int64_t BandBudget = 16 << 20;
// The toolkit indexes image bytes with int.
constexpr int64_t MaxImageBytes = INT_MAX;
// What encoding may take beside the images, per pixel written: the encoded
// bytes (a bitmap or a pixmap is about as large as the image) and the room
// the growing output needs.
constexpr int64_t EncodingBytesPerPixel = 6;

// Collects what an image writer produces. Running out of memory is a write
// error, never an exception thrown through the codec libraries.
class StringOutputStream : public wxOutputStream
{
public:
    explicit StringOutputStream(std::string& content) : content(content) {}
    bool Failed() const { return failed; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        try {
            content.append(static_cast<const char*>(buffer), size);
        } catch (const std::exception&) {
            failed = true;
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        return size;
    }

private:
    std::string& content;
    bool failed = false;
};

wxBitmapType KindOfFileName(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // A leading dot starts a hidden name, not an extension.
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return wxBITMAP_TYPE_PNG;
    std::string extension = base.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (extension == "bmp")
        return wxBITMAP_TYPE_BMP;
    if (extension == "jpg")
        return wxBITMAP_TYPE_JPEG;
    if (extension == "xpm")
        return wxBITMAP_TYPE_XPM;
    if (extension == "ico")
        return wxBITMAP_TYPE_ICO;
    return wxBITMAP_TYPE_PNG;
}

// The size written for a full picture of width by height pixels.
void ScaledSize(int64_t width, int64_t height, int scale, int64_t& scaledWidth,
                int64_t& scaledHeight)
{
    scaledWidth = width;
    scaledHeight = height;
    if (scale > 1) {
        scaledWidth = width / scale;
        scaledHeight = height / scale;
    } else if (scale == -1) {
        if (height * 255 < width * 127) {
            scaledWidth = 255;
            scaledHeight = height * 255 / width;
        } else {
            scaledWidth = width * 127 / height;
            scaledHeight = 127;
        }
    }
}

// The memory the system can give without swapping or reclaiming from running
// programs; -1 when it cannot tell.
int64_t AvailableMemory()
{
    if (FILE* meminfo = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        long long kilobytes = -1;
        while (std::fgets(line, sizeof line, meminfo))
            if (std::sscanf(line, "MemAvailable: %lld kB", &kilobytes) == 1)
                break;
        std::fclose(meminfo);
        if (kilobytes >= 0)
            return static_cast<int64_t>(kilobytes) * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<int64_t>(pages) * pageSize : -1;
}

bool FolderExists(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : fileName.substr(0, slash));
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Draws the map into the image's bytes, a band of rows at a time.
void ComposeInto(unsigned char* rgb, int width, int height, const Map& map,
                 const SpritePixels& sprites)
{
    const int64_t rowsInBudget = BandBudget / (int64_t{16} * width * 4);
    const int bandHeight = 16 * static_cast<int>(std::clamp<int64_t>(rowsInBudget, 1, MaxBandRows));
    PixelBuffer band;
    for (int top = 0; top < height; top += bandHeight) {
        band.Reset(0, top, width, std::min(bandHeight, height - top), OutsideMapColour);
        PixelTileTarget target(band, sprites);
        DrawMapCells(target, map);
        unsigned char* to = rgb + static_cast<std::size_t>(top) * width * 3;
        for (const uint32_t pixel : band.rgb) {
            *to++ = static_cast<unsigned char>(pixel >> 16);
            *to++ = static_cast<unsigned char>(pixel >> 8);
            *to++ = static_cast<unsigned char>(pixel);
        }
    }
}

// The picture at the size the scale code asks for, or an empty image when it
// cannot be held.
wxImage MakePicture(const Map& map, const SpritePixels& sprites, int scale)
{
    const int64_t width = int64_t{map.GetWidth()} * 16;
    const int64_t height = int64_t{map.GetHeight()} * 16;
    if (width <= 0 || height <= 0 || width * height * 3 > MaxImageBytes)
        return wxImage();
    int64_t scaledWidth = 0, scaledHeight = 0;
    ScaledSize(width, height, scale, scaledWidth, scaledHeight);
    if (scaledWidth <= 0 || scaledHeight <= 0)
        return wxImage();
    const bool scaled = scaledWidth != width || scaledHeight != height;

    const int64_t needed = width * height * 3 + (scaled ? scaledWidth * scaledHeight * 3 : 0) +
                           scaledWidth * scaledHeight * EncodingBytesPerPixel;
    const int64_t available = AvailableMemory();
    if (available >= 0 && needed > available)
        return wxImage();

    auto* rgb =
        static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width * height * 3)));
    if (!rgb)
        return wxImage();
    ComposeInto(rgb, static_cast<int>(width), static_cast<int>(height), map, sprites);
    wxImage picture(static_cast<int>(width), static_cast<int>(height), rgb); // takes rgb
    if (!scaled)
        return picture;
    return picture.Scale(static_cast<int>(scaledWidth), static_cast<int>(scaledHeight),
                         wxIMAGE_QUALITY_NORMAL);
}

bool Encode(wxImage& picture, wxBitmapType kind, std::string& content)
{
    if (!picture.IsOk())
        return false;
    // The handlers are used directly, so nobody has to register them first.
    wxPNGHandler png;
    wxBMPHandler bmp;
    wxJPEGHandler jpeg;
    wxXPMHandler xpm;
    wxICOHandler ico;
    wxImageHandler* handler = &png;
    if (kind == wxBITMAP_TYPE_BMP)
        handler = &bmp;
    else if (kind == wxBITMAP_TYPE_JPEG)
        handler = &jpeg;
    else if (kind == wxBITMAP_TYPE_XPM)
        handler = &xpm;
    else if (kind == wxBITMAP_TYPE_ICO)
        handler = &ico;
    StringOutputStream stream(content);
    // The user hears of a refusal from us, in the editor's words.
    wxLogNull quiet;
    return handler->SaveFile(&picture, stream, false) && !stream.Failed() && stream.IsOk();
}

} // namespace

bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt)
{
    SafeFileWriter writer;
    return WriteScreenshot(fileName, map, sprites, scale, prompt, writer);
}

bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt, SafeFileWriter& writer)
{
    // A folder that is not there is found before anything is drawn.
    if (fileName.empty() || !FolderExists(fileName)) {
        prompt.ShowError(FileOpenFailedText);
        return false;
    }
    std::string content;
    bool encoded = false;
    {
        wxImage picture = MakePicture(map, sprites, scale);
        encoded = Encode(picture, KindOfFileName(fileName), content);
    }
    if (!encoded) {
        prompt.ShowError(FileWriteFailedText);
        return false;
    }
    return WriteShowingFailure(writer, fileName, content, prompt);
}
