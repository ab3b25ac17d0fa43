// The animations, the caption and its quick buttons against a recording controller and the
// frame test skin.

#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/objects/AnimateObject.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/objects/FrameObjects.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/graphics/Bitmap.h"

#include "FrameTestSkin.h"
#include "RecordingObjectHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

namespace fs = test::frameskin;
using test::RecordingHost;

class CaptionAndAnimation : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::loadFrameTestSkin(store);
        host.store = &store;
    }
    // An animation of the skin's strip with the given settings.
    std::unique_ptr<AnimateObject> animation(int frames, int interval, bool cycle = false, bool buttonStyle = false)
    {
        auto& data = static_cast<AnimateObjectData&>(*store.object("lamp"));
        data.countFrames = frames;
        data.timerInterval = interval;
        data.cycle = cycle;
        data.buttonStyle = buttonStyle;
        return std::make_unique<AnimateObject>(host, data);
    }
    // The frames shown after each tick of the controller's timer, which steps the object
    // while it plays, for at most `ticks` ticks.
    static std::vector<int> play(AnimateObject& object, int ticks)
    {
        std::vector<int> frames;
        for (int i = 0; i < ticks && object.steps(); ++i) {
            object.changeFrame();
            frames.push_back(object.currentFrame());
        }
        return frames;
    }
    std::unique_ptr<CaptionObject> caption()
    {
        auto object = std::unique_ptr<SkinObject>(createSkinObject(host, store.object("caption")));
        auto* made = dynamic_cast<CaptionObject*>(object.release());
        EXPECT_TRUE(made);
        made->setRect({ 4, 4, 138, 20 });
        return std::unique_ptr<CaptionObject>(made);
    }

    SkinData store;
    RecordingHost host;
};

TEST_F(CaptionAndAnimation, AnimationStepsOnceItsIntervalGathered)
{
    struct Case {
        int interval;
        bool cycle;
        std::vector<int> frames;
        bool playing;
    } cases[] = {
        // 100 ms: a step every fourth tick of 25 ms, ending on the last frame.
        { 100, false, { 1, 1, 1, 2, 2, 2, 2, 3 }, false },
        // Below 25 ms: a step every tick.
        { 10, false, { 2, 3 }, false },
        // Cycling: past the last frame to the first again.
        { 25, true, { 2, 3, 1, 2, 3, 1, 2, 3, 1 }, true },
    };
    for (const Case& c : cases) {
        auto lamp = animation(fs::animationFrames, c.interval, c.cycle);
        lamp->start();
        EXPECT_EQ(play(*lamp, 9), c.frames) << c.interval;
        EXPECT_EQ(lamp->steps(), c.playing) << c.interval;
    }
}

TEST_F(CaptionAndAnimation, AnimationWithoutFramesNeverPlays)
{
    for (const int frames : { 0, -3 }) {
        auto lamp = animation(frames, 25, true, true);
        lamp->start();
        EXPECT_FALSE(lamp->steps());
        host.take();
        lamp->mouseEnter();
        EXPECT_FALSE(lamp->steps());
        EXPECT_EQ(std::ranges::count(host.take(), "animate timer"), 0);
        EXPECT_TRUE(play(*lamp, 3).empty());
        // It shows its first look.
        Bitmap frame;
        frame.setSize(64, 48);
        lamp->setRect(fs::animation);
        lamp->draw(frame, true);
        EXPECT_EQ(frame.pixel(fs::animation.left, fs::animation.top) & 0xFFFFFF, fs::animationColors[0] & 0xFFFFFF);
    }
}

TEST_F(CaptionAndAnimation, ButtonAnimationPlaysForwardsOnHoverAndBackOnLeaving)
{
    auto lamp = animation(fs::animationFrames, 25, false, true);
    lamp->mouseEnter();
    EXPECT_TRUE(lamp->playsForwards());
    EXPECT_EQ(host.take(), (std::vector<std::string> { "animate timer", "enter lamp" }));
    EXPECT_EQ(play(*lamp, 3), (std::vector<int> { 2, 3 }));
    lamp->mouseLeave();
    EXPECT_FALSE(lamp->playsForwards());
    EXPECT_EQ(play(*lamp, 3), (std::vector<int> { 2, 1 }));
    EXPECT_FALSE(lamp->steps());
    // Each frame copies its part of the strip.
    Bitmap frame;
    frame.setSize(64, 48);
    lamp->setRect(fs::animation);
    lamp->goToFrame(3);
    lamp->draw(frame, true);
    EXPECT_EQ(frame.pixel(fs::animation.left, fs::animation.top) & 0xFFFFFF, fs::animationColors[2] & 0xFFFFFF);
}

