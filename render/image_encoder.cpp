#include "render/image_encoder.h"

#include <png.h>

ImageKind ImageKindOfFileName(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // A leading dot starts a hidden name, not an extension.
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return ImageKind::Png;
    std::string extension = base.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (extension == "bmp")
        return ImageKind::Bmp;
    if (extension == "jpg")
        return ImageKind::Jpeg;
    if (extension == "xpm")
        return ImageKind::Xpm;
    if (extension == "ico")
        return ImageKind::Ico;
    return ImageKind::Png;
}

std::unique_ptr<ImageEncoder> MakeImageEncoder(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Bmp:
        return MakeBmpEncoder();
    case ImageKind::Jpeg:
        return MakeJpegEncoder();
    case ImageKind::Xpm:
        return MakeXpmEncoder();
    case ImageKind::Ico:
        return MakeIcoEncoder();
    case ImageKind::Png:
        break;
    }
    // Chosen by measurement on map pictures (bench_screenshot's settings
    // table): map art has few colours and sharp edges, so filtering only
    // hurts; unfiltered rows at level 5 are smaller than the adaptive filter
    // at the default level 6 on busy and plain maps alike, in about a third
    // of its time. Level 4 is larger on plain maps.
    return MakePngEncoder(5, PNG_FILTER_NONE);
}
