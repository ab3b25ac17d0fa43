/*
 * Builds one cube map image from separately held face pictures, and loads, saves and copies those
 * faces. Each picture reports changes through a handler that invalidates the texture; the handlers
 * are taken off during batched updates and while the faces are assembled. getBitmap32 creates the
 * combined image afresh and keeps it until releaseBitmap32, replacing it with the error image if
 * the faces do not fit together. Calls to beginUpdate and endUpdate must balance.
 */
#include "engine/textures/CubeMapImage.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/textures/Image.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include <cstring>

namespace engine {

namespace {

// The face is a template argument, so the lambda captures nothing and each property gets its own
// getter.
template <CubeMapTarget face>
auto facePicture()
{
    return [](const CubeMapImage& image) { return &image.picture(face); };
}

} // namespace

const tk::ClassInfo& CubeMapImage::staticClassInfo()
{
    using C = CubeMapImage;
    using F = CubeMapTarget;
    static const tk::ClassInfo info("TGLCubeMapImage", &TextureImage::staticClassInfo(),
        {
            tk::objectProperty<C>("PicturePX", facePicture<F::PositiveX>()),
            tk::objectProperty<C>("PictureNX", facePicture<F::NegativeX>()),
            tk::objectProperty<C>("PicturePY", facePicture<F::PositiveY>()),
            tk::objectProperty<C>("PictureNY", facePicture<F::NegativeY>()),
            tk::objectProperty<C>("PicturePZ", facePicture<F::PositiveZ>()),
            tk::objectProperty<C>("PictureNZ", facePicture<F::NegativeZ>()),
        },
        [](tk::Component*) -> tk::Persistent* { return new C(nullptr); });
    return info;
}

CubeMapImage::CubeMapImage(tk::Persistent* owner) : TextureImage(owner)
{
    // All pictures must exist before the handlers are attached, and the other methods dereference
    // them without a null check.
    for (auto& picture : m_pictures)
        picture = std::make_unique<tk::Picture>();
    attachPictures();
}

CubeMapImage::~CubeMapImage() = default;

void CubeMapImage::attachPictures()
{
    // Capturing this is sound because the image owns the pictures through unique pointers.
    for (auto& picture : m_pictures)
        picture->onChange = [this](tk::Picture&) { invalidate(); };
}

void CubeMapImage::detachPictures()
{
    for (auto& picture : m_pictures)
        picture->onChange = nullptr;
}

void CubeMapImage::setPicture(CubeMapTarget face, const tk::Picture& value)
{
    // Assigns into the existing picture instead of replacing it, so its change handler stays in
    // place.
    picture(face).assign(value);
}

void CubeMapImage::beginUpdate()
{
    // Calls nest by counting; detaching again in an inner call has no further effect.
    ++m_updateCounter;
    detachPictures();
}

void CubeMapImage::endUpdate()
{
    TK_ASSERT(m_updateCounter > 0, classInfo().name() + ": Unbalanced Begin/EndUpdate");
    --m_updateCounter;
    // Only the outermost call restores the handlers, then invalidates once for the whole batch,
    // whether or not a picture changed.
    if (m_updateCounter > 0)
        return;
    attachPictures();
    invalidate();
}

int CubeMapImage::width() const
{
    // The first picture speaks for all of them; differing sizes are only detected when the faces
    // are assembled.
    return m_pictures[0]->width();
}

int CubeMapImage::height() const
{
    return m_pictures[0]->height();
}

// On false, m_image may be partly filled, and the caller has to discard it.
bool CubeMapImage::assembleFaces()
{
    Image face;
    face.setVerticalReverseOnAssignFromBitmap(true);
    for (int index = 0; index < cubeMapFaceCount; ++index) {
        const tk::Graphic* graphic = m_pictures[index]->graphic();
        if (!graphic)
            return false;
        face.assign(*graphic);
        // The first face fixes size and format for the whole cube, and the later ones are compared
        // with it.
        if (index == 0) {
            m_image->setBlank(true);
            m_image->setWidth(face.width());
            m_image->setHeight(face.height());
            m_image->setColorFormatDataType(face.colorFormat(), face.dataType());
            m_image->setCubeMap(true);
            m_image->setBlank(false);
        } else if (face.width() != m_image->width() || face.height() != m_image->height()
            || face.colorFormat() != m_image->colorFormat() || face.dataType() != m_image->dataType()) {
            // Copying this face would read or write past the first face's layout.
            return false;
        }
        // The combined level must be exactly the faces laid end to end before anything is copied:
        // six faces of 16384 bytes need 98304.
        if (std::size_t { face.level(0).size } * cubeMapFaceCount != m_image->level(0).size)
            return false;
        std::memcpy(m_image->levelAddress(0, index), face.levelAddress(0), face.level(0).size);
    }
    return true;
}

Image* CubeMapImage::getBitmap32()
{
    m_image = std::make_unique<Image>();
    // Without handlers, a change reported by a picture while it is being read cannot invalidate
    // the texture midway.
    detachPictures();
    bool complete = false;
    try {
        complete = assembleFaces();
    } catch (...) {
        // The handlers must also come back on failure, or later picture changes would go
        // unnoticed.
        attachPictures();
        throw;
    }
    attachPictures();
    if (!complete) {
        m_image = std::make_unique<Image>();
        m_image->setErrorImage();
    }
    // The image stays owned here; the pointer is good until the next getBitmap32 or
    // releaseBitmap32.
    return m_image.get();
}

void CubeMapImage::releaseBitmap32()
{
    m_image.reset();
}

void CubeMapImage::saveToFile(const std::string& fileName)
{
    std::array<const tk::Graphic*, cubeMapFaceCount> faces {};
    // These are borrowed pointers, and a picture without a graphic leaves a null entry.
    for (int index = 0; index < cubeMapFaceCount; ++index)
        faces[index] = m_pictures[index]->graphic();
    tk::FileStream stream(fileName, tk::FileMode::Create);
    writeCubeMapFile(stream, faces);
}

void CubeMapImage::loadFromFile(const std::string& fileName)
{
    CubeMapFaces faces;
    {
        // Every face is read, and the stream closed, before a picture is touched, so a failed read
        // leaves the current faces unchanged.
        const auto stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyWrite);
        faces = readCubeMapFile(*stream);
    }
    for (int index = 0; index < cubeMapFaceCount; ++index)
        m_pictures[index]->setGraphic(std::move(faces[index]));
}

void CubeMapImage::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const CubeMapImage*>(&source)) {
        for (int index = 0; index < cubeMapFaceCount; ++index)
            m_pictures[index]->assign(*other->m_pictures[index]);
        // Invalidates explicitly, which also covers an assignment made while the handlers are
        // detached.
        invalidate();
    } else {
        TextureImage::assign(source);
    }
}

} // namespace engine
