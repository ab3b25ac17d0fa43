/*
 * Cuts a polygon into triangles by taking one corner at a time out of a ring of slots. The
 * constructor marks which corners are ears, measured against one normal for the whole polygon.
 * run() then repeatedly emits the best ear, erases it and re-evaluates just the corners that the
 * removal can affect. Triangles are made of positions in the corner list, which earClipPolygon
 * maps back to vertex indices.
 */
#include "engine/meshes/EarClipping.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/IntegerList.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Neighbours this far apart (squared) or more make no ear.
constexpr float MaxDiagonalSquared = 1e8f;

// The sum is left unnormalised, as turn() is used for its sign alone. The square (0,0,0), (1,0,0),
// (1,1,0), (0,1,0) gives (0,0,2): the third edge adds (1 - 0) * (1 + 1) to z and the others add
// nothing.
Vector3f newellNormal(const std::vector<Vector3f>& corners)
{
    Vector3f normal {};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3f& a = corners[i];
        const Vector3f& b = corners[(i + 1) % corners.size()];
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    return normal;
}

class EarClipper {
public:
    explicit EarClipper(const std::vector<Vector3f>& corners) : m_corners(corners), m_normal(newellNormal(corners))
    {
        for (int i = 0; i < static_cast<int>(corners.size()); ++i)
            m_ring.push_back({ i });
        // A second loop, because evaluate() reads the neighbours and tests every other corner, so
        // the ring must be complete first.
        for (int i = 0; i < size(); ++i)
            evaluate(i);
    }

    std::vector<std::array<int, 3>> run()
    {
        std::vector<std::array<int, 3>> triangles;
        while (size() > 3) {
            const int best = bestEar();
            if (best < 0)
                throw TessellationError();
            triangles.push_back({ corner(best - 1), corner(best), corner(best + 1) });
            // Fetched before the erase, after which `best` names the following corner.
            const Vector3f removed = point(best);
            m_ring.erase(m_ring.begin() + best);
            // The old next corner has slid into `best`. Removing slot 4 of 5 leaves 4 slots, so
            // previous is 3 and next wraps to 0.
            const int previous = wrap(best - 1);
            const int next = wrap(best);
            evaluate(previous);
            evaluate(next);
            // Only a corner that the removed one blocked can have become an ear.
            for (int i = 0; i < size(); ++i)
                if (i != previous && i != next && m_ring[static_cast<std::size_t>(i)].convex
                    && !m_ring[static_cast<std::size_t>(i)].ear && strictlyInside(i, removed))
                    evaluate(i);
        }
        // The last three corners are emitted untested, which also holds for a polygon that starts
        // with three.
        triangles.push_back({ corner(0), corner(1), corner(2) });
        return triangles;
    }

private:
    struct Slot {
        int corner;
        bool convex { false };
        bool ear { false };
        float diagonal { 0 };
    };

    int size() const { return static_cast<int>(m_ring.size()); }
    // % keeps the sign of a negative i, hence the added size: with 5 slots, -1 gives -1, then 4.
    int wrap(int i) const { return (i % size() + size()) % size(); }
    int corner(int i) const { return m_ring[static_cast<std::size_t>(wrap(i))].corner; }
    const Vector3f& point(int i) const { return m_corners[static_cast<std::size_t>(corner(i))]; }

    // How the turn from a over b to c agrees with the polygon's normal: above 0 in its sense.
    float turn(const Vector3f& a, const Vector3f& b, const Vector3f& c) const
    {
        return dotProduct(crossProduct(b - a, c - a), m_normal);
    }

    // A point that coincides with one of the three corners gives a zero turn, so repeated
    // positions in the ring do not block an ear.
    bool strictlyInside(int i, const Vector3f& q) const
    {
        const Vector3f& p = point(i - 1);
        const Vector3f& k = point(i);
        const Vector3f& n = point(i + 1);
        return turn(p, k, q) > 0 && turn(k, n, q) > 0 && turn(n, p, q) > 0;
    }

    void evaluate(int i)
    {
        Slot& slot = m_ring[static_cast<std::size_t>(i)];
        const Vector3f& p = point(i - 1);
        const Vector3f& k = point(i);
        const Vector3f& n = point(i + 1);
        slot.convex = turn(p, k, n) > 0;
        // Cleared up front so that both early returns leave no ear; `diagonal` may then be stale
        // and counts only while `ear` is set.
        slot.ear = false;
        if (!slot.convex)
            return;
        for (int j = 0; j < size(); ++j) {
            if (j == wrap(i - 1) || j == i || j == wrap(i + 1))
                continue;
            if (strictlyInside(i, point(j)))
                return;
        }
        const float area = triangleArea(p, k, n);
        const Vector3f d = n - p;
        slot.diagonal = dotProduct(d, d);
        // A diagonal of exactly 1e8 is refused, while a NaN area or diagonal passes.
        slot.ear = (area > 0 || std::isnan(area)) && (slot.diagonal < MaxDiagonalSquared || std::isnan(slot.diagonal));
    }

    // The qualifying ear whose neighbours lie closest together; the first of equals. -1: none.
    int bestEar() const
    {
        int best = -1;
        for (int i = 0; i < size(); ++i) {
            const Slot& slot = m_ring[static_cast<std::size_t>(i)];
            if (slot.ear && (best < 0 || slot.diagonal < m_ring[static_cast<std::size_t>(best)].diagonal))
                best = i;
        }
        return best;
    }

    // Borrowed, so the caller's list must outlive the clipper.
    const std::vector<Vector3f>& m_corners;
    Vector3f m_normal;
    std::vector<Slot> m_ring;
};

} // namespace

std::vector<std::array<int, 3>> earClipPositions(const std::vector<Vector3f>& corners)
{
    if (corners.size() < 3)
        return {};
    return EarClipper(corners).run();
}

void earClipPolygon(const AffineVectorList& vertices, const IntegerList& polygon, IntegerList& triangles)
{
    std::vector<Vector3f> corners;
    for (int i = 0; i < polygon.count(); ++i)
        corners.push_back(vertices.get(polygon.get(i)));
    // Clipping finishes before the first add, so a TessellationError leaves `triangles` untouched.
    for (const auto& [a, b, c] : earClipPositions(corners))
        triangles.add(polygon.get(a), polygon.get(b), polygon.get(c));
}

} // namespace engine
