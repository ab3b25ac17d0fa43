#pragma once
// A camera of a loaded 3DS file, kept in a mesh's object list: it makes a File3DSCamera and
// the dummy cube it looks at below the mesh and, while 3DS animation is on, moves and rolls
// the camera and moves its target by its tracks at every frame set. With animation off both
// keep the values the file gave them.
//
// Stream form: the node's, then the camera's name (at most 64 characters; "nil" for none).
// The named camera is taken from the mesh's children at the next frame set, and with it the
// cube it aims at: the one it names as its target or, as the import's target has no name, the
// cube without name that follows it among the mesh's children. Without such a cube the camera
// keeps no target.

#include "engine/formats3ds/import/File3DSDummyObject.h"
#include "engine/formats3ds/import/HeldSceneObject.h"
#include "engine/formats3ds/reader/Motion3DS.h"

namespace engine {

class DummyCube;
class File3DSCamera;
struct Camera3DS;

class File3DSCameraObject : public File3DSDummyObject {
public:
    File3DSCameraObject();
    explicit File3DSCameraObject(MeshObjectList* owner);
    ~File3DSCameraObject() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Null once the scene freed them.
    File3DSCamera* camera() const;
    DummyCube* target() const;

    // Makes the camera and its target children of `owner` with the file's values; the field
    // of view becomes the camera's focal length. A name that is not a valid identifier throws
    // the scene object's invalid-name error.
    void loadData(BaseMesh& owner, const Camera3DS& data);
    // The field-of-view track and the parent name are not used.
    void loadAnimation(const KFCamera3DS& motion);
    void setFrame(double frame) override;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

private:
    void makeCamera();
    // Frees the own camera and target and drives the scene's camera and its target instead.
    void takeCamera(BaseMesh& mesh, File3DSCamera& named);

    HeldSceneObject m_target;
    HeldSceneObject m_camera;
    std::string m_cameraName;
};

} // namespace engine
