// A form read from a stored layout that holds a form controller, which then draws the form's
// frame itself: the default frame until it is given a skin data store with a skin loaded.
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"

#include <gtest/gtest.h>

TEST(SkinFormsExample, AFormControllerTakesOverTheFrame)
{
    tk::registerGuiClasses();
    skin::registerSkinFormsClasses();
    tk::MemoryStream layout("object Example: TForm\n  Caption = 'Расчёт'\n  object Frame: TbsSkinForm\n  end\nend\n");
    tk::Form form;
    form.loadLayout(layout);
    form.show();
    skin::FormController* controller = skin::FormController::ofForm(&form);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->skinData(), nullptr);
    EXPECT_TRUE(controller->skinnableForm());
}
