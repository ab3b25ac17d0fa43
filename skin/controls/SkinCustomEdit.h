#pragma once
// The framed single-line edit. It draws its frame in the window's non-client area and the
// client background itself; the text of the EDIT control is drawn over that background. The
// default look is a one-pixel clBtnShadow line with a one-pixel line in the control's colour
// inside it, around a DefaultColor field: the client area is inset 2 pixels on every side.
// Optional: a push button at the right end (buttonMode), images on the left and the right
// that act as buttons, hover tracking with mouse-enter and mouse-leave events. A default-look
// edit is as high as its font needs (tmHeight + 6), whatever height it is given, unless it is
// aligned to fill its parent's height.
//
// With skin data whose section (skinDataName) is an edit description, the frame is the
// section's picture: a three-part strip of its normal or active rectangle (the active one
// while the mouse is over the edit or it has the focus), or, without the skin's font, a
// nine-part image stretched to the edit's height. The client background is the picture's
// client part, the end button the section's button rectangles, and the text takes the
// skin's font and its normal, active and disabled colours.

#include "skin/controls/CustomEdit.h"
#include "skin/data/SectionData.h"
#include "toolkit/graphics/TextStyle.h"

#include <memory>
#include <string>

namespace tk {
class Canvas;
class ControlFont;
class ImageListComponent;
} // namespace tk

namespace skin {

class Bitmap;
class SkinData;

class SkinCustomEdit : public CustomEdit {
public:
    explicit SkinCustomEdit(tk::Component* owner = nullptr);
    ~SkinCustomEdit() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The skin data and the name of its section. Attaching data that holds a skin, or
    // detaching the data of a skinned edit, switches the look (changeSkinData).
    SkinData* skinData() const { return m_skinData; }
    void setSkinData(SkinData* data);
    const std::string& skinDataName() const { return m_skinDataName; }
    void setSkinDataName(const std::string& name) { m_skinDataName = name; }

    tk::Color defaultColor() const { return m_defaultColor; }
    void setDefaultColor(tk::Color color);
    // The font of the text without a skin (and of a skin look without the skin's font);
    // changes of it are copied into the control's font while there is no skin.
    tk::ControlFont& defaultFont() const { return *m_defaultFont; }
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }
    int defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(int width);
    int defaultHeight() const { return m_defaultHeight; }
    void setDefaultHeight(int height);

    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool mode);
    tk::Alignment alignment() const { return m_alignment; }
    void setAlignment(tk::Alignment alignment);

    tk::ImageListComponent* images() const { return m_images; }
    void setImages(tk::ImageListComponent* images);
    int buttonImageIndex() const { return m_buttonImageIndex; }
    void setButtonImageIndex(int index);
    int leftImageIndex() const { return m_left.index; }
    void setLeftImageIndex(int index);
    int leftImageHotIndex() const { return m_left.hotIndex; }
    void setLeftImageHotIndex(int index) { m_left.hotIndex = index; }
    int leftImageDownIndex() const { return m_left.downIndex; }
    void setLeftImageDownIndex(int index) { m_left.downIndex = index; }
    int rightImageIndex() const { return m_right.index; }
    void setRightImageIndex(int index);
    int rightImageHotIndex() const { return m_right.hotIndex; }
    void setRightImageHotIndex(int index) { m_right.hotIndex = index; }
    int rightImageDownIndex() const { return m_right.downIndex; }
    void setRightImageDownIndex(int index) { m_right.downIndex = index; }

    // The window's client part and the end button, in window coordinates.
    const tk::Rect& editRect() const { return m_editRect; }
    const tk::Rect& buttonRect() const { return m_buttonRect; }
    bool mouseIn() const { return m_mouseIn; }
    // Whether the edit shows a skin's look (its section was found at the last measuring).
    bool skinned() const { return m_index >= 0; }

    // The height the font and the images need.
    int calcHeight();
    void adjustHeight();
    // Draws the whole control with `text` into the canvas at (x, y), for pictures of it.
    void paintSkinTo(tk::Canvas& canvas, int x, int y, const std::wstring& text);
    // Takes the look, font and size of the attached skin, or the defaults without one.
    void changeSkinData();

    void setBounds(int left, int top, int width, int height) override;
    void rePaintBuffered() override;
    void wndProc(tk::Message& message) override;

    tk::NotifyEvent onButtonClick;
    tk::NotifyEvent onLeftButtonClick;
    tk::NotifyEvent onRightButtonClick;
    tk::NotifyEvent onMouseEnter;
    tk::NotifyEvent onMouseLeave;

