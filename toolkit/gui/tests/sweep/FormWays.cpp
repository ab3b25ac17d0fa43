// A form as the raiser: how it goes into a scene, and how its own events and those of its
// window come: shown, shown modal, activated and deactivated by clicks, closed by its close
// button, Alt+F4, a program or its modal result, given a new window, painted, sized, and the
// keys and short cuts pressed in it, and deactivated and activated again by a modal form that
// a program shows over it.

#include "Input.h"
#include "ToolkitWays.h"
#include "WayHelpers.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <memory>

namespace tk::sweep {

namespace {

Form& raiserForm(Scene& scene)
{
    return scene.raiserAs<Form>();
}

void hideForm(Scene& scene)
{
    raiserForm(scene).hide();
    settleInput();
}

// Ends the form's modal loop a while after it began, unless the form went meanwhile.
void endModalLater(Scene& scene, int milliseconds, int result)
{
    auto form = std::make_shared<ComponentWatch<Form>>(&raiserForm(scene));
    Scene::later(milliseconds, [form, result] {
        if (*form)
            (*form)->setModalResult(result);
    });
}

void showModal(Scene& scene)
{
    endModalLater(scene, 400, modal::Cancel);
    raiserForm(scene).showModal();
}

// Shows the form modal and sets its modal result while its loop runs: the form closes.
void closeByModalResult(Scene& scene)
{
    endModalLater(scene, 60, modal::Ok);
    raiserForm(scene).showModal();
}

// Shows the form modal and clicks its close button while its loop runs.
void closeModalByButton(Scene& scene)
{
    auto form = std::make_shared<ComponentWatch<Form>>(&raiserForm(scene));
    Scene::later(60, [form] {
        if (*form)
            clickAt(frameButtonPoint(**form, HTCLOSE));
    });
    showModal(scene);
}

// Shows the form modal and presses Alt+F4 while its loop runs.
void closeModalByAltF4(Scene& scene)
{
    Scene::later(60, [] { testsupport::pressKey(VK_F4, { VK_MENU }); });
    showModal(scene);
}

// Opens the form's system menu by Alt+Space and chooses Close in it.
void closeBySystemMenu(Scene&)
{
    Scene::later(150, [] { testsupport::pressKey('C'); });
    endMenuLater(1500);
    testsupport::pressKey(VK_SPACE, { VK_MENU });
}

void clickCloseButton(Scene& scene)
{
    clickAt(frameButtonPoint(raiserForm(scene), HTCLOSE));
}

void pressAltF4(Scene&)
{
    testsupport::pressKey(VK_F4, { VK_MENU });
}

void clickCaption(Scene& scene)
{
    clickAt(captionPoint(raiserForm(scene)));
}

void focusForm(Scene& scene)
{
    raiserForm(scene).setFocus();
    settleInput();
}

void previewKeys(Scene& scene)
{
    raiserForm(scene).setKeyPreview(true);
    focusSibling(scene);
}

void pressLetter(Scene&)
{
    testsupport::pressKey('K');
}

void newWindow(Scene& scene)
{
    raiserForm(scene).setBorderStyle(BorderStyle::Single);
}

void loadLayout(Scene& scene)
{
    MemoryStream stream(std::string_view("object SweptLayout: TForm\nend\n"));
    stream.setName("swept layout");
    raiserForm(scene).loadLayout(stream);
}

// A stored layout gives the form its client size as it is read, which runs OnResize there: the
// load fails when the handler deleted the form, and only then.
void loadSizedLayout(Scene& scene)
{
    MemoryStream stream(std::string_view("object SweptLayout: TForm\n  ClientWidth = 333\nend\n"));
    stream.setName("swept layout");
    const ComponentWatch<Form> alive(&raiserForm(scene));
    try {
        alive->loadLayout(stream);
    } catch (const ReadError& error) {
        EXPECT_FALSE(alive) << error.what();
    }
}

// A program takes a picture of the form.
void paintFormIntoBitmap(Scene& scene)
{
    paintIntoBitmap(raiserForm(scene));
}

// Makes the form owned by a component of its own, the target Owner.
void giveOwner(Scene& scene)
{
    auto* owner = new Component;
    owner->insertComponent(&raiserForm(scene));
    scene.addTarget("Owner", owner);
}

void placeForm(Scene& scene, const ClassInfo& info)
{
    auto* form = dynamic_cast<Form*>(info.create(nullptr));
    scene.adoptForm(form);
    scene.setRaiser(form, nullptr);
}

} // namespace

void addFormWays(Sweep& sweep)
{
    sweep.addPlacement("TForm", placeForm);

    const Way clickSpot { "Click", [](Scene& scene) { clickAt(formSpot(scene)); } };
    const Way moveOver { "MoveOver", [](Scene& scene) { moveTo(formSpot(scene)); },
        [](Scene& scene) { moveAndSettle(panelSpot(scene)); } };
    sweep.addWays("TForm", "OnClick", { clickSpot });
    sweep.addWays("TForm", "OnDblClick", { { "DoubleClick", [](Scene& scene) { clickAt(formSpot(scene), 2); } } });
    sweep.addWays("TForm", "OnMouseDown", {
        { "Press", [](Scene& scene) { pressAt(formSpot(scene)); }, [](Scene& scene) { moveAndSettle(panelSpot(scene)); },
            [](Scene&) { testsupport::leftButton(false); } },
    });
    sweep.addWays("TForm", "OnMouseUp", { clickSpot });
    sweep.addWays("TForm", "OnMouseMove", { moveOver });
    sweep.addWays("TForm", "OnMouseEnter", { moveOver });
    sweep.addWays("TForm", "OnMouseLeave", {
        { "MoveAway", [](Scene& scene) { moveTo(panelSpot(scene)); }, [](Scene& scene) { moveAndSettle(formSpot(scene)); } },
        { "MoveToAnotherWindow", [](Scene& scene) { moveTo(screenCentre(scene.host())); },
            [](Scene& scene) { moveAndSettle(formSpot(scene)); } },
        // Off every window of the program: no control of it takes the mouse, so the form hears
        // of the pointer leaving from its own window's leave message.
        inSuite({ "MoveOffProgram", [](Scene&) { moveTo(offProgramSpot()); },
            [](Scene& scene) { moveAndSettle(formSpot(scene)); } }),
    });
    sweep.addWays("TForm", "OnMouseWheel", {
        { "Wheel", [](Scene&) { testsupport::turnWheel(-WHEEL_DELTA); },
            [](Scene& scene) { focusSibling(scene); moveAndSettle(formSpot(scene)); } },
        // Over a control of the form, which the wheel reaches first: the form's handler runs
        // as the control passes the wheel up, and may delete that control.
        withTargets({ "WheelOverChild", [](Scene&) { testsupport::turnWheel(-WHEEL_DELTA); },
                        [](Scene& scene) { focusSibling(scene); moveAndSettle(screenCentre(scene.sibling())); } },
            siblingTarget("Sibling")),
    });
    sweep.addWays("TForm", "OnResize", {
        { "SetBounds", growForm },
        { "CaptionDoubleClick", [](Scene& scene) { clickAt(captionPoint(raiserForm(scene)), 2); } },
        { "Maximize", [](Scene& scene) { raiserForm(scene).setWindowState(WindowState::Maximized); } },
        inSuite({ "LoadLayout", loadSizedLayout }),
    });
    sweep.addWays("TForm", "OnEnter", {
        { "Activation", clickCaption, activateHost },
        { "SetFocus", [](Scene& scene) { raiserForm(scene).setFocus(); }, focusSibling },
    });
    sweep.addWays("TForm", "OnExit", {
        { "ClickAnother", [](Scene& scene) { clickControl(scene.sibling()); },
            [](Scene& scene) { scene.sibling(); focusForm(scene); } },
        { "Deactivation", activateHost, focusForm },
    });
    const Way preview { "Preview", pressLetter, previewKeys };
    const Way formFocused { "FormFocused", pressLetter, focusForm };
    for (const char* event : { "OnKeyDown", "OnKeyUp", "OnKeyPress" })
        sweep.addWays("TForm", event, { preview, formFocused });

    sweep.addWays("TForm", "OnCreate", { { "LoadLayout", loadLayout } });
    const auto freeOnClose = [](Scene& scene) {
        raiserForm(scene).onClose = [](Persistent*, CloseAction& action) { action = CloseAction::Free; };
    };
    // A form another component owns: its OnDestroy may delete the owner, whose deletion
    // reaches the form again.
    sweep.addWays("TForm", "OnDestroy", {
        withTargets({ "Delete", [](Scene& scene) { delete &raiserForm(scene); } }, giveOwner),
        { "CloseToFree", clickCloseButton, freeOnClose },
        { "Release", [](Scene& scene) { raiserForm(scene).release(); } },
    });
    sweep.addWays("TForm", "OnShow", {
        { "Show", [](Scene& scene) { raiserForm(scene).show(); }, hideForm },
        { "ShowModal", showModal, hideForm },
    });
    sweep.addWays("TForm", "OnHide", {
        { "Hide", hideForm },
        { "CloseButton", clickCloseButton },
        { "ModalResult", closeByModalResult, hideForm },
        { "AltF4", pressAltF4 },
    });
    sweep.addWays("TForm", "OnActivate", {
        { "ClickCaption", clickCaption, activateHost },
        { "Show", [](Scene& scene) { raiserForm(scene).show(); }, hideForm },
        { "ShowModal", showModal, hideForm },
        { "ClickControl", [](Scene& scene) { clickControl(scene.sibling()); },
            [](Scene& scene) { scene.sibling(); activateHost(scene); } },
        { "ModalFormCloses", showOtherFormModal },
    });
    sweep.addWays("TForm", "OnDeactivate", {
        { "ClickAnother", activateHost },
        { "Hide", hideForm },
        { "NewWindow", newWindow },
        { "NewWindowForIcons", [](Scene& scene) { raiserForm(scene).setBorderIcons({ BorderIcon::SystemMenu }); } },
        { "CloseButton", clickCloseButton },
        { "ModalFormOpens", showOtherFormModal },
        // A program puts the active form into another as a child: its window is active no more.
        // A form left is taken out again, to be seen whole.
        { "Embedded", [](Scene& scene) { raiserForm(scene).setParent(&scene.host()); }, {},
            [](Scene& scene) {
                if (Form* form = scene.form())
                    form->setParent(nullptr);
            } },
    });
    const std::vector<Way> closing {
        { "CloseButton", clickCloseButton },
        { "AltF4", pressAltF4 },
        { "Close", [](Scene& scene) { raiserForm(scene).close(); } },
        { "ModalResult", closeByModalResult, hideForm },
        { "ModalCloseButton", closeModalByButton, hideForm },
        { "ModalAltF4", closeModalByAltF4, hideForm },
    };
    sweep.addWays("TForm", "OnClose", closing);
    sweep.addWays("TForm", "OnCloseQuery", closing);
    // Enter, Esc and Tab the form takes as dialog keys once its OnShortCut has passed them by,
    // from the focused control, which the handler may delete.
    sweep.addWays("TForm", "OnShortCut", {
        withTargets({ "Enter", [](Scene&) { testsupport::pressKey(VK_RETURN); }, focusSibling }, siblingTarget("Focused")),
        { "CtrlKey", [](Scene&) { testsupport::pressKey('K', { VK_CONTROL }); }, focusSibling },
        { "AltKey", [](Scene&) { testsupport::pressKey('K', { VK_MENU }); }, focusSibling },
        { "F10", [](Scene&) { testsupport::pressKey(VK_F10); }, focusSibling },
    });
    sweep.addWays("TForm", "OnPaint", {
        { "Invalidate", [](Scene& scene) { raiserForm(scene).invalidate(); } },
        { "PaintTo", paintFormIntoBitmap },
        withFailingHandler({ "PaintTo", paintFormIntoBitmap }),
        { "Show", [](Scene& scene) { raiserForm(scene).show(); }, hideForm },
        // Painted as the modal loop handles its messages.
        { "ShowModal", showModal, hideForm },
        { "Restore", [](Scene& scene) { raiserForm(scene).setWindowState(WindowState::Normal); },
            [](Scene& scene) { raiserForm(scene).setWindowState(WindowState::Minimized); settleInput(); } },
    });
}

void addSystemFrameWays(Sweep& sweep)
{
    for (const char* event : { "OnClose", "OnCloseQuery" })
        sweep.addWays("TForm", event, { { "SystemMenu", closeBySystemMenu } });
}

} // namespace tk::sweep
