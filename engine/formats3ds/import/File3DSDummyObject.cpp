/*
 * Computes where a node of a 3DS hierarchy stands at a frame and answers extents and triangle
 * queries with the result. An actor's morph calls become frame numbers and end in setFrame, which
 * starts from the reference transform and applies the node's tracks, then those of its ancestors.
 * Parents are bare pointers within one object list. After reading or assigning, a parent is only a
 * name, and the next frame set with animation on turns it into a pointer, so the list should be
 * complete by then.
 */
#include "engine/formats3ds/import/File3DSDummyObject.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "engine/meshes/Actor.h"
#include "engine/meshes/MeshObjectList.h"
#include "toolkit/base/ClassInfo.h"

#include <cmath>

namespace engine {

namespace {

constexpr std::size_t storedNameLength = 64;
constexpr std::string_view noName = "nil";

} // namespace

std::string firstCharacters(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
        ++end;
        // Bytes of the form 10xxxxxx continue a character, so they go with their lead byte and the
        // cut does not split it: for C3 A9 (one accented letter) and a count of 1, end goes to 1,
        // then to 2.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

const tk::ClassInfo& File3DSDummyObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFile3DSDummyObject", &MorphableMeshObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new File3DSDummyObject; });
    return info;
}

File3DSDummyObject::File3DSDummyObject() = default;

File3DSDummyObject::File3DSDummyObject(MeshObjectList* owner) : MorphableMeshObject(owner) {}

File3DSDummyObject::~File3DSDummyObject()
{
    // A list being cleaned has let go of its objects first: they all go.
    MeshObjectList* list = ownerList();
    if (!list)
        return;
    // The children's pointers are not owning, so one left in place would lead the child's next
    // setFrame into freed memory.
    for (int i = 0; i < list->count(); ++i)
        if (auto* node = dynamic_cast<File3DSDummyObject*>(list->meshObject(i)); node && node->m_parent == this)
            node->m_parent = nullptr;
}

void File3DSDummyObject::setParent(File3DSDummyObject* parent)
{
    m_parent = parent;
    // A name still waiting would replace this parent at the next frame set.
    m_parentName.clear();
}

BaseMesh* File3DSDummyObject::owningMesh() const
{
    return ownerList() ? dynamic_cast<BaseMesh*>(ownerList()->owner()) : nullptr;
}

void File3DSDummyObject::setParentByName(const std::string& name)
{
    if (name.empty() || !ownerList())
        return;
    // The lookup is made at once and the name is not kept, so the parent must already be in the
    // list. An object of another class under that name gives null, which also replaces an earlier
    // parent.
    m_parent = dynamic_cast<File3DSDummyObject*>(ownerList()->findMeshByName(name));
    m_parentName.clear();
}

void File3DSDummyObject::resolveParentName()
{
    if (m_parentName.empty() || !ownerList())
        return;
    // An object of another class is no parent.
    m_parent = dynamic_cast<File3DSDummyObject*>(ownerList()->findMeshByName(m_parentName));
    // Cleared whatever the lookup gave, so it is made once and not at every frame. Without a list
    // the name is kept for later.
    m_parentName.clear();
}

void File3DSDummyObject::writeStoredName(VirtualWriter& writer, const std::string& name)
{
    writer.writeString(name.empty() ? std::string(noName) : firstCharacters(name, storedNameLength));
}

std::string File3DSDummyObject::readStoredName(VirtualReader& reader)
{
    const std::string name = firstCharacters(reader.readString(), storedNameLength);
    return name == noName ? std::string() : name;
}

double File3DSDummyObject::loadedFrame()
{
    // A static frame of -1 stands for none chosen, and the objects then start at frame 0.
    const int frame = import3DSOptions().staticFrame;
    return frame != -1 ? frame : 0;
}

void File3DSDummyObject::setFrame(double frame)
{
    if (!import3DSOptions().animate)
        return;
    resolveParentName();
    // Working on a copy keeps the reference transform unchanged, so frames can be set in any order
    // and nothing builds up from one to the next.
    File3DSAnimationData data = m_refTransf;
    // A chain without a loop has no more nodes than the list, so the bound cuts only loops: with
    // two objects that are each other's parent, A applies A, then B, and stops. Without a list
    // only the node's own tracks apply.
    int stepsLeft = ownerList() ? ownerList()->count() : 1;
    for (const File3DSDummyObject* node = this; node && stepsLeft > 0; node = node->m_parent, --stepsLeft)
        node->m_animList.applyKeys(data, frame);
    m_animTransf = data;
}

void File3DSDummyObject::morphTo(int morphTargetIndex)
{
    setFrame(morphTargetIndex);
}

void File3DSDummyObject::lerp(int morphTargetIndex1, int, float lerpFactor)
{
    const auto* actor = dynamic_cast<const Actor*>(owningMesh());
    const bool backward = actor
        && (actor->animationMode() == ActorAnimationMode::BounceBackward
            || actor->animationMode() == ActorAnimationMode::LoopBackward);
    // From index 5 with a factor of 0.25 this sets frame 5.25 forwards and 4.75 backwards. The
    // second index plays no part.
    setFrame(backward ? morphTargetIndex1 - static_cast<double>(lerpFactor)
                      : morphTargetIndex1 + static_cast<double>(lerpFactor));
}

Aabb File3DSDummyObject::extents() const
{
    Aabb box = MorphableMeshObject::extents();
    // A box with an infinite minimum is returned as it is: infinity times a zero matrix element
    // would give NaN.
    if (!m_static && !std::isinf(box.min.x))
        transformAabb(box, m_animTransf.modelMatrix);
    return box;
}

std::unique_ptr<AffineVectorList> File3DSDummyObject::extractTriangles(AffineVectorList* texCoords,
    AffineVectorList* normals) const
{
    std::unique_ptr<AffineVectorList> triangles = MorphableMeshObject::extractTriangles(texCoords, normals);
    const Matrix4f& matrix = m_animTransf.modelMatrix;
    if (m_static || triangles->count() == 0 || matrix == Matrix4f::identity())
        return triangles;
    triangles->transformAsPoints(matrix);
    return triangles;
}

void File3DSDummyObject::assign(const tk::Persistent& source)
{
    MorphableMeshObject::assign(source);
    const auto* other = dynamic_cast<const File3DSDummyObject*>(&source);
    if (!other || other == this)
        return;
    m_refTransf = other->m_refTransf;
    // The source's parent lives in the source's list: its namesake in this list is the parent.
    m_parent = nullptr;
    // Takes the source's pending name when its parent has not been looked up yet.
    m_parentName = other->m_parent ? other->m_parent->name() : other->m_parentName;
    m_animList.assign(other->m_animList);
    // With animation on this also looks up the parent's name; with it off the name keeps waiting.
    setFrame(0);
}

void File3DSDummyObject::writeToFiler(VirtualWriter& writer) const
{
    MorphableMeshObject::writeToFiler(writer);
    // The structure goes out as raw bytes, so its size and field order are part of the stream
    // form.
    writer.write(&m_refTransf, sizeof(m_refTransf));
    writeStoredName(writer, m_parent ? m_parent->name() : m_parentName);
    m_animList.writeToFiler(writer);
}

void File3DSDummyObject::readFromFiler(VirtualReader& reader)
{
    MorphableMeshObject::readFromFiler(reader);
    // The reference and the parent's name are read into locals and stored at the end, so a read
    // that throws leaves both members as they were.
    File3DSAnimationData reference;
    reader.read(&reference, sizeof(reference));
    std::string parent = readStoredName(reader);
    m_animList.readFromFiler(reader);
    m_refTransf = reference;
    m_parent = nullptr;
    m_parentName = std::move(parent);
}

} // namespace engine
