/*
 * Supplies the text names of the texture library's enumeration values, one list per enumeration,
 * as a single constant table. The table is built inside its accessor and handed out by reference,
 * so callers share one object and nothing is copied. These words are what form streams store, so
 * respelling one changes what is written and what existing streams can be matched against.
 */
#include "engine/textures/TexturesNames.h"

namespace engine {

// The reference stays valid until the program's static objects are destroyed, so a caller may keep
// it.
const TexturesNames& texturesNames()
{
    // Built on the first call, which the language makes safe when several threads arrive together,
    // and also usable from the initializers of other static objects. Designated initializers have
    // to follow the order of the fields in the struct, so moving a field there means moving its
    // list here.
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
        .textureMode { "tmDecal", "tmModulate", "tmBlend", "tmReplace", "tmAdd" },
        .textureWrap { "twBoth", "twNone", "twVertical", "twHorizontal", "twSeparate" },
        .separateTextureWrap { "twRepeat", "twClampToEdge", "twClampToBorder", "twMirrorRepeat",
                               "twMirrorClampToEdge", "twMirrorClampToBorder" },
        .minFilter { "miNearest", "miLinear", "miNearestMipmapNearest", "miLinearMipmapNearest",
                     "miNearestMipmapLinear", "miLinearMipmapLinear" },
        .magFilter { "maNearest", "maLinear" },
        .imageAlpha { "tiaDefault", "tiaAlphaFromIntensity", "tiaSuperBlackTransparent", "tiaLuminance",
                      "tiaLuminanceSqrt", "tiaOpaque", "tiaTopLeftPointColorTransparent", "tiaInverseLuminance",
                      "tiaInverseLuminanceSqrt", "tiaBottomRightPointColorTransparent" },
        .textureFormat { "tfDefault", "tfRGB", "tfRGBA", "tfRGB16", "tfRGBA16", "tfAlpha", "tfLuminance",
                         "tfLuminanceAlpha", "tfIntensity", "tfNormalMap", "tfRGBAFloat16", "tfRGBAFloat32",
                         "tfExtended" },
        .compression { "tcDefault", "tcNone", "tcStandard", "tcHighQuality", "tcHighSpeed" },
        .filteringQuality { "tfIsotropic", "tfAnisotropic" },
        .textureCompareMode { "tcmNone", "tcmCompareRtoTexture" },
        .depthTextureMode { "dtmLuminance", "dtmIntensity", "dtmAlpha" },
        .mappingMode { "tmmUser", "tmmObjectLinear", "tmmEyeLinear", "tmmSphere", "tmmCubeMapReflection",
                       "tmmCubeMapNormal", "tmmCubeMapLight0", "tmmCubeMapCamera" },
    };
    return names;
}

} // namespace engine
