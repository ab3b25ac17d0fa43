#pragma once
// One animated node of a loaded 3DS file, kept in a mesh's object list: a mesh object with a
// reference transform, its own key-framer tracks and a parent node of the same list. Setting
// a frame (while 3DS animation is on) computes the node's transform at that frame: its
// reference transform with its own tracks applied, then its parent's, up to the root. An
// actor that plays morph targets as frames so plays the 3DS animation.
//
// Stream form: the morphable mesh object's, the 104 bytes of the reference transform, the
// parent's name (at most 64 characters; "nil" for none), then the track list. The parent is
// found by name in the list at the next frame set.

#include "engine/formats3ds/import/File3DSAnimationKeyList.h"
#include "engine/formats3ds/reader/Motion3DS.h"
#include "engine/meshes/MorphableMeshObject.h"

#include <string>

namespace engine {

class BaseMesh;

class File3DSDummyObject : public MorphableMeshObject {
public:
    File3DSDummyObject();
    explicit File3DSDummyObject(MeshObjectList* owner);
    // Children of this node in its list lose their parent.
    ~File3DSDummyObject() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    File3DSAnimationKeyList& animList() { return m_animList; }
    const File3DSAnimationKeyList& animList() const { return m_animList; }
    File3DSAnimationData& referenceTransform() { return m_refTransf; }
    const File3DSAnimationData& referenceTransform() const { return m_refTransf; }
    // The transform at the frame last set (identity until a frame is computed).
    const File3DSAnimationData& animationTransform() const { return m_animTransf; }
    // A node of the same list, not owned.
    File3DSDummyObject* parent() const { return m_parent; }
    void setParent(File3DSDummyObject* parent);
    // A parent name read from a stream and not yet looked up; empty when none.
    const std::string& parentName() const { return m_parentName; }
    // Whether the vertices were baked at a frame (they are then drawn as they are).
    bool isStatic() const { return m_static; }
    void setStatic(bool value) { m_static = value; }

    // Computes the transform at the frame when 3DS animation is on; nothing otherwise. A
    // parent chain that comes back to a node already in it ends after as many steps as the
    // list has objects.
    virtual void setFrame(double frame);
    // Frames: a morph target index is a frame.
    void morphTo(int morphTargetIndex) override;
    // Sets frame index1 + factor (index1 - factor when the owning actor plays backwards).
    void lerp(int morphTargetIndex1, int morphTargetIndex2, float lerpFactor) override;

    // The mesh object's extents, carried by the transform unless static (all eight corners).
    Aabb extents() const override;
    // The mesh object's triangles, carried by the transform unless static.
    std::unique_ptr<AffineVectorList> extractTriangles(AffineVectorList* texCoords = nullptr,
        AffineVectorList* normals = nullptr) const override;

    // From another node also its reference transform, its parent (looked up by name in this
    // object's list) and a copy of its tracks; then sets frame 0.
    void assign(const tk::Persistent& source) override;
    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    // The mesh scene object whose list holds this object; null when none.
    BaseMesh* owningMesh() const;
    // Starts loading a motion: no tracks yet.
    void beginAnimation() { m_animList.clearKeys(); }
    // Sets the parent to the node of that name, when there is one; an empty name changes nothing.
    void setParentByName(const std::string& name);
    // The frame the loaded objects are set to after their animation loads.
    static double loadedFrame();
    // A new track of the class holding the motion track's keys.
    template <class Keys, class Value>
    static std::unique_ptr<Keys> loadedTrack(const MotionTrack3DS<Value>& track)
    {
        auto keys = std::make_unique<Keys>();
        keys->loadData(track.keys, track.values);
        return keys;
    }
    // A name as the streams keep it: at most 64 characters, "nil" for none.
    static void writeStoredName(VirtualWriter& writer, const std::string& name);
    static std::string readStoredName(VirtualReader& reader);

private:
    void resolveParentName();

    File3DSAnimationKeyList m_animList;
    File3DSAnimationData m_refTransf;
    File3DSAnimationData m_animTransf;
    File3DSDummyObject* m_parent { nullptr };
    std::string m_parentName;
    bool m_static { false };
};

// The first `count` characters of UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count);

} // namespace engine
