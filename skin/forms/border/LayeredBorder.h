#pragma once
// The layered border of a skinned form: the skin's layer frame (a shadow or glow, or with a
// full-border skin the whole frame with its caption and caption buttons) stretched to the
// form's size and shown in four layered top-level windows above, below, left and right of
// the form. It follows the form when it moves and resizes, switches between the active and
// the inactive picture and opacity, fades in, and lets the compositor blur what lies behind
// it where the system composes the desktop.
//
// The form controller owns one and drives it; without a skin, or with a skin whose layer
// frame has no picture, it does nothing. With a full border the top window also carries the
// controller's objects and tracks which one the mouse is over; the windows themselves turn
// the mouse into sizing and moving of the form (LayeredBorderWindow).

#include "skin/forms/border/LayeredBorderGeometry.h"
#include "skin/forms/border/LayeredBorderImages.h"

#include <array>
#include <memory>

#include <windows.h>

namespace tk {
struct Message;
class Form;
class Timer;
} // namespace tk

namespace skin {

class FormController;
class LayeredBorderWindow;
class RetiredWindows;
class CaptionObject;
class SkinObject;
class SkinData;
struct LayerFrameData;

class LayeredBorder {
public:
    // How often the mouse is watched leaving the top window of a full border.
    static constexpr int MouseWatchInterval = 500;
    // The fade-in raises the opacity by a fifteenth of its target whenever more than this
    // many milliseconds have passed.
    static constexpr unsigned FadeStepInterval = 5;

    explicit LayeredBorder(FormController& controller);
    ~LayeredBorder();
    LayeredBorder(const LayeredBorder&) = delete;
    LayeredBorder& operator=(const LayeredBorder&) = delete;

    // Takes the skin's layer frame for the form; no skin, an empty one or a frame without a
    // picture leaves the border without a frame. Reads the composition facts once.
    void initFrame(SkinData* skin, tk::Form* form);
    // The skin's layer frame, or null: the border does nothing.
    const LayerFrameData* frame() const { return m_frame; }
    bool hasFrame() const { return m_frame != nullptr; }
    bool fullBorder() const;
    const LayeredBorderMetrics& metrics() const { return m_metrics; }

    // Shows the frame at a frame rectangle (screen), freeing the windows of an earlier show;
    // re-places it; repaints it in place.
    void show(const tk::Rect& frameRect);
    void setBounds(const tk::Rect& frameRect);
    void update();
    // The four parts of a frame of that size composited over a picture at frameRect.
    void draw(Bitmap& target, const tk::Rect& frameRect);

    // The same with the frame rectangle taken from the form, or with the form's position
    // and/or size given.
    void showWithForm();
    void showWithFormAnimation();
    void updateBorder();
    void setBoundsWithForm();
    void setBoundsWithForm(int formWidth, int formHeight);
    void setBoundsWithForm(const tk::Rect& formBounds);
    void moveWithForm();
    void moveWithForm(int formLeft, int formTop);
    // The frame rectangle (screen) for the form at `formBounds`, or at its own bounds.
    tk::Rect frameRectFor(const tk::Rect& formBounds) const;
    tk::Rect frameRectWithForm() const;

    void hide();
    bool visible() const { return m_visible; }

    // Applies the current opacity to the shown windows; then shows them at their places.
    void setAlphaBlend();
    void setAlphaBlend2();
    // The form's own opacity (0..255) scales the frame's; update applies it at once.
    void checkFormAlpha(int formAlpha, bool update);
    int alphaBlendValue() const { return m_alpha.active; }
    int inactiveAlphaBlendValue() const { return m_alpha.inactive; }

    bool active() const { return m_active; }
    void setActive(bool active, bool update);

    // A full border of a rolled-up form, or of a form minimized the skinned way that is not
    // the main form: the frame is the roll-up height high.
    bool collapsed() const;
    // The composition facts read by initFrame: blur behind the frame is possible.
    bool aeroEnabled() const { return m_aeroEnabled; }

