#include "FreedPageHeap.h"
#include "GuiTestSupport.h"

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Writer.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/Panel.h"
#include "toolkit/gui/SpeedButton.h"
#include "toolkit/gui/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tk;

// A form with handlers that layouts bind by name.
class HandlerForm : public Form {
public:
    explicit HandlerForm(Component* owner = nullptr)
        : Form(owner)
    {
        publishHandler("ButtonClick", NotifyEvent::Function([this](Persistent* sender) { clicked.push_back(sender); }));
        publishHandler("FormCreate", NotifyEvent::Function([this](Persistent*) { ++created; }));
        publishHandler("TimerTimer", NotifyEvent::Function([this](Persistent*) { ++ticks; }));
    }
    std::vector<Persistent*> clicked;
    int created { 0 };
    int ticks { 0 };
};

// Writes a layout the way a designer would store it: a form with a panel, a label and a
// speed button on it, an edit, a menu and a disabled timer.
std::string storedLayout()
{
    HandlerForm designed;
    designed.setName("MainForm");
    designed.setText(L"Расчёт опор");
    designed.setBorderStyle(BorderStyle::Single);
    designed.setPosition(FormPosition::DesktopCenter);
    designed.onCreate.bind("FormCreate", [](Persistent*) {});
    auto* panel = new Panel(&designed);
    panel->setName("TopPanel");
    panel->setParent(&designed);
    panel->setAlign(Align::Top);
    panel->setHeight(40);
    auto* button = new SpeedButton(&designed);
    button->setName("RunButton");
    button->setParent(panel);
    button->setBounds(5, 5, 30, 30);
    button->setFlat(true);
    button->setHint(L"Запуск");
    button->onClick.bind("ButtonClick", [](Persistent*) {});
    auto* label = new Label(&designed);
    label->setName("Title");
    label->setParent(&designed);
    label->setAutoSize(false);
    label->setBounds(10, 60, 200, 30);
    label->setAlignment(Alignment::Center);
    label->setWordWrap(true);
    ControlFont font;
    font.setHeight(-21);
    font.setStyle(FontStyle::Bold);
    font.setColor(0x0000FF);
    label->setFont(font);
    label->setCaption(L"Заголовок");
    auto* edit = new Edit(&designed);
    edit->setName("Input");
    edit->setParent(&designed);
    edit->setBounds(10, 100, 100, 21);
    edit->setText(L"12,5");
    auto* menu = new MainMenu(&designed);
    menu->setName("Menu");
    auto* file = new MenuItem(&designed);
    file->setName("FileItem");
    file->setCaption(L"Файл");
    menu->items().add(file);
    auto* run = new MenuItem(&designed);
    run->setName("RunItem");
    run->setCaption(L"Run");
    run->setChecked(true);
    run->onClick.bind("ButtonClick", [](Persistent*) {});
    file->add(run);
    designed.setMenu(menu);
    designed.setClientSize(300, 200);
    auto* timer = new Timer(&designed);
    timer->setName("Timer");
    timer->setEnabled(false);
    timer->setInterval(250);
    timer->onTimer.bind("TimerTimer", [](Persistent*) {});

    MemoryStream stream;
    Writer(stream).writeRootComponent(designed);
    return stream.dataString();
}

// The stored layout as a named stream, as a form reads it from its resource.
struct LayoutStream : MemoryStream {
    explicit LayoutStream(std::string_view bytes)
        : MemoryStream(bytes)
    {
        setName("MainForm layout");
    }
};

