/*
 * Implements the scene's object interfaces as plain stored state. One template supplies the
 * members common to all kinds, taking the interface to implement as its base; the mesh adds a file
 * name and the arrow a length. Setters store what they are given, and setting one property leaves
 * the others as they were.
 */
#pragma once
// Scene objects that keep their state and draw nothing: what PlaceholderScene holds until
// the engine renders them. A new object is visible at the origin, of scale 1, pointing
// along +Z, with the engine's default material colours.

#include "app/controls/Scene.h"

#include <map>

namespace app {

// Deriving from Interface rather than SceneObject lets a mesh be a MeshObject and an arrow an
// ArrowObject without repeating the overrides.
template <typename Interface>
class PlaceholderObjectState : public Interface {
public:
    explicit PlaceholderObjectState(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const override { return m_name; }
    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    Vector3 position() const override { return m_position; }
    void setPosition(const Vector3& position) override { m_position = position; }
    void translate(const Vector3& delta) override
    {
        m_position = { m_position.x + delta.x, m_position.y + delta.y, m_position.z + delta.z };
    }
    Vector3 scale() const override { return m_scale; }
    void setScale(const Vector3& scale) override { m_scale = scale; }
    Vector3 direction() const override { return m_direction; }
    void setDirection(const Vector3& direction) override { m_direction = direction; }
    float pitchAngle() const override { return m_pitch; }
    // Degrees are stored without wrapping: a turn of 20 from 350 answers 370. The direction vector
    // does not follow the angles.
    void setPitchAngle(float degrees) override { m_pitch = degrees; }
    float turnAngle() const override { return m_turn; }
    void setTurnAngle(float degrees) override { m_turn = degrees; }
    float rollAngle() const override { return m_roll; }
    void setRollAngle(float degrees) override { m_roll = degrees; }
    // at() works in a const method, where operator[] does not; it finds each MaterialPart because
    // m_material starts with all three.
    SceneColor materialColor(MaterialPart part) const override { return m_material.at(part); }
    void setMaterialColor(MaterialPart part, const SceneColor& color) override { m_material[part] = color; }

private:
    std::string m_name;
    bool m_visible { true };
    Vector3 m_position;
    Vector3 m_scale { 1, 1, 1 };
    Vector3 m_direction { 0, 0, 1 };
    float m_pitch { 0 };
    float m_turn { 0 };
    float m_roll { 0 };
    // A part added to MaterialPart needs an entry here, or materialColor() throws
    // std::out_of_range until that colour is set.
    std::map<MaterialPart, SceneColor> m_material {
        { MaterialPart::Ambient, { 0.2f, 0.2f, 0.2f, 1 } },
        { MaterialPart::Diffuse, { 0.8f, 0.8f, 0.8f, 1 } },
        { MaterialPart::Emission, { 0, 0, 0, 1 } },
    };
};

using PlaceholderObject = PlaceholderObjectState<SceneObject>;

// Remembers the model file it was given, after checking that the file can be opened.
class PlaceholderMesh : public PlaceholderObjectState<MeshObject> {
public:
    using PlaceholderObjectState::PlaceholderObjectState;
    void loadFromFile(const std::wstring& fileName) override;
    const std::wstring& fileName() const override { return m_fileName; }

private:
    // Changes only once a file has opened or an empty name is given; a failed load leaves it
    // alone.
    std::wstring m_fileName;
};

class PlaceholderArrow : public PlaceholderObjectState<ArrowObject> {
public:
    using PlaceholderObjectState::PlaceholderObjectState;
    float length() const override { return m_length; }
    void setLength(float length) override { m_length = length; }

private:
    float m_length { 1 };
};

} // namespace app
