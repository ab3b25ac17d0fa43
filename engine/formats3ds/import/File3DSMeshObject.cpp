/*
 * Loads a mesh node's key tracks and draws its geometry under the transform they lead to. Loading
 * edits the reference transform in place, then sets a frame once the tracks and parent are there.
 * Drawing multiplies the animation transform into the current matrix.
 */
#include "engine/formats3ds/import/File3DSMeshObject.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "toolkit/base/ClassInfo.h"

#include <numbers>

namespace engine {

const tk::ClassInfo& File3DSMeshObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFile3DSMeshObject", &File3DSDummyObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new File3DSMeshObject; });
    return info;
}

void File3DSMeshObject::loadAnimation(const KFMesh3DS& motion)
{
    beginAnimation();
    animList().addKeys(loadedTrack<File3DSScaleAnimationKeys>(motion.scale));
    animList().addKeys(loadedTrack<File3DSRotationAnimationKeys>(motion.rot));
    animList().addKeys(loadedTrack<File3DSPositionAnimationKeys>(motion.pos));
    setParentByName(motion.parentStr);
    Matrix4f& reference = referenceTransform().modelMatrix;
    Vector3f pivot = vectorOf(motion.pivot);
    if (import3DSOptions().convertZUpToYUp) {
        const Matrix4f turn = createRotationMatrixX(static_cast<float>(std::numbers::pi / 2));
        // The pivot gets the same turn as the reference, so both are in Y-up axes when one is
        // taken from the other.
        reference = multiplyMatrices(reference, inverseMatrix(turn));
        pivot = turnZUpToYUp(pivot);
    }
    // A translation row of (5, 5, 5, 1) and a pivot of (1, 2, 3) give (4, 3, 2, 1). A second load
    // would subtract the pivot again.
    reference.w = reference.w - Vector4f { pivot.x, pivot.y, pivot.z, 0 };
    setFrame(loadedFrame());
}

void File3DSMeshObject::buildList(RenderContextInfo& rci)
{
    EntryPoints& gl = currentGl();
    gl.pushMatrix();
    if (!isStatic())
        gl.multMatrixf(&animationTransform().modelMatrix.x.x);
    File3DSDummyObject::buildList(rci);
    gl.popMatrix();
}

} // namespace engine