TEST(Form, LayoutCreatesComponentsSetsPropertiesAndBindsHandlers)
{
    LayoutStream stream(storedLayout());
    HandlerForm form;
    form.loadLayout(stream);

    EXPECT_EQ(form.created, 1);
    EXPECT_EQ(form.name(), "MainForm");
    EXPECT_EQ(form.caption(), L"Расчёт опор");
    EXPECT_EQ(form.borderStyle(), BorderStyle::Single);
    EXPECT_EQ(form.clientWidth(), 300);
    EXPECT_EQ(form.clientHeight(), 200);

    auto* panel = dynamic_cast<Panel*>(form.findComponent("TopPanel"));
    auto* button = dynamic_cast<SpeedButton*>(form.findComponent("RunButton"));
    auto* label = dynamic_cast<Label*>(form.findComponent("Title"));
    auto* edit = dynamic_cast<Edit*>(form.findComponent("Input"));
    auto* timer = dynamic_cast<Timer*>(form.findComponent("Timer"));
    auto* runItem = dynamic_cast<MenuItem*>(form.findComponent("RunItem"));
    ASSERT_TRUE(panel && button && label && edit && timer && runItem);
    EXPECT_EQ(panel->parent(), &form);
    EXPECT_EQ(button->parent(), panel);
    EXPECT_EQ(panel->width(), 300);
    EXPECT_EQ(panel->height(), 40);
    EXPECT_TRUE(button->flat());
    EXPECT_EQ(button->hint(), L"Запуск");
    EXPECT_EQ(label->font().height(), -21);
    EXPECT_TRUE(label->font().style().contains(FontStyle::Bold));
    EXPECT_EQ(label->font().color(), 0x0000FF);
    EXPECT_FALSE(label->parentFont());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->alignment(), Alignment::Center);
    EXPECT_EQ(edit->text(), L"12,5");
    EXPECT_FALSE(timer->enabled());
    EXPECT_EQ(timer->interval(), 250);
    ASSERT_NE(form.menu(), nullptr);
    EXPECT_EQ(runItem->parentItem()->caption(), L"Файл");
    EXPECT_TRUE(runItem->checked());

    button->click();
    runItem->click();
    EXPECT_EQ(form.clicked, (std::vector<Persistent*> { button, runItem }));
}

TEST(Form, LayoutNamingAMissingHandlerOrClassFailsWithTheStreamName)
{
    LayoutStream stream(storedLayout());
    Form plain;
    try {
        plain.loadLayout(stream);
        FAIL() << "a layout binding to a handler the form lacks must not load";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("FormCreate"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("MainForm layout"), std::string::npos) << error.what();
    }

    // A damaged copy: every truncation either loads or fails with an exception.
    const std::string bytes = storedLayout();
    for (size_t length = 0; length < bytes.size(); length += 7) {
        MemoryStream damaged(std::string_view(bytes).substr(0, length));
        HandlerForm form;
        EXPECT_THROW(form.loadLayout(damaged), Exception) << length;
    }
}

