// Controls that choose one of several: a combo box's item picked from its list or by the
// arrow keys, or its text typed; a radio group's button clicked; a page control's tab
// clicked or moved to by the arrow keys, and a program setting its page.

#include "Input.h"
#include "WayHelpers.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/RadioGroup.h"

#include <commctrl.h>

namespace tk::sweep {

namespace {

ComboBox& raiserCombo(Scene& scene)
{
    return scene.raiserAs<ComboBox>();
}

TabSheet& raiserSheet(Scene& scene)
{
    return scene.raiserAs<TabSheet>();
}

// Drops the combo box's list down with a click on its button, then clicks its second item.
void pickFromList(Scene& scene)
{
    ComboBox& combo = raiserCombo(scene);
    clickAt(raiserPoint(scene));
    tk::test::pumpUntil([&] { return SendMessageW(combo.handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }, 1000);
    COMBOBOXINFO parts {};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(combo.handle(), &parts);
    RECT item {};
    SendMessageW(parts.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    POINT middle { (item.left + item.right) / 2, (item.top + item.bottom) / 2 };
    ClientToScreen(parts.hwndList, &middle);
    clickAt(middle);
}

void placeCombo(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    auto* combo = dynamic_cast<ComboBox*>(info.create(&form));
    combo->items().setText("Alpha\nBeta\nGamma");
    scene.placeInPanel(combo);
}

// A combo box without an edit field: its own window keeps the focus and takes the keys, where
// one with an edit field hands both to the field.
void dropDownList(Scene& scene)
{
    raiserCombo(scene).setComboStyle(ComboStyle::DropDownList);
    settleInput();
}

void closeList(Scene& scene)
{
    if (scene.raiser() && raiserCombo(scene).handleAllocated())
        SendMessageW(raiserCombo(scene).handle(), CB_SHOWDROPDOWN, FALSE, 0);
}

// A double click on a combo box's button reaches the list its first click dropped down, never
// the combo box: the system's double click message is sent to it.
void doubleClickMessage(Scene& scene)
{
    ComboBox& combo = raiserCombo(scene);
    const POINT at = combo.screenToClient(raiserPoint(scene));
    SendMessageW(combo.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
}

void placeRadioGroup(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    auto* group = dynamic_cast<RadioGroup*>(info.create(&form));
    group->items().setText("One\nTwo");
    scene.placeInPanel(group);
}

// A button of a radio group in the panel, the group what it belongs to: the first of two.
void placeRadioButton(Scene& scene, const ClassInfo&)
{
    scene.makeForm();
    auto* group = tk::test::place<RadioGroup>(scene.panel(), Scene::raiserBounds.left, Scene::raiserBounds.top,
        Scene::raiserBounds.right - Scene::raiserBounds.left, Scene::raiserBounds.bottom - Scene::raiserBounds.top);
    group->items().setText("One\nTwo");
    scene.setRaiser(group->buttons().front(), group);
}

TabSheet* addSheet(PageControl& pages, const wchar_t* caption)
{
    auto* sheet = new TabSheet(pages.owner());
    sheet->setCaption(caption);
    sheet->setPageControl(&pages);
    return sheet;
}

// A page control with two pages, the first one shown.
void placePages(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    auto* pages = dynamic_cast<PageControl*>(info.create(&form));
    scene.placeInPanel(pages);
    addSheet(*pages, L"First");
    addSheet(*pages, L"Second");
    pages->setActivePageIndex(0);
}

// A page of a page control in the panel, the page control what it belongs to. The raiser is
// the first page, shown; another page follows it.
void placeSheet(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    auto* pages = tk::test::place<PageControl>(scene.panel(), Scene::raiserBounds.left, Scene::raiserBounds.top,
        Scene::raiserBounds.right - Scene::raiserBounds.left, Scene::raiserBounds.bottom - Scene::raiserBounds.top);
    auto* sheet = dynamic_cast<TabSheet*>(info.create(&form));
    sheet->setCaption(L"Raiser");
    sheet->setPageControl(pages);
    addSheet(*pages, L"Other");
    pages->setActivePage(sheet);
    scene.setRaiser(sheet, pages);
}

PageControl& sheetPages(Scene& scene)
{
    return *raiserSheet(scene).pageControl();
}

void showOther(Scene& scene)
{
    sheetPages(scene).setActivePageIndex(1);
    settleInput();
}

void focusPages(PageControl& pages)
{
    pages.setFocus();
    settleInput();
}

} // namespace

void addListWays(Sweep& sweep)
{
    sweep.addPlacement("TComboBox", placeCombo);
    const Way pick { "Pick", pickFromList, [](Scene& scene) { moveAndSettle(panelSpot(scene)); }, closeList };
    const Way arrowKey { "ArrowKey", [](Scene&) { testsupport::pressKey(VK_DOWN); }, focusRaiser };
    // The wheel over a focused combo box whose list is closed moves its selection.
    const Way wheel { "Wheel", [](Scene&) { testsupport::turnWheel(-WHEEL_DELTA); },
        [](Scene& scene) { focusRaiser(scene); moveAndSettle(raiserPoint(scene)); } };
    sweep.addWays("TComboBox", "OnSelect", { pick, arrowKey, wheel });
    sweep.addWays("TComboBox", "OnChange", {
        pick, arrowKey, { "Typing", [](Scene&) { testsupport::typeText(L"B"); }, focusRaiser }, wheel,
    });

    sweep.addWays("TComboBox", "OnDblClick", { { "DoubleClickMessage", doubleClickMessage, {}, closeList } });
    sweep.addWays("TComboBox", "OnExit", preparedFirst(focusLeavingWays(), dropDownList));
    for (const char* event : { "OnKeyDown", "OnKeyUp", "OnKeyPress" })
        sweep.addWays("TComboBox", event, preparedFirst(keyWays(event), dropDownList));

    sweep.addPlacement("TRadioGroup", placeRadioGroup);
    sweep.addWays("TRadioGroup", "OnClick", {
        { "ClickButton", [](Scene& scene) { clickControl(*scene.raiserAs<RadioGroup>().buttons().back()); } },
    });

    sweep.addPlacement("TRadioButton", placeRadioButton);

    sweep.addPlacement("TPageControl", placePages);
    sweep.addWays("TPageControl", "OnChange", {
        { "ClickTab", [](Scene& scene) { clickAt(tabPoint(scene.raiserAs<PageControl>(), 1)); } },
        { "ArrowKey", [](Scene&) { testsupport::pressKey(VK_RIGHT); },
            [](Scene& scene) { focusPages(scene.raiserAs<PageControl>()); } },
    });
    // An arrow key along the tabs shows the next page once OnKeyDown is done with it.
    std::vector<Way> pageKeys = keyWays("OnKeyDown");
    pageKeys.push_back({ "ArrowAlongTabs", [](Scene&) { testsupport::pressKey(VK_RIGHT); },
        [](Scene& scene) { focusPages(scene.raiserAs<PageControl>()); } });
    sweep.addWays("TPageControl", "OnKeyDown", pageKeys);

    sweep.addPlacement("TTabSheet", placeSheet);
    // A page control measures its pages anew once it has a window: a program that puts the
    // panel holding it back on a shown form and makes its window sizes the pages. Asked for a
    // page's window, the program makes those of the panel and the page control first.
    const auto panelWithoutWindow = [](Scene& scene) {
        scene.panel().setParent(nullptr);
        scene.panel().setParent(scene.form());
    };
    std::vector<Way> sheetSizes = resizeWays();
    sheetSizes.push_back({ "ContainerWindowMade", [](Scene& scene) { scene.panel().handleNeeded(); }, panelWithoutWindow });
    // The same with a later sibling of the page control in the panel, which the panel's new
    // window makes a window for after the page control's.
    sheetSizes.push_back(withTargets({ "ContainerWindowMadeBeforeSibling", [](Scene& scene) { scene.panel().handleNeeded(); },
                                         [panelWithoutWindow](Scene& scene) {
                                             scene.sibling();
                                             panelWithoutWindow(scene);
                                         } },
        panelKeepingSiblingTarget()));
    sheetSizes.push_back({ "PageWindowMade", [](Scene& scene) { raiserSheet(scene).handleNeeded(); }, panelWithoutWindow });
    sweep.addWays("TTabSheet", "OnResize", sheetSizes);
    // A program puts the page, out of its page control, into it when it has no other page: it
    // comes in hidden, the page control then shows it as its first, and goes on after.
    const Way joinsEmptyPageControl { "JoinsEmptyPageControl",
        [](Scene& scene) {
            raiserSheet(scene).setPageControl(dynamic_cast<PageControl*>(scene.target("Parent")->watch.get()));
        },
        [](Scene& scene) {
            PageControl& pages = sheetPages(scene);
            raiserSheet(scene).setPageControl(nullptr);
            delete pages.activePage();
            settleInput();
        } };
    sweep.addWays("TTabSheet", "OnShow", {
        { "ClickTab", [](Scene& scene) { clickAt(tabPoint(sheetPages(scene), 0)); }, showOther },
        { "ActivePage", [](Scene& scene) { sheetPages(scene).setActivePage(&raiserSheet(scene)); }, showOther },
        { "ArrowKey", [](Scene&) { testsupport::pressKey(VK_LEFT); },
            [](Scene& scene) { showOther(scene); focusPages(sheetPages(scene)); } },
        // The page shown goes to no page control: the first page shows in its place.
        inSuite({ "ActivePageLeaves", [](Scene& scene) { sheetPages(scene).activePage()->setPageControl(nullptr); },
            showOther }),
        // The page shown is deleted: the first page shows in its place as the other goes.
        { "ActivePageDeleted", [](Scene& scene) { delete sheetPages(scene).activePage(); }, showOther },
        joinsEmptyPageControl,
    });
    sweep.addWays("TTabSheet", "OnHide", {
        { "ClickTab", [](Scene& scene) { clickAt(tabPoint(sheetPages(scene), 1)); } },
        { "ActivePage", [](Scene& scene) { sheetPages(scene).setActivePageIndex(1); } },
        { "ArrowKey", [](Scene&) { testsupport::pressKey(VK_RIGHT); }, [](Scene& scene) { focusPages(sheetPages(scene)); } },
        // A program puts the page, out of its page control, back in: it comes in hidden, as
        // the page control shows another, and the page control goes on after.
        inSuite({ "JoinsPageControl",
            [](Scene& scene) {
                raiserSheet(scene).setPageControl(dynamic_cast<PageControl*>(scene.target("Parent")->watch.get()));
            },
            [](Scene& scene) {
                raiserSheet(scene).setPageControl(nullptr);
                settleInput();
            } }),
        joinsEmptyPageControl,
    });
}

} // namespace tk::sweep
