/*
 * Ties a camera and its target, both scene objects, to one mesh object of a loaded model.
 * loadData() places them under the mesh, loadAnimation() fills the tracks, and setFrame() carries
 * the computed transform over to them. Of the camera itself, a stream holds only the name:
 * readFromFiler() keeps it, and the next setFrame() looks it up in the mesh and takes that camera
 * in place of the one made at construction.
 */
#include "engine/formats3ds/import/File3DSCameraObject.h"

#include "engine/formats3ds/import/File3DSCamera.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "engine/formats3ds/reader/Light3DS.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/scene/DummyCube.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& File3DSCameraObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFile3DSCameraObject", &File3DSDummyObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new File3DSCameraObject; });
    return info;
}

File3DSCameraObject::File3DSCameraObject()
{
    makeCamera();
}

File3DSCameraObject::File3DSCameraObject(MeshObjectList* owner) : File3DSDummyObject(owner)
{
    makeCamera();
}

// The camera goes before its target (the members' order).
File3DSCameraObject::~File3DSCameraObject() = default;

// Both constructors come here, so a camera and a target exist before any data is loaded.
void File3DSCameraObject::makeCamera()
{
    m_target.reset(new DummyCube);
    m_camera.reset(new File3DSCamera);
    camera()->setTargetObject(target());
}

File3DSCamera* File3DSCameraObject::camera() const
{
    return m_camera.as<File3DSCamera>();
}

DummyCube* File3DSCameraObject::target() const
{
    return m_target.as<DummyCube>();
}

void File3DSCameraObject::loadData(BaseMesh& owner, const Camera3DS& data)
{
    File3DSCamera* view = camera();
    // camera() and target() can return null, so each is placed only when present.
    if (view) {
        view->moveTo(&owner);
        view->setName(data.nameStr);
    }
    if (target())
        target()->moveTo(&owner);
    setName(data.nameStr);
    if (view) {
        view->position().setPoint(vectorOf(data.position));
        view->setRollAngle(data.roll);
        view->setFocalLength(data.fov);
    }
    if (target())
        target()->position().setPoint(vectorOf(data.target));
}

void File3DSCameraObject::loadAnimation(const KFCamera3DS& motion)
{
    // The tracks are added between beginAnimation() and the frame update, which then applies them
    // at the loaded frame.
    beginAnimation();
    animList().addKeys(loadedTrack<File3DSPositionAnimationKeys>(motion.pos));
    animList().addKeys(loadedTrack<File3DSRollAnimationKeys>(motion.roll));
    animList().addKeys(loadedTrack<File3DSTargetPositionAnimationKeys>(motion.tPos));
    setFrame(loadedFrame());
}

void File3DSCameraObject::takeCamera(BaseMesh& mesh, File3DSCamera& named)
{
    m_camera.reset(&named);
    auto* aim = dynamic_cast<DummyCube*>(named.targetObject());
    if (!aim) {
        // The import's target has no name, so the store keeps no reference to it; the import
        // puts it right after its camera among the mesh's children, and the store keeps that
        // order.
        const int next = mesh.indexOfChild(&named) + 1;
        auto* following = next < mesh.count() ? dynamic_cast<DummyCube*>(mesh.child(next)) : nullptr;
        if (following && following->name().empty())
            aim = following;
    }
    // Without a target that is a direct child of the mesh, the camera is taken but the present
    // target stays.
    if (!aim || aim->parent() != &mesh)
        return;
    named.setTargetObject(aim);
    m_target.reset(aim);
}

void File3DSCameraObject::setFrame(double frame)
{
    File3DSDummyObject::setFrame(frame);
    // The lookup comes before the animate test, so a camera named in a stream is found even with
    // animation off. It is tried once: the name is cleared whether or not a camera was found.
    if (!m_cameraName.empty()) {
        BaseMesh* mesh = owningMesh();
        if (auto* named = mesh ? dynamic_cast<File3DSCamera*>(mesh->findChild(m_cameraName, true)) : nullptr)
            takeCamera(*mesh, *named);
        m_cameraName.clear();
    }
    if (!import3DSOptions().animate)
        return;
    const File3DSAnimationData& transform = animationTransform();
    if (File3DSCamera* view = camera()) {
        view->position().setPoint(transform.modelMatrix.w.xyz());
        view->setRollAngle(transform.roll);
    }
    if (target())
        target()->position().setPoint(transform.targetPos);
}

void File3DSCameraObject::writeToFiler(VirtualWriter& writer) const
{
    // The base data goes first and the name after it, the order readFromFiler() expects.
    File3DSDummyObject::writeToFiler(writer);
    // A name read from a stream and not yet looked up stands for the camera it names.
    writeStoredName(writer, m_cameraName.empty() && camera() ? camera()->name() : m_cameraName);
}

void File3DSCameraObject::readFromFiler(VirtualReader& reader)
{
    File3DSDummyObject::readFromFiler(reader);
    m_cameraName = readStoredName(reader);
}

} // namespace engine
