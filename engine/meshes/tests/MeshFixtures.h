#pragma once
// Meshes the tests share: a unit cube and a mesh-object list that covers every mode and
// every kind of face group.

#include "engine/meshes/MeshObjectList.h"
#include "engine/textures/AbstractLibMaterial.h"

#include <limits>
#include <string>
#include <vector>

namespace engine::test {

// The extents of nothing: the least point is infinitely large, the greatest infinitely small.
inline constexpr float inf = std::numeric_limits<float>::infinity();

// The unit cube [0, 1]^3 as 12 triangles wound counter-clockwise seen from outside, in
// Triangles mode (36 vertices).
void addUnitCube(MeshObject& mesh);

// Three objects: a triangle list with texture, lightmap and colour data and extra lists;
// a strip; and a face-group object with one group of each kind (a lightmapped quad group
// of vertex indices, a fan with normal and texture indices, a strip with its own texture
// coordinates).
void fillEveryKind(MeshObjectList& list);

// A library material that logs its applications into `log` (as "+name") and its removals
// (as "-name"), and asks for `extraPasses` more passes each time it is applied.
class FakeLibMaterial : public AbstractLibMaterial {
public:
    explicit FakeLibMaterial(const std::string& name, bool blended = false) : AbstractLibMaterial(nullptr), m_blended(blended)
    {
        setName(name);
    }
    // An item of a library's collection, named by the library.
    explicit FakeLibMaterial(tk::Collection* items) : AbstractLibMaterial(items), m_blended(false) { }

    void apply(RenderContextInfo&) override
    {
        if (log)
            log->push_back("+" + name());
        m_passesLeft = extraPasses;
    }
    bool unApply(RenderContextInfo&) override
    {
        if (log)
            log->push_back("-" + name());
        return m_passesLeft-- > 0;
    }
    bool blended() const override { return m_blended; }

    std::vector<std::string>* log { nullptr };
    int extraPasses { 0 };

private:
    bool m_blended;
    int m_passesLeft { 0 };
};

} // namespace engine::test