// A frame's repaint runs the form's paint handlers, which may delete the animation: the step
// ends there, whichever way it plays.
TEST_F(CaptionAndAnimation, AnimationStepEndsWhereItsRepaintDeletedIt)
{
    for (const bool forwards : { true, false }) {
        auto lamp = animation(fs::animationFrames, 25, false, true);
        lamp->mouseEnter();
        play(*lamp, 1);
        if (!forwards)
            lamp->mouseLeave();
        host.take();
        host.onDraw = [&](SkinObject&) { lamp.reset(); };
        lamp->changeFrame();
        host.onDraw = nullptr;
        EXPECT_FALSE(lamp) << forwards;
        EXPECT_EQ(host.take(), (std::vector<std::string> { "draw lamp" })) << forwards;
    }
}

TEST_F(CaptionAndAnimation, PressedButtonAnimationKeepsItsLookUntilReleased)
{
    auto& data = static_cast<AnimateObjectData&>(*store.object("lamp"));
    data.buttonStyle = true;
    data.downSkinRect = { 0, 0, 4, 3 };
    auto lamp = std::make_unique<AnimateObject>(host, data);
    lamp->mouseEnter();
    lamp->mouseDown(0, 0, MouseButton::Left);
    EXPECT_TRUE(lamp->isDown());
    EXPECT_EQ(lamp->currentFrame(), fs::animationFrames);
    host.take();
    // Left while pressed: repainted only, no play back.
    lamp->mouseLeave();
    EXPECT_EQ(host.take(), (std::vector<std::string> { "draw lamp", "leave lamp" }));
    EXPECT_FALSE(lamp->steps());
    lamp->mouseUp(0, 0, MouseButton::Left);
    EXPECT_FALSE(lamp->isDown());
    EXPECT_EQ(host.take(), (std::vector<std::string> { "draw lamp", "animate timer" }));
}

// A skin may give the largest frame count: pressed, the object shows its last frame, and
// playing on from there wraps to the first.
TEST_F(CaptionAndAnimation, AnimationOfTheLargestFrameCountWrapsToItsFirstFrame)
{
    auto& data = static_cast<AnimateObjectData&>(*store.object("lamp"));
    data.countFrames = std::numeric_limits<int>::max();
    data.timerInterval = 25;
    data.buttonStyle = true;
    data.downSkinRect = { 0, 0, 4, 3 };
    AnimateObject lamp(host, data);
    lamp.mouseEnter();
    lamp.mouseDown(0, 0, MouseButton::Left);
    EXPECT_EQ(lamp.currentFrame(), std::numeric_limits<int>::max());
    lamp.mouseUp(0, 0, MouseButton::Left);
    EXPECT_EQ(play(lamp, 1), (std::vector<int> { 1 }));
}

TEST_F(CaptionAndAnimation, ButtonAnimationRunsItsCommandOnReleaseOverIt)
{
    auto& data = static_cast<AnimateObjectData&>(*store.object("lamp"));
    data.buttonStyle = true;
    data.command = StdCommand::Maximize;
    AnimateObject lamp(host, data);
    lamp.mouseEnter();
    lamp.mouseDown(0, 0, MouseButton::Left);
    lamp.mouseUp(0, 0, MouseButton::Left);
    EXPECT_EQ(host.state, FormWindowState::Maximized);
    // Released away from it: nothing runs.
    lamp.mouseDown(0, 0, MouseButton::Left);
    lamp.mouseLeave();
    lamp.mouseUp(0, 0, MouseButton::Left);
    EXPECT_EQ(host.state, FormWindowState::Maximized);
}

