// A full layered border on the screen under Wine: its top window carries the frame's caption
// and buttons where the border places them, whatever the mouse does over the form; dragging
// that caption moves the form with the controller's magnet, and restores a maximized form under
// the cursor; the form itself is a plain rectangle inside the border with no frame of its own,
// as high as the frame's roll-up height while rolled up.

#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/mdi/ClientBackground.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/base/ComponentWatch.h"

#include "ImageStrips.h"
#include "LayeredBorderScreen.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace skin {
namespace {

using test::FullLayeredBorderOnScreen;
using test::mouseAt;
using test::rectOf;
using tk::test::pumpFor;
using Side = LayeredBorderSide;

// A point of the top window's caption (image coordinates): below the top sizing strip and the
// form frame's own caption band, away from the buttons.
constexpr POINT captionGrip { 200, 27 };

class FullBorderCaption : public FullLayeredBorderOnScreen {
protected:
    POINT onCaption()
    {
        const tk::Rect top = sideRect(Side::Top);
        return { top.left + captionGrip.x, top.top + captionGrip.y };
    }
    POINT onClose()
    {
        const tk::Rect top = sideRect(Side::Top);
        const tk::Rect at = controller->objects().findButton(StdCommand::Close)->rect();
        return { top.left + (at.left + at.right) / 2, top.top + (at.top + at.bottom) / 2 };
    }
    // The mouse goes over the form, which the form hit-tests.
    void crossTheForm()
    {
        const tk::Rect bounds = formRect();
        for (const POINT at : { POINT { bounds.left + 5, bounds.top + 5 }, POINT { bounds.left + 150, bounds.top + 12 },
                 POINT { bounds.left + 200, bounds.top + 150 } }) {
            mouseAt(at);
            pumpFor(60);
        }
    }
    tk::Rect workArea()
    {
        RECT work {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return rectOf(work);
    }
};

TEST_F(FullBorderCaption, ObjectsKeepTheBordersPlacesWhileTheMouseCrossesTheForm)
{
    show();
    crossTheForm();
    // The caption from the frame's caption rectangle, 320 pixels wider than the picture's, to
    // the buttons laid from its right end leftwards.
    const CaptionObject* caption = controller->objects().findCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->rect(), (tk::Rect { 10, 2, 360, 30 }));
    EXPECT_EQ(controller->objects().findButton(StdCommand::Close)->rect(), (tk::Rect { 396, 2, 410, 16 }));

    // The caption moves the form.
    const POINT grip = onCaption();
    drag({ grip, { grip.x + 30, grip.y + 20 } });
    EXPECT_EQ(formRect(), tk::Rect::sized(130, 120, 400, 300));