protected:
    void createParams(tk::CreateParams& params) override;
    void createHandle() override;
    void loaded() override;
    void notification(tk::Component* component, tk::Operation operation) override;
    void paintClientBackground(HDC dc) override;
    tk::Point bufferSize() const override { return { clientWidth(), clientHeight() }; }
    void wmPaint(tk::Message& message) override;
    void wmSize(tk::Message& message) override;
    void wmSetFocus(tk::Message& message) override;
    void wmKillFocus(tk::Message& message) override;
    void wmTimer(tk::Message& message) override;
    void wmNcHitTest(tk::Message& message) override;
    void wmNcCalcSize(tk::Message& message) override;
    void wmNcPaint(tk::Message& message) override;
    void wmNcMouse(tk::Message& message) override;
    void wmDestroy(tk::Message& message) override;
    void cmFontChanged(tk::Message& message) override;
    void cmEnabledChanged(tk::Message& message) override;
    void cmColorChanged(tk::Message& message) override;

private:
    // A side image that acts as a button.
    struct SideButton {
        int index { -1 };
        int hotIndex { -1 };
        int downIndex { -1 };
        tk::Rect rect;
        bool mouseIn { false };
        bool down { false };
    };

    // What an edit section gives, copied from it when the skin is looked up.
    struct SkinLook {
        const Bitmap* picture { nullptr };
        tk::Rect skinRect;
        tk::Rect activeSkinRect;
        tk::Rect clientRect;
        int leftOffset { 0 };
        int rightOffset { 0 };
        SkinFont font;
        tk::Color disabledFontColor { 0 };
        tk::Color activeFontColor { 0 };
        tk::Rect buttonRect;
        tk::Rect activeButtonRect;
        tk::Rect downButtonRect;
        tk::Rect unenabledButtonRect;
        bool stretchEffect { false };
    };

    // Finds the section in the skin data and copies it; no skin, no section or a section
    // that is not an edit description leaves the default look.
    void getSkinData();
    void calcEditRects();
    // Side-image areas from the client rectangle, and the text rectangle sent to the EDIT
    // control between them.
    void calcSideImageAreas();
    void repaintFrame();
    void paintFrame(HDC dc);
    void paintFrameInto(tk::Canvas& canvas, int buttonOffset, tk::Color inner);
    // The frame of the current look into a buffer of the control's size; `inner` is the
    // default look's inner line.
    void paintWholeFrame(Bitmap& buffer, tk::Color inner);
    // The skin's frame into a buffer of the control's size: the three-part strip with the
    // skin's font, the stretched nine-part image without it.
    void paintSkinFrameInto(Bitmap& buffer, bool stretched);
    void paintSkinButton(Bitmap& buffer, bool stretched);
    void paintSkinClient(HDC dc);
    // The normal or active rectangle of the section, as the edit's state wants it.
    const tk::Rect& currentSkinRect() const;
    void setTextColor(tk::Color color);
    int skinCharset() const;
    void drawSideImages(tk::Canvas& canvas);
    void drawSideImage(tk::Canvas& canvas, const SideButton& side);
    void paintDisabledText(HDC dc);
    tk::Rect textRect() const;
    bool needsHoverTracking() const;
    void mouseEnter();
    void mouseLeave();
    void setButtonActive(bool active);
    void copyDefaultFont();

    SkinData* m_skinData { nullptr };
    int m_index { -1 };
    SkinLook m_look;
    std::string m_skinDataName;
    tk::Color m_defaultColor;
    std::unique_ptr<tk::ControlFont> m_defaultFont;
    bool m_useSkinFont { true };
    int m_defaultWidth { 0 };
    int m_defaultHeight { 0 };
    bool m_buttonMode { false };
    bool m_buttonDown { false };
    bool m_buttonActive { false };
    bool m_mouseIn { false };
    tk::Alignment m_alignment { tk::Alignment::Left };
    tk::ImageListComponent* m_images { nullptr };
    int m_buttonImageIndex { -1 };
    SideButton m_left;
    SideButton m_right;
    tk::Rect m_editRect;
    tk::Rect m_buttonRect;
};

} // namespace skin
