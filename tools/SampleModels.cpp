#include "tools/SampleModels.h"

#include <algorithm>

namespace tools {

namespace {

// The stored scene: millimetres to scene units, the arrows' tips below the unit's origin (their
// tails are on it), and where it places the mount models below that origin (in scene units).
constexpr float sceneUnitsPerMillimetre = 0.009f;
constexpr float arrowTipY = -1.5f;
constexpr float frontMountY = -0.2f;
constexpr float rearMountY = -0.5f;

// The radius of a mount's centre bolt: less than the arrows' shaft (0.1 units), which hides it.
constexpr float boltRadius = 6;

// A rubber cushion between two plates, centred on the vertical axis of a mount placed at
// `mountY`: the top plate's upper face at its arrow's tip, and the centre bolt from there up to
// the unit's origin, where the bracket's foot rests on it, along the arrow's shaft.
Mesh mount(float mountY, float height, float radius, float plateWidth, float plateDepth, float plateThickness)
{
    const float top = (arrowTipY - mountY) / sceneUnitsPerMillimetre;
    const float foot = -mountY / sceneUnitsPerMillimetre;
    const float bottom = top - height;
    const float topPlate = top - plateThickness;
    Mesh mesh;
    mesh.addBox({ -plateWidth / 2, bottom, -plateDepth / 2 }, { plateWidth / 2, bottom + plateThickness, plateDepth / 2 });
    mesh.addCylinder(Axis::Y, {}, bottom + plateThickness, topPlate, radius);
    mesh.addBox({ -plateWidth / 2, topPlate, -plateDepth / 2 }, { plateWidth / 2, top, plateDepth / 2 });
    mesh.addCylinder(Axis::Y, {}, top, foot, boltRadius, 16);
    return mesh;
}

// A box between z = side * near and z = side * far, for parts made alike on both sides.
void addSideBox(Mesh& mesh, float side, Point min, Point max)
{
    const float z0 = side * min.z;
    const float z1 = side * max.z;
    mesh.addBox({ min.x, min.y, std::min(z0, z1) }, { max.x, max.y, std::max(z0, z1) });
}

} // namespace

Mesh powerUnit()
{
    Mesh mesh;
    // Engine: oil pan, crankcase, cylinder head and valve cover, the intake manifold on the
    // left, the exhaust manifold on the right and the damper pulley in front.
    mesh.addBox({ 120, 0, -160 }, { 520, 90, 160 });
    mesh.addBox({ 40, 90, -210 }, { 600, 420, 210 });
    mesh.addBox({ 60, 420, -170 }, { 560, 540, 170 });
    mesh.addBox({ 80, 540, -130 }, { 540, 600, 130 });
    mesh.addBox({ 100, 300, -255 }, { 540, 380, -210 });
    mesh.addBox({ 100, 320, 210 }, { 540, 390, 250 });
    mesh.addCylinder(Axis::X, { 0, 200, 0 }, 600, 640, 110);
    // Flywheel housing and clutch housing between engine and gearbox, the starter on the left.
    mesh.addCylinder(Axis::X, { 0, 260, 0 }, -60, 40, 250);
    mesh.addCylinder(Axis::X, { 0, 260, 0 }, -180, -60, 210);
    mesh.addCylinder(Axis::X, { 0, 130, -230 }, -40, 160, 55);
    // Gearbox, its rear section and the output flange.
    mesh.addBox({ -560, 80, -150 }, { -180, 400, 150 });
    mesh.addBox({ -640, 120, -110 }, { -560, 340, 110 });
    mesh.addCylinder(Axis::X, { 0, 230, 0 }, -680, -640, 60);
    return mesh;
}

Mesh powerUnitWithBrackets()
{
    Mesh mesh = powerUnit();
    for (const float side : { -1.0f, 1.0f }) {
        // Front: a foot over the mount at x = 607.7, z = 315, on a plate bolted to the crankcase.
        addSideBox(mesh, side, { 580, 0, 180 }, { 636, 25, 345 });
        addSideBox(mesh, side, { 580, 25, 195 }, { 600, 140, 225 });
        // Rear: a foot over the mount at x = -103, z = 360, on a plate bolted to the clutch housing.
        addSideBox(mesh, side, { -140, 0, 150 }, { -66, 25, 395 });
        addSideBox(mesh, side, { -130, 25, 195 }, { -76, 260, 225 });
    }
    return mesh;
}

Mesh frontMount()
{
    return mount(frontMountY, 95, 40, 110, 70, 10);
}

Mesh rearMount()
{
    return mount(rearMountY, 80, 50, 130, 90, 10);
}

} // namespace tools
