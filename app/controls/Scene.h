#pragma once
// What the main window's handlers ask of the 3D scene: objects found by name, shown or
// hidden, moved, turned and coloured; meshes read from files; the camera's zoom, turn and
// the figures the pan needs. The engine will implement this interface over its scene
// graph; until then PlaceholderScene implements it by keeping the state, so that the
// handlers run and tests can read what they did.
//
// What the stored layout holds of the scene: only the viewer, `TGL3DSceneViewer`, with
// its own properties (bounds, Align, PopupMenu, OnMouseMove and the other control
// properties). The scene tree (GL3DScene1 with the camera, sprite, light, dummy cube,
// free forms and arrows), the material library and the viewer's `Camera = GLCamera1`
// link are not in the layout: the application builds the scene in code, from a table of
// the objects with their stored settings, when the main window is created, and gives the
// viewer the scene. This keeps the layout free of engine classes that do not exist yet;
// when the engine arrives, the same table builds engine objects behind this interface.
//
// Units: positions in scene units, angles in degrees, colour components 0..1 (a
// component may exceed 1, as the colour sliders set up to 6.375).

#include <string>
#include <string_view>

namespace app {

struct Vector3 {
    float x { 0 };
    float y { 0 };
    float z { 0 };
    bool operator==(const Vector3&) const = default;
};

struct SceneColor {
    float red { 0 };
    float green { 0 };
    float blue { 0 };
    float alpha { 1 };
    bool operator==(const SceneColor&) const = default;
};

// The colours of an object's material (its front faces).
enum class MaterialPart { Ambient, Diffuse, Emission };

class SceneObject {
public:
    virtual ~SceneObject() = default;

    virtual const std::string& name() const = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // In the parent's coordinates.
    virtual Vector3 position() const = 0;
    virtual void setPosition(const Vector3& position) = 0;
    // Moves the object by delta, in the parent's coordinates.
    virtual void translate(const Vector3& delta) = 0;
    virtual Vector3 scale() const = 0;
    virtual void setScale(const Vector3& scale) = 0;
    // The unit vector the object points along.
    virtual Vector3 direction() const = 0;
    virtual void setDirection(const Vector3& direction) = 0;
    virtual float pitchAngle() const = 0;
    virtual void setPitchAngle(float degrees) = 0;
    virtual float turnAngle() const = 0;
    virtual void setTurnAngle(float degrees) = 0;
    virtual float rollAngle() const = 0;
    virtual void setRollAngle(float degrees) = 0;
    virtual SceneColor materialColor(MaterialPart part) const = 0;
    virtual void setMaterialColor(MaterialPart part, const SceneColor& color) = 0;
};

// A mesh read from a model file (the free forms of the power unit and the mounts).
class MeshObject : public SceneObject {
public:
    // Reads the model; a file that cannot be opened throws an exception naming it, and the
    // mesh keeps its previous model. An empty name clears the file name and reads nothing.
    virtual void loadFromFile(const std::wstring& fileName) = 0;
    // The file the current model came from, empty when none.
    virtual const std::wstring& fileName() const = 0;
};

// A load arrow: a line with a head, pointing along direction().
class ArrowObject : public SceneObject {
public:
    virtual float length() const = 0;
    virtual void setLength(float length) = 0;
};

class SceneCamera {
public:
    virtual ~SceneCamera() = default;

    // The camera's position in scene coordinates.
    virtual Vector3 position() const = 0;
    virtual float focalLength() const = 0;
    virtual float sceneScale() const = 0;
    virtual float distanceToTarget() const = 0;
    // Moves the camera along the line to its target so that the distance between them is
    // multiplied by ratio; a target that is a child of the camera moves with it.
    virtual void adjustDistanceToTarget(float ratio) = 0;
    // Turns an object as the mouse drags: pitch, turn and roll deltas in degrees.
    virtual void rotateObject(SceneObject& object, float pitchDelta, float turnDelta, float rollDelta) = 0;
};

class Scene {
public:
    virtual ~Scene() = default;

    // The object of that name; an unknown name throws tk::Exception naming it, as does
    // asking for a mesh or an arrow by the name of another kind of object.
    virtual SceneObject& object(std::string_view name) = 0;
    virtual MeshObject& mesh(std::string_view name) = 0;
    virtual ArrowObject& arrow(std::string_view name) = 0;
    virtual SceneCamera& camera() = 0;
};

} // namespace app
