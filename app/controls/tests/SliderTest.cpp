#include "HostForm.h"

#include <gtest/gtest.h>

namespace {

using apptest::HostForm;

struct KeyCase {
    WORD key;
    int from;
    int expected;
};

// Keys move the value by a step, a page (a tenth of the range) or to an end, within the
// range; a key that cannot move it fires nothing.
TEST(Slider, KeysMoveTheValueAndFireOnChangeOnlyWhenItChanges)
{
    const KeyCase cases[] = {
        { VK_RIGHT, 0, 1 }, { VK_UP, 10, 11 }, { VK_LEFT, 10, 9 }, { VK_DOWN, 0, 0 }, { VK_NEXT, 100, 125 },
        { VK_PRIOR, 10, 0 }, { VK_END, 3, 255 }, { VK_HOME, 200, 0 }, { VK_RIGHT, 255, 255 },
    };
    for (const KeyCase& c : cases) {
        HostForm form;
        auto& slider = form.get<app::Slider>("RedSlider");
        slider.setValue(c.from);
        form.sliderChanges = 0;
        slider.setFocus();
        SendMessageW(slider.handle(), WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(slider.value(), c.expected) << c.key << " from " << c.from;
        EXPECT_EQ(form.sliderChanges, c.expected != c.from ? 1 : 0) << c.key << " from " << c.from;
    }
}

TEST(Slider, CodeAndMouseSetTheValueWithinTheRange)
{
    HostForm form;
    auto& slider = form.get<app::Slider>("RedSlider");
    EXPECT_EQ(slider.maxValue(), 255);

    slider.setValue(300);
    EXPECT_EQ(slider.value(), 255);
    EXPECT_EQ(form.sliderChanges, 1);
    slider.setValue(255);
    EXPECT_EQ(form.sliderChanges, 1);

    const int y = slider.height() / 2;
    SendMessageW(slider.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, y));
    SendMessageW(slider.handle(), WM_LBUTTONUP, 0, MAKELPARAM(0, y));
    EXPECT_EQ(slider.value(), 0);
    SendMessageW(slider.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(slider.width() / 2, y));
    EXPECT_NEAR(slider.value(), 128, 1);
    SendMessageW(slider.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(slider.width() - 1, y));
    SendMessageW(slider.handle(), WM_LBUTTONUP, 0, MAKELPARAM(slider.width() - 1, y));
    EXPECT_EQ(slider.value(), 255);
    EXPECT_EQ(form.sliderChanges, 4);

    // The thumb stands where a click would put the value.
    const RECT thumb = slider.thumbRect();
    EXPECT_EQ(slider.valueAt((thumb.left + thumb.right) / 2), 255);
}

} // namespace
