#include "GuiTestSupport.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tk;

std::unique_ptr<Form> makeChild(const wchar_t* caption)
{
    auto child = std::make_unique<Form>();
    child->setFormStyle(FormStyle::MdiChild);
    child->setCaption(caption);
    child->setBounds(10, 10, 200, 120);
    return child;
}

// An MDI main form of the size the tests place their children in.
void makeMdiMainForm(Form& form)
{
    form.setFormStyle(FormStyle::MdiForm);
    form.setBounds(0, 0, 600, 400);
}

std::unique_ptr<Form> shownChild(const wchar_t* caption)
{
    auto child = makeChild(caption);
    child->show();
    return child;
}

// The MDI parent must be the main form, so these run in an executable of their own.
TEST(Mdi, ChildrenLiveInTheParentsClientWindowBesideItsAlignedControls)
{
    ASSERT_EQ(application().mainForm(), nullptr);
    Form parent;
    makeMdiMainForm(parent);
    auto* toolbar = new Panel(&parent);
    toolbar->setParent(&parent);
    toolbar->setAlign(Align::Top);
    toolbar->setHeight(30);
    parent.show();
    ASSERT_NE(parent.clientHandle(), nullptr);
    RECT client {};
    GetWindowRect(parent.clientHandle(), &client);
    MapWindowPoints(nullptr, parent.handle(), reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(client.top, 30);
    EXPECT_EQ(client.bottom, parent.clientHeight());

    auto first = makeChild(L"Первый");
    auto second = makeChild(L"Второй");
    first->show();
    second->show();
    test::pumpFor(50);
    EXPECT_EQ(GetParent(first->handle()), parent.clientHandle());
    EXPECT_EQ(parent.mdiChildCount(), 2);
    EXPECT_EQ(parent.activeMdiChild(), second.get());
    parent.next();
    EXPECT_NE(parent.activeMdiChild(), second.get());
    EXPECT_NE(parent.activeMdiChild(), nullptr);
    // The application's active form is the top-level one, not the active child.
    EXPECT_EQ(application().activeForm(), &parent);
    // Showing a child that shows already makes it the active one.
    second->show();
    EXPECT_EQ(parent.activeMdiChild(), second.get());
    first->show();
    EXPECT_EQ(parent.activeMdiChild(), first.get());

    first.reset();
    EXPECT_EQ(parent.mdiChildren(), (std::vector<Form*> { second.get() }));
    EXPECT_EQ(parent.activeMdiChild(), second.get());

    // Without an MDI main form a child has nowhere to live.
    parent.setFormStyle(FormStyle::Normal);
    EXPECT_EQ(parent.clientHandle(), nullptr);
    auto orphan = makeChild(L"Сирота");
    EXPECT_THROW(orphan->show(), Exception);
}

// The entries of the form's window menu (the first of its menu bar): text, or "-" for a
// separator, with "*" before a checked one.
std::vector<std::wstring> windowMenuEntries(Form& form)
{
    std::vector<std::wstring> entries;
    HMENU menu = GetSubMenu(GetMenu(form.handle()), 0);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] {};
        MENUITEMINFOW info {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 255;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        const std::wstring entry = (info.fType & MFT_SEPARATOR) ? L"-" : text;
        entries.push_back((info.fState & MFS_CHECKED) ? L"*" + entry : entry);
    }
    return entries;
}

// Gives the form a menu bar whose first item, "Окно" with one command, is its window menu; the
// menu belongs to `owner`, the form itself by default.
MenuItem* addWindowMenu(Form& parent, Component* owner = nullptr)
{
    if (!owner)
        owner = &parent;
    auto* menu = new MainMenu(owner);
    auto* windowItem = new MenuItem(owner);
    windowItem->setCaption(L"Окно");
    menu->items().add(windowItem);
    auto* tileItem = new MenuItem(owner);
    tileItem->setCaption(L"Мозаика");
    windowItem->add(tileItem);
    parent.setMenu(menu);
    parent.setWindowMenu(windowItem);
    return windowItem;
}

