/*
 * Publishes a font's values as properties and copies them from another font only when something
 * differs. The comparison in sameAs() serves both assign() here and the canvas, which uses it to
 * avoid making a new font handle.
 */
#include "toolkit/gui/ControlFont.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ColorProperty.h"
#include "toolkit/gui/GuiNames.h"

namespace tk {

const ClassInfo& ControlFont::staticClassInfo()
{
    // Size can be read and set but its stored predicate answers false, so a layout keeps the
    // font's extent as Height alone.
    static const ClassInfo info("TFont", &Persistent::staticClassInfo(),
        {
            identIntegerProperty<ControlFont>("Charset", &ControlFont::charset, &ControlFont::setCharset, guiNames().charset)
                .defaultValue(DEFAULT_CHARSET)
                .range(0, 255),
            colorProperty<ControlFont>("Color", &ControlFont::color, &ControlFont::setColor).defaultValue(colors::WindowText),
            property<ControlFont>("Height", &ControlFont::height, &ControlFont::setHeight),
            property<ControlFont>(
                "Name", [](const ControlFont& f) { return fromWide(f.name()); },
                [](ControlFont& f, std::string name) { f.setName(toWide(name)); }),
            property<ControlFont>("Size", &ControlFont::size, &ControlFont::setSize).stored([](const ControlFont&) { return false; }),
            setProperty<ControlFont>(
"Style", &ControlFont::style, &ControlFont::setStyle, guiNames().fontStyle)
                .defaultValue(FontStyles {}),
        });
    return info;
}

void ControlFont::assign(const Persistent& source)
{
    // Equal fonts end here without reaching Font::assign(), and a source that is no ControlFont
    // goes to the base class.
    if (const auto* other = dynamic_cast<const ControlFont*>(&source)) {
        if (!sameAs(*other))
            Font::assign(*other);
        return;
    }
    Persistent::assign(source);
}

bool ControlFont::sameAs(const Font& other) const
{
    // The colour counts too, so ControlCanvas::paintOn() first equalises the colours when it wants
    // to compare the rest.
    return name() == other.name() && height() == other.height() && style() == other.style() && color() == other.color()
        && charset() == other.charset();
}

} // namespace tk
