#pragma once
// The skinnable track bar: an integer Value between MinValue and MaxValue shown as a thumb
// on a ruler with ticks. The user drags the thumb, holds the mouse on the ruler (a jump of
// Increment at once and then on every tick of a 400 ms timer while the thumb has not passed
// the mouse), or uses Home, End and the arrow keys. onChange fires whenever Value takes a new
// value; onChanged at the end of every user action, changed or not.
//
// Its default look comes from four bitmaps (thumb and ruler, horizontal and vertical), the
// program's resources unless the user supplied others; a thumb image list or a skin section
// take precedence. Every paint goes through the control's one kept buffer.

#include "skin/controls/SkinControl.h"
#include "skin/controls/SliderGeometry.h"
#include "skin/controls/SliderImages.h"
#include "toolkit/base/FlagSet.h"
#include "toolkit/graphics/Bitmap.h"

#include <array>
#include <memory>

namespace tk {
class ImageListComponent;
}

namespace skin {

enum class SliderOption { ShowFocus, ShowPoints, Smooth, RulerOpaque, ThumbOpaque };
using SliderOptions = tk::FlagSet<SliderOption>;

class SkinSlider : public SkinControl {
public:
    explicit SkinSlider(tk::Component* owner = nullptr);
    ~SkinSlider() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int value() const { return m_value; }
    // Clamped to the range; fires onChange when the value changes.
    void setValue(int value);
    int minValue() const { return m_range.minValue; }
    void setMinValue(int value);
    int maxValue() const { return m_range.maxValue; }
    void setMaxValue(int value);
    // Ignored unless maxValue > minValue, except while a form is read.
    void setValueRange(int minValue, int maxValue);
    int increment() const { return m_range.increment; }
    // Ignored when not above 0.
    void setIncrement(int increment);
    int edgeSize() const { return m_edgeSize; }
    // Ignored unless twice the size is less than the length of the default ruler image.
    void setEdgeSize(int edgeSize);
    int numThumbStates() const { return m_numThumbStates; }
    void setNumThumbStates(int states);
    SliderOrientation orientation() const { return m_orientation; }
    void setOrientation(SliderOrientation orientation);
    SliderOptions options() const { return m_options; }
    void setOptions(SliderOptions options);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    bool useSkinThumb() const { return m_useSkinThumb; }
    void setUseSkinThumb(bool use) { m_useSkinThumb = use; }
    tk::ImageListComponent* thumbImageList() const { return m_thumbImageList; }
    void setThumbImageList(tk::ImageListComponent* list);
    int thumbImageIndex() const { return m_thumbImageIndex; }
    void setThumbImageIndex(int index) { m_thumbImageIndex = index; }
    int thumbActiveImageIndex() const { return m_thumbActiveImageIndex; }
    void setThumbActiveImageIndex(int index) { m_thumbActiveImageIndex = index; }

    const tk::Bitmap& image(SliderImage which) const { return *m_images[static_cast<size_t>(which)]; }
    // A copy of bitmap becomes the image; null restores the program's default image.
    void setImage(SliderImage which, const tk::Bitmap* bitmap);
    SliderImageFlags userImages() const { return m_userImages; }

    // The layout in client coordinates.
    tk::Rect thumbRect() const { return m_thumbRect; }
    tk::Point rulerOrigin() const { return m_rulerOrigin; }
    const tk::Bitmap& ruler() const { return m_ruler; }
    int rulerLength() const;
    // Whether the ruler's jump timer runs (a held mouse on the ruler).
    bool tracking() const { return m_tracking; }

    void changeSkinData() override { adjustElements(); }

    // Draws the standard ticks with another step and heights (for onDrawPoints handlers).
    void defaultDrawPoints(int step, int pointsHeight, int extremePointsHeight);

    tk::NotifyEvent onChange;
    tk::NotifyEvent onChanged;
    tk::NotifyEvent onDrawPoints;

protected:
    virtual bool canModify() const { return true; }
    virtual tk::Rect sliderRect() const { return { 0, 0, width(), height() }; }
    // The value shown when the control paints a copy of itself.
    virtual int paintValue() const { return m_value; }
    virtual void rebuildElements() { adjustElements(); }
    virtual void rangeChanged() {}
    virtual void thumbMouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    virtual void thumbMouseMove(tk::ShiftState shift, int x, int y);
    virtual void thumbMouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    virtual void change() { onChange(this); }
    virtual void changed() { onChanged(this); }

    void loaded() override;
    void notification(tk::Component* component, tk::Operation operation) override;
    void defineProperties(tk::Filer& filer) override;
    void paint() override;
    void getSkinData() override;
    void checkParentBackground() override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void keyDown(WORD& key, tk::ShiftState shift) override;
    void wmSize(tk::Message& message) override;
    void wmMove(tk::Message& message) override;
    void wmTimer(tk::Message& message) override;
    void wmGetDlgCode(tk::Message& message) override;
    void cmEnabledChanged(tk::Message& message) override;
    void cmFocusChanged(tk::Message& message) override;

private:
    void adjustElements();
    void buildDefaultRuler();
    void buildSkinRuler();
    SliderTrack track() const;
    tk::Size thumbSize() const;
    void moveThumbTo(int offset);
    void invalidateThumb();
    void jumpTo(JumpMode mode);
    void timerTrack();
    void stopTracking();
    void drawPoints(tk::Canvas& canvas, int step, int pointsHeight, int extremePointsHeight);
    void drawThumb(tk::Canvas& canvas, tk::Point at, bool active);
    // The background, ruler, focus frame, ticks and thumb.
    void paintInto(tk::Canvas& target, tk::Point thumbAt, bool paintCopy);
    bool readingForm() const { return hasState(tk::ComponentState::Reading); }
    bool skinned() const { return m_index != -1; }
    bool skinThumb() const { return skinned() && m_useSkinThumb && m_skinPicture; }

    SliderRange m_range;
    int m_value { 0 };
    int m_edgeSize { 2 };
    int m_numThumbStates { 2 };
    SliderOrientation m_orientation { SliderOrientation::Horizontal };
    SliderOptions m_options { SliderOption::ShowFocus, SliderOption::ShowPoints, SliderOption::Smooth };
    bool m_transparent { false };
    bool m_useSkinThumb { true };
    tk::ImageListComponent* m_thumbImageList { nullptr };
    int m_thumbImageIndex { 0 };
    int m_thumbActiveImageIndex { 1 };
    std::array<std::unique_ptr<tk::Bitmap>, sliderImageCount> m_images;
    SliderImageFlags m_userImages { 0 };
    bool m_constructing { true };

    tk::Bitmap m_ruler;
    tk::Point m_rulerOrigin;
    tk::Rect m_thumbRect;
    tk::Rect m_pointsRect;
    bool m_thumbDown { false };
    bool m_focused { false };
    bool m_sliding { false };
    bool m_tracking { false };
    bool m_timerActive { false };
    int m_hit { 0 };
    tk::Point m_mousePos;
    JumpMode m_startJump { JumpMode::None };

    // From the skin section.
    const Bitmap* m_skinPicture { nullptr };
    tk::Rect m_hRulerRect, m_hThumbRect, m_vRulerRect, m_vThumbRect;
    int m_skinEdgeSize { 0 };
    tk::Color m_bgColor { 0 };
    tk::Color m_pointsColor { 0 };
};

} // namespace skin
