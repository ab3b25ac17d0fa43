#pragma once
// The base of the library's windowed skinned controls. A control names its skin section by
// skinDataName and finds it in the attached skin data store at every paint; without a store
// or section it paints its default look. Every paint renders the whole control into one
// off-screen buffer, kept by the control between paints, and copies it to the screen in one
// step, so nothing flickers and the background is never erased.

#include "skin/controls/SkinLinkedControl.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/ParentBackground.h"
#include "toolkit/gui/CustomControl.h"

namespace skin {

extern template class SkinLinkedControl<tk::CustomControl>;

class SkinControl : public SkinLinkedControl<tk::CustomControl>, public ParentBackgroundReceiver {
public:
    explicit SkinControl(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

protected:
    // The parent's background changed.
    virtual void checkParentBackground() {}

    // Renders the control into the kept buffer (sized to the control) and copies it.
    void paintBuffered(const std::function<void(Bitmap&)>& render) override;
    void wndProc(tk::Message& message) override;
    void wmPaint(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override;

    // An erase message that comes outside painting (from a parent drawing its children into
    // a DC of its own) paints the whole control into the DC it names; within painting, and
    // for controls that do not answer it so, the background is never erased.
    void paintIntoEraseDc(tk::Message& message);

    // True while the control handles WM_PAINT.
    bool m_fromWmPaint { false };

private:
    Bitmap m_buffer;
};

} // namespace skin