    // A double click on a maximized form's caption restores it.
    controller->setWindowState(FormWindowState::Maximized);
    pumpFor(100);
    crossTheForm();
    const POINT maximizedGrip = onCaption();
    mouseAt(maximizedGrip);
    pumpFor(60);
    testsupport::clickAt(GetDesktopWindow(), maximizedGrip, 2);
    pumpFor(200);
    EXPECT_EQ(controller->windowState(), FormWindowState::Normal);
    EXPECT_EQ(formRect(), tk::Rect::sized(130, 120, 400, 300));
}

TEST_F(FullBorderCaption, DragStopsAtTheWorkAreasEdgeWithTheBorderAsTheOuterEdge)
{
    show();
    controller->setMagnetic(true);
    const int leftSize = border().metrics().leftSize;
    const tk::Rect work = workArea();
    ASSERT_GT(leftSize, 0);
    // Dragged so that the border's left edge would end 3 pixels from the work area's, the
    // border's edge goes onto the work area's; 2 pixels further the magnet holds it there.
    const POINT grip = onCaption();
    const int towards = formRect().left - leftSize - work.left - 3;
    drag({ grip, { grip.x - towards, grip.y } });
    EXPECT_EQ(formRect().left, work.left + leftSize);
    const POINT held = onCaption();
    drag({ held, { held.x - 2, held.y } });
    EXPECT_EQ(formRect().left, work.left + leftSize);
    EXPECT_EQ(formRect().top, 100);
}

// A drag step that would carry the border's edge a few pixels past the work area's lands the
// form on the edge, as its own drag does, instead of leaving it where it was.
TEST_F(FullBorderCaption, DragPastTheWorkAreasEdgeLandsOnIt)
{
    show();
    controller->setMagnetic(true);
    const int leftSize = border().metrics().leftSize;
    const tk::Rect work = workArea();
    const POINT grip = onCaption();
    const int past = formRect().left - leftSize - work.left + 3;
    drag({ grip, { grip.x - past, grip.y } });
    EXPECT_EQ(formRect().left, work.left + leftSize);
    EXPECT_EQ(formRect().top, 100);
}

TEST_F(FullBorderCaption, MaximizedFormDraggedDownComesBackUnderTheCursor)
{
    show();
    controller->setWindowState(FormWindowState::Maximized);
    pumpFor(100);
    const tk::Rect maximized = formRect();
    ASSERT_NE(maximized, tk::Rect::sized(100, 100, 400, 300));
    const tk::Rect top = sideRect(Side::Top);
    const POINT grip { top.left + 400, top.top + captionGrip.y };
    drag({ grip, { grip.x, grip.y + 6 } });
    EXPECT_EQ(controller->windowState(), FormWindowState::Normal);
    // Its restored size, at the top it had, centred across on the cursor.
    EXPECT_EQ(formRect(), tk::Rect::sized(grip.x - 200, maximized.top, 400, 300));
}

// The border draws the whole frame: the form's window is all client area, painted as the
// client area is and under the mouse everywhere, at every size and after it shows again.
TEST_F(FullBorderCaption, FormHasNoFrameOfItsOwnInsideTheBorder)
{
    show();
    const HWND window = form->handle();
    const auto expectAllClient = [&](tk::Size size) {
        RECT client {};
        GetClientRect(window, &client);
        EXPECT_EQ(rectOf(client), (tk::Rect { 0, 0, size.width, size.height }));
        const tk::Rect bounds = formRect();
        for (const POINT at : { POINT { 1, 1 }, POINT { 200, 10 }, POINT { size.width - 8, 8 },
                 POINT { 2, size.height - 3 } }) {
            const LPARAM point = MAKELPARAM(bounds.left + at.x, bounds.top + at.y);
            EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, point), HTCLIENT) << at.x << "," << at.y;
        }
        // No frame picture, caption or caption button: the window shows the client
        // background of its size.
        Bitmap shown;
        Bitmap background;
        shown.setSize(size.width, size.height);
        background.setSize(size.width, size.height);
        testsupport::copyScreen(bounds.left, bounds.top, size.width, size.height, shown.dc());
        paintFormBackground(*controller, background.dc(), size);
        int otherPixels = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                otherPixels += (shown.pixel(x, y) & 0xFFFFFF) != (background.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
        EXPECT_EQ(otherPixels, 0);
    };
    expectAllClient({ 400, 300 });
    form->setBounds(100, 100, 450, 320);
    pumpFor(100);
    expectAllClient({ 450, 320 });
    form->hide();
    pumpFor(50);
    form->show();
    pumpFor(150);
    expectAllClient({ 450, 320 });
}

// Whether the window's region is exactly the rectangle (window coordinates).
bool regionIsRectangle(HWND window, const tk::Rect& rect)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    HRGN expected = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    const bool equal = GetWindowRgn(window, region) != ERROR && EqualRgn(region, expected);
    DeleteObject(expected);
    DeleteObject(region);
    return equal;
}

