#include "WayHelpers.h"

#include "Input.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/gui/ComboBox.h"

namespace tk::sweep {

Control& raiserControl(Scene& scene)
{
    return scene.raiserAs<Control>();
}

WinControl& raiserWindow(Scene& scene)
{
    return scene.raiserAs<WinControl>();
}

POINT raiserPoint(Scene& scene)
{
    Control& control = raiserControl(scene);
    if (auto* combo = dynamic_cast<ComboBox*>(&control); combo && combo->style() != ComboStyle::DropDownList)
        return screenPoint(control, { control.width() - 6, control.height() / 2 });
    return screenCentre(control);
}

POINT panelSpot(Scene& scene)
{
    return screenPoint(scene.panel(), { 100, scene.panel().height() - 20 });
}

POINT formSpot(Scene& scene)
{
    Form& form = *scene.form();
    return screenPoint(form, { form.clientWidth() - 20, form.clientHeight() - 20 });
}

void settleInput()
{
    tk::test::pumpFor(30);
}

void moveAndSettle(POINT screen)
{
    moveTo(screen);
    settleInput();
}

void focusRaiser(Scene& scene)
{
    raiserWindow(scene).setFocus();
    settleInput();
}

void focusSibling(Scene& scene)
{
    scene.sibling().setFocus();
    settleInput();
}

void alignToForm(Scene& scene)
{
    for (Control* control = &raiserControl(scene); control && control != scene.form(); control = control->parent())
        control->setAlign(Align::Client);
    settleInput();
}

void growForm(Scene& scene)
{
    Form& form = *scene.form();
    form.setBounds(form.left(), form.top(), form.width() + 40, form.height() + 30);
}

std::vector<Way> preparedFirst(std::vector<Way> ways, std::function<void(Scene&)> first)
{
    for (Way& way : ways)
        way.prepare = [first, own = way.prepare](Scene& scene) {
            first(scene);
            if (own)
                own(scene);
        };
    return ways;
}

void activateHost(Scene& scene)
{
    clickAt(captionPoint(scene.host()));
    tk::test::pumpUntil([&] { return GetForegroundWindow() == scene.host().handle(); }, 1000);
    settleInput();
}

} // namespace tk::sweep
