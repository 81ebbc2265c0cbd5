// The table of file types behind the file dialogs: what the catalogs must hold for the type
// lists, and how a file name's extension picks its type.
#include "render/file_types.h"
#include "ui/file_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const FileTypeList Lists[] = {FileTypeList::Open, FileTypeList::SaveAs, FileTypeList::Screenshot};

// A text of a type list that the catalogs lack would show in English in every language.
TEST(FileTypes, EveryTextOfATypeListIsOneTheCatalogsHold)
{
    const std::vector<const char*>& marked = FileTypeCatalogTexts();
    for (const FileTypeList list : Lists) {
        for (const std::string& text : FileTypeTexts(list)) {
            EXPECT_NE(std::find_if(marked.begin(), marked.end(),
                                   [&](const char* known) { return text == known; }),
                      marked.end())
                << text;
        }
    }
}

// The extension a name typed without one gets is the first pattern of its entry, so the file
// written is the kind the dialog's entry names.
TEST(FileTypes, EachEntrysExtensionIsItsFirstPattern)
{
    for (const FileTypeList list : Lists) {
        for (const FileType* type : FileTypesOf(list)) {
            const std::string entry = type->entry;
            const std::string patterns = entry.substr(entry.find('|') + 1);
            if (*type->extension) {
                EXPECT_EQ(patterns.substr(0, patterns.find(';')),
                          std::string("*.") + type->extension)
                    << entry;
            }
        }
    }
}

TEST(FileTypes, APicturesKindFollowsItsExtension)
{
    const struct
    {
        const char* name;
        ImageKind kind;
    } cases[] = {
        {"shot.png", ImageKind::Png},
        {"shot.BMP", ImageKind::Bmp},
        {"shot.jpg", ImageKind::Jpeg},
        {"shot.Xpm", ImageKind::Xpm},
        {"shot.ico", ImageKind::Ico},
        {"shot.jpeg", ImageKind::Png},
        {"shot", ImageKind::Png},
        {".bmp", ImageKind::Png},
        {"pictures.ico/shot", ImageKind::Png},
        {"pictures/.jpg", ImageKind::Png},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageKindOfFileName(c.name), c.kind) << c.name;
}

} // namespace
