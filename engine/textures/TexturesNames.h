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
};

const TexturesNames& texturesNames();

} // namespace engine
