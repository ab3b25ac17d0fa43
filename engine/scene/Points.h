#pragma once
// A cloud of points with a colour each, one colour for all, or white; square or round,
// smoothed, blended or added, of one size, optionally shrinking with distance. Drawn
// without a material; static points are recorded into the object's display list, the
// others drawn anew every frame.

#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/VectorList.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/PointParameters.h"
#include "engine/scene/ShapeSetter.h"

namespace engine {

enum class PointStyle { Square, Round, Smooth, SmoothAdditive, SquareAdditive };

class Points : public ImmaterialSceneObject {
public:
    explicit Points(tk::Component* owner = nullptr);
    ~Points() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // One point at the origin at first. Changes made through these references are drawn
    // after structureChanged().
    AffineVectorList& positions() { return m_positions; }
    const AffineVectorList& positions() const { return m_positions; }
    void setPositions(const AffineVectorList& value);
    // None: white points; one: all points; more: one per point (as many points as colours
    // at most).
    VectorList& colors() { return m_colors; }
    const VectorList& colors() const { return m_colors; }
    void setColors(const VectorList& value);

    float size() const { return m_size; }
    void setSize(float value) { setShapeValue(*this, m_size, value); }
    PointStyle style() const { return m_style; }
    void setStyle(PointStyle value) { setShapeValue(*this, m_style, value); }
    bool noZWrite() const { return m_noZWrite; }
    void setNoZWrite(bool value) { setShapeValue(*this, m_noZWrite, value); }
    bool isStatic() const { return m_static; }
    void setStatic(bool value);
    PointParameters& pointParameters() const { return *m_pointParameters; }
    void setPointParameters(const PointParameters& value) { m_pointParameters->assign(value); }

    void assign(const tk::Persistent& source) override;
    // A change of the point parameters changes the drawing.
    void notifyChange(tk::Persistent* sender) override;
    void buildList(RenderContextInfo& rci) override;

private:
    AffineVectorList m_positions;
    VectorList m_colors;
    float m_size { 1 };
    PointStyle m_style { PointStyle::Square };
    std::unique_ptr<PointParameters> m_pointParameters;
    bool m_static { false };
    bool m_noZWrite { false };
};

} // namespace engine