TEST(CaptionText, LiesByAlignmentAndOnePixelHigherForOddFonts)
{
    const tk::Rect area { 10, 0, 110, 20 };
    const tk::Size extent { 40, 14 };
    struct Case {
        tk::Alignment alignment;
        bool centred;
        int fontHeight;
        tk::Point at;
    } cases[] = {
        { tk::Alignment::Left, false, 14, { 10, 3 } },
        { tk::Alignment::Left, false, 13, { 10, 2 } },
        { tk::Alignment::Right, false, 14, { 70, 3 } },
        { tk::Alignment::Center, false, 14, { 40, 3 } },
        // Beside quick buttons the text is centred whatever its alignment.
        { tk::Alignment::Right, true, 14, { 40, 3 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(captionTextOrigin(area, extent, c.alignment, c.centred, c.fontHeight), c.at)
            << static_cast<int>(c.alignment) << " " << c.fontHeight;
}

TEST_F(CaptionAndAnimation, CaptionAnimationFramesLieAcrossOrDownTheStrip)
{
    auto& data = static_cast<CaptionObjectData&>(*store.object("caption"));
    data.animateSkinRect = { 0, 0, 60, 16 };
    data.frameCount = 3;
    EXPECT_EQ(CaptionObject(host, data).animationFrameRect(2), (tk::Rect { 20, 0, 40, 16 }));
    data.animateSkinRect = { 0, 0, 56, 48 };
    EXPECT_EQ(CaptionObject(host, data).animationFrameRect(3), (tk::Rect { 0, 32, 56, 48 }));
    for (const int frames : { 0, -1 }) {
        data.frameCount = frames;
        CaptionObject still(host, data);
        EXPECT_FALSE(still.enableAnimation());
        EXPECT_TRUE(still.animationFrameRect(1).isEmpty());
        still.startAnimation(true);
        EXPECT_FALSE(still.stepAnimation());
    }
}

TEST_F(CaptionAndAnimation, CaptionAnimationPlaysToTheStillLookOfItsState)
{
    auto& data = static_cast<CaptionObjectData&>(*store.object("caption"));
    data.animateSkinRect = { 0, 0, 56, 16 };
    data.frameCount = 2;
    data.animateInterval = 50;
    data.inactiveAnimation = true;
    CaptionObject title(host, data);
    title.setActive(true);
    title.startAnimation(true);
    std::vector<int> frames;
    while (title.stepAnimation())
        frames.push_back(title.currentFrame());
    // Every other tick a frame, past the last one to the active still look.
    EXPECT_EQ(frames, (std::vector<int> { 1, 2, 2, 3, 3 }));
    title.setActive(false);
    title.startAnimation(false);
    EXPECT_EQ(title.currentFrame(), 2);
    frames.clear();
    while (title.stepAnimation())
        frames.push_back(title.currentFrame());
    EXPECT_EQ(frames, (std::vector<int> { 2, 1, 1, 0, 0 }));
}

TEST_F(CaptionAndAnimation, ActiveCaptionShowsItsHotLookWithTheActiveText)
{
    auto title = caption();
    title->setActive(true);
    Bitmap frame;
    frame.setSize(200, 30);
    frame.clear(0xFF000000);
    title->draw(frame, false);
    // The hot look over the caption: its 8-pixel ends kept, its middle repeated.
    const auto rgb = [&](int x, int y) { return frame.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(5, 10), fs::hotCaptionEdgeColor & 0xFFFFFF);
    EXPECT_EQ(rgb(137, 10), fs::hotCaptionEdgeColor & 0xFFFFFF);
    EXPECT_EQ(rgb(126, 10), fs::hotCaptionColor & 0xFFFFFF);
    ASSERT_EQ(host.texts.size(), 1u);
    const CaptionTextRequest& text = host.texts[0];
    EXPECT_TRUE(text.active);
    EXPECT_EQ(text.color, fs::activeTextColor);
    // The text rectangle's right margin follows the caption's width (134 - (56 - 40)).
    EXPECT_EQ(text.area, (tk::Rect { 4, 0, 118, 16 }));

    // Inactive, only the text is drawn, onto the frame picture already there.
    host.texts.clear();
    title->setActive(false);
    frame.clear(0xFF000000);
    title->draw(frame, false);
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_FALSE(host.texts[0].active);
    EXPECT_EQ(host.texts[0].color, fs::inactiveTextColor);
    EXPECT_EQ(host.texts[0].area, (tk::Rect { 8, 4, 122, 20 }));
    EXPECT_EQ(rgb(5, 10), 0u);
}

class QuickButtons : public CaptionAndAnimation {
protected:
    void SetUp() override
    {
        CaptionAndAnimation::SetUp();
        host.imageSize = { 16, 16 };
        title = caption();
        title->setActive(true);
    }
    QuickButtonItem& add(int group = 0, QuickButtonPosition position = QuickButtonPosition::Left)
    {
        QuickButtonItem& item = *host.items.addItem();
        item.setGroupIndex(group);
        item.setImageIndex(0);
        item.setPosition(position);
        return item;
    }
    // Paints the caption, which lays the buttons out.
    void layOut()
    {
        frame.setSize(200, 30);
        title->draw(frame, false);
    }
    tk::Point centreOf(const QuickButtonItem& item) const
    {
        return { item.itemRect.left + item.itemRect.width() / 2, item.itemRect.top + item.itemRect.height() / 2 };
    }
    void click(const QuickButtonItem& item, bool releaseOver = true)
    {
        const tk::Point at = centreOf(item);
        title->mouseMove(at.x, at.y);
        title->mouseDown(at.x, at.y, MouseButton::Left);
        const tk::Point up = releaseOver ? at : tk::Point { 0, 0 };
        title->mouseUp(up.x, up.y, MouseButton::Left);
    }
    std::vector<std::string> clicks()
    {
        std::vector<std::string> found;
        for (const std::string& entry : host.take()) {
            if (entry.starts_with("click"))
                found.push_back(entry);
        }
        return found;
    }

    std::unique_ptr<CaptionObject> title;
    Bitmap frame;
};

TEST_F(QuickButtons, StandBesideTheTextAndNarrowIt)
{
    QuickButtonItem& first = add();
    QuickButtonItem& hidden = add();
    hidden.setImageIndex(-1);
    QuickButtonItem& third = add();
    third.setCaption("ab");
    QuickButtonItem& right = add(0, QuickButtonPosition::Right);
    layOut();
    // The caption (4, 4)-(138, 20): 16-pixel images with 4 pixels around, from x = 14.
    EXPECT_EQ(first.itemRect, (tk::Rect { 14, 2, 34, 22 }));
    // An item without an image keeps its place but is not drawn.
    EXPECT_EQ(hidden.itemRect, (tk::Rect { 34, 2, 54, 22 }));
    EXPECT_EQ(third.itemRect, (tk::Rect { 54, 2, 90, 22 }));
    EXPECT_EQ(right.itemRect, (tk::Rect { 113, 2, 133, 22 }));
    const std::vector<std::string> log = host.take();
    EXPECT_EQ(std::ranges::count(log, "draw quick 1"), 0);
    EXPECT_EQ(std::ranges::count(log, "draw quick 2"), 1);
    // The buttons show over the caption's hot look, which covers the whole caption.
    EXPECT_EQ(frame.pixel(20, 10), RecordingHost::quickButtonColor);
    EXPECT_EQ(frame.pixel(40, 10) & 0xFFFFFF, fs::hotCaptionColor & 0xFFFFFF);
    // The text lies between them, centred.
    ASSERT_FALSE(host.texts.empty());
    EXPECT_TRUE(host.texts.back().centred);
    EXPECT_EQ(host.texts.back().area.left, 4 + 5 + 76 + 7);
    EXPECT_EQ(host.texts.back().area.right, 118 - 20 - 7);
}

TEST_F(QuickButtons, GroupButtonsToggleOnThePress)
{
    QuickButtonItem& first = add(1);
    QuickButtonItem& second = add(1);
    layOut();
    first.setDown(true);
    host.take();
    const tk::Point at = centreOf(second);
    title->mouseDown(at.x, at.y, MouseButton::Left);
    EXPECT_TRUE(second.down());
    EXPECT_FALSE(first.down());
    EXPECT_EQ(clicks(), (std::vector<std::string> { "click 1" }));
    title->mouseUp(at.x, at.y, MouseButton::Left);
    EXPECT_TRUE(second.down());
    EXPECT_TRUE(clicks().empty());

    // Without allowAllUp it stays down; with it, it comes up on the release and clicks.
    click(second);
    EXPECT_TRUE(second.down());
    EXPECT_TRUE(clicks().empty());
    second.setAllowAllUp(true);
    click(second);
    EXPECT_FALSE(second.down());
    EXPECT_EQ(clicks(), (std::vector<std::string> { "click 1" }));
}

// A click may change the skin, and the frame's objects with it: the caption does nothing
// more once the click has run, on the press of a group button as on a plain button's release.
TEST_F(QuickButtons, ClickThatFreesTheCaptionIsItsLastStep)
{
    QuickButtonItem& group = add(1);
    QuickButtonItem& plain = add();
    layOut();
    host.onQuickClick = [&] { title.reset(); };
    const tk::Point onGroup = centreOf(group);
    title->mouseDown(onGroup.x, onGroup.y, MouseButton::Left);
    EXPECT_FALSE(title);
    EXPECT_TRUE(group.down());

    title = caption();
    title->setActive(true);
    layOut();
    const tk::Point onPlain = centreOf(plain);
    title->mouseDown(onPlain.x, onPlain.y, MouseButton::Left);
    title->mouseUp(onPlain.x, onPlain.y, MouseButton::Left);
    EXPECT_FALSE(title);
    EXPECT_FALSE(plain.down());
}

TEST_F(QuickButtons, PlainButtonsClickOnReleaseOverThem)
{
    QuickButtonItem& plain = add();
    QuickButtonItem& other = add();
    layOut();
    other.setDown(true);
    // Down on a plain button puts the other plain buttons up.
    plain.setDown(true);
    EXPECT_FALSE(other.down());
    plain.setDown(false);
    host.take();

    click(plain);
    EXPECT_FALSE(plain.down());
    EXPECT_EQ(clicks(), (std::vector<std::string> { "click 0" }));
    click(plain, false);
    EXPECT_FALSE(plain.down());
    EXPECT_TRUE(clicks().empty());

    // Leaving the caption while pressing lets go without a click.
    const tk::Point at = centreOf(plain);
    title->mouseMove(at.x, at.y);
    title->mouseDown(at.x, at.y, MouseButton::Left);
    EXPECT_TRUE(plain.down());
    title->mouseLeave();
    EXPECT_FALSE(plain.down());
    const std::vector<std::string> log = host.take();
    EXPECT_EQ(std::ranges::count(log, "release capture"), 1);
    EXPECT_EQ(std::ranges::count_if(log, [](const std::string& e) { return e.starts_with("click"); }), 0);
}

TEST_F(QuickButtons, HoverShowsTheHintAndAMenuOpensUnderTheButton)
{
    QuickButtonItem& item = add();
    item.setHint("Печать");
    layOut();
    host.take();
    const tk::Point at = centreOf(item);
    title->mouseMove(at.x, at.y);
    EXPECT_TRUE(item.active);
    EXPECT_EQ(std::ranges::count(host.take(), "hint Печать"), 1);
    title->mouseMove(0, 0);
    EXPECT_FALSE(item.active);
    EXPECT_EQ(std::ranges::count(host.take(), "hide hint"), 1);

    // A button with a menu opens it on the press, at its place on the screen, and comes up
    // when the menu closes.
    item.setPopupMenu(reinterpret_cast<tk::PopupMenu*>(&item));
    layOut();
    title->mouseMove(at.x, at.y);
    title->mouseDown(at.x, at.y, MouseButton::Left);
    EXPECT_EQ(std::ranges::count(host.take(), "quick menu 0 at 114,202"), 1);
    EXPECT_EQ(title->popupMenuQuickButton(), 0);
    title->mouseUp(at.x, at.y, MouseButton::Left);
    EXPECT_TRUE(item.down());
    title->quickButtonMenuClosed();
    EXPECT_FALSE(item.down());
    EXPECT_EQ(title->popupMenuQuickButton(), -1);
    item.setPopupMenu(nullptr);
}

// The caption on the 32-bit image of a layered frame: the buttons laid out tighter, the
// divider drawn keeping the alpha under it, and the text asked for layered.
class LayeredCaption : public CaptionAndAnimation {
protected:
    void SetUp() override
    {
        CaptionAndAnimation::SetUp();
        image.setSize(200, 30);
        image.clear(translucent);
    }
    CaptionObjectData& data() { return static_cast<CaptionObjectData&>(*store.object("caption")); }
    const CaptionTextRequest& onlyText() const
    {
        EXPECT_EQ(host.texts.size(), 1u);
        return host.texts.back();
    }

    static constexpr Color translucent = 0x80402010;
    Bitmap image;
};

TEST_F(LayeredCaption, QuickButtonsAndDividerStandBeforeTheText)
{
    data().dividerRect = { 0, 0, 2, 12 };
    host.imageSize = { 16, 16 };
    host.items.addItem()->setImageIndex(0);
    QuickButtonItem& right = *host.items.addItem();
    right.setImageIndex(0);
    right.setPosition(QuickButtonPosition::Right);
    // An item without an image takes its place but is not drawn.
    host.items.addItem();
    auto title = caption();
    title->drawAlpha(image);

    // The caption (4, 4)-(138, 20): 4 pixels around 16-pixel images, 2 pixels higher than
    // centred; the left ones after the divider and 6 pixels, the right ones 2 from the end.
    EXPECT_EQ(host.items.at(0)->itemRect, (tk::Rect { 12, 2, 32, 22 }));
    EXPECT_EQ(right.itemRect, (tk::Rect { 116, 2, 136, 22 }));
    const std::vector<std::string> log = host.take();
    EXPECT_EQ(std::ranges::count(log, "draw layered quick 0"), 1);
    EXPECT_EQ(std::ranges::count(log, "draw layered quick 1"), 1);
    EXPECT_EQ(std::ranges::count(log, "draw layered quick 2"), 0);
    EXPECT_EQ(std::ranges::count(log, "draw quick 0"), 0);
    EXPECT_EQ(image.pixel(20, 10), RecordingHost::quickButtonColor);

    // The divider at (7, 6): the picture's colours over the alpha that was there.
    EXPECT_EQ(image.pixel(7, 6), withAlpha(fs::hotCaptionEdgeColor, alphaOf(translucent)));
    EXPECT_EQ(image.pixel(9, 6), translucent);
    EXPECT_EQ(image.pixel(7, 18), translucent);

    // The text between them: 20 + 20 + 5 after the left buttons (the one without an image
    // keeps its place), the divider's 2 + 5, and 20 + 5 before the right one, at the
    // object's place.
    const CaptionTextRequest& text = onlyText();
    EXPECT_TRUE(text.layered);
    EXPECT_TRUE(text.centred);
    EXPECT_EQ(text.area, (tk::Rect { 4 + 45 + 7, 4, 138 - 25, 20 }));
    EXPECT_EQ(text.origin, (tk::Point { 4, 4 }));
}

TEST_F(LayeredCaption, TextAreaLeavesRoomForGlowsAndFollowsTheFormsActivity)
{
    struct Case {
        const char* name;
        bool vistaGlow;
        bool glow;
        bool active;
        int margin;
    };
    for (const Case& c : { Case { "plain", false, false, true, 0 }, Case { "glow", false, true, true, 3 },
             Case { "wide glow", true, true, true, 6 }, Case { "inactive glow", false, true, false, 3 } }) {
        SCOPED_TRACE(c.name);
        data().vistaGlowEffect = c.vistaGlow;
        data().glowEffect = c.glow;
        // Layered text is drawn even without a text rectangle.
        data().textRect = {};
        host.active = c.active;
        host.texts.clear();
        auto title = caption();
        title->setActive(!c.active);
        title->drawAlpha(image, 10, 1);
        const CaptionTextRequest& text = onlyText();
        EXPECT_EQ(text.area, (tk::Rect { 14 + c.margin, 5, 148 - c.margin, 21 }));
        EXPECT_EQ(text.active, c.active);
        EXPECT_EQ(title->isHot(), c.active);
        EXPECT_EQ(text.color, c.active ? fs::activeTextColor : fs::inactiveTextColor);
        EXPECT_EQ(image.pixel(0, 0), translucent);
    }
}

TEST(QuickButtonItemsChange, IsReportedOnceTheNewItemIsWhole)
{
    QuickButtonItems items;
    int reports = 0;
    items.onChange = [&] {
        // The controller repaints, reading every item.
        for (int i = 0; i < items.count(); ++i)
            ASSERT_NE(items.at(i), nullptr);
        ++reports;
    };
    items.addItem();
    EXPECT_EQ(reports, 1);
    items.addItem()->setCaption("Пуск");
    EXPECT_EQ(reports, 3);
}

} // namespace
} // namespace skin
