#pragma once
// A change-notified RGBA colour of four floats, owned by materials, lights, fog and
// primitives. Form resources store it as the 16-byte binary property "Color".

#include "engine/core/math/Vector.h"
#include "engine/core/objects/UpdatableObject.h"
#include "toolkit/graphics/Color.h"

#include <cstdint>
#include <optional>

namespace engine {

inline constexpr Vector4f transparentBlack { 0, 0, 0, 0 };
inline constexpr Vector4f opaqueBlack { 0, 0, 0, 1 };

// A toolkit colour as a colour vector (red, green, blue, alpha in x, y, z, w, each nominally
// 0..1); a system colour is looked up in the current scheme.
Vector4f colorToVector(tk::Color color, float alpha);
// Each component is scaled to 0..255, rounded to nearest (ties to even) and clamped, so
// that out-of-range components give the nearest colour rather than wrapping around.
tk::Color vectorToColor(const Vector4f& color);

// The number of system colours that have a colour vector (indexes 0 .. 24).
inline constexpr int systemColorVectorCount = 25;
// The colour vector (alpha 1) of system colour `index` as the colour scheme had it at the last
// initSystemColorVectors(); (0, 0, 0, 1) before that, and for an index without a vector.
const Vector4f& systemColorVector(int index);
// Reads every system colour vector from the current colour scheme. Start-up calls it (through
// registerCoreClasses()); call it again to follow a change of the scheme.
void initSystemColorVectors();

class Color : public UpdatableObject {
public:
    explicit Color(tk::Persistent* owner = nullptr);
    Color(tk::Persistent* owner, const Vector4f& color, tk::NotifyEvent::Function onChange = {});

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Sets the colour without notifying; keeps it as the default when keepColorDefaults().
    void initialize(const Vector4f& color);

    float component(int index) const { return m_color[static_cast<std::size_t>(index)]; }
    // Stores and notifies only when the value differs (a NaN always differs).
    void setComponent(int index, float value);
    float red() const { return m_color.x; }
    float green() const { return m_color.y; }
    float blue() const { return m_color.z; }
    float alpha() const { return m_color.w; }
    void setRed(float value) { setComponent(0, value); }
    void setGreen(float value) { setComponent(1, value); }
    void setBlue(float value) { setComponent(2, value); }
    void setAlpha(float value) { setComponent(3, value); }

    const Vector4f& color() const { return m_color; }
    void setColor(const Vector4f& color);
    void setColor(float red, float green, float blue, float alpha);
    // Without notification.
    void setDirectColor(const Vector4f& color) { m_color = color; }
    // The stored default when there is one, else the current colour.
    Vector4f defaultColor() const { return m_default.value_or(m_color); }

    tk::Color asWinColor() const;
    // Alpha becomes 1.
    void setAsWinColor(tk::Color winColor);
    // Hue in degrees, saturation, value, alpha.
    Vector4f hsva() const;
    void setHsva(const Vector4f& hsva);
    // Red, green and blue uniformly random in [0, 1); alpha unchanged.
    void randomColor();

    const float* asAddress() const { return &m_color.x; }

    void assign(const tk::Persistent& source) override;
    // Tells an owner that hears changes, then reports as every updatable object does
    // (so such an owner hears twice). A colour without an owner reports nothing.
    void notifyChange(tk::Persistent* sender) override;
    void defineProperties(tk::Filer& filer) override;

private:
    Vector4f m_color;
    std::optional<Vector4f> m_default;
};

// Whether colours initialised from now on remember their value as a default and then store
// "Color" only when it differs. Off unless a host turns it on.
bool keepColorDefaults();
void setKeepColorDefaults(bool keep);

} // namespace engine
