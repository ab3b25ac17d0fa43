#pragma once
// The skinned tool-bar button: windowless, never focused. It clicks, stays down in a group of
// buttons, toggles (checkedMode), repeats its click while held, and can be flat (transparent
// until the mouse is over it or it is down). It shows a glyph strip or an image-list image
// beside its caption. With a skin section it draws its state images, morphs between its
// normal and active image and plays a strip of animation frames.

#include "skin/controls/ButtonContent.h"
#include "skin/controls/ButtonPress.h"
#include "skin/controls/ButtonSectionLook.h"
#include "skin/controls/ButtonState.h"
#include "skin/controls/ControlTimer.h"
#include "skin/controls/FrameAnimation.h"
#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SpeedButtonState.h"
#include "skin/data/IniValues.h"
#include "skin/data/SectionData.h"
#include "skin/graphics/DefaultLookLayout.h"

#include <functional>
#include <memory>

namespace tk {
class Canvas;
class Timer;
} // namespace tk

namespace skin {


class SkinSpeedButton : public GraphicSkinCustomControl, public ButtonContent, public ButtonPress {
public:
    // Owner drawing: drawDefault starts true; clearing it skips the glyph, image and caption.
    using PaintEvent = std::function<void(SkinSpeedButton& sender, tk::Canvas& canvas, const tk::Rect& rect, bool down,
        bool mouseIn, bool& drawDefault)>;

    explicit SkinSpeedButton(tk::Component* owner = nullptr);
    ~SkinSpeedButton() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Transparent exactly while the control style lacks csOpaque.
    bool transparent() const { return !hasStyle(tk::ControlStyle::Opaque); }
    void setTransparent(bool transparent);
    bool flat() const { return m_flat; }
    void setFlat(bool flat);
    void setDown(bool down) override;
    bool useSkinSize() const { return m_useSkinSize; }
    void setUseSkinSize(bool use) { m_useSkinSize = use; }
    bool useSkinFontColor() const { return m_useSkinFontColor; }
    void setUseSkinFontColor(bool use) { m_useSkinFontColor = use; }
    bool showCaption() const { return m_showCaption; }
    void setShowCaption(bool show);
    int widthWithCaption() const { return m_widthWithCaption; }
    void setWidthWithCaption(int width) { m_widthWithCaption = width; }
    int widthWithoutCaption() const { return m_widthWithoutCaption; }
    void setWidthWithoutCaption(int width) { m_widthWithoutCaption = width; }

    void buttonClick() override;
    // Puts the button back to its plain look: up, not hovered, no animation.
    void refreshButton();

    bool mouseIn() const { return m_mouseIn; }
    double morphFactor() const { return m_morphKf; }
    int currentFrame() const { return m_frames.currentFrame(); }
    // The timers while they run, null otherwise; a test can give their ticks by hand.
    tk::Timer* animateTimer() const { return m_frames.timer(); }
    tk::Timer* morphTimer() const { return m_morphTimer.timer(); }

    PaintEvent onPaint;

    void changeSkinData() override;

protected:
    // Sets the transparency without the repaint the property setter does.
    void setTransparentNoRepaint(bool transparent);
    // Draws the background of a state from rect of the section's picture, then the content.
    virtual void drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool active, bool down);
    // The caption, glyph or image in rect on canvas, its font already set.
    void drawContent(tk::Canvas& canvas, const tk::Rect& rect, bool down, bool active);
    // Sets the font of the skin look on canvas for the state.
    void selectSkinFont(tk::Canvas& canvas, bool active, bool down);
    bool skinEffects() const;
    bool morphingApplies() const { return skinEffects() && m_look.morphing; }
    bool framesApply() const { return m_index != -1 && skinEffects() && !m_look.animateSkinRect.isEmpty(); }
    SpeedButtonLook look() const;
    // The font of the transparent idle look, straight on the control's canvas.
    void selectIdleFont(tk::Canvas& canvas);

    void morphOrRepaint();
    void stopFrames() { m_frames.stop(); }

    void getSkinData() override;
    void paint() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap&) override {}
    void calcSize(int& width, int& height) override;
    void loaded() override;
    void notification(tk::Component* component, tk::Operation operation) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;
    void cmDialogChar(tk::Message& message) override;
    void cmTextChanged(tk::Message& message) override;
    void cmEnabledChanged(tk::Message& message) override;

    bool m_menuTracked { false };
    bool m_mouseIn { false };
    double m_morphKf { 0 };

    // Copied from the skin section.
    ButtonSectionLook m_look;
    tk::Rect m_menuMarkerRect;
    tk::Rect m_menuMarkerActiveRect;
    tk::Rect m_menuMarkerDownRect;
    tk::Rect m_menuMarkerFlatRect;
    tk::Color m_menuMarkerTransparentColor { 0 };

private:
    void startFrames(bool forward);
    void morphTick();

    FrameAnimation m_frames { [this] { return m_look.frameCount; }, [this] { invalidate(); } };
    ControlTimer m_morphTimer { [this] { morphTick(); } };
    bool m_useSkinSize { true };
    bool m_useSkinFontColor { true };
    bool m_flat { false };
    bool m_showCaption { true };
    int m_widthWithCaption { 0 };
    int m_widthWithoutCaption { 0 };

};

} // namespace skin