TEST_F(FullBorderCaption, FormIsARectangleInsideTheBorderAndCaptionHighRolledUp)
{
    show();
    // The frame test skin's mask cuts the form's corners; the border draws the shape instead.
    EXPECT_TRUE(regionIsRectangle(form->handle(), { 0, 0, 400, 300 }));
    controller->applyRollUp(true);
    pumpFor(50);
    EXPECT_TRUE(regionIsRectangle(form->handle(), { 0, 0, 400, store.layerFrame.rollUpFormHeight }));
    controller->applyRollUp(false);
    EXPECT_TRUE(regionIsRectangle(form->handle(), { 0, 0, 400, 300 }));
}

// A form the system hid and shows again without activating it (as the application's minimize
// and restore do) fades its full border in; the border's inactive look repaints the caption,
// whose handler may delete the controller (false) or the form (true): the fade ends there.
class FadeInOfHiddenForm : public FullBorderCaption, public ::testing::WithParamInterface<bool> {
protected:
    // Shows the form with its border, hides it and brings another form forward in its place.
    void hideBehindAnother()
    {
        show();
        other.setBounds(600, 500, 200, 100);
        ShowWindow(form->handle(), SW_HIDE);
        pumpFor(50);
        other.show();
        testsupport::bringToFront(other.handle());
        pumpFor(100);
    }
    // Deletes what the row names: the form (true) or its controller (false).
    void deleteParam()
    {
        if (GetParam())
            form.reset();
        else
            delete controller;
    }

    tk::Form other;
};

INSTANTIATE_TEST_SUITE_P(Deletions, FadeInOfHiddenForm, ::testing::Values(false, true));

TEST_P(FadeInOfHiddenForm, EndsWhereTheCaptionsPaintDeletedWhatItUses)
{
    hideBehindAnother();
    const tk::ComponentWatch<FormController> controllerLeft(controller);
    // The border shows again in its old look while the form is still see-through; the fade's
    // step makes the form opaque and gives the border the inactive look.
    controller->onCaptionPaint = [this](tk::Canvas&, tk::Rect, bool) {
        if (GetWindowLongPtrW(form->handle(), GWL_EXSTYLE) & WS_EX_LAYERED)
            return;
        deleteParam();
    };
    ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
    pumpFor(300);
    EXPECT_FALSE(controllerLeft);
}

// The same with a translucent form, which takes its opacity at the fade's step: the border shows
// again in its old look, and takes the inactive one at the step first, whose paint's handler
// deletes what the row names.
TEST_P(FadeInOfHiddenForm, TranslucentFormEndsWhereTheCaptionsInactivePaintDeletedWhatItUses)
{
    controller->setAlphaBlend(true);
    controller->setAlphaBlendValue(200);
    hideBehindAnother();
    const tk::ComponentWatch<FormController> controllerLeft(controller);
    bool shown = false;
    controller->onCaptionPaint = [this, &shown](tk::Canvas&, tk::Rect, bool) {
        if (shown)
            deleteParam();
    };
    ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
    shown = true;
    pumpFor(300);
    EXPECT_FALSE(controllerLeft);
}

// The caption's first paint, as the border shows again before the form's window does, deletes
// the controller or the form: the form's show ends there.
TEST_P(FadeInOfHiddenForm, ShowEndsWhereTheBordersFirstPaintDeletedWhatItUses)
{
    hideBehindAnother();
    const tk::ComponentWatch<FormController> controllerLeft(controller);
    int paints = 0;
    controller->onCaptionPaint = [this, &paints](tk::Canvas&, tk::Rect, bool) {
        if (paints++ == 0)
            deleteParam();
    };
    ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
    pumpFor(300);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(controllerLeft);
}

