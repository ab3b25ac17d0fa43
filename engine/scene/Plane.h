#pragma once
// A rectangle in the local XY plane facing +Z, drawn as one quad or as a grid of tiles, with
// texture offsets, scopes and tiling.

#include "engine/scene/CustomSceneObject.h"
#include "toolkit/base/Rect.h"

#include <vector>

namespace engine {

class SceneBuffer;

// SingleQuad: one quad instead of a grid of tiles; TileTexture: the texture repeats once per
// tile (from the offsets) instead of spanning the scopes once.
enum class PlaneStyle { SingleQuad, TileTexture };
using PlaneStyles = tk::FlagSet<PlaneStyle>;

class Plane : public SceneObject {
public:
    struct GridVertex {
        Vector3f position;
        Vector2f texCoord;
    };

    explicit Plane(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    float width() const { return m_width; }
    void setWidth(float value) { setShape(m_width, value); }
    float height() const { return m_height; }
    void setHeight(float value) { setShape(m_height, value); }
    float xOffset() const { return m_xOffset; }
    void setXOffset(float value) { setShape(m_xOffset, value); }
    float yOffset() const { return m_yOffset; }
    void setYOffset(float value) { setShape(m_yOffset, value); }
    // The texture's extent per tile: at most 1 (larger values store 1).
    float xScope() const { return m_xScope; }
    void setXScope(float value);
    float yScope() const { return m_yScope; }
    void setYScope(float value);
    // Counts outside 1..maxSubdivisions are ignored.
    int xTiles() const { return m_xTiles; }
    void setXTiles(int value);
    int yTiles() const { return m_yTiles; }
    void setYTiles(int value);
    PlaneStyles style() const { return m_style; }
    void setStyle(PlaneStyles value) { setShape(m_style, value); }

    // The cached tile grid: yTiles + 1 rows of xTiles + 1 vertices; empty until drawn.
    const std::vector<std::vector<GridVertex>>& grid() const { return m_grid; }

    // The signed distance of a point from the plane, along its absolute direction.
    float pointDistance(const Vector4f& point) const;
    // The window area the plane covers in the buffer's view: the bounds of its four projected
    // corners, rounded, with Y upwards (top is the smallest Y). Empty without a buffer.
    tk::Rect screenRect(SceneBuffer* buffer) const;

    void assign(const tk::Persistent& source) override;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // Hits from either side; the normal faces the ray's start.
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    std::unique_ptr<Silhouette> generateSilhouette(const SilhouetteParameters& parameters) const override;
    void buildList(RenderContextInfo& rci) override;

private:
    template <typename T>
    void setShape(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        m_grid.clear();
        structureChanged();
    }

    float m_xOffset { 0 };
    float m_yOffset { 0 };
    float m_xScope { 1 };
    float m_yScope { 1 };
    float m_width { 1 };
    float m_height { 1 };
    int m_xTiles { 1 };
    int m_yTiles { 1 };
    PlaneStyles m_style { PlaneStyle::SingleQuad, PlaneStyle::TileTexture };
    std::vector<std::vector<GridVertex>> m_grid;
};

} // namespace engine
