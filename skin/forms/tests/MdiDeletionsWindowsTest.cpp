// The events of the MDI tabs bar (its paint, also during a drag, the hover, the press and
// release, the add button, a tab's close button) and of the MDI children's management, each
// with a handler that deletes the object that raised it, its form, the form's controller or
// the skin data store: every one ends cleanly, the one deleted is gone, another form repaints
// right and the forms left close. Each row makes its own MDI main form, the program's main
// form once the one before it has gone.

#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/mdi/MdiClient.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PopupMenu.h"
#include "toolkit/gui/Panel.h"

#include "FormScreen.h"
#include "GuiTestSupport.h"
#include "HandlerDeletions.h"
#include "MdiForms.h"
#include "ScreenInput.h"
#include "TabSkin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using test::Deleted;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// An MDI main form with its controller, a tabs bar drawn from a store of its own, and two
// children whose controllers share another store. What is left of it goes with the scene.
struct MdiScene {
    MdiScene()
    {
        form = test::makeMdiMainForm(controller);
        mainForm.reset(form);
        auto* strip = new tk::Panel(form);
        strip->setAlign(tk::Align::Top);
        strip->setHeight(30);
        strip->setParent(form);
        bar = new MdiTabsBar(form);
        barLeft.reset(bar);
        bar->setBounds(0, 0, 400, 21);
        bar->setParent(strip);
        bar->setSkinForm(controller);
        // Tabs of the skin's look at the bar's sizes: their captions ask for draw parameters.
        bar->setUseSkinSize(false);
        test::loadTabSkin(*barStore);
        bar->setSkinData(barStore);
        controller->setMdiTabsBar(bar);
        form->show();
        for (int i = 0; i < 2; ++i) {
            auto* child = new tk::Form();
            child->setFormStyle(tk::FormStyle::MdiChild);
            child->setText(L"Дочернее " + std::to_wstring(i));
            child->setBounds(30 * i, 20 * i, 300, 200);
            (new FormController(child))->setSkinData(childStore);
            child->show();
            children.push_back(child);
        }
        childrenLeft = std::make_unique<tk::ComponentWatchList<tk::Form>>(children);
        testsupport::bringToFront(form->handle());
        pumpUntil([this] { return bar->tabs().size() == 2 && bar->tabs()[0]->objectRect.width() > 0; }, 3000);
        pumpFor(50);
    }
    ~MdiScene()
    {
        for (size_t i = 0; i < childrenLeft->size(); ++i)
            delete (*childrenLeft)[i];
        delete mainForm.get();
        delete barStoreLeft.get();
        delete childStoreLeft.get();
    }
    // What drew from a store that went draws without it: the bar, or the children's controllers.
    void expectStoresDropped() const
    {
        if (!barStoreLeft && barLeft) {
            EXPECT_EQ(barLeft->skinData(), nullptr) << "the bar kept its deleted store";
        }
        for (size_t i = 0; !childStoreLeft && i < childrenLeft->size(); ++i)
            if (const tk::Form* child = (*childrenLeft)[i]) {
                if (const FormController* controller = FormController::ofForm(child)) {
                    EXPECT_EQ(controller->skinData(), nullptr) << "a child's controller kept the deleted store";
                }
            }
    }
    // The children left close as children do: they hide, and their tabs go.
    void closeChildren()
    {
        const tk::ComponentWatchList<tk::Form>& left = *childrenLeft;
        for (size_t i = 0; i < left.size(); ++i)
            if (tk::Form* child = left[i])
                child->close();
        pumpFor(30);
        for (size_t i = 0; i < left.size(); ++i)
            if (tk::Form* child = left[i]) {
                EXPECT_FALSE(child->visible()) << "a child did not close";
            }
    }
    FormController* controllerOf(size_t child) const { return FormController::ofForm(children[child]); }
    // The main form's horizontal scroll bar, shown once the first child reaches out of the MDI
    // area's left edge.
    SkinScrollBar& scrollBar() const { return *controller->mdiClient().scrollBars().horizontal(); }
    void showScrollBar() const
    {
        SetWindowPos(children[0]->handle(), nullptr, -60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpUntil([this] { return scrollBar().visible(); }, 2000);
        pumpFor(50);
    }
    // A skin menu of one item shown by the first child's controller.
    void showChildMenu() const
    {
        auto* menu = new tk::PopupMenu(children[0]);
        auto* item = new tk::MenuItem(menu);
        item->setCaption(L"Пункт");
        menu->items().add(item);
        controllerOf(0)->menus().popupSkinMenu(*menu, tk::Point { 300, 250 });
        pumpFor(50);
    }
    // A point of the bar on the screen: the middle of a tab (moved across by dx), of its close
    // button, or of the add button.
    POINT tabPoint(size_t index, int dx = 0) const
    {
        const tk::Rect& r = bar->tabs()[index]->objectRect;
        return barPoint({ r.left + r.width() / 2 + dx, r.top + r.height() / 2 });
    }
    POINT closePoint(size_t index) const
    {
        const MdiTab& tab = *bar->tabs()[index];
        const tk::Rect r = tab.buttonRect.translated(tab.objectRect.left, tab.objectRect.top);
        return barPoint({ r.left + r.width() / 2, r.top + r.height() / 2 });
    }
    POINT addPoint() const
    {
        const tk::Rect& r = bar->addButtonRect();
        return barPoint({ r.left + r.width() / 2, r.top + r.height() / 2 });
    }
    POINT barPoint(POINT point) const
    {
        ClientToScreen(bar->handle(), &point);
        return point;
    }
    // The first child's tab, taken away by closing its child.
    test::Raiser firstTab() const
    {
        tk::Form* child = children[0];
        MdiTabsBar* shown = bar;
        return { nullptr, [child] { child->close(); },
            [child, shown] {
                for (const auto& tab : shown->tabs())
                    if (tab->child == child)
                        return true;
                return false;
            } };
    }
    // The deletions of the bar's events: the bar, the main form, its controller, the bar's store.
    std::unique_ptr<test::DeletionTargets> barTargets(test::Raiser raiser) const
    {
        return std::make_unique<test::DeletionTargets>(std::move(raiser), form, controller, barStore);
    }
    // Two skinned edits on the main form, drawn from the bar's store: the first, and the one
    // after it, whose turn comes after the first one's handlers ran.
    SkinCustomEdit& addEdits()
    {
        SkinCustomEdit* first = nullptr;
        for (int i = 0; i < 2; ++i) {
            auto* edit = new SkinCustomEdit(form);
            edit->setParent(form);
            edit->setBounds(10 + 160 * i, 40, 150, 24);
            edit->setSkinData(barStore);
            edit->handleNeeded();
            first = first ? first : edit;
        }
        pumpFor(20);
        return *first;
    }
    // The deletions of the first edit's events: the edit, the main form, its controller, the store.
    std::unique_ptr<test::DeletionTargets> editTargets(SkinCustomEdit& edit) const
    {
        return std::make_unique<test::DeletionTargets>(test::Raiser { &edit }, form, controller, barStore);
    }
    // Those of the first child's events: its controller, the child, the controller, the store.
    std::unique_ptr<test::DeletionTargets> childTargets() const
    {
        return std::make_unique<test::DeletionTargets>(
            test::Raiser { controllerOf(0) }, children[0], controllerOf(0), childStore);
    }

    FormController* controller { nullptr };
    tk::Form* form { nullptr };
    MdiTabsBar* bar { nullptr };
    SkinData* barStore { new SkinData() };
    SkinData* childStore { new SkinData() };
    std::vector<tk::Form*> children;
    std::unique_ptr<tk::ComponentWatchList<tk::Form>> childrenLeft;
    tk::ComponentWatch<tk::Form> mainForm;
    tk::ComponentWatch<MdiTabsBar> barLeft;
    tk::ComponentWatch<SkinData> barStoreLeft { barStore };
    tk::ComponentWatch<SkinData> childStoreLeft { childStore };
};

void moveMouse(POINT screen)
{
    test::mouseAt(screen);
    pumpFor(100);
}

void leftPress(bool down)
{
    testsupport::leftButton(down);
    pumpFor(50);
}

struct MdiRow {
    const char* event;
    std::function<std::unique_ptr<test::DeletionTargets>(MdiScene&)> targets;
    // Brings the forms to where the event comes from and sets the handler that runs remove.
    std::function<void(MdiScene&, std::function<void()> remove)> handle;
    std::function<void(MdiScene&)> raise;
    std::vector<Deleted> deletions { test::deletionsOf(test::RaisedBy::Object) };
};

class MdiDeletions : public test::DeletionTable {};

TEST_F(MdiDeletions, EveryTabsBarAndChildEventEndsCleanlyWhateverItsHandlerDeletes)
{
    const auto bar = [](MdiScene& s) { return s.barTargets({ s.bar }); };
    // A child's controller raises its events.
    const auto child = [](MdiScene& s) { return s.childTargets(); };
    const std::vector<Deleted> byController = test::deletionsOf(test::RaisedBy::Controller);
    const auto drawParams = [](MdiScene& s, auto remove) {
        s.bar->onTabGetDrawParams = [remove](MdiTab&, tk::Canvas&) { remove(); };
    };
    const auto repaint = [](MdiScene& s) { s.bar->repaint(); };
    const auto dragging = [](MdiScene& s) {
        moveMouse(s.tabPoint(0));
        leftPress(true);
        moveMouse(s.tabPoint(0, 20));
    };
    // The edit the row adds first, found again by its targets and its handler.
    SkinCustomEdit* edit = nullptr;
    const MdiRow rows[] = {
        // Moving the form dismisses popups: the form's skinned controls leave their mouse modes.
        { "a skinned edit leaves its mouse mode as the MDI form moves",
            [&edit](MdiScene& s) {
                edit = &s.addEdits();
                return s.editTargets(*edit);
            },
            [&edit](MdiScene&, auto remove) { edit->onEditCancelMode = [remove](tk::Control*) { remove(); }; },
            [](MdiScene& s) {
                const RECT at = test::windowRect(s.form->handle());
                SetWindowPos(s.form->handle(), nullptr, at.left + 10, at.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            },
            { Deleted::Form, Deleted::Controller } },
        { "the bar paints a tab", bar, drawParams, repaint },
        { "the bar paints during a drag", bar,
            [=](MdiScene& s, auto remove) {
                dragging(s);
                drawParams(s, remove);
            },
            [](MdiScene& s) { moveMouse(s.tabPoint(0, 30)); } },
        { "the bar paints during a drag and the dragged tab's child closes",
            [](MdiScene& s) { return s.barTargets(s.firstTab()); },
            [=](MdiScene& s, auto remove) {
                dragging(s);
                drawParams(s, remove);
            },
            [](MdiScene& s) { moveMouse(s.tabPoint(0, 30)); }, { Deleted::Raiser } },
        { "the mouse enters a tab", bar,
            [](MdiScene& s, auto remove) { s.bar->onTabMouseEnter = [remove](MdiTab&) { remove(); }; },
            [](MdiScene& s) { moveMouse(s.tabPoint(0)); } },
        { "the mouse leaves a tab", bar,
            [](MdiScene& s, auto remove) {
                moveMouse(s.tabPoint(0));
                s.bar->onTabMouseLeave = [remove](MdiTab&) { remove(); };
            },
            [](MdiScene& s) { moveMouse(s.tabPoint(1)); } },
        { "a press on a tab", bar,
            [](MdiScene& s, auto remove) {
                moveMouse(s.tabPoint(0));
                s.bar->onTabMouseDown = [remove](tk::MouseButton, tk::ShiftState, MdiTab&) { remove(); };
            },
            [](MdiScene&) {
                leftPress(true);
                leftPress(false);
            } },
        { "a release on a tab", bar,
            [](MdiScene& s, auto remove) {
                moveMouse(s.tabPoint(0));
                leftPress(true);
                s.bar->onTabMouseUp = [remove](tk::MouseButton, tk::ShiftState, MdiTab&) { remove(); };
            },
            [](MdiScene&) { leftPress(false); } },
        { "the add button's click", bar,
            [](MdiScene& s, auto remove) {
                s.bar->setShowAddButton(true);
                pumpFor(50);
                s.bar->onAddButtonClick = [remove](tk::Persistent*) { remove(); };
            },
            [](MdiScene& s) {
                moveMouse(s.addPoint());
                leftPress(true);
                leftPress(false);
            } },
        { "a tab's close button closes its child",
            [](MdiScene& s) { return s.barTargets({ s.children[0] }); },
            [](MdiScene& s, auto remove) {
                s.bar->setShowCloseButtons(true);
                pumpFor(50);
                s.children[0]->onClose = [remove](tk::Persistent*, tk::CloseAction&) { remove(); };
            },
            [](MdiScene& s) {
                moveMouse(s.closePoint(0));
                leftPress(true);
                leftPress(false);
            } },
        { "a child shown asks to join the tabs bar", child,
            [](MdiScene& s, auto remove) {
                s.children[0]->hide();
                pumpFor(50);
                s.controllerOf(0)->onAcceptToMdiTabsBar = [remove](bool&) { remove(); };
            },
            [](MdiScene& s) { s.children[0]->show(); }, byController },
        { "a child maximized with all", child,
            [](MdiScene& s, auto remove) { s.controllerOf(0)->onMaximize = [remove](tk::Persistent*) { remove(); }; },
            [](MdiScene& s) { s.controller->maximizeAll(); }, byController },
        // The main form's new size reaches each maximized child, whose resize may delete the
        // main form or its controller while the children are still being walked.
        { "a maximized child takes the main form's new size",
            [](MdiScene& s) {
                return std::make_unique<test::DeletionTargets>(
                    test::Raiser { s.children[0] }, s.form, s.controller, s.childStore);
            },
            [](MdiScene& s, auto remove) {
                s.controllerOf(0)->setWindowState(FormWindowState::Maximized);
                pumpFor(50);
                s.children[0]->onResize = [remove](tk::Persistent*) { remove(); };
            },
            [](MdiScene& s) { s.form->setBounds(s.form->left(), s.form->top(), s.form->width() + 40, s.form->height() + 30); },
            { Deleted::Form, Deleted::Controller } },
        // The scroll bar's step moves each child, whose move closes its skin menu: the close
        // handler may delete the main form or its controller while the children are walked.
        { "a child's skin menu closes as the main form's scroll bar moves the child",
            [](MdiScene& s) {
                return std::make_unique<test::DeletionTargets>(
                    test::Raiser { s.controllerOf(0) }, s.form, s.controller, s.childStore);
            },
            [](MdiScene& s, auto remove) {
                s.showScrollBar();
                s.showChildMenu();
                s.controllerOf(0)->onSkinMenuClose = [remove](tk::Persistent*) { remove(); };
            },
            // As the bar's left arrow steps it; a press on the arrow would close the menu first.
            [](MdiScene& s) { s.scrollBar().onDownButtonClick(&s.scrollBar()); },
            { Deleted::Form, Deleted::Controller } },
        { "a child restored with all", child,
            [](MdiScene& s, auto remove) {
                s.controller->maximizeAll();
                pumpFor(50);
                s.controllerOf(0)->onRestore = [remove](tk::Persistent*) { remove(); };
            },
            [](MdiScene& s) { s.controller->restoreAll(); }, byController },
    };
    for (const MdiRow& row : rows) {
        for (const Deleted deleted : row.deletions) {
            SCOPED_TRACE(std::string(row.event) + ", the handler deletes " + test::deletedName(deleted));
            const test::RowChecks checks;
            MdiScene scene;
            ASSERT_EQ(tk::application().mainForm(), scene.form);
            witness();
            const std::unique_ptr<test::DeletionTargets> targets = row.targets(scene);
            row.handle(scene, targets->remover(deleted));
            row.raise(scene);
            test::expectLeftWorking(*targets, deleted, witness(), [&] {
                testsupport::leftButton(false);
                testsupport::parkMouse();
                scene.closeChildren();
                scene.expectStoresDropped();
                // The main form repaints here where the row's form is a child.
                if (scene.mainForm && targets->form() != scene.form)
                    test::expectRepaints(*scene.form);
            });
        }
    }
}

} // namespace
} // namespace skin
