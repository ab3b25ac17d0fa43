#pragma once
// The skinned container: a panel with an optional caption bar (text, glyph or image-list
// image, a check box that enables or disables the children, and an arrow that folds the
// panel to its caption), four border styles for the default look, a transparent mode that
// shows the parent's background (framed like a group box when captioned), and the skin's
// looks: its own section, a free-size caption over the "panel" section, or a store picture
// tiled as the background.

#include "skin/controls/PanelGeometry.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/data/SectionData.h"

#include <memory>
#include <optional>

namespace tk {
class Bitmap;
class ImageListComponent;
} // namespace tk

namespace skin {

class SkinPanel : public SkinCustomControl {
public:
    explicit SkinPanel(tk::Component* owner = nullptr);
    ~SkinPanel() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool useSkinSize() const { return m_useSkinSize; }
    void setUseSkinSize(bool use) { m_useSkinSize = use; }
    // Nothing is drawn at run time, and the client area is not inset.
    bool emptyDrawing() const { return m_emptyDrawing; }
    void setEmptyDrawing(bool empty);
    bool ribbonStyle() const { return m_ribbonStyle; }
    void setRibbonStyle(bool ribbon);
    CaptionImagePosition imagePosition() const { return m_imagePosition; }
    void setImagePosition(CaptionImagePosition position);
    bool transparentMode() const { return m_transparentMode; }
    // Tells the children that their parent's background changed.
    void setTransparentMode(bool transparent);
    tk::ImageListComponent* captionImageList() const { return m_captionImageList; }
    void setCaptionImageList(tk::ImageListComponent* list);
    int captionImageIndex() const { return m_captionImageIndex; }
    void setCaptionImageIndex(int index);
    // The height before folding; -1 while the panel is not folded.
    int realHeight() const { return m_realHeight; }
    // Form data may hold anything: a negative height means not folded.
    void setRealHeight(int height) { m_realHeight = height < 0 ? -1 : height; }
    bool autoEnabledControls() const { return m_autoEnabledControls; }
    void setAutoEnabledControls(bool enabled) { m_autoEnabledControls = enabled; }
    bool checkedMode() const { return m_checkedMode; }
    void setCheckedMode(bool checkedMode);
    bool checked() const { return m_checked; }
    // In checked mode the children follow the state (with autoEnabledControls); onChecked fires.
    void setChecked(bool checked);
    tk::Alignment defaultAlignment() const { return m_defaultAlignment; }
    void setDefaultAlignment(tk::Alignment alignment);
    int defaultCaptionHeight() const { return m_defaultCaptionHeight; }
    virtual void setDefaultCaptionHeight(int height);
    PanelBorder borderStyle() const { return m_borderStyle; }
    void setBorderStyle(PanelBorder border);
    bool captionMode() const { return m_captionMode; }
    virtual void setCaptionMode(bool captionMode);
    bool rollUpMode() const { return m_rollUpMode; }
    void setRollUpMode(bool rollUpMode);
    bool rollUpState() const { return m_rollUpState; }
    // Folds or unfolds in roll-up mode and fires onChangeRollUpState; the size limits are
    // lifted while folded and come back when the panel unfolds.
    void setRollUpState(bool folded);
    tk::Bitmap& glyph() const { return *m_glyph; }
    void setGlyph(const tk::Bitmap& glyph);
    // 1 or 2: with two, the second image shows while the panel is disabled.
    int numGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);

    // Folds (hiding the children, with aligning held off) or unfolds (back to the remembered
    // height, the children shown and aligned again).
    void doRollUp(bool fold);
    // (0, 0, width, height) less what the frame and caption take.
    tk::Rect skinClientRect() const;
    // Renders the panel as it looks now onto another canvas at (x, y).
    void paintSkinTo(tk::Canvas& canvas, int x, int y);
    // The caption rectangle of the skin look at the current size.
    tk::Rect newCaptionRect() const { return m_newCaptionRect; }

    void setBounds(int left, int top, int width, int height) override;
    void changeSkinData() override;

