// The scene objects: each one hangs in a group of the case's scene. Every object's progress comes
// with the program's cadence and its pick with a click in the view; the direct GL object draws,
// and the dummy cube decides its visibility, in every frame. The direct GL object draws as well
// into its own display list, into its group's list, under its group's camera invariance and
// through a proxy: each a path of its own through the walk. A cube beside it in the group, drawn
// after it in its turn or, blended, among the group's blended objects last, is a target too. A
// proxy draws a master of its own, whose drawing handler may delete the proxy. The dummy cube
// decides its visibility as well as a proxy's master out of the tree, whose deletion nothing
// of the tree hears.

#include "EngineWays.h"

#include "Cadence.h"
#include "RenderWays.h"
#include "ViewedScene.h"

#include "engine/scene/Cube.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/ProxyObject.h"
#include "engine/scene/SceneViewer.h"

#include <string>
#include <utility>

namespace app::sweep {

namespace {

using Step = std::function<void(tk::sweep::Scene&)>;

engine::DirectOpenGl& drawn(tk::sweep::Scene& scene)
{
    return scene.raiserAs<engine::DirectOpenGl>();
}

// A repaint of the view set up by `ready`. A list compiled by the frame drawn before the handler
// was bound holds nothing of it: `outdate` marks it changed first, as a program does that changes
// what an object draws.
tk::sweep::Way repaint(std::string name, Step ready, Step outdate = {})
{
    tk::sweep::Way way = frameWays(std::move(ready)).front();
    way.name = "Repaint" + name;
    if (outdate)
        way.raise = [outdate = std::move(outdate), raise = std::move(way.raise)](tk::sweep::Scene& scene) {
            outdate(scene);
            raise(scene);
        };
    return way;
}

// The object drawn by a proxy beside it in the group, itself hidden.
void drawThroughProxy(tk::sweep::Scene& scene)
{
    engine::DirectOpenGl& master = drawn(scene);
    master.setVisible(false);
    auto* proxy = new engine::ProxyObject(scene.form());
    groupOf(scene)->addChild(proxy);
    proxy->setMasterObject(&master);
}

// The dummy cube out of its group, drawn only as the master of a proxy in the group.
void drawLooseThroughProxy(tk::sweep::Scene& scene)
{
    auto& cube = scene.raiserAs<engine::DummyCube>();
    cube.parent()->remove(&cube, false);
    auto* proxy = new engine::ProxyObject(scene.form());
    groupOf(scene)->addChild(proxy);
    proxy->setMasterObject(&cube);
}

// The object with a cube beside it in the group: after it, or before it and blended (the walk
// draws the group's blended objects after the others).
template <bool blendedBefore>
void placeWithSibling(tk::sweep::Scene& scene, const tk::ClassInfo& info)
{
    placeSceneObject(scene, info);
    auto* cube = new engine::Cube(scene.form());
    if (blendedBefore) {
        cube->material().setBlendingMode(engine::BlendingMode::Transparency);
        groupOf(scene)->insert(0, cube);
    } else {
        groupOf(scene)->addChild(cube);
    }
    scene.addTarget("Sibling", cube);
}

template <bool blendedBefore>
tk::sweep::Way repaintBesideSibling(std::string name)
{
    tk::sweep::Way way = repaint(std::move(name), {});
    way.place = placeWithSibling<blendedBefore>;
    return way;
}

// The proxy with a hidden master beside it in the group, which the proxy draws: the master is a
// target too.
void placeWithMaster(tk::sweep::Scene& scene, const tk::ClassInfo& info)
{
    placeSceneObject(scene, info);
    auto* master = new engine::DirectOpenGl(scene.form());
    master->setVisible(false);
    groupOf(scene)->addChild(master);
    scene.raiserAs<engine::ProxyObject>().setMasterObject(master);
    scene.addTarget("Master", master);
}

void bindMasterRender(tk::Component& raiser, std::function<void()> call)
{
    auto& master = dynamic_cast<engine::DirectOpenGl&>(*dynamic_cast<engine::ProxyObject&>(raiser).masterObject());
    master.onRender = [call](engine::DirectOpenGl&, engine::RenderContextInfo&) { call(); };
}

std::vector<tk::sweep::Way> directOpenGlWays()
{
    std::vector<tk::sweep::Way> ways = frameAndPickWays();
    ways.push_back(repaint(
        "Listed", [](tk::sweep::Scene& scene) { drawn(scene).setUseBuildList(true); },
        [](tk::sweep::Scene& scene) { drawn(scene).structureChanged(); }));
    ways.push_back(repaint(
        "Amalgamated", [](tk::sweep::Scene& scene) { groupOf(scene)->setAmalgamate(true); },
        [](tk::sweep::Scene& scene) { groupOf(scene)->structureChanged(); }));
    ways.push_back(repaint("CameraInvariant", [](tk::sweep::Scene& scene) {
        groupOf(scene)->setCamInvarianceMode(engine::CameraInvarianceMode::Position);
    }));
    ways.push_back(repaint("ByProxy", drawThroughProxy));
    ways.push_back(repaintBesideSibling<false>("BeforeSibling"));
    ways.push_back(repaintBesideSibling<true>("AfterBlendedSibling"));
    return ways;
}

} // namespace

void addSceneObjectWays(tk::sweep::Sweep& sweep)
{
    sweep.addPlacement("TGLBaseSceneObject", placeSceneObject);
    sweep.addWays("TGLBaseSceneObject", "OnProgress", {
        { "Cadence", startCadence, {}, stopCadence },
    });
    sweep.addWays("TGLBaseSceneObject", "OnPicked", { pickByClick() });
    sweep.addWays("TGLDirectOpenGL", "OnRender", directOpenGlWays());
    std::vector<tk::sweep::Way> visibilityWays = frameAndPickWays();
    visibilityWays.push_back(repaint("ByProxyOutOfTree", drawLooseThroughProxy));
    sweep.addWays("TGLDummyCube", "OnVisibilityDetermination", visibilityWays);
    // What a proxy draws of its master runs the master's drawing handler, which may delete the
    // proxy drawing it.
    sweep.addCodeEvent(engine::ProxyObject::staticClassInfo(), "MasterRender", bindMasterRender);
    tk::sweep::Way drawMaster = repaint("", {});
    drawMaster.place = placeWithMaster;
    // The handler throws once it has deleted: the proxy's drawing unwinds from what went.
    sweep.addWays("TGLProxyObject", "MasterRender", { drawMaster, tk::sweep::withFailingHandler(drawMaster) });
}

} // namespace app::sweep
