/*
 * Checks how the registered picture formats become list lines, a lookup by extension and a file
 * dialog filter. Expected lines come from the registry itself, while the filter is spelled out.
 */
#include "engine/textures/PictureFormatList.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/StringList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/PictureFormats.h"
#include "toolkit/graphics/PngImage.h"

#include <gtest/gtest.h>

#include <any>

using namespace engine;

TEST(PictureFormatList, LinesFollowTheRegistry)
{
    tk::StringList list;
    // Formats are appended, so this line stays at 0 and format i lands on line i + 1.
    list.add("kept");
    listPictureFormats(list);
    const auto& formats = tk::PictureFormats::all();
    ASSERT_EQ(list.count(), static_cast<int>(formats.size()) + 1);
    EXPECT_EQ(list.at(0), "kept");
    EXPECT_EQ(list.at(1), "bmp=Bitmaps");
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        EXPECT_EQ(list.at(line), formats[i].extension + "=" + formats[i].description);
        // any_cast needs the exact stored type and throws on any other, so the pointer must be
        // stored as const.
        EXPECT_EQ(std::any_cast<const tk::ClassInfo*>(list.object(line)), formats[i].graphicClass);
    }
}

TEST(PictureFormatList, ClassForExtension)
{
    EXPECT_EQ(pictureClassForExtension(".BMP"), &tk::Bitmap::staticClassInfo());
    EXPECT_EQ(pictureClassForExtension("bmp"), &tk::Bitmap::staticClassInfo());
    EXPECT_EQ(pictureClassForExtension(".Png"), &tk::PngImage::staticClassInfo());
    EXPECT_EQ(pictureClassForExtension(""), nullptr);
    EXPECT_EQ(pictureClassForExtension("."), nullptr);
    // Case is ignored and one leading dot is dropped; here ".bmp" remains and matches nothing.
    EXPECT_EQ(pictureClassForExtension("..bmp"), nullptr);
    EXPECT_EQ(pictureClassForExtension("tga"), nullptr);
}

TEST(PictureFormatList, SaveDialogFilter)
{
    // Extensions sharing a description still get separate entries.
    EXPECT_EQ(pictureFileFilter(),
        L"All pictures (*.bmp;*.jpg;*.jpeg;*.png)|*.bmp;*.jpg;*.jpeg;*.png"
        L"|Bitmaps (*.bmp)|*.bmp|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg"
        L"|Portable Network Graphics (*.png)|*.png");
}
