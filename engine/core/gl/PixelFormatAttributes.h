#pragma once
// The attribute lists with which a rendering context asks the driver for a pixel format
// ((key, value) pairs ending in one 0), how a context's wishes become such a list, and the
// fixed order in which a refused request is relaxed: depth, then colour, then multisampling
// level by level, then acceleration. Portable, so that the order can be tested without a
// driver; the Windows context feeds it the driver's chooser.

#include "engine/core/gl/Context.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

// Attribute keys and values of pixel-format choice, as the WGL extensions number them.
namespace wglattr {
inline constexpr int DrawToWindow = 0x2001;
inline constexpr int Acceleration = 0x2003;
inline constexpr int DoubleBuffer = 0x2011;
inline constexpr int Stereo = 0x2012;
inline constexpr int PixelType = 0x2013;
inline constexpr int ColorBits = 0x2014;
inline constexpr int AlphaBits = 0x201B;
inline constexpr int AccumBits = 0x201D;
inline constexpr int DepthBits = 0x2022;
inline constexpr int StencilBits = 0x2023;
inline constexpr int AuxBuffers = 0x2024;
inline constexpr int NoAcceleration = 0x2025;
inline constexpr int GenericAcceleration = 0x2026;
inline constexpr int FullAcceleration = 0x2027;
inline constexpr int TypeRgba = 0x202B;
inline constexpr int DrawToPbuffer = 0x202D;
inline constexpr int SampleBuffers = 0x2041;
inline constexpr int Samples = 0x2042;
inline constexpr int FloatComponentsNv = 0x20B0;
inline constexpr int ColorSamplesNv = 0x20B9;
inline constexpr int TypeRgbaFloatAti = 0x21A0;
} // namespace wglattr

// A list of (key, value) pairs followed by one 0, ready to hand to the driver.
class AttributeList {
public:
    AttributeList() : m_values { 0 } {}

    void clear() { m_values.assign(1, 0); }
    // Appends the pair, even when the key is already listed.
    void add(int key, int value);
    // Sets the value of the first pair with the key, or appends the pair.
    void change(int key, int value);
    // Removes the first pair with the key.
    void drop(int key);
    // The value of the first pair with the key.
    std::optional<int> value(int key) const;

    const int* data() const { return m_values.data(); }
    // Pairs and terminator.
    const std::vector<int>& values() const { return m_values; }

private:
    // Index of the key of the first pair with it, or -1.
    int find(int key) const;

    std::vector<int> m_values;
};

// What a context asks of a pixel format, and what the driver offers.
struct FormatRequest {
    int colorBits { 32 };
    int alphaBits { 0 };
    int depthBits { 0 };
    int stencilBits { 0 };
    int accumBits { 0 };
    int auxBuffers { 0 };
    AntiAliasing antiAliasing { AntiAliasing::Default };
    ContextAcceleration acceleration { ContextAcceleration::Unknown };
    // Colour buffers; more than one asks for auxiliary buffers to draw to.
    int bufferCount { 1 };
    bool multisampleSupported { false };
    bool atiFloatSupported { false };
};

// Samples per pixel of a multisampling level; 0 for Default.
int samplesOf(AntiAliasing level);
// Colour samples of a coverage level; 0 for the others.
int colorSamplesOf(AntiAliasing level);
bool isCoverageLevel(AntiAliasing level);
int accelerationAttribute(ContextAcceleration acceleration);

// Appends the request's pairs to the pairs already in the list.
void appendFormatAttributes(AttributeList& list, const FormatRequest& request);

// The driver's answer to one list: the matching formats, best first (empty when refused).
using FormatChooser = std::function<std::vector<int>(const AttributeList&)>;

struct FormatChoice {
    std::vector<int> formats;
    // The multisampling level of the list that was finally accepted.
    AntiAliasing antiAliasing { AntiAliasing::Default };
};

// Appends the request to the list and asks the chooser, relaxing the list step by step while
// the driver refuses it.
FormatChoice chooseFormats(AttributeList& list, const FormatRequest& request, const FormatChooser& choose);

} // namespace engine
