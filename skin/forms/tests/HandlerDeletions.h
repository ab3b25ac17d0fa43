#pragma once
// What the tables of handlers that delete share. A row raises one event whose handler deletes
// one of four things: the object that raised it, its form, the form's controller or the skin
// data store it draws from. Each is held under a watch, so that the row can tell that the one
// deleted has gone; afterwards another form must repaint its frame right, a controller left
// must have let a deleted store go, and the forms left must close normally, or repaint where
// one is the program's main form. No exception may reach the application meanwhile; a touch of
// a deleted object faults on its freed pages, and the access-fault check fails the row.

#include "ScreenPixels.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include "FormRepaints.h"
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

namespace skin::test {

enum class Deleted { Raiser, Form, Controller, Store };
inline constexpr Deleted everyDeletion[] { Deleted::Raiser, Deleted::Form, Deleted::Controller, Deleted::Store };

inline const char* deletedName(Deleted deleted)
{
    switch (deleted) {
    case Deleted::Raiser:
        return "the object that raised it";
    case Deleted::Form:
        return "its form";
    case Deleted::Controller:
        return "the form's controller";
    case Deleted::Store:
        return "the skin data store";
    }
    return "";
}

// What raised a row's event: an object of its own, or the form's controller, whose deletion
// is then the raiser's too and is tried once, as the controller's.
enum class RaisedBy { Object, Controller };

inline std::vector<Deleted> deletionsOf(RaisedBy raisedBy)
{
    std::vector<Deleted> deletions;
    for (const Deleted deleted : everyDeletion)
        if (deleted != Deleted::Raiser || raisedBy == RaisedBy::Object)
            deletions.push_back(deleted);
    return deletions;
}

// The object that raised the event. A component is deleted as such, unless `remove` says how
// (a frame object, which only goes with all of them); an object that is no component (a
// collection's item) gives both how it is deleted and whether it is still there.
struct Raiser {
    tk::Component* component { nullptr };
    std::function<void()> remove {};
    std::function<bool()> alive {};
};

// Covers a form on the screen with a colour that no form here shows, has it repaint, and
// expects the middle of its caption and of its client area painted again; without a skin in
// use, the client area in its own background (an MDI form's: the workspace colour).
inline void expectRepaints(tk::Form& form)
{
    const COLORREF middle = tk::test::expectFormRepaints(form);
    const FormController* controller = FormController::ofForm(&form);
    if (!controller || !controller->skinData()) {
        const COLORREF background = form.formStyle() == tk::FormStyle::MdiForm
            ? GetSysColor(COLOR_APPWORKSPACE)
            : static_cast<COLORREF>(tk::colorToRgb(form.color()));
        EXPECT_EQ(middle, background) << "the client area of the form left, without a skin";
    }
}

// The four things a row's handler may delete, each under a watch. Deleting a form deletes what
// it owns with it.
class DeletionTargets {
public:
    DeletionTargets(Raiser raiser, tk::Form* form, FormController* controller, SkinData* store)
        : m_raiserComponent(raiser.component)
        , m_raiser(std::move(raiser))
        , m_form(form)
        , m_controller(controller)
        , m_store(store)
    {
    }

    bool alive(Deleted which) const
    {
        switch (which) {
        case Deleted::Raiser:
            return m_raiser.alive ? m_raiser.alive() : bool(m_raiserComponent);
        case Deleted::Form:
            return bool(m_form);
        case Deleted::Controller:
            return bool(m_controller);
        case Deleted::Store:
            return bool(m_store);
        }
        return false;
    }
    void remove(Deleted which)
    {
        switch (which) {
        case Deleted::Raiser:
            if (m_raiser.remove)
                m_raiser.remove();
            else
                delete m_raiserComponent.get();
            break;
        case Deleted::Form:
            delete m_form.get();
            break;
        case Deleted::Controller:
            delete m_controller.get();
            break;
        case Deleted::Store:
            delete m_store.get();
            break;
        }
    }
    // A handler that deletes `which` the first time it runs (the event may come again while
    // what is left settles) and does nothing afterwards, nor once the targets have gone: a row
    // that fails before its event leaves the handler to the scene's own clean-up.
    std::function<void()> remover(Deleted which)
    {
        return [this, lifetime = std::weak_ptr<const bool>(m_lifetime), which, done = false]() mutable {
            if (!done && !lifetime.expired()) {
                done = true;
                remove(which);
            }
        };
    }
    tk::Form* form() const { return m_form.get(); }
    // Once the store went, the controller left draws without a skin.
    void expectStoreDropped() const
    {
        if (!m_store && m_controller) {
            EXPECT_EQ(m_controller->skinData(), nullptr) << "the controller kept the deleted store";
            EXPECT_FALSE(m_controller->skinSupport());
        }
    }

