#pragma once
// The form controller's part that holds the frame's objects and hosts them: the six default
// caption buttons, or with a loaded skin one object per object description of the skin
// (caption buttons, push buttons, the caption, animations, user objects). It lays them out on
// the default or the skinned frame, keeps which one is hot and which one holds the mouse,
// routes the mouse to them (and runs the mouse, morph and animation timers that follow the
// pointer, the cross-fades and the frame animations), and answers what they ask of the form:
// repainting, glow layers, menus, the small icon, the window state, the caption's text and
// quick buttons, and the object events.

#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/controller/SkinFrame.h"
#include "toolkit/gui/Control.h"

#include <memory>
#include <vector>

#include <windows.h>

namespace tk {
class Canvas;
class Timer;
} // namespace tk

namespace skin {

class CaptionObject;
class FormController;
class LayerManager;

class FrameObjectHost : public ObjectHost {
public:
    explicit FrameObjectHost(FormController& controller);
    ~FrameObjectHost() override;
    FrameObjectHost(const FrameObjectHost&) = delete;
    FrameObjectHost& operator=(const FrameObjectHost&) = delete;

    const std::vector<std::unique_ptr<SkinObject>>& list() const { return m_objects; }
    // The first caption button of the command, or null.
    CaptionButton* findButton(StdCommand command) const;
    // The first caption object, or null.
    CaptionObject* findCaption() const;
    // The hot object, or null.
    SkinObject* activeObject() const;
    // Places the buttons on the default frame of the window's width and answers the caption's
    // text and drag rectangle, in window coordinates.
    tk::Rect captionRect();
    // The skinned frame at the window's size, with every object placed on it (unless a full
    // layered border shows, which places them in its top window).
    const SkinFrameLayout& arrangeSkin();
    const SkinFrameLayout& skinLayout() const { return m_layout; }
    // Whether a point (window coordinates) lies on a caption object, away from its quick buttons.
    bool inCaptionArea(tk::Point point) const;
    // The objects again, in their first state, none hot or pressed: the skin's when the frame
    // is drawn from a skin, else the default buttons. False when the handler that asks which
    // of them show deleted the form with the controller.
    bool clear();
    // The frame turned active or inactive: the caption follows, playing its frames. False when
    // a repaint's handlers deleted the form with the controller.
    bool changeFormActive(bool animate);
    // The index of the first object named exactly idName, or -1.
    int objectIndex(const std::string& idName) const;
    // Enables or disables the object of that name (nothing when none has it).
    void setObjectEnabled(const std::string& idName, bool enabled);
    // Repaints the user object of that name, which the paint event draws.
    void userObjectDraw(const std::string& idName);
    // Gives the push button or button-style animation of that name a menu to pop up.
    void linkMenu(const std::string& idName, tk::MenuItem* items, bool popupUp);
    // Shows, enables and names the buttons as the controller's options say; false when the
    // handler that asks which of them show deleted the form with the controller.
    bool updateVisibility();
    // With a skin data store, the buttons' hints in the store's texts (else English).
    void updateHints();
    // Makes the button under the point (window coordinates) hot; null for none. False when
    // the leave or enter handler deleted the objects (a new skin, or the form with the
    // controller).
    bool track(const tk::Point* point);
    // Every button in its first state and none hot (the frame lost the pointer).
    void reset();
    // No button is hot or pressed any more; the mouse capture is left as it is.
    void forgetPointer();
    // The button pressed on the frame no longer holds the mouse.
    void dropCapture() { m_captureObject = -1; }
    // The skin menu a button opened has closed: the button comes up.
    void releaseMenuButton();
    // Follows the pointer over the frame, or stops following it.
    void setMouseTracking(bool on);
    bool mouseTracking() const;
    // Stops the mouse, morph and animation timers.
    void stopTimers();
    // Stops the timers and hides the layers: the controller lets go of the form.
    void detach();
    void drawSmallIcon(tk::Canvas& canvas, int x, int y);
    // Whether the small icon carries its own alpha (never for a small-icon size with a side of
    // 0).
    bool checkIconAlpha();
    // isAlphaIcon := checkIconAlpha, as a full layered border asks before it draws the icon
    // into its caption; asked again when the form's own icon replaces the system's stand-in.
    void updateAlphaIcon();

    // The mouse on the frame and its buttons.
    bool handleMouseMessage(tk::Message& message);

