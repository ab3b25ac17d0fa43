#pragma once
// The skinned check box and radio button, one class for both (radio). A check box may cycle
// through a third, grayed state (allowGrayed); boxes of one parent with the same non-zero
// groupIndex are mutually exclusive, and a radio button never unchecks itself. The flat
// rendering (the default) paints over the parent's background; the framed one paints a face
// of its own, with a skin the section's full image, morphing between its normal and active look.

#include "skin/controls/ButtonState.h"
#include "skin/controls/SkinPressControl.h"
#include "skin/data/IniValues.h"
#include "skin/data/SectionData.h"

#include <memory>

namespace tk {
class ImageListComponent;
class Timer;
} // namespace tk

namespace skin {

class SkinCheckRadioBox : public SkinPressControl {
public:
    explicit SkinCheckRadioBox(tk::Component* owner = nullptr);
    ~SkinCheckRadioBox() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool checked() const { return m_checked; }
    // Unchecks the others of the group when checked; onClick fires (for a radio button only
    // when it became checked).
    void setChecked(bool checked);
    CheckState state() const { return m_state; }
    void setState(CheckState state);
    bool radio() const { return m_radio; }
    // In the designer a radio button also takes the "radiobox" section and group 1.
    void setRadio(bool radio);
    bool allowGrayed() const { return m_allowGrayed; }
    void setAllowGrayed(bool allow);
    bool flat() const { return m_flat; }
    void setFlat(bool flat);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap);
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int index) { m_groupIndex = index; }
    bool useSkinFontColor() const { return m_useSkinFontColor; }
    void setUseSkinFontColor(bool use);
    tk::ImageListComponent* images() const { return m_images; }
    void setImages(tk::ImageListComponent* images);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

    // A check box inverts its state; a radio button becomes checked when it is not.
    virtual void toggle();
    // Draws the box as it looks with the given checked state, without hover highlight or
    // focus frame, onto another canvas at (x, y).
    void paintSkinTo(tk::Canvas& canvas, int x, int y, bool checked);

    // Where the check image goes in the framed skin look.
    tk::Rect checkImagePlace() const { return m_ciRect; }

    void changeSkinData() override;

protected:
    bool morphingApplies() const override;
    void accelerated() override { toggle(); }
    void getSkinData() override;
    void paint() override;
    void paintDefault(Bitmap& bitmap) override;
    void checkParentBackground() override;
    void calcSize(int& width, int& height) override;

    void notification(tk::Component* component, tk::Operation operation) override;
    void wndProc(tk::Message& message) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;
    // Only a framed box paints into the DC of an erase message outside painting: a flat one
    // shows its parent's background.
    void wmEraseBackground(tk::Message& message) override;

private:
    bool skinned() const { return m_index != -1 && m_sectionFound; }
    // Unchecks the other checked boxes of the group beside this one. False when their handlers
    // deleted this box.
    bool uncheckGroup();
    void render(Bitmap& bitmap, bool checked, CheckState state, bool hover, bool focusFrame, bool background);
    void paintFlat(Bitmap& bitmap, bool checked, CheckState state, bool hover, bool focusFrame, bool background);
    void paintFramedDefault(Bitmap& bitmap, bool checked, CheckState state, bool hover);
    void paintFramedSkin(Bitmap& bitmap, bool checked, CheckState state, bool active);
    void drawBoxDefault(tk::Canvas& canvas, bool checked, CheckState state, bool hover);
    // The check image of the section for the state, drawn with its key colour left out.
    void drawCheckImage(Bitmap& bitmap, int x, int y, bool checked, CheckState state, bool hover);
    tk::Rect checkImageSource(bool checked, bool hover) const;

    bool m_down { false };
    bool m_useSkinFontColor { true };
    bool m_wordWrap { false };
    bool m_allowGrayed { false };
    CheckState m_state { CheckState::Unchecked };
    tk::ImageListComponent* m_images { nullptr };
    int m_imageIndex { 0 };
    bool m_flat { true };
    int m_groupIndex { 0 };
    bool m_checked { false };
    bool m_radio { false };
    tk::Rect m_ciRect;
    tk::Rect m_newTextArea;

    // Copied from the skin section.
    bool m_sectionFound { false };
    SkinFont m_sectionFont;
    tk::Color m_activeFontColor { 0 };
    tk::Color m_frameFontColor { 0 };
    tk::Color m_unenabledFontColor { 0 };
    tk::Rect m_skinRect;
    tk::Rect m_activeSkinRect;
    tk::Rect m_checkImageArea;
    tk::Rect m_textArea;
    tk::Rect m_checkImageRect;
    tk::Rect m_uncheckImageRect;
    tk::Rect m_activeCheckImageRect;
    tk::Rect m_activeUncheckImageRect;
    tk::Rect m_unenabledCheckImageRect;
    tk::Rect m_unenabledUncheckImageRect;
    tk::Rect m_grayedCheckImageRect;
    tk::Rect m_activeGrayedCheckImageRect;
    bool m_morphing { false };
    MorphKind m_morphKind { MorphKind::Default };
};

} // namespace skin
