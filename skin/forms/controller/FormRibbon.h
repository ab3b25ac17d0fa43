#pragma once
// What a form controller asks of a ribbon on its form. The null ribbon below is none: it
// holds no application menu and takes no focus.

#include "toolkit/base/Rect.h"

namespace tk {
class Menu;
}

namespace skin {

class Bitmap;

class FormRibbon {
public:
    virtual ~FormRibbon() = default;

    // Whether a ribbon is there at all.
    virtual bool present() const { return false; }
    // Hides the application menu when it shows; answers whether it showed.
    virtual bool hideApplicationMenu() { return false; }
    // Alt or F10 with no main menu bar: the ribbon takes the keyboard.
    virtual void focus() {}
    // An MDI child of the form was maximized or restored.
    virtual void mdiChildMaximized() {}
    virtual void mdiChildRestored() {}
    // Alt plus a key: the ribbon selects the tab whose caption has it as accelerator, and
    // answers whether one did.
    virtual bool selectTabByAccelerator(wchar_t) { return false; }
    // The popup menu of the application button, whose short cuts the form offers; null
    // without one.
    virtual tk::Menu* appButtonPopupMenu() const { return nullptr; }
    // The application menu shows and draws its caption picture into the frame's top strip,
    // left of the offset where the caption text then starts.
    virtual bool canDrawAppMenuCaption() const { return false; }
    virtual int appMenuCaptionOffset() const { return 0; }
    // Draws the picture into the top strip: rect spans the menu's item column and the strip's
    // height.
    virtual void drawAppMenuCaption(Bitmap&, const tk::Rect&) {}
    // The width of the menu's item column, 0 without a menu.
    virtual int appMenuItemWidth() const { return 0; }
};

} // namespace skin
