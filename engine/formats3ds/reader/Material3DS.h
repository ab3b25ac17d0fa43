#pragma once
// The record of one 3DS material and of its maps, as the material extraction fills them. A
// record constructed empty is all zero; defaults() gives the values an extraction starts
// from.

#include "engine/formats3ds/reader/Records3DS.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ShadeType3DS { Wire, Flat, Gouraud, Phong, Metal };
enum class TileType3DS { Tile, Decal, Both };
enum class FilterType3DS { Pyramidal, SummedArea };
enum class TintType3DS { RGB, Alpha, RGBLumaTint, AlphaTint, RGBTint };

// One map or mask of a material.
struct Bitmap3DS {
    std::string nameStr;
    float percent { 0 };
    TileType3DS tiling { TileType3DS::Tile };
    bool ignoreAlpha { false };
    FilterType3DS filter { FilterType3DS::Pyramidal };
    float blur { 0 };
    bool mirror { false };
    bool negative { false };
    float uScale { 0 };
    float vScale { 0 };
    float uOffset { 0 };
    float vOffset { 0 };
    float rotation { 0 };
    TintType3DS source { TintType3DS::RGB };
    Color3DS tint1;
    Color3DS tint2;
    Color3DS redTint;
    Color3DS greenTint;
    Color3DS blueTint;
    // A procedural texture's data block.
    std::vector<std::uint8_t> data;

    // Scales 1, the second tint white and the channel tints pure red, green and blue.
    static Bitmap3DS defaults();
};

struct MapSet3DS {
    Bitmap3DS map;
    Bitmap3DS mask;
};

struct ACubic3DS {
    bool firstFrame { false };
    bool flat { false };
    int size { 0 };
    int nthFrame { 0 };
};

struct RMapSet3DS {
    Bitmap3DS map;
    bool useAuto { false };
    ACubic3DS autoMap;
    Bitmap3DS mask;
};

struct Material3DS {
    std::string nameStr;
    Color3DS ambient;
    Color3DS diffuse;
    Color3DS specular;
    float shininess { 0 };
    float shinStrength { 0 };
    float blur { 0 };
    float transparency { 0 };
    float transFallOff { 0 };
    float selfIllumPct { 0 };
    float wireSize { 0 };
    ShadeType3DS shading { ShadeType3DS::Wire };
    bool useBlur { false };
    bool useFall { false };
    bool twoSided { false };
    bool selfIllum { false };
    bool additive { false };
    bool useWire { false };
    bool useWireAbs { false };
    bool faceMap { false };
    bool soften { false };
    MapSet3DS texture;
    MapSet3DS texture2;
    MapSet3DS opacity;
    MapSet3DS bump;
    MapSet3DS specMap;
    MapSet3DS shinMap;
    MapSet3DS illumMap;
    RMapSet3DS reflect;

    // Wire size 1, Phong shading, an automatic reflection cube map of size 100 taken every
    // frame, and every map and mask with the defaults of Bitmap3DS.
    static Material3DS defaults();
};

} // namespace engine
