// A form read from a stored layout that holds a skinned slider: the registration call lets the
// layout reader create the skinned controls by the class names layouts store them under.
#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinSlider.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"

#include <gtest/gtest.h>

TEST(SkinControlsExample, ReadsASkinnedSliderFromALayout)
{
    tk::registerGuiClasses();
    skin::registerSkinControlsClasses();
    tk::MemoryStream layout("object Example: TForm\n  object Volume: TbsSkinSlider\n    MaxValue = 10\n  end\nend\n");
    tk::Form form;
    form.loadLayout(layout);
    auto& slider = dynamic_cast<skin::SkinSlider&>(*form.findComponent("Volume"));
    slider.setValue(7);
    EXPECT_EQ(slider.value(), 7);
    EXPECT_EQ(slider.maxValue(), 10);
}
