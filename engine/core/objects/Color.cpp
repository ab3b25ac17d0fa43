/*
 * Keeps a colour as four floats and converts it to and from toolkit colours and hue, saturation
 * and value. The notifying setters store the new value first and then call notifyChange(), which
 * does nothing for a colour without an owner. The table of system colour vectors and the flag that
 * makes initialize() record a default are shared by the whole program; defineProperties() later
 * compares that default with the current value.
 */
#include "engine/core/objects/Color.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/VectorProperty.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace engine {

const tk::ClassInfo& Color::staticClassInfo()
{
    static const tk::ClassInfo info("TGLColor", &UpdatableObject::staticClassInfo(),
        {
            unstoredProperty<Color>("Red", &Color::red, &Color::setRed),
            unstoredProperty<Color>("Green", &Color::green, &Color::setGreen),
            unstoredProperty<Color>("Blue", &Color::blue, &Color::setBlue),
            unstoredProperty<Color>("Alpha", &Color::alpha, &Color::setAlpha),
        },
        ownedFactoryOf<Color>());
    return info;
}

Vector4f colorToVector(tk::Color color, float alpha)
{
    const tk::Color rgb = tk::colorToRgb(color);
    // Scaled in long double and narrowed to float once at the end, so 255 gives 1 and 128 gives
    // about 0.502.
    constexpr long double scale = 1.0L / 255;
    return { float(tk::redOf(rgb) * scale), float(tk::greenOf(rgb) * scale), float(tk::blueOf(rgb) * scale), alpha };
}

namespace {

std::array<Vector4f, systemColorVectorCount> makeBlackVectors()
{
    std::array<Vector4f, systemColorVectorCount> vectors;
    vectors.fill(opaqueBlack);
    return vectors;
}

std::array<Vector4f, systemColorVectorCount>& systemColorVectors()
{
    // A function-local static, so the table already holds opaque black for a caller that runs
    // before start-up has filled it, even during static initialisation.
    static std::array<Vector4f, systemColorVectorCount> vectors = makeBlackVectors();
    return vectors;
}

} // namespace

// Returns a reference into the shared table, so a caller that holds on to it sees the new colour
// after the next initSystemColorVectors().
const Vector4f& systemColorVector(int index)
{
    if (index < 0 || index >= systemColorVectorCount)
        return opaqueBlack;
    return systemColorVectors()[static_cast<std::size_t>(index)];
}

void initSystemColorVectors()
{
    auto& vectors = systemColorVectors();
    for (int index = 0; index < systemColorVectorCount; ++index)
        vectors[static_cast<std::size_t>(index)] = colorToVector(tk::colors::SystemFlag | index, 1);
}

tk::Color vectorToColor(const Vector4f& color)
{
    const auto channel = [](float value) {
        const float scaled = std::nearbyint(value * 255.0f);
        // A NaN passes through std::clamp unchanged and converting it to an integer is undefined,
        // so it becomes 0 first. For example 0.5 scales to 127.5 and gives 128, and 1.2 scales to
        // 306 and gives 255.
        return static_cast<std::uint8_t>(std::clamp(std::isnan(scaled) ? 0.0f : scaled, 0.0f, 255.0f));
    };
    return tk::rgb(channel(color.x), channel(color.y), channel(color.z));
}

namespace {

bool& keepColorDefaultsFlag()
{
    static bool keep = false;
    return keep;
}

} // namespace

bool keepColorDefaults()
{
    return keepColorDefaultsFlag();
}

void setKeepColorDefaults(bool keep)
{
    keepColorDefaultsFlag() = keep;
}

Color::Color(tk::Persistent* owner)
    : UpdatableObject(owner)
{
    initialize(opaqueBlack);
}

Color::Color(tk::Persistent* owner, const Vector4f& color, tk::NotifyEvent::Function onChange)
    : UpdatableObject(owner)
{
    initialize(color);
    onNotifyChange = std::move(onChange);
}

void Color::initialize(const Vector4f& color)
{
    m_color = color;
    if (keepColorDefaults())
        m_default = color;
}

void Color::setComponent(int index, float value)
{
    float& current = m_color[static_cast<std::size_t>(index)];
    if (current == value)
        return;
    current = value;
    notifyChange(this);
}

