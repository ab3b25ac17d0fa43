#pragma once
// A mesh object with morph targets: alternative vertex and normal sets that it copies into
// its own lists, or interpolates between, to animate.
//
// Stream forms: a morph target writes the base mesh object's image, then archive version 0;
// the morphable mesh object writes the mesh object's image, version 0, then its target list.

#include "engine/meshes/MeshObject.h"

namespace engine {

class MeshMorphTargetList;

class MeshMorphTarget : public BaseMeshObject {
public:
    MeshMorphTarget() = default;
    // Appended to `owner` when it is not null.
    explicit MeshMorphTarget(MeshMorphTargetList* owner);
    ~MeshMorphTarget() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    MeshMorphTargetList* ownerList() const { return m_owner; }

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

private:
    friend class MeshMorphTargetList;
    MeshMorphTargetList* m_owner { nullptr };
};

class MeshMorphTargetList : public PersistentObjectList {
public:
    explicit MeshMorphTargetList(tk::Persistent* owner = nullptr) : m_owner(owner) {}
    ~MeshMorphTargetList() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override { return m_owner; }
    // No range check.
    MeshMorphTarget* target(int index) const { return static_cast<MeshMorphTarget*>(item(index)); }
    void translate(const Vector3f& delta);

    void clean() override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    void afterObjectCreatedByReader(PersistentObject* object) override;

private:
    tk::Persistent* m_owner { nullptr };
};

class MorphableMeshObject : public MeshObject {
public:
    MorphableMeshObject() = default;
    explicit MorphableMeshObject(MeshObjectList* owner) : MeshObject(owner) {}

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    MeshMorphTargetList& morphTargets() { return m_morphTargets; }
    const MeshMorphTargetList& morphTargets() const { return m_morphTargets; }

    // Copies the target's vertices (and normals, when it has any) into the object. Index 0
    // without targets does nothing; an index outside the targets fails an assertion.
    virtual void morphTo(int morphTargetIndex);
    // The interpolation of two targets' vertices and (normalised) normals, by a factor that
    // is not clamped; factor 0 and 1 are morphTo() of the one target or the other.
    virtual void lerp(int morphTargetIndex1, int morphTargetIndex2, float lerpFactor);

    void assign(const tk::Persistent& source) override;
    void clear() override;
    void translate(const Vector3f& delta) override;

    void writeToFiler(VirtualWriter& writer) const override;
    // Also refuses a target with fewer vertices than the face groups index: morphing to it
    // would send drawing past the vertices.
    void readFromFiler(VirtualReader& reader) override;

private:
    // The first target whose vertices, put in place of the object's, leave a face group
    // index outside them; empty when there is none.
    std::string morphTargetIndexError();

    MeshMorphTargetList m_morphTargets { this };
};

} // namespace engine
