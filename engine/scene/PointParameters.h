#pragma once
// How points shrink with distance: the smallest and largest size, the size below which
// they fade, and the constant, linear and quadratic attenuation. Applied around a drawing
// of points when enabled and the driver has point parameters. The three sizes are stored
// together as the binary property "PointParams" when they are not (0, 128, 1).

#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/UpdatableObject.h"

#include <memory>

namespace engine {

class EntryPoints;

class PointParameters : public UpdatableObject {
public:
    explicit PointParameters(tk::Persistent* owner = nullptr);
    ~PointParameters() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    // Negative sizes (and NaN) store 0.
    float minSize() const { return m_minSize; }
    void setMinSize(float value);
    float maxSize() const { return m_maxSize; }
    void setMaxSize(float value);
    float fadeTresholdSize() const { return m_fadeTresholdSize; }
    void setFadeTresholdSize(float value);
    Coordinates3& distanceAttenuation() const { return *m_distanceAttenuation; }
    void setDistanceAttenuation(const Coordinates3& value) { m_distanceAttenuation->assign(value); }

    void apply(EntryPoints& gl) const;
    // Back to the driver's defaults.
    void unApply(EntryPoints& gl) const;

    // Copies the sizes and the attenuation, not whether they are enabled.
    void assign(const tk::Persistent& source) override;
    void defineProperties(tk::Filer& filer) override;

private:
    void setSize(float& field, float value);
    bool applies(const EntryPoints& gl) const;

    bool m_enabled { false };
    float m_minSize { 0 };
    float m_maxSize { 128 };
    float m_fadeTresholdSize { 1 };
    std::unique_ptr<Coordinates3> m_distanceAttenuation;
};

} // namespace engine
