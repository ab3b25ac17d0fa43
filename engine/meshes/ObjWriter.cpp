// Writing OBJ files: the vertices, normals and texture coordinates of every mesh object, then
// each object's faces. Numbers are written locale-free, in the shortest form that reads back
// to the same value (0 for values that are not finite).

#include "engine/meshes/IndexTexCoordFaceGroup.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/ObjFaceGroup.h"
#include "engine/meshes/ObjVectorFile.h"
#include "toolkit/base/Stream.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

namespace {

// The text being written, passed on to the stream a block at a time.
class ObjTextSink {
public:
    explicit ObjTextSink(tk::Stream& stream) : m_stream(stream) {}

    ObjTextSink& operator<<(std::string_view text)
    {
        m_text += text;
        return *this;
    }
    // A value that is not a finite number has no OBJ text that reads back; it is written as 0,
    // so that one damaged value does not make the whole file unreadable.
    ObjTextSink& operator<<(float value)
    {
        if (!std::isfinite(value))
            value = 0;
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        m_text.append(digits, result.ptr);
        return *this;
    }
    ObjTextSink& operator<<(int value)
    {
        m_text += std::to_string(value);
        return *this;
    }
    void endLine()
    {
        m_text += "\r\n";
        if (m_text.size() >= 1 << 16)
            flush();
    }
    void flush()
    {
        m_stream.writeBuffer(m_text.data(), m_text.size());
        m_text.clear();
    }

private:
    tk::Stream& m_stream;
    std::string m_text;
};

// The list numbers of one corner; -1 for none.
struct CornerRef {
    int vertex;
    int texCoord;
    int normal;
};

// Where the lists of the mesh object being written start in the file (from 0).
struct ListOffsets {
    int vertices { 0 };
    int texCoords { 0 };
    int normals { 0 };
};

class FaceWriter {
public:
    FaceWriter(ObjTextSink& out, const MeshObject& mesh, const ListOffsets& offsets)
        : m_out(out), m_mesh(mesh), m_offsets(offsets)
    {
    }

    // One "f" line of the given corners (positions in the group); with `blankAfterEach` every
    // reference has all three fields and is followed by a blank, else the references are
    // separated by one blank and end at their last field.
    template <class RefOf, class PositionOf>
    void line(const RefOf& refOf, int count, const PositionOf& positionOf, bool blankAfterEach = false)
    {
        m_out << "f ";
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !blankAfterEach)
                m_out << " ";
            reference(refOf(positionOf(i)), blankAfterEach);
            if (blankAfterEach)
                m_out << " ";
        }
        m_out.endLine();
    }

    template <class RefOf>
    void triangle(const RefOf& refOf, int a, int b, int c)
    {
        const std::array<int, 3> corners { a, b, c };
        line(refOf, 3, [&](int i) { return corners[static_cast<std::size_t>(i)]; });
    }

    template <class RefOf>
    void polygon(const RefOf& refOf, int first, int count, bool blankAfterEach)
    {
        line(refOf, count, [&](int i) { return first + i; }, blankAfterEach);
    }

    // The faces of `count` corners read in `mode`; strips keep their winding.
    template <class RefOf>
    void faces(const RefOf& refOf, FaceGroupMode mode, int count)
    {
        switch (mode) {
        case FaceGroupMode::Triangles:
        case FaceGroupMode::FlatTriangles:
            for (int k = 0; k + 2 < count; k += 3)
                triangle(refOf, k, k + 1, k + 2);
            break;
        case FaceGroupMode::TriangleStrip:
            for (int k = 0; k + 2 < count; ++k) {
                if (k % 2 == 0)
                    triangle(refOf, k, k + 1, k + 2);
                else
                    triangle(refOf, k + 2, k + 1, k);
            }
            break;
        case FaceGroupMode::TriangleFan:
            if (count >= 3)
                polygon(refOf, 0, count, false);
            break;
        case FaceGroupMode::Quads:
            for (int k = 0; k + 3 < count; k += 4)
                polygon(refOf, k, 4, false);
            break;
        }
    }

    // A corner that names vertex `index` and, where they run beside the vertices, the texture
    // coordinate and normal of the same number.
    CornerRef parallelRef(int index) const
    {
        const int vertices = m_mesh.vertices().count();
        return { index, m_mesh.texCoords().count() == vertices ? index : -1,
            m_mesh.normals().count() == vertices ? index : -1 };
    }

    // Faces of a face group or of a mesh object without groups.
    void group(const FaceGroup& group);
    void objectTriangles();

