// The events of other components that the ribbon's code raises (a quick button's popup menu,
// the application button's popup menu), each with a handler that deletes the ribbon, its form,
// the form controller or the skin data store the ribbon draws from, under Wine with real input.
// After each case the deleted object is gone, nothing used it after it went (a use faults on its
// pages and fails the case), the ribbon that is left keeps drawing from what is left, another
// form repaints right and the forms close normally.

#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/ShortCut.h"

#include "RibbonTestSkin.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using namespace test::ribbonskin;

enum class Deleted { Raiser, Form, Controller, SkinData };

constexpr COLORREF otherColour = RGB(0x20, 0xA0, 0x60);

class RibbonEvents;

// An event: what raised it, how a handler is set on it (the handler runs `handler` each time the
// event fires), and the input that makes it fire.
struct Event {
    std::string name;
    std::function<tk::Component*(RibbonEvents&)> raiser;
    std::function<void(RibbonEvents&, const std::function<void()>& handler)> arm;
    std::function<void(RibbonEvents&)> trigger;
};

struct Case {
    const Event* event;
    Deleted deleted;
};

class RibbonEvents : public ::testing::TestWithParam<Case> {
public:
    // A form that stays hidden as the program's main form, so that the forms of the cases close
    // as any other form does.
    static void SetUpTestSuite()
    {
        registerRibbonClasses();
        mainForm = new tk::Form();
    }
    static void TearDownTestSuite() { delete mainForm; }

    void SetUp() override
    {
        testsupport::parkMouse();
        other = std::make_unique<test::ControlForm>(L"Other", 200, 150);
        other->setBounds(580, 60, 200, 150);
        other->setColor(tk::Color(otherColour));
        other->showInFront();
        form = std::make_unique<test::ControlForm>(L"Ribbon", 460, 320);
        auto* skin = new SkinData(form.get());
        makeRibbonTestSkin(*skin);
        store.reset(skin);
        controller.reset(new FormController(form.get()));
        ribbon.reset(new Ribbon(form.get()));
        ribbon->setParent(form.get());
        ribbon->setSkinForm(controller.get());
        ribbon->setSkinData(skin);
        for (const wchar_t* caption : { L"Один", L"Два", L"Три" })
            ribbon->addTab().page->setCaption(caption);
        addQuickButtons();
        addAppMenu();
        form->showInFront();
        settle();
    }
    void TearDown() override
    {
        armed = false;
        testsupport::parkMouse();
        if (controller && controller->menus().skinMenu().visible())
            controller->menus().closeSkinMenu();
        tk::test::pumpFor(50);
        // The forms close as forms do, the ribbon's one as well when it is still there.
        for (tk::Form* closing : { static_cast<tk::Form*>(form.get()), static_cast<tk::Form*>(other.get()) }) {
            if (!closing)
                continue;
            closing->close();
            tk::test::pumpFor(50);
            EXPECT_FALSE(closing->visible());
        }
        form.reset();
        other.reset();
        tk::test::pumpFor(30);
    }

    void addQuickButtons()
    {
        auto* images = new tk::ImageListComponent(form.get());
        tk::Bitmap strip;
        strip.setSize(16, 16);
        images->list().add(strip);
        ribbon->setButtonsImageList(images);
        ribbon->addButton().setImageIndex(0);
        auto* popup = new SkinPopupMenu(form.get());
        auto* item = new tk::MenuItem(popup);
        item->setCaption(L"Пункт");
        popup->items().add(item);
        quickMenu.reset(popup);
        RibbonButton& withMenu = ribbon->addButton();
        withMenu.setImageIndex(0);
        withMenu.setPopupMenu(popup);
    }
    // A page item shown first, a command and another page item.
    void addAppMenu()
    {
        menu.reset(new AppMenu(form.get()));
        ribbon->setAppMenu(menu.get());
        menu->setSkinData(store.get());
        for (int i = 0; i < 3; ++i) {
            AppMenuItem& item = menu->addItem();
            if (i != 1) {
                item.setPage(new AppMenuPage(form.get()));
            }
        }
        menu->item(1).setCaption(L"Команда");
        menu->setActivePage(menu->item(0).page());
    }

    void settle()
    {
        if (ribbon)
            ribbon->repaint();
        tk::test::pumpFor(60);
    }
    static POINT centreOf(const tk::Rect& r) { return { r.left + r.width() / 2, r.top + r.height() / 2 }; }
    void clickRibbon(POINT point)
    {
        testsupport::clickAt(ribbon->handle(), point);
        tk::test::pumpFor(80);
    }
    // Takes the application menu away, so that the application button drops down its popup
    // menu instead, whose one item (short cut Ctrl+E) runs the handler.
    void useAppButtonPopupMenu(const std::function<void()>& handler)
    {
        ribbon->setAppMenu(nullptr);
        auto* popup = new SkinPopupMenu(form.get());
        auto* item = new tk::MenuItem(popup);
        item->setCaption(L"Выход");
        item->setShortCut(tk::makeShortCut('E', { tk::Shift::Ctrl }));
        item->onClick = [handler](tk::Persistent*) { handler(); };
        popup->items().add(item);
        ribbon->setAppButtonPopupMenu(popup);
    }
    // Drops the popup menu down from the application button and clicks its item.
    void clickAppButtonPopupItem()
    {
        testsupport::clickAt(ribbon->appButton()->handle(), testsupport::clientCentre(ribbon->appButton()->handle()));
        ASSERT_TRUE(tk::test::pumpUntil([&] { return controller->menus().skinMenu().levelCount() == 1; }, 2000));
        tk::test::pumpFor(60);
        SkinPopupWindow& level = controller->menus().skinMenu().level(0);
        testsupport::clickAt(level.handle(), centreOf(level.layout().itemRect(0)));
        tk::test::pumpFor(80);
    }
    void remove(Deleted deleted, tk::Component* raiser)
    {
        switch (deleted) {
        case Deleted::Raiser:
            delete raiser;
            break;
        case Deleted::Form:
            form.reset();
            break;
        case Deleted::Controller:
            delete controller.get();
            break;
        case Deleted::SkinData:
            delete store.get();
            break;
        }
    }
    tk::Component* target(Deleted deleted, tk::Component* raiser) const
    {
        switch (deleted) {
        case Deleted::Raiser:
            return raiser;
        case Deleted::Form:
            return form.get();
        case Deleted::Controller:
            return controller.get();
        case Deleted::SkinData:
            return store.get();
        }
        return nullptr;
    }

