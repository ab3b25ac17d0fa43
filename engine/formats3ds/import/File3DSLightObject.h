#pragma once
// The omni and spot lights of a loaded 3DS file, kept in a mesh's object list: each makes a
// File3DSLight below the mesh and, while 3DS animation is on, moves and colours it (and aims
// a spot) by its tracks at every frame set. With animation off the light keeps the values the
// file gave it.
//
// Stream form: the node's, then the light's name (at most 64 characters; "nil" for none).
// The named light is taken from the mesh's children at the next frame set.

#include "engine/formats3ds/import/File3DSDummyObject.h"
#include "engine/formats3ds/import/HeldSceneObject.h"
#include "engine/formats3ds/reader/Motion3DS.h"

namespace engine {

class File3DSLight;
struct Light3DS;

class File3DSOmniLightObject : public File3DSDummyObject {
public:
    File3DSOmniLightObject();
    explicit File3DSOmniLightObject(MeshObjectList* owner);
    ~File3DSOmniLightObject() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The light driven; null once the scene freed it.
    File3DSLight* light() const;

    // Makes the light a child of `owner` with the file's values. A name that is not a valid
    // identifier throws the scene object's invalid-name error.
    virtual void loadData(BaseMesh& owner, const Light3DS& data);
    void loadAnimation(const KFOmni3DS& motion);
    void setFrame(double frame) override;

    void assign(const tk::Persistent& source) override;
    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    // The position and colour tracks and the parent; then the frame loaded objects are set to.
    void loadLightAnimation(const MotionTrack3DS<Point3DS>& position, const MotionTrack3DS<Color3DS>& color,
        const std::string& parentName);

private:
    HeldSceneObject m_light;
    std::string m_lightName;
};

class File3DSSpotLightObject : public File3DSOmniLightObject {
public:
    using File3DSOmniLightObject::File3DSOmniLightObject;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    void loadData(BaseMesh& owner, const Light3DS& data) override;
    // The record's roll track is not used.
    void loadAnimation(const KFSpot3DS& motion);
    void setFrame(double frame) override;
};

} // namespace engine
