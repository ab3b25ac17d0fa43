#pragma once
// The names the images, textures and materials library stores in form streams: the
// enumeration values of its published properties.

#include "toolkit/base/Properties.h"

namespace engine {

struct TexturesNames {
    tk::EnumNames comparisonFunction;
    tk::EnumNames blendFunction;
    tk::EnumNames blendingMode;
    tk::EnumNames faceCulling;
    tk::EnumNames polygonMode;
    tk::EnumNames materialOption;
    tk::EnumNames textureMode;
    tk::EnumNames textureWrap;
    tk::EnumNames separateTextureWrap;
    tk::EnumNames minFilter;
    tk::EnumNames magFilter;
    tk::EnumNames imageAlpha;
    tk::EnumNames textureFormat;
    // Every internal format, in the order of InternalFormat.
    tk::EnumNames internalFormat;
    tk::EnumNames compression;
    tk::EnumNames filteringQuality;
    tk::EnumNames textureCompareMode;
    tk::EnumNames depthTextureMode;
    tk::EnumNames mappingMode;
};

const TexturesNames& texturesNames();

} // namespace engine
