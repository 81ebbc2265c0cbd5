#include "render/image_encoder.h"

#include "render/file_types.h"

#include <png.h>

ImageKind ImageKindOfFileName(const std::string& fileName)
{
    const FileType* type = FileTypeOfName(FileTypeList::Screenshot, fileName);
    return type ? type->image : ImageKind::Png;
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
