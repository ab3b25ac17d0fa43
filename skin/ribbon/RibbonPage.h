#pragma once
// A ribbon tab's page: the container the application places its controls on, scrolling them
// horizontally with buttons at its left and right edges when they reach beyond it
// (ScrollingPage). Placed by its ribbon in the ribbon's page area.

#include "skin/ribbon/ScrollingPage.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

class Ribbon;

class RibbonPage : public ScrollingPage {
public:
    explicit RibbonPage(tk::Component* owner = nullptr);
    ~RibbonPage() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Ribbon* ribbon() const { return m_ribbon.get(); }
    void setRibbon(Ribbon* ribbon);

    // With a parent and a ribbon the page takes the ribbon's page area whatever is asked.
    void setBounds(int left, int top, int width, int height) override;

protected:
    const SkinData* scrollButtonSkin() const override;
    bool backgroundStretched() const override;
    void wmEraseBackground(tk::Message& message) override;
    // The caption is the tab's text.
    void cmTextChanged(tk::Message& message) override;

private:
    tk::ComponentWatch<Ribbon> m_ribbon;
};

} // namespace skin
