#include "engine/meshes/ObjVectorFile.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/ObjCornerStore.h"
#include "engine/meshes/ObjFaceGroup.h"
#include "engine/meshes/ObjLineReader.h"
#include "engine/meshes/ObjMaterials.h"
#include "engine/meshes/ObjNameTable.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/StringUtils.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

const tk::ClassInfo& ObjVectorFile::staticClassInfo()
{
    static const tk::ClassInfo info("TGLOBJVectorFile", &VectorFile::staticClassInfo(), {},
        [](tk::Component* owner) -> tk::Persistent* { return new ObjVectorFile(owner); });
    return info;
}

namespace {

bool splitFaceGroups = false;

// A problem found on a line, before the file's name is put in front of it.
struct LineProblem {
    std::string text;
};

[[noreturn]] void failOnLine(std::string text) { throw LineProblem { std::move(text) }; }

bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trimmedLeft(std::string_view text)
{
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    return text;
}

// The line without its comment: a "#" after a blank starts one, on any line.
std::string_view withoutComment(std::string_view line)
{
    return line.substr(0, line.find(" #"));
}

// The text before the first `separator` (all of it when there is none); `rest` keeps what
// follows, without leading blanks and control characters.
std::string_view cutToken(std::string_view& rest, char separator)
{
    const std::size_t at = rest.find(separator);
    const std::string_view token = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : trimmedLeft(rest.substr(at + 1));
    return token;
}

// A decimal number with '.' as the only separator, an optional sign and exponent.
float parseCoordinate(std::string_view token)
{
    std::string_view digits = token;
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    float value = 0;
    const bool plain = !digits.empty() && (digits.front() == '-' || digits.front() == '.' || std::isdigit(static_cast<unsigned char>(digits.front())));
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    if (!plain || error != std::errc() || end != digits.data() + digits.size())
        failOnLine("'" + std::string(token) + "' is not a valid floating-point constant.");
    return value;
}

// Up to `count` numbers of the line into `values`; missing ones stay 0.
template <std::size_t N>
std::array<float, N> readFloatFields(std::string_view rest)
{
    std::array<float, N> values {};
    for (std::size_t i = 0; i < N && !rest.empty(); ++i)
        values[i] = parseCoordinate(cutToken(rest, ' '));
    return values;
}

// The integer of a corner field; 0 when it is empty or not an integer.
int fieldInteger(std::string_view field)
{
    if (field.starts_with('+'))
        field.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() ? value : 0;
}

// A list index from a corner field: 0 is none (-1), a negative number counts back from the
// items read so far, a positive one counts from 1.
int fieldIndex(std::string_view field, int itemsSoFar)
{
    const int k = fieldInteger(field);
    if (k == 0)
        return -1;
    return k < 0 ? (k < -itemsSoFar ? -2 : itemsSoFar + k) : k - 1;
}

bool isCommand(std::string_view command, std::string_view upper)
{
    return tk::sameText(command, upper);
}

// Turns off, while it lives, the zeroing of new room of lists that are only appended to,
// each item written whole as it is added: zeroing would only double the writes.
class WithoutZeroing {
public:
    explicit WithoutZeroing(std::initializer_list<BaseList*> lists)
    {
        for (BaseList* list : lists) {
            m_lists.push_back({ list, list->setCountResetsMemory() });
            list->setSetCountResetsMemory(false);
        }
    }
    ~WithoutZeroing()
    {
        for (const auto& [list, resets] : m_lists)
            list->setSetCountResetsMemory(resets);
    }
    WithoutZeroing(const WithoutZeroing&) = delete;
    WithoutZeroing& operator=(const WithoutZeroing&) = delete;

private:
    std::vector<std::pair<BaseList*, bool>> m_lists;
};

class ObjReader {
public:
    ObjReader(tk::Stream& stream, MeshObject& mesh, BaseMesh* owner)
        : m_lines(stream), m_mesh(mesh), m_materials(owner), m_corners(mesh.faceGroups())
    {
    }

    void read()
    {
        const WithoutZeroing appendedOnly { &m_mesh.vertices(), &m_mesh.texCoords(), &m_mesh.normals() };
        std::string line;
        while (!m_lines.atEnd()) {
            m_lines.fetch(line);
            // Blanks before a command are skipped; a line of blanks is empty.
            const std::string_view statement = trimmedLeft(line);
            if (!statement.empty() && statement.front() != '#' && statement.front() != '$')
                readLine(statement);
        }
        if (m_mesh.vertices().count() == 0)
            failOnLine("The file holds no vertices");
        m_corners.finish();
    }

    int lineNo() const { return m_lines.lineNo(); }

