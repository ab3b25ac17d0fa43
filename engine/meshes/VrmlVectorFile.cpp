#include "engine/meshes/VrmlVectorFile.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/meshes/EarClipping.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "engine/meshes/VrmlMeshRebuild.h"
#include "engine/meshes/VrmlParser.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Stream.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace engine {

const tk::ClassInfo& VrmlVectorFile::staticClassInfo()
{
    static const tk::ClassInfo info("TGLVRMLVectorFile", &VectorFile::staticClassInfo(), {},
        [](tk::Component* owner) -> tk::Persistent* { return new VrmlVectorFile(owner); });
    return info;
}

namespace {

// More corners than this in one polygon are refused: cutting costs grow with their cube.
constexpr std::size_t MaxPolygonCorners = 4096;

using Polygons = std::vector<std::vector<int>>;

// The polygons of an index list, each ended by -1; indices after the last -1 are dropped.
Polygons polygonsOf(const std::vector<int>& values)
{
    Polygons polygons;
    std::vector<int> polygon;
    for (const int value : values) {
        if (value != -1) {
            polygon.push_back(value);
            continue;
        }
        polygons.push_back(std::move(polygon));
        polygon.clear();
    }
    return polygons;
}

// The polygons of the face set's first index array of that name; none without one.
Polygons indexPolygons(const VrmlNode& faceSet, const std::string& name)
{
    for (int i = 0; i < faceSet.count(); ++i)
        if (const auto* array = dynamic_cast<const VrmlIntegerArray*>(&faceSet.node(i)); array && array->name() == name)
            return polygonsOf(array->values);
    return {};
}

const VrmlSingleArray* pointArray(const VrmlNode& node)
{
    for (int i = 0; i < node.count(); ++i)
        if (const auto* array = dynamic_cast<const VrmlSingleArray*>(&node.node(i)))
            return array;
    return nullptr;
}

// The matrix of a transform node, for row vectors: about the centre, scale, then rotate
// (counter-clockwise seen from the axis' tip), then translate.
Matrix4f transformMatrix(const VrmlTransform& transform)
{
    const Vector4f& r = transform.rotation;
    Matrix4f m = createTranslationMatrix(-transform.center);
    m = multiplyMatrices(m, createScaleMatrix(transform.scaleFactor));
    if (r.w != 0 && (r.x != 0 || r.y != 0 || r.z != 0))
        m = multiplyMatrices(m, createAxisAngleRotationMatrix(Vector3f { r.x, r.y, r.z }, -r.w));
    return multiplyMatrices(m, createTranslationMatrix(transform.center + transform.translation));
}

// The bytes from the stream's position to its end. A stream may give fewer bytes a call than
// it holds (a pipe, a slow device), so reading goes on until a call gives none. The size the
// stream announces is read into a string of that size, so that a stream that tells the truth
// costs one allocation; up to a bound, since a stream may announce more than it holds.
std::string readRest(tk::Stream& stream)
{
    constexpr std::int64_t MostAnnounced = std::int64_t(1) << 26;
    std::string text(static_cast<std::size_t>(std::clamp<std::int64_t>(stream.remaining(), 0, MostAnnounced)), '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const std::size_t got = stream.read(text.data() + length, text.size() - length);
        if (got == 0) {
            text.resize(length);
            return text;
        }
        length += got;
    }
    // The stream may hold more than it announced.
    char block[4096];
    for (std::size_t got; (got = stream.read(block, sizeof block)) > 0;)
        text.append(block, got);
    return text;
}

class VrmlMeshBuilder {
public:
    VrmlMeshBuilder(MeshObjectList& list, BaseMesh* owner)
        : m_list(list), m_library(owner ? owner->materialLibrary() : nullptr)
    {
    }

    void build(const VrmlNode& root)
    {
        std::unordered_map<std::string, const VrmlNode*> defined;
        noteUses(root, defined);
        walk(root);
        rebuildCurrent();
    }

private:
    // The vectors of a Normal node (as directions, carried by the transforms in effect) or of
    // a TextureCoordinate2 node (as (s, t, 0)).
    using Items = std::vector<Vector3f>;

    struct State {
        Matrix4f matrix;
        LibMaterial* material;
        std::shared_ptr<const Items> normals;
        std::shared_ptr<const Items> texCoords;
        float creaseAngle;
    };

    // A separator gives back the state it found; other nodes (groups) pass theirs on.
    void walk(const VrmlNode& node)
    {
        const State saved { m_matrix, m_material, m_normals, m_texCoords, m_creaseAngle };
        walkChildren(node);
        if (node.name() != "Separator")
            return;
        m_matrix = saved.matrix;
        m_material = saved.material;
        m_normals = saved.normals;
        m_texCoords = saved.texCoords;
        m_creaseAngle = saved.creaseAngle;
    }

