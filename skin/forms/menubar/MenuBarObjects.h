#pragma once
// The objects on a form's main menu bar: one item per shown top-level menu item and, while an
// MDI child is maximized, that child's four caption buttons. Each object has a rectangle on
// the bar, hover, highlight and pressed states, draws itself in the default look or from its
// skin description, blends between its normal and active images while it morphs, and reacts
// to the mouse and keyboard events the bar hands it: an item opens its submenu through the
// form controller's skin menu or runs its command, a button acts on the maximized child.

#include "skin/data/IniValues.h"
#include "skin/data/SectionData.h"
#include "skin/forms/menubar/MenuBarLayout.h"
#include "toolkit/base/Rect.h"

#include <memory>
#include <string>

namespace tk {
class Canvas;
class MenuItem;
enum class MouseButton;
} // namespace tk

namespace skin {

class Bitmap;
class SkinMainMenuBar;
struct MainMenuBarItemObjectData;
class ObjectData;
struct StdButtonObjectData;

// Fills a rectangle of a bitmap with the face colour of the default look.
void fillFace(Bitmap& bitmap, const tk::Rect& rect);

class MenuBarObject {
public:
    // Takes its rectangles, morphing and picture from the description; none gives the
    // default look.
    MenuBarObject(SkinMainMenuBar& bar, const ObjectData* data);
    virtual ~MenuBarObject() = default;
    MenuBarObject(const MenuBarObject&) = delete;
    MenuBarObject& operator=(const MenuBarObject&) = delete;

    // Draws the object at its rectangle on target, whose top-left corner lies at origin in
    // the bar.
    virtual void draw(Bitmap& target, tk::Point origin) = 0;
    // Shows a change: morphing starts the bar's morph timer, otherwise the object redraws.
    virtual void redraw();
    virtual void mouseDown(tk::MouseButton button);
    virtual void mouseUp(tk::MouseButton button);
    virtual void dblClick() {}
    virtual void mouseEnter();
    virtual void mouseLeave();
    // Another morph step would change the look.
    virtual bool canMorph() const;
    bool enableMorphing() const;
    // One step of 0.2 towards the active (or back to the normal) image, then a redraw.
    void doMorphing();

    SkinMainMenuBar& bar() const { return m_bar; }
    const std::string& idName() const { return m_idName; }
    void setIdName(const std::string& name) { m_idName = name; }
    const tk::Rect& rect() const { return m_rect; }
    void setRect(const tk::Rect& rect) { m_rect = rect; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Drawn and taking input: an item that does not fit is hidden.
    bool shown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    bool active() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool hot() const { return m_mouseIn; }
    void setHot(bool hot) { m_mouseIn = hot; }
    bool down() const { return m_down; }
    double morphFactor() const { return m_morphKf; }
    void setMorphFactor(double factor);
    // Expires when the object is freed: an event handler may rebuild the bar, or delete it,
    // and the code that called the handler must not go on with this object then.
    std::weak_ptr<const bool> lifeToken() const { return m_life; }

protected:
    // The look in a skin picture rectangle drawn at the object's rectangle.
    void copyPicture(Bitmap& target, tk::Point origin, const tk::Rect& source) const;
    // The blend between two images of the object's size, as the morph factor has it.
    void drawMorph(Bitmap& target, tk::Point origin, const Bitmap& normal, const Bitmap& active) const;
    bool skinned() const { return m_picture != nullptr; }

    SkinMainMenuBar& m_bar;
    std::string m_idName;
    const Bitmap* m_picture { nullptr };
    tk::Rect m_skinRect {};
    tk::Rect m_activeSkinRect {};
    tk::Rect m_downRect {};
    tk::Rect m_rect {};
    bool m_morphing { false };
    MorphKind m_morphKind { MorphKind::Default };
    double m_morphKf { 0 };
    bool m_mouseIn { false };
    bool m_active { false };
    bool m_down { false };
    bool m_enabled { true };
    bool m_shown { true };

private:
    std::shared_ptr<bool> m_life { std::make_shared<bool>(true) };
};

// A caption button of the maximized MDI child.
class MenuBarButton : public MenuBarObject {
public:
    MenuBarButton(SkinMainMenuBar& bar, const StdButtonObjectData* data, StdCommand command);

