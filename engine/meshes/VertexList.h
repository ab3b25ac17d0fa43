#pragma once
// A growable array of interleaved vertex records (texture point, colour, normal, position),
// laid out as OpenGL's T2F_C4F_N3F_V3F so that it can be handed to GL as it is. Where the driver
// offers fast vertex memory (NV_vertex_array_range under WGL) the list can be locked into it;
// while locked nothing can be added and its capacity cannot change.

#include "engine/core/math/TexPoint.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/UpdatableObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct VertexData {
    TexPoint texCoord;
    Vector4f color;
    Vector3f normal;
    Vector3f coord;
};

static_assert(isPackedRecord<VertexData> && sizeof(VertexData) == 48 && offsetof(VertexData, color) == 8
    && offsetof(VertexData, normal) == 24 && offsetof(VertexData, coord) == 36);

// Every change made through the list's operations notifies its owner, except assign(),
// translate() and normalizeNormals().
class VertexList : public UpdatableObject {
public:
    explicit VertexList(tk::Persistent* owner = nullptr);
    ~VertexList() override;

    int count() const { return m_count; }
    int capacity() const { return int(m_values.size()); }
    // Never below count().
    void setCapacity(int capacity);
    // Records added each time the list grows; at least 16.
    int growth() const { return m_growth; }
    void setGrowth(int growth);

    // The records, checked against count() by assertion.
    const VertexData& vertex(int index) const;
    void setVertex(int index, const VertexData& data);
    Vector3f vertexCoord(int index) const { return vertex(index).coord; }
    void setVertexCoord(int index, const Vector3f& coord);
    Vector3f vertexNormal(int index) const { return vertex(index).normal; }
    void setVertexNormal(int index, const Vector3f& normal);
    TexPoint vertexTexCoord(int index) const { return vertex(index).texCoord; }
    void setVertexTexCoord(int index, const TexPoint& texCoord);
    Vector4f vertexColor(int index) const { return vertex(index).color; }
    void setVertexColor(int index, const Vector4f& color);

    // By value: a record of this list may be added again, and growing moves the records.
    void addVertex(VertexData data);
    void addVertex3(VertexData first, VertexData second, VertexData third);
    void addVertex(const Vector3f& coord, const Vector3f& normal, const Vector4f& color, const TexPoint& texCoord);
    // Texture point (0, 0).
    void addVertex(const Vector3f& coord, const Vector3f& normal, const Vector4f& color);
    // Colour (0, 0, 0, 1), texture point (0, 0).
    void addVertex(const Vector3f& coord, const Vector3f& normal);
    // Appends a copy of the record.
    void duplicateVertex(int index);
    // Frees the records.
    void clear();

    Vector3f sumVertexCoords() const;
    // Per axis the smallest and largest position; +inf and -inf for an empty list.
    void getExtents(Vector3f& min, Vector3f& max) const;
    void translate(const Vector3f& delta);
    // Scales every normal to unit length (zero normals stay zero).
    void normalizeNormals();
    // A copy of the records whose positions are p1 + lerpFactor * (p2 - p1), p2 from list2 (of
    // the same count, by assertion).
    std::unique_ptr<VertexList> createInterpolatedCoords(const VertexList& list2, float lerpFactor) const;
    // From another vertex list: its records (the capacity becomes their count).
    void assign(const tk::Persistent& source) override;

    // The records as the driver reads them, and the addresses of the first record's fields;
    // null while the list has no room for records.
    const VertexData* records() const { return m_fastValues ? m_fastValues : m_values.data(); }
    const float* firstEntry() const { return firstField(0); }
    const float* firstTexPoint() const { return firstField(offsetof(VertexData, texCoord)); }
    const float* firstColor() const { return firstField(offsetof(VertexData, color)); }
    const float* firstNormal() const { return firstField(offsetof(VertexData, normal)); }
    const float* firstVertex() const { return firstField(offsetof(VertexData, coord)); }
    // Enables the vertex, normal and texture-coordinate arrays of the current context and
    // points them at the records.
    void defineOpenGLArrays() const;

    // In fast vertex memory. Locking needs the current context to offer it; otherwise the list
    // stays unlocked. Unlocking takes the records back into the ordinary buffer.
    bool locked() const { return m_fastValues != nullptr; }
    void setLocked(bool locked);
    // Around drawing from a locked list: declares and flushes the fast vertex range.
    void enterLockSection() const;
    void leaveLockSection() const;

private:
    const float* firstField(std::size_t offset) const;
    VertexData* mutableRecords() { return m_fastValues ? m_fastValues : m_values.data(); }
    const VertexData& checked(int index) const;
    // Room for `more` records, growing by growth() steps.
    void reserveFor(int more);
    void changeRecord(int index, const std::function<void(VertexData&)>& change);

    std::vector<VertexData> m_values;
    int m_count { 0 };
    int m_growth { 256 };
    // The records in fast vertex memory while locked.
    VertexData* m_fastValues { nullptr };
};

} // namespace engine
