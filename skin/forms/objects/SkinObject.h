#pragma once
// The non-client objects of a form controller's frame: rectangles of the frame that react to
// the mouse and paint themselves. Each takes its looks from a skin object description (normal,
// hot and inactive rectangles of the skin's pictures), may cross-fade between its normal and
// hot look in five steps, may show a glow picture around itself while hot, and may limit its
// hit area to the black pixels of a mask picture. A user object leaves its painting to the
// controller's paint event; a skin button adds a pressed and a disabled look and may pop up a
// menu. Portable: the objects paint onto skin bitmaps and ask the controller, through
// ObjectHost, for everything that concerns the window.
//
// A repaint of the frame and the object events run the controller's handlers, which may
// delete the objects (a new skin, the store gone, the form deleted with its controller): an
// object is a component so that it can watch itself, and it stops where it went.

#include "skin/data/IniValues.h"
#include "skin/forms/controller/DefaultFrame.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/base/ComponentWatch.h"

#include <memory>
#include <string>
#include <vector>

namespace tk {
class MenuItem;
}

namespace skin {

class Bitmap;
class ObjectData;
class QuickButtonItem;
class QuickButtonItems;
struct CaptionTextRequest;
class SkinData;
class SkinObject;
class SkinButtonObject;

enum class FormWindowState { Normal, Minimized, Maximized };
enum class MouseButton { Left, Right, Middle };

// The glyphs of the default caption-button look.
enum class CaptionGlyph { None, Close, Maximize, Restore, Minimize, SysMenu, RollUp, RollDown, Tray };

// The largest side of a picture an object makes of itself: a frame object is never larger
// than a screen, and its rectangle may come from an untrusted skin.
inline constexpr int maxObjectSide = 4096;
// The controller's animation timer steps the frame animations every 25 ms.
inline constexpr int animationTick = 25;
bool fitsObjectBitmap(const tk::Rect& rect);

// What the objects need of the controller that owns them. Points and rectangles are in frame
// coordinates (the window's top-left corner is 0, 0). Besides the first four, every request
// has a default that does nothing: a form in its normal state, without icon, menus or ribbon.
class ObjectHost {
public:
    virtual ~ObjectHost() = default;

    // The skin data, or null. Objects paint their skin looks only from a non-empty one.
    virtual const SkinData* objectSkinData() const = 0;
    // The frame shows the active look.
    virtual bool formActive() const = 0;
    // Repaints one object on the frame now.
    virtual void drawSkinObject(SkinObject& object) = 0;
    // Runs the morph timer, which steps every morphing object (stepMorphingObjects).
    virtual void startMorphTimer() = 0;
    // Runs the animation timer, which steps every playing animation every 25 ms.
    virtual void startAnimateTimer() { }

    // A layered border with a full-border frame is shown; objects do not morph under it.
    virtual bool showsFullLayeredBorder() const { return false; }
    // The frame's top-left corner on the screen, for the glow layer and object menus.
    virtual tk::Point frameScreenOrigin() const { return {}; }
    // Shows picture with its mask at a screen point in the glow layer or, for a button with a
    // menu, in the menu's layer; hides that layer.
    virtual void showObjectLayer(bool, tk::Point, const Bitmap&, const Bitmap&, int) { }
    virtual void hideObjectLayer(bool) { }

    // The controller's object events.
    virtual void objectMouseEnter(const std::string&) { }
    virtual void objectMouseLeave(const std::string&) { }
    virtual void objectMouseDown(const std::string&, int, int, const tk::Rect&, MouseButton) { }
    virtual void objectMouseUp(const std::string&, int, int, const tk::Rect&, MouseButton) { }
    virtual void objectMouseMove(const std::string&, int, int, const tk::Rect&) { }
    // A user object's painting, onto target at rect.
    virtual void objectPaint(const std::string&, Bitmap&, const tk::Rect&) { }