TEST(Mdi, TheWindowMenuListsTheChildrenWhichOutliveANewMainWindow)
{
    ASSERT_EQ(application().mainForm(), nullptr);
    Form parent;
    makeMdiMainForm(parent);
    MenuItem* windowItem = addWindowMenu(parent);
    parent.show();

    auto first = shownChild(L"Первый");
    auto second = shownChild(L"Второй");
    test::pumpFor(50);
    EXPECT_EQ(windowMenuEntries(parent), (std::vector<std::wstring> { L"Мозаика", L"-", L"&1 Первый", L"*&2 Второй" }));

    // Choosing a child's entry activates it.
    const UINT firstCommand = GetMenuItemID(GetSubMenu(GetMenu(parent.handle()), 0), 2);
    SendMessageW(parent.handle(), WM_COMMAND, firstCommand, 0);
    EXPECT_EQ(parent.activeMdiChild(), first.get());

    // The list moves into the menu built again after a change, and follows captions.
    auto* arrangeItem = new MenuItem(&parent);
    arrangeItem->setCaption(L"Упорядочить");
    windowItem->add(arrangeItem);
    first->setText(L"Переименован");
    test::pumpFor(50);
    EXPECT_EQ(windowMenuEntries(parent),
        (std::vector<std::wstring> { L"Мозаика", L"Упорядочить", L"-", L"*&1 Переименован", L"&2 Второй" }));

    // A new window of the main form gets its children back, where they were, the active one
    // still active, and lists them.
    second->setBounds(50, 40, 220, 130);
    const HWND oldClient = parent.clientHandle();
    parent.recreateWnd();
    test::pumpFor(50);
    ASSERT_NE(parent.clientHandle(), oldClient);
    EXPECT_EQ(parent.mdiChildren(), (std::vector<Form*> { first.get(), second.get() }));
    for (Form* child : { first.get(), second.get() }) {
        ASSERT_TRUE(child->handleAllocated());
        EXPECT_EQ(GetParent(child->handle()), parent.clientHandle());
        EXPECT_TRUE(IsWindowVisible(child->handle()));
    }
    EXPECT_EQ(second->boundsRect().left, 50);
    EXPECT_EQ(second->boundsRect().bottom, 170);
    EXPECT_EQ(parent.activeMdiChild(), first.get());
    EXPECT_EQ(windowMenuEntries(parent).size(), 5u);

    // A hidden child comes back hidden.
    second->hide();
    parent.recreateWnd();
    test::pumpFor(50);
    EXPECT_EQ(parent.mdiChildren(), (std::vector<Form*> { first.get(), second.get() }));
    EXPECT_FALSE(IsWindowVisible(second->handle()));
}

// Children whose windows' handlers make new forms while a new window of the main form gets
// them back: every child still comes back.
TEST(Mdi, ChildrenComeBackWhileTheirHandlersMakeForms)
{
    ASSERT_EQ(application().mainForm(), nullptr);
    Form parent;
    makeMdiMainForm(parent);
    parent.show();
    auto first = shownChild(L"Первый");
    auto second = shownChild(L"Второй");
    test::pumpFor(50);

    // The maximized child takes its size again in its new window.
    first->setWindowState(WindowState::Maximized);
    test::pumpFor(50);
    std::vector<std::unique_ptr<Form>> made;
    first->onResize = [&made](Persistent*) {
        for (int i = 0; i < 64; ++i)
            made.push_back(std::make_unique<Form>());
    };
    parent.recreateWnd();
    test::pumpFor(50);
    first->onResize = NotifyEvent();
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(parent.mdiChildren(), (std::vector<Form*> { first.get(), second.get() }));
    EXPECT_TRUE(IsWindowVisible(second->handle()));
}

// The windows of this thread that hear WM_DESTROY, in order.
std::vector<HWND> destroyedWindows;

