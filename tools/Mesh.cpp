/*
 * Builds solids by appending triangles to one list, in which corners are repeated instead of
 * shared. Boxes are written out face by face, while cylinders are computed in (u, v, w)
 * coordinates relative to their axis, which place() turns into x, y and z. The corner order chosen
 * here decides the direction that normalOf() returns.
 */
#include "tools/Mesh.h"

#include <cmath>
#include <numbers>

namespace tools {

namespace {

// Places (u, v) across the axis and w along it, so that u x v points along the axis.
Point place(Axis axis, float u, float v, float w)
{
    // The order is cyclic (y, z for X; z, x for Y; x, y for Z), so no axis mirrors the shape and
    // one winding serves all three.
    switch (axis) {
    case Axis::X:
        return { w, u, v };
    case Axis::Y:
        return { v, w, u };
    case Axis::Z:
        break;
    }
    return { u, v, w };
}

// The two coordinates of `centre` across `axis`, in place()'s (u, v) order.
std::array<float, 2> across(Axis axis, Point centre)
{
    switch (axis) {
    case Axis::X:
        return { centre.y, centre.z };
    case Axis::Y:
        return { centre.z, centre.x };
    case Axis::Z:
        break;
    }
    return { centre.x, centre.y };
}

} // namespace

// Splits along a-c, which gives both triangles the winding of a, b, c, d; the corners have to form
// a flat, convex quad.
void Mesh::addQuad(Point a, Point b, Point c, Point d)
{
    m_triangles.push_back({ a, b, c });
    m_triangles.push_back({ a, c, d });
}

// Needs min below max on each axis: with one pair swapped, the faces would all point inwards.
void Mesh::addBox(Point min, Point max)
{
    const float x0 = min.x, y0 = min.y, z0 = min.z, x1 = max.x, y1 = max.y, z1 = max.z;
    addQuad({ x1, y0, z0 }, { x1, y1, z0 }, { x1, y1, z1 }, { x1, y0, z1 });
    addQuad({ x0, y0, z0 }, { x0, y0, z1 }, { x0, y1, z1 }, { x0, y1, z0 });
    addQuad({ x0, y1, z0 }, { x0, y1, z1 }, { x1, y1, z1 }, { x1, y1, z0 });
    addQuad({ x0, y0, z0 }, { x1, y0, z0 }, { x1, y0, z1 }, { x0, y0, z1 });
    addQuad({ x0, y0, z1 }, { x1, y0, z1 }, { x1, y1, z1 }, { x0, y1, z1 });
    addQuad({ x0, y0, z0 }, { x0, y1, z0 }, { x1, y1, z0 }, { x1, y0, z0 });
}

// Each segment adds four triangles, so the default 32 make 128. `end` must lie above `start`, or
// the normals turn inwards.
void Mesh::addCylinder(Axis axis, Point centre, float start, float end, float radius, int segments)
{
    const auto [u0, v0] = across(axis, centre);
    const Point bottomCentre = place(axis, u0, v0, start);
    const Point topCentre = place(axis, u0, v0, end);
    for (int i = 0; i < segments; ++i) {
        const double a0 = 2 * std::numbers::pi * i / segments;
        // The same expression as a0 of the next segment, so neighbours meet in identical corners;
        // with 32 segments the first spans 0 to 11.25 degrees.
        const double a1 = 2 * std::numbers::pi * (i + 1) / segments;
        const float cu0 = u0 + radius * static_cast<float>(std::cos(a0));
        const float cv0 = v0 + radius * static_cast<float>(std::sin(a0));
        const float cu1 = u0 + radius * static_cast<float>(std::cos(a1));
        const float cv1 = v0 + radius * static_cast<float>(std::sin(a1));
        const Point b0 = place(axis, cu0, cv0, start), b1 = place(axis, cu1, cv1, start);
        const Point t0 = place(axis, cu0, cv0, end), t1 = place(axis, cu1, cv1, end);
        addQuad(b0, b1, t1, t0);
        m_triangles.push_back({ topCentre, t0, t1 });
        m_triangles.push_back({ bottomCentre, b1, b0 });
    }
}

void Mesh::add(const Mesh& other)
{
    m_triangles.insert(m_triangles.end(), other.m_triangles.begin(), other.m_triangles.end());
}

// Scales the cross product of two edges to length one: (0,0,0), (2,0,0), (0,3,0) gives (0,0,6),
// then (0,0,1). A triangle without area gives the zero vector, as there is no length to divide by.
Point normalOf(const Triangle& t)
{
    const Point e1 { t[1].x - t[0].x, t[1].y - t[0].y, t[1].z - t[0].z };
    const Point e2 { t[2].x - t[0].x, t[2].y - t[0].y, t[2].z - t[0].z };
    const Point n { e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x };
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length == 0)
        return {};
    return { n.x / length, n.y / length, n.z / length };
}

} // namespace tools
