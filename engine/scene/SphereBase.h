#pragma once
// What the sphere and the superellipsoid share: the radius, the slice and stack counts,
// the latitude band (top and bottom, degrees from the equator) and longitude sector (start
// and stop, degrees from +Z) and the caps that close the band, the drawing of such a
// banded, sliced surface from a point function, and a ray cast and silhouette of the whole
// sphere of the radius. The Y axis is the pole axis.

#include "engine/scene/QuadricObject.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/Properties.h"

#include <functional>

namespace engine {

// How the cut at a band's edge is closed: not at all, by a fan to the centre, or flat.
enum class CapType { None, Center, Flat };

class SphereBase : public QuadricObject {
public:
    explicit SphereBase(tk::Component* owner = nullptr);

    float radius() const { return m_radius; }
    void setRadius(float value) { setShape(m_radius, value); }
    // Below 1 stores 1; above maxSubdivisions is ignored.
    int slices() const { return m_slices; }
    void setSlices(int value);
    int stacks() const { return m_stacks; }
    void setStacks(int value);
    // Degrees, held within -90..90.
    int top() const { return m_top; }
    void setTop(int value);
    int bottom() const { return m_bottom; }
    void setBottom(int value);
    // Degrees, held within 0..360. A start above the stop (a stop below the start) is
    // refused: AssertionFailed, or the reader's error while loading; the old value stays.
    int start() const { return m_start; }
    void setStart(int value);
    int stop() const { return m_stop; }
    void setStop(int value);
    CapType topCap() const { return m_topCap; }
    void setTopCap(CapType value) { setShape(m_topCap, value); }
    CapType bottomCap() const { return m_bottomCap; }
    void setBottomCap(CapType value) { setShape(m_bottomCap, value); }

    // Copies the radius, the counts, the four angles and the caps from the same class.
    void assign(const tk::Persistent& source) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // Against the whole sphere of the radius, whatever the band, sector and shape.
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    // A disc of the radius facing the viewer.
    std::unique_ptr<Silhouette> generateSilhouette(const SilhouetteParameters& parameters) const override;

protected:
    // The published properties, shared by both classes' tables.
    template <typename C>
    static std::vector<std::shared_ptr<const tk::PropertyInfo>> sphereProperties();

    // The surface of the shape: its unscaled point at a latitude and longitude (radians),
    // which is also its normal, and the texture coordinate of a cap's rim at a longitude.
    struct Shape {
        std::function<Vector3f(float latitude, float longitude)> point;
        std::function<Vector2f(float longitude)> capTexCoord;
        // What every vertex is scaled by.
        float scale { 1 };
    };
    // The caps and the body strips of the band and sector, facing inwards when the normals
    // point inside.
    void buildSurface(RenderContextInfo& rci, const Shape& shape) const;

private:
    void buildCap(const Shape& shape, bool top) const;

    float m_radius { 0.5f };
    int m_slices { 16 };
    int m_stacks { 16 };
    int m_top { 90 };
    int m_bottom { -90 };
    int m_start { 0 };
    int m_stop { 360 };
    CapType m_topCap { CapType::None };
    CapType m_bottomCap { CapType::None };
};

template <typename C>
std::vector<std::shared_ptr<const tk::PropertyInfo>> SphereBase::sphereProperties()
{
    return {
        tk::property<C>("Radius", &C::radius, &C::setRadius).defaultValue(0.5f),
        tk::property<C>("Slices", &C::slices, &C::setSlices).defaultValue(16),
        tk::property<C>("Stacks", &C::stacks, &C::setStacks).defaultValue(16),
        tk::property<C>("Top", &C::top, &C::setTop).defaultValue(90),
        tk::property<C>("Bottom", &C::bottom, &C::setBottom).defaultValue(-90),
        tk::property<C>("Start", &C::start, &C::setStart).defaultValue(0),
        tk::property<C>("Stop", &C::stop, &C::setStop).defaultValue(360),
        tk::enumProperty<C>("TopCap", &C::topCap, &C::setTopCap, capTypeNames()).defaultValue(0),
        tk::enumProperty<C>("BottomCap", &C::bottomCap, &C::setBottomCap, capTypeNames()).defaultValue(0),
    };
}

} // namespace engine