    // The form left closes (it hides, as a form other than the main one does), or, being the
    // main one, which would end the program, repaints; then it and the store are deleted.
    void closeWhatIsLeft()
    {
        if (tk::Form* form = m_form.get(); form && form == tk::application().mainForm()) {
            expectRepaints(*form);
        } else if (form) {
            form->close();
            tk::test::pumpFor(20);
            if (m_form) {
                EXPECT_FALSE(IsWindowVisible(form->handle())) << "the form did not close";
            }
        }
        delete m_form.get();
        delete m_store.get();
    }

private:
    tk::ComponentWatch<tk::Component> m_raiserComponent;
    Raiser m_raiser;
    tk::ComponentWatch<tk::Form> m_form;
    tk::ComponentWatch<FormController> m_controller;
    tk::ComponentWatch<SkinData> m_store;
    const std::shared_ptr<const bool> m_lifetime { std::make_shared<const bool>(true) };
};

// A form with a controller beside those under test, whose default frame and client area must
// repaint right after every row. It stays inactive, and above the others while it is checked.
class WitnessForm {
public:
    explicit WitnessForm(const RECT& bounds)
        : m_form(std::make_unique<tk::Form>())
    {
        m_form->setBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
        new FormController(m_form.get());
        ShowWindow(m_form->handle(), SW_SHOWNOACTIVATE);
        m_form->setVisible(true);
        tk::test::pumpFor(100);
        m_shown = pixels();
    }

    // Blacks the form out on the screen, has it repaint, and expects its frame's outline and
    // face and its client area as they first showed.
    void expectRepaintsRight()
    {
        HWND window = m_form->handle();
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RECT bounds {};
        GetWindowRect(window, &bounds);
        HDC screen = GetDC(nullptr);
        FillRect(screen, &bounds, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(nullptr, screen);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
        tk::test::pumpUntil([this] { return pixels() == m_shown; }, 1000);
        EXPECT_EQ(pixels(), m_shown) << "outline, face and client area of the witness form";
    }

private:
    std::vector<COLORREF> pixels() const
    {
        RECT bounds {};
        GetWindowRect(m_form->handle(), &bounds);
        const int middle = (bounds.top + bounds.bottom) / 2;
        return { testsupport::screenPixel(bounds.left, middle), testsupport::screenPixel(bounds.left + 1, middle),
            testsupport::screenPixel((bounds.left + bounds.right) / 2, middle) };
    }

    std::unique_ptr<tk::Form> m_form;
    std::vector<COLORREF> m_shown;
};

// The fixture of a table. It begins without a main form: a table whose rows make their own
// main form keeps it so, one that keeps a plain main form through the test makes it. The
// witness is made the first time it is asked for, once a main form exists, so that it never
// is the main form. Deleted blocks of every size fault throughout a row.
class DeletionTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        ASSERT_EQ(tk::application().mainForm(), nullptr) << "no form may outlive its test";
    }
    void TearDown() override
    {
        testsupport::leftButton(false);
        testsupport::parkMouse();
        m_witness.reset();
        m_mainForm.reset();
        tk::test::pumpFor(50);
    }
    tk::Form& makeMainForm(const RECT& bounds)
    {
        m_mainForm = std::make_unique<tk::Form>();
        m_mainForm->setBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
        m_mainForm->show();
        return *m_mainForm;
    }
    WitnessForm& witness()
    {
        if (!m_witness)
            m_witness = std::make_unique<WitnessForm>(RECT { 1500, 700, 1800, 900 });
        return *m_witness;
    }

private:
    const testsupport::GuardEveryBlock m_guardEveryBlock;
    std::unique_ptr<tk::Form> m_mainForm;
    std::unique_ptr<WitnessForm> m_witness;
};

// Waits for the row's event to delete what its handler deletes, lets `settle` bring what is
// left to rest (a button released, the program restored, windows closed), and checks what is
// left: the one deleted is gone, the witness repaints right, the forms left close.
inline void expectLeftWorking(DeletionTargets& targets, Deleted deleted, WitnessForm& witness,
    const std::function<void()>& settle = {})
{
    tk::test::pumpUntil([&] { return !targets.alive(deleted); }, 3000);
    if (settle)
        settle();
    tk::test::pumpFor(30);
    EXPECT_FALSE(targets.alive(deleted));
    targets.expectStoreDropped();
    witness.expectRepaintsRight();
    targets.closeWhatIsLeft();
}

// Lives through one row: no exception may reach the application's handler. The events the row
// raised are pumped out before it ends, so that a late fault is still the row's own.
class RowChecks {
public:
    RowChecks() = default;
    RowChecks(const RowChecks&) = delete;
    RowChecks& operator=(const RowChecks&) = delete;
    ~RowChecks()
    {
        tk::test::pumpFor(20);
        EXPECT_EQ(m_exceptions.messages, std::vector<std::string> {});
    }

private:
    tk::test::ExceptionRecorder m_exceptions;
};

// Binds one action to the handlers that a controller letting go of its form or its store runs:
// the form's new size and the caption's paint.
inline void onLettingGo(tk::Form& form, FormController& controller, const std::function<void()>& action)
{
    form.onResize = [action](tk::Persistent*) { action(); };
    controller.onCaptionPaint = [action](tk::Canvas&, tk::Rect, bool) { action(); };
}

} // namespace skin::test
