#include "WayHelpers.h"

#include "Input.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/PageControl.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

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
    // A page control's window answers the mouse over its tabs only.
    if (auto* pages = dynamic_cast<PageControl*>(&control); pages && pages->pageCount() > 0)
        return tabPoint(*pages, 0);
    return screenCentre(control);
}

POINT tabPoint(PageControl& pages, int index)
{
    RECT tab {};
    TabCtrl_GetItemRect(pages.handle(), index, &tab);
    return screenPoint(pages, { (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2 });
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

POINT offProgramSpot()
{
    return { Scene::formBounds.left / 2, Scene::formBounds.bottom + 160 };
}

void settleInput()
{
    tk::application().processMessages();
}

void moveAndSettle(POINT screen)
{
    moveTo(screen);
    tk::test::pumpUntil([screen] {
        POINT at {};
        GetCursorPos(&at);
        return at.x == screen.x && at.y == screen.y;
    }, 200);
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

Way sizeWindow()
{
    return { "SizeWindow", [](Scene& scene) {
        WinControl& control = raiserWindow(scene);
        MoveWindow(control.handle(), control.left(), control.top(), control.width() + 10, control.height() + 10, TRUE);
    } };
}

Way moveAndSizeWindow()
{
    return { "MoveAndSizeWindow", [](Scene& scene) {
        WinControl& control = raiserWindow(scene);
        MoveWindow(control.handle(), control.left() + 5, control.top() + 5, control.width() + 10, control.height() + 10,
            TRUE);
    } };
}

std::function<void(Scene&)> siblingTarget(const std::string& name)
{
    return [name](Scene& scene) { scene.addTarget(name, &scene.sibling()); };
}

namespace {

// The window a control paints on: its own, or a windowless one's parent's.
HWND paintedWindow(Control& control)
{
    if (auto* windowed = dynamic_cast<WinControl*>(&control))
        return windowed->handle();
    return control.parent() ? control.parent()->handle() : nullptr;
}

// A handler's move of a control, with its window, out of what holds it into a keeper (which owns
// it then), before what held it goes: the control outlives what it left, which a walk over that
// one's children begun before must not reach. Once the case is done, the control is still in the
// keeper, its window in the keeper's, where it was placed as the deletion ended, and has been
// painted since only on its own window (a windowless one on the keeper's), never on what went.
class SiblingKeeping {
public:
    void move(Control& kept, WinControl& keeper)
    {
        kept.owner()->removeComponent(&kept);
        keeper.insertComponent(&kept);
        kept.setParent(&keeper);
        if (auto* windowed = dynamic_cast<WinControl*>(&kept))
            windowed->handleNeeded();
        kept.setWindowProc([paintedElsewhere = m_paintedElsewhere, previous = kept.windowProc(), &kept](Message& message) {
            if (message.msg == WM_PAINT && message.wParam
                && WindowFromDC(reinterpret_cast<HDC>(message.wParam)) != paintedWindow(kept))
                *paintedElsewhere = true;
            previous(message);
        });
    }
    void placed(const Control& kept) { m_placed = kept.boundsRect(); }
    void expectKept(Control& kept, WinControl& keeper) const
    {
        EXPECT_EQ(kept.parent(), &keeper) << "the sibling left its keeper";
        if (auto* windowed = dynamic_cast<WinControl*>(&kept)) {
            EXPECT_EQ(GetParent(windowed->handle()), keeper.handle()) << "the sibling's window left its keeper's";
        }
        const RECT now = kept.boundsRect();
        EXPECT_TRUE(EqualRect(&now, &m_placed)) << "the sibling moved after what held it went";
        EXPECT_FALSE(*m_paintedElsewhere) << "the sibling was painted on what it left";
    }

private:
    RECT m_placed {};
    std::shared_ptr<bool> m_paintedElsewhere { std::make_shared<bool>(false) };
};

// Adds the target `name`: the panel deleted by a handler that first moves the control `make`
// gives (made as the target is added) onto the form.
std::function<void(Scene&)> panelKeepingTarget(std::string name, std::function<Control&(Scene&)> make)
{
    return [name, make](Scene& scene) {
        const auto kept = std::make_shared<ComponentWatch<Control>>(&make(scene));
        // The panel may be a target already (the raiser's parent): a component of its own
        // stands for this deletion.
        auto* standIn = new Component(scene.form());
        const auto keeping = std::make_shared<SiblingKeeping>();
        scene.addTarget(name, standIn, [&scene, standIn, kept, keeping] {
            keeping->move(**kept, *scene.form());
            delete &scene.panel();
            delete standIn;
            keeping->placed(**kept);
        });
        scene.target(name)->checkLeft = [&scene, kept, keeping] {
            if (*kept)
                keeping->expectKept(**kept, *scene.form());
        };
    };
}

} // namespace

std::function<void(Scene&)> panelKeepingSiblingTarget()
{
    return panelKeepingTarget("PanelKeepingSibling", [](Scene& scene) -> Control& { return scene.sibling(); });
}

std::function<void(Scene&)> panelKeepingLabelTarget()
{
    return panelKeepingTarget("PanelKeepingLabel", [](Scene& scene) -> Control& {
        auto* label = tk::test::place<Label>(scene.panel(), 240, 60, 120, 20);
        label->setCaption(L"Kept");
        return *label;
    });
}

std::function<void(Scene&)> formKeepingSiblingTarget()
{
    return [](Scene& scene) {
        const auto kept = std::make_shared<ComponentWatch<WinControl>>(&scene.sibling());
        // A hidden form of the program's, made by the handler: the check puts it away once it
        // has looked.
        const auto keeper = std::make_shared<ComponentWatch<Form>>();
        const auto keeping = std::make_shared<SiblingKeeping>();
        // The form is a target already: a component of its own stands for this deletion.
        auto* standIn = new Component(scene.form());
        scene.addTarget("FormKeepingSibling", standIn, [&scene, kept, keeper, keeping] {
            keeper->reset(new Form(&scene.host()));
            keeping->move(**kept, **keeper);
            delete scene.form();
            keeping->placed(**kept);
        });
        scene.target("FormKeepingSibling")->checkLeft = [kept, keeper, keeping] {
            if (*kept && *keeper)
                keeping->expectKept(**kept, **keeper);
            delete keeper->get();
        };
    };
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

std::vector<Way> without(std::vector<Way> ways, const std::string& name)
{
    std::erase_if(ways, [&](const Way& way) { return way.name == name; });
    return ways;
}

void paintIntoBitmap(WinControl& control)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, control.width(), control.height());
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    control.paintTo(dc, 0, 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

void activateHost(Scene& scene)
{
    clickAt(screenCentre(scene.host()));
    tk::test::pumpUntil([&] { return GetForegroundWindow() == scene.host().handle(); }, 1000);
    settleInput();
}

void showOtherFormModal(Scene&)
{
    const auto dialog = std::make_unique<Form>();
    dialog->setCaption(L"Swept dialog");
    dialog->setBounds(640, 120, 240, 160);
    const auto shown = std::make_shared<ComponentWatch<Form>>(dialog.get());
    Scene::later(150, [shown] {
        if (*shown)
            (*shown)->setModalResult(modal::Cancel);
    });
    dialog->showModal();
    settleInput();
}

} // namespace tk::sweep
