// The viewer in the form's panel, showing the case's scene: its frame events come with a repaint,
// a snapshot and a picture the program saves; the control events it inherits with the user's
// input (the toolkit's ways cover those they reach), the focus coming in without a click.

#include "EngineWays.h"

#include "Input.h"
#include "RenderWays.h"
#include "TempFiles.h"
#include "ViewedScene.h"
#include "WayHelpers.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneViewer.h"
#include "toolkit/base/Unicode.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

namespace app::sweep {

namespace {

engine::SceneViewer& raisingViewer(tk::sweep::Scene& scene)
{
    return scene.raiserAs<engine::SceneViewer>();
}

// Moves the mouse over the control, and waits until the application has it there.
void settleMouseOn(tk::WinControl& control, POINT clientPoint)
{
    tk::sweep::moveTo(tk::sweep::screenPoint(control, clientPoint));
    tk::test::pumpUntil([&control] { return tk::application().mouseControl() == &control; }, 1000);
}

// The viewer has the focus and the mouse over it.
void focusViewer(tk::sweep::Scene& scene)
{
    showViewer(scene);
    raisingViewer(scene).setFocus();
    settleMouseOn(raisingViewer(scene), testsupport::clientCentre(raisingViewer(scene).handle()));
}

// Moves the mouse onto the panel beside the viewer.
void moveMouseOutside(tk::sweep::Scene& scene)
{
    tk::sweep::moveTo(tk::sweep::screenPoint(scene.panel(), { 5, 5 }));
}

// Repaints the view with a handler that, as its deletion, asks for another context (a stencil
// buffer): the viewer remakes its window and context under the frame, which draws with the old one.
tk::sweep::Way contextWishWay()
{
    return tk::sweep::withTargets(
        { "RepaintWishingAnotherContext", [](tk::sweep::Scene& scene) { viewerOf(scene)->invalidate(); }, showViewer },
        [](tk::sweep::Scene& scene) {
            addStandInTarget(scene, "Context", [&scene] {
                if (engine::SceneViewer* viewer = viewerOf(scene)) {
                    engine::BufferOptions options = viewer->buffer().contextOptions();
                    options.insert(engine::BufferOption::StencilBuffer);
                    viewer->buffer().setContextOptions(options);
                }
            });
        });
}

tk::sweep::Way keyWay(const char* name, WORD key)
{
    return { name, [key](tk::sweep::Scene&) { testsupport::pressKey(key); }, focusViewer };
}

} // namespace

void addViewerWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGL3DSceneViewer", [](tk::sweep::Scene& scene, const tk::ClassInfo& info) {
        tk::Form& form = scene.makeForm();
        engine::Scene& shown = addScene(scene);
        engine::SceneViewer& made = addViewer(scene, dynamic_cast<engine::SceneViewer*>(info.create(&form)));
        scene.placeInPanel(&made);
        scene.addTarget("Scene", &shown);
    });
    // The program saves a picture of the view: the frame is rendered into a bitmap, which is
    // then saved (each case overwrites the last one's).
    const tk::sweep::Way renderToFile { "RenderToFile",
        [](tk::sweep::Scene& scene) { raisingViewer(scene).buffer().renderToFile(tk::toWide(savedPictureFile()), 0); },
        [](tk::sweep::Scene& scene) {
            showViewer(scene);
            raisingViewer(scene).buffer().confirmOverwrite = [](const std::wstring&) { return true; };
        } };
    for (const char* event : { "BeforeRender", "PostRender" }) {
        std::vector<tk::sweep::Way> ways = frameWays();
        ways.push_back(renderToFile);
        ways.push_back(contextWishWay());
        sweep.addWays("TGL3DSceneViewer", event, ways);
    }
    // A handler that throws once it has deleted: the frame and the print unwind from what went.
    sweep.addWays("TGL3DSceneViewer", "BeforeRender", {
        tk::sweep::withFailingHandler({ "Repaint", repaintView, showViewer }),
        tk::sweep::withFailingHandler({ "Print", printView, showViewer }),
    });
    std::vector<tk::sweep::Way> afterRender = frameWays();
    afterRender.push_back(tk::sweep::inSuite(renderToFile));
    sweep.addWays("TGL3DSceneViewer", "AfterRender", afterRender);
    sweep.addWays("TGL3DSceneViewer", "OnResize", {
        { "Resize", [](tk::sweep::Scene& scene) { raisingViewer(scene).setBounds(10, 10, 260, 160); }, showViewer },
        // Sized by the system: the viewer sizes its buffer after OnResize, within the size message.
        { "SizeWindow", tk::sweep::sizeWindow().raise, showViewer },
    });
    const tk::sweep::Way click { "Click", [](tk::sweep::Scene& scene) { tk::sweep::clickControl(raisingViewer(scene)); },
        showViewer };
    sweep.addWays("TGL3DSceneViewer", "OnMouseDown", { click });
    sweep.addWays("TGL3DSceneViewer", "OnMouseUp", { click });
    sweep.addWays("TGL3DSceneViewer", "OnDblClick", {
        { "DoubleClick", [](tk::sweep::Scene& scene) { tk::sweep::clickControl(raisingViewer(scene), 2); }, showViewer },
    });
    const auto moveIn = [](tk::sweep::Scene& scene) {
        tk::sweep::moveTo(tk::sweep::screenCentre(raisingViewer(scene)));
    };
    const auto prepareOutside = [](tk::sweep::Scene& scene) {
        showViewer(scene);
        settleMouseOn(scene.panel(), { 5, 5 });
    };
    sweep.addWays("TGL3DSceneViewer", "OnMouseMove", { { "MoveIn", moveIn, prepareOutside } });
    sweep.addWays("TGL3DSceneViewer", "OnMouseEnter", { { "MoveIn", moveIn, prepareOutside } });
    sweep.addWays("TGL3DSceneViewer", "OnMouseLeave", {
        { "MoveOut", moveMouseOutside, focusViewer },
    });
    sweep.addWays("TGL3DSceneViewer", "OnMouseWheel", {
        { "Wheel", [](tk::sweep::Scene&) { testsupport::turnWheel(-WHEEL_DELTA); }, focusViewer },
    });
    // A click does not give the viewer the focus: a program gives it, or the keyboard or the
    // form's activation brings it.
    sweep.addWays("TGL3DSceneViewer", "OnEnter",
        tk::sweep::preparedFirst(tk::sweep::without(tk::sweep::focusEnteringWays(), "Click"), showViewer));
    sweep.addWays("TGL3DSceneViewer", "OnKeyDown", { keyWay("Arrow", VK_LEFT) });
    sweep.addWays("TGL3DSceneViewer", "OnKeyUp", { keyWay("Arrow", VK_LEFT) });
    sweep.addWays("TGL3DSceneViewer", "OnKeyPress", { keyWay("Letter", 'A') });
}

} // namespace app::sweep
