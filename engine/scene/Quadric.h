#pragma once
// The quadric surfaces (cylinders, cones, disks and rings) that the solids of revolution
// draw with. On Windows they are the platform's GLU routines, which send their vertices
// to the current context; elsewhere nothing draws them unless a replacement is installed
// (tests install one that records the calls).

#include <memory>

namespace engine {

// How normals are generated: one per face, one per vertex, or none.
enum class NormalSmoothing { Flat, Smooth, None };
// Which side of a surface its normals point to.
enum class NormalDirection { Inside, Outside };

// The routines behind Quadric. A quadric is created for one drawing and destroyed after it.
class QuadricRoutines {
public:
    virtual ~QuadricRoutines() = default;
    // A quadric that fills its faces, generates texture coordinates and the given normals.
    virtual void* create(NormalSmoothing normals, NormalDirection orientation) = 0;
    virtual void destroy(void* quadric) = 0;
    virtual void setOrientation(void* quadric, NormalDirection orientation) = 0;
    // Along +Z from z = 0 to z = height, radius base at z = 0 and top at the other end.
    virtual void cylinder(void* quadric, double base, double top, double height, int slices, int stacks) = 0;
    // In the plane z = 0, facing +Z.
    virtual void disk(void* quadric, double inner, double outer, int slices, int loops) = 0;
    // Angles in degrees, clockwise from +Y.
    virtual void partialDisk(void* quadric, double inner, double outer, int slices, int loops, double start,
        double sweep) = 0;
};

// The routines in use; the platform's unless replaced.
QuadricRoutines& quadricRoutines();
// Replaces the routines (null: the platform's again); returns the previous replacement.
QuadricRoutines* setQuadricRoutines(QuadricRoutines* routines);

// One quadric for the length of a drawing: created with the owner's normal settings,
// destroyed when the scope ends, also when an exception passes.
class Quadric {
public:
    Quadric(NormalSmoothing normals, NormalDirection orientation);
    ~Quadric();
    Quadric(const Quadric&) = delete;
    Quadric& operator=(const Quadric&) = delete;

    // The orientation given at creation, or its opposite (for the faces that look back:
    // bottom disks, inner walls).
    void useNormalOrientation();
    void useInvertedOrientation();
    void cylinder(double base, double top, double height, int slices, int stacks);
    void disk(double inner, double outer, int slices, int loops);
    void partialDisk(double inner, double outer, int slices, int loops, double start, double sweep);

private:
    QuadricRoutines& m_routines;
    void* m_quadric;
    NormalDirection m_orientation;
};

} // namespace engine