    // The material and crease angle that a node's own children set, with the place of the
    // latest child that set each: a group walked before that place passes its own on, and the
    // later sibling's then holds again, as it comes after the group in the file.
    struct LatestSet {
        int materialAt { -1 };
        int creaseAngleAt { -1 };
        LibMaterial* material { nullptr };
        float creaseAngle { 0 };
    };

    void walkChildren(const VrmlNode& node)
    {
        LatestSet latest;
        for (int i = 0; i < node.count(); ++i) {
            const VrmlNode& child = node.node(i);
            if (const auto* transform = dynamic_cast<const VrmlTransform*>(&child)) {
                m_matrix = multiplyMatrices(transformMatrix(*transform), m_matrix);
            } else if (const auto* material = dynamic_cast<const VrmlMaterial*>(&child)) {
                m_material = libMaterialFrom(*material);
                latest.materialAt = i;
            } else if (const auto* hints = dynamic_cast<const VrmlShapeHints*>(&child)) {
                m_creaseAngle = hints->creaseAngle;
                latest.creaseAngleAt = i;
            } else if (const auto* use = dynamic_cast<const VrmlUse*>(&child); use && m_library && namesMaterial(*use)) {
                if (LibMaterial* named = m_library->materials().getLibMaterialByName(use->value)) {
                    m_material = named;
                    latest.materialAt = i;
                }
            }
        }
        latest.material = m_material;
        latest.creaseAngle = m_creaseAngle;
        const VrmlSingleArray* points = pointArray(node);
        if (node.name() == "Coordinate3" && points)
            startMesh(*points);
        else if (node.name() == "IndexedFaceSet" && node.count() > 0 && m_mesh)
            addFaceSet(node);
        else
            for (int i = 0; i < node.count(); ++i) {
                const VrmlNode& child = node.node(i);
                if (const auto* use = dynamic_cast<const VrmlUse*>(&child)) {
                    if (const VrmlNode* used = usedNode(*use))
                        takeItems(*used);
                } else if (!takeItems(child)) {
                    walk(child);
                    if (latest.materialAt > i)
                        m_material = latest.material;
                    if (latest.creaseAngleAt > i)
                        m_creaseAngle = latest.creaseAngle;
                }
            }
    }

    static bool holdsItems(const VrmlNode& node)
    {
        return pointArray(node) && (node.name() == "Normal" || node.name() == "TextureCoordinate2");
    }

    // Notes the node each USE names: the one given that name by the latest DEF before it, in
    // the file's order.
    void noteUses(const VrmlNode& node, std::unordered_map<std::string, const VrmlNode*>& defined)
    {
        for (int i = 0; i < node.count(); ++i) {
            const VrmlNode& child = node.node(i);
            if (const auto* use = dynamic_cast<const VrmlUse*>(&child)) {
                if (const auto found = defined.find(use->value); found != defined.end())
                    m_used[use] = found->second;
                continue;
            }
            if (!child.defName().empty())
                defined[child.defName()] = &child;
            noteUses(child, defined);
        }
    }

    const VrmlNode* usedNode(const VrmlUse& use) const
    {
        const auto found = m_used.find(&use);
        return found == m_used.end() ? nullptr : found->second;
    }

    // Whether USE names a material: one the file defined by that name, or else one the library
    // held before; not a node of another kind that took the name since.
    bool namesMaterial(const VrmlUse& use) const
    {
        const VrmlNode* used = usedNode(use);
        return !used || dynamic_cast<const VrmlMaterial*>(used);
    }

    // A Normal or TextureCoordinate2 node gives its items to the face sets that follow it up
    // to the end of the separator around it, whichever mesh object they belong to; one
    // without items takes them away.
    bool takeItems(const VrmlNode& node)
    {
        if (!holdsItems(node))
            return false;
        const VrmlSingleArray* points = pointArray(node);
        const std::vector<float>& v = points->values;
        auto items = std::make_shared<Items>();
        if (node.name() == "Normal") {
            items->reserve(v.size() / 3);
            for (std::size_t i = 0; i + 2 < v.size(); i += 3)
                items->push_back(transformVector(Vector4f { v[i], v[i + 1], v[i + 2], 0 }, m_matrix).xyz());
            m_normals = items->empty() ? nullptr : std::move(items);
        } else {
            items->reserve(v.size() / 2);
            for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                items->push_back({ v[i], v[i + 1], 0 });
            m_texCoords = items->empty() ? nullptr : std::move(items);
        }
        return true;
    }

    void rebuildCurrent()
    {
        if (m_mesh)
            rebuildVrmlMesh(*m_mesh, m_meshCreaseAngle);
    }

