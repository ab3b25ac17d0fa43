/*
 * Checks the arithmetic that places a message dialog's label, icon, check box and buttons, without
 * a window or a font: the text's size goes in as plain numbers and rectangles come out. A table of
 * cases varies one or two inputs at a time and compares the whole result. Most cases pass through
 * a helper that adds the same frame and width limits, so their client widths are 6 less than the
 * form's.
 */
#include "skin/forms/dialog/MessageLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace skin {
namespace {

// A default frame: 3-pixel borders at both sides, the narrowest frame 120 wide, a work area
// 1024 wide.
MessageLayoutInput framed(MessageLayoutInput input)
{
    // The sum of both side borders. The two limits below apply to the whole form, so they bound
    // the client area at 120 - 6 = 114 and 1024 - 6 = 1018.
    input.frameWidth = 6;
    input.minWidth = 120;
    input.maxWidth = 1024;
    return input;
}

// The client width is the larger of the label's right edge and the button row, plus 40. For a text
// 50 wide and two buttons that is max(100, 150) + 40 = 190, and the row starts at (190 - 150) / 2
// = 20.
TEST(MessageLayout, PlacesTheControlsByTheMeasuredText)
{
    struct Case {
        const char* what;
        MessageLayoutInput input;
        tk::Size client;
        tk::Point icon;
        tk::Rect checkBox;
        std::vector<tk::Rect> buttons;
    } cases[] = {
        { "one line, one button: the label decides the width",
            framed({ .text = { 100, 16 }, .buttonCount = 1 }), { 190, 91 }, { 5, 10 }, {},
            { { 60, 56, 130, 81 } } },
        { "a tall text lowers the icon to its middle",
            framed({ .text = { 100, 80 }, .buttonCount = 1 }), { 190, 155 }, { 5, 39 }, {},
            { { 60, 120, 130, 145 } } },
        { "the button row decides the width: OK and Cancel",
            framed({ .text = { 50, 16 }, .buttonCount = 2 }), { 190, 91 }, { 5, 10 }, {},
            { { 20, 56, 90, 81 }, { 100, 56, 170, 81 } } },
        { "Abort, Retry and Ignore",
            framed({ .text = { 50, 16 }, .buttonCount = 3 }), { 270, 91 }, { 5, 10 }, {},
            { { 20, 56, 90, 81 }, { 100, 56, 170, 81 }, { 180, 56, 250, 81 } } },
        { "a very short text: 110 wide, then widened to the frame's 120",
            framed({ .text = { 10, 16 }, .buttonCount = 1 }), { 114, 91 }, { 5, 10 }, {},
            { { 22, 56, 92, 81 } } },
        { "a text wider than the work area: cut to it, the button centred in what remains",
            framed({ .text = { 2000, 16 }, .buttonCount = 1 }), { 1018, 91 }, { 5, 10 }, {},
            { { 474, 56, 544, 81 } } },
        { "the check box: 40 taller, at least its text + 60 wide, above the buttons",
            framed({ .text = { 100, 16 }, .buttonCount = 1, .checkBox = true, .checkBoxTextWidth = 200 }),
            { 260, 131 }, { 5, 10 }, { 5, 56, 260, 86 }, { { 95, 96, 165, 121 } } },
        { "a narrow check box text leaves the width alone",
            framed({ .text = { 100, 16 }, .buttonCount = 1, .checkBox = true, .checkBoxTextWidth = 20 }),
            { 190, 131 }, { 5, 10 }, { 5, 56, 80, 86 }, { { 60, 96, 130, 121 } } },
        { "a skin's 30-pixel buttons make the client area 5 taller",
            framed({ .text = { 100, 16 }, .buttonCount = 1, .buttonHeight = 30 }), { 190, 96 }, { 5, 10 }, {},
            { { 60, 56, 130, 86 } } },
        { "no buttons: the label alone decides",
            framed({ .text = { 100, 16 }, .buttonCount = 0 }), { 190, 91 }, { 5, 10 }, {}, {} },
        { "an image from a list may stand above the top 10 pixels",
            framed({ .text = { 100, 10 }, .buttonCount = 1, .iconFloor = false }), { 190, 85 }, { 5, 4 }, {},
            { { 60, 50, 130, 75 } } },
        { "no maximum: nothing is cut",
            { .text = { 2000, 16 }, .buttonCount = 1 }, { 2090, 91 }, { 5, 10 }, {}, { { 1010, 56, 1080, 81 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MessageLayout layout = layoutMessage(c.input);
        EXPECT_EQ((tk::Size { layout.clientWidth, layout.clientHeight }), c.client);
        EXPECT_EQ(layout.formWidth, layout.clientWidth + c.input.frameWidth);
        // The label keeps its full measured size even where the form is cut: a text 2000 wide
        // reaches to 2050 in a client area of 1018.
        EXPECT_EQ(layout.label, (tk::Rect { 50, 15, 50 + c.input.text.width, 15 + c.input.text.height }));
        EXPECT_EQ(layout.icon, c.icon);
        EXPECT_EQ(layout.checkBox, c.checkBox);
        EXPECT_EQ(layout.buttons, c.buttons);
    }
}

// Sizes from an untrusted text measure never turn the layout over.
TEST(MessageLayout, AFrameWiderThanItsMaximumLeavesAnEmptyClientArea)
{
    // The frame takes 6 pixels and the form may have 4, so the client width would be -2 and has to
    // become 0. The button keeps its 70 pixels instead of shrinking with it.
    const MessageLayout layout
        = layoutMessage({ .text = { 100, 16 }, .buttonCount = 1, .frameWidth = 6, .minWidth = 0, .maxWidth = 4 });
    EXPECT_EQ(layout.formWidth, 4);
    EXPECT_EQ(layout.clientWidth, 0);
    // Has to stop the test on a wrong count, because buttons[0] is read next.
    ASSERT_EQ(layout.buttons.size(), 1u);
    EXPECT_EQ(layout.buttons[0].width(), 70);
}

} // namespace
} // namespace skin
