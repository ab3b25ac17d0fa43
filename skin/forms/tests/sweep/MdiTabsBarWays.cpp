// The MDI tabs bar's events, its own and those its code raises towards the program (a tab's
// hover, press, release and drawing, also as the bar takes the skin anew): the bar on the case's
// skinned form, with the form's controller, a tab for each of two MDI children of the program's
// main form; or the bar as the main form's, showing the tab of the case's form, an MDI child with
// a controller; and the controller's events that a press on a child's tab leads to (the child
// restored, its menu popped up, its skin menu closed as the child moves).

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepMenus.h"
#include "SweepSteps.h"

#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/mdi/MdiTabsBar.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

namespace skin::sweep {

namespace {

MdiTabsBar& barOf(const Scene& scene)
{
    return scene.raiserAs<MdiTabsBar>();
}

POINT barPoint(MdiTabsBar& bar, const tk::Rect& rect, int dx = 0)
{
    POINT point { (rect.left + rect.right) / 2 + dx, (rect.top + rect.bottom) / 2 };
    ClientToScreen(bar.handle(), &point);
    return point;
}

POINT barPoint(const Scene& scene, const tk::Rect& rect, int dx = 0)
{
    return barPoint(barOf(scene), rect, dx);
}

POINT tabPoint(const Scene& scene, size_t index, int dx = 0)
{
    return barPoint(scene, barOf(scene).tabs()[index]->objectRect, dx);
}

MdiTabsBar& tabsBarTarget(const Scene& scene)
{
    return dynamic_cast<MdiTabsBar&>(*scene.target("TabsBar")->watch.get());
}

// The middle of the bar's first tab on the screen, once the bar has laid its tabs out.
POINT firstTabPoint(MdiTabsBar& bar)
{
    tk::test::pumpUntil([&] { return !bar.tabs().empty() && bar.tabs()[0]->objectRect.width() > 0; }, 1000);
    return barPoint(bar, bar.tabs()[0]->objectRect);
}

POINT closeButtonPoint(const Scene& scene, size_t index)
{
    const MdiTab& tab = *barOf(scene).tabs()[index];
    return barPoint(scene, tab.buttonRect.translated(tab.objectRect.left, tab.objectRect.top));
}

// The store's "tab" section opaque on picture 0, and the bar's tabs of its own sizes in that
// look: their captions ask for draw parameters.
void tabsInSkinLook(Scene& scene, MdiTabsBar& bar)
{
    SkinData& store = *storeOf(scene);
    auto& tab = dynamic_cast<TabControlData&>(*store.control(mdiTabsSection));
    tab.pictureIndex = 0;
    tab.tabRect = { 0, 0, 16, 16 };
    store.frame.mdiTabsTransparent = false;
    bar.setUseSkinSize(false);
    linkStore(scene, bar);
}

void placeTabsBar(Scene& scene, const tk::ClassInfo&)
{
    tk::Form& form = scene.makeForm();
    auto* bar = new MdiTabsBar(&form);
    scene.placeInPanel(bar);
    bar->setBounds(10, 10, 390, 24);
    bar->setSkinForm(controllerOf(scene));
    tabsInSkinLook(scene, *bar);
    for (const wchar_t* caption : { L"Первое", L"Второе" }) {
        auto* child = new tk::Form(&form);
        child->setFormStyle(tk::FormStyle::MdiChild);
        child->setText(caption);
        child->setBounds(0, 0, 160, 100);
        child->show();
        bar->addTab(child);
    }
}

// The bar as the tabs bar of the program's main form, which gets a controller for the case (a
// target too), in the panel of the case's form: an MDI child with a controller, whose tab the
// bar shows as the child shows.
MdiTabsBar& mainFormTabsBarOnMdiChild(Scene& scene, FormController& main)
{
    auto* child = new tk::Form();
    child->setFormStyle(tk::FormStyle::MdiChild);
    scene.adoptForm(child);
    child->setBounds(10, 10, 300, 150);
    auto* bar = new MdiTabsBar(child);
    bar->setParent(&scene.panel());
    bar->setBounds(10, 10, 260, 24);
    bar->setSkinForm(controllerOf(scene));
    main.setMdiTabsBar(bar);
    return *bar;
}

void placeMainFormTabsBar(Scene& scene, const tk::ClassInfo&)
{
    FormController& main = addMainController(scene);
    MdiTabsBar& bar = mainFormTabsBarOnMdiChild(scene, main);
    scene.setRaiser(&bar, &scene.panel());
    tabsInSkinLook(scene, bar);
    scene.addTarget("MainController", &main);
}

// The same with the child's controller as the raiser, the bar a target (named TabsBar).
void placeControllerOverMainFormTabsBar(Scene& scene, const tk::ClassInfo&)
{
    FormController& main = addMainController(scene);
    MdiTabsBar& bar = mainFormTabsBarOnMdiChild(scene, main);
    scene.setRaiser(controllerOf(scene), nullptr);
    scene.addTarget("TabsBar", &bar);
    scene.addTarget("MainController", &main);
}

// The case's form as a minimized MDI child with a controller, the raiser, whose tab shows on a
// bar in a form of its own above the program's main form, a target: a press on the tab restores
// the child.
void placeMinimizedChildTab(Scene& scene, const tk::ClassInfo& info)
{
    placeMdiChildController(scene, info);
    auto* holder = new tk::Form(&scene.host());
    const POINT centre = screenCentre(scene.host());
    holder->setBounds(centre.x - 150, centre.y, 300, 80);
    auto* bar = new MdiTabsBar(holder);
    bar->setAlign(tk::Align::Top);
    bar->setParent(holder);
    bar->addTab(scene.form());
    holder->show();
    // Above the main form, whose child it shows.
    SetWindowPos(holder->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    scene.addTarget("TabsForm", holder);
}

MdiTabsBar& childTabsBarOf(const Scene& scene)
{
    auto& holder = dynamic_cast<tk::Form&>(*scene.target("TabsForm")->watch.get());
    return dynamic_cast<MdiTabsBar&>(*holder.control(0));
}

void onMinimizedChildTab(Scene& scene)
{
    controllerOf(scene)->setWindowState(FormWindowState::Minimized);
    MdiTabsBar& bar = childTabsBarOf(scene);
    tk::test::pumpUntil([&] { return bar.tabs()[0]->objectRect.width() > 0; }, 1000);
    moveAndSettle(barPoint(bar, bar.tabs()[0]->objectRect));
}

// The bar told of a double click on the child's tab as a message, not as input: a press of the
// real button would close the child's skin menu before the bar heard of it.
void sendTabDoubleClick(Scene& scene)
{
    MdiTabsBar& bar = childTabsBarOf(scene);
    const tk::Rect& tab = bar.tabs()[0]->objectRect;
    const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageW(bar.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    if (const tk::sweep::Target* holder = scene.target("TabsForm"); holder && holder->alive())
        SendMessageW(bar.handle(), WM_LBUTTONUP, 0, at);
}

void tabDrawn(Scene& scene)
{
    firstTabPoint(barOf(scene));
}

void onFirstTab(Scene& scene)
{
    moveAndSettle(firstTabPoint(barOf(scene)));
}

// The tabs show close buttons, and the pointer rests on the first tab's.
void onFirstCloseButton(Scene& scene)
{
    barOf(scene).setShowCloseButtons(true);
    onFirstTab(scene);
    tk::test::pumpUntil([&] { return !barOf(scene).tabs()[0]->buttonRect.isEmpty(); }, 1000);
    moveAndSettle(closeButtonPoint(scene, 0));
}

// The pointer rests on the second tab's close button, and the tabs then widen so that the
// second no longer shows: the pointer is on no tab, whose button the bar still holds hot.
void onHiddenTabsCloseButton(Scene& scene)
{
    MdiTabsBar& bar = barOf(scene);
    bar.setShowCloseButtons(true);
    bar.setDefaultTabWidth(bar.width() / 2 - 15);
    bar.repaint();
    firstTabPoint(bar);
    moveAndSettle(tabPoint(scene, 1));
    tk::test::pumpUntil([&] { return !bar.tabs()[1]->buttonRect.isEmpty(); }, 1000);
    moveAndSettle(closeButtonPoint(scene, 1));
    bar.setMinTabWidth(bar.width() / 2 + 5);
    bar.repaint();
    settleInput();
}

template <typename Handler>
void bindTabEvent(Sweep& sweep, const char* name, Handler MdiTabsBar::*event)
{
    sweep.addCodeEvent(MdiTabsBar::staticClassInfo(), name, [event](tk::Component& raiser, std::function<void()> call) {
        dynamic_cast<MdiTabsBar&>(raiser).*event = [call](auto&&...) { call(); };
    });
}

} // namespace

void addMdiTabsBarWays(Sweep& sweep)
{
    // The press on a minimized child's tab restores it, once alone and once as the second
    // press of a double click, whose first restored the child before it was minimized again.
    sweep.addWays(FormController::staticClassInfo().name(), "OnRestore", {
        { "TabPress", [](Scene&) { testsupport::leftButton(true); }, onMinimizedChildTab, releaseButton,
            placeMinimizedChildTab },
        { "TabDoubleClick", [](Scene&) { testsupport::leftButton(true); },
            [](Scene& s) {
                childTabsBarOf(s).setDblClickChildMove(true);
                onMinimizedChildTab(s);
                testsupport::leftButton(true);
                testsupport::leftButton(false);
                tk::test::pumpFor(20);
                controllerOf(s)->setWindowState(FormWindowState::Minimized);
            },
            releaseButton, placeMinimizedChildTab },
    });
    // A double click on the tab of a child shown in its normal state moves the child to the
    // corner, which closes the child's skin menu: the handler may delete the bar's form.
    sweep.addWays(FormController::staticClassInfo().name(), "OnSkinMenuClose", {
        { "TabDoubleClickMovesChild", sendTabDoubleClick,
            [](Scene& s) {
                MdiTabsBar& bar = childTabsBarOf(s);
                bar.setDblClickChildMove(true);
                firstTabPoint(bar);
                addPopupMenu(s);
                showPopupMenuByController(s);
                tk::test::pumpUntil([&] { return skinMenuLevels(s) > 0; }, 1000);
            },
            closeMenus, placeMinimizedChildTab },
    });

    // A right press on a tab pops up its child's system menu through the controller; the
    // handler may delete the bar pressed.
    sweep.addWays(FormController::staticClassInfo().name(), "OnSkinMenuOpen", {
        { "TabRightPress", [](Scene& s) { rightClickAt(firstTabPoint(tabsBarTarget(s))); },
            [](Scene& s) { firstTabPoint(tabsBarTarget(s)); }, closeMenus,
            placeControllerOverMainFormTabsBar },
    });

    const std::string& bar = MdiTabsBar::staticClassInfo().name();
    sweep.addPlacement(bar, placeTabsBar);
    std::vector<Way> resizeWays = alignedControlResizeWays();
    // The bar, made higher, takes its default height back as the controller has it take the skin
    // anew.
    resizeWays.push_back({ "SkinnableOff", [](Scene& s) { setSkinnable(s, false); },
        [](Scene& s) { barOf(s).setHeight(barOf(s).defaultHeight() + 10); } });
    sweep.addWays(bar, "OnResize", resizeWays);
    sweep.addWays(bar, "OnAddButtonClick", {
        { "Click",
            [](Scene& s) { hoverAndClick(barPoint(s, barOf(s).addButtonRect())); },
            [](Scene& s) {
                barOf(s).setShowAddButton(true);
                moveAndSettle(clientCentre(s));
            } },
    });
    bindTabEvent(sweep, "onTabMouseEnter", &MdiTabsBar::onTabMouseEnter);
    bindTabEvent(sweep, "onTabMouseLeave", &MdiTabsBar::onTabMouseLeave);
    bindTabEvent(sweep, "onTabMouseDown", &MdiTabsBar::onTabMouseDown);
    bindTabEvent(sweep, "onTabMouseUp", &MdiTabsBar::onTabMouseUp);
    bindTabEvent(sweep, "onTabGetDrawParams", &MdiTabsBar::onTabGetDrawParams);
    sweep.addWays(bar, "onTabMouseEnter", {
        { "PointerOnto", onFirstTab, [](Scene& s) { moveAndSettle(clientCentre(s)); } },
    });
    sweep.addWays(bar, "onTabMouseLeave", {
        { "PointerToNextTab", [](Scene& s) { moveAndSettle(tabPoint(s, 1)); }, onFirstTab },
        { "PointerAway", [](Scene& s) { moveAndSettle(clientCentre(s)); }, onFirstTab },
        // The MDI child whose tab the pointer is on hides: its tab leaves the bar, which tells
        // first that the pointer left it.
        { "HoveredChildHides", [](Scene& s) { s.form()->hide(); }, onFirstTab, {}, placeMainFormTabsBar },
    });
    sweep.addWays(bar, "onTabMouseDown", {
        { "Press", [](Scene&) { testsupport::leftButton(true); }, onFirstTab, releaseButton },
    });
    sweep.addWays(bar, "onTabMouseUp", {
        { "Release", [](Scene&) { testsupport::leftButton(false); },
            [](Scene& s) {
                onFirstTab(s);
                pressAt(tabPoint(s, 0));
                settleInput();
            } },
    });
    sweep.addWays(bar, "onTabGetDrawParams", {
        { "Repaint", [](Scene& s) { barOf(s).repaint(); } },
        // The form's frame goes to the system, and the controller has its skinned controls take
        // the skin anew: the bar repaints, takes its height and has its list button repaint over
        // it. Of no height at first, the bar draws nothing as it repaints first.
        { "SkinnableOff", [](Scene& s) { setSkinnable(s, false); } },
        { "SkinnableOffListButtonRepaints", [](Scene& s) { setSkinnable(s, false); },
            [](Scene& s) { barOf(s).setHeight(0); } },
        // Without a list button to repaint it, the bar of no height is first drawn by its own
        // repaint for the close buttons.
        { "SkinnableOffCloseButtonsRepaint", [](Scene& s) { setSkinnable(s, false); },
            [](Scene& s) {
                MdiTabsBar& bar = barOf(s);
                bar.setShowCloseButtons(true);
                delete bar.listButton();
                bar.setHeight(0);
            } },
        // A child deleted unannounced takes its tab, and the bar repaints the tabs left.
        { "ChildDeleted", [](Scene& s) { delete barOf(s).tabs()[1]->child; }, tabDrawn },
        // The child's controller redraws its tab on the main form's bar.
        { "ChildRetitled", [](Scene& s) { s.form()->setText(L"Новое имя"); }, tabDrawn, {}, placeMainFormTabsBar },
        { "Drag", [](Scene& s) { moveAndSettle(tabPoint(s, 0, 30)); },
            [](Scene& s) {
                onFirstTab(s);
                pressAt(tabPoint(s, 0));
                settleInput();
                moveAndSettle(tabPoint(s, 0, 20));
            },
            releaseButton },
        // The tab the pointer comes onto, and its close button, turn hot; a press and a release
        // on the close button draw it pressed and let go.
        { "PointerOnto", [](Scene& s) { moveAndSettle(tabPoint(s, 0)); }, [](Scene& s) { moveAndSettle(clientCentre(s)); } },
        { "PointerOntoCloseButton", [](Scene& s) { moveAndSettle(closeButtonPoint(s, 0)); },
            [](Scene& s) {
                onFirstCloseButton(s);
                moveAndSettle(tabPoint(s, 0, -20));
            } },
        { "PressOnCloseButton", [](Scene&) { testsupport::leftButton(true); }, onFirstCloseButton, releaseButton },
        // The add button let go repaints the bar before it tells of the click.
        { "AddButtonClick", releaseButton,
            [](Scene& s) {
                barOf(s).setShowAddButton(true);
                moveAndSettle(clientCentre(s));
                moveAndSettle(barPoint(s, barOf(s).addButtonRect()));
                testsupport::leftButton(true);
                settleInput();
            } },
        // The pointer moves off the hot close button of a tab the bar no longer shows.
        { "PointerOffHiddenTabsCloseButton",
            [](Scene&) {
                POINT at {};
                GetCursorPos(&at);
                moveAndSettle({ at.x - 3, at.y });
            },
            onHiddenTabsCloseButton },
        { "ReleaseOnCloseButton", releaseButton,
            [](Scene& s) {
                onFirstCloseButton(s);
                testsupport::leftButton(true);
                settleInput();
            } },
    });
}

} // namespace skin::sweep
