/*
 * Builds the key and value pairs that describe a wanted pixel format and searches for formats with
 * ever weaker requests. The list always ends in a single 0, which the editing methods preserve.
 * chooseFormats first asks for everything, then lowers depth and colour, then anti-aliasing, and
 * finally gives up the acceleration demand, stopping at the first request that yields formats.
 */
#include "engine/core/gl/PixelFormatAttributes.h"

namespace engine {

void AttributeList::add(int key, int value)
{
    // The key overwrites the old terminator and a new one follows the value, so {0} becomes {key,
    // value, 0}. The list must therefore already hold its terminator.
    m_values.back() = key;
    m_values.push_back(value);
    m_values.push_back(0);
}

int AttributeList::find(int key) const
{
    // Stepping by pairs keeps a value from being mistaken for a key, and the bound stops before
    // the terminator.
    for (std::size_t i = 0; i + 1 < m_values.size(); i += 2) {
        if (m_values[i] == key)
            return static_cast<int>(i);
    }
    return -1;
}

void AttributeList::change(int key, int value)
{
    const int at = find(key);
    if (at < 0)
        add(key, value);
    else
        m_values[static_cast<std::size_t>(at) + 1] = value;
}

void AttributeList::drop(int key)
{
    const int at = find(key);
    // Key and value go together, or every later pair would be shifted by one.
    if (at >= 0)
        m_values.erase(m_values.begin() + at, m_values.begin() + at + 2);
}

std::optional<int> AttributeList::value(int key) const
{
    const int at = find(key);
    if (at < 0)
        return std::nullopt;
    return m_values[static_cast<std::size_t>(at) + 1];
}

int samplesOf(AntiAliasing level)
{
    switch (level) {
    case AntiAliasing::Default: return 0;
    case AntiAliasing::None: return 1;
    case AntiAliasing::X2:
    case AntiAliasing::X2HQ: return 2;
    case AntiAliasing::X4:
    case AntiAliasing::X4HQ: return 4;
    case AntiAliasing::X6: return 6;
    case AntiAliasing::X8:
    case AntiAliasing::Csa8x:
    case AntiAliasing::Csa8xHQ: return 8;
    case AntiAliasing::X16:
    case AntiAliasing::Csa16x:
    case AntiAliasing::Csa16xHQ: return 16;
    }
    return 0;
}

int colorSamplesOf(AntiAliasing level)
{
    switch (level) {
    case AntiAliasing::Csa8x:
    case AntiAliasing::Csa16x: return 4;
    case AntiAliasing::Csa8xHQ:
    case AntiAliasing::Csa16xHQ: return 8;
    default: return 0;
    }
}

bool isCoverageLevel(AntiAliasing level)
{
    // Relies on the coverage levels standing last in the enumeration.
    return level >= AntiAliasing::Csa8x;
}

int accelerationAttribute(ContextAcceleration acceleration)
{
    switch (acceleration) {
    case ContextAcceleration::Hardware: return wglattr::FullAcceleration;
    case ContextAcceleration::Software: return wglattr::NoAcceleration;
    case ContextAcceleration::Unknown: break;
    }
    return wglattr::GenericAcceleration;
}

void appendFormatAttributes(AttributeList& list, const FormatRequest& request)
{
    list.add(wglattr::Acceleration, accelerationAttribute(request.acceleration));
    if (request.colorBits == 64 || request.colorBits == 128) {
        if (request.atiFloatSupported) {
            list.add(wglattr::PixelType, wglattr::TypeRgbaFloatAti);
        } else {
            list.add(wglattr::PixelType, wglattr::TypeRgba);
            list.add(wglattr::FloatComponentsNv, 1);
        }
    }
    // The main colour buffer counts as one, so a request for 4 buffers asks for 3 auxiliary ones.
    if (request.bufferCount > 1)
        list.add(wglattr::AuxBuffers, request.bufferCount - 1);
    list.add(wglattr::ColorBits, request.colorBits);
    if (request.alphaBits > 0)
        list.add(wglattr::AlphaBits, request.alphaBits);
    list.add(wglattr::DepthBits, request.depthBits);
    if (request.stencilBits > 0)
        list.add(wglattr::StencilBits, request.stencilBits);
    if (request.accumBits > 0)
        list.add(wglattr::AccumBits, request.accumBits);
    if (request.auxBuffers > 0)
        list.add(wglattr::AuxBuffers, request.auxBuffers);
    // Default leaves the choice to the driver by adding nothing, whereas None explicitly asks for
    // zero sample buffers.
    if (request.antiAliasing != AntiAliasing::Default && request.multisampleSupported) {
        if (request.antiAliasing == AntiAliasing::None) {
            list.add(wglattr::SampleBuffers, 0);
        } else {
            list.add(wglattr::SampleBuffers, 1);
            list.add(wglattr::Samples, samplesOf(request.antiAliasing));
            if (isCoverageLevel(request.antiAliasing))
                list.add(wglattr::ColorSamplesNv, colorSamplesOf(request.antiAliasing));
        }
    }
}

FormatChoice chooseFormats(AttributeList& list, const FormatRequest& request, const FormatChooser& choose)
{
    appendFormatAttributes(list, request);
    FormatChoice choice { choose(list), request.antiAliasing };
    // Does nothing once formats are found, so retries can be listed in sequence. Each change stays
    // in the list for the attempts after it.
    const auto retry = [&](int key, int value) {
        if (!choice.formats.empty())
            return;
        list.change(key, value);
        choice.formats = choose(list);
    };
    // With 32 depth bits and 32 colour bits this tries depth 24, then depth 16, then colour 16
    // with depth still at 16.
    const auto lowerDepthAndColor = [&] {
        if (request.depthBits >= 32)
            retry(wglattr::DepthBits, 24);
        if (request.depthBits > 23)
            retry(wglattr::DepthBits, 16);
        if (request.colorBits > 23)
            retry(wglattr::ColorBits, 16);
    };

    lowerDepthAndColor();

    AntiAliasing level = request.antiAliasing;
    if (choice.formats.empty() && level != AntiAliasing::Default) {
        // Undoes the lowering above, so that each weaker anti-aliasing level is tried at the
        // requested depth.
        list.change(wglattr::DepthBits, request.depthBits);
        if (isCoverageLevel(level) && request.multisampleSupported) {
            list.drop(wglattr::ColorSamplesNv);
            // Coverage sampling gives way to plain multisampling with the same sample count:
            // Csa16x, for instance, continues as X16 with 16 samples.
            level = level <= AntiAliasing::Csa8xHQ ? AntiAliasing::X8 : AntiAliasing::X16;
            list.change(wglattr::Samples, samplesOf(level));
        }
        choice.formats = choose(list);
        // Down one level at a time; below the lowest multisampled level, none at all.
        while (choice.formats.empty() && request.multisampleSupported && level >= AntiAliasing::X2) {
            // Steps through the numeric order of the enumeration, so its levels must stay sorted
            // by strength.
            level = static_cast<AntiAliasing>(static_cast<int>(level) - 1);
            if (level >= AntiAliasing::X2) {
                list.change(wglattr::Samples, samplesOf(level));
            } else {
                list.drop(wglattr::SampleBuffers);
                list.drop(wglattr::Samples);
            }
            choice.formats = choose(list);
        }
        // Tells the caller the level actually reached, which may be lower than the one requested.
        choice.antiAliasing = level;
    }

    // Has an effect only if every level failed; it then lowers depth and colour with anti-aliasing
    // at its weakest.
    lowerDepthAndColor();

    if (choice.formats.empty()) {
        list.change(wglattr::ColorBits, request.colorBits);
        list.change(wglattr::DepthBits, request.depthBits);
        // The last attempt returns to the requested colour and depth but accepts any acceleration.
        // The formats may still be empty afterwards, so callers have to check.
        list.drop(wglattr::Acceleration);
        choice.formats = choose(list);
    }
    return choice;
}

} // namespace engine