    tk::NotifyEvent onChecked;
    tk::NotifyEvent onChangeRollUpState;

protected:
    void notification(tk::Component* component, tk::Operation operation) override;
    void loaded() override;
    void createParams(tk::CreateParams& params) override;
    void adjustClientRect(RECT& rect) const override;
    void getSkinData() override;
    void paint() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void checkParentBackground() override;
    // Called in the transparent looks before the picture goes to the screen.
    virtual void doPanelPaint(tk::Canvas&) {}
    // Called after the skin looks that neither paintSkinned nor the transparent looks draw.
    virtual void lookDrawn(Bitmap&) {}
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void wmMove(tk::Message& message) override;
    void cmEnabledChanged(tk::Message& message) override;
    void cmTextChanged(tk::Message& message) override;

    // A panel section is in use for the current look.
    bool sectionInUse() const;
    // The panel section's grip fields, for the status bar.
    const tk::Rect& sectionGripperRect() const { return m_gripperRect; }
    bool sectionGripperTransparent() const { return m_gripperTransparent; }
    tk::Color sectionGripperTransparentColor() const { return m_gripperTransparentColor; }
    PanelFrame frame() const;
    // Renders the current look into bitmap (sized to the panel).
    void render(Bitmap& bitmap);
    // Draws an image of the skin picture with its key colour (the image's bottom-left pixel
    // unless given) left out.
    void drawKeyed(Bitmap& bitmap, const tk::Rect& source, int x, int y, std::optional<Color> key = std::nullopt) const;

private:
    void renderSkinned(Bitmap& bitmap);
    void paintFreeSizeCaption(Bitmap& bitmap);
    void paintTransparent(Bitmap& bitmap);
    void paintGroupBox(Bitmap& bitmap);
    void tileClientPart(Bitmap& bitmap);
    void tileBackgroundPicture(Bitmap& bitmap);
    void drawSkinCaption(Bitmap& bitmap);
    // Draws the caption-frame image behind the text; answers how far the text moves.
    int drawCaptionFrame(Bitmap& bitmap, int textLeft, int textWidth, const tk::Rect& caption);
    void setSectionFont(tk::Canvas& canvas) const;
    // The caption image: the image-list one when the glyph is empty, else the glyph.
    bool hasListImage() const;
    tk::Size captionImageSize() const;
    void drawCaptionImage(tk::Canvas& canvas, int x, const tk::Rect& caption);
    // Folded again at the current skin, keeping the height it unfolds to.
    void refold();
    // The height a panel of fullHeight folds to with the current look.
    int foldedHeight(int fullHeight);
    void repaintAndRealign();
    // Repaints the panel, then tells its children that their parent's background changed.
    void repaintWithChildren();
    void setChildrenVisible(bool visible);

    bool m_useSkinSize { true };
    bool m_emptyDrawing { false };
    bool m_ribbonStyle { false };
    CaptionImagePosition m_imagePosition { CaptionImagePosition::Default };
    bool m_transparentMode { false };
    int m_savedMaxWidth { 0 };
    int m_savedMinWidth { 0 };
    int m_savedMaxHeight { 0 };
    int m_savedMinHeight { 0 };
    bool m_constraintsSaved { false };
    bool m_checkedMode { false };
    bool m_checked { false };
    std::unique_ptr<tk::Bitmap> m_glyph;
    int m_numGlyphs { 1 };
    int m_spacing { 2 };
    int m_realHeight { -1 };
    bool m_rollUpState { false };
    bool m_rollUpMode { false };
    bool m_captionMode { false };
    PanelBorder m_borderStyle { PanelBorder::Frame };
    int m_defaultCaptionHeight { 20 };
    tk::Alignment m_defaultAlignment { tk::Alignment::Left };
    bool m_autoEnabledControls { true };
    tk::ImageListComponent* m_captionImageList { nullptr };
    int m_captionImageIndex { -1 };
    tk::Rect m_newCaptionRect;

    // Copied from the panel section.
    bool m_panelSection { false };
    SkinFont m_sectionFont;
    tk::Alignment m_sectionAlignment { tk::Alignment::Left };
    tk::Rect m_captionRect;
    int m_bgPictureIndex { -1 };
    tk::Rect m_checkImageRect;
    tk::Rect m_uncheckImageRect;
    tk::Rect m_markFrameRect;
    tk::Rect m_frameRect;
    tk::Rect m_frameTextRect;
    int m_frameLeftOffset { 0 };
    int m_frameRightOffset { 0 };
    tk::Rect m_gripperRect;
    bool m_gripperTransparent { false };
    tk::Color m_gripperTransparentColor { 0 };
};

} // namespace skin