    StdCommand command() const { return m_command; }
    // The size of the button's skin picture, empty in the default look.
    tk::Size skinSize() const;
    // The system-menu button's menu closed: it is released.
    void release();

    void draw(Bitmap& target, tk::Point origin) override;
    void mouseDown(tk::MouseButton button) override;
    void mouseUp(tk::MouseButton button) override;
    void dblClick() override;
    void mouseEnter() override;
    void mouseLeave() override;

private:
    void drawDefault(Bitmap& target, tk::Point origin);
    // Runs the command on the maximized child.
    void click();

    StdCommand m_command;
};

// One top-level menu item.
class MenuBarItem : public MenuBarObject {
public:
    MenuBarItem(SkinMainMenuBar& bar, const MainMenuBarItemObjectData* data, tk::MenuItem& menuItem);

    tk::MenuItem& menuItem() const { return m_menuItem; }
    bool hasSubItems() const;
    // A skinned item needs a picture rectangle and a text rectangle to be drawn at all.
    bool drawable() const;
    // How the item sizes itself, and its caption and image widths as it measures them.
    MenuBarItemLook look() const;
    int captionWidth() const;
    int imageWidth() const;
    // The frame strip of the animation runs (a frame count above 0).
    bool enableAnimation() const;
    int frameCount() const { return m_frameCount; }
    int animateInterval() const { return m_animateInterval; }
    int currentFrame() const { return m_currentFrame; }
    void setCurrentFrame(int frame) { m_currentFrame = frame; }
    bool inActiveAnimation() const { return m_inActiveAnimation; }
    // Down opens the submenu; up lets the look run back.
    void setDown(bool down);
    // Leaves the pressed and highlighted states at once, as the keyboard mode ends.
    void clearStates();
    // Opens the submenu below the item through the controller's skin menu.
    void popupItemMenu();

    void draw(Bitmap& target, tk::Point origin) override;
    void redraw() override;
    void mouseDown(tk::MouseButton button) override;
    void mouseEnter() override;
    void mouseLeave() override;

private:
    void drawDefault(Bitmap& target, tk::Point origin);
    void drawSkinned(Bitmap& target, tk::Point origin);
    // The image of rectangle source at the item's size, on top of what target holds under it
    // for a transparent item.
    void makeImage(Bitmap& image, const Bitmap& target, tk::Point origin, const tk::Rect& source, bool activeState) const;
    // The image beside the caption and the caption, in text rectangle text of image.
    void drawContent(Bitmap& image, tk::Rect text, tk::Color color, bool vcentre) const;
    void setFont(Bitmap& image) const;
    // The tool-bar mode's look: the skin's tool button in the item's state, or (normal, with
    // the bar's transparent tool-bar items) what target holds under the item.
    void drawToolButton(Bitmap& target, tk::Point origin);
    bool toolButtonImage(Bitmap& image, const Bitmap& target, tk::Point origin, bool active) const;
    // The menu item's OnClick as a submenu opens (the bar the sender); answers the object that
    // shows the menu item afterwards (this one, or its successor when the handler rebuilt the
    // bar), or null when the bar or the menu item went.
    MenuBarItem* clickMenuItem();
    // Hot and highlighted (and morphed through) as it goes down under a moving open menu.
    void highlightForPress();
    // Runs a menu item's command through the menu it belongs to, when that item still lives.
    static void runCommand(unsigned command);

    tk::MenuItem& m_menuItem;
    bool m_skinSupport { false };
    SkinFont m_font;
    tk::Color m_activeFontColor { 0 };
    tk::Color m_downFontColor { 0 };
    tk::Color m_unEnabledFontColor { 0 };
    tk::Rect m_textRect {};
    int m_leftOffset { 0 };
    int m_rightOffset { 0 };
    bool m_stretchEffect { false };
    tk::Rect m_animateSkinRect {};
    int m_frameCount { 0 };
    int m_animateInterval { 25 };
    int m_currentFrame { 0 };
    bool m_inActiveAnimation { false };
};

} // namespace skin