// Notifies even when the colour is the same, unlike setComponent().
void Color::setColor(const Vector4f& color)
{
    m_color = color;
    notifyChange(this);
}

void Color::setColor(float red, float green, float blue, float alpha)
{
    setColor(Vector4f { red, green, blue, alpha });
}

tk::Color Color::asWinColor() const
{
    return vectorToColor(m_color);
}

void Color::setAsWinColor(tk::Color winColor)
{
    setColor(colorToVector(winColor, 1));
}

Vector4f Color::hsva() const
{
    const float max = std::max({ m_color.x, m_color.y, m_color.z });
    const float min = std::min({ m_color.x, m_color.y, m_color.z });
    const float delta = max - min;
    float hue = 0;
    float saturation = 0;
    // Greys and black have no hue, so hue and saturation stay 0; the test also prevents a division
    // by zero below.
    if (max != 0 && delta != 0) {
        saturation = delta / max;
        if (m_color.x == max)
            hue = (m_color.y - m_color.z) * 60 / delta;
        else if (m_color.y == max)
            hue = (m_color.z - m_color.x) * 60 / delta + 120;
        else
            hue = (m_color.x - m_color.y) * 60 / delta + 240;
        // Only the red branch can go negative: (1, 0, 0.5) has delta 1 and gives -30, which
        // becomes 330.
        if (hue < 0)
            hue += 360;
    }
    return { hue, saturation, max, m_color.w };
}

void Color::setHsva(const Vector4f& hsva)
{
    const float saturation = hsva.y;
    const float value = hsva.z;
    if (saturation == 0) {
        m_color.x = m_color.y = m_color.z = value;
    } else {
        // Any hue names a colour: bring it into [0, 360) first.
        double hue = std::fmod(static_cast<double>(hsva.x), 360.0);
        if (hue < 0)
            hue += 360;
        const double sector = hue / 60;
        // Adding 360 to a tiny negative hue can round to exactly 360, which is sector 6; the
        // remainder turns that into 0 and keeps the table index in range.
        const auto index = static_cast<int>(sector) % 6;
        const auto f = static_cast<float>(sector - std::floor(sector));
        const float p = value * (1 - saturation);
        const float q = value * (1 - saturation * f);
        const float t = value * (1 - saturation * (1 - f));
        // One row for each sector of 60 degrees. Hue 330 with saturation and value 1 gives index 5
        // and f 0.5, so p is 0, q is 0.5 and the last row yields (1, 0, 0.5).
        const Vector3f rgbs[] = { { value, t, p }, { q, value, p }, { p, value, t }, { p, q, value }, { t, p, value },
            { value, p, q } };
        const Vector3f& rgb = rgbs[index];
        m_color.x = rgb.x;
        m_color.y = rgb.y;
        m_color.z = rgb.z;
    }
    m_color.w = hsva.w;
    notifyChange(this);
}

void Color::randomColor()
{
    static std::mt19937 generator { std::random_device {}() };
    // 24 random bits: every float of the form k / 2^24, so never 1.
    const auto unit = [] { return static_cast<float>(generator() >> 8) * 0x1.0p-24f; };
    // Each setter notifies on its own, so one call can report up to three times.
    setRed(unit());
    setGreen(unit());
    setBlue(unit());
}

void Color::assign(const tk::Persistent& source)
{
    if (const auto* color = dynamic_cast<const Color*>(&source)) {
        m_color = color->m_color;
        notifyChange(this);
        return;
    }
    UpdatableObject::assign(source);
}

void Color::notifyChange(tk::Persistent* sender)
{
    if (!owner())
        return;
    if (auto* listener = dynamic_cast<Notifiable*>(owner()))
        listener->notifyChange(this);
    UpdatableObject::notifyChange(sender);
}

void Color::defineProperties(tk::Filer& filer)
{
    UpdatableObject::defineProperties(filer);
    // Without a recorded default the value is written every time. Reading stores straight into
    // m_color and does not notify.
    filer.defineBinaryProperty(
        "Color", [this](tk::Stream& stream) { m_color = readVectorProperty(stream, "Color"); },
        [this](tk::Stream& stream) { writeVectorProperty(stream, m_color); }, !m_default || *m_default != m_color);
}

} // namespace engine
