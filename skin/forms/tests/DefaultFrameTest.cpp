/*
 * Checks the arithmetic behind a window's default frame: the metrics of each border style, which
 * caption buttons show, where they land, what a point hits and how small or large the window may
 * get. Widths, styles and options go in as plain values, and the results are compared with fixed
 * pixel numbers. The layout tests share one path: a fresh button list gets the visibility rules,
 * then the layout sets the rectangles and returns the caption band, which the hit test takes as
 * input. Rectangles are left, top, right, bottom, with right and bottom just outside the area.
 */
#include "skin/forms/controller/DefaultFrame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace skin {
namespace {

// Copies the buttons into a map so that a test can pick one by name, whatever its position in the
// list. Should two share an idName, the later one wins. The tests read it with at(), which throws
// on a missing name instead of quietly adding an empty button.
std::map<std::string, FrameButton> byName(const std::vector<FrameButton>& buttons)
{
    std::map<std::string, FrameButton> result;
    for (const FrameButton& button : buttons)
        result[button.idName] = button;
    return result;
}

// Default buttons laid out on a frame of the given width after the visibility rules.
std::vector<FrameButton> laidOut(int width, FrameStyle style, const VisibilityOptions& options, tk::Rect& caption,
    const tk::Size* icon = nullptr)
{
    std::vector<FrameButton> buttons = defaultFrameButtons();
    // Must run before the layout, which gives room only to visible buttons.
    updateButtonsVisibility(buttons, options);
    // The band between the buttons goes out through the caption parameter. A null icon leaves the
    // system-menu button at the style's ordinary button size.
    caption = layoutDefaultFrame(buttons, width, style, icon);
    return buttons;
}

TEST(DefaultFrame, MetricsFollowTheBorderStyle)
{
    // The client area is the window less a 3-pixel border and the caption: for Sizeable at 200 x
    // 100 the top is 3 + 19 = 22, the right 200 - 3 = 197 and the bottom 100 - 3 = 97. A tool
    // window's top is 3 + 15 = 18. None still reports caption and button sizes, but its client
    // area is the whole window.
    struct Case {
        FrameStyle style;
        int caption;
        int button;
        tk::Rect client;
    } cases[] = {
        { FrameStyle::Sizeable, 19, 17, { 3, 22, 197, 97 } },
        { FrameStyle::Dialog, 19, 17, { 3, 22, 197, 97 } },
        { FrameStyle::ToolWindow, 15, 13, { 3, 18, 197, 97 } },
        { FrameStyle::SizeToolWin, 15, 13, { 3, 18, 197, 97 } },
        { FrameStyle::None, 19, 17, { 0, 0, 200, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_EQ(defaultCaptionHeight(c.style), c.caption);
        EXPECT_EQ(defaultButtonSize(c.style), c.button);
        EXPECT_EQ(defaultClientRect(200, 100, c.style), c.client);
    }
    // A window smaller than its frame has an empty client area, never a turned-over one.
    const tk::Rect tiny = defaultClientRect(4, 10, FrameStyle::Sizeable);
    // Plain subtraction would give left 3 and right 1, top 22 and bottom 7. The two order checks
    // below hold the edges to their order whatever isEmpty makes of reversed ones.
    EXPECT_TRUE(tiny.isEmpty());
    EXPECT_GE(tiny.right, tiny.left);
    EXPECT_GE(tiny.bottom, tiny.top);
}

TEST(DefaultFrame, ButtonsStandFromTheRightEdgeAndTheSystemMenuAtTheLeft)
{
    tk::Rect caption;
    const auto buttons = byName(laidOut(300, FrameStyle::Sizeable, {}, caption));
    // The row starts at 300 - 3 = 297 and each 17-pixel button ends where the previous one begins:
    // 280, 263, 246, 229.
    EXPECT_EQ(buttons.at("closebutton").rect, (tk::Rect { 280, 4, 297, 21 }));
    EXPECT_EQ(buttons.at("maxbutton").rect, (tk::Rect { 263, 4, 280, 21 }));
    EXPECT_EQ(buttons.at("minbutton").rect, (tk::Rect { 246, 4, 263, 21 }));
    EXPECT_EQ(buttons.at("rollupbutton").rect, (tk::Rect { 229, 4, 246, 21 }));
    EXPECT_EQ(buttons.at("sysmenubutton").rect, (tk::Rect { 3, 4, 20, 21 }));
    EXPECT_FALSE(buttons.at("traybutton").visible);
    // The caption takes what is left between the menu button's right edge and the leftmost button
    // of the row. Its bottom is 19, the caption height counted from the window's top, not from the
    // border.
    EXPECT_EQ(caption, (tk::Rect { 20, 3, 229, 19 }));

    // A hidden button leaves no gap; the icon makes the system-menu button its own width.
    VisibilityOptions options;
    // Minimize and RollUp are left out, so the tray button moves up beside the maximize button,
    // and the caption reaches to 246.
    options.borderIcons = { BorderIcon::SystemMenu, BorderIcon::Maximize, BorderIcon::MinimizeToTray };
    const tk::Size icon { 16, 16 };
    const auto some = byName(laidOut(300, FrameStyle::Sizeable, options, caption, &icon));
    EXPECT_EQ(some.at("maxbutton").rect, (tk::Rect { 263, 4, 280, 21 }));
    EXPECT_EQ(some.at("traybutton").rect, (tk::Rect { 246, 4, 263, 21 }));
    // With a 16 x 16 icon the button spans 3 to 19 and 4 to 20, so the caption starts one pixel
    // further left than before.
    EXPECT_EQ(some.at("sysmenubutton").rect, (tk::Rect { 3, 4, 19, 20 }));
    EXPECT_EQ(caption, (tk::Rect { 19, 3, 246, 19 }));

    // Tool windows have smaller buttons and a lower caption.
    const auto tool = byName(laidOut(100, FrameStyle::ToolWindow, {}, caption));
    EXPECT_EQ(tool.at("closebutton").rect, (tk::Rect { 84, 4, 97, 17 }));
    EXPECT_EQ(caption.bottom, 15);
}

TEST(DefaultFrame, DialogKeepsOnlyItsCloseButton)
{
    // The message dialog: no border icons, the close button alone at the right end and the
    // caption from the left border up to it.
    VisibilityOptions options;
    options.borderIcons = {};
    tk::Rect caption;
    const std::vector<FrameButton> buttons = laidOut(250, FrameStyle::Dialog, options, caption);
    for (const FrameButton& button : buttons) {
        SCOPED_TRACE(button.idName);
        // The close button survives an empty icon set because hideCloseButton is not set.
        EXPECT_EQ(button.visible, button.command == StdCommand::Close);
        EXPECT_EQ(button.enabled, button.command == StdCommand::Close);
    }
    EXPECT_EQ(byName(buttons).at("closebutton").rect, (tk::Rect { 230, 4, 247, 21 }));
    EXPECT_EQ(caption, (tk::Rect { 3, 3, 230, 19 }));
}

TEST(DefaultFrame, VisibilityRules)
{
    // The close button goes only when hideCloseButton is set and the SystemMenu icon is absent, or
    // when hideCaptionButtons removes the whole row. Disabling the system menu takes away its
    // button but not the close button.
    struct Case {
        const char* what;
        VisibilityOptions options;
        // Visible buttons, in the order of defaultFrameButtons: close, max, min, roll-up, menu, tray.
        std::vector<bool> visible;
    } cases[] = {
        { "default icons", {}, { true, true, true, true, true, false } },
        { "all hidden", { .hideCaptionButtons = true }, { false, false, false, false, false, false } },
        { "system menu disabled", { .disableSystemMenu = true }, { true, true, true, true, false, false } },
        { "close kept without system menu", { .borderIcons = { BorderIcon::Minimize } },
            { true, false, true, false, false, false } },
        { "close hidden on request", { .borderIcons = { BorderIcon::Minimize }, .hideCloseButton = true },
            { false, false, true, false, false, false } },
        { "close not hidden while the system menu is on", { .hideCloseButton = true },
            { true, true, true, true, true, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FrameButton> buttons = defaultFrameButtons();
        updateButtonsVisibility(buttons, c.options);
        // Stops the test on a length mismatch, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(buttons.size(), c.visible.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].visible, c.visible[i]) << buttons[i].idName;
            // For the default buttons enabled goes with visible; the picture buttons in the next
            // test part the two.
            EXPECT_EQ(buttons[i].enabled, c.visible[i]) << buttons[i].idName;
        }
    }
}

TEST(DefaultFrame, PictureButtonsStayVisibleButDisabled)
{
    std::vector<FrameButton> buttons {
        frameButton("max", StdCommand::Maximize, false),
        frameButton("custom", StdCommand::Default, false),
        frameButton("dialogclosebutton", StdCommand::Close, false),
        frameButton("close", StdCommand::Close, false),
    };
    VisibilityOptions options;
    options.borderIcons = {};
    // A button with the Default command has no border icon to follow, so this callback decides by
    // name whether it shows.
    options.customVisible = [](const std::string& name) { return name == "custom"; };
    updateButtonsVisibility(buttons, options);
    EXPECT_TRUE(buttons[0].visible);
    EXPECT_FALSE(buttons[0].enabled);
    EXPECT_TRUE(buttons[1].visible);
    // A dialog frame uses the skin's dialog close button instead of the ordinary one.
    EXPECT_TRUE(buttons[2].visible && buttons[2].enabled);
    EXPECT_FALSE(buttons[3].visible || buttons[3].enabled);

    options.borderIcons = defaultBorderIcons;
    options.customVisible = nullptr;
    // Runs on the same list again: the flags follow the new options, and nothing sticks from the
    // first pass. Without a callback the custom button is hidden, and with the system menu back
    // the dialog close button gives way.
    updateButtonsVisibility(buttons, options);
    EXPECT_FALSE(buttons[1].visible);
    EXPECT_FALSE(buttons[2].visible || buttons[2].enabled);
}

TEST(DefaultFrame, HitTest)
{
    tk::Rect caption;
    const auto buttons = byName(laidOut(200, FrameStyle::Sizeable, {}, caption));
    // The caption was filled by the layout above, so the layout has to come first. At width 200 it
    // is { 20, 3, 129, 19 }, and the close button spans 180 to 197.
    HitTestInput sizable { 200, 100, FrameStyle::Sizeable, true, nullptr, caption };
    HitTestInput fixed = sizable;
    fixed.sizable = false;
    fixed.style = FrameStyle::Dialog;
    const tk::Rect close = buttons.at("closebutton").rect;
    // Keeps the sizable flag and the caption from the copy, so the cases show that style None
    // alone turns every tested point into client area.
    HitTestInput frameless = sizable;
    frameless.style = FrameStyle::None;
    HitTestInput hot = sizable;
    // Points at the local copy of the rectangle, which has to outlive the checks.
    hot.activeObject = &close;
    // The sizing edges are 3 pixels wide, so 198 lies on the right or bottom edge while 188 falls
    // in the close button.
    struct Case {
        const HitTestInput* input;
        tk::Point point;
        int expected;
    } cases[] = {
        { &sizable, { 0, 0 }, hit::TopLeft },
        { &sizable, { 2, 2 }, hit::TopLeft },
        { &sizable, { 198, 0 }, hit::TopRight },
        { &sizable, { 0, 98 }, hit::BottomLeft },
        { &sizable, { 198, 98 }, hit::BottomRight },
        { &sizable, { 199, 99 }, hit::BottomRight },
        { &sizable, { 2, 50 }, hit::Left },
        { &sizable, { 50, 2 }, hit::Top },
        { &sizable, { 198, 50 }, hit::Right },
        { &sizable, { 50, 98 }, hit::Bottom },
        { &sizable, { 100, 10 }, hit::Caption },
        { &sizable, { 100, 18 }, hit::Caption },
        // The three pixels under the caption band belong to no object and do not drag.
        { &sizable, { 100, 19 }, hit::Object },
        { &sizable, { 100, 60 }, hit::Client },
        { &sizable, { 188, 10 }, hit::Object },
        { &hot, { 188, 10 }, hit::Object },
        // A hot button does not hold the client area or the border.
        { &hot, { 100, 60 }, hit::Client },
        { &hot, { 0, 50 }, hit::Left },
        // A frame that cannot be sized has no sizing edges.
        { &fixed, { 0, 0 }, hit::Object },
        { &fixed, { 1, 50 }, hit::Object },
        { &fixed, { 100, 3 }, hit::Caption },
        { &fixed, { 100, 60 }, hit::Client },
        { &frameless, { 100, 10 }, hit::Client },
        { &frameless, { 0, 0 }, hit::Client },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point);
        EXPECT_EQ(defaultHitTest(c.point, *c.input), c.expected);
    }
    EXPECT_TRUE(canSizeFrame(FrameStyle::Sizeable, false));
    EXPECT_TRUE(canSizeFrame(FrameStyle::SizeToolWin, false));
    EXPECT_FALSE(canSizeFrame(FrameStyle::Dialog, false));
    // The second argument makes even a Dialog frame sizable.
    EXPECT_TRUE(canSizeFrame(FrameStyle::Dialog, true));
}

TEST(DefaultFrame, SizeLimits)
{
    const tk::Size monitor { 1024, 768 };
    // Without limits the minimum is 120 wide and 3 + 19 + 3 = 25 high, or 21 for a tool window,
    // and the maximum is the monitor. Client limits have the frame added: 100 + 6 = 106 and 50 +
    // 25 = 75. That 106 shows 120 is a default and not a floor, whereas a height limit of 10 is
    // raised to 25.
    struct Case {
        const char* what;
        SizeLimits limits;
        FrameState state;
        tk::Size minimum;
        tk::Size maximum;
    } cases[] = {
        { "no limits", {}, {}, { 120, 25 }, { 1024, 768 } },
        { "tool window", {}, { .style = FrameStyle::ToolWindow }, { 120, 21 }, { 1024, 768 } },
        { "frame limits", { .minWidth = 200, .minHeight = 150, .maxWidth = 640, .maxHeight = 480 }, {}, { 200, 150 },
            { 640, 480 } },
        { "a minimum height below the caption", { .minHeight = 10 }, {}, { 120, 25 }, { 1024, 768 } },
        { "client limits", { .minClientWidth = 100, .minClientHeight = 50, .maxClientWidth = 300, .maxClientHeight = 200 },
            {}, { 106, 75 }, { 306, 225 } },
        { "client limits without a frame",
            { .minClientWidth = 100, .minClientHeight = 50, .maxClientWidth = 300, .maxClientHeight = 200 },
            { .style = FrameStyle::None }, { 100, 50 }, { 300, 200 } },
        { "rolled up keeps the caption", { .minHeight = 150, .minClientHeight = 50 }, { .rolledUp = true }, { 120, 25 },
            { 1024, 768 } },
        { "maximized ignores the client maximum", { .maxClientWidth = 300, .maxClientHeight = 200 },
            { .maximized = true }, { 120, 25 }, { 1024, 768 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(defaultMinimumSize(c.limits, c.state), c.minimum);
        EXPECT_EQ(defaultMaximumSize(c.limits, c.state, monitor), c.maximum);
    }
}

} // namespace
} // namespace skin
