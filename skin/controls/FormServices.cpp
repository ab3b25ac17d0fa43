/*
 * Routes the controls' requests for skin data and menus to one process-wide set of callbacks. A
 * lookup or popup call reads the set at that moment, so a replacement takes effect on the next
 * call, and an empty entry turns into null or false. The menu classes hold the data and fire their
 * own popup event before they ask the service to show them.
 */
#include "skin/controls/FormServices.h"

#include "skin/controls/SkinControlNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/graphics/ImageList.h"

namespace skin {

namespace {

FormServices& installed()
{
    // Built on first use, so it is ready even for a call made while other static objects are being
    // initialised.
    static FormServices services;
    return services;
}

} // namespace

const FormServices& formServices() { return installed(); }

// Replaces the whole set: an entry left empty in the new one does not keep its former callback.
void setFormServices(FormServices services) { installed() = std::move(services); }

SkinData* formSkinData(const tk::Form* form)
{
    const FormServices& services = formServices();
    // Calling an empty std::function throws, so the entry is tested before the call.
    return form && services.formSkinData ? services.formSkinData(*form) : nullptr;
}

const ResourceStrings* formResourceStrings(const tk::Form* form)
{
    const FormServices& services = formServices();
    return form && services.formResourceStrings ? services.formResourceStrings(*form) : nullptr;
}

SkinPopupMenu::SkinPopupMenu(tk::Component* owner)
    : tk::Component(owner)
{
}

const tk::ClassInfo& SkinPopupMenu::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinPopupMenuClass), &tk::Component::staticClassInfo(),
        {}, [](tk::Component* owner) { return new SkinPopupMenu(owner); });
    return info;
}

bool SkinPopupMenu::popup(tk::WinControl& control, tk::Point screenPoint)
{
    // Runs first, so that the handler can still change the items; it fires even when no service is
    // there to show the menu.
    if (onPopup)
        onPopup();
    const FormServices& services = formServices();
    return services.showPopup && services.showPopup(*this, control, screenPoint);
}

bool SkinPopupMenu::popupFromRect(tk::WinControl& control, const tk::Rect& screenRect, bool popupUp)
{
    if (onPopup)
        onPopup();
    const FormServices& services = formServices();
    return services.showPopupFromRect && services.showPopupFromRect(*this, control, screenRect, popupUp);
}

SkinImagesMenu::SkinImagesMenu(tk::Component* owner)
    : tk::Component(owner)
{
}

const tk::ClassInfo& SkinImagesMenu::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinImagesMenuClass), &tk::Component::staticClassInfo(),
        {}, [](tk::Component* owner) { return new SkinImagesMenu(owner); });
    return info;
}

const ImagesMenuItem* SkinImagesMenu::selectedItem() const
{
    // The size is cast to int to keep the comparison signed. The pointer returned points into
    // items and is good only until that vector changes.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(items.size()))
        return nullptr;
    return &items[static_cast<size_t>(itemIndex)];
}

bool SkinImagesMenu::popupFromRect(const tk::Rect& screenRect)
{
    if (onMenuPopup)
        onMenuPopup();
    // Tested after onMenuPopup, so a handler may supply the images just in time.
    if (!images || images->count() == 0)
        return false;
    const FormServices& services = formServices();
    return services.showImagesMenu && services.showImagesMenu(*this, screenRect);
}

} // namespace skin
