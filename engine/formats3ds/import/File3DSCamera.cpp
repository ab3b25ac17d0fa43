/*
 * Adds a target position of its own to the camera, filed as an object property, and sets the
 * polygon mode once the base camera has rendered.
 */
#include "engine/formats3ds/import/File3DSCamera.h"

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

// The camera owns the target coordinates, which start at the origin.
File3DSCamera::File3DSCamera(tk::Component* owner)
    : Camera(owner)
    , m_targetPos(std::make_unique<Coordinates3>(this, Vector4f { 0, 0, 0, 0 }, CoordinatesStyle::Point))
{
}

File3DSCamera::~File3DSCamera() = default;

const tk::ClassInfo& File3DSCamera::staticClassInfo()
{
    using C = File3DSCamera;
    static const tk::ClassInfo info("TGLFile3DSCamera", &Camera::staticClassInfo(),
        {
            tk::objectProperty<C>("CameraTargetPos", [](const C& c) { return &c.cameraTargetPos(); }),
        },
        ownedFactoryOf<C>());
    return info;
}

void File3DSCamera::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    Camera::doRender(rci, renderSelf, renderChildren);
    // Set last, so that it replaces a mode left by the base call; the earlier mode is not put back
    // here.
    if (import3DSOptions().renderLocators)
        rci.glStates->rasterization().setPolygonMode(PolygonMode::Fill);
}

} // namespace engine
