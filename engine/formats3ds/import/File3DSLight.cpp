/*
 * Keeps a light's spot direction aimed at its target point and, when locators are on, draws a wire
 * marker at the light. Changes of the position or the target arrive through coordinateChanged,
 * which derives the direction from both; the marker is drawn after the light's normal rendering.
 */
#include "engine/formats3ds/import/File3DSLight.h"

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

namespace {

void drawLocatorTriangles(EntryPoints& gl)
{
    for (int turn = 0; turn < 4; ++turn) {
        // rotatef adds to the current matrix, so the totals are 0, 90, 270 and 540 degrees (the
        // last equal to 180) and each quarter is drawn once. The matrix stays turned afterwards;
        // the caller's popMatrix undoes it.
        if (turn > 0)
            gl.rotatef(90.0f * static_cast<float>(turn), 0, 0, 1);
        gl.begin(GL_TRIANGLES);
        gl.vertex3f(0.03f, 0, 0);
        gl.vertex3f(0, 0.03f, 0);
        gl.vertex3f(0, 0, 0.07f);
        gl.end();
    }
}

} // namespace

File3DSLight::File3DSLight(tk::Component* owner)
    : LightSource(owner)
    , m_targetPos(std::make_unique<Coordinates3>(this, Vector4f { 0, 0, 0, 0 }, CoordinatesStyle::Point))
{
}

File3DSLight::~File3DSLight() = default;

const tk::ClassInfo& File3DSLight::staticClassInfo()
{
    using C = File3DSLight;
    static const tk::ClassInfo info("TGLFile3DSLight", &LightSource::staticClassInfo(),
        {
            tk::objectProperty<C>("SpotTargetPos", [](const C& c) { return &c.spotTargetPos(); }),
            tk::property<C>("HotSpot", &C::hotSpot, &C::setHotSpot),
            tk::property<C>("Multipler", &C::multipler, &C::setMultipler),
        },
        ownedFactoryOf<C>());
    return info;
}

void File3DSLight::coordinateChanged(CustomCoordinates* sender)
{
    LightSource::coordinateChanged(sender);
    // The base constructor reports its own coordinates before the target exists.
    if (!m_targetPos || (sender != m_targetPos.get() && sender != &position()))
        return;
    // Target minus position: a light at (0, 10, 0) aiming at the origin gets (0, -1, 0).
    const Vector3f direction = normalized(m_targetPos->asAffineVector() - position().asAffineVector());
    spotDirection().setDirectVector(Vector4f { direction.x, direction.y, direction.z, 0 });
    notifyChange(this);
}

void File3DSLight::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    LightSource::doRender(rci, renderSelf, renderChildren);
    if (import3DSOptions().renderLocators)
        renderLocator(rci);
}

void File3DSLight::renderLocator(RenderContextInfo& rci) const
{
    RasterizationState& rasterization = rci.glStates->rasterization();
    rasterization.setPolygonMode(PolygonMode::Lines);
    EntryPoints& gl = currentGl();
    gl.pushMatrix();
    const float distance = vectorLength(rci.cameraPosition.xyz() - position().asAffineVector());
    // Growing with the distance cancels the shrinking of perspective, so the marker keeps its
    // apparent size: its 0.07 tip is 7 units long from 100 units away.
    gl.scalef(distance, distance, distance);
    drawLocatorTriangles(gl);
    // The half turn about Y takes the tip from +Z to -Z, so the second call draws the other half
    // of the star.
    gl.rotatef(180, 0, 1, 0);
    drawLocatorTriangles(gl);
    gl.popMatrix();
    // What is drawn after the light stays filled.
    rasterization.setPolygonMode(PolygonMode::Fill);
}

} // namespace engine
