#pragma once
// The application button at the left end of a ribbon: with the ribbon's application menu it
// opens that menu (a left press while the menu shows hides it again); without one it drops
// down its popup menu like any menu button. Down arrow, Space and Return open the menu; Left,
// Right and Up hand the keyboard to the ribbon.

#include "skin/controls/SkinMenuButton.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

class Ribbon;

class AppButton : public SkinMenuButton {
public:
    explicit AppButton(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Ribbon* ribbon() const { return m_ribbon.get(); }
    void setRibbon(Ribbon* ribbon);

protected:
    bool canMenuTrack(int x, int y) override;
    void trackMenu() override;
    void wndProc(tk::Message& message) override;
    void wmGetDlgCode(tk::Message& message) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void keyDown(WORD& key, tk::ShiftState shift) override;

private:
    // The ribbon's application menu, null without a ribbon or menu.
    bool hasAppMenu() const;

    tk::ComponentWatch<Ribbon> m_ribbon;
};

} // namespace skin
