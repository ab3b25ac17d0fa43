/*
 * Holds the steps that bring a case's skinned form into a state or act on it with real input:
 * activation, window states, skins and borders, clicks, keys and quick buttons. They reach the
 * form through its controller and the skin through the case's store, so both must be alive when a
 * step runs. Many steps pump messages or let the input settle before they return, so that the next
 * one starts from a finished state. Points are worked out in window coordinates and turned into
 * screen coordinates just before the pointer goes there.
 */
#include "SweepSteps.h"

#include "skin/data/SkinData.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/border/LayeredBorderWindow.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/objects/QuickButtons.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include "GuiTestSupport.h"
#include "ImageStrips.h"
#include "Input.h"
#include "LayeredFrameTestSkin.h"
#include "ObjectsFrameSkin.h"
#include "ScreenInput.h"
#include "WayHelpers.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace skin::sweep {

void bringHostForward(Scene& scene)
{
    testsupport::bringToFront(scene.host().handle());
}

void clickHost(Scene& scene)
{
    tk::sweep::clickControl(scene.host());
}

void activateForm(Scene& scene)
{
    // Only a top-level window can be the foreground window. For an MDI child this takes the main
    // form's window, and the wait below compares with that same window.
    HWND top = GetAncestor(scene.form()->handle(), GA_ROOT);
    testsupport::bringToFront(top);
    tk::test::pumpUntil([top] { return GetForegroundWindow() == top; }, 1000);
    tk::sweep::settleInput();
}

void showModalForm(Scene& scene, int closeAfter)
{
    auto modal = std::make_unique<tk::Form>();
    modal->setCaption(L"Модальное окно");
    RECT bounds {};
    GetWindowRect(scene.form()->handle(), &bounds);
    modal->setBounds(bounds.left + 40, bounds.top + 40, 200, 120);
    // The closing is scheduled before showModal, which returns only once the form has a modal
    // result. The watch covers a form that is gone when the time comes, and the shared pointer
    // lets the callable be copied.
    Scene::later(closeAfter, [watch = std::make_shared<tk::ComponentWatch<tk::Form>>(modal.get())] {
        if (*watch)
            (*watch)->setModalResult(tk::modal::Cancel);
    });
    modal->showModal();
}

void setSkinnable(Scene& scene, bool skinnable)
{
    controllerOf(scene)->setSkinnableForm(skinnable);
}

void systemFrameActive(Scene& scene)
{
    // The frame is switched first because that makes the window anew and deactivates the form;
    // activated earlier, the form would not stay active.
    setSkinnable(scene, false);
    activateForm(scene);
}

void maximized(Scene& scene)
{
    controllerOf(scene)->setWindowState(FormWindowState::Maximized);
    tk::test::pumpFor(50);
}

void systemMinimized(Scene& scene)
{
    // The default way of minimizing has to be chosen before the state changes, so that the system
    // makes the window iconic, which is what the wait looks for.
    controllerOf(scene)->setMinimizeDefault(true);
    controllerOf(scene)->setWindowState(FormWindowState::Minimized);
    tk::test::pumpUntil([&] { return IsIconic(scene.form()->handle()) != FALSE; }, 2000);
}

void hoverAndClick(POINT screen, int clicks)
{
    // The pointer arrives and its move is handled before the press, so the object under it has
    // seen the hover by then.
    tk::sweep::moveAndSettle(screen);
    tk::sweep::clickAt(screen, clicks);
}

void pointerOffObjects(Scene& scene)
{
    tk::sweep::moveAndSettle(clientCentre(scene));
    const FormController* controller = controllerOf(scene);
    tk::test::pumpUntil([&] { return !controller->objects().activeObject(); }, 1000);
}

std::function<void(Scene&)> clickObject(const char* idName, int clicks)
{
    // The centre is computed when the step runs, not when the way is listed, so it follows the
    // form's current place. Only the pointer to the name is kept, so the name must outlive the
    // step, as a string literal does.
    return [idName, clicks](Scene& s) { hoverAndClick(objectCentre(s, idName), clicks); };
}

void reloadStore(Scene& scene)
{
    // The same store object is loaded again, so the controller and a raiser stay linked to it.
    test::loadObjectsFrameSkin(*storeOf(scene), test::Telling::Forms);
}