    // ObjectHost
    const SkinData* objectSkinData() const override;
    bool formActive() const override;
    void drawSkinObject(SkinObject& object) override;
    void startMorphTimer() override;
    tk::Point frameScreenOrigin() const override;
    void showObjectLayer(bool menuLayer, tk::Point screen, const Bitmap& picture, const Bitmap& mask,
        int opacity) override;
    void hideObjectLayer(bool menuLayer) override;
    // A glow shown for a stay-on-top form goes on top of the topmost windows again (the
    // border's windows, stay-on-top too, may have come over it).
    void raiseObjectLayer();
    void objectMouseEnter(const std::string& idName) override;
    void objectMouseLeave(const std::string& idName) override;
    void objectMouseDown(const std::string& idName, int x, int y, const tk::Rect& rect, MouseButton button) override;
    void objectMouseUp(const std::string& idName, int x, int y, const tk::Rect& rect, MouseButton button) override;
    void objectMouseMove(const std::string& idName, int x, int y, const tk::Rect& rect) override;
    void objectPaint(const std::string& idName, Bitmap& target, const tk::Rect& rect) override;
    bool menuHasItems(const tk::MenuItem& item) const override;
    bool popupObjectMenu(SkinObject& button, const tk::MenuItem& item, const tk::Rect& screen,
        bool popupUp) override;
    bool popupSystemMenu(const tk::Rect& screen) override;
    void popupSystemMenuAtCursor() override;
    FormWindowState windowState() const override;
    void setWindowState(FormWindowState state) override;
    bool rolledUp() const override;
    void setRolledUp(bool rolledUp) override;
    bool isMainForm() const override;
    bool showIcon() const override;
    void drawSmallIcon(Bitmap& target, int x, int y) override;
    tk::Size smallIconSize() const override;
    bool isAlphaIcon() override;
    void drawCaptionGlyph(Bitmap& target, CaptionGlyph glyph, int x, int y, tk::Color color) override;
    void releaseActiveObject() override;
    void closeForm() override;
    bool alwaysMinimizeToTray() const override;
    void minimizeToTray() override;
    void startAnimateTimer() override;
    void drawCaptionText(Bitmap& target, const CaptionTextRequest& request) override;
    void repaintFrame() override;
    void releaseObjectCapture() override;
    bool isModernSkin() const override;
    // The ribbon's shown application menu draws the caption, unless the layered border
    // draws the whole frame.
    bool canDrawAppMenuCaption() const override;
    int appMenuCaptionOffset() const override;
    // A ribbon is on the form and the skin's caption has an Office background.
    bool officeCaption() const override;
    QuickButtonItems* quickButtons() override;
    tk::Size quickImageSize() const override;
    bool quickButtonsShowDivider() const override;
    int quickCaptionWidth(const std::string& text) override;
    void drawQuickButton(Bitmap& target, const QuickButtonItem& item, bool pressed, int padding, int dx,
        int dy) override;
    void drawQuickButtonAlpha(Bitmap& target, const QuickButtonItem& item, int dx, int dy) override;
    bool showsFullLayeredBorder() const override;
    void showQuickButtonHint(const std::string& hint) override;
    void hideQuickButtonHint() override;
    bool popupQuickButtonMenu(QuickButtonItem& item, const tk::Rect& screen) override;
    void clickQuickButton(QuickButtonItem& item) override;

private:
    void drawTextFrame(Bitmap& target, const CaptionTextRequest& request, tk::Size extent, tk::Point at);
    bool makeDefaultButtons();
    bool makeSkinObjects();
    void mouseTimerTick();
    void morphTimerTick();
    void animateTimerTick();
    // The press on a button and its release, which runs the button's command.
    void press();
    void release();
    bool doubleClick(tk::Message& message);
    void releaseCapture();
    // The form's small icon, else the system's, copied at the small-icon size on first use.
    HICON smallIcon();

    FormController& m_controller;
    std::vector<std::unique_ptr<SkinObject>> m_objects;
    SkinFrameLayout m_layout;
    int m_activeObject { -1 };
    int m_captureObject { -1 };
    tk::Timer* m_mouseTimer { nullptr };
    tk::Timer* m_morphTimer { nullptr };
    tk::Timer* m_animateTimer { nullptr };
    // The glow shown around a hot object, and the one of a button whose menu is open.
    LayerManager* m_layerManager { nullptr };
    LayerManager* m_menuLayerManager { nullptr };
    HICON m_icon { nullptr };
    bool m_iconStandsIn { false };
    bool m_alphaIcon { false };
    bool m_alphaIconAsked { false };
};

} // namespace skin