    // The case's handler deletes while armed, once; later events only count.
    bool armed = true;
    int fired = 0;
    static tk::Form* mainForm;
    std::unique_ptr<test::ControlForm> other;
    std::unique_ptr<test::ControlForm> form;
    tk::ComponentWatch<SkinData> store;
    tk::ComponentWatch<FormController> controller;
    tk::ComponentWatch<Ribbon> ribbon;
    tk::ComponentWatch<AppMenu> menu;
    tk::ComponentWatch<SkinPopupMenu> quickMenu;
};

tk::Form* RibbonEvents::mainForm = nullptr;

using Fire = std::function<void()>;

tk::NotifyEvent::Function onNotify(const Fire& fire)
{
    return [fire](tk::Persistent*) { fire(); };
}

tk::Component* theRibbon(RibbonEvents& t) { return t.ribbon.get(); }
// The events of other components that the ribbon's code raises: a quick button's popup menu
// showing, and the application button's popup menu running an item by a click or a short cut.
// The ribbon's own events, and those of its pages, button, menu and items, are in its sweep
// (RibbonEventSweep.cpp).
const std::vector<Event>& events()
{
    static const std::vector<Event> all {
        { "QuickButtonMenuPopup", theRibbon, [](RibbonEvents& t, const Fire& f) { t.quickMenu->onPopup = onNotify(f); },
            [](RibbonEvents& t) { t.clickRibbon(RibbonEvents::centreOf(t.ribbon->button(1).itemRect)); } },
        // The ribbon stands for what raised the click of its application button's popup menu.
        { "AppButtonMenuItemClick", theRibbon,
            [](RibbonEvents& t, const Fire& f) { t.useAppButtonPopupMenu(f); },
            [](RibbonEvents& t) { t.clickAppButtonPopupItem(); } },
        // The form controller offers the key to the popup menu.
        { "AppButtonMenuShortCut", theRibbon, [](RibbonEvents& t, const Fire& f) { t.useAppButtonPopupMenu(f); },
            [](RibbonEvents& t) {
                t.form->setFocus();
                tk::test::pumpFor(40);
                testsupport::pressKey('E', { VK_CONTROL });
                tk::test::pumpFor(80);
            } },
    };
    return all;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Event& event : events())
        for (const Deleted deleted : { Deleted::Raiser, Deleted::Form, Deleted::Controller, Deleted::SkinData })
            all.push_back({ &event, deleted });
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    static const char* const deletedNames[] { "DeletesItsRaiser", "DeletesItsForm", "DeletesTheController",
        "DeletesTheSkinData" };
    return info.param.event->name + deletedNames[static_cast<int>(info.param.deleted)];
}

TEST_P(RibbonEvents, AHandlerThatDeletesEndsCleanly)
{
    const Event& event = *GetParam().event;
    const Deleted deleted = GetParam().deleted;
    tk::Component* raiser = event.raiser(*this);
    ASSERT_NE(raiser, nullptr);
    const tk::ComponentWatch<tk::Component> gone(target(deleted, raiser));
    event.arm(*this, [this, deleted, raiser] {
        if (fired++ == 0 && armed)
            remove(deleted, raiser);
    });
    event.trigger(*this);
    tk::test::pumpUntil([&] { return fired > 0; }, 2000);
    tk::test::pumpFor(100);

    // The deletion may raise the event again: the store's going gives the page the default
    // look's height.
    EXPECT_GE(fired, 1);
    EXPECT_FALSE(gone) << "the handler deleted it";
    // What is left keeps working: a ribbon still there hides its menu and draws from the store,
    // or its default look once the store went.
    if (ribbon) {
        ribbon->hideAppMenu();
        EXPECT_FALSE(menu && menu->visible());
        const COLORREF bandColour = store ? RGB(redOf(band), greenOf(band), blueOf(band)) : GetSysColor(COLOR_BTNSHADOW);
        COLORREF shown = 0;
        EXPECT_TRUE(tk::test::pumpUntil([&] {
            ribbon->repaint();
            shown = testsupport::clientPixel(ribbon->handle(), ribbon->width() - 80, 4);
            return shown == bandColour;
        }, 2000)) << std::hex << shown;
    }
    other->repaint();
    EXPECT_TRUE(tk::test::pumpUntil([&] { return testsupport::clientPixel(other->handle(), 100, 60) == otherColour; }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Ribbon, RibbonEvents, ::testing::ValuesIn(cases()), caseName);

} // namespace
} // namespace skin
