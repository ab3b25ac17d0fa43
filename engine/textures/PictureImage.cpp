/*
 * Supplies texture images from a picture, converted into an Image at the first getBitmap32 call
 * and kept until released. Changes to the picture reach invalidate() through its onChange handler,
 * so code that alters the picture for its own work has to take the handler off first and put it
 * back afterwards. One kind of image streams the picture itself. The other keeps a file name,
 * reads the file when the bitmap is wanted and then empties the picture, so that only the
 * converted Image stays in memory.
 */
#include "engine/textures/PictureImage.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/text/ByteFiles.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureImageFiles.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include <filesystem>

#ifdef _WIN32
#include "engine/core/system/PlatformHelpers.h"
#endif

namespace engine {

// ---- PictureImage

const tk::ClassInfo& PictureImage::staticClassInfo()
{
    static const tk::ClassInfo info("TGLPictureImage", &TextureImage::staticClassInfo(), {});
    return info;
}

PictureImage::PictureImage(tk::Persistent* owner) : TextureImage(owner), m_picture(std::make_unique<tk::Picture>())
{
    attachPicture();
}

PictureImage::~PictureImage() = default;

void PictureImage::attachPicture()
{
    // The handler captures this, which is sound because the image owns the picture.
    m_picture->onChange = [this](tk::Picture&) { invalidate(); };
}

void PictureImage::detachPicture()
{
    m_picture->onChange = nullptr;
}

void PictureImage::setPicture(const tk::Picture& value)
{
    m_picture->assign(value);
}

// Calls may be nested. While the counter is above zero, changes to the picture are not reported.
void PictureImage::beginUpdate()
{
    ++m_updateCounter;
    detachPicture();
}

void PictureImage::endUpdate()
{
    TK_ASSERT(m_updateCounter > 0, classInfo().name() + ": Unbalanced Begin/EndUpdate");
    --m_updateCounter;
    // Only the outermost call reports, once for all changes: after two beginUpdate calls the first
    // endUpdate lowers the counter to 1 and returns, the second reaches 0 and invalidates.
    if (m_updateCounter > 0)
        return;
    attachPicture();
    invalidate();
}

int PictureImage::width() const
{
    return m_picture->width();
}

int PictureImage::height() const
{
    return m_picture->height();
}

Image* PictureImage::getBitmap32()
{
    if (!m_bitmap) {
        m_bitmap = std::make_unique<Image>();
        if (const tk::Graphic* graphic = m_picture->graphic()) {
            // The handler is moved aside and put back as it was, not attached anew: it may be
            // empty at this point, during an update or a file load, and must stay so. It is
            // cleared explicitly because a moved-from function has no defined content.
            auto onChange = std::move(m_picture->onChange);
            m_picture->onChange = nullptr;
            try {
                m_bitmap->assign(*graphic);
            } catch (...) {
                m_picture->onChange = std::move(onChange);
                throw;
            }
            m_picture->onChange = std::move(onChange);
        } else {
            // Without a graphic the caller still gets an image to show.
            m_bitmap->setErrorImage();
        }
    }
    return m_bitmap.get();
}

void PictureImage::releaseBitmap32()
{
    m_bitmap.reset();
}

void PictureImage::assign(const tk::Persistent& source)
{
    if (const auto* persistent = dynamic_cast<const PersistentImage*>(&source)) {
        m_picture->assign(persistent->picture());
    } else if (dynamic_cast<const tk::Graphic*>(&source) || dynamic_cast<const tk::Picture*>(&source)) {
        m_picture->assign(source);
    } else if (const auto* image = dynamic_cast<const Image*>(&source)) {
        // The cast is needed because create32BitsBitmap is not const. The new bitmap then passes
        // into the picture's ownership.
        std::unique_ptr<tk::Bitmap> bitmap = const_cast<Image*>(image)->create32BitsBitmap();
        m_picture->setGraphic(std::move(bitmap));
        setResourceName(image->resourceName());
    } else {
        TextureImage::assign(source);
    }
}

// ---- PersistentImage

const tk::ClassInfo& PersistentImage::staticClassInfo()
{
    using P = PersistentImage;
    static const tk::ClassInfo info("TGLPersistentImage", &PictureImage::staticClassInfo(),
        {
            tk::objectProperty<P>("Picture", [](const P& image) { return &image.picture(); }),
        },
        [](tk::Component*) -> tk::Persistent* { return new P(nullptr); });
    return info;
}

PersistentImage::PersistentImage(tk::Persistent* owner) : PictureImage(owner) {}

void PersistentImage::saveToFile(const std::string& fileName)
{
    picture().saveToFile(fileName);
    // Set after saving, so a failed save keeps the former resource name.
    setResourceName(fileName);
}

void PersistentImage::loadFromFile(const std::string& fileName)
{
    setResourceName(fileName);
    const std::optional<std::string> needed = neededFileName(fileName);
    // No name means that the handler may have deleted this image, so no member is touched from
    // here on.
    if (!needed)
        return;
    const std::string& working = *needed;
    // With file hooks installed they alone decide whether the file exists; the disk is not tried
    // as a second source.
    if (areFileHooksInstalled()) {
        if (std::unique_ptr<tk::Graphic> graphic = createPictureFromFile(working)) {
            picture().assign(*graphic);
            return;
        }
    } else if (checkFileExists(working)) {
        picture().loadFromFile(working);
        return;
    }
    // The old picture is dropped, so it does not remain under the resource name of a file that
    // could not be opened.
    picture().setGraphic(nullptr);
    throw tk::Exception("Could not open file: " + fileName);
}

std::string PersistentImage::friendlyDescription() const
{
    return "Image data is stored in its original format with other form resources,"
           "ie. in the DFM at design-time, and embedded in the EXE at run-time.";
}

// ---- PicFileImage

const tk::ClassInfo& PicFileImage::staticClassInfo()
{
    using P = PicFileImage;
    static const tk::ClassInfo info("TGLPicFileImage", &PictureImage::staticClassInfo(),
        {
            tk::property<P>("PictureFileName", &P::pictureFileName, &P::setPictureFileName),
        },
        [](tk::Component*) -> tk::Persistent* { return new P(nullptr); });
    return info;
}

PicFileImage::PicFileImage(tk::Persistent* owner) : PictureImage(owner) {}

void PicFileImage::setPictureFileName(const std::string& value)
{
    if (value == m_pictureFileName)
        return;
    m_pictureFileName = value;
    setResourceName(value);
    // A new name may be reported once again if its file is missing. The file itself is not read
    // until getBitmap32.
    m_alreadyWarned = false;
    invalidate();
}

Image* PicFileImage::getBitmap32()
{
    if (hasBitmap() || m_pictureFileName.empty())
        return PictureImage::getBitmap32();
    // Otherwise emptying the picture further down could run invalidate(), which would release the
    // bitmap just made and reset the sizes to 0.
    detachPicture();
    try {
#ifdef _WIN32
        // Relative picture names are relative to the program.
        setCurrentDirToExe();
#endif
        const std::optional<std::string> needed = neededFileName(m_pictureFileName);
        if (!needed)
            return nullptr;
        const std::string& working = *needed;
        if (checkFileExists(working)) {
            picture().setGraphic(createPictureFromFile(working));
        } else {
            picture().setGraphic(nullptr);
            if (!m_alreadyWarned) {
                // Set before the message appears, so a call arriving while it is shown does not
                // report again. The missing file then yields the error image.
                m_alreadyWarned = true;
                showTextureMessage("Could not open file: " + m_pictureFileName + "\r\n(Current directory is "
                        + std::filesystem::current_path().string() + ")",
                    "Error!");
            }
        }
        Image* bitmap = PictureImage::getBitmap32();
        // The sizes are kept apart because the picture they come from is emptied next.
        m_width = bitmap->width();
        m_height = bitmap->height();
        picture().setGraphic(nullptr);
        attachPicture();
        return bitmap;
    } catch (...) {
        attachPicture();
        throw;
    }
}

void PicFileImage::invalidate()
{
    // Without this, emptying the picture could call this method again from within itself.
    detachPicture();
    picture().setGraphic(nullptr);
    releaseBitmap32();
    m_width = 0;
    m_height = 0;
    attachPicture();
    PictureImage::invalidate();
}

void PicFileImage::saveToFile(const std::string& fileName)
{
    setResourceName(fileName);
    // Writes the picture's file name as the file's content, not the picture. loadFromFile can
    // follow such a reference.
    storeBytesToFile(fileName, m_pictureFileName);
}

void PicFileImage::loadFromFile(const std::string& fileName)
{
    // The handler of the name may delete this image (its texture, its owner): nothing more then.
    if (!neededFileName(fileName))
        return;
    std::optional<std::string> named;
    // Only a small file can be a reference, so large pictures are not read into memory just to
    // find out. If it names no picture, the file is taken as the picture itself.
    if (fileByteSize(fileName) < static_cast<std::int64_t>(pictureReferenceLimit))
        named = pictureReferenceName(loadBytesFromFile(fileName));
    setPictureFileName(named ? *named : fileName);
    // Needed because setPictureFileName returns early for an unchanged name and then leaves the
    // resource name alone.
    setResourceName(m_pictureFileName);
}

void PicFileImage::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const PicFileImage*>(&source)) {
        m_pictureFileName = other->m_pictureFileName;
        setResourceName(other->resourceName());
    } else {
        PictureImage::assign(source);
    }
}

} // namespace engine
