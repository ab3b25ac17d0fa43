// Drawing a skeleton over its mesh: a point at every bone's origin in the bone's colour and
// a line from each bone to its parent.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/meshes/SkeletonBone.h"

namespace engine {

void SkeletonBoneList::buildList(RenderContextInfo& rci)
{
    for (int i = 0; i < count(); ++i)
        bone(i)->buildList(rci);
}

void SkeletonRootBoneList::buildList(RenderContextInfo& rci)
{
    // Lighting and colour material are off so that the colours given below reach the screen as
    // they are.
    rci.glStates->disable(State::ColorMaterial);
    rci.glStates->disable(State::Lighting);
    currentGl().color3f(1, 1, 1);
    SkeletonBoneList::buildList(rci);
}

void SkeletonBone::buildList(RenderContextInfo& rci)
{
    EntryPoints& gl = currentGl();
    // The colour is packed with red in the lowest byte and alpha in the highest: 0xFF0000FF gives
    // red 1, green 0, blue 0, alpha 1.
    const auto channel = [this](int shift) { return static_cast<float>((m_color >> shift) & 0xFFu) / 255.0f; };
    rci.glStates->rasterization().setPointSize(5);
    gl.begin(GL_POINTS);
    gl.color4f(channel(0), channel(8), channel(16), channel(24));
    gl.vertex3f(m_globalMatrix.w.x, m_globalMatrix.w.y, m_globalMatrix.w.z);
    gl.end();
    // A bone whose owner is not itself a bone has no parent and gets no line. The line sets no
    // colour, so it keeps this bone's, the last one set.
    if (const auto* parent = dynamic_cast<const SkeletonBone*>(m_owner)) {
        const Vector4f& from = parent->m_globalMatrix.w;
        gl.begin(GL_LINES);
        gl.vertex3f(from.x, from.y, from.z);
        gl.vertex3f(m_globalMatrix.w.x, m_globalMatrix.w.y, m_globalMatrix.w.z);
        gl.end();
    }
    // The child bones follow after the last end(), since begin and end pairs cannot nest.
    SkeletonBoneList::buildList(rci);
}

} // namespace engine