    // Whether the menu item has items to pop up; opens them under a button's screen rectangle
    // (upwards when asked), answering whether a menu opened. The controller releases the
    // object when that menu closes (its menuClosed).
    virtual bool menuHasItems(const tk::MenuItem&) const { return false; }
    virtual bool popupObjectMenu(SkinObject&, const tk::MenuItem&, const tk::Rect&, bool) { return false; }
    // Opens the form's system menu under a screen rectangle; whether it opened.
    virtual bool popupSystemMenu(const tk::Rect&) { return false; }
    // Opens the form's system menu at the cursor, unless the form disables it.
    virtual void popupSystemMenuAtCursor() { }

    // What the caption buttons need besides.
    virtual FormWindowState windowState() const { return FormWindowState::Normal; }
    virtual void setWindowState(FormWindowState) { }
    virtual bool rolledUp() const { return false; }
    virtual void setRolledUp(bool) { }
    // The form is the application's main form (its minimize button never shows the restore look).
    virtual bool isMainForm() const { return false; }
    virtual bool showIcon() const { return false; }
    // The form's small icon at a point of target, its size, and whether it carries its own alpha
    // (the host may look the icon up first).
    virtual void drawSmallIcon(Bitmap&, int, int) { }
    virtual tk::Size smallIconSize() const { return { 16, 16 }; }
    virtual bool isAlphaIcon() { return false; }
    // Draws a default-look glyph (each fits within 11 x 10) at a point of target.
    virtual void drawCaptionGlyph(Bitmap&, CaptionGlyph, int, int, tk::Color) { }
    // The ribbon's application menu draws the caption, over the frame left of the offset.
    virtual bool canDrawAppMenuCaption() const { return false; }
    virtual int appMenuCaptionOffset() const { return 0; }
    // A ribbon with an Office-style caption is shown: buttons take their Office looks.
    virtual bool officeCaption() const { return false; }
    // The items of the system menu, or null when the controller's menus build it
    // (popupSystemMenu).
    virtual tk::MenuItem* systemMenuItems() { return nullptr; }
    // Makes no object hot any more.
    virtual void releaseActiveObject() { }
    virtual void closeForm() { }
    virtual bool alwaysMinimizeToTray() const { return false; }
    virtual void minimizeToTray() { }

    // What the caption needs: its text drawn (the form's caption, fitted to the area), the
    // whole frame repainted, and the pressed object let go.
    // With the request's layered flag the text goes onto the 32-bit image of a layered
    // frame, keeping that image's alpha right under and around the text.
    virtual void drawCaptionText(Bitmap&, const CaptionTextRequest&) { }
    virtual void repaintFrame() { }
    virtual void releaseObjectCapture() { }
    // The modern skins (client rectangle 1 pixel from the left) pad their quick buttons more.
    virtual bool isModernSkin() const { return false; }
    // The caption's quick buttons and the size of their images; none without images.
    virtual QuickButtonItems* quickButtons() { return nullptr; }
    virtual tk::Size quickImageSize() const { return {}; }
    virtual bool quickButtonsShowDivider() const { return true; }
    virtual int quickCaptionWidth(const std::string&) { return 0; }
    // Draws one quick button at its itemRect moved by (dx, dy): its face when hot or pressed,
    // its image, arrow and caption.
    virtual void drawQuickButton(Bitmap&, const QuickButtonItem&, bool, int, int, int) { }
    // The same onto the 32-bit image of a layered frame: the face only when hot.
    virtual void drawQuickButtonAlpha(Bitmap&, const QuickButtonItem&, int, int) { }
    virtual void showQuickButtonHint(const std::string&) { }
    virtual void hideQuickButtonHint() { }
    // Opens the item's menu under a screen rectangle; whether it opened.
    virtual bool popupQuickButtonMenu(QuickButtonItem&, const tk::Rect&) { return false; }
    virtual void clickQuickButton(QuickButtonItem&) { }
};

// The base of the frame objects: the looks of a description, the mask hit test, morphing, the
// glow layer and the mouse events.
class SkinObject : public tk::Component {
public:
    // Takes the description's looks when data is given; without it (the default caption
    // buttons) the object has only what its maker sets.
    SkinObject(ObjectHost& host, const ObjectData* data);
    ~SkinObject() override;

