#pragma once
// A triangle soup built from simple solids, enough to model the sample parts. Triangles
// wind counter-clockwise seen from outside, so their normals point outwards.

#include <array>
#include <vector>

namespace tools {

struct Point {
    float x { 0 };
    float y { 0 };
    float z { 0 };
};

using Triangle = std::array<Point, 3>;

enum class Axis { X, Y, Z };

class Mesh {
public:
    void addBox(Point min, Point max);
    // A closed cylinder along `axis` from `start` to `end` (coordinates on that axis), its
    // centre line through `centre` (the coordinate on the axis is ignored).
    void addCylinder(Axis axis, Point centre, float start, float end, float radius, int segments = 32);
    void add(const Mesh& other);

    const std::vector<Triangle>& triangles() const { return m_triangles; }

private:
    void addQuad(Point a, Point b, Point c, Point d);

    std::vector<Triangle> m_triangles;
};

Point normalOf(const Triangle& triangle);

} // namespace tools