    void startMesh(const VrmlSingleArray& points)
    {
        rebuildCurrent();
        m_mesh = new MeshObject(&m_list);
        m_mesh->setMode(MeshObjectMode::FaceGroups);
        m_meshCreaseAngle = m_creaseAngle;
        m_placed.clear();
        const std::vector<float>& v = points.values;
        m_mesh->vertices().adjustCapacityToAtLeast(static_cast<int>(v.size() / 3));
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            m_mesh->vertices().add(transformPoint(Vector3f { v[i], v[i + 1], v[i + 2] }, m_matrix));
    }

    // Where the items begin in the mesh object's list; they are appended to it the first time
    // a face set of the object uses them.
    int place(const std::shared_ptr<const Items>& items, AffineVectorList& list)
    {
        const auto [at, added] = m_placed.try_emplace(items.get(), Placed { items, list.count() });
        if (added)
            for (const Vector3f& item : *items)
                list.add(item);
        return at->second.second;
    }

    // The face set's polygons as triangles. Normal and texture-coordinate polygons are cut as
    // their coordinate polygon is; where their corners do not match it the vertex's index
    // serves.
    void addFaceSet(const VrmlNode& faceSet)
    {
        auto* group = new VertexNormalTexIndexFaceGroup;
        group->setOwnerList(&m_mesh->faceGroups());
        if (m_material)
            group->setMaterialName(m_material->name());
        m_meshCreaseAngle = m_creaseAngle;
        const Polygons coordinates = indexPolygons(faceSet, "CoordIndexArray");
        const Polygons normals = indexPolygons(faceSet, "NormalIndexArray");
        const Polygons texCoords = indexPolygons(faceSet, "TextureCoordIndexArray");
        const AffineVectorList& vertices = m_mesh->vertices();
        // The lists grow once, not by small steps that copy them again and again.
        std::size_t triangleCorners = 0;
        for (const std::vector<int>& polygon : coordinates)
            triangleCorners += 3 * (std::max<std::size_t>(polygon.size(), 2) - 2);
        for (IntegerList* indices : { &group->vertexIndices(), &group->normalIndices(), &group->texCoordIndices() })
            indices->adjustCapacityToAtLeast(static_cast<int>(std::min<std::size_t>(triangleCorners, INT_MAX)));
        ItemIndices normalIndex(m_normals.get());
        ItemIndices texCoordIndex(m_texCoords.get());
        const auto matching = [](const Polygons& list, std::size_t k, std::size_t n) {
            return k < list.size() && list[k].size() == n ? &list[k] : nullptr;
        };
        for (std::size_t k = 0; k < coordinates.size(); ++k) {
            const std::vector<int>& polygon = coordinates[k];
            if (polygon.size() > MaxPolygonCorners)
                throw VrmlFileError("a polygon has " + std::to_string(polygon.size()) + " corners, more than "
                    + std::to_string(MaxPolygonCorners));
            std::vector<Vector3f> corners;
            for (const int index : polygon) {
                if (index < 0 || index >= vertices.count())
                    throw VrmlFileError("Coordinate index " + std::to_string(index) + " outside 0.."
                        + std::to_string(vertices.count() - 1));
                corners.push_back(vertices.get(index));
            }
            const std::vector<int>* normal = matching(normals, k, polygon.size());
            const std::vector<int>* texCoord = matching(texCoords, k, polygon.size());
            for (const auto& triangle : trianglesOf(corners))
                for (const int position : triangle) {
                    const auto at = static_cast<std::size_t>(position);
                    const int vertex = polygon[at];
                    group->add(vertex, normalIndex(normal ? (*normal)[at] : -1, vertex),
                        texCoordIndex(texCoord ? (*texCoord)[at] : -1, vertex));
                }
        }
        settle(group->normalIndices(), normalIndex, m_normals, m_mesh->normals());
        settle(group->texCoordIndices(), texCoordIndex, m_texCoords, m_mesh->texCoords());
    }

    // A corner's index into the normals or texture coordinates in effect: the file's own index
    // when it has one, else its vertex's. Without items in effect the file's index is kept as
    // it is.
    class ItemIndices {
    public:
        explicit ItemIndices(const Items* items) : m_items(items) {}

        int operator()(int own, int vertex)
        {
            if (!m_items)
                return own;
            const int index = own >= 0 ? own : vertex;
            m_anyOutside = m_anyOutside || static_cast<std::size_t>(index) >= m_items->size();
            return index;
        }

        // Whether an index named no item in effect.
        bool anyOutside() const { return m_anyOutside; }

    private:
        const Items* m_items;
        bool m_anyOutside { false };
    };

