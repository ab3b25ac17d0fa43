/*
 * Builds the starting values for materials and their maps, setting only the fields whose default
 * is not zero, false or empty.
 */
#include "engine/formats3ds/reader/Material3DS.h"

namespace engine {

Bitmap3DS Bitmap3DS::defaults()
{
    Bitmap3DS bitmap;
    bitmap.uScale = 1;
    bitmap.vScale = 1;
    bitmap.tint2 = { 1, 1, 1 };
    bitmap.redTint = { 1, 0, 0 };
    bitmap.greenTint = { 0, 1, 0 };
    bitmap.blueTint = { 0, 0, 1 };
    return bitmap;
}

Material3DS Material3DS::defaults()
{
    Material3DS material;
    material.wireSize = 1;
    material.shading = ShadeType3DS::Phong;
    // These seven share one type and can be looped over; the reflection set has a type of its own
    // and is filled separately below.
    for (MapSet3DS* maps : { &material.texture, &material.texture2, &material.opacity, &material.bump,
             &material.specMap, &material.shinMap, &material.illumMap }) {
        maps->map = Bitmap3DS::defaults();
        maps->mask = Bitmap3DS::defaults();
    }
    material.reflect.map = Bitmap3DS::defaults();
    material.reflect.mask = Bitmap3DS::defaults();
    material.reflect.autoMap.size = 100;
    material.reflect.autoMap.nthFrame = 1;
    return material;
}

} // namespace engine
