#include "SkinnedScene.h"

#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/data/SkinData.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/border/LayeredBorderWindow.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/dialog/MessageDialog.h"
#include "skin/forms/hints/SkinHint.h"

#include "ObjectsFrameSkin.h"

#include <gtest/gtest.h>

namespace skin::sweep {

namespace {

// The skin data references of a raiser that draws from a store; empty for one that does not.
std::vector<SkinData*> storesOf(tk::Component* raiser)
{
    if (auto* control = dynamic_cast<SkinControl*>(raiser))
        return { control->skinData() };
    if (auto* hint = dynamic_cast<SkinHint*>(raiser))
        return { hint->skinData() };
    if (auto* dialog = dynamic_cast<MessageDialog*>(raiser))
        return { dialog->skinData(), dialog->ctrlSkinData() };
    if (auto* menu = dynamic_cast<SkinImagesMenu*>(raiser))
        return { menu->skinData() };
    return {};
}

} // namespace

void furnishSkinnedForm(Scene& scene)
{
    auto* store = new SkinData();
    store->setName("Store");
    test::loadObjectsFrameSkin(*store);
    auto* controller = new FormController(scene.form());
    controller->setName("Controller");
    controller->setSkinData(store);
    scene.addTarget("Controller", controller);
    scene.addTarget("Store", store);
}

void expectStoreLetGo(Scene& scene)
{
    const tk::sweep::Target* store = scene.target("Store");
    if (!store || store->alive())
        return;
    if (const FormController* controller = controllerOf(scene)) {
        EXPECT_EQ(controller->skinData(), nullptr) << "the controller kept the deleted store";
        EXPECT_FALSE(controller->skinSupport()) << "the controller draws from the deleted store";
    }
    for (const SkinData* kept : storesOf(scene.raiser()))
        EXPECT_EQ(kept, nullptr) << "the raiser kept the deleted store";
}

namespace {

tk::Form& adoptMdiChild(Scene& scene)
{
    auto* child = new tk::Form();
    child->setFormStyle(tk::FormStyle::MdiChild);
    scene.adoptForm(child);
    // Within the main form's client window.
    child->setBounds(10, 10, 240, 150);
    return *child;
}

} // namespace

void placeMdiChildController(Scene& scene, const tk::ClassInfo&)
{
    adoptMdiChild(scene);
    scene.setRaiser(controllerOf(scene), nullptr);
}

void placeMdiChildForm(Scene& scene, const tk::ClassInfo&)
{
    scene.setRaiser(&adoptMdiChild(scene), nullptr);
}

FormController& addMainController(Scene& scene)
{
    tk::Form& host = scene.host();
    // A skinned controller of an earlier case took the main form's buttons of the system again
    // as it applied its skin, and they stay gone after it: the main form takes them back first.
    // The controller then starts from the main form's own window, made anew, whose MDI client
    // window it takes over as the window shows; on a window it keeps, it would never hear of the
    // client window's sizes.
    host.setBorderIcons(tk::defaultBorderIcons);
    auto* main = new FormController(&host);
    main->setName("MainController");
    // The controller takes the main form's buttons of the system: they come back, so that the
    // main form has its window of every other case again once the controller goes.
    host.setBorderIcons(tk::defaultBorderIcons);
    return *main;
}

FormController& addMainControllerTarget(Scene& scene)
{
    FormController& main = addMainController(scene);
    scene.addTarget("MainController", &main);
    return main;
}

FormController& addSkinnedMainController(Scene& scene)
{
    FormController& main = addMainController(scene);
    main.setSkinData(storeOf(scene));
    return main;
}

void addSkinnedMainControllerTarget(Scene& scene)
{
    scene.addTarget("MainController", &addSkinnedMainController(scene));
}

void placeMainControllerOverMdiChild(Scene& scene, const tk::ClassInfo&)
{
    adoptMdiChild(scene);
    scene.setRaiser(&addSkinnedMainController(scene), nullptr);
}

void placeOtherMdiChildController(Scene& scene, const tk::ClassInfo&)
{
    adoptMdiChild(scene);
    FormController& main = addSkinnedMainController(scene);
    auto* other = new tk::Form();
    other->setFormStyle(tk::FormStyle::MdiChild);
    other->setBounds(260, 10, 240, 150);
    auto* controller = new FormController(other);
    controller->setSkinData(storeOf(scene));
    other->show();
    scene.setRaiser(controller, other);
    scene.addTarget("MainController", &main);
}

void placeMdiChildUnderMainController(Scene& scene, const tk::ClassInfo& info)
{
    placeMdiChildController(scene, info);
    addMainControllerTarget(scene);
}

FormController* controllerOf(const Scene& scene)
{
    return FormController::ofForm(scene.form());
}

SkinData* storeOf(const Scene& scene)
{
    if (const tk::sweep::Target* store = scene.target("Store"); store && store->alive())
        return static_cast<SkinData*>(store->watch.get());
    // Before the raiser is placed the store is the controller's.
    const FormController* controller = controllerOf(scene);
    return controller ? controller->skinData() : nullptr;
}

void linkStore(Scene& scene, tk::Component& raiser)
{
    SkinData* store = storeOf(scene);
    if (auto* control = dynamic_cast<SkinControl*>(&raiser))
        control->setSkinData(store);
    else if (auto* hint = dynamic_cast<SkinHint*>(&raiser))
        hint->setSkinData(store);
    else if (auto* dialog = dynamic_cast<MessageDialog*>(&raiser)) {
        dialog->setSkinData(store);
        dialog->setCtrlSkinData(store);
    } else if (auto* menu = dynamic_cast<SkinImagesMenu*>(&raiser))
        menu->setSkinData(store);
}

POINT screenOfFrame(const Scene& scene, tk::Point windowPoint)
{
    RECT window {};
    GetWindowRect(scene.form()->handle(), &window);
    return { window.left + windowPoint.x, window.top + windowPoint.y };
}

namespace {

// The middle of the frame object named idName, in the coordinates of the frame it lies on.
tk::Point objectMiddle(const Scene& scene, const std::string& idName)
{
    const FrameObjectHost& objects = controllerOf(scene)->objects();
    const int index = objects.objectIndex(idName);
    if (index < 0)
        throw std::runtime_error("the sweep's skin has no frame object " + idName);
    const tk::Rect rect = objects.list()[static_cast<size_t>(index)]->rect();
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

} // namespace

POINT objectCentre(const Scene& scene, const std::string& idName)
{
    return screenOfFrame(scene, objectMiddle(scene, idName));
}

POINT borderObjectCentre(const Scene& scene, const std::string& idName)
{
    RECT top {};
    GetWindowRect(controllerOf(scene)->layeredBorder().window(LayeredBorderSide::Top)->handle(), &top);
    const tk::Point middle = objectMiddle(scene, idName);
    return { top.left + middle.x, top.top + middle.y };
}

POINT clientCentre(const Scene& scene)
{
    HWND window = scene.form()->handle();
    RECT client {};
    GetClientRect(window, &client);
    POINT centre { (client.left + client.right) / 2, (client.top + client.bottom) / 2 };
    ClientToScreen(window, &centre);
    return centre;
}

} // namespace skin::sweep