    ObjectHost& host() const { return m_host; }
    // The name, enabled and visible state and the rectangle as the layout sees them.
    const FrameButton& frame() const { return m_frame; }
    FrameButton& frame() { return m_frame; }
    const std::string& idName() const { return m_frame.idName; }
    const tk::Rect& rect() const { return m_frame.rect; }
    void setRect(const tk::Rect& rect) { m_frame.rect = rect; }
    bool isEnabled() const { return m_frame.enabled; }
    void setEnabled(bool enabled) { m_frame.enabled = enabled; }
    bool isVisible() const { return m_frame.visible; }
    void setVisible(bool visible) { m_frame.visible = visible; }
    bool skinRectInActivePicture() const { return m_frame.inPicture; }

    const std::string& hint() const { return m_hint; }
    void setHint(std::string hint) { m_hint = std::move(hint); }
    // Hot: the mouse is over the object (or the object keeps itself hot).
    bool isHot() const { return m_active; }
    bool isMouseIn() const { return m_mouseIn; }
    double morphFactor() const { return m_morphKf; }
    // Sets the morph factor, clamped to 0..1.
    void setMorphFactor(double factor);
    bool morphing() const { return m_morphing; }
    MorphKind morphKind() const { return m_morphKind; }

    const tk::Rect& skinRect() const { return m_skinRect; }
    const tk::Rect& activeSkinRect() const { return m_activeSkinRect; }
    const tk::Rect& inactiveSkinRect() const { return m_inactiveSkinRect; }
    // The pictures of the looks and of the mask, or null.
    const Bitmap* picture() const { return m_picture; }
    const Bitmap* activePicture() const { return m_activePicture; }
    const Bitmap* activeMaskPicture() const { return m_activeMaskPicture; }

    // Whether a point relative to the object's top-left corner hits it: anywhere without a
    // skin or a mask, else only on a black pixel of the mask.
    virtual bool ptInMask(int x, int y) const;
    virtual void showLayer();
    virtual void hideLayer();
    // The morph has not reached the look of the present state.
    virtual bool canMorph() const;
    // Paints the object at its rectangle moved by (dx, dy) onto the frame image target. update
    // is false while the whole frame is painted from the skin picture, which already shows
    // the normal look of an object whose look lies in the frame picture.
    virtual void draw(Bitmap& target, bool update, int dx = 0, int dy = 0);
    // Paints onto the 32-bit image of a layered frame; nothing here.
    virtual void drawAlpha(Bitmap& target, int dx = 0, int dy = 0);
    virtual void doubleClick();
    virtual void mouseDown(int x, int y, MouseButton button);
    virtual void mouseUp(int x, int y, MouseButton button);
    virtual void mouseMove(int x, int y);
    virtual void mouseEnter();
    virtual void mouseLeave();

    // Whether the object morphs now: it asks to, and the skin and the frame allow it.
    bool enableMorphing() const;
    // One morph step (0.2 towards the present state's look), then a repaint.
    void doMorphing();
    // Starts the morph where it applies, else repaints at once.
    void redraw();

protected:
    // The skin data when it holds a skin, else null.
    const SkinData* skin() const;
    // Copies a rectangle of a picture onto the object's rectangle.
    void copyLook(Bitmap& target, const Bitmap* source, const tk::Rect& look, int dx, int dy) const;
    // The base look: inactive, morphing, hot or normal, with normal and hot rectangles given.
    void drawLooks(Bitmap& target, bool update, int dx, int dy, const tk::Rect& normal, bool normalInActive,
        const tk::Rect& hot, const tk::Rect& inactive);
    void setHot(bool hot) { m_active = hot; }
    void setMouseIn(bool in) { m_mouseIn = in; }
    // The object's rectangle moved by (dx, dy), and on the screen.
    tk::Rect placed(int dx, int dy) const;
    tk::Rect screenRect() const;
    // The skin data when the object shows a glow; the glow picture in the glow or the menu layer.
    const SkinData* glowSkin() const;
    void showGlow(bool menuLayer);
    void hideGlow(bool menuLayer);
    // The glow shows in the menu's layer: the object pops up a menu.
    virtual bool glowInMenuLayer() const { return false; }