    // Whether every corner names items that the file holds.
    bool cornersInRange() const
    {
        return m_corners.cornersWithin(m_mesh.vertices().count(), m_mesh.normals().count(), m_mesh.texCoords().count());
    }

private:
    void readLine(std::string_view statement)
    {
        std::string_view rest = withoutComment(statement);
        const std::string_view command = cutToken(rest, ' ');
        if (isCommand(command, "V")) {
            const auto v = readFloatFields<4>(rest);
            m_mesh.vertices().add(v[0], v[1], v[2]);
        } else if (isCommand(command, "VT")) {
            const auto t = readFloatFields<3>(rest);
            m_mesh.texCoords().add(t[0], t[1], 0.0f);
        } else if (isCommand(command, "VN")) {
            const auto n = readFloatFields<3>(rest);
            m_mesh.normals().add(n[0], n[1], n[2]);
        } else if (isCommand(command, "F")) {
            readFace(rest);
        } else if (isCommand(command, "G")) {
            selectFaceGroup(m_names.idOf(cutToken(rest, ' ')), m_material);
        } else if (isCommand(command, "USEMTL")) {
            m_material = m_names.idOf(m_materials.resolve(statement.substr(command.size())));
            selectFaceGroup(m_current ? m_currentName : ObjNameTable::Empty, m_material);
        } else if (isCommand(command, "MTLLIB")) {
            m_materials.setLibraryFileNames(objLibraryFileNames(rest));
        } else if (isCommand(command, "T")) {
            m_current = &m_corners.addGroup({}, {}, ObjFaceGroupMode::TriangleStrip);
            m_currentName = ObjNameTable::Empty;
            readStripCorners(rest);
        } else if (isCommand(command, "Q")) {
            if (!m_current || m_current->objMode() != ObjFaceGroupMode::TriangleStrip)
                failOnLine("q-line without preceding t-line.");
            readStripCorners(rest);
        } else if (!(isCommand(command, "VP") || isCommand(command, "O") || isCommand(command, "S")
                       || isCommand(command, "L") || isCommand(command, "P"))) {
            // Free-form data, line and point statements have no place in a face mesh.
            failOnLine("Unsupported Command '" + tk::upperCase(command) + "'");
        }
    }

    // Reuses the group of that name and material, or the current one, only while it has no
    // faces; otherwise starts a new polygon group. Names and materials are numbers of the
    // name table.
    void selectFaceGroup(int name, int material)
    {
        const auto key = static_cast<std::size_t>(m_names.caseFoldedId(name));
        if (key >= m_latestGroups.size())
            m_latestGroups.resize(key + 1, nullptr);
        ObjFaceGroup*& latest = m_latestGroups[key];
        const std::string& materialName = m_names.text(material);
        ObjFaceGroup* candidate = m_current;
        if (latest)
            candidate = latest->materialName() == materialName ? latest : nullptr;
        m_currentName = name;
        if (candidate && candidate->objMode() == ObjFaceGroupMode::Polygons && candidate->name() == m_names.text(name)
            && m_corners.polygonCount(*candidate) == 0 && candidate->materialName() == materialName) {
            m_current = candidate;
            return;
        }
        latest = &m_corners.addGroup(m_names.name(name), m_names.name(material), ObjFaceGroupMode::Polygons);
        m_current = latest;
    }

    void readFace(std::string_view rest)
    {
        if (rest.empty())
            failOnLine("The face line has no corners");
        if (!m_current || m_current->objMode() != ObjFaceGroupMode::Polygons)
            selectFaceGroup(ObjNameTable::Empty, m_material);
        while (!rest.empty())
            addCorner(cutToken(rest, ' '));
        m_corners.completePolygon(*m_current);
    }

    void readStripCorners(std::string_view rest)
    {
        while (!rest.empty())
            addCorner(cutToken(rest, ' '));
    }

    void addCorner(std::string_view token)
    {
        const std::string_view vertex = cutToken(token, '/');
        const std::string_view texCoord = cutToken(token, '/');
        const std::string_view normal = cutToken(token, '/');
        const int v = fieldIndex(vertex, m_mesh.vertices().count());
        if (v < 0)
            failOnLine("The corner '" + std::string(vertex) + "' names no vertex read so far");
        m_corners.addCorner(*m_current, v, fieldIndex(normal, m_mesh.normals().count()),
            fieldIndex(texCoord, m_mesh.texCoords().count()));
    }