TEST(Form, ShowsCentredOnTheDesktopAndMenuCommandsRunTheirItems)
{
    LayoutStream stream(storedLayout());
    HandlerForm form;
    form.loadLayout(stream);
    form.show();
    test::pumpFor(30);
    ASSERT_TRUE(IsWindowVisible(form.handle()));
    RECT area {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_NEAR(form.left() + form.width() / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR(form.top() + form.height() / 2, (area.top + area.bottom) / 2, 1);
    RECT client {};
    GetClientRect(form.handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    const LONG style = GetWindowLongW(form.handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_CAPTION);

    HMENU bar = GetMenu(form.handle());
    ASSERT_NE(bar, nullptr);
    HMENU fileMenu = GetSubMenu(bar, 0);
    ASSERT_NE(fileMenu, nullptr);
    auto* runItem = dynamic_cast<MenuItem*>(form.findComponent("RunItem"));
    EXPECT_EQ(GetMenuItemID(fileMenu, 0), runItem->command());
    EXPECT_EQ(GetMenuState(fileMenu, 0, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(runItem->command(), 0), 0);
    EXPECT_EQ(form.clicked, (std::vector<Persistent*> { runItem }));

    runItem->setChecked(false);
    fileMenu = GetSubMenu(GetMenu(form.handle()), 0);
    EXPECT_EQ(GetMenuState(fileMenu, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuItemID(fileMenu, 0), runItem->command());
}

TEST(Form, BorderlessFormIsAPopupWithNoCaption)
{
    Form form;
    form.setBorderStyle(BorderStyle::None);
    form.setClientSize(486, 356);
    form.show();
    const LONG style = GetWindowLongW(form.handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_EQ(form.width(), 486);
    EXPECT_EQ(form.height(), 356);
}

TEST(Form, AShownFormStaysShownWhenItsWindowIsMadeAgain)
{
    const std::vector<std::pair<const char*, std::function<void(Form&)>>> changes {
        { "border icons", [](Form& form) { form.setBorderIcons({ BorderIcon::SystemMenu }); } },
        { "border style", [](Form& form) { form.setBorderStyle(BorderStyle::Dialog); } },
    };
    for (const auto& [what, change] : changes) {
        Form form;
        form.show();
        change(form);
        EXPECT_TRUE(IsWindowVisible(form.handle())) << what;
    }
}

TEST(Form, ModalFormReturnsItsResultAndClosingAModalFormCancels)
{
    Form owner;
    owner.show();
    Form dialog;
    dialog.setBorderStyle(BorderStyle::Dialog);
    int shown = 0;
    dialog.onShow = [&](Persistent*) {
        ++shown;
        PostMessageW(dialog.handle(), WM_USER, 0, 0);
    };
    const Control::WindowProc original = dialog.windowProc();
    dialog.setWindowProc([&](Message& message) {
        if (message.msg == WM_USER) {
            EXPECT_FALSE(IsWindowEnabled(owner.handle()));
            dialog.setModalResult(modal::Ok);
            return;
        }
        original(message);
    });
    EXPECT_EQ(dialog.showModal(), modal::Ok);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(IsWindowEnabled(owner.handle()));

    dialog.setWindowProc([&](Message& message) {
        if (message.msg == WM_USER) {
            dialog.close();
            return;
        }
        original(message);
    });
    EXPECT_EQ(dialog.showModal(), modal::Cancel);
}

// A modal form that its own OnShow deletes ends its modal loop before it handles a message: a
// message waiting is left to the loop that called it, and the owner is enabled again.
TEST(Form, AModalFormThatItsOnShowDeletesHandlesNoMessage)
{
    Form owner;
    owner.show();
    auto* dialog = new Form;
    const ComponentWatch<Form> dialogAlive(dialog);
    bool deleted = false;
    int handledAfter = 0;
    const int hook = application().addMessageHook([&](MSG&) {
        handledAfter += deleted;
        return false;
    });
    // The deletion comes last: it frees this handler with its captures.
    dialog->onShow = [&](Persistent*) {
        deleted = true;
        PostMessageW(owner.handle(), WM_NULL, 0, 0);
        delete dialog;
    };

    EXPECT_EQ(dialog->showModal(), modal::Cancel);

    application().removeMessageHook(hook);
    ASSERT_FALSE(dialogAlive);
    EXPECT_EQ(handledAfter, 0);
    EXPECT_TRUE(IsWindowEnabled(owner.handle()));
    test::pumpFor(20);
}

// The form's active control need not be a component the form owns (a radio group's button is
// owned by nothing): deleted, it is forgotten, and the form activated again focuses nothing freed.
TEST(Form, AnActiveControlThatTheFormDoesNotOwnIsForgottenWhenDeleted)
{
    Form form;
    form.setBounds(60, 60, 240, 160);
    auto* edit = new Edit(nullptr);
    edit->setParent(&form);
    edit->setBounds(10, 10, 100, 24);
    form.show();
    edit->setFocus();
    test::pumpFor(20);
    ASSERT_EQ(form.activeControl(), edit);

    delete edit;

    EXPECT_EQ(form.activeControl(), nullptr);
}

TEST(Form, CloseHidesASecondaryFormOrFollowsTheCloseAction)
{
    Form main;
    auto* other = new Form(&main);
    ASSERT_EQ(application().mainForm(), &main);
    other->show();
    other->close();
    EXPECT_FALSE(other->visible());

    other->show();
    other->onClose = [](Persistent*, CloseAction& action) { action = CloseAction::None; };
    other->close();
    EXPECT_TRUE(other->visible());

    bool destroyed = false;
    auto* freed = new Form(&main);
    freed->setName("Freed");
    freed->onClose = [](Persistent*, CloseAction& action) { action = CloseAction::Free; };
    freed->show();
    freed->close();
    EXPECT_TRUE(test::pumpUntil([&] { return (destroyed = main.findComponent("Freed") == nullptr); }));
    EXPECT_TRUE(destroyed);
}

TEST(Form, OnPaintDrawsOnTheFormCanvasBeneathItsWindowlessControls)
{
    Form form;
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(0, 0, 100, 60);
    form.setColor(colors::White);
    form.onPaint = [&](Persistent*) {
        form.canvas().brush().setColor(colors::Blue);
        form.canvas().fillRect({ 0, 0, 50, 60 });
    };
    auto* label = new Label(&form);
    label->setParent(&form);
    label->setAutoSize(false);
    label->setBounds(40, 0, 20, 20);
    label->setColor(colors::Red);
    form.show();
    test::pumpFor(50);
    UpdateWindow(form.handle());
    HDC window = GetDC(form.handle());
    EXPECT_EQ(GetPixel(window, 10, 30), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(window, 45, 5), RGB(255, 0, 0)) << "the label paints over what OnPaint drew";
    EXPECT_EQ(GetPixel(window, 80, 30), RGB(255, 255, 255));
    ReleaseDC(form.handle(), window);
}

// Adds an item with the caption to the menu's bar.
MenuItem* addBarItem(MainMenu& menu, const wchar_t* caption)
{
    auto* item = new MenuItem(&menu);
    item->setCaption(caption);
    menu.items().add(item);
    return item;
}

// A new form shown at (x, y) with the menu as its menu bar.
Form* newFormShowing(MainMenu& menu, int x, int y)
{
    auto* form = new Form;
    form->setBounds(x, y, 300, 200);
    form->setMenu(&menu);
    form->show();
    return form;
}

// A main menu that changes is shown anew by the forms that show it; a window procedure a program
// put in front of the first such form's deletes, as the form's frame is measured for the new menu,
// the form itself or the last form made, which shows the menu too: the change goes on with the
// forms left.
TEST(Form, AFormDeletedAsAChangedMainMenuIsShownIsLeft)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    for (const bool deletesItself : { false, true }) {
        SCOPED_TRACE(deletesItself);
        MainMenu menu;
        addBarItem(menu, L"File");
        auto* shower = newFormShowing(menu, 100, 100);
        const ComponentWatch<Form> showerAlive(shower);
        const ComponentWatch<Form> later(newFormShowing(menu, 150, 150));
        const ComponentWatch<Form> target(deletesItself ? shower : later.get());
        shower->setWindowProc([&target, deletesItself, original = shower->windowProc()](Message& message) {
            if (message.msg == WM_NCCALCSIZE && target) {
                // The procedure goes with the form it deletes: nothing of it is read after.
                const bool itself = deletesItself;
                delete target.get();
                if (itself)
                    return;
            }
            original(message);
        });
        addBarItem(menu, L"Edit");
        EXPECT_NE(static_cast<bool>(showerAlive), deletesItself);
        EXPECT_EQ(static_cast<bool>(later), deletesItself);
        delete showerAlive.get();
        delete later.get();
    }
}

// A main menu shown by two forms belongs to neither window: whichever form is deleted, the menu's
// handle and the other form's menu bar still work, and its item still runs from that bar.
TEST(Form, AMainMenuShownByTwoFormsOutlivesTheDeletionOfEither)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    for (const bool firstGoes : { true, false }) {
        SCOPED_TRACE(firstGoes);
        MainMenu menu;
        MenuItem* run = addBarItem(menu, L"Run");
        int clicks = 0;
        run->onClick = [&clicks](Persistent*) { ++clicks; };
        Form* first = newFormShowing(menu, 100, 100);
        Form* second = newFormShowing(menu, 150, 150);
        Form* kept = firstGoes ? second : first;
        delete (firstGoes ? first : second);

        HMENU bar = menu.handle();
        EXPECT_TRUE(IsMenu(bar));
        EXPECT_EQ(GetMenu(kept->handle()), bar);
        wchar_t caption[16] {};
        EXPECT_EQ(GetMenuStringW(bar, 0, caption, 16, MF_BYPOSITION), 3);
        EXPECT_STREQ(caption, L"Run");
        RECT item {};
        EXPECT_TRUE(GetMenuItemRect(kept->handle(), bar, 0, &item));
        EXPECT_GT(item.right - item.left, 0);
        SendMessageW(kept->handle(), WM_COMMAND, MAKEWPARAM(run->command(), 0), 0);
        EXPECT_EQ(clicks, 1);
        delete kept;
    }
}

// A form deleted while another shows its menu runs OnDestroy, then no handler: neither its window
// procedure, its OnResize nor an aligned child's OnResize hears the frame change of the menu
// leaving its window.
TEST(Form, AFormThatLeavesItsSharedMenuAsItGoesRunsNoHandlerAfterOnDestroy)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    MainMenu menu;
    addBarItem(menu, L"Run");
    const std::unique_ptr<Form> other(newFormShowing(menu, 150, 150));
    auto* form = new Form;
    form->setBounds(100, 100, 300, 200);
    form->setMenu(&menu);
    auto* panel = new Panel(form);
    panel->setParent(form);
    panel->setAlign(Align::Client);
    form->show();
    bool destroyed = false;
    std::vector<std::string> heardAfter;
    form->onDestroy = [&destroyed](Persistent*) { destroyed = true; };
    form->onResize = [&](Persistent*) {
        if (destroyed)
            heardAfter.push_back("form OnResize");
    };
    panel->onResize = [&](Persistent*) {
        if (destroyed)
            heardAfter.push_back("panel OnResize");
    };
    // The frame's messages only: the children's windows going tell the form too.
    form->setWindowProc([&, original = form->windowProc()](Message& message) {
        static constexpr UINT frameMessages[] = { WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE,
            WM_MOVE, WM_NCPAINT };
        if (destroyed && std::ranges::find(frameMessages, message.msg) != std::end(frameMessages))
            heardAfter.push_back("window procedure, message " + std::to_string(message.msg));
        original(message);
    });
    delete form;
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(heardAfter, std::vector<std::string> {});
    EXPECT_TRUE(IsMenu(GetMenu(other->handle())));
}

// The form read from a layout takes its client size once every component is read, which runs its
// OnResize: the handler deletes a component the layout made after the form, and the reading ends
// without telling the deleted one it was loaded.
TEST(Form, AComponentThatTheFormsOnResizeDeletesAsTheLayoutEndsIsNotTouched)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    LayoutStream stream(storedLayout());
    HandlerForm form;
    int resizes = 0;
    form.onResize = [&](Persistent*) {
        ++resizes;
        delete form.findComponent("Timer");
    };
    form.loadLayout(stream);
    EXPECT_GT(resizes, 0);
    EXPECT_EQ(form.findComponent("Timer"), nullptr);
    EXPECT_NE(form.findComponent("RunItem"), nullptr);
}

// A form read from its layout runs OnResize as it takes its stored client size, while its
// properties are read and again once all is read; a handler that deletes the form there ends the
// reading without touching the form, and the load fails naming the cause.
TEST(Form, AFormThatItsOnResizeDeletesAsItsLayoutIsReadEndsTheRead)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    int resizesInALoad = 0;
    {
        LayoutStream stream(storedLayout());
        HandlerForm form;
        form.onResize = [&](Persistent*) { ++resizesInALoad; };
        form.loadLayout(stream);
    }
    ASSERT_GT(resizesInALoad, 1);
    for (int deleteAt = 1; deleteAt <= resizesInALoad; ++deleteAt) {
        SCOPED_TRACE(deleteAt);
        LayoutStream stream(storedLayout());
        auto* form = new HandlerForm;
        const ComponentWatch<HandlerForm> alive(form);
        int resizes = 0;
        form->onResize = [&resizes, deleteAt, form](Persistent*) {
            if (++resizes == deleteAt)
                delete form;
        };
        try {
            form->loadLayout(stream);
            ADD_FAILURE() << "a layout whose form went as it was read must not load";
        } catch (const ReadError& error) {
            EXPECT_NE(std::string(error.what()).find("deleted"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("MainForm layout"), std::string::npos) << error.what();
        }
        EXPECT_FALSE(alive);
    }
}

// A radio item clicked is checked first, which shows its menu anew; a window procedure a program
// put in front of the form's deletes the form, and the item with it, as the frame is measured
// for the new menu: the click ends there, its OnClick unheard.
TEST(Form, ARadioMenuItemWhoseCheckingDeletesItsFormRunsNoOnClick)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    auto* form = new Form;
    const ComponentWatch<Form> formAlive(form);
    form->setBounds(100, 100, 300, 200);
    auto* menu = new MainMenu(form);
    auto* choice = new MenuItem(form);
    choice->setCaption(L"Choice");
    choice->setRadioItem(true);
    menu->items().add(choice);
    form->setMenu(menu);
    form->show();
    int clicks = 0;
    choice->onClick = [&clicks](Persistent*) { ++clicks; };
    form->setWindowProc([&formAlive, original = form->windowProc()](Message& message) {
        if (message.msg == WM_NCCALCSIZE && formAlive) {
            delete formAlive.get();
            return;
        }
        original(message);
    });
    choice->click();
    EXPECT_FALSE(formAlive);
    EXPECT_EQ(clicks, 0);
}

} // namespace
