/*
 * Draws a picture on the parent's surface, placed by the stretch and center settings. Changes to
 * the picture arrive through its onChange callback and meet in pictureChanged(), which first
 * brings the graphic's transparency in line with the control's and then asks for a repaint.
 */
#include "toolkit/gui/Image.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace tk {

const ClassInfo& Image::staticClassInfo()
{
    static const ClassInfo info("TImage", &GraphicControl::staticClassInfo(),
        {
            property<Image>("Center", &Image::center, &Image::setCenter).defaultValue(false),
            objectProperty<Image>("Picture", [](const Image& i) { return &i.picture(); }),
            property<Image>("Stretch", &Image::stretch, &Image::setStretch).defaultValue(false),
            property<Image>("Transparent", &Image::transparent, &Image::setTransparent).defaultValue(false),
        },
        [](Component* owner) { return new Image(owner); });
    return info;
}

Image::Image(Component* owner)
    : GraphicControl(owner)
{
    setBounds(0, 0, 105, 105);
    m_picture.onChange = [this](Picture&) { pictureChanged(); };
}

void Image::setStretch(bool stretch)
{
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    invalidate();
}

void Image::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    // Goes through pictureChanged() and not straight to invalidate(), because the graphic has to
    // receive the new flag before it is drawn.
    pictureChanged();
}

void Image::setCenter(bool center)
{
    if (center == m_center)
        return;
    m_center = center;
    invalidate();
}

void Image::pictureChanged()
{
    // The picture's own transparency follows the control's; setting it tells onChange
    // again only when it changes.
    if (Graphic* graphic = m_picture.graphic(); graphic && graphic->transparent() != m_transparent) {
        // This fires onChange and so re-enters pictureChanged(); the flags are equal by then, and
        // the inner call does the repaint. Returning here avoids a second one.
        graphic->setTransparent(m_transparent);
        return;
    }
    invalidate();
}

RECT Image::destinationRect() const
{
    // Stretching takes precedence: center has no effect, and the proportions are not kept.
    if (m_stretch)
        return { 0, 0, width(), height() };
    const int pictureWidth = m_picture.width();
    const int pictureHeight = m_picture.height();
    // A picture larger than the control gets a negative origin: width 105 and picture width 205
    // give x = -50, so the middle part shows.
    const int x = m_center ? (width() - pictureWidth) / 2 : 0;
    const int y = m_center ? (height() - pictureHeight) / 2 : 0;
    return { x, y, x + pictureWidth, y + pictureHeight };
}

void Image::paint()
{
    const Graphic* graphic = m_picture.graphic();
    if (!graphic || graphic->empty())
        return;
    const RECT r = destinationRect();
    canvas().stretchDraw({ r.left, r.top, r.right, r.bottom }, *graphic);
}

} // namespace tk
