#pragma once
// The font of a control: the graphics font, published so that layouts store it as
// Font.Name, Font.Height, Font.Style, Font.Color and Font.Charset. A change tells the
// font's onChange, which the control uses to stop following its parent's font and to
// repaint.

#include "toolkit/base/Persistent.h"
#include "toolkit/graphics/Font.h"

namespace tk {

class ControlFont : public Persistent, public Font {
public:
    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    using Font::assign;
    // Takes another font's values (telling onChange once, and only when something changed).
    void assign(const Persistent& source) override;

    bool sameAs(const Font& other) const;
};

} // namespace tk
