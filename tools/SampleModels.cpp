#include "tools/SampleModels.h"

namespace tools {

namespace {

// A rubber cushion between two plates with a stud on top, centred on the origin.
Mesh mount(float height, float radius, float plateWidth, float plateDepth, float plateThickness, float studRadius,
           float studLength)
{
    const float half = height / 2;
    Mesh mesh;
    mesh.addBox({ -plateWidth / 2, -half, -plateDepth / 2 }, { plateWidth / 2, -half + plateThickness, plateDepth / 2 });
    mesh.addCylinder(Axis::Y, {}, -half + plateThickness, half - plateThickness - studLength, radius);
    mesh.addBox({ -plateWidth / 2, half - plateThickness - studLength, -plateDepth / 2 },
                { plateWidth / 2, half - studLength, plateDepth / 2 });
    mesh.addCylinder(Axis::Y, {}, half - studLength, half, studRadius, 16);
    return mesh;
}

} // namespace

Mesh powerUnit()
{
    Mesh mesh;
    // Engine: block, head, oil pan and the pulley in front; its centre of gravity at x = 361.
    mesh.addBox({ 130, -40, -230 }, { 592, 420, 230 });
    mesh.addBox({ 150, 420, -190 }, { 572, 560, 190 });
    mesh.addBox({ 180, -160, -170 }, { 540, -40, 170 });
    mesh.addCylinder(Axis::X, { 0, 150, 0 }, 592, 640, 90);
    // Flywheel housing and clutch housing between engine and gearbox.
    mesh.addCylinder(Axis::X, { 0, 150, 0 }, -60, 130, 300);
    mesh.addCylinder(Axis::X, { 0, 150, 0 }, -170, -60, 220);
    // Gearbox, centred on x = -495, and its output shaft.
    mesh.addBox({ -820, 0, -170 }, { -170, 300, 170 });
    mesh.addCylinder(Axis::X, { 0, 150, 0 }, -900, -820, 50);
    return mesh;
}

Mesh powerUnitWithBrackets()
{
    Mesh mesh = powerUnit();
    for (const float side : { -1.0f, 1.0f }) {
        // Front: an arm from the block's side out over the mount top at x = 607.7, z = 315.
        mesh.addBox({ 570, 25, side > 0 ? 230.0f : -345.0f }, { 645, 45, side > 0 ? 345.0f : -230.0f });
        mesh.addBox({ 570, 45, side > 0 ? 225.0f : -235.0f }, { 592, 200, side > 0 ? 235.0f : -225.0f });
        // Rear: an arm from the flywheel housing over the mount top at x = -103, z = 360.
        mesh.addBox({ -140, -16, side > 0 ? 250.0f : -395.0f }, { -66, 4, side > 0 ? 395.0f : -250.0f });
    }
    return mesh;
}

Mesh frontMount()
{
    return mount(95, 40, 110, 70, 10, 8, 22);
}

Mesh rearMount()
{
    return mount(80, 50, 130, 90, 10, 10, 20);
}

} // namespace tools
