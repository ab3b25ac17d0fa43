#pragma once
// The caption of a skinned frame: its background from the skin (normal and hot looks, a
// cross-fade between them, a strip of animation frames played on activation, an inactive
// effect), the form's caption text with its alignment, colours and effects, and the quick
// buttons beside the text. The text and the quick buttons' faces are drawn by the
// controller (ObjectHost::drawCaptionText, drawQuickButton); the caption object decides
// where and in which look.

#include "skin/data/ObjectData.h"
#include "skin/forms/objects/SkinObject.h"

#include <string>

namespace skin {

class QuickButtonItem;
class QuickButtonItems;

// One drawing of the caption text onto a target: the text area and the object's top-left
// corner on the target, the font colour, and whether the colours and effects of the active
// caption apply.
struct CaptionTextRequest {
    // The caption's description: its font, colours, alignment, frame image and effects.
    const CaptionObjectData* style = nullptr;
    tk::Rect area;
    tk::Point origin;
    tk::Rect objectRect;
    tk::Color color = 0;
    bool active = false;
    // Quick buttons stand beside the text, which is then always centred.
    bool centred = false;
    // The frame picture the text's frame image comes from (the object's active picture).
    const Bitmap* picture = nullptr;
    // Onto the 32-bit image of a layered frame: no frame image, the glows whatever the
    // activity, each text drawn so that the image's alpha stays right.
    bool layered = false;
};

// Where a text of `extent` lies in the text area: vertically centred, by alignment across
// (always centred with quick buttons), one pixel higher for a font of odd height.
tk::Point captionTextOrigin(const tk::Rect& area, tk::Size extent, tk::Alignment alignment, bool centred,
    int fontHeight);

class CaptionObject : public SkinObject {
public:
    CaptionObject(ObjectHost& host, const CaptionObjectData& data);

    const CaptionObjectData& textStyle() const { return m_data; }
    const tk::Rect& textRect() const { return m_textRect; }
    bool stretchEffect() const { return m_stretchEffect; }
    const tk::Rect& officeBgRect() const { return m_officeBgRect; }
    const tk::Rect& dividerRect() const { return m_dividerRect; }

    // The caption follows the frame's activity; the controller sets it.
    void setActive(bool active) { setHot(active); }
    // The animation: frames of the strip, milliseconds per frame, the frame shown (0 and
    // frameCount() + 1 show the still looks). A skin with a frame count of 0 or less, or
    // without a strip, has no animation.
    bool enableAnimation() const;
    int frameCount() const { return m_frameCount; }
    int animateInterval() const { return m_animateInterval; }
    bool inactiveAnimation() const { return m_inactiveAnimation; }
    int currentFrame() const { return m_currentFrame; }
    // Starts the frames towards the look of the new activity.
    void startAnimation(bool active);
    // One tick of 25 ms; whether a frame moved.
    bool stepAnimation();
    // The strip's frame n (1 to frameCount()) in the active picture.
    tk::Rect animationFrameRect(int frame) const;

    // The quick buttons: the one under the mouse, the one whose menu is open, the one the
    // press captured; -1 for none.
    int activeQuickButton() const { return m_activeQuickButton; }
    int popupMenuQuickButton() const { return m_popupMenuQuickButton; }
    int mouseCaptureQuickButton() const { return m_mouseCaptureQuickButton; }
    // Whether the caption shows quick buttons: there are items and images for them.
    bool hasQuickButtons() const;
    // Makes the item under a point (frame coordinates) hot; (-1, -1) for none. The repaint
    // may run handlers that delete the caption: false when they did.
    bool testActiveQuickButton(int x, int y);
    // The hot quick button is neither hot nor pressed any more (the frame turned inactive).
    void releaseQuickButton();
    // A menu opened from a quick button has closed.
    void quickButtonMenuClosed();
    // Whether a point lies on a visible quick button.
    bool onQuickButton(tk::Point point) const;
    // Repaints the caption on the frame.
    void repaintCaption();

    void draw(Bitmap& target, bool update, int dx = 0, int dy = 0) override;
    // Onto the 32-bit image of a layered frame: the quick buttons, the divider and the text.
    void drawAlpha(Bitmap& target, int dx = 0, int dy = 0) override;
    void mouseDown(int x, int y, MouseButton button) override;
    void mouseUp(int x, int y, MouseButton button) override;
    void mouseMove(int x, int y) override;
    void mouseEnter() override;
    void mouseLeave() override;

private:
    // The caption's background from a rectangle of a picture, at the object's size.
    bool captionImage(Bitmap& image, const tk::Rect& source, const Bitmap* picture) const;
    // Has the controller draw the text; its paint handler may delete the caption: false when
    // it did.
    bool drawText(Bitmap& target, const tk::Rect& area, tk::Point origin, tk::Color color, bool active,
        bool layered = false);
    // Lays the quick buttons out, narrowing the text area (object coordinates), and draws
    // them with the divider.
    void placeQuickButtons(tk::Rect& area);
    void paintQuickButtons(Bitmap& target, int dx, int dy);
    // The layered frame's quick buttons and divider, narrowing the text area.
    void paintQuickButtonsAlpha(Bitmap& target, tk::Rect& area, int dx, int dy);
    // A right click on the caption of a full layered border, away from the quick buttons.
    void popupSystemMenuOnLayeredFrame();
    // Draws the divider's colours at a point, keeping the target's alpha under it.
    void drawDividerKeepingAlpha(Bitmap& target, const tk::Rect& divider, int x, int y) const;
    // The divider between the buttons and the text in the present look, or an empty one.
    tk::Rect shownDivider() const;
    void applyInactiveEffect(Bitmap& image) const;
    QuickButtonItems* items() const;
    QuickButtonItem* item(int index) const;

    // The description, which lives as long as the skin the object was made from.
    const CaptionObjectData& m_data;
    tk::Rect m_textRect;
    bool m_stretchEffect { false };
    tk::Rect m_animateSkinRect;
    int m_frameCount { 0 };
    int m_animateInterval { 25 };
    bool m_inactiveAnimation { false };
    int m_currentFrame { 0 };
    int m_incTime { 0 };
    tk::Rect m_dividerRect;
    tk::Rect m_inactiveDividerRect;
    bool m_dividerTransparent { false };
    tk::Color m_dividerTransparentColor { 0 };
    tk::Rect m_officeBgRect;
    int m_activeQuickButton { -1 };
    int m_oldActiveQuickButton { -1 };
    int m_mouseCaptureQuickButton { -1 };
    int m_popupMenuQuickButton { -1 };
    bool m_down { false };
    // The quick buttons' inner margin, from their last layout.
    int m_quickPadding { 4 };
};

} // namespace skin
