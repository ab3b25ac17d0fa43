#pragma once
// The tree a VRML 1.0 file is parsed into: only what a mesh is made of (grouping nodes,
// transforms, materials, shape hints, coordinates, normals, texture coordinates, indexed face
// sets, DEF names and USE references). A node owns its children; a tree of any depth is freed
// without recursing once per level.

#include "engine/core/math/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class VrmlNode {
public:
    // Named by its kind, e.g. "Separator" or "Coordinate3"; a node without parent.
    explicit VrmlNode(std::string name = {}) : m_name(std::move(name)) {}
    virtual ~VrmlNode();
    VrmlNode(const VrmlNode&) = delete;
    VrmlNode& operator=(const VrmlNode&) = delete;

    const std::string& name() const { return m_name; }
    // The name given by DEF, lower-cased; empty without one.
    const std::string& defName() const { return m_defName; }
    void setDefName(std::string name) { m_defName = std::move(name); }
    VrmlNode* parent() const { return m_parent; }

    int count() const { return static_cast<int>(m_nodes.size()); }
    VrmlNode& node(int index) const { return *m_nodes[static_cast<std::size_t>(index)]; }
    // Appends the node (which has no parent: whoever holds it owns it) and gives it; null is
    // ignored and gives null.
    VrmlNode* add(std::unique_ptr<VrmlNode> node);
    // Frees the child (null and strangers are ignored).
    void remove(VrmlNode* node);
    // Frees the child at index; an index outside the list is ignored.
    void deleteAt(int index);
    void clear() { m_nodes.clear(); }

private:
    std::vector<std::unique_ptr<VrmlNode>> m_nodes;
    VrmlNode* m_parent { nullptr };
    std::string m_name;
    std::string m_defName;
};

class VrmlSingleArray : public VrmlNode {
public:
    VrmlSingleArray() : VrmlNode("PointArray") {}
    std::vector<float> values;
};

class VrmlIntegerArray : public VrmlNode {
public:
    using VrmlNode::VrmlNode;
    std::vector<int> values;
};

class VrmlMaterial : public VrmlNode {
public:
    VrmlMaterial() : VrmlNode("Material") {}
    Vector3f diffuseColor {};
    Vector3f ambientColor {};
    Vector3f specularColor {};
    Vector3f emissiveColor {};
    float transparency { 0 };
    float shininess { 0 };
    bool hasDiffuse { false };
    bool hasAmbient { false };
    bool hasSpecular { false };
    bool hasEmissive { false };
    bool hasTransparency { false };
    bool hasShininess { false };
};

class VrmlUse : public VrmlNode {
public:
    VrmlUse() : VrmlNode("Use") {}
    // The DEF name referred to, lower-cased.
    std::string value;
};

class VrmlShapeHints : public VrmlNode {
public:
    VrmlShapeHints() : VrmlNode("ShapeHints") {}
    float creaseAngle { 0 };
};

class VrmlTransform : public VrmlNode {
public:
    VrmlTransform() : VrmlNode("Transform") {}
    Vector3f translation {};
    // Axis x, y, z and the angle in radians about it.
    Vector4f rotation {};
    Vector3f scaleFactor { 1, 1, 1 };
    Vector3f center {};
};

} // namespace engine