    tk::Rect m_skinRect;
    tk::Rect m_activeSkinRect;
    tk::Rect m_inactiveSkinRect;

private:
    ObjectHost& m_host;
    FrameButton m_frame;
    std::string m_hint;
    const Bitmap* m_picture { nullptr };
    const Bitmap* m_activePicture { nullptr };
    const Bitmap* m_activeMaskPicture { nullptr };
    double m_morphKf { 0 };
    bool m_mouseIn { false };
    bool m_active { false };
    bool m_morphing { false };
    MorphKind m_morphKind { MorphKind::Default };
    int m_glowLayerPictureIndex { -1 };
    int m_glowLayerMaskPictureIndex { -1 };
    int m_glowLayerOffsetX { 0 };
    int m_glowLayerOffsetY { 0 };
    int m_glowLayerAlphaBlendValue { 255 };
};

// An object that the controller's paint event draws.
class UserObject : public SkinObject {
public:
    using SkinObject::SkinObject;
    void draw(Bitmap& target, bool update, int dx = 0, int dy = 0) override;
};

// A push button on the frame: pressed and disabled looks, and an optional menu that opens
// under it on a press and holds it down while open.
class SkinButtonObject : public SkinObject {
public:
    SkinButtonObject(ObjectHost& host, const ObjectData* data);

    bool isDown() const { return m_down; }
    void setDownState(bool down);
    tk::MenuItem* menuItem() const { return m_menuItem; }
    void setMenuItem(tk::MenuItem* item) { m_menuItem = item; }
    bool popupUp() const { return m_popupUp; }
    void setPopupUp(bool up) { m_popupUp = up; }
    const tk::Rect& downRect() const { return m_downRect; }
    const tk::Rect& disableSkinRect() const { return m_disableSkinRect; }
    // Opens the menu item's items under the button.
    void popupObjectMenu();
    // A menu the button opened is open: the button stays down until it closes.
    bool menuOpen() const { return m_menuOpen; }
    // The menu closed: the button comes up.
    void menuClosed();

    bool canMorph() const override;
    void draw(Bitmap& target, bool update, int dx = 0, int dy = 0) override;
    void mouseDown(int x, int y, MouseButton button) override;
    void mouseUp(int x, int y, MouseButton button) override;
    void mouseEnter() override;
    void mouseLeave() override;

protected:
    bool glowInMenuLayer() const override { return m_menuItem != nullptr; }
    void setDown(bool down) { m_down = down; }
    void setMenuOpen(bool open) { m_menuOpen = open; }

    tk::Rect m_downRect;
    tk::Rect m_disableSkinRect;

private:
    bool m_down { false };
    bool m_popupUp { false };
    bool m_menuOpen { false };
    tk::MenuItem* m_menuItem { nullptr };
};

// One morph step for every object (of a list of owning pointers) that morphs and has not
// reached its look; false when none did, when the timer stops. A step repaints the frame,
// whose handlers may delete the objects with their list: the walk ends where one went.
template <class Objects>
bool stepMorphingObjects(const Objects& objects)
{
    bool stepped = false;
    for (size_t i = 0; i < objects.size(); ++i) {
        SkinObject& object = *objects[i];
        if (!object.enableMorphing() || !object.canMorph())
            continue;
        const tk::ComponentWatch<SkinObject> alive(&object);
        object.doMorphing();
        stepped = true;
        if (!alive)
            break;
    }
    return stepped;
}

} // namespace skin
