#pragma once
// A picture on its parent: drawn at its natural size in the top left corner or centred,
// or stretched over the whole control; a transparent image lets the parent show through
// the picture's transparent colour. The picture is stored with the layout.

#include "toolkit/graphics/Picture.h"
#include "toolkit/gui/GraphicControl.h"

namespace tk {

class Image : public GraphicControl {
public:
    explicit Image(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    Picture& picture() { return m_picture; }
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture) { m_picture.assign(picture); }
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    bool center() const { return m_center; }
    void setCenter(bool center);

    // Where the picture is drawn, in client coordinates.
    RECT destinationRect() const;

protected:
    void paint() override;

private:
    void pictureChanged();

    Picture m_picture;
    bool m_stretch { false };
    bool m_transparent { false };
    bool m_center { false };
};

} // namespace tk