private:
    void reference(const CornerRef& ref, bool allFields)
    {
        m_out << ref.vertex + m_offsets.vertices + 1;
        if (ref.texCoord < 0 && ref.normal < 0 && !allFields)
            return;
        m_out << "/";
        if (ref.texCoord >= 0)
            m_out << ref.texCoord + m_offsets.texCoords + 1;
        if (ref.normal < 0 && !allFields)
            return;
        m_out << "/";
        if (ref.normal >= 0)
            m_out << ref.normal + m_offsets.normals + 1;
    }

    ObjTextSink& m_out;
    const MeshObject& m_mesh;
    const ListOffsets& m_offsets;
};

void FaceWriter::group(const FaceGroup& group)
{
    if (const auto* normalTex = dynamic_cast<const VertexNormalTexIndexFaceGroup*>(&group)) {
        const int count = normalTex->vertexIndices().count();
        const auto own = [&](const IntegerList& indices, int k) { return indices.count() >= count ? indices.get(k) : -1; };
        const auto refOf = [&](int k) {
            return CornerRef { normalTex->vertexIndices().get(k), own(normalTex->texCoordIndices(), k),
                own(normalTex->normalIndices(), k) };
        };
        const auto* obj = dynamic_cast<const ObjFaceGroup*>(&group);
        if (obj && obj->objMode() == ObjFaceGroupMode::Polygons) {
            int first = 0;
            for (int p = 0; p < obj->polygonCount(); ++p) {
                const int n = obj->polygonVertices()->get(p);
                polygon(refOf, first, n, true);
                first += n;
            }
            m_out.endLine();
        } else {
            faces(refOf, obj ? FaceGroupMode::TriangleStrip : normalTex->mode(), count);
        }
    } else if (const auto* indexed = dynamic_cast<const VertexIndexFaceGroup*>(&group)) {
        const IntegerList& indices = indexed->vertexIndices();
        faces([&](int k) { return parallelRef(indices.get(k)); }, indexed->mode(), indices.count());
    }
}

void FaceWriter::objectTriangles()
{
    const int count = m_mesh.vertices().count();
    const auto refOf = [&](int k) { return parallelRef(k); };
    faces(refOf, m_mesh.mode() == MeshObjectMode::TriangleStrip ? FaceGroupMode::TriangleStrip : FaceGroupMode::Triangles,
        count);
}

template <class List>
void writeList(ObjTextSink& out, const MeshObjectList& list, List list_of, std::string_view prefix, int components,
    std::string_view total)
{
    int items = 0;
    for (int k = 0; k < list.count(); ++k) {
        out << "# Mesh " << k + 1;
        out.endLine();
        const AffineVectorList& values = list_of(*list.meshObject(k));
        for (int i = 0; i < values.count(); ++i) {
            const Vector3f v = values.get(i);
            out << prefix << " " << v.x << " " << v.y;
            if (components == 3)
                out << " " << v.z;
            out.endLine();
        }
        items += values.count();
    }
    out << "# " << items << " " << total;
    out.endLine();
    out.endLine();
}

} // namespace

void ObjVectorFile::saveToStream(tk::Stream& stream)
{
    const MeshObjectList& list = meshObjects();
    ObjTextSink out(stream);
    out << "# OBJ-File exported by Scene3D";
    out.endLine();
    out.endLine();
    writeList(out, list, [](const MeshObject& mesh) -> const AffineVectorList& { return mesh.vertices(); }, "v", 3,
        "Vertices");
    writeList(out, list, [](const MeshObject& mesh) -> const AffineVectorList& { return mesh.normals(); }, "vn", 3,
        "Normals");
    writeList(out, list, [](const MeshObject& mesh) -> const AffineVectorList& { return mesh.texCoords(); }, "vt", 2,
        "Texture-Coordinates");

    ListOffsets offsets;
    for (int k = 0; k < list.count(); ++k) {
        const MeshObject& mesh = *list.meshObject(k);
        out << "g " << (mesh.name().empty() ? "Mesh" + std::to_string(k + 1) : mesh.name());
        out.endLine();
        FaceWriter faces(out, mesh, offsets);
        if (mesh.mode() == MeshObjectMode::FaceGroups) {
            for (int j = 0; j < mesh.faceGroups().count(); ++j) {
                out << "s " << j + 1;
                out.endLine();
                faces.group(*mesh.faceGroups().faceGroup(j));
            }
        } else {
            out << "s 1";
            out.endLine();
            faces.objectTriangles();
        }
        offsets.vertices += mesh.vertices().count();
        offsets.texCoords += mesh.texCoords().count();
        offsets.normals += mesh.normals().count();
    }
    out.flush();
}

} // namespace engine
