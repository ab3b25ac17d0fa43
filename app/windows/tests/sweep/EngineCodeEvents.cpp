// The events the engine's code raises towards the program without publishing them, one line
// each, and the ways they are raised.

#include "EngineWays.h"

#include "RenderWays.h"
#include "TempFiles.h"
#include "ViewedScene.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Cube.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/MemoryViewer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneViewer.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureEx.h"

#include <functional>

namespace app::sweep {

namespace {

using Call = std::function<void()>;

// The cast is to a reference, so a raiser of another class throws std::bad_cast instead of giving
// a null pointer.
template <typename T>
T& as(tk::Component& raiser)
{
    return dynamic_cast<T&>(raiser);
}

// The extra texture of a cube's own material, on the second unit.
engine::Texture& extraTexture(tk::Component& raiser)
{
    // Item 0 must already exist, so the handler can be set only after addExtraTexture has added
    // the item.
    auto& extras = dynamic_cast<engine::TextureEx&>(*as<engine::Cube>(raiser).material().textureEx());
    return extras.item(0)->texture();
}

engine::SceneBuffer& bufferOf(tk::Component& raiser)
{
    // The pointer cast tests for the viewer with a window; anything else must be a
    // NonVisualViewer, or the cast in as() throws.
    if (auto* viewer = dynamic_cast<engine::SceneViewer*>(&raiser))
        return viewer->buffer();
    return as<engine::NonVisualViewer>(raiser).buffer();
}

void addCodeEvents(tk::sweep::Sweep& sweep)
{
    using engine::BaseSceneObject;
    using engine::Camera;
    using engine::NonVisualViewer;
    using engine::SceneViewer;
    using engine::Viewport;
    // Both helpers wrap the plain call in the signature a handler needs. They copy the call,
    // because the handler is used long after this function has returned.
    const auto notify = [](Call call) { return [call](tk::Persistent*) { call(); }; };
    const auto direct = [](Call call) { return [call](tk::Persistent*, engine::RenderContextInfo&) { call(); }; };
    sweep.addCodeEvent(BaseSceneObject::staticClassInfo(), "OnAddedToParent",
        [notify](tk::Component& raiser, Call call) { as<BaseSceneObject>(raiser).onAddedToParent = notify(call); });
    sweep.addCodeEvent(Camera::staticClassInfo(), "OnCustomPerspective", [](tk::Component& raiser, Call call) {
        // The handler leaves the float reference untouched, so it reports the event without
        // changing the projection value it was given.
        as<Camera>(raiser).onCustomPerspective = [call](const Viewport&, int, int, int, float&) { call(); };
    });
    sweep.addCodeEvent(Camera::staticClassInfo(), "DeferredApply",
        [notify](tk::Component& raiser, Call call) { as<Camera>(raiser).deferredApply = notify(call); });
    // Both viewer classes get the same two events, and bufferOf finds the buffer for either.
    for (const tk::ClassInfo* viewer : { &SceneViewer::staticClassInfo(), &NonVisualViewer::staticClassInfo() }) {
        sweep.addCodeEvent(*viewer, "BufferInitiateRendering",
            [direct](tk::Component& raiser, Call call) { bufferOf(raiser).initiateRendering = direct(call); });
        sweep.addCodeEvent(*viewer, "BufferWrapUpRendering",
            [direct](tk::Component& raiser, Call call) { bufferOf(raiser).wrapUpRendering = direct(call); });
    }
    // A program names the picture file of a texture through the texture's own handler.
    sweep.addCodeEvent(engine::Cube::staticClassInfo(), "ExtraTextureNeeded", [](tk::Component& raiser, Call call) {
        // The file name is left as it came, so the picture set by addExtraTexture stays the one to
        // read.
        extraTexture(raiser).onTextureNeeded = [call](tk::Persistent&, std::string&) { call(); };
    });
    sweep.addCodeEvent(SceneViewer::staticClassInfo(), "BufferPrepareContext", [](tk::Component& raiser, Call call) {
        bufferOf(raiser).onPrepareContext = [call](tk::Persistent*, engine::Context&) { call(); };
    });
}

// The raising camera is the one the viewer looks through, its projection its handler's.
void viewThroughRaiser(tk::sweep::Scene& scene)
{
    auto& camera = scene.raiserAs<engine::Camera>();
    // From z = 10 the camera looks along the negative z axis, towards the origin.
    camera.position().setPoint(0, 0, 10);
    camera.direction().setVector(0, 0, -1);
    viewerOf(scene)->setCamera(&camera);
}

// After the view's first frame, the cube's own material takes an extra texture read from a file
// as the next frame draws it.
void addExtraTexture(tk::sweep::Scene& scene)
{
    showViewer(scene);
    auto& extras = dynamic_cast<engine::TextureEx&>(*scene.raiserAs<engine::Cube>().material().textureEx());
    engine::TextureExItem& extra = *extras.add();
    extra.setTextureIndex(1);
    engine::Texture& texture = extra.texture();
    // The image class is chosen before image() is used: the static_cast below checks nothing and
    // is valid only for a PicFileImage.
    texture.setImageClassName(engine::PicFileImage::staticClassInfo().name());
    static_cast<engine::PicFileImage&>(texture.image()).setPictureFileName(pictureFile());
    // Enabled last, once the image class and the file name are set, so that the texture is
    // complete when it is first drawn.
    texture.setEnabled(true);
}

void customPerspective(tk::sweep::Scene& scene)
{
    viewThroughRaiser(scene);
    // The custom style is what makes the camera ask its handler for the projection; the
    // DeferredApply ways go without it.
    scene.raiserAs<engine::Camera>().setCameraStyle(engine::CameraStyle::Custom);
}

} // namespace

void addEngineCodeEvents(tk::sweep::Sweep& sweep)
{
    addCodeEvents(sweep);
    // In each way the first function raises the event and the second prepares for it. AddChild
    // first takes the object out of the group so that adding it is a real change; MoveTo needs no
    // preparation, since it goes from its present parent to the scene's root objects.
    sweep.addWays("TGLBaseSceneObject", "OnAddedToParent", {
        { "AddChild", [](tk::sweep::Scene& scene) { groupOf(scene)->addChild(&scene.raiserAs<engine::BaseSceneObject>()); },
            [](tk::sweep::Scene& scene) { groupOf(scene)->remove(&scene.raiserAs<engine::BaseSceneObject>(), false); } },
        { "MoveTo", [](tk::sweep::Scene& scene) { scene.raiserAs<engine::BaseSceneObject>().moveTo(&sceneOf(scene)->objects()); } },
    });
    sweep.addWays("TGLCamera", "OnCustomPerspective", frameWays(customPerspective));
    sweep.addWays("TGLCamera", "DeferredApply", frameWays(viewThroughRaiser));
    sweep.addWays("TGLCube", "ExtraTextureNeeded", {
        { "Repaint", repaintView, addExtraTexture },
    });
    // The viewer with a window raises these events through frames and picks, while the memory
    // viewer has no window to repaint and is told to render directly.
    for (const char* event : { "BufferInitiateRendering", "BufferWrapUpRendering" }) {
        sweep.addWays("TGL3DSceneViewer", event, frameAndPickWays());
        sweep.addWays("TGLMemoryViewer", event, {
            { "Render", [](tk::sweep::Scene& scene) { scene.raiserAs<engine::MemoryViewer>().render(); } },
        });
    }
    sweep.addWays("TGL3DSceneViewer", "BufferPrepareContext", {
        { "ContextWish",
            [](tk::sweep::Scene& scene) {
                engine::SceneBuffer& buffer = viewerOf(scene)->buffer();
                // The options are changed in a local set and then given back whole, since it is
                // setContextOptions that passes the wish to the buffer. The viewer is already
                // shown by then, so the change meets a view in use.
                engine::BufferOptions options = buffer.contextOptions();
                options.insert(engine::BufferOption::StencilBuffer);
                buffer.setContextOptions(options);
            },
            showViewer },
        // A print makes a context of its own for the bitmap.
        { "Print", printView, showViewer },
        // The window made at once, as the viewer makes it when its form's layout is loaded.
        { "FirstWindow",
            [](tk::sweep::Scene& scene) {
                // The parent comes first, as a child window cannot be created without one;
                // handleNeeded then creates it now instead of at the next showing.
                viewerOf(scene)->setParent(&scene.panel());
                viewerOf(scene)->handleNeeded();
            },
            [](tk::sweep::Scene& scene) {
                // Showing the viewer sets it up in full, and taking its parent away afterwards
                // leaves the way itself to give it a window again.
                showViewer(scene);
                viewerOf(scene)->setParent(nullptr);
            } },
    });
}

} // namespace app::sweep
