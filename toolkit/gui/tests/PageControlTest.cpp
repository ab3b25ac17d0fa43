#include "FreedPageHeap.h"
#include "GuiTestSupport.h"

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/PageControl.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tk;

// A shown form whose page control holds three pages and counts its changes.
struct PagesForm {
    Form* form { new Form };
    const ComponentWatch<Form> formAlive { form };
    PageControl* pages { test::place<PageControl>(*form, 10, 10, 260, 150) };
    const ComponentWatch<PageControl> pagesAlive { pages };
    std::vector<TabSheet*> sheets;
    int changes { 0 };

    PagesForm()
    {
        form->setBounds(60, 60, 300, 200);
        for (const wchar_t* caption : { L"One", L"Two", L"Three" }) {
            auto* sheet = new TabSheet(form);
            sheet->setCaption(caption);
            sheet->setPageControl(pages);
            sheets.push_back(sheet);
        }
        pages->onChange = [this](Persistent*) { ++changes; };
        form->show();
        test::pumpFor(20);
    }
    ~PagesForm() { delete formAlive.get(); }
    PagesForm(const PagesForm&) = delete;
    PagesForm& operator=(const PagesForm&) = delete;

    void press(WORD key)
    {
        PostMessageW(pages->handle(), WM_KEYDOWN, key, 0);
        application().processMessages();
    }
};

// While it lives, stands in for the window procedure of the system's tab control class, so that
// a page control made meanwhile calls it for its window's default handling: it counts how deep
// the system's tab code is on the stack.
class TabCodeDepth {
public:
    TabCodeDepth() { s_system = swapClassProcedure(&procedure); }
    ~TabCodeDepth() { swapClassProcedure(s_system); }
    TabCodeDepth(const TabCodeDepth&) = delete;
    TabCodeDepth& operator=(const TabCodeDepth&) = delete;

    static int depth() { return s_depth; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        ++s_depth;
        const LRESULT result = CallWindowProcW(s_system, window, message, wParam, lParam);
        --s_depth;
        return result;
    }

    static WNDPROC swapClassProcedure(WNDPROC replacement)
    {
        HWND probe = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
            GetModuleHandleW(nullptr), nullptr);
        const auto previous = reinterpret_cast<WNDPROC>(
            SetClassLongPtrW(probe, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacement)));
        DestroyWindow(probe);
        return previous;
    }

    static inline WNDPROC s_system { nullptr };
    static inline int s_depth { 0 };
};

struct KeysCase {
    const char* name;
    int from;
    std::vector<WORD> keys;
    int to;
    bool middleTabHidden { false };
};

// The arrow keys move to the page of the neighbouring tab, as a click on it does: the pages
// swap, the tab is selected and the page control tells of the change; at either end they stay.
TEST(PageControl, ArrowKeysMoveToTheNeighbouringTabsPage)
{
    const KeysCase cases[] {
        { "right", 0, { VK_RIGHT }, 1 },
        { "left", 1, { VK_LEFT }, 0 },
        { "right twice", 0, { VK_RIGHT, VK_RIGHT }, 2 },
        { "right then left", 1, { VK_RIGHT, VK_LEFT }, 1 },
        { "left at the first", 0, { VK_LEFT }, 0 },
        { "right at the last", 2, { VK_RIGHT }, 2 },
        { "over a hidden tab", 0, { VK_RIGHT }, 2, true },
        { "back over a hidden tab", 2, { VK_LEFT }, 0, true },
        { "up and down", 1, { VK_UP, VK_DOWN }, 1 },
        { "home and end", 1, { VK_HOME, VK_END }, 1 },
    };
    for (const KeysCase& each : cases) {
        SCOPED_TRACE(each.name);
        PagesForm f;
        f.sheets[1]->setTabVisible(!each.middleTabHidden);
        f.pages->setActivePageIndex(each.from);
        int moves = 0;
        int at = each.from;
        for (WORD key : each.keys) {
            f.press(key);
            moves += f.pages->activePageIndex() != at;
            at = f.pages->activePageIndex();
        }
        ASSERT_EQ(f.pages->activePageIndex(), each.to);
        EXPECT_EQ(f.changes, moves);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.sheets[static_cast<size_t>(i)]->visible(), i == each.to) << i;
        const int tab = each.middleTabHidden && each.to == 2 ? 1 : each.to;
        EXPECT_EQ(TabCtrl_GetCurSel(f.pages->handle()), tab);
    }
}

