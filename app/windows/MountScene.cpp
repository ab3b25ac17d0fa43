/*
 * Fills a scene with the camera, light, models and arrows of the 3D view. The fixed data stands in
 * a table; `add` creates the object its kind calls for, with the scale or angles common to that
 * kind, and `buildMountScene` then applies position, visibility and colour. What concerns a single
 * object is set after the loop, when it can be found by name.
 */
#include "app/windows/MountScene.h"

#include "app/controls/PlaceholderScene.h"

#include <array>
#include <optional>
#include <string_view>

namespace app {

namespace {

// How large the models are drawn: they are modelled in millimetres.
constexpr float modelScale = 0.009f;

enum class Kind { Object, Mesh, Arrow };

// An absent `emission` leaves the colour the object was created with, and `visible` holds unless a
// row says otherwise.
struct StoredObject {
    Kind kind;
    std::string_view name;
    Vector3 position;
    std::optional<SceneColor> emission;
    bool visible { true };
};

constexpr SceneColor red { 1, 0, 0, 1 };

// Some arrows and mounts share a place and must be moved together: "Fрапл" and "ОпораПередЛев"
// both have x 5.469 and z -2.835, and differ only in y.
constexpr std::array<StoredObject, 18> storedObjects { {
    { Kind::Object, "Mirelo", { 0, 0, 99 }, red },
    { Kind::Object, "GLLightSource1", { 0, 0, -30 }, {} },
    { Kind::Object, "Dummy_Osi", {}, {} },
    { Kind::Mesh, "Data", {}, SceneColor { 0, 0, 0.65098f, 1 } },
    { Kind::Arrow, "Qцткп", { -4.455f, -0.5f, 0 }, red },
    { Kind::Arrow, "Qцтдв", { 3.249f, -0.5f, 0 }, red },
    { Kind::Arrow, "Qсумдвиг", { 2.31f, -0.5f, 0 }, red, false },
    { Kind::Arrow, "Fперед", { 5.469f, -0.5f, 0 }, red, false },
    { Kind::Arrow, "Fзад", { -0.927f, -0.5f, 0 }, red, false },
    { Kind::Arrow, "Fрапл", { 5.469f, -0.5f, -2.835f }, red, false },
    { Kind::Arrow, "Fрапп", { 5.469f, -0.5f, 2.835f }, red, false },
    { Kind::Arrow, "Fразл", { -0.927f, -0.5f, -3.24f }, red, false },
    { Kind::Arrow, "Fразп", { -0.927f, -0.5f, 3.24f }, red, false },
    { Kind::Mesh, "ОпораПередЛев", { 5.469f, -0.2f, -2.835f }, SceneColor { 0, 0.45098f, 0, 1 } },
    { Kind::Mesh, "ОпораПередПрав", { 5.469f, -0.2f, 2.835f }, SceneColor { 0, 0.482353f, 0, 1 } },
    { Kind::Mesh, "ОпораЗадЛев", { -0.927f, -0.5f, -3.24f }, SceneColor { 0, 0.427451f, 0, 1 } },
    { Kind::Mesh, "ОпораЗадПрав", { -0.927f, -0.5f, 3.24f }, SceneColor { 0, 0.380392f, 0, 1 } },
} };

SceneObject& add(PlaceholderScene& scene, const StoredObject& stored)
{
    const std::string name(stored.name);
    switch (stored.kind) {
    case Kind::Mesh: {
        SceneObject& mesh = scene.addMesh(name);
        // A length of 100 mm in the model becomes 0.9 units in the scene. Positions in the table
        // are set as they stand, without this factor.
        mesh.setScale({ modelScale, modelScale, modelScale });
        return mesh;
    }
    case Kind::Arrow: {
        // The arrows point down.
        SceneObject& arrow = scene.addArrow(name);
        arrow.setPitchAngle(-90);
        arrow.setDirection({ 0, -1, 0 });
        return arrow;
    }
    // Plain objects need no preparation and are added after the switch.
    case Kind::Object:
        break;
    }
    return scene.addObject(name);
}

} // namespace

void buildMountScene(PlaceholderScene& scene)
{
    PlaceholderCamera& camera = scene.camera();
    camera.setPosition({ 0, 1, -13 });
    camera.setDirection({ 0, 0, 1 });
    camera.setFocalLength(100);
    // The camera's target is the backdrop sprite, 99 units ahead.
    camera.setDistanceToTarget(99);

    for (const StoredObject& stored : storedObjects) {
        SceneObject& object = add(scene, stored);
        object.setPosition(stored.position);
        object.setVisible(stored.visible);
        if (stored.emission)
            object.setMaterialColor(MaterialPart::Emission, *stored.emission);
    }
    SceneObject& pivot = scene.object("Dummy_Osi");
    pivot.setPitchAngle(-20);
    pivot.setTurnAngle(160);
    // A vector of length one: the squares 0.1318, 0.0938 and 0.7744 add up to 1.
    pivot.setDirection({ 0.363104f, -0.306262f, -0.879977f });
    // Ambient has no column in the table, so it is set here.
    scene.mesh("Data").setMaterialColor(MaterialPart::Ambient, { 0.2f, 0.2f, 0.768627f, 1 });
}

} // namespace app
