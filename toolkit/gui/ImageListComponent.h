#pragma once
// An image list that a layout holds and menus and page controls refer to by name. It keeps
// the strip its images came from, which the layout stores as "Bitmap"; the strip's
// transparent colour (its bottom-left pixel) is masked out of every image.

#include "toolkit/base/Component.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/ImageList.h"

namespace tk {

class ImageListComponent : public Component {
public:
    explicit ImageListComponent(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    ImageList& list() { return m_list; }
    const ImageList& list() const { return m_list; }
    int width() const { return m_list.width(); }
    void setWidth(int width) { setSize(width, height()); }
    int height() const { return m_list.height(); }
    void setHeight(int height) { setSize(width(), height); }
    int count() const { return m_list.count(); }

    // Replaces the images by those of a strip of images of the list's size side by side.
    void setStrip(const Graphic& strip);
    const Bitmap& strip() const { return m_strip; }

    void defineProperties(Filer& filer) override;

private:
    void setSize(int width, int height);
    void addStrip();

    ImageList m_list;
    Bitmap m_strip;
};

} // namespace tk
