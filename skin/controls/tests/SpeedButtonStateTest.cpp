#include "skin/controls/SpeedButtonState.h"

#include <gtest/gtest.h>

namespace {

using skin::SpeedButtonLook;
using skin::SpeedFace;

TEST(SpeedButtonState, TheDefaultFaceFollowsDownHoverGroupAndFlatness)
{
    struct Case {
        SpeedButtonLook look;
        SpeedFace face;
    };
    const Case cases[] = {
        { {}, SpeedFace::Normal },
        { { .mouseIn = true }, SpeedFace::Active },
        { { .down = true, .mouseIn = true }, SpeedFace::Down },
        // An ungrouped down button looks down only under the mouse; a grouped one always.
        { { .down = true }, SpeedFace::Normal },
        { { .down = true, .grouped = true }, SpeedFace::Down },
        // A tracked menu forces the down image only in the skin look.
        { { .menuTracked = true }, SpeedFace::Normal },
        { { .flat = true, .transparent = true }, SpeedFace::None },
        { { .flat = true }, SpeedFace::FlatOpaque },
        { { .mouseIn = true, .flat = true }, SpeedFace::Active },
        // Transparent but not flat keeps its frame in the default look.
        { { .transparent = true }, SpeedFace::Normal },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "down " << c.look.down << " in " << c.look.mouseIn << " grouped "
                                          << c.look.grouped << " flat " << c.look.flat);
        EXPECT_EQ(skin::speedFace(c.look), c.face);
    }
    EXPECT_TRUE(skin::showsDownLook({ .menuTracked = true }, true));
    EXPECT_FALSE(skin::showsDownLook({ .menuTracked = true }, false));
}

TEST(SpeedButtonState, ThePressOpensTheMenuOnlyInTheTrackPartInTrackButtonMode)
{
    const tk::Rect right = skin::trackPart(75, 25, false);
    EXPECT_EQ(right, (tk::Rect { 60, 0, 75, 25 }));
    EXPECT_EQ(skin::trackPart(40, 50, true), (tk::Rect { 0, 35, 40, 50 }));

    struct Case {
        int x;
        bool hasMenu;
        bool trackMode;
        bool opens;
    };
    const Case cases[] = {
        { 10, false, false, false }, // no menu: an ordinary press
        { 70, false, true, false },
        { 10, true, false, true },   // plain mode: every press opens it
        { 59, true, true, false },   // just left of the split
        { 60, true, true, true },
        { 74, true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(skin::inTrackArea(c.x, 12, c.hasMenu, c.trackMode, right), c.opens);
    }

    // The section's track rectangle follows a width-only or height-only section's growth.
    const tk::Rect track { 30, 0, 40, 20 };
    EXPECT_EQ(skin::sizedTrackRect(track, 2, 25, 7), (tk::Rect { 55, 0, 65, 20 }));
    EXPECT_EQ(skin::sizedTrackRect(track, 3, 25, 7), (tk::Rect { 30, 7, 40, 27 }));
    EXPECT_EQ(skin::sizedTrackRect(track, 1, 25, 7), track);
}

} // namespace
