/*
 * Checks the layout arithmetic of panels, group box captions and status bars against exact
 * rectangles, with plain values and no window. Panel cases start from a frame built by a local
 * helper, 150 x 150 unless told otherwise, and vary its border, caption and skin section. The
 * status bar cases chain two calls, because the grip is placed from the client rectangle that has
 * already been reduced for it. Oversized captions and extreme integers pin down the clamping: an
 * area may become empty but not inverted.
 */
#include "skin/controls/PanelGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using skin::PanelBorder;
using skin::PanelFrame;
using skin::PanelSkinClient;

// The caption height and emptyDrawing keep PanelFrame's own defaults; the expected values below
// rely on that default height being 20.
PanelFrame frame(PanelBorder border, bool caption, bool ribbon = false, int width = 150, int height = 150)
{
    PanelFrame f;
    f.width = width;
    f.height = height;
    f.border = border;
    f.captionMode = caption;
    f.ribbonStyle = ribbon;
    return f;
}

TEST(PanelGeometry, TheDefaultClientRectangleLeavesOutTheFrameAndTheCaption)
{
    struct Case {
        PanelFrame frame;
        tk::Rect client;
    };
    // Border and caption are both set, so a client rectangle equal to the whole panel can only
    // come from emptyDrawing.
    PanelFrame empty = frame(PanelBorder::Raised, true);
    empty.emptyDrawing = true;
    PanelFrame tall = frame(PanelBorder::None, true, false, 150, 12);
    // Insets add up: a raised border takes 1 on each side and the caption 20 more, so the top is 1
    // + 20 = 21. In ribbon style the caption comes off the bottom instead, 149 - 20 = 129.
    const std::vector<Case> cases {
        { frame(PanelBorder::Frame, false), { 1, 1, 149, 149 } },
        { frame(PanelBorder::Raised, true), { 1, 21, 149, 149 } },
        { frame(PanelBorder::Lowered, true, true), { 1, 1, 149, 129 } },
        { frame(PanelBorder::None, false), { 0, 0, 150, 150 } },
        { frame(PanelBorder::None, true), { 0, 20, 150, 150 } },
        // Empty drawing insets nothing.
        { empty, { 0, 0, 150, 150 } },
        // A caption higher than the panel leaves an empty client area, not an inverted one.
        { tall, { 0, 12, 150, 12 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::panelClientRect(c.frame, std::nullopt), c.client)
            << int(c.frame.border) << " " << c.frame.captionMode << " " << c.frame.ribbonStyle;
}

TEST(PanelGeometry, ASkinSectionGivesItsClientRectangleUnlessThePictureOrTheClientPartCoversAll)
{
    const PanelSkinClient section { { 4, 6, 140, 144 }, false, true, true };
    EXPECT_EQ(skin::panelClientRect(frame(PanelBorder::Frame, false), section), (tk::Rect { 4, 6, 140, 144 }));
    // Without a border and caption a stretching section's client part covers the whole panel.
    EXPECT_EQ(skin::panelClientRect(frame(PanelBorder::None, false), section), (tk::Rect { 0, 0, 150, 150 }));
    // Unlike the stretching case above, a background picture covers the panel even when it has a
    // border.
    PanelSkinClient picture = section;
    picture.bgPicture = true;
    EXPECT_EQ(skin::panelClientRect(frame(PanelBorder::Frame, false), picture), (tk::Rect { 0, 0, 150, 150 }));
    // Not following the skin's size, the caption takes the default caption height.
    PanelSkinClient freeSize = section;
    // The caption height counts from the panel's edge and is not added to the section's inset: the
    // top is 20, not 6 + 20, and the ribbon bottom is 150 - 20 = 130, not 144 - 20.
    freeSize.useSkinSize = false;
    EXPECT_EQ(skin::panelClientRect(frame(PanelBorder::Frame, true), freeSize), (tk::Rect { 4, 20, 140, 144 }));
    EXPECT_EQ(skin::panelClientRect(frame(PanelBorder::Frame, true, true), freeSize), (tk::Rect { 4, 6, 140, 130 }));
    // A client rectangle from a skin that lies outside the panel is kept inside it.
    const PanelSkinClient wild { { -50, 400, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() }, false,
        false, true };
    // The input is also inverted, with its top far below its bottom, so limiting must restore the
    // order of the edges too. Only that rule is checked, not exact values.
    const tk::Rect r = skin::panelClientRect(frame(PanelBorder::Frame, false), wild);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 150 && r.bottom <= 150 && r.left <= r.right && r.top <= r.bottom);
}

TEST(PanelGeometry, TheDefaultCaptionBandCheckBoxAndTextArea)
{
    // The raised band ends at 20, one pixel above the client area's top of 21.
    EXPECT_EQ(skin::defaultCaptionBand(frame(PanelBorder::Raised, true)), (tk::Rect { 1, 1, 149, 20 }));
    EXPECT_EQ(skin::defaultCaptionBand(frame(PanelBorder::Frame, true)), (tk::Rect { 0, 0, 150, 20 }));
    EXPECT_EQ(skin::defaultCaptionBand(frame(PanelBorder::None, true, true)), (tk::Rect { 1, 129, 149, 149 }));
    EXPECT_EQ(skin::defaultCaptionBand(frame(PanelBorder::Frame, true, true)), (tk::Rect { 0, 130, 150, 150 }));
    // The check box takes 20 from the left (1 + 20 = 21) and the roll-up arrow 10 from the right
    // (149 - 10 = 139).
    EXPECT_EQ(skin::defaultCaptionTextArea(frame(PanelBorder::Raised, true), true, true), (tk::Rect { 21, 1, 139, 20 }));
    // Each height is halved separately: 20 / 2 - 13 / 2 = 10 - 6 = 4, where (20 - 13) / 2 would
    // give 3.
    EXPECT_EQ(skin::defaultCheckBoxRect({ 0, 0, 150, 20 }), (tk::Rect { 5, 4, 18, 17 }));
    EXPECT_EQ(skin::defaultCaptionHitRect(frame(PanelBorder::Raised, true)), (tk::Rect { 1, 1, 149, 20 }));
    // The ribbon's caption is clicked at the bottom, where it is drawn.
    EXPECT_EQ(skin::defaultCaptionHitRect(frame(PanelBorder::Raised, true, true)), (tk::Rect { 1, 130, 149, 149 }));
}

TEST(PanelGeometry, CaptionTextStartsByAlignmentAndIsCentredDownTheBand)
{
    struct Case {
        tk::Alignment alignment;
        int image;
        int indent;
        int left;
    };
    // The band is 118 wide and the text 40. Left alignment adds only the indent, 21 + 4 = 25.
    // Right alignment subtracts text and image, 139 - 40 - 18 = 81, and ignores the indent.
    // Centred text starts at 21 + 59 - 20 = 60, plus the indent, less half the image: 60 + 4 - 9 =
    // 55.
    const tk::Rect band { 21, 1, 139, 20 };
    for (const Case& c : { Case { tk::Alignment::Left, 0, 4, 25 }, Case { tk::Alignment::Left, 18, 4, 25 },
             Case { tk::Alignment::Right, 0, 4, 99 }, Case { tk::Alignment::Right, 18, 4, 81 },
             Case { tk::Alignment::Center, 0, 4, 64 }, Case { tk::Alignment::Center, 18, 4, 55 },
             Case { tk::Alignment::Center, 0, 0, 60 } })
        EXPECT_EQ(skin::captionTextLeft(c.alignment, band, 40, c.image, c.indent), c.left)
            << int(c.alignment) << " " << c.image << " " << c.indent;
    // Halves round towards zero.
    EXPECT_EQ(skin::captionTextTop({ 1, 1, 149, 20 }, 16, 1), 1);
    EXPECT_EQ(skin::captionTextTop({ 0, 0, 150, 21 }, 13, 0), 4);
}

TEST(PanelGeometry, APanelFoldsToItsCaptionOrToItsSkinsFrame)
{
    EXPECT_EQ(skin::foldedPanelHeight(150, 20, std::nullopt), 21);
    // With a skin the height is what lies above and below its client part: 24 + (150 - 146) = 28.
    EXPECT_EQ(skin::foldedPanelHeight(150, 20, tk::Rect { 3, 24, 147, 146 }), 28);
    EXPECT_EQ(skin::foldedPanelHeight(150, 20, tk::Rect { 0, -500, 10, 500 }), 0);
    // An inverted client rectangle would give 10 + (150 - 5) = 155, so the result is held to the
    // panel's height.
    EXPECT_EQ(skin::foldedPanelHeight(150, 20, tk::Rect { 0, 10, 10, 5 }), 150);
    // The exact sum is far below the int range. Wrapped to 32 bits it would become 151 and be
    // limited to 150, so the expected 0 needs wider arithmetic.
    EXPECT_EQ(skin::foldedPanelHeight(150, 20,
        tk::Rect { 0, std::numeric_limits<int>::min(), 10, std::numeric_limits<int>::max() }), 0);
}

TEST(PanelGeometry, TheGroupBoxCaptionLeavesAGapPastEverythingItShows)
{
    // The caption is 5 higher than the text, 16 + 5 = 21, and the line runs at half of that. The
    // gap ends 3 past the text: 5 + 60 + 3 = 68.
    const skin::GroupCaption plain = skin::groupCaption(200, 60, 16, 0, 0, false);
    EXPECT_EQ(plain.caption, (tk::Rect { 5, 0, 200, 21 }));
    EXPECT_EQ(plain.textLeft, 5);
    EXPECT_EQ(plain.lineY, 10);
    EXPECT_EQ(plain.gapLeft, 4);
    EXPECT_EQ(plain.gapRight, 68);
    EXPECT_TRUE(plain.arrow.isEmpty());
    // A check image and a caption image push the text and the end of the gap to the right.
    const skin::GroupCaption full = skin::groupCaption(200, 60, 16, 13, 16, true);
    // Text starts at 23 + 16 + 2 = 41. The arrow stands 3 past its end, at 104, and the gap closes
    // 2 past the arrow, at 113.
    EXPECT_EQ(full.imageLeft, 23);
    EXPECT_EQ(full.textLeft, 41);
    EXPECT_EQ(full.gapRight, 113);
    EXPECT_EQ(full.arrow, (tk::Rect { 104, 0, 111, 21 }));
}

TEST(PanelGeometry, TheStatusBarReservesItsGripAtTheRight)
{
    // The default grip is a square of the client height.
    const tk::Rect client = skin::statusBarClientRect({ 0, 0, 300, 21 }, {});
    EXPECT_EQ(client, (tk::Rect { 0, 0, 279, 21 }));
    // The grip is 2 smaller than the reserved square, leaving that margin at its left and bottom.
    EXPECT_EQ(skin::statusBarGripRect(client, {}), (tk::Rect { 281, 0, 300, 19 }));
    // A skin's gripper image sits in the bottom-right corner.
    const tk::Rect gripper { 10, 10, 22, 24 };
    // Only the gripper's size counts, 12 x 14, not its position in the picture: 298 - 12 = 286,
    // and its top is 19 - 14 = 5.
    const tk::Rect skinned = skin::statusBarClientRect({ 2, 2, 298, 19 }, gripper);
    EXPECT_EQ(skinned, (tk::Rect { 2, 2, 286, 19 }));
    EXPECT_EQ(skin::statusBarGripRect(skinned, gripper), (tk::Rect { 286, 5, 298, 19 }));
    // A gripper wider than the bar leaves an empty client area.
    EXPECT_EQ(skin::statusBarClientRect({ 0, 0, 30, 21 }, { 0, 0, 100, 5 }), (tk::Rect { 0, 0, 0, 21 }));
}

TEST(PanelGeometry, TheGripLinesRunDiagonallyInPairsThreePixelsApart)
{
    const std::vector<skin::GripLine> lines = skin::gripLines({ 281, 0, 300, 19 });
    // Stops the test here on a wrong count, since the loop below indexes the expected table by the
    // number of lines returned.
    ASSERT_EQ(lines.size(), 8u);
    struct Expected {
        tk::Point from;
        tk::Point to;
        bool second;
    };
    // Lines start at y = 19 - 2 = 17 and rise at 45 degrees to x = 300 - 2 = 298, so the first
    // goes 11 across and 11 up. The second of each pair starts one pixel further right.
    const std::vector<Expected> expected {
        { { 287, 17 }, { 298, 6 }, false },
        { { 288, 17 }, { 298, 7 }, true },
        { { 290, 17 }, { 298, 9 }, false },
        { { 291, 17 }, { 298, 10 }, true },
        { { 293, 17 }, { 298, 12 }, false },
        { { 294, 17 }, { 298, 13 }, true },
        { { 296, 17 }, { 298, 15 }, false },
        { { 297, 17 }, { 298, 16 }, true },
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].from, expected[i].from) << i;
        EXPECT_EQ(lines[i].to, expected[i].to) << i;
        EXPECT_EQ(lines[i].second, expected[i].second) << i;
    }
    // A grip too small for a pair, or an inverted one, gives no lines.
    EXPECT_TRUE(skin::gripLines({ 0, 0, 5, 5 }).empty());
    EXPECT_TRUE(skin::gripLines({ 10, 10, 0, 0 }).empty());
}

} // namespace