    ObjLineReader m_lines;
    MeshObject& m_mesh;
    ObjMaterialResolver m_materials;
    ObjNameTable m_names;
    ObjCornerStore m_corners;
    // The group that takes the faces read, and the number of its name.
    ObjFaceGroup* m_current { nullptr };
    int m_currentName { ObjNameTable::Empty };
    // The most recent group of each name, by its case-folded number; null before any.
    std::vector<ObjFaceGroup*> m_latestGroups;
    int m_material { ObjNameTable::Empty };
};


// Calls visit(group, corner, previous, next) for every polygon corner without a normal, with the
// group's corner positions of the corner and of its neighbours in the polygon.
template <class Visit>
void forEachCornerWithoutNormal(MeshObject& mesh, Visit&& visit)
{
    for (int g = 0; g < mesh.faceGroups().count(); ++g) {
        auto* group = dynamic_cast<ObjFaceGroup*>(mesh.faceGroups().faceGroup(g));
        if (!group || group->objMode() != ObjFaceGroupMode::Polygons)
            continue;
        const ObjCornerSpans corners = group->corners();
        int first = 0;
        for (const int n : corners.polygonCounts) {
            for (int k = 0; k < n; ++k)
                if (corners.normals[static_cast<std::size_t>(first + k)] < 0)
                    visit(*group, first + k, first + (k + n - 1) % n, first + (k + 1) % n);
            first += n;
        }
    }
}

// Gives every polygon corner without a normal the unit normal of its corner of the polygon
// (previous, own and next vertex), each corner a normal of its own. The normal list grows
// once, by the corners counted first.
void fillMissingNormals(MeshObject& mesh)
{
    int missing = 0;
    forEachCornerWithoutNormal(mesh, [&](ObjFaceGroup&, int, int, int) { ++missing; });
    const WithoutZeroing appendedOnly { &mesh.normals() };
    mesh.normals().adjustCapacityToAtLeast(mesh.normals().count() + missing);
    const AffineVectorList& vertices = mesh.vertices();
    forEachCornerWithoutNormal(mesh, [&](ObjFaceGroup& group, int own, int previous, int next) {
        const std::span<const std::int32_t> corners = group.corners().vertices;
        const auto at = [&](int corner) { return vertices.get(corners[static_cast<std::size_t>(corner)]); };
        group.setNormalIndex(own, mesh.normals().add(triangleNormal(at(previous), at(own), at(next))));
    });
}

// Moves each face group of `combined` into a mesh object of its own, named after the group,
// where every corner has its own vertex, normal and texture coordinate.
void splitIntoMeshes(MeshObjectList& list, MeshObject& combined)
{
    for (int g = 0; g < combined.faceGroups().count(); ++g) {
        const auto* source = dynamic_cast<const ObjFaceGroup*>(combined.faceGroups().faceGroup(g));
        if (!source)
            continue;
        auto* mesh = new MeshObject(&list);
        mesh->setMode(MeshObjectMode::FaceGroups);
        mesh->setName(source->name());
        auto* group = new ObjFaceGroup;
        group->setOwnerList(&mesh->faceGroups());
        group->assign(*source);
        group->setMaterialName(source->materialName());
        for (int k = 0; k < source->vertexIndices().count(); ++k) {
            const int texCoord = source->texCoordIndices().get(k);
            const int normal = source->normalIndices().get(k);
            const int newTexCoord = texCoord >= 0 ? mesh->texCoords().add(combined.texCoords().get(texCoord)) : -1;
            const int newNormal = normal >= 0 ? mesh->normals().add(combined.normals().get(normal)) : -1;
            // The polygon counts came with assign(), so the corners are added as they are.
            group->VertexNormalTexIndexFaceGroup::add(mesh->vertices().add(combined.vertices().get(source->vertexIndices().get(k))),
                newNormal, newTexCoord);
        }
    }
    delete &combined;
}

} // namespace

void setObjSplitFaceGroups(bool split) { splitFaceGroups = split; }
bool objSplitFaceGroups() { return splitFaceGroups; }

void ObjVectorFile::loadFromStream(tk::Stream& stream)
{
    MeshObjectList& list = meshObjects();
    // The objects this load makes leave the list again unless the whole file was read.
    const int before = list.count();
    auto* mesh = new MeshObject(&list);
    mesh->setMode(MeshObjectMode::FaceGroups);
    auto* owner = dynamic_cast<BaseMesh*>(list.owner());
    ObjReader reader(stream, *mesh, owner);
    const auto dropNew = [&] {
        while (list.count() > before)
            delete list.meshObject(list.count() - 1);
    };
    const auto error = [&](const std::string& problem, int line) {
        dropNew();
        const std::string where = line > 0 ? ", line " + std::to_string(line) : std::string();
        return ObjFileError("Cannot read the OBJ file " + sourceName(stream) + where + ": " + problem,
            problem, line);
    };
    try {
        reader.read();
    } catch (const LineProblem& problem) {
        throw error(problem.text, reader.lineNo());
    } catch (const tk::Exception& other) {
        throw error(other.what(), reader.lineNo());
    } catch (...) {
        dropNew();
        throw;
    }
    // The groups are checked one by one only when a corner is out of range, to name its group.
    if (!reader.cornersInRange())
        if (const std::string problem = mesh->faceGroupIndexError(); !problem.empty())
            throw error(problem, 0);
    MaterialLibrary* library = owner ? owner->materialLibrary() : nullptr;
    mesh->faceGroups().sortByMaterial([library](const std::string& name) -> AbstractLibMaterial* {
        return library ? library->findMaterial(name) : nullptr;
    });
    mesh->faceGroups().dropMaterialLibraryCache();
    fillMissingNormals(*mesh);
    if (splitFaceGroups)
        splitIntoMeshes(list, *mesh);
}

} // namespace engine
