/*
 * Builds the starting records for lights and cameras; what is not set here keeps the zero, false
 * or empty value of its type.
 */
#include "engine/formats3ds/reader/Light3DS.h"

namespace engine {

Light3DS Light3DS::omniDefaults()
{
    constexpr float Grey = 0.708852f;
    Light3DS light;
    light.color = { Grey, Grey, Grey };
    light.multiplier = 1;
    light.attenuation.inner = 10;
    light.attenuation.outer = 100;
    return light;
}

Light3DS Light3DS::spotDefaults()
{
    Light3DS light = omniDefaults();
    // Filling the optional is what marks the light as a spot; it begins with a zeroed record, so
    // roll stays 0 and shadow casting stays off.
    SpotLight3DS& spot = light.spot.emplace();
    spot.target = { 1, 1, 1 };
    spot.hotspot = 44;
    spot.fallOff = 45;
    spot.aspect = 1;
    spot.shadows.aType = ShadowStyle3DS::UseShadowMap;
    spot.shadows.bias = 1;
    spot.shadows.filter = 3;
    spot.shadows.mapSize = 512;
    spot.shadows.rayBias = 1;
    spot.cone.aType = ConeStyle3DS::Circular;
    return light;
}

Camera3DS Camera3DS::defaults()
{
    Camera3DS camera;
    camera.target = { 1, 1, 1 };
    camera.fov = 45;
    camera.ranges = { 10, 1000 };
    return camera;
}

} // namespace engine