// The pointer comes onto the close button of the top window, or leaves it for the caption, or
// rests on it as another form takes the activation: the button hears the pointer come or
// leave, and that handler deletes the controller or the form, or takes the skin away with the
// frame's objects. The border's tracking of the pointer ends there, and so does the
// deactivation; the objects' hints are not asked of the objects gone.
TEST_F(FullBorderCaption, PointerTrackingEndsWhereTheButtonsHandlerDeletedWhatItUses)
{
    enum class Deletion { Controller, Form, Skin };
    struct Way {
        const char* name;
        ObjectEvent FormController::*event;
        bool startsOnTheButton;
        std::function<void()> act;
    };
    tk::Form other;
    other.setBounds(600, 500, 200, 100);
    const Way ways[] {
        { "the pointer comes onto the button", &FormController::onMouseEnterEvent, false, [&] { mouseAt(onClose()); } },
        { "the pointer leaves it for the caption", &FormController::onMouseLeaveEvent, true,
            [&] { mouseAt(onCaption()); } },
        { "another form takes the activation", &FormController::onMouseLeaveEvent, true,
            [&] {
                other.show();
                testsupport::bringToFront(other.handle());
            } },
    };
    const std::pair<Deletion, const char*> deletions[] {
        { Deletion::Controller, ", the handler deletes the controller" },
        { Deletion::Form, ", the handler deletes the form" },
        { Deletion::Skin, ", the handler takes the skin away" },
    };
    for (const Way& way : ways) {
        for (const auto& [deletion, deletionName] : deletions) {
            SCOPED_TRACE(std::string(way.name) + deletionName);
            if (!form)
                makeForm();
            controller->setSkinHint(new SkinHint(form.get()));
            controller->setShowObjectHint(true);
            show();
            mouseAt(way.startsOnTheButton ? onClose() : onCaption());
            pumpFor(100);
            ASSERT_EQ(border().activeObject() != -1, true);
            const tk::ComponentWatch<FormController> controllerLeft(controller);
            int calls = 0;
            controller->*way.event = [&](const std::string&) {
                if (calls++ > 0)
                    return;
                if (deletion == Deletion::Form)
                    form.reset();
                else if (deletion == Deletion::Controller)
                    delete controller;
                else
                    controller->setSkinData(nullptr);
            };
            way.act();
            pumpFor(150);
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(bool(controllerLeft), deletion == Deletion::Skin);
            form.reset();
            other.hide();
        }
    }
}

// The pointer rests on a quick button of the caption that is down in its group as another form
// takes the activation: the button comes up, and the caption's paint handler deletes the
// controller or the form as the border repaints it. The deactivation ends there.
TEST_F(FullBorderCaption, DeactivationEndsWhereTheRaisedQuickButtonsPaintDeletedTheFormOrItsController)
{
    tk::Form other;
    other.setBounds(600, 500, 200, 100);
    for (const bool wholeForm : { false, true }) {
        SCOPED_TRACE(wholeForm ? "the handler deletes the form" : "the handler deletes the controller");
        if (!form)
            makeForm();
        show();
        controller->setQuickImageList(tk::test::blueImageList(form.get()));
        QuickButtonItem& button = *controller->quickButtons().addItem();
        button.setImageIndex(0);
        button.setGroupIndex(1);
        button.setDown(true);
        pumpFor(100);
        const tk::Rect top = sideRect(Side::Top);
        const tk::Rect& at = button.itemRect;
        mouseAt(onCaption());
        pumpFor(60);
        mouseAt({ top.left + (at.left + at.right) / 2, top.top + (at.top + at.bottom) / 2 });
        pumpFor(100);
        ASSERT_NE(controller->objects().findCaption()->activeQuickButton(), -1);
        const tk::ComponentWatch<FormController> controllerLeft(controller);
        bool deleted = false;
        controller->onCaptionPaint = [&](tk::Canvas&, tk::Rect, bool) {
            if (std::exchange(deleted, true))
                return;
            if (wholeForm)
                form.reset();
            else
                delete controller;
        };
        other.show();
        testsupport::bringToFront(other.handle());
        pumpFor(150);
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(controllerLeft);
        form.reset();
        other.hide();
    }
}

} // namespace
} // namespace skin
