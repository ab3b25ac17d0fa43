#pragma once
// A non-visual component that a form owns and that takes over the form's frame: it replaces
// the form's window procedure, gives the form a 3-pixel border and a caption band of its own,
// paints them with the caption text and the caption buttons, answers the hit tests, keeps
// the frame within its size limits and runs the buttons' commands (close, maximize,
// minimize, roll-up). Without a skin it paints the default frame.
//
// The controller lets go of the form, giving back its window procedure and its short-cut
// handler, when it is deleted or when the form goes, whichever comes first.

#include "skin/forms/CaptionButton.h"
#include "skin/forms/DefaultFrame.h"
#include "toolkit/base/Component.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/gui/Control.h"
#include "toolkit/gui/Form.h"

#include <memory>
#include <vector>

#include <windows.h>

namespace tk {
class Canvas;
class Timer;
} // namespace tk

namespace skin {

class LayerManager;

class FormController : public tk::Component, private ObjectHost {
public:
    // The owner must be a form.
    explicit FormController(tk::Component* owner);
    ~FormController() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The form, or null once it has gone.
    tk::Form* form() const { return m_form; }

    BorderIcons borderIcons() const { return m_borderIcons; }
    void setBorderIcons(BorderIcons icons);
    bool showIcon() const { return m_showIcon; }
    void setShowIcon(bool show);
    bool hideCaptionButtons() const { return m_hideCaptionButtons; }
    void setHideCaptionButtons(bool hide);
    bool hideCloseButton() const { return m_hideCloseButton; }
    void setHideCloseButton(bool hide);
    bool disableSystemMenu() const { return m_disableSystemMenu; }
    void setDisableSystemMenu(bool disable);
    // The frame can be sized whatever the form's border style.
    bool alwaysResize() const { return m_alwaysResize; }
    void setAlwaysResize(bool always) { m_alwaysResize = always; }

    const SizeLimits& sizeLimits() const { return m_limits; }
    void setSizeLimits(const SizeLimits& limits) { m_limits = limits; }
    int minWidth() const { return m_limits.minWidth; }
    void setMinWidth(int value) { m_limits.minWidth = value; }
    int minHeight() const { return m_limits.minHeight; }
    void setMinHeight(int value) { m_limits.minHeight = value; }
    int maxWidth() const { return m_limits.maxWidth; }
    void setMaxWidth(int value) { m_limits.maxWidth = value; }
    int maxHeight() const { return m_limits.maxHeight; }
    void setMaxHeight(int value) { m_limits.maxHeight = value; }
    int minClientWidth() const { return m_limits.minClientWidth; }
    void setMinClientWidth(int value) { m_limits.minClientWidth = value; }
    int minClientHeight() const { return m_limits.minClientHeight; }
    void setMinClientHeight(int value) { m_limits.minClientHeight = value; }
    int maxClientWidth() const { return m_limits.maxClientWidth; }
    void setMaxClientWidth(int value) { m_limits.maxClientWidth = value; }
    int maxClientHeight() const { return m_limits.maxClientHeight; }
    void setMaxClientHeight(int value) { m_limits.maxClientHeight = value; }

    // Caption text of the active and of the inactive frame.
    tk::Font& captionFont() { return m_captionFont; }
    tk::Font& inactiveCaptionFont() { return m_inactiveCaptionFont; }

    FormWindowState windowState() const { return m_windowState; }
    void setWindowState(FormWindowState state);
    // Rolled up to the caption band.
    bool rolledUp() const { return m_rolledUp; }
    void setRolledUp(bool rolledUp);

    // The frame's own activity, as the last WM_NCACTIVATE gave it.
    bool isFormActive() const { return m_active; }
    tk::Size minimumSize() const;
    tk::Size maximumSize() const;
    // The caption's text and drag rectangle, in window coordinates.
    tk::Rect captionRect();
    const std::vector<std::unique_ptr<CaptionButton>>& buttons() const { return m_buttons; }
    CaptionButton* findButton(StdCommand command) const;
    // The hot button, or null.
    CaptionButton* activeButton() const;

