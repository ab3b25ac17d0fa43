// The ways the controls of a value raise their events: the scroll bar, the slider and the
// up-down, by their buttons, track, thumb and ruler, held or clicked, by the keys, the wheel and
// a program setting the value. A press held (before the handler is bound) reaches the repeat
// timer's path.

#include "SkinSweep.h"

#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinUpDown.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

#include <vector>

namespace skin::sweep {

namespace {

POINT centreOf(const tk::Rect& rect) { return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 }; }

void releaseButton(Scene&) { testsupport::leftButton(false); }

// Presses at a point of the control (before the handler is bound: the event comes from the
// repeat timer) and lets the press be handled.
void holdAt(const tk::Control& control, POINT client)
{
    pressAt(screenPoint(control, client));
    settleInput();
}

// Drags with the left button from one point of the control to another in steps. Every point is
// taken before the press: the handlers of what follows may delete the control.
void dragAcross(const tk::Control& control, POINT from, POINT to)
{
    constexpr int steps = 4;
    std::vector<POINT> path;
    for (int step = 0; step <= steps; ++step)
        path.push_back(screenPoint(control, { from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps }));
    pressAt(path.front());
    settleInput();
    for (size_t i = 1; i < path.size(); ++i) {
        moveTo(path[i]);
        settleInput();
    }
    testsupport::leftButton(false);
}

// Scroll bar ---------------------------------------------------------------------------------

SkinScrollBar& bar(Scene& scene) { return scene.raiserAs<SkinScrollBar>(); }
POINT increment(Scene& scene) { return centreOf(bar(scene).rects().increment); }
POINT decrement(Scene& scene) { return centreOf(bar(scene).rects().decrement); }
POINT thumb(Scene& scene) { return centreOf(bar(scene).rects().thumb); }
// Points of the track between a button and the thumb.
POINT trackBefore(Scene& scene)
{
    const ScrollBarRects rects = bar(scene).rects();
    return { (rects.decrement.right + rects.thumb.left) / 2, (rects.track.top + rects.track.bottom) / 2 };
}
POINT trackAfter(Scene& scene)
{
    const ScrollBarRects rects = bar(scene).rects();
    return { (rects.thumb.right + rects.increment.left) / 2, (rects.track.top + rects.track.bottom) / 2 };
}

Way clickBar(const char* name, POINT (*at)(Scene&))
{
    return { name, [at](Scene& scene) { clickAt(screenPoint(bar(scene), at(scene))); } };
}
// The press is held before the handler is bound; the repeat timer raises the event.
Way holdBar(const char* name, POINT (*at)(Scene&))
{
    return { name, [](Scene&) {}, [at](Scene& scene) { holdAt(bar(scene), at(scene)); }, releaseButton };
}
Way dragThumb()
{
    return { "DragThumb", [](Scene& scene) {
        const POINT from = thumb(scene);
        dragAcross(bar(scene), from, { from.x + 20, from.y });
    } };
}

void addScrollBarWays(Sweep& sweep)
{
    sweep.addWays("TbsSkinScrollBar", "OnChange", {
        clickBar("ClickArrow", increment),
        clickBar("ClickTrack", trackBefore),
        clickBar("ClickTrackAfter", trackAfter),
        dragThumb(),
        { "ArrowKey", [](Scene&) { testsupport::pressKey(VK_RIGHT); }, focusRaiser },
        { "Wheel", [](Scene&) { testsupport::turnWheel(-WHEEL_DELTA); },
            [](Scene& scene) {
                focusRaiser(scene);
                moveAndSettle(screenPoint(bar(scene), thumb(scene)));
            } },
        holdBar("HoldArrow", increment),
        { "SetPosition", [](Scene& scene) { bar(scene).setPosition(70); } },
    });
    sweep.addWays("TbsSkinScrollBar", "OnLastChange", { dragThumb() });
    // A focused bar that takes the focus takes the wheel too: only one that does not passes it on.
    sweep.addWays("TbsSkinScrollBar", "OnMouseWheel",
        preparedFirst(*sweep.waysFor(*SkinScrollBar::staticClassInfo().parent(), "OnMouseWheel"),
            [](Scene& scene) { bar(scene).setCanFocused(false); }));
    sweep.addWays("TbsSkinScrollBar", "OnUpButtonClick", { clickBar("ClickArrow", increment), holdBar("HoldArrow", increment) });
    sweep.addWays("TbsSkinScrollBar", "OnDownButtonClick", { clickBar("ClickArrow", decrement), holdBar("HoldArrow", decrement) });
    sweep.addWays("TbsSkinScrollBar", "OnPageUp", { clickBar("ClickTrack", trackBefore), holdBar("HoldTrack", trackBefore) });
    sweep.addWays("TbsSkinScrollBar", "OnPageDown", { clickBar("ClickTrack", trackAfter), holdBar("HoldTrack", trackAfter) });
}

// Slider -------------------------------------------------------------------------------------

SkinSlider& slider(Scene& scene) { return scene.raiserAs<SkinSlider>(); }
POINT sliderThumb(Scene& scene) { return centreOf(slider(scene).thumbRect()); }
// A point of the ruler near its start, before the thumb.
POINT rulerStart(Scene& scene)
{
    const SkinSlider& s = slider(scene);
    return { s.rulerOrigin().x + 2, s.rulerOrigin().y + s.ruler().height() / 2 };
}

Way dragSliderThumb()
{
    return { "DragThumb", [](Scene& scene) {
        const POINT from = sliderThumb(scene);
        dragAcross(slider(scene), from, { from.x + 30, from.y });
    } };
}

void addSliderWays(Sweep& sweep)
{
    const Way arrowKey { "ArrowKey", [](Scene&) { testsupport::pressKey(VK_RIGHT); }, focusRaiser };
    const Way clickRuler { "ClickRuler", [](Scene& scene) { clickAt(screenPoint(slider(scene), rulerStart(scene))); } };
    // The thumb held (a drag begun): a new increment on a slider whose thumb stops at its
    // increments snaps it, and the value it then marks becomes the slider's.
    const auto holdThumb = [](Scene& scene) { holdAt(slider(scene), sliderThumb(scene)); };
    const auto holdSteppedThumb = [holdThumb](Scene& scene) {
        slider(scene).setOptions(slider(scene).options() - SliderOptions { SliderOption::Smooth });
        holdThumb(scene);
    };
    sweep.addWays("TbsSkinSlider", "OnChange", {
        arrowKey,
        clickRuler,
        { "HoldRuler", [](Scene&) {}, [](Scene& scene) { holdAt(slider(scene), rulerStart(scene)); }, releaseButton },
        dragSliderThumb(),
        { "SetValue", [](Scene& scene) { slider(scene).setValue(80); } },
        { "SetRange", [](Scene& scene) { slider(scene).setValueRange(60, 100); } },
        { "SetIncrementWhileHeld", [](Scene& scene) { slider(scene).setIncrement(30); },
            holdSteppedThumb, releaseButton },
        // The thumb held at a value between the stops it is then told to keep to: the new
        // layout of the slider's parts places it at the nearest stop, whose value becomes the
        // slider's.
        { "NewThumbStatesWhileHeld", [](Scene& scene) { slider(scene).setNumThumbStates(1); },
            [holdThumb](Scene& scene) {
                slider(scene).setIncrement(30);
                holdThumb(scene);
                slider(scene).setOptions(slider(scene).options() - SliderOptions { SliderOption::Smooth });
            },
            releaseButton },
    });
    sweep.addWays("TbsSkinSlider", "OnChanged", { arrowKey, clickRuler, dragSliderThumb() });
    ownWays(sweep, SkinSlider::staticClassInfo(), "OnResize", {}, { sizeWindow(), moveAndSizeWindow() });
    const Way repaint { "Repaint", [](Scene& scene) { slider(scene).invalidate(); } };
    sweep.addWays("TbsSkinSlider", "OnDrawPoints", {
        repaint,
        // The paint hands the control's canvas back to the window only while the slider is there.
        withFailingHandler(repaint),
        // The thumb let go repaints at once.
        { "ReleaseThumb", releaseButton, holdThumb },
    });
}

// Up-down ------------------------------------------------------------------------------------

SkinUpDown& upDown(Scene& scene) { return scene.raiserAs<SkinUpDown>(); }
POINT upButton(Scene& scene) { return centreOf(upDown(scene).upButtonRect()); }
POINT downButton(Scene& scene) { return centreOf(upDown(scene).downButtonRect()); }

Way clickUpDown(const char* name, POINT (*at)(Scene&))
{
    return { name, [at](Scene& scene) { clickAt(screenPoint(upDown(scene), at(scene))); } };
}

void addUpDownWays(Sweep& sweep)
{
    sweep.addWays("TbsSkinUpDown", "OnChange", {
        clickUpDown("ClickUp", upButton),
        clickUpDown("ClickDown", downButton),
        { "HoldUp", [](Scene&) {}, [](Scene& scene) { holdAt(upDown(scene), upButton(scene)); }, releaseButton },
        { "SetPosition", [](Scene& scene) { upDown(scene).setPosition(60); } },
    });
    ownWays(sweep, SkinUpDown::staticClassInfo(), "OnResize", {}, { sizeWindow() });
    sweep.addWays("TbsSkinUpDown", "OnUpButtonClick", { clickUpDown("ClickUp", upButton) });
    sweep.addWays("TbsSkinUpDown", "OnDownButtonClick", { clickUpDown("ClickDown", downButton) });
}

} // namespace

void addValueControlWays(Sweep& sweep)
{
    addScrollBarWays(sweep);
    addSliderWays(sweep);
    addUpDownWays(sweep);
}

} // namespace skin::sweep
