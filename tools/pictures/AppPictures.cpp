/*
 * Keeps one table that pairs each file name with a function making that file's bytes, and writes
 * the table out to a folder. Building the table draws nothing: a picture is drawn and encoded each
 * time its function is called. The writer walks the table in order, so a new picture needs only a
 * new entry.
 */
#include "tools/pictures/AppPictures.h"

#include "toolkit/graphics/BmpCodec.h"
#include "toolkit/graphics/JpegCodec.h"
#include "tools/pictures/Pictures.h"

#include <fstream>
#include <stdexcept>

namespace tools {

namespace {

// The quality keeps the splash near 25 KB and the drawings' lines clean.
constexpr int JpegQuality = 90;

// Only the function pointer is captured, so the entry stays valid after this returns. Drawings
// that take an argument are wrapped in a lambda without captures, which converts to this pointer
// type.
PictureFile bmp(std::string fileName, Raster (*draw)())
{
    return { std::move(fileName), [draw] { return tk::encodeBmp(draw().pixels()); } };
}

// JPEG changes pixel values slightly, so pictures that rely on an exact transparent colour go
// through bmp() instead.
PictureFile jpeg(std::string fileName, Raster (*draw)())
{
    return { std::move(fileName), [draw] { return tk::encodeJpeg(draw().pixels(), JpegQuality); } };
}

} // namespace

const std::vector<PictureFile>& appPictures()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The scene background spells out its own entry because its function returns a
    // pixel buffer, not the Raster that bmp() expects.
    static const std::vector<PictureFile> pictures {
        jpeg("splash.jpg", drawSplash),
        bmp("mount-section.bmp", drawMountSection),
        jpeg("fitted-mount.jpg", drawFittedMount),
        bmp("about.bmp", drawAboutPicture),
        { "scene-background.bmp", [] { return tk::encodeBmp(drawSceneBackground()); } },
        bmp("connect-glyph.bmp", drawConnectGlyph),
        bmp("add-mount-glyph.bmp", [] { return drawMountGlyph(GlyphMark::Add); }),
        bmp("delete-mount-glyph.bmp", [] { return drawMountGlyph(GlyphMark::Delete); }),
        bmp("save-input-set-glyph.bmp", drawSaveInputSetGlyph),
        bmp("redraw-table-glyph.bmp", [] { return drawInputSetGlyph(GlyphMark::Redraw); }),
        bmp("delete-input-set-glyph.bmp", [] { return drawInputSetGlyph(GlyphMark::Delete); }),
        bmp("calculate-glyph.bmp", drawCalculateGlyph),
        bmp("image-list.bmp", drawImageStrip),
        bmp("menu-animation.bmp", [] { return drawMenuImage(MenuImage::Animation); }),
        bmp("menu-animation-on.bmp", [] { return drawMenuImage(MenuImage::AnimationOn); }),
        bmp("menu-animation-off.bmp", [] { return drawMenuImage(MenuImage::AnimationOff); }),
        bmp("menu-colors.bmp", [] { return drawMenuImage(MenuImage::Colors); }),
        bmp("menu-input-table.bmp", [] { return drawMenuImage(MenuImage::InputTable); }),
        bmp("menu-results.bmp", [] { return drawMenuImage(MenuImage::Results); }),
        bmp("menu-inputs.bmp", [] { return drawMenuImage(MenuImage::Inputs); }),
    };
    return pictures;
}

void writeAppPictures(const std::filesystem::path& folder)
{
    // Makes missing parent folders too, and accepts a folder that is already there.
    std::filesystem::create_directories(folder);
    for (const PictureFile& picture : appPictures()) {
        const std::filesystem::path path = folder / picture.fileName;
        // Made before the file is opened, so an exception while drawing or encoding leaves an
        // existing file as it was.
        const std::vector<std::uint8_t> bytes = picture.contents();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing writes out what is still buffered, so the test has to come after it; it also
        // catches a failed open or write. The exception ends the loop, and the files already
        // written stay.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace tools