    // The object of the controller's list under a point of the top image (-1, -1: none), as a
    // full border tracks it; the index of the hot object and of the one holding the mouse.
    // The objects that the pointer leaves and enters hear of it: answers whether they are still
    // there, as their handlers may take them away with the skin, or delete the controller with
    // this border.
    bool testActiveObject(int x, int y);
    int activeObject() const { return m_activeObject; }
    void setActiveObject(int index) { m_activeObject = index; }
    int mouseCaptureObject() const { return m_mouseCaptureObject; }
    void setMouseCaptureObject(int index) { m_mouseCaptureObject = index; }
    void startMouseWatch();
    void stopMouseWatch();

    // Expires when the border is destroyed: a loop that processes messages checks it after.
    std::weak_ptr<bool> aliveToken() const { return m_alive; }

    FormController& controller() const { return m_controller; }
    tk::Form* form() const { return m_form; }
    // The window of a side while shown, else null.
    LayeredBorderWindow* window(LayeredBorderSide side) const;
    const LayeredBorderImages& images() const { return m_images; }
    // The frame rectangle last shown.
    const tk::Rect& shownRect() const { return m_shownRect; }

    // Follows the form's messages while shown: its moves and sizes, its activity, its hiding.
    // Observes only: the message goes on to the controller's other parts, unless the handlers
    // the frame's objects ran as they painted deleted the controller (answers true then).
    bool followForm(tk::Message& message);

    // The border drives the form's size (a border window's drag): objects are not tracked.
    bool drivesSize() const { return m_drivesSize; }
    void setDrivesSize(bool drives) { m_drivesSize = drives; }
    // The hot object when it is the caption, else null.
    CaptionObject* activeCaption() const;

private:
    const Bitmap* sourcePicture() const;
    // Answers whether the border goes on as it was: a full border's objects paint, and their
    // handlers may delete the controller with this border, or the skin with the frame.
    [[nodiscard]] bool makeImages(int width, int height);
    // Full border: the controller's objects placed in the caption of the top image and drawn
    // onto it; `grow` is how much wider the frame is than its picture.
    void drawObjects();
    void arrangeLayeredObjects(int grow);
    void applyPictures();
    void moveWindowsTo(const tk::Rect& frameRect);
    void placeWindows(const tk::Rect& frameRect, UINT flags);
    // Brings the shown windows to the front (of the stay-on-top windows for a stay-on-top form).
    void raiseWindows();
    void resetButtons();
    bool tracksObjects() const;
    void watchMouse();
    // Tells the object that the pointer left it or came onto it, and hides or shows its hint:
    // answers whether the object's handler left it there.
    bool tellPointer(SkinObject& object, bool entering);
    // Lets the windows go; one whose handler is running is deleted once the handler ends.
    void releaseWindows();
    void createBlurMaskRegions();
    void updateBlurRegions();
    void releaseRegions();

    FormController& m_controller;
    tk::Form* m_form = nullptr;
    SkinData* m_skin = nullptr;
    const LayerFrameData* m_frame = nullptr;
    LayeredBorderMetrics m_metrics;
    LayeredBorderAlpha m_alpha;
    bool m_aeroEnabled = false;
    bool m_visible = false;
    bool m_active = true;
    bool m_drivesSize = false;
    tk::Rect m_shownRect;
    LayeredBorderImages m_images;
    std::array<std::unique_ptr<LayeredBorderWindow>, 4> m_windows;
    std::shared_ptr<RetiredWindows> m_retired;
    std::unique_ptr<tk::Timer> m_mouseTimer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_oldActiveObject = -1;
    int m_activeObject = -1;
    int m_mouseCaptureObject = -1;
    // The blur mask's four corners, and the four windows' blur regions at the current size.
    std::array<HRGN, 4> m_maskRegions {};
    std::array<HRGN, 4> m_windowRegions {};
};

} // namespace skin
