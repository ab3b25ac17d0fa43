#pragma once
// The records of the lights and cameras of a 3DS file, as their extractions fill them. A
// record constructed empty is all zero; the defaults give the values an extraction starts
// from.

#include "engine/formats3ds/reader/Records3DS.h"
#include "engine/formats3ds/reader/SceneSettings3DS.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ConeStyle3DS { Circular, Rectangular };

struct LiteAttenuate3DS {
    bool isOn { false };
    float inner { 0 };
    float outer { 0 };
};

struct SpotShadow3DS {
    bool cast { false };
    ShadowStyle3DS aType { ShadowStyle3DS::UseShadowMap };
    bool local { false };
    float bias { 0 };
    float filter { 0 };
    std::uint16_t mapSize { 0 };
    float rayBias { 0 };
};

struct SpotCone3DS {
    ConeStyle3DS aType { ConeStyle3DS::Circular };
    bool show { false };
    bool overshoot { false };
};

struct SpotProjector3DS {
    bool use { false };
    std::string bitmapStr;
};

// Angles in degrees, as stored.
struct SpotLight3DS {
    Point3DS target;
    float hotspot { 0 };
    float fallOff { 0 };
    float roll { 0 };
    float aspect { 0 };
    SpotShadow3DS shadows;
    SpotCone3DS cone;
    SpotProjector3DS projector;
};

struct Light3DS {
    std::string nameStr;
    Point3DS pos;
    Color3DS color;
    float multiplier { 0 };
    bool dlOff { false };
    LiteAttenuate3DS attenuation;
    // The names of the objects the light does not light.
    std::vector<std::string> exclude;
    // None for an omni light.
    std::optional<SpotLight3DS> spot;

    // Grey 0.708852, multiplier 1, attenuation from 10 to 100.
    static Light3DS omniDefaults();
    // The omni defaults with a spot aimed at (1, 1, 1): hot spot 44, fall-off 45, aspect 1,
    // shadow-map shadows of bias 1, filter 3, map size 512 and ray bias 1, a circular cone.
    static Light3DS spotDefaults();
};

struct Camera3DS {
    std::string nameStr;
    Point3DS position;
    Point3DS target;
    // The bank angle, as stored.
    float roll { 0 };
    // Degrees.
    float fov { 0 };
    bool showCone { false };
    CamRanges3DS ranges;

    // Target (1, 1, 1), field of view 45, range 10 to 1000.
    static Camera3DS defaults();
};

} // namespace engine
