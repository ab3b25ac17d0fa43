#pragma once
// The page of an application-menu item: a container for the application's controls, placed
// by its menu right of the item column, scrolling them vertically with buttons at its top and
// bottom edges when they reach below it (ScrollingPage; off until the application turns
// scrolling on). It takes the menu's page rectangle, narrower when it asks for a default width
// of its own, and never less than 100 pixels either way. While the menu hides it its scroll
// state stays frozen.

#include "skin/ribbon/ScrollingPage.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

class AppMenu;

class AppMenuPage : public ScrollingPage {
public:
    static constexpr int minExtent = 100;

    explicit AppMenuPage(tk::Component* owner = nullptr);
    ~AppMenuPage() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    AppMenu* appMenu() const { return m_appMenu.get(); }
    void setAppMenu(AppMenu* menu);

    // 0 takes the menu's page width; a width within it is kept.
    int defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(int width);
    // The control that takes the focus when the page is entered from the menu; forgotten
    // when it goes.
    tk::WinControl* firstActiveControl() const { return m_firstActiveControl.get(); }
    void setFirstActiveControl(tk::WinControl* control);

    // Set while the menu keeps the page hidden.
    bool stopScroll() const { return m_stopScroll; }
    void setStopScroll(bool stop) { m_stopScroll = stop; }
    // With a parent and a menu the page takes the menu's page rectangle.
    void setBounds(int left, int top, int width, int height) override;

protected:
    bool scrollStateFrozen() const override { return m_stopScroll; }
    // Without a menu the buttons have no place.
    bool placesButtons() const override { return bool(m_appMenu); }
    const SkinData* scrollButtonSkin() const override;
    void wmEraseBackground(tk::Message& message) override;

private:
    tk::ComponentWatch<AppMenu> m_appMenu;
    int m_defaultWidth { 0 };
    tk::ComponentWatch<tk::WinControl> m_firstActiveControl;
    bool m_stopScroll { true };
};

} // namespace skin
