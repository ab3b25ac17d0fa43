#pragma once
// The MDI main form of the MDI test programs: the application's main form (an MDI child
// needs it), with a Russian caption and a form controller, shown for the whole program.

#include "skin/forms/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "toolkit/gui/Form.h"

#include "RussianAlphabet.h"

namespace skin::test {

struct MdiMainForm {
    tk::Form* form { nullptr };
    FormController* controller { nullptr };

    void show()
    {
        registerSkinFormsClasses();
        form = new tk::Form();
        form->setFormStyle(tk::FormStyle::MdiForm);
        form->setBounds(20, 20, 700, 500);
        form->setText(testsupport::russianAlphabet);
        controller = new FormController(form);
        form->show();
    }
    void close()
    {
        delete form;
        form = nullptr;
        controller = nullptr;
    }
};

} // namespace skin::test
