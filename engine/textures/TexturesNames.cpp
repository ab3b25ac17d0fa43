#include "engine/textures/TexturesNames.h"

namespace engine {

const TexturesNames& texturesNames()
{
    static const TexturesNames names {
        .comparisonFunction { "cfNever", "cfAlways", "cfLess", "cfLEqual", "cfEqual", "cfGreater", "cfNotEqual",
                              "cfGEqual" },
        .blendFunction { "bfZero", "bfOne", "bfSrcColor", "bfOneMinusSrcColor", "bfDstColor", "bfOneMinusDstColor",
                         "bfSrcAlpha", "bfOneMinusSrcAlpha", "bfDstAlpha", "bfOneMinusDstAlpha", "bfConstantColor",
                         "bfOneMinusConstantColor", "bfConstantAlpha", "bfOneMinusConstantAlpha",
                         "bfSrcAlphaSat" },
        .blendingMode { "bmOpaque", "bmTransparency", "bmAdditive", "bmAlphaTest50", "bmAlphaTest100", "bmModulate",
                        "bmCustom" },
        .faceCulling { "fcBufferDefault", "fcCull", "fcNoCull" },
        .polygonMode { "pmFill", "pmLines", "pmPoints" },
        .materialOption { "moIgnoreFog", "moNoLighting" },
    };
    return names;
}

} // namespace engine
