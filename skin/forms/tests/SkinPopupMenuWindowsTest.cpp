// The skinned popup menu's own properties on the screen: which form-skinning component shows
// it, the skin data it takes and keeps, its popup point and its close event.

#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menus/SkinMenu.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"

#include "GuiTestSupport.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace skin {
namespace {

using testsupport::russianAlphabet;

// Shows popup menus through a form controller and checks whether they appear, with which skin
// data, and when their events fire. One form carries the controller and the other has none, so a
// menu owned by the plain form needs a link or a direct call to the controller to be shown. The
// tests look at the outcome in engine(), the controller's menu engine, and close open menus with a
// real Escape key. Skin data local to a test must be taken from the controller before the test
// ends, because the controller lives until TearDown().
class PopupMenuOwner : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        skinned = std::make_unique<tk::Form>();
        skinned->setBounds(40, 40, 400, 300);
        skinned->setText(russianAlphabet);
        controller = new FormController(skinned.get());
        skinned->show();
        testsupport::bringToFront(skinned->handle());
        plain = std::make_unique<tk::Form>();
        // The skinned form ends at x = 40 + 400 = 440, so this one, starting at 460, does not
        // cover it.
        plain->setBounds(460, 40, 300, 200);
        plain->show();
        tk::test::pumpFor(100);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        plain.reset();
        skinned.reset();
        tk::test::pumpFor(50);
    }

    SkinMenu& engine() { return controller->menus().skinMenu(); }
    // Gives the menu something to show, since an empty menu does not appear.
    static void addItem(SkinPopupMenu& menu)
    {
        auto* item = new tk::MenuItem(&menu);
        item->setCaption(russianAlphabet);
        menu.items().add(item);
    }
    void closeMenu()
    {
        // The key goes to whatever has the focus, so call this only with a menu open. Running out
        // of time is not reported here; callers that care check the state afterwards.
        testsupport::pressKey(VK_ESCAPE);
        tk::test::pumpUntil([&] { return !engine().visible(); }, 3000);
    }

    std::unique_ptr<tk::Form> skinned;
    std::unique_ptr<tk::Form> plain;
    FormController* controller { nullptr };
};

