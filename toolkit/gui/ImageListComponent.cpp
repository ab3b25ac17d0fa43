/*
 * Keeps a source strip beside the image list cut from it, so that the images can be rebuilt
 * whenever the strip or the image size changes. Only the strip and the size are stored; the
 * separate images are derived from them.
 */
#include "toolkit/gui/ImageListComponent.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Properties.h"

namespace tk {

const ClassInfo& ImageListComponent::staticClassInfo()
{
    static const ClassInfo info("TImageList", &Component::staticClassInfo(),
        {
            property<ImageListComponent>("Height", &ImageListComponent::height, &ImageListComponent::setHeight).defaultValue(16),
            property<ImageListComponent>("Width", &ImageListComponent::width, &ImageListComponent::setWidth).defaultValue(16),
        },
        [](Component* owner) { return new ImageListComponent(owner); });
    return info;
}

ImageListComponent::ImageListComponent(Component* owner)
    : Component(owner)
{
}

void ImageListComponent::setStrip(const Graphic& strip)
{
    m_strip.assign(strip);
    m_list.clear();
    addStrip();
}

void ImageListComponent::setSize(int width, int height)
{
    if (width == m_list.width() && height == m_list.height())
        return;
    // The size may be read after the strip: the images are cut again at the new size.
    m_list.setSize(width, height);
    addStrip();
}

void ImageListComponent::addStrip()
{
    // Without a strip there is nothing to cut, as when a layout sets the size before the bitmap is
    // read.
    if (!m_strip.empty())
        m_list.addMasked(m_strip, m_strip.transparentColor());
}

void ImageListComponent::defineProperties(Filer& filer)
{
    Component::defineProperties(filer);
    // The reader loads into a temporary bitmap and hands it to setStrip(), so the images are
    // rebuilt too; if reading throws, the present strip and images stay. The last argument tells
    // the filer whether there is a strip to write.
    filer.defineBinaryProperty(
        "Bitmap",
        [this](Stream& stream) {
            Bitmap strip;
            strip.readData(stream);
            setStrip(strip);
        },
        [this](Stream& stream) { m_strip.writeData(stream); }, !m_strip.empty());
}

} // namespace tk
