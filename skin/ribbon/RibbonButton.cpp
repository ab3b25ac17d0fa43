/*
 * Keeps the state of one ribbon button and publishes it as named properties. The property table
 * reads and writes through the same getters and setters that code calls, so a value set by either
 * route ends in changed(), which passes the news to the owning collection. The hint is a plain
 * field and changes without any notice.
 */
#include "skin/ribbon/RibbonButton.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"

namespace skin {

RibbonButton::RibbonButton(tk::Collection* collection, RibbonButtonCode code)
    : tk::CollectionItem(nullptr)
    , m_code(code)
{
    // It joins the collection only once it is whole: joining repaints the ribbon.
    setCollection(collection);
}

RibbonButton::~RibbonButton() = default;

const tk::ClassInfo& RibbonButton::staticClassInfo()
{
    using B = RibbonButton;
    // Built once, on the first call. The defaults repeat the members' initial values, -1 and true,
    // so change both together. Texts are held wide and converted at this border. The button's code
    // is not a property.
    static const tk::ClassInfo info(std::string(ribbonNames::ribbonButtonClass), &tk::CollectionItem::staticClassInfo(),
        {
            tk::property<B>("ImageIndex", &B::imageIndex, &B::setImageIndex).defaultValue(-1),
            tk::property<B>(
                "Hint", [](const B& b) { return tk::fromWide(b.hint); },
                [](B& b, const std::string& hint) { b.hint = tk::toWide(hint); }),
            tk::property<B>("Enabled", &B::enabled, &B::setEnabled).defaultValue(true),
            tk::property<B>("Visible", &B::visible, &B::setVisible).defaultValue(true),
            tk::eventProperty<B>("OnClick", &B::onClick),
            tk::componentProperty<B>("PopupMenu", &B::popupMenu, &B::setPopupMenu),
            tk::property<B>(
                "Caption", [](const B& b) { return tk::fromWide(b.caption()); },
                [](B& b, const std::string& caption) { b.setCaption(tk::toWide(caption)); }),
        });
    return info;
}

void RibbonButton::setImageIndex(int index)
{
    m_imageIndex = index;
    changed(false);
}

void RibbonButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    changed(false);
}

void RibbonButton::setVisible(bool visible)
{
    m_visible = visible;
    changed(false);
}

void RibbonButton::setCaption(const std::wstring& caption)
{
    // Only the caption is compared first; the other setters notify even when the value stays the
    // same.
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed(false);
}

void RibbonButton::setPopupMenu(SkinPopupMenu* menu)
{
    m_popupMenu.reset(menu);
    changed(false);
}

void RibbonButton::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const RibbonButton*>(&source);
    // A source of another class is left to the base class.
    if (!other) {
        tk::CollectionItem::assign(source);
        return;
    }
    // Going through the setters means one copy sends four notices, or five when the captions
    // differ. The code, rectangle and pressed state stay this button's own.
    setImageIndex(other->imageIndex());
    hint = other->hint;
    setEnabled(other->enabled());
    setVisible(other->visible());
    setPopupMenu(other->popupMenu());
    setCaption(other->caption());
}

} // namespace skin
