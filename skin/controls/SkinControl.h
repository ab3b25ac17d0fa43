#pragma once
// The base of the library's windowed skinned controls. A control names its skin section by
// skinDataName and finds it in the attached skin data store at every paint; without a store
// or section it paints its default look. Every paint renders the whole control into one
// off-screen buffer, kept by the control between paints, and copies it to the screen in one
// step, so nothing flickers and the background is never erased.

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/ParentBackground.h"
#include "toolkit/base/Event.h"
#include "toolkit/gui/CustomControl.h"

#include <string>

namespace skin {

class SkinData;

class SkinControl : public tk::CustomControl, public ParentBackgroundReceiver {
public:
    explicit SkinControl(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SkinData* skinData() const { return m_skinData; }
    // Attaching a store that holds a skin re-reads the section and repaints; nil only
    // detaches (the next paint shows the default look).
    virtual void setSkinData(SkinData* skinData);
    const std::string& skinDataName() const { return m_skinDataName; }
    // Takes effect at the next section lookup (the next paint or skin change).
    virtual void setSkinDataName(const std::string& name) { m_skinDataName = name; }
    const std::wstring& hintTitle() const { return m_hintTitle; }
    void setHintTitle(const std::wstring& title) { m_hintTitle = title; }
    int hintImageIndex() const { return m_hintImageIndex; }
    void setHintImageIndex(int index) { m_hintImageIndex = index; }

    // The section's index in the store's control list, -1 for the default look.
    int sectionIndex() const { return m_index; }

    // The steps of a skin change, in this order.
    virtual void beforeChangeSkinData();
    virtual void changeSkinData();
    virtual void afterChangeSkinData() {}

    tk::NotifyEvent onMouseEnter;
    tk::NotifyEvent onMouseLeave;

protected:
    // Looks the section up again.
    virtual void getSkinData();
    virtual void paintDefault(Bitmap&) {}
    virtual void paintSkinned(Bitmap&) {}
    // The parent's background changed.
    virtual void checkParentBackground() {}

    void paint() override;
    // Renders the control into the kept buffer (sized to the control) and copies it.
    void paintBuffered(const std::function<void(Bitmap&)>& render);
    void notification(tk::Component* component, tk::Operation operation) override;
    void wndProc(tk::Message& message) override;
    void wmPaint(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;

    // True while the control handles WM_PAINT.
    bool m_fromWmPaint { false };
    int m_index { -1 };

private:
    SkinData* m_skinData { nullptr };
    std::string m_skinDataName;
    std::wstring m_hintTitle;
    int m_hintImageIndex { 0 };
    Bitmap m_buffer;
};

} // namespace skin