    // Paints the frame into dc, a DC of the whole window.
    void paintFrame(HDC dc);
    // Repaints the frame now.
    void updateFrame();
    void redrawButton(CaptionButton& button);
    // Makes the button under the point (window coordinates) hot; null for none.
    void trackActiveButton(const tk::Point* point);
    void closeForm();
    void drawSmallIcon(tk::Canvas& canvas, int x, int y);

    // Runs first when the form is offered a short cut; set handled to stop it there.
    tk::ShortCutEvent onShortCut;

    void notification(tk::Component* component, tk::Operation operation) override;

private:
    // What the frame's objects ask of the controller (FormControllerObjects.cpp).
    const SkinData* objectSkinData() const override;
    bool formActive() const override { return m_active; }
    void drawSkinObject(SkinObject& object) override;
    void startMorphTimer() override;
    tk::Point frameScreenOrigin() const override;
    void showObjectLayer(bool menuLayer, tk::Point screen, const Bitmap& picture, const Bitmap& mask,
        int opacity) override;
    void hideObjectLayer(bool menuLayer) override;
    void objectMouseEnter(const std::string& idName) override;
    void objectMouseLeave(const std::string& idName) override;
    void objectMouseDown(const std::string& idName, int x, int y, const tk::Rect& rect, MouseButton button) override;
    void objectMouseUp(const std::string& idName, int x, int y, const tk::Rect& rect, MouseButton button) override;
    void objectMouseMove(const std::string& idName, int x, int y, const tk::Rect& rect) override;
    void objectPaint(const std::string& idName, Bitmap& target, const tk::Rect& rect) override;
    bool menuHasItems(const tk::MenuItem& item) const override;
    void popupObjectMenu(SkinButtonObject& button, const tk::MenuItem& item, const tk::Rect& screen,
        bool popupUp) override;
    bool isMainForm() const override;
    void drawSmallIcon(Bitmap& target, int x, int y) override;
    tk::Size smallIconSize() const override;
    void drawCaptionGlyph(Bitmap& target, CaptionGlyph glyph, int x, int y, tk::Color color) override;
    tk::MenuItem* systemMenuItems() override;
    void releaseActiveObject() override;
    void minimizeToTray() override;
    void morphTimerTick();

    void windowProc(tk::Message& message);
    void callOld(tk::Message& message);
    // Gives the form back its window procedure and short-cut handler.
    void detach();
    FrameStyle frameStyle() const;
    FrameState frameState() const;
    tk::Size windowSize() const;
    tk::Point cursorInFrame() const;
    // Sets an option that decides which buttons show, and shows them.
    void setButtonOption(bool& option, bool value);
    void updateButtonsVisibility();
    void mouseTimerTick();
    void buttonMouseDown();
    void buttonMouseUp();
    bool doubleClickCaption();

    tk::Form* m_form { nullptr };
    tk::Control::WindowProc m_oldWindowProc;
    tk::ShortCutEvent m_oldShortCut;
    std::vector<std::unique_ptr<CaptionButton>> m_buttons;
    int m_activeButton { -1 };
    int m_captureButton { -1 };
    tk::Timer* m_mouseTimer { nullptr };
    tk::Timer* m_morphTimer { nullptr };
    // The glow shown around a hot object, and the one of a button whose menu is open.
    LayerManager* m_layerManager { nullptr };
    LayerManager* m_menuLayerManager { nullptr };
    tk::Font m_captionFont;
    tk::Font m_inactiveCaptionFont;
    HICON m_icon { nullptr };

    BorderIcons m_borderIcons { defaultBorderIcons };
    bool m_showIcon { false };
    bool m_hideCaptionButtons { false };
    bool m_hideCloseButton { false };
    bool m_disableSystemMenu { false };
    bool m_alwaysResize { false };
    SizeLimits m_limits;

    FormWindowState m_windowState { FormWindowState::Normal };
    bool m_rolledUp { false };
    // The bounds before maximizing and the height before rolling up.
    RECT m_normalBounds {};
    int m_unrolledHeight { 0 };
    bool m_active { false };
    bool m_inSizeMove { false };
};

} // namespace skin
