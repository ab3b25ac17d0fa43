#include "RibbonScene.h"

#include "ItemStandIn.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/graphics/Color.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MenuItem.h"

#include "AppMenuTestSkin.h"
#include "GuiTestSupport.h"
#include "RibbonTestSkin.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <string>

namespace skin::sweep {

namespace {

template <typename T>
T* part(const Scene& scene, const char* name)
{
    tk::Form* form = scene.form();
    // A missing form, an unknown name and a component of another type all give null.
    return form ? dynamic_cast<T*>(form->findComponent(name)) : nullptr;
}

// The test skin's ini and pictures, made once: making them takes far longer than loading them.
void loadTestSkin(SkinData& store)
{
    static tk::MemIniFile ini;
    static test::MemorySkinFiles files;
    // Empty files mark the first call; both statics then live on and serve the later stores.
    if (files.files.empty())
        test::makeTestSkin(ini, files);
    test::loadSkin(store, ini, files, "the test skin");
}

// The store holds the test skin with the ribbon's and the application menu's sections, the
// menu's without its back button (a way adds it), so that the shown menu leaves the ribbon's
// tab row and its button uncovered.
void furnishControllerAndStore(Scene& scene)
{
    // The scene's form has to exist already: it is dereferenced unchecked and becomes the owner of
    // the store and the controller.
    tk::Form& form = *scene.form();
    auto* store = new SkinData(&form);
    store->setName("Store");
    loadTestSkin(*store);
    test::ribbonskin::addRibbonTestSkin(*store);
    // The test skin's own application-menu section gives way to the menu's test skin.
    for (const auto& section : store->controls())
        if (section->idName == ribbonNames::sections::appMenu)
            section->idName = "elsewhere";
    // Has to follow the renaming loop, which would otherwise rename this new section as well and
    // leave the menu's name without a section.
    test::appmenuskin::makeAppMenuTestSkin(*store).section->backButtonRect = {};
    auto* controller = new FormController(&form);
    controller->setName("Controller");
    controller->setSkinData(store);
    scene.addTarget("Controller", controller);
    // As a target the store can be asked whether it is still alive, which is how addRibbonChecks
    // learns that a case deleted it.
    scene.addTarget("Store", store);
}

void addQuickButtons(tk::Form& form, Ribbon& ribbon)
{
    auto* images = new tk::ImageListComponent(&form);
    tk::Bitmap strip;
    strip.setSize(16, 16);
    images->list().add(strip);
    ribbon.setButtonsImageList(images);
    // The order of the two addButton calls fixes the indices: this button is plainButton (0), the
    // one with the popup is menuButton (1). Both draw the single picture in the list.
    ribbon.addButton().setImageIndex(0);
    auto* popup = new SkinPopupMenu(&form);
    popup->setName("QuickMenu");
    auto* item = new tk::MenuItem(popup);
    item->setCaption(L"Пункт");
    popup->items().add(item);
    RibbonButton& withMenu = ribbon.addButton();
    withMenu.setImageIndex(0);
    withMenu.setPopupMenu(popup);
}

// Two page items, the first with an edit its page focuses, and a command.
void addAppMenu(tk::Form& form, Ribbon& ribbon, SkinData* store)
{
    auto* menu = new AppMenu(&form);
    menu->setName("AppMenu");
    ribbon.setAppMenu(menu);
    menu->setSkinData(store);
    for (const wchar_t* caption : { L"Печать", L"Экспорт" }) {
        AppMenuItem& item = menu->addItem();
        item.setCaption(caption);
        item.setPage(new AppMenuPage(&form));
    }
    // Added after the two page items, so its index is commandItem (2). It gets no page, which
    // makes it a command.
    menu->addItem().setCaption(L"Выход");
    AppMenuPage& first = *menu->item(firstPageItem).page();
    auto* edit = new tk::Edit(&form);
    edit->setParent(&first);
    edit->setBounds(10, 10, 120, 24);
    first.setFirstActiveControl(edit);
    menu->setActivePage(&first);
}

Ribbon& buildRibbon(Scene& scene)
{
    tk::Form& form = scene.makeForm();
    auto* ribbon = new Ribbon(&form);
    ribbon->setName("Ribbon");
    ribbon->setParent(&form);
    // The controller and the store must be on the form by now, so makeForm has to have run the
    // furnishing; otherwise both lookups give null and the ribbon stays unlinked.
    ribbon->setSkinForm(controllerOf(scene));
    ribbon->setSkinData(storeOf(scene));
    for (const wchar_t* caption : { L"&Home", L"&Insert", L"&View" })
        ribbon->addTab().page->setCaption(caption);
    ribbon->setTabIndex(firstTab);
    addQuickButtons(form, *ribbon);
    addAppMenu(form, *ribbon, storeOf(scene));
    tk::Panel& panel = scene.panel();
    // Read last, when the tabs, buttons and skin can no longer change the ribbon's height. A
    // ribbon 120 high puts the panel's top at 130 and its bottom at 280, so that it does not cover
    // the ribbon.
    panel.setBounds(panel.left(), ribbon->height() + 10, panel.width(), 150);
    return *ribbon;
}

// Places the part `pick` chooses from the scene's ribbon as the raiser, with what `parentOf`
// gives as what it belongs to.
template <typename Part, typename Parent>
tk::sweep::Placement placement(Part* (*pick)(Ribbon&), Parent* (*parentOf)(Ribbon&))
{
    // The class info goes unused because the raiser is the real part. Both function pointers are
    // copied into the closure and run only after the ribbon is built, for each case anew.
    return [pick, parentOf](Scene& scene, const tk::ClassInfo&) {
        Ribbon& ribbon = buildRibbon(scene);
        scene.setRaiser(pick(ribbon), parentOf(ribbon));
    };
}

Ribbon* theRibbon(Ribbon& ribbon) { return &ribbon; }
AppMenu* theMenu(Ribbon& ribbon) { return ribbon.appMenu(); }
// The raiser belongs to nothing here; the return type is there only so that placement can deduce
// Parent.
Ribbon* noParent(Ribbon&) { return nullptr; }

// A quick button or a menu item as the raiser, through its stand-in, with its keeper as what it
// belongs to.
void placeItem(Scene& scene, const tk::ClassInfo& info, tk::Component& keeper, tk::CollectionItem& item,
    std::function<void()> removeItem)
{
    scene.setRaiser(new ItemStandIn(info, keeper, item, std::move(removeItem)), &keeper);
}

} // namespace

FormController* controllerOf(const Scene& scene) { return part<FormController>(scene, "Controller"); }
SkinData* storeOf(const Scene& scene) { return part<SkinData>(scene, "Store"); }
Ribbon* ribbonOf(const Scene& scene) { return part<Ribbon>(scene, "Ribbon"); }
AppMenu* menuOf(const Scene& scene) { return part<AppMenu>(scene, "AppMenu"); }
SkinPopupMenu* quickMenuOf(const Scene& scene) { return part<SkinPopupMenu>(scene, "QuickMenu"); }
SkinPopupMenu* appButtonMenuOf(const Scene& scene) { return part<SkinPopupMenu>(scene, "AppButtonMenu"); }

void placeMdiCloseButton(Scene& scene, const tk::ClassInfo& info)
{
    Ribbon& ribbon = buildRibbon(scene);
    // Comes before mdiButton(0) is asked for, as the ribbon has these buttons only while a child
    // counts as maximized.
    ribbon.mdiChildMaximize();
    // With no child maximized, a restore takes the buttons away.
    placeItem(scene, info, ribbon, ribbon.mdiButton(0), [&ribbon] { ribbon.mdiChildRestore(); });
}

void placeInTabPage(Scene& scene, const tk::ClassInfo&)
{
    RibbonPage* tabPage = buildRibbon(scene).tab(firstTab).page.get();
    // The form owns this page and the tab page is merely its parent; it does not go through
    // addTab, so the ribbon gains no tab.
    auto* inner = new RibbonPage(scene.form());
    inner->setParent(tabPage);
    inner->setAlign(tk::Align::Client);
    scene.setRaiser(inner, tabPage);
}

void addRibbonScenes(Sweep& sweep)
{
    sweep.addFurnishing(furnishControllerAndStore);
    sweep.addPlacement(std::string(ribbonNames::ribbonClass), placement(theRibbon, noParent));
    // The unary plus turns the lambda into a function pointer; placement could not deduce Part
    // from the lambda itself.
    sweep.addPlacement(std::string(ribbonNames::ribbonPageClass),
        placement(+[](Ribbon& ribbon) { return ribbon.tab(firstTab).page.get(); }, theRibbon));
    sweep.addPlacement(std::string(ribbonNames::appButtonClass),
        placement(+[](Ribbon& ribbon) { return ribbon.appButton(); }, theRibbon));
    sweep.addPlacement(std::string(ribbonNames::appMenuClass), placement(theMenu, theRibbon));
    sweep.addPlacement(std::string(ribbonNames::appMenuPageClass),
        placement(+[](Ribbon& ribbon) { return ribbon.appMenu()->item(firstPageItem).page(); }, theMenu));
    sweep.addPlacement(std::string(ribbonNames::ribbonButtonClass), [](Scene& scene, const tk::ClassInfo& info) {
        Ribbon& ribbon = buildRibbon(scene);
        RibbonButton& button = ribbon.button(plainButton);
        // The index is asked for at removal, not stored now: if a handler has put another button
        // in front, the plain button has moved from 0 to 1, and a stored 0 would delete the wrong
        // one.
        placeItem(scene, info, ribbon, button, [&ribbon, &button] { ribbon.deleteButton(button.index()); });
    });
    sweep.addPlacement(std::string(ribbonNames::appMenuItemClass), [](Scene& scene, const tk::ClassInfo& info) {
        AppMenu& menu = *buildRibbon(scene).appMenu();
        AppMenuItem& item = menu.item(commandItem);
        // As with the quick button, the index is read late: the command starts at 2 but moves to 1
        // once an item before it is deleted.
        placeItem(scene, info, menu, item, [&menu, &item] { menu.deleteItem(item.index()); });
    });
}

void addRibbonChecks(Sweep& sweep)
{
    sweep.addCheck([](Scene& scene) {
        const tk::sweep::Target* store = scene.target("Store");
        // Only a deleted store matters here; while it lives, the parts may rightly hold it.
        if (!store || store->alive())
            return;
        if (const FormController* controller = controllerOf(scene)) {
            EXPECT_EQ(controller->skinData(), nullptr) << "the controller holds the deleted store";
        }
        if (const Ribbon* ribbon = ribbonOf(scene)) {
            EXPECT_EQ(ribbon->skinData(), nullptr) << "the ribbon holds the deleted store";
            EXPECT_EQ(ribbon->appButton()->skinData(), nullptr) << "the application button holds the deleted store";
        }
        if (const AppMenu* menu = menuOf(scene)) {
            EXPECT_EQ(menu->skinData(), nullptr) << "the menu holds the deleted store";
        }
    });
    sweep.addCheck([](Scene& scene) {
        Ribbon* ribbon = ribbonOf(scene);
        if (!ribbon)
            return;
        ribbon->hideAppMenu();
        const AppMenu* menu = menuOf(scene);
        // A menu that is gone passes as well as a hidden one.
        EXPECT_FALSE(menu && menu->visible()) << "the menu left shows";
        // The pixel can only be read from a window on show. A way may have hidden the ribbon or
        // taken it off its parent, and then there is no band to compare.
        if (!ribbon->handleAllocated() || !IsWindowVisible(ribbon->handle()))
            return;
        // The skin's band, or the default look's once the store went or holds no skin.
        const SkinData* store = storeOf(scene);
        const Color band = test::ribbonskin::band;
        const COLORREF bandColour = store && !store->empty() ? RGB(redOf(band), greenOf(band), blueOf(band))
                                                              : static_cast<COLORREF>(tk::colorToRgb(tk::colors::BtnShadow));
        COLORREF shown = 0;
        // Repaints and reads again until the colour matches or the limit passes; `shown` keeps the
        // last colour read for the failure message.
        EXPECT_TRUE(tk::test::pumpUntil([&] {
            ribbon->repaint();
            // Sampled 80 from the right edge and 4 from the top, so a ribbon 600 wide is read at x
            // 520.
            shown = testsupport::clientPixel(ribbon->handle(), ribbon->width() - 80, 4);
            return shown == bandColour;
        }, 2000)) << "the ribbon left draws its band in " << std::hex << shown;
    });
}

} // namespace skin::sweep
