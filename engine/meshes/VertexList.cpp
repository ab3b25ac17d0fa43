/*
 * Keeps interleaved vertex records in one growable array and hands them to OpenGL as client
 * arrays. m_values is sized to the capacity while m_count tells how many records are in use, so
 * additions fill slots that already exist. Locking copies the used records into memory from the
 * driver and unlocking copies them back; in between, methods that would resize or refill the array
 * assert. enterLockSection() and leaveLockSection() bracket the drawing of a locked list and do
 * nothing for an unlocked one.
 */
#include "engine/meshes/VertexList.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/math/VectorGeometry.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr int minimumGrowth = 16;

} // namespace

VertexList::VertexList(tk::Persistent* owner)
    : UpdatableObject(owner)
{
}

VertexList::~VertexList()
{
    // An unlocked list returns from this at once without touching GL; a locked one still holds
    // driver memory, which is released through the current GL entry points.
    setLocked(false);
}

void VertexList::setCapacity(int capacity)
{
    if (capacity == this->capacity())
        return;
    TK_ASSERT(!locked(), "Cannot change locked list capacity !");
    // A capacity below the count is raised to it, so records in use survive: asking for 5 with 8
    // records keeps 8.
    m_values.resize(std::max(capacity, m_count));
    m_values.shrink_to_fit();
    notifyChange(this);
}

void VertexList::setGrowth(int growth)
{
    m_growth = std::max(growth, minimumGrowth);
}

const VertexData& VertexList::checked(int index) const
{
    TK_ASSERT(index >= 0 && index < m_count, "List index out of bounds (" + std::to_string(index) + ")");
    return records()[index];
}

const VertexData& VertexList::vertex(int index) const
{
    return checked(index);
}

// Shared path of the single-record setters: the index is checked before anything is touched, and
// each change ends in one notification.
void VertexList::changeRecord(int index, const std::function<void(VertexData&)>& change)
{
    checked(index);
    change(mutableRecords()[index]);
    notifyChange(this);
}

void VertexList::setVertex(int index, const VertexData& data)
{
    changeRecord(index, [&data](VertexData& record) { record = data; });
}

void VertexList::setVertexCoord(int index, const Vector3f& coord)
{
    changeRecord(index, [&coord](VertexData& record) { record.coord = coord; });
}

void VertexList::setVertexNormal(int index, const Vector3f& normal)
{
    changeRecord(index, [&normal](VertexData& record) { record.normal = normal; });
}

void VertexList::setVertexTexCoord(int index, const TexPoint& texCoord)
{
    changeRecord(index, [&texCoord](VertexData& record) { record.texCoord = texCoord; });
}

void VertexList::setVertexColor(int index, const Vector4f& color)
{
    changeRecord(index, [&color](VertexData& record) { record.color = color; });
}

void VertexList::reserveFor(int more)
{
    // The fast memory holds count() records only, whatever the capacity.
    TK_ASSERT(!locked(), "Cannot add to a locked list !");
    if (capacity() - m_count >= more)
        return;
    // Grows by the larger of the growth step and the need: with capacity 16, 15 records and a step
    // of 16, adding 3 finds 1 free slot and resizes to 32.
    m_values.resize(std::size_t(capacity()) + std::size_t(std::max(m_growth, more)));
}

void VertexList::addVertex(VertexData data)
{
    reserveFor(1);
    m_values[std::size_t(m_count++)] = data;
    notifyChange(this);
}

// Room for all three is made at once, and one notification covers them instead of three.
void VertexList::addVertex3(VertexData first, VertexData second, VertexData third)
{
    reserveFor(3);
    m_values[std::size_t(m_count++)] = first;
    m_values[std::size_t(m_count++)] = second;
    m_values[std::size_t(m_count++)] = third;
    notifyChange(this);
}

void VertexList::addVertex(const Vector3f& coord, const Vector3f& normal, const Vector4f& color,
                           const TexPoint& texCoord)
{
    addVertex(VertexData { texCoord, color, normal, coord });
}

void VertexList::addVertex(const Vector3f& coord, const Vector3f& normal, const Vector4f& color)
{
    addVertex(coord, normal, color, TexPoint {});
}

void VertexList::addVertex(const Vector3f& coord, const Vector3f& normal)
{
    addVertex(coord, normal, { 0, 0, 0, 1 });
}

void VertexList::duplicateVertex(int index)
{
    // addVertex() takes its record by value, so the copy is made before growth can move the array
    // that checked() refers into.
    addVertex(checked(index));
}

void VertexList::clear()
{
    TK_ASSERT(!locked(), "Cannot clear a locked list !");
    m_values.clear();
    m_values.shrink_to_fit();
    m_count = 0;
    notifyChange(this);
}

Vector3f VertexList::sumVertexCoords() const
{
    Vector3f sum;
    for (int i = 0; i < m_count; ++i)
        sum = sum + records()[i].coord;
    return sum;
}