LRESULT CALLBACK recordDestroy(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_DESTROY)
        destroyedWindows.push_back(reinterpret_cast<const CWPSTRUCT*>(lParam)->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// An MDI main form deleted while its children still have windows and its window menu lists
// them: the client window frees its list of children as it goes, and a child's default
// procedure refreshes the window menu from that list as the child's window goes, so every
// child's window must go first. The children are left without windows, whole, and go normally.
TEST(Mdi, ChildrenWindowsGoBeforeTheClientWindowOfADeletedMainForm)
{
    ASSERT_EQ(application().mainForm(), nullptr);
    const test::ExceptionRecorder exceptions;
    auto* parent = new Form();
    makeMdiMainForm(*parent);
    addWindowMenu(*parent);
    parent->show();
    auto first = shownChild(L"Первый");
    auto second = shownChild(L"Второй");
    auto maximized = shownChild(L"Третий");
    test::pumpFor(50);
    ASSERT_EQ(windowMenuEntries(*parent).size(), 5u);
    maximized->setWindowState(WindowState::Maximized);
    test::pumpFor(50);
    const HWND client = parent->clientHandle();
    const std::vector<HWND> children { first->handle(), second->handle(), maximized->handle() };

    const ComponentWatch<Form> watch(parent);
    destroyedWindows.clear();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, recordDestroy, nullptr, GetCurrentThreadId());
    delete parent;
    UnhookWindowsHookEx(hook);
    test::pumpFor(50);

    EXPECT_FALSE(watch);
    EXPECT_FALSE(IsWindow(client));
    const auto order = [](HWND window) {
        return std::find(destroyedWindows.begin(), destroyedWindows.end(), window) - destroyedWindows.begin();
    };
    for (HWND child : children) {
        EXPECT_FALSE(IsWindow(child));
        EXPECT_LT(order(child), order(client)) << "a child's window went after the client window";
    }
    for (const auto* child : { first.get(), second.get(), maximized.get() }) {
        EXPECT_FALSE(child->handleAllocated());
        EXPECT_EQ(child->formStyle(), FormStyle::MdiChild);
    }
    first.reset();
    second.reset();
    maximized.reset();
    test::pumpFor(50);
    EXPECT_EQ(application().mainForm(), nullptr);
    EXPECT_EQ(exceptions.messages, std::vector<std::string> {});
}

// The main form's menu bar, shown by another form too, outlives the main form's deletion: the
// other form's bar keeps the window menu's own items, without the list of the children.
TEST(Mdi, AMenuBarSharedWithAnotherFormOutlivesTheDeletedMainForm)
{
    ASSERT_EQ(application().mainForm(), nullptr);
    auto* parent = new Form();
    makeMdiMainForm(*parent);
    Form other;
    other.setBounds(620, 0, 300, 200);
    addWindowMenu(*parent, &other);
    other.setMenu(parent->menu());
    other.show();
    parent->show();
    auto first = shownChild(L"Первый");
    auto second = shownChild(L"Второй");
    test::pumpFor(50);
    ASSERT_EQ(windowMenuEntries(*parent).size(), 4u);

    delete parent;
    first.reset();
    second.reset();
    test::pumpFor(50);
    ASSERT_TRUE(IsMenu(GetMenu(other.handle())));
    EXPECT_EQ(GetMenu(other.handle()), other.menu()->handle());
    EXPECT_EQ(windowMenuEntries(other), (std::vector<std::wstring> { L"Мозаика" }));
}

