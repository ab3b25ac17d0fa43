// The form controller's published properties and events, as layouts store them.

#include "skin/forms/controller/FormController.h"
#include "skin/forms/objects/QuickButtons.h"

#include "skin/controls/SkinStatusBar.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameStateMachine.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/gui/GuiNames.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/PopupMenu.h"

namespace skin {

namespace {

using Properties = std::vector<std::shared_ptr<const tk::PropertyInfo>>;

// The frame: its skin, buttons, caption fonts and size limits.
Properties frameProperties()
{
    using C = FormController;
    // The quoted names are the published ones and are spelled apart from the C++ members:
    // DefInActiveCaptionFont reads inactiveCaptionFont(). A member can be renamed freely, but a
    // changed string no longer matches layouts that hold the old one. WindowState is read from the
    // state part through a lambda yet written through the controller's own setter, so its two
    // directions must be kept in agreement. The two fonts have a getter and no setter: the getter
    // hands out the address of the controller's own font, which is changed in place and not
    // replaced.
    return {
        tk::componentProperty<C>("SkinData", &C::skinData, &C::setSkinData),
        tk::componentProperty<C>("MenusSkinData", &C::menusSkinData, &C::setMenusSkinData),
        tk::setProperty<C>("BorderIcons", &C::borderIcons, &C::setBorderIcons, formsNames().borderIcon),
        tk::enumProperty<C>("WindowState", [](const C& c) { return c.states().storedWindowState(); },
            &C::setWindowState, tk::guiNames().windowState),
        tk::objectProperty<C>("DefCaptionFont", [](const C& c) { return &c.captionFont(); }),
        tk::objectProperty<C>("DefInActiveCaptionFont", [](const C& c) { return &c.inactiveCaptionFont(); }),
        tk::property<C>("UseSkinFontInCaption", &C::useSkinFontInCaption, &C::setUseSkinFontInCaption),
        tk::property<C>("ShowIcon", &C::showIcon, &C::setShowIcon),
        tk::property<C>("HideCaptionButtons", &C::hideCaptionButtons, &C::setHideCaptionButtons),
        tk::property<C>("HideCloseButton", &C::hideCloseButton, &C::setHideCloseButton),
        tk::property<C>("DisableSystemMenu", &C::disableSystemMenu, &C::setDisableSystemMenu),
        tk::property<C>("AlwaysResize", &C::alwaysResize, &C::setAlwaysResize),
        tk::property<C>("UseFormCursorInNCArea", &C::useFormCursorInNcArea, &C::setUseFormCursorInNcArea),
        tk::property<C>("ClientWidth", &C::clientWidth, &C::setClientWidth),
        tk::property<C>("ClientHeight", &C::clientHeight, &C::setClientHeight),
        tk::property<C>("MinWidth", &C::minWidth, &C::setMinWidth),
        tk::property<C>("MinHeight", &C::minHeight, &C::setMinHeight),
        tk::property<C>("MaxWidth", &C::maxWidth, &C::setMaxWidth),
        tk::property<C>("MaxHeight", &C::maxHeight, &C::setMaxHeight),
        tk::property<C>("MinClientWidth", &C::minClientWidth, &C::setMinClientWidth),
        tk::property<C>("MinClientHeight", &C::minClientHeight, &C::setMinClientHeight),
        tk::property<C>("MaxClientWidth", &C::maxClientWidth, &C::setMaxClientWidth),
        tk::property<C>("MaxClientHeight", &C::maxClientHeight, &C::setMaxClientHeight),
    };
}

// Placement, effects, tray, logo and hints.
Properties placementProperties()
{
    using C = FormController;
    // LogoBitMap, like the caption fonts, gives the address of the controller's own object and has
    // no setter. UseDefaultObjectHint is the one entry here that declares a default, true.
    // ClientInActiveEffect is what activation() tests on WM_NCACTIVATE: while it is on and the
    // window is visible, losing activity shows the effect and regaining it hides the effect.
    // MainMenuBar may be left empty, since query() checks for a bar before telling it that an MDI
    // child was maximized or restored.
    return {
        tk::enumProperty<C>("PositionInMonitor", &C::positionInMonitor, &C::setPositionInMonitor,
            formsNames().positionInMonitor),
        tk::property<C>("MaximizeOnFullScreen", &C::maximizeOnFullScreen, &C::setMaximizeOnFullScreen),
        tk::property<C>("Magnetic", &C::magnetic, &C::setMagnetic),
        tk::property<C>("MagneticSize", &C::magneticSize, &C::setMagneticSize),
        tk::property<C>("AlphaBlend", &C::alphaBlend, &C::setAlphaBlend),
        tk::property<C>("AlphaBlendValue", &C::alphaBlendValue, &C::setAlphaBlendValue),
        tk::property<C>("AlphaBlendAnimation", &C::alphaBlendAnimation, &C::setAlphaBlendAnimation),
        tk::property<C>("ClientInActiveEffect", &C::clientInactiveEffect, &C::setClientInactiveEffect),
        tk::enumProperty<C>("ClientInActiveEffectType", &C::clientInactiveEffectType,
            &C::setClientInactiveEffectType, formsNames().clientInactiveEffect),
        tk::property<C>("MinimizeApplication", &C::minimizeApplication, &C::setMinimizeApplication),
        tk::property<C>("MinimizeDefault", &C::minimizeDefault, &C::setMinimizeDefault),
        tk::property<C>("AlwaysMinimizeToTray", &C::alwaysMinimizeToTray, &C::setAlwaysMinimizeToTray),
        tk::property<C>("AlwaysShowInTray", &C::alwaysShowInTray, &C::setAlwaysShowInTray),
        tk::componentProperty<C>("TrayIcon", &C::trayIcon, &C::setTrayIcon),
        tk::objectProperty<C>("LogoBitMap", [](const C& c) { return &c.logoBitmap(); }),
        tk::property<C>("LogoBitMapTransparent", &C::logoBitmapTransparent, &C::setLogoBitmapTransparent),
        tk::property<C>("ShowObjectHint", &C::showObjectHint, &C::setShowObjectHint),
        tk::property<C>("UseDefaultObjectHint", &C::useDefaultObjectHint, &C::setUseDefaultObjectHint)
            .defaultValue(true),
        tk::componentProperty<C>("SkinHint", &C::skinHint, &C::setSkinHint),
        tk::componentProperty<C>("MainMenuBar", &C::mainMenuBar, &C::setMainMenuBar),
    };
}

// The menus, the MDI scroll bars, the ribbon and the quick buttons.
Properties menuProperties()
{
    using C = FormController;
    // The menu settings have no setters on the controller: their lambdas read and write the fields
    // of menuSettings() directly. A write therefore does nothing beyond storing the value, and the
    // limits on it exist only in these lambdas, so code that sets the fields itself goes round
    // them. The blend value is clamped, so 300 is stored as 255 and -5 as 0, while the two numbers
    // below it drop a bad value instead. MDITabsBar and TileMode are forwarded to the MDI children
    // part.
    return {
        tk::componentProperty<C>("SystemMenu", &C::systemMenu, &C::setSystemMenu),
        tk::property<C>("UseDefaultSysMenu", &C::useDefaultSysMenu, &C::setUseDefaultSysMenu),
        tk::property<C>("MenusAlphaBlend", [](const C& c) { return c.menuSettings().alphaBlend; },
            [](C& c, bool value) { c.menuSettings().alphaBlend = value; }),
        tk::property<C>("MenusAlphaBlendAnimation", [](const C& c) { return c.menuSettings().alphaBlendAnimation; },
            [](C& c, bool value) { c.menuSettings().alphaBlendAnimation = value; }),
        tk::property<C>("MenusAlphaBlendValue", [](const C& c) { return c.menuSettings().alphaBlendValue; },
            [](C& c, int value) { c.menuSettings().alphaBlendValue = std::clamp(value, 0, 255); }),
        // A negative count or a height below 1 is ignored.
        tk::property<C>("MaxMenuItemsInWindow", [](const C& c) { return c.menuSettings().maxItemsInWindow; },
            [](C& c, int value) {
                // Zero passes this test, unlike the height below. With 10 stored, writing -1
                // leaves 10 and writing 0 stores 0. A refused value raises no error, so a caller
                // learns of it only by reading the property back.
                if (value >= 0)
                    c.menuSettings().maxItemsInWindow = value;
            }),
        tk::property<C>("DefMenuItemHeight", [](const C& c) { return c.menuSettings().defaultItemHeight; },
            [](C& c, int value) {
                // Zero is refused here, so this property can't bring the height below 1. With 20
                // stored, writing 0 or -4 leaves 20, and writing 1 stores 1.
                if (value > 0)
                    c.menuSettings().defaultItemHeight = value;
            }),
        tk::objectProperty<C>("DefMenuItemFont", [](const C& c) { return &c.menuItemFont(); }),
        tk::property<C>("UseSkinFontInMenu", [](const C& c) { return c.menuSettings().useSkinFont; },
            [](C& c, bool value) { c.menuSettings().useSkinFont = value; }),
        tk::property<C>("UseSkinSizeInMenu", [](const C& c) { return c.menuSettings().useSkinSize; },
            [](C& c, bool value) { c.menuSettings().useSkinSize = value; }),
        tk::property<C>("ShowMDIScrollBars", &C::showMdiScrollBars, &C::setShowMdiScrollBars),
        tk::componentProperty<C>("MDITabsBar", &C::mdiTabsBar, &C::setMdiTabsBar),
        tk::enumProperty<C>("TileMode", &C::tileMode, &C::setTileMode, formsNames().tileMode).defaultValue(0),
        tk::componentProperty<C>("StatusBar", &C::statusBar, &C::setStatusBar),
        tk::property<C>("UseRibbon", &C::useRibbon, &C::setUseRibbon),
        tk::componentProperty<C>("QuickImageList", &C::quickImageList, &C::setQuickImageList),
        tk::property<C>("QuickButtonsShowHint", &C::quickButtonsShowHint, &C::setQuickButtonsShowHint),
        tk::property<C>("QuickButtonsShowDivider", &C::quickButtonsShowDivider, &C::setQuickButtonsShowDivider),
        tk::objectProperty<C>("QuickButtons", [](const C& c) { return &c.quickButtons(); }),
    };
}

// The events.
Properties eventProperties()
{
    using C = FormController;
    // An event needs only one member pointer, where the properties above take a getter and usually
    // a setter. The published spelling again differs from the member's in places, as in
    // OnDeActivate for onDeactivate and OnAcceptToMDITabsBar for onAcceptToMdiTabsBar, and it is
    // the string that has to stay fixed.
    return {
        tk::eventProperty<C>("OnCaptionPaint", &C::onCaptionPaint),
        tk::eventProperty<C>("OnPaintEvent", &C::onPaintEvent),
        tk::eventProperty<C>("OnMouseEnterEvent", &C::onMouseEnterEvent),
        tk::eventProperty<C>("OnMouseLeaveEvent", &C::onMouseLeaveEvent),
        tk::eventProperty<C>("OnMouseDownEvent", &C::onMouseDownEvent),
        tk::eventProperty<C>("OnMouseUpEvent", &C::onMouseUpEvent),
        tk::eventProperty<C>("OnMouseMoveEvent", &C::onMouseMoveEvent),
        tk::eventProperty<C>("OnActivateCustomObject", &C::onActivateCustomObject),
        tk::eventProperty<C>("OnActivate", &C::onActivate),
        tk::eventProperty<C>("OnDeActivate", &C::onDeactivate),
        tk::eventProperty<C>("OnChangeSkinData", &C::onChangeSkinData),
        tk::eventProperty<C>("OnBeforeChangeSkinData", &C::onBeforeChangeSkinData),
        tk::eventProperty<C>("OnAfterChangeSkinData", &C::onAfterChangeSkinData),
        tk::eventProperty<C>("OnSkinMenuOpen", &C::onSkinMenuOpen),
        tk::eventProperty<C>("OnSkinMenuClose", &C::onSkinMenuClose),
        tk::eventProperty<C>("OnMainMenuEnter", &C::onMainMenuEnter),
        tk::eventProperty<C>("OnMainMenuExit", &C::onMainMenuExit),
        tk::eventProperty<C>("OnChangeRollUpState", &C::onChangeRollUpState),
        tk::eventProperty<C>("OnMinimize", &C::onMinimize),
        tk::eventProperty<C>("OnRestore", &C::onRestore),
        tk::eventProperty<C>("OnMaximize", &C::onMaximize),
        tk::eventProperty<C>("OnMinimizeToTray", &C::onMinimizeToTray),
        tk::eventProperty<C>("OnRestoreFromTray", &C::onRestoreFromTray),
        tk::eventProperty<C>("OnShortCut", &C::onShortCut),
        tk::eventProperty<C>("OnAcceptToMDITabsBar", &C::onAcceptToMdiTabsBar),
    };
}

// Joins the four groups into the one list the class information takes. A new property is published
// only if it stands in one of those groups, and a new group only if it is named in the loop here.
Properties allProperties()
{
    Properties all;
    // A braced list is evaluated from left to right and appended in that order, so the result
    // keeps the order of the groups and of the entries within them: the 23 frame entries take
    // indexes 0 to 22, and PositionInMonitor follows at 23. Taking each part by value copies only
    // the shared pointers, so the property descriptions themselves are not duplicated.
    for (Properties part : { frameProperties(), placementProperties(), menuProperties(), eventProperties() })
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

// Gives the one description of this class, shared by all controllers. It is built on the first
// call and not at program start, so the name tables that the property lists use are not asked for
// until then.
const tk::ClassInfo& FormController::staticClassInfo()
{
    // The language runs this initializer once, even if several threads arrive together. Nothing
    // called while the lists are built may call staticClassInfo() again, because re-entering a
    // static's initialization is undefined. The published class name is TbsSkinForm, not the C++
    // name, and the base's information is passed in so that this class is linked to tk::Component.
    // The lambda creates a controller for the given owner and returns it as a tk::Persistent.
    static const tk::ClassInfo info("TbsSkinForm", &tk::Component::staticClassInfo(), allProperties(),
        [](tk::Component* owner) -> tk::Persistent* { return new FormController(owner); });
    // The reference stays valid until the program's statics are destroyed, so callers may keep it.
    return info;
}

} // namespace skin