void loadFullBorderSkin(Scene& scene)
{
    test::layerskin::loadLayeredFrameTestSkin(*storeOf(scene), true, test::Telling::Forms);
}

void fullLayeredBorder(Scene& scene)
{
    loadFullBorderSkin(scene);
    const FormController* controller = controllerOf(scene);
    // The border's windows are needed by the steps that follow, so this waits until the border is
    // visible.
    tk::test::pumpUntil([controller] { return controller->layeredBorder().visible(); }, 1000);
}

void layeredBordersOff(Scene& scene)
{
    // The skin with the full border is loaded while borders are allowed, then they are switched
    // off. Switching them on again is then enough to bring the border back.
    fullLayeredBorder(scene);
    storeOf(scene)->setShowLayeredBorders(false);
}

void clickBorderCaption(Scene& scene)
{
    RECT top {};
    GetWindowRect(controllerOf(scene)->layeredBorder().window(LayeredBorderSide::Top)->handle(), &top);
    hoverAndClick({ (top.left + top.right) / 2, (top.top + top.bottom) / 2 });
}

void pressKey(WORD key, std::initializer_list<WORD> modifiers)
{
    testsupport::pressKey(key, modifiers);
    tk::sweep::settleInput();
}

void releaseButton(Scene&)
{
    testsupport::leftButton(false);
    tk::sweep::settleInput();
}

QuickButtonItem& addQuickButton(Scene& scene)
{
    FormController& controller = *controllerOf(scene);
    // The image list is made for the first button only; later ones share it, each showing image 0.
    if (!controller.quickImageList())
        controller.setQuickImageList(tk::test::blueImageList(scene.form()));
    QuickButtonItem& button = *controller.quickButtons().addItem();
    button.setImageIndex(0);
    // The new button gets its place as the frame's objects are arranged, which quickButtonCentre
    // relies on.
    controller.objects().arrangeSkin();
    tk::test::pumpFor(30);
    return button;
}

POINT quickButtonCentre(const Scene& scene, int index)
{
    // The rectangle is in window coordinates: 40 to 60 across and 4 to 20 down has its middle at
    // 50, 12, which is 150, 212 on the screen for a window at 100, 200.
    const tk::Rect& rect = controllerOf(scene)->quickButtons().at(index)->itemRect;
    return screenOfFrame(scene, { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 });
}

void pointerOnPlayedButtonAnimation(Scene& scene)
{
    loadLivelyObjectsSkin(scene);
    tk::sweep::moveAndSettle(objectCentre(scene, "lamp"));
    const FrameObjectHost& objects = controllerOf(scene)->objects();
    tk::test::pumpUntil([&] {
        const SkinObject* hot = objects.activeObject();
        // The object stays the active one while it is no longer hot, which tells this state from a
        // pointer that has not arrived or has left.
        return hot && hot->idName() == "lamp" && !hot->isHot();
    }, 1000);
}

POINT captionAwayFromQuickButtons(const Scene& scene)
{
    const FrameObjectHost& objects = controllerOf(scene)->objects();
    const auto& list = objects.list();
    const tk::Rect caption = list[static_cast<size_t>(objects.objectIndex("caption"))]->rect();
    const int y = (caption.top + caption.bottom) / 2;
    // The points of the caption's middle row where the caption is the first object hit; the
    // middle one of them.
    std::vector<tk::Point> room;
    for (int x = caption.left; x < caption.right; ++x) {
        const tk::Point point { x, y };
        // The first visible object in list order that contains the point counts as hit, so an
        // object listed before the caption hides it there.
        const auto hit = std::find_if(list.begin(), list.end(),
            [&](const auto& object) { return object->isVisible() && object->rect().contains(point); });
        if (objects.inCaptionArea(point) && hit != list.end() && (*hit)->idName() == "caption")
            room.push_back(point);
    }
    if (room.empty())
        throw std::runtime_error("the sweep's caption has no room beside its quick buttons");
    // The middle is taken from the collected points, not from the caption's width. If the caption
    // runs from 0 to 100 and buttons cover 40 to 59, 80 points remain and entry 40 is x = 60,
    // while the plain middle, 50, would lie on a button.
    return screenOfFrame(scene, room[room.size() / 2]);
}

} // namespace skin::sweep