TEST_F(PopupMenuOwner, FindsTheFormSkinningComponentItIsGivenBeforeItsOwner)
{
    struct Case {
        const char* name;
        void (*link)(SkinPopupMenu&, tk::Form& skinned, FormController& controller);
    };
    // The links are lambdas without captures, which convert to plain function pointers; that is
    // why the form and the controller come in as arguments.
    const Case cases[] = {
        { "no link: the plain owner form has no controller", [](SkinPopupMenu&, tk::Form&, FormController&) {} },
        { "skin component", [](SkinPopupMenu& m, tk::Form&, FormController& c) { m.setSkinComponent(&c); } },
        { "component form", [](SkinPopupMenu& m, tk::Form& f, FormController&) { m.setComponentForm(&f); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = new SkinPopupMenu(plain.get());
        addItem(*menu);
        c.link(*menu, *skinned, *controller);
        const bool linked = menu->skinComponent() || menu->componentForm();
        EXPECT_EQ(menu->popupPoint(), (tk::Point { -1, -1 }));
        menu->popup(120, 130);
        tk::test::pumpFor(50);
        // The engine asked is the skinned form's, though the menu belongs to the plain form, so it
        // can only be visible if the link was followed.
        EXPECT_EQ(engine().visible(), linked);
        // A menu that was not shown keeps { -1, -1 }, its point before any showing.
        EXPECT_EQ(menu->popupPoint(), (linked ? tk::Point { 120, 130 } : tk::Point { -1, -1 }));
        if (linked)
            closeMenu();
        delete menu;
    }
}

// A menu whose OnPopup handler deletes it shows nothing and is not touched after it went,
// shown by itself or by the controller.
TEST_F(PopupMenuOwner, MenuDeletedByItsOnPopupShowsNothing)
{
    for (const bool byController : { false, true }) {
        SCOPED_TRACE(byController ? "by the controller" : "by itself");
        auto* menu = new SkinPopupMenu(skinned.get());
        addItem(*menu);
        bool deleted = false;
        // The flag is set before the delete because the lambda is stored in the menu's own
        // handler: once the menu is gone, its captures must not be used.
        menu->onPopup = [&](tk::Persistent*) {
            deleted = true;
            delete menu;
        };
        if (byController)
            controller->menus().doPopupMenu(*menu, { 120, 130 });
        else
            menu->popup(120, 130);
        tk::test::pumpFor(50);
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(engine().visible());
        EXPECT_FALSE(controller->menus().inMenu());
    }
}

TEST_F(PopupMenuOwner, KeepsTheSkinDataItTookUntilItIsCleared)
{
    // Held by pointer so that it can be deleted in the middle of the test while the menu still
    // refers to it.
    auto first = std::make_unique<SkinData>();
    SkinData second;
    controller->setMenusSkinData(first.get());
    auto* menu = new SkinPopupMenu(skinned.get());
    addItem(*menu);
    menu->popup(120, 130);
    EXPECT_EQ(menu->skinData(), first.get());
    closeMenu();

    controller->setMenusSkinData(&second);
    menu->popup(120, 130);
    EXPECT_EQ(engine().skinData(), first.get()) << "the menu keeps the skin data it took";
    closeMenu();

    controller->setMenusSkinData(&second);
    first.reset();
    EXPECT_EQ(menu->skinData(), nullptr) << "a deleted skin data component is forgotten";
    // With its own skin data forgotten, the menu takes the controller's current one again, as it
    // did at its first showing.
    menu->popup(120, 130);
    EXPECT_EQ(menu->skinData(), &second);
    closeMenu();
    // The local skin data is destroyed at the end of this body, before TearDown() destroys the
    // form.
    controller->setMenusSkinData(nullptr);
}

TEST_F(PopupMenuOwner, MenuCloseEventFiresOnceForEachShowingThatShowed)
{
    auto* menu = new SkinPopupMenu(skinned.get());
    int closes = 0;
    menu->onMenuClose = [&](tk::Persistent*) { ++closes; };
    addItem(*menu);
    for (int showing = 1; showing <= 2; ++showing) {
        menu->popup(120, 130);
        // Without a showing there would be no close to count, and the comparison below would fail
        // for a misleading reason.
        ASSERT_TRUE(engine().visible());
        closeMenu();
        EXPECT_EQ(closes, showing);
    }

    // An empty menu shows nothing: its event must not fire when a later menu closes.
    auto* empty = new SkinPopupMenu(skinned.get());
    int emptyCloses = 0;
    empty->onMenuClose = [&](tk::Persistent*) { ++emptyCloses; };
    empty->popup(120, 130);
    auto* other = new SkinPopupMenu(skinned.get());
    addItem(*other);
    other->popup(120, 130);
    // Makes sure that a real close follows; otherwise the zero count for the empty menu would
    // prove nothing.
    ASSERT_TRUE(engine().visible());
    closeMenu();
    EXPECT_EQ(emptyCloses, 0);
}

TEST_F(PopupMenuOwner, ControllerShowsAnyMenuInItsSkins)
{
    SkinData menus;
    controller->setMenusSkinData(&menus);
    // The owner is the form without a controller, so what is shown here does not depend on the
    // menu's owner.
    auto* menu = new SkinPopupMenu(plain.get());
    addItem(*menu);
    int popups = 0;
    // Counts only calls whose sender is the controller, so an event sent in the menu's own name
    // would leave the count at 0.
    menu->onPopup = [&](tk::Persistent* sender) { popups += sender == controller; };
    FrameMenus& frameMenus = controller->menus();
    // doPopupMenu takes the controller's own skin, the others the menus skin.
    frameMenus.doPopupMenu(*menu, { 120, 130 });
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(engine().skinData(), controller->skinData());
    // The menu is shown again without closing it first, so each call must replace the showing
    // before it, and a single Escape at the end must leave the menu state.
    EXPECT_TRUE(frameMenus.popupSkinMenu(*menu, tk::Point { 150, 160 }));
    EXPECT_EQ(engine().skinData(), &menus);
    EXPECT_TRUE(frameMenus.popupSkinMenu(*menu, tk::Rect { 150, 160, 200, 180 }, true));
    EXPECT_TRUE(frameMenus.inMenu());
    closeMenu();
    EXPECT_FALSE(frameMenus.inMenu());
    controller->setMenusSkinData(nullptr);
}

} // namespace
} // namespace skin
