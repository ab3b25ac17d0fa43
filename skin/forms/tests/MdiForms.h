#pragma once
// The forms of the MDI tests: an MDI main form and its children, each with a form controller,
// shown on the screen. The main form must be the program's first form.

#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "toolkit/gui/Form.h"

#include "GuiTestSupport.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skin::test {

// Owns its controller, which it answers through controller.
inline tk::Form* makeMdiMainForm(FormController*& controller)
{
    auto* form = new tk::Form();
    form->setFormStyle(tk::FormStyle::MdiForm);
    form->setBounds(20, 20, 700, 500);
    form->setText(testsupport::russianAlphabet);
    controller = new FormController(form);
    return form;
}

// A child with its controller at the given bounds in the MDI client window, shown.
inline std::unique_ptr<tk::Form> makeMdiChild(const RECT& bounds, const std::wstring& text = L"Дочернее окно")
{
    auto child = std::make_unique<tk::Form>();
    child->setFormStyle(tk::FormStyle::MdiChild);
    child->setText(text);
    child->setBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    new FormController(child.get());
    child->show();
    return child;
}

// The child's bounds in its MDI client window.
inline RECT boundsInMdiClient(tk::Form& child)
{
    HWND window = child.handle();
    RECT bounds {};
    GetWindowRect(window, &bounds);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// A child shown in front, with the main form brought to the front.
inline std::unique_ptr<tk::Form> showMdiChild(tk::Form& mainForm, FormController*& controller)
{
    auto child = std::make_unique<tk::Form>();
    child->setFormStyle(tk::FormStyle::MdiChild);
    child->setText(L"Дочернее окно");
    child->setBounds(60, 50, 320, 220);
    controller = new FormController(child.get());
    child->show();
    testsupport::bringToFront(mainForm.handle());
    tk::test::pumpFor(200);
    return child;
}

// A suite around one MDI main form, the program's main form, shown from the suite's first test
// to its last. A suite that adds to the form before it shows makes it with makeMainForm.
class MdiMainFormSuite : public ::testing::Test {
protected:
    static void makeMainForm()
    {
        registerSkinFormsClasses();
        mainForm = makeMdiMainForm(mainController);
    }
    static void SetUpTestSuite()
    {
        makeMainForm();
        mainForm->show();
    }
    static void TearDownTestSuite()
    {
        delete mainForm;
        mainForm = nullptr;
    }

    static inline tk::Form* mainForm { nullptr };
    static inline FormController* mainController { nullptr };
};

} // namespace skin::test
