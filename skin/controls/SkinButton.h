#pragma once
// The skinned push button. Besides clicking it can stay down in a group of buttons, work as a
// toggle (checkedMode), repeat its click while held, answer Enter as the form's default button
// and Escape as its cancel button, and show a glyph strip or an image-list image with its
// caption. With a skin it morphs between its normal and active look or runs a strip of
// animation frames, and shows a layered glow frame around itself while active.

#include "skin/controls/ButtonContent.h"
#include "skin/controls/ButtonPress.h"
#include "skin/controls/ButtonSectionLook.h"
#include "skin/controls/ButtonState.h"
#include "skin/controls/FrameAnimation.h"
#include "skin/controls/SkinPressControl.h"
#include "skin/data/IniValues.h"
#include "skin/data/SectionData.h"
#include "skin/graphics/DefaultLookLayout.h"

#include <functional>
#include <memory>

namespace tk {
class Timer;
} // namespace tk

namespace skin {

class LayerManager;

class SkinButton : public SkinPressControl, public ButtonContent, public ButtonPress {
public:
    // Owner drawing: drawDefault starts true; clearing it skips the glyph, image and caption.
    using PaintEvent = std::function<void(SkinButton& sender, tk::Canvas& canvas, const tk::Rect& rect, bool down,
        bool mouseIn, bool& drawDefault)>;

    explicit SkinButton(tk::Component* owner = nullptr);
    ~SkinButton() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    void setDown(bool down) override;
    // A button in a group never takes the focus.
    void setGroupIndex(int index) override;
    // Forces the down image and suppresses focus animations.
    bool downState() const { return m_downState; }
    void setDownState(bool downState);
    bool isDefault() const { return m_default; }
    void setDefault(bool isDefault);
    bool cancel() const { return m_cancel; }
    void setCancel(bool cancel) { m_cancel = cancel; }
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    bool spaceSupport() const { return m_spaceSupport; }
    void setSpaceSupport(bool support) { m_spaceSupport = support; }
    bool useSkinSize() const { return m_useSkinSize; }
    void setUseSkinSize(bool use) { m_useSkinSize = use; }
    bool useSkinFontColor() const { return m_useSkinFontColor; }
    void setUseSkinFontColor(bool use) { m_useSkinFontColor = use; }
    bool alwaysShowLayeredFrame() const { return m_alwaysShowGlowFrame; }
    void setAlwaysShowLayeredFrame(bool show) { m_alwaysShowGlowFrame = show; }

    // Clicks the button as a user does: gives the form its modal result, then fires onClick.
    void buttonClick() override;
    // Puts the button back to its plain look: up, not active, no animation.
    void refreshButton();
    // Shows or hides the glow frame (only with a skin that has one).
    void showLayer();
    void hideLayer();

    // Answers Enter as the form's default button.
    bool active() const { return m_active; }
    int currentFrame() const { return m_frames.currentFrame(); }
    // The timers while they run, null otherwise; a test can fire their ticks by hand.
    tk::Timer* animateTimer() const { return m_frames.timer(); }
    LayerManager& layerManager() const { return *m_layerManager; }

    PaintEvent onPaint;

    void beforeChangeSkinData() override;
    void changeSkinData() override;

protected:
    bool morphingApplies() const override { return skinEffects() && m_look.morphing; }
    void accelerated() override { buttonClick(); }
    void getSkinData() override;
    void paint() override;
    void paintDefault(Bitmap& bitmap) override;
    void checkParentBackground() override;
    void calcSize(int& width, int& height) override;
    // Draws the background of a state from rect of the section's picture, then the content.
    virtual void drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool down, bool mouseIn);
    // The images menu's chosen image, the list image or the glyph, with the caption.
    void drawContent(tk::Canvas& canvas, const tk::Rect& rect, bool down, bool active);

    void createWnd() override;
    void notification(tk::Component* component, tk::Operation operation) override;
    void wndProc(tk::Message& message) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;
    void cmDialogKey(tk::Message& message) override;
    void cmFocusChanged(tk::Message& message) override;
    void wmSetFocus(tk::Message& message) override;
    void wmKillFocus(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override { paintIntoEraseDc(message); }

    // Copied from the skin section.
    ButtonSectionLook m_look;
    bool m_showFocus { false };
    // A menu the button opened shows (the menu button's drop-down).
    bool m_menuTracked { false };

private:
    bool skinEffects() const;
    bool framesApply() const;
    FaceState face(bool skinned);
    void startFrames(bool forward) { m_frames.start(forward, m_look.animateInterval); }
    void setActiveLook(bool on);
    bool glowWanted() const;

    bool m_transparent { false };
    bool m_downState { false };
    bool m_alwaysShowGlowFrame { false };
    std::unique_ptr<LayerManager> m_layerManager;
    FrameAnimation m_frames { [this] { return m_look.frameCount; }, [this] { repaint(); } };
    bool m_spaceSupport { true };
    bool m_useSkinFontColor { true };
    bool m_useSkinSize { true };
    bool m_active { false };
    bool m_default { false };
    bool m_cancel { false };
    int m_modalResult { 0 };

    // Copied from the skin section.
    tk::Rect m_focusedSkinRect;
    int m_glowPicture { -1 };
    int m_glowMaskPicture { -1 };
    tk::Rect m_glowOffsets;
    tk::Point m_glowShowOffset;
    int m_glowAlpha { 255 };
};

} // namespace skin