void VertexList::getExtents(Vector3f& min, Vector3f& max) const
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    min = { inf, inf, inf };
    max = { -inf, -inf, -inf };
    for (int i = 0; i < m_count; ++i) {
        const Vector3f& p = records()[i].coord;
        for (int axis = 0; axis < 3; ++axis) {
            min[axis] = std::min(min[axis], p[axis]);
            max[axis] = std::max(max[axis], p[axis]);
        }
    }
}

void VertexList::translate(const Vector3f& delta)
{
    for (int i = 0; i < m_count; ++i)
        mutableRecords()[i].coord = mutableRecords()[i].coord + delta;
}

void VertexList::normalizeNormals()
{
    for (int i = 0; i < m_count; ++i)
        normalizeInPlace(mutableRecords()[i].normal);
}

std::unique_ptr<VertexList> VertexList::createInterpolatedCoords(const VertexList& list2, float lerpFactor) const
{
    TK_ASSERT(list2.count() == m_count, "Assertion failure");
    auto result = std::make_unique<VertexList>();
    result->assign(*this);
    for (int i = 0; i < m_count; ++i) {
        const Vector3f& p1 = records()[i].coord;
        const Vector3f& p2 = list2.records()[i].coord;
        // Moves from p1 towards p2: x values of 2 and 6 with a factor of 0.25 give 2 + 4 * 0.25 =
        // 3. Normals, colours and texture coordinates stay those of this list, from the assign()
        // above.
        result->m_values[std::size_t(i)].coord = combineVectors(p1, p2 - p1, lerpFactor);
    }
    return result;
}

void VertexList::assign(const tk::Persistent& source)
{
    const auto* list = dynamic_cast<const VertexList*>(&source);
    if (!list) {
        UpdatableObject::assign(source);
        return;
    }
    // A vector must not be assigned from a range of its own elements, so self-assignment ends
    // here.
    if (list == this)
        return;
    TK_ASSERT(!locked(), "Cannot change locked list capacity !");
    m_values.assign(list->records(), list->records() + list->count());
    m_count = list->count();
}

const float* VertexList::firstField(std::size_t offset) const
{
    const VertexData* first = records();
    // The offset is applied only to a real record; added to a null start it would make a bad
    // address that no longer tests as null.
    return first ? reinterpret_cast<const float*>(reinterpret_cast<const char*>(first) + offset) : nullptr;
}

void VertexList::defineOpenGLArrays() const
{
    EntryPoints& gl = currentGl();
    constexpr GLsizei stride = sizeof(VertexData);
    gl.enableClientState(GL_VERTEX_ARRAY);
    // GL keeps this address and reads from it when drawing, so the arrays must be defined again
    // once growth or locking moves the records.
    gl.vertexPointer(3, GL_FLOAT, stride, firstVertex());
    gl.enableClientState(GL_NORMAL_ARRAY);
    gl.normalPointer(GL_FLOAT, stride, firstNormal());
    MultitextureCoordinator* coordinator = currentMultitextureCoordinator();
    TK_ASSERT(coordinator, "No rendering context is current");
    coordinator->enableClientState(GL_TEXTURE_COORD_ARRAY);
    coordinator->texCoordPointer(2, GL_FLOAT, stride, firstTexPoint());
}

// Failure to lock is silent: without the extension, without memory or off Windows the list stays
// unlocked, and callers can tell only from locked().
void VertexList::setLocked(bool value)
{
    if (value == locked())
        return;
#ifdef _WIN32
    EntryPoints& gl = currentGl();
    if (!gl.has(GlExtension::NV_vertex_array_range) || !gl.wgl.allocateMemoryNV || !gl.wgl.freeMemoryNV)
        return;
    // Adding, clearing and assigning assert while locked, so this size is the same at locking and
    // at unlocking.
    const std::size_t bytes = std::size_t(m_count) * sizeof(VertexData);
    if (value) {
        auto* fast = static_cast<VertexData*>(gl.wgl.allocateMemoryNV(GLsizei(bytes), 0, 0, 0.5f));
        if (!fast)
            return;
        if (bytes > 0)
            std::memcpy(fast, m_values.data(), bytes);
        m_fastValues = fast;
    } else {
        // The records changed while locked come back with the list.
        if (bytes > 0)
            std::memcpy(m_values.data(), m_fastValues, bytes);
        gl.wgl.freeMemoryNV(m_fastValues);
        m_fastValues = nullptr;
    }
#endif
}

void VertexList::enterLockSection() const
{
    if (!locked())
        return;
    EntryPoints& gl = currentGl();
    gl.vertexArrayRangeNV(GLsizei(std::size_t(m_count) * sizeof(VertexData)), m_fastValues);
    gl.enableClientState(GL_VERTEX_ARRAY_RANGE_NV);
}

// Must follow enterLockSection() on a locked list, or the range would stay enabled for later
// drawing from ordinary memory.
void VertexList::leaveLockSection() const
{
    if (!locked())
        return;
    EntryPoints& gl = currentGl();
    gl.disableClientState(GL_VERTEX_ARRAY_RANGE_NV);
    gl.flushVertexArrayRangeNV();
}

} // namespace engine
