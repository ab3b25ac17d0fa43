/*
 * Builds ways as plain values: a step that prepares the view, one that raises the frame or click,
 * and for a freeze one that undoes it. The steps look the viewer up through the scene they are
 * handed, so a list holds no viewer of its own.
 */
#include "RenderWays.h"

#include "Input.h"
#include "ViewedScene.h"

#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneViewer.h"
#include "toolkit/graphics/Bitmap.h"

namespace app::sweep {

void repaintView(tk::sweep::Scene& scene)
{
    viewerOf(scene)->invalidate();
}

void printView(tk::sweep::Scene& scene)
{
    tk::Bitmap page(120, 90, tk::PixelFormat::Bit32);
    viewerOf(scene)->buffer().renderToBitmap(page, 0);
}

std::vector<tk::sweep::Way> frameWays(std::function<void(tk::sweep::Scene&)> ready)
{
    // `ready` runs before the view is shown, so its changes are in the first frame; an empty one
    // is skipped, since calling it would throw.
    const auto prepare = [ready = std::move(ready)](tk::sweep::Scene& scene) {
        if (ready)
            ready(scene);
        showViewer(scene);
    };
    // Repaint stays first: repaint() in SceneObjectWays.cpp takes the front of this list.
    return {
        { "Repaint", repaintView, prepare },
        { "Snapshot", [](tk::sweep::Scene& scene) { viewerOf(scene)->createSnapshotBitmap(); }, prepare },
        { "Print", printView, prepare },
        { "Freeze", [](tk::sweep::Scene& scene) { viewerOf(scene)->buffer().freeze(); }, prepare,
            [](tk::sweep::Scene& scene) {
                // A handler may have deleted the viewer by now, leaving nothing to melt.
                if (engine::SceneViewer* viewer = viewerOf(scene))
                    viewer->buffer().melt();
            } },
    };
}

tk::sweep::Way pickByClick()
{
    return {
        "Click",
        [](tk::sweep::Scene& scene) { tk::sweep::clickControl(*viewerOf(scene)); },
        [](tk::sweep::Scene& scene) {
            showViewer(scene);
            engine::SceneViewer& picking = *viewerOf(scene);
            picking.onMouseDown = [&picking](tk::Persistent*, tk::MouseButton, tk::ShiftState, int x, int y) {
                picking.buffer().getPickedObject(x, y);
            };
        },
    };
}

std::vector<tk::sweep::Way> frameAndPickWays()
{
    std::vector<tk::sweep::Way> ways = frameWays();
    ways.push_back(pickByClick());
    return ways;
}

} // namespace app::sweep