// An arrow key, whose OnKeyDown runs first, moves to another page, whose OnShow, the page left's
// OnHide or the page control's OnChange deletes the page control or its form: each runs with none
// of the system's tab code under it, which would go on with its window's freed state, and the
// key's handling ends there.
TEST(PageControl, AHandlerRunFromAnArrowKeyDeletesThePagesOutsideTheSystemsTabCode)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    const TabCodeDepth tabCode;
    struct Raiser {
        const char* name;
        void (*bind)(PagesForm&, const NotifyEvent::Function&);
    };
    const Raiser raisers[] {
        { "the page shown", [](PagesForm& f, const NotifyEvent::Function& handler) { f.sheets[1]->onShow = handler; } },
        { "the page left", [](PagesForm& f, const NotifyEvent::Function& handler) { f.sheets[0]->onHide = handler; } },
        { "the page control", [](PagesForm& f, const NotifyEvent::Function& handler) { f.pages->onChange = handler; } },
        { "the page control's key handler",
            [](PagesForm& f, const NotifyEvent::Function& handler) {
                f.pages->onKeyDown = [handler](Persistent* sender, WORD&, ShiftState) { handler(sender); };
            } },
    };
    for (const Raiser& raiser : raisers) {
        for (const bool deleteForm : { false, true }) {
            SCOPED_TRACE(std::string(raiser.name) + (deleteForm ? " deletes the form" : " deletes the page control"));
            PagesForm f;
            int depthWhenDeleting = -1;
            raiser.bind(f, [&](Persistent*) {
                depthWhenDeleting = TabCodeDepth::depth();
                if (deleteForm)
                    delete f.formAlive.get();
                else
                    delete f.pagesAlive.get();
            });

            f.press(VK_RIGHT);

            EXPECT_EQ(depthWhenDeleting, 0);
            EXPECT_FALSE(f.pagesAlive);
            EXPECT_EQ(static_cast<bool>(f.formAlive), !deleteForm);
            test::pumpFor(20);
        }
    }
}

// The active page moves to another page control; the page shown in its place runs OnShow, which
// deletes the page control it was moving to, the page moving, or the page control it leaves and the
// page with it: the move ends there, and nothing that went is touched.
TEST(PageControl, APageMovingToAPageControlStopsWhereAHandlerOnTheWayDeletesEitherEndOrThePage)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    enum class Deleted { Target, Page, Source };
    for (const Deleted deleted : { Deleted::Target, Deleted::Page, Deleted::Source }) {
        SCOPED_TRACE(static_cast<int>(deleted));
        PagesForm f;
        auto* target = test::place<PageControl>(*f.form, 10, 170, 260, 20);
        const ComponentWatch<PageControl> targetAlive(target);
        const ComponentWatch<TabSheet> moved(f.sheets[0]);
        const ComponentWatch<TabSheet> shown(f.sheets[1]);
        shown->onShow = [&](Persistent*) {
            if (deleted == Deleted::Target)
                delete targetAlive.get();
            else if (deleted == Deleted::Page)
                delete moved.get();
            else
                delete f.pagesAlive.get();
        };

        moved->setPageControl(target);

        EXPECT_EQ(static_cast<bool>(targetAlive), deleted != Deleted::Target);
        EXPECT_EQ(static_cast<bool>(moved), deleted == Deleted::Target);
        EXPECT_EQ(static_cast<bool>(f.pagesAlive), deleted != Deleted::Source);
        if (targetAlive) {
            EXPECT_EQ(target->pageCount(), 0);
        }
        if (f.pagesAlive) {
            EXPECT_EQ(f.pages->activePage(), shown.get());
            EXPECT_EQ(f.pages->pageCount(), 2);
        }
        test::pumpFor(20);
    }
}