// A change of the main form's style makes it a new window. The old window's last messages, the
// focus leaving a child's control as the children's windows go, or the children coming back
// into the new one run a handler that deletes the main form: the
// change ends there, and the children, whose windows went with the form's, live on in the next
// main form. A plain form's new window (a changed form style) brings no children back, so no
// child is sized as it comes back into it.
TEST(Mdi, ANewMainWindowEndsWhereAHandlerDeletesTheMainForm)
{
    struct Scene {
        Form* parent;
        std::unique_ptr<Form> first;
        std::unique_ptr<Form> second;
    };
    const char* const sizedAsItComesBack = "a maximized child is sized as it comes back";
    const std::pair<const char*, std::function<void(Scene&, std::function<void()> remove)>> handlers[] = {
        { "the main form is deactivated as its window goes",
            [](Scene& s, auto remove) { s.parent->onDeactivate = [remove](Persistent*) { remove(); }; } },
        { "a control in the active child loses the focus as the child's window goes",
            [](Scene& s, auto remove) {
                auto* edit = new Edit(s.second.get());
                edit->setParent(s.second.get());
                edit->setFocus();
                test::pumpFor(50);
                edit->onExit = [remove](Persistent*) { remove(); };
            } },
        { sizedAsItComesBack,
            [](Scene& s, auto remove) {
                s.first->setWindowState(WindowState::Maximized);
                test::pumpFor(50);
                s.first->onResize = [remove, first = s.first.get(), old = s.parent->clientHandle()](Persistent*) {
                    if (first->handleAllocated() && GetParent(first->handle()) != old)
                        remove();
                };
            } },
    };
    const std::pair<const char*, std::function<void(Form&)>> changes[] = {
        { "border style", [](Form& form) { form.setBorderStyle(BorderStyle::Single); } },
        { "border icons", [](Form& form) { form.setBorderIcons({ BorderIcon::SystemMenu }); } },
        { "form style", [](Form& form) { form.setFormStyle(FormStyle::Normal); } },
    };
    for (const auto& [moment, handle] : handlers) {
        for (const auto& [what, change] : changes) {
            if (std::string(moment) == sizedAsItComesBack && std::string(what) == "form style")
                continue;
            SCOPED_TRACE(std::string(what) + " changes, " + moment);
            ASSERT_EQ(application().mainForm(), nullptr);
            Scene scene { new Form(), nullptr, nullptr };
            makeMdiMainForm(*scene.parent);
            scene.parent->show();
            scene.first = shownChild(L"Первый");
            scene.second = shownChild(L"Второй");
            test::pumpFor(50);
            const ComponentWatch<Form> parent(scene.parent);
            handle(scene, [&parent, done = false]() mutable {
                if (!std::exchange(done, true))
                    delete parent.get();
            });
            change(*scene.parent);
            test::pumpFor(50);
            EXPECT_FALSE(parent) << "the handler never deleted the main form";
            if (parent) {
                delete parent.get();
                continue;
            }

            Form next;
            makeMdiMainForm(next);
            next.show();
            scene.first->onResize = NotifyEvent();
            scene.first->setWindowState(WindowState::Normal);
            // A child whose window went with the form's shows again as a new one.
            for (Form* child : { scene.first.get(), scene.second.get() }) {
                if (!child->handleAllocated())
                    child->hide();
                child->show();
            }
            test::pumpFor(50);
            EXPECT_EQ(next.mdiChildren(), (std::vector<Form*> { scene.first.get(), scene.second.get() }));
            EXPECT_EQ(next.activeMdiChild(), scene.second.get());
            EXPECT_TRUE(IsWindowVisible(scene.first->handle()));
        }
    }
}

// The handler that deletes the main form as its new window takes the children's windows away
// shows the children in a new main form at once: the old form's change ends there and leaves
// their new windows alone.
TEST(Mdi, ChildrenShownInANewMainFormByTheHandlerThatDeletedTheOldOneStayThere)
{
    ASSERT_EQ(application().mainForm(), nullptr);
    const test::ExceptionRecorder exceptions;
    auto* parent = new Form();
    makeMdiMainForm(*parent);
    parent->show();
    auto first = shownChild(L"Первый");
    auto second = shownChild(L"Второй");
    auto* edit = new Edit(second.get());
    edit->setParent(second.get());
    edit->setFocus();
    test::pumpFor(50);
    std::unique_ptr<Form> next;
    edit->onExit = [&](Persistent*) {
        if (next)
            return;
        delete parent;
        next = std::make_unique<Form>();
        makeMdiMainForm(*next);
        next->show();
        for (Form* child : { first.get(), second.get() }) {
            child->hide();
            child->show();
        }
    };
    parent->setBorderStyle(BorderStyle::Single);
    test::pumpFor(50);

    ASSERT_NE(next, nullptr) << "the handler never deleted the main form";
    EXPECT_EQ(next->mdiChildren(), (std::vector<Form*> { first.get(), second.get() }));
    EXPECT_EQ(exceptions.messages, std::vector<std::string> {});
    edit->onExit = NotifyEvent();
    first.reset();
    second.reset();
    next.reset();
    test::pumpFor(50);
}

} // namespace