    // Points a face set's indices into the items in effect at the place of those items in the
    // mesh object's list. A face set without items in effect, or with an index outside them,
    // keeps none (an empty list: its normals are then made as for a face set without any, its
    // texture coordinates are 0), so that it takes no items another face set of the object
    // put in its list, and a file whose face sets outrun a Normal node still loads.
    void settle(IntegerList& indices, const ItemIndices& checked, const std::shared_ptr<const Items>& items,
        AffineVectorList& list)
    {
        if (!items || checked.anyOutside())
            indices.clear();
        else
            indices.offset(place(items, list));
    }

    static std::vector<std::array<int, 3>> trianglesOf(const std::vector<Vector3f>& corners)
    {
        if (corners.size() == 3)
            return { { 0, 1, 2 } };
        if (corners.size() == 4)
            return { { 0, 1, 2 }, { 0, 2, 3 } };
        return earClipPositions(corners);
    }

    // The library material that a material node makes current: named by its DEF name (else
    // the first free "UntitledMaterial<n>"), inheriting the front values of the material in
    // effect before it.
    LibMaterial* libMaterialFrom(const VrmlMaterial& node)
    {
        if (!m_library)
            return nullptr;
        LibMaterials& materials = m_library->materials();
        std::string name = node.defName();
        while (name.empty()) {
            const std::string candidate = "UntitledMaterial" + std::to_string(m_untitled++);
            if (!materials.getLibMaterialByName(candidate))
                name = candidate;
        }
        LibMaterial* item = materials.getLibMaterialByName(name);
        if (!item) {
            item = materials.add();
            item->setName(name);
        }
        Material& material = item->ownMaterial();
        FaceProperties& front = material.frontProperties();
        if (m_material && m_material != item)
            front.assign(m_material->ownMaterial().frontProperties());
        const auto setColor = [](Color& color, const Vector3f& rgb) {
            color.setColor({ rgb.x, rgb.y, rgb.z, color.color().w });
        };
        if (node.hasDiffuse)
            setColor(front.diffuse(), node.diffuseColor);
        if (node.hasAmbient)
            setColor(front.ambient(), node.ambientColor);
        if (node.hasSpecular)
            setColor(front.specular(), node.specularColor);
        if (node.hasEmissive)
            setColor(front.emission(), node.emissiveColor);
        if (front.shininess() == 0)
            front.setShininess(16);
        if (node.hasShininess && !std::isnan(node.shininess))
            front.setShininess(static_cast<int>(std::lround(std::clamp(node.shininess, 0.0f, 1.0f) * FaceProperties::maxShininess)));
        if (node.hasTransparency) {
            for (Color* color : { &front.diffuse(), &front.ambient(), &front.specular(), &front.emission() }) {
                Vector4f value = color->color();
                value.w = 1 - node.transparency;
                color->setColor(value);
            }
            material.setBlendingMode(BlendingMode::Transparency);
        }
        return item;
    }

    MeshObjectList& m_list;
    MaterialLibrary* m_library;
    Matrix4f m_matrix { Matrix4f::identity() };
    LibMaterial* m_material { nullptr };
    std::shared_ptr<const Items> m_normals;
    std::shared_ptr<const Items> m_texCoords;
    float m_creaseAngle { 0.5f };
    MeshObject* m_mesh { nullptr };
    // The crease angle the object's normals are smoothed with: the one in effect at its latest
    // face set (or where it started), not one that a later part of the file sets.
    float m_meshCreaseAngle { 0.5f };
    // The item sets the current mesh object's face sets used, each kept alive so that no other
    // set takes its address, with where it begins in the object's list.
    using Placed = std::pair<std::shared_ptr<const Items>, int>;
    std::unordered_map<const Items*, Placed> m_placed;
    // The node that each USE names, where the file defined one by that name before it.
    std::unordered_map<const VrmlUse*, const VrmlNode*> m_used;
    int m_untitled { 0 };
};

} // namespace

void VrmlVectorFile::loadFromStream(tk::Stream& stream)
{
    std::string text = readRest(stream);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);

    MeshObjectList& list = meshObjects();
    // The objects this load makes leave the list again unless the whole file was read.
    const int before = list.count();
    try {
        VrmlParser parser;
        parser.parse(text);
        VrmlMeshBuilder(list, dynamic_cast<BaseMesh*>(list.owner())).build(parser.rootNode());
    } catch (const tk::Exception& problem) {
        while (list.count() > before)
            delete list.meshObject(list.count() - 1);
        throw VrmlFileError("Cannot read the VRML file " + sourceName(stream) + ": " + problem.what());
    } catch (...) {
        while (list.count() > before)
            delete list.meshObject(list.count() - 1);
        throw;
    }
}

} // namespace engine