// The active page, focused, moves to another page control: its window goes as it leaves its page
// control, and its OnExit deletes it or the page control it moves to: the move ends there, and
// nothing that went is touched.
TEST(PageControl, APageWhoseOnExitDeletesItOrItsNewPageControlAsItMovesStops)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    for (const bool pageDeleted : { true, false }) {
        SCOPED_TRACE(pageDeleted ? "deletes the page" : "deletes the page control it moves to");
        PagesForm f;
        auto* target = test::place<PageControl>(*f.form, 10, 170, 260, 20);
        const ComponentWatch<PageControl> targetAlive(target);
        const ComponentWatch<TabSheet> moved(f.sheets[0]);
        moved->setFocus();
        test::pumpFor(20);
        int exits = 0;
        moved->onExit = [&](Persistent*) {
            ++exits;
            if (pageDeleted)
                delete moved.get();
            else
                delete targetAlive.get();
        };

        moved->setPageControl(target);

        EXPECT_EQ(exits, 1);
        EXPECT_EQ(static_cast<bool>(moved), !pageDeleted);
        EXPECT_EQ(static_cast<bool>(targetAlive), pageDeleted);
        if (targetAlive) {
            EXPECT_EQ(target->pageCount(), 0);
        }
        EXPECT_EQ(f.pages->pageCount(), 2);
        test::pumpFor(20);
    }
}

// A page joining an empty page control comes in hidden before it shows as the first: its OnHide
// deletes it, and the page control goes on without it.
TEST(PageControl, AFirstPageThatItsOnHideDeletesAsItJoinsIsNotShown)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    Form form;
    form.setBounds(60, 60, 300, 200);
    auto* pages = test::place<PageControl>(form, 10, 10, 260, 150);
    form.show();
    auto* sheet = new TabSheet(&form);
    const ComponentWatch<TabSheet> sheetAlive(sheet);
    sheet->onHide = [&](Persistent*) { delete sheetAlive.get(); };

    sheet->setPageControl(pages);

    EXPECT_FALSE(sheetAlive);
    EXPECT_EQ(pages->pageCount(), 0);
    EXPECT_EQ(pages->activePage(), nullptr);
    test::pumpFor(20);
}

// A page that its own OnShow deletes as it is made the active one: the page shown before takes
// its place again, shown and with its tab selected.
TEST(PageControl, APageThatItsOnShowDeletesLeavesThePageBeforeShown)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    PagesForm f;
    f.pages->setActivePageIndex(0);
    const ComponentWatch<TabSheet> second(f.sheets[1]);
    f.sheets[1]->onShow = [&](Persistent*) { delete second.get(); };

    f.pages->setActivePage(f.sheets[1]);

    EXPECT_FALSE(second);
    EXPECT_EQ(f.pages->activePage(), f.sheets[0]);
    EXPECT_TRUE(f.sheets[0]->visible());
    EXPECT_EQ(TabCtrl_GetCurSel(f.pages->handle()), 0);
}

// A page joining a page control is laid out in it as its tab is added; its OnResize moves it
// onto the form and deletes the page control: the joining ends there, and nothing of the page
// control is touched.
TEST(PageControl, APageThatMovesOutAndDeletesThePageControlAsItIsLaidOutInItStops)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    Form form;
    form.setBounds(60, 60, 300, 200);
    auto* pages = test::place<PageControl>(form, 10, 10, 260, 150);
    const ComponentWatch<PageControl> pagesAlive(pages);
    form.show();
    auto* sheet = new TabSheet(&form);
    sheet->setVisible(false);
    bool moved = false;
    sheet->onResize = [&](Persistent*) {
        if (std::exchange(moved, true))
            return;
        sheet->setParent(&form);
        delete pagesAlive.get();
    };

    sheet->setPageControl(pages);

    EXPECT_FALSE(pagesAlive);
    EXPECT_EQ(sheet->parent(), &form);
    EXPECT_EQ(sheet->pageControl(), nullptr);
    test::pumpFor(20);
}

} // namespace
