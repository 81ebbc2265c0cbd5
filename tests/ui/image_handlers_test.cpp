/*
 * Checks that RegisterImageHandlers leaves each of five toolkit image formats registered exactly
 * once, with the expected name, extension and MIME type. It also checks that each handler reads
 * back, through memory streams, a small two-colour picture it has just written.
 */
#include "ui/image_handlers.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>


namespace {

TEST(ImageHandlers, EachOfTheFiveFormatsIsRegisteredOnceAndReadsBackWhatItWrites)
{
    // Called twice so that the per-type count below shows that a second call adds no duplicate
    // handler.
    RegisterImageHandlers();
    RegisterImageHandlers();

    struct Case
    {
        wxBitmapType type;
        const char* name;
        const char* extension;
        const char* mimeType;
    };
    const Case cases[] = {
        {wxBITMAP_TYPE_PNG, "PNG file", "png", "image/png"},
        {wxBITMAP_TYPE_BMP, "Windows bitmap file", "bmp", "image/x-bmp"},
        {wxBITMAP_TYPE_JPEG, "JPEG file", "jpg", "image/jpeg"},
        {wxBITMAP_TYPE_XPM, "XPM file", "xpm", "image/xpm"},
        {wxBITMAP_TYPE_ICO, "Windows icon file", "ico", "image/x-ico"},
    };

    // A 16 x 8 picture whose left half is red (200, 40, 40) and whose right half is blue (40, 40,
    // 200).
    wxImage picture(16, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), 200, 40, 40);
    picture.SetRGB(wxRect(8, 0, 8, 8), 40, 40, 200);
    for (const Case& c : cases) {
        const wxImageHandler* handler = wxImage::FindHandler(c.type);
        ASSERT_NE(handler, nullptr) << c.name;
        EXPECT_EQ(handler->GetName(), c.name);
        EXPECT_EQ(handler->GetExtension(), c.extension) << c.name;
        EXPECT_EQ(handler->GetMimeType(), c.mimeType) << c.name;
        // Counts every registered handler of this type; anything but 1 means a missing or repeated
        // registration.
        int registered = 0;
        for (const wxObject* each : wxImage::GetHandlers()) {
            registered += static_cast<const wxImageHandler*>(each)->GetType() == c.type;
        }
        EXPECT_EQ(registered, 1) << c.name;

        wxMemoryOutputStream out;
        ASSERT_TRUE(picture.SaveFile(out, c.type)) << c.name;
        wxMemoryInputStream in(out);
        wxImage loaded;
        ASSERT_TRUE(loaded.LoadFile(in, c.type)) << c.name;
        EXPECT_EQ(loaded.GetSize(), picture.GetSize()) << c.name;
        // Pixel (12, 4) lies in the blue right half, so its blue is 200; the tolerance of 20
        // leaves room for lossy JPEG.
        EXPECT_NEAR(loaded.GetBlue(12, 4), 200, 20) << c.name;
    }
}

} // namespace
