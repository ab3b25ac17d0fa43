/*
 * Supplies the text names of the scene library's enumerations, one table per enumeration. Each
 * function builds its table on the first call and returns a reference to that same table from then
 * on, so callers may keep the reference. The tables give names without numbers, so a name's
 * position is its only link to a value. Inserting or moving a name therefore shifts the meaning of
 * those after it, and changing a spelling changes the text that code using the table sees.
 */
#include "engine/scene/SceneNames.h"

namespace engine {

const tk::EnumNames& proxyOptionNames()
{
    static const tk::EnumNames names { "pooEffects", "pooObjects", "pooTransformation" };
    return names;
}

const tk::EnumNames& objectsSortingNames()
{
    // Here the name for inheriting comes first, at position 0, and the one for no sorting second.
    // The culling table below starts the same way.
    static const tk::EnumNames names { "osInherited", "osNone", "osRenderFarthestFirst", "osRenderBlendedLast",
        "osRenderNearestFirst" };
    return names;
}

const tk::EnumNames& visibilityCullingNames()
{
    static const tk::EnumNames names { "vcInherited", "vcNone", "vcObjectBased", "vcHierarchical" };
    return names;
}

const tk::EnumNames& camInvarianceModeNames()
{
    static const tk::EnumNames names { "cimNone", "cimPosition", "cimOrientation" };
    return names;
}

const tk::EnumNames& cameraStyleNames()
{
    // The names follow no grouping: the second perspective variants stand at positions 4 and 5,
    // after the orthogonal and custom styles.
    static const tk::EnumNames names { "csPerspective", "csOrthogonal", "csOrtho2D", "csCustom", "csInfinitePerspective",
        "csPerspectiveKeepFOV" };
    return names;
}

const tk::EnumNames& cameraKeepFovModeNames()
{
    static const tk::EnumNames names { "ckmHorizontalFOV", "ckmVerticalFOV" };
    return names;
}

const tk::EnumNames& lightStyleNames()
{
    static const tk::EnumNames names { "lsSpot", "lsOmni", "lsParallel", "lsParallelSpot" };
    return names;
}

const tk::EnumNames& fogModeNames()
{
    static const tk::EnumNames names { "fmLinear", "fmExp", "fmExp2" };
    return names;
}

const tk::EnumNames& fogDistanceNames()
{
    static const tk::EnumNames names { "fdDefault", "fdEyeRadial", "fdEyePlane" };
    return names;
}

const tk::EnumNames& normalSmoothingNames()
{
    // Unlike in several other tables, the "none" name comes last here, at position 2, and flat is
    // at position 0.
    static const tk::EnumNames names { "nsFlat", "nsSmooth", "nsNone" };
    return names;
}

const tk::EnumNames& normalDirectionNames()
{
    static const tk::EnumNames names { "ndInside", "ndOutside" };
    return names;
}

const tk::EnumNames& conePartNames()
{
    static const tk::EnumNames names { "coSides", "coBottom" };
    return names;
}

const tk::EnumNames& cylinderPartNames()
{
    // Bottom comes before top here, while the alignment table that follows has top before bottom,
    // so positions cannot be carried from one to the other.
    static const tk::EnumNames names { "cySides", "cyBottom", "cyTop" };
    return names;
}

const tk::EnumNames& cylinderAlignmentNames()
{
    static const tk::EnumNames names { "caCenter", "caTop", "caBottom" };
    return names;
}

const tk::EnumNames& arrowLinePartNames()
{
    static const tk::EnumNames names { "alLine", "alTopArrow", "alBottomArrow" };
    return names;
}

const tk::EnumNames& arrowArcPartNames()
{
    static const tk::EnumNames names { "aaArc", "aaTopArrow", "aaBottomArrow" };
    return names;
}

const tk::EnumNames& arrowHeadStackingStyleNames()
{
    static const tk::EnumNames names { "ahssStacked", "ahssCentered", "ahssIncluded" };
    return names;
}

const tk::EnumNames& planeStyleNames()
{
    // The prefix "ps" is shared with the point styles further down. A name is only meaningful
    // together with its own table.
    static const tk::EnumNames names { "psSingleQuad", "psTileTexture" };
    return names;
}

const tk::EnumNames& bufferOptionNames()
{
    // Fourteen names, at positions 0 to 13. Several are negative, such as roNoSwapBuffers at
    // position 9: naming the option turns the step off.
    static const tk::EnumNames names { "roSoftwareMode", "roDoubleBuffer", "roStencilBuffer", "roRenderToWindow",
        "roTwoSideLighting", "roStereo", "roDestinationAlpha", "roNoColorBuffer", "roNoColorBufferClear",
        "roNoSwapBuffers", "roNoDepthBufferClear", "roDebugContext", "roForwardContext", "roOpenGL_ES2_Context" };
    return names;
}

const tk::EnumNames& colorDepthNames()
{
    // Positions are not bit counts: cd8bits is at 1 and cd24bits at 3.
    static const tk::EnumNames names { "cdDefault", "cd8bits", "cd16bits", "cd24bits", "cdFloat64bits",
        "cdFloat128bits" };
    return names;
}

const tk::EnumNames& depthPrecisionNames()
{
    static const tk::EnumNames names { "dpDefault", "dp16bits", "dp24bits", "dp32bits" };
    return names;
}

const tk::EnumNames& shadeModelNames()
{
    static const tk::EnumNames names { "smDefault", "smSmooth", "smFlat" };
    return names;
}

const tk::EnumNames& antiAliasingNames()
{
    // The position is not the sample count either: aa8x is at 7, aa16x at 8 and csa8x at 9. The
    // prefix "aa" also appears in the arrow arc parts, which are a separate table.
    static const tk::EnumNames names { "aaDefault", "aaNone", "aa2x", "aa2xHQ", "aa4x", "aa4xHQ", "aa6x", "aa8x",
        "aa16x", "csa8x", "csa8xHQ", "csa16x", "csa16xHQ" };
    return names;
}

const tk::EnumNames& vSyncModeNames()
{
    // Synchronizing is at position 0, so the order is the reverse of an off/on flag.
    static const tk::EnumNames names { "vsmSync", "vsmNoSync" };
    return names;
}

const tk::EnumNames& pointStyleNames()
{
    static const tk::EnumNames names { "psSquare", "psRound", "psSmooth", "psSmoothAdditive", "psSquareAdditive" };
    return names;
}

const tk::EnumNames& lineNodesAspectNames()
{
    static const tk::EnumNames names { "lnaInvisible", "lnaAxes", "lnaCube" };
    return names;
}

const tk::EnumNames& lineSplineModeNames()
{
    // The two line variants, lsmSegments and lsmLoop, come after the curves, at positions 4 and 5,
    // and not next to lsmLines at 0.
    static const tk::EnumNames names { "lsmLines", "lsmCubicSpline", "lsmBezierSpline", "lsmNURBSCurve", "lsmSegments",
        "lsmLoop" };
    return names;
}

const tk::EnumNames& linesOptionNames()
{
    static const tk::EnumNames names { "loUseNodeColorForLines", "loColorLogicXor" };
    return names;
}

const tk::EnumNames& cubePartNames()
{
    // The frustrum parts use the same six sides in the same order under the prefix "fp"; the two
    // tables are still independent.
    static const tk::EnumNames names { "cpTop", "cpBottom", "cpFront", "cpBack", "cpLeft", "cpRight" };
    return names;
}

const tk::EnumNames& annulusPartNames()
{
    // The inner sides come before the outer ones, and the bottom before the top, the opposite of
    // the cube's order.
    static const tk::EnumNames names { "anInnerSides", "anOuterSides", "anBottom", "anTop" };
    return names;
}

const tk::EnumNames& torusPartNames()
{
    static const tk::EnumNames names { "toSides", "toStartDisk", "toStopDisk" };
    return names;
}

const tk::EnumNames& frustrumPartNames()
{
    static const tk::EnumNames names { "fpTop", "fpBottom", "fpFront", "fpBack", "fpLeft", "fpRight" };
    return names;
}

const tk::EnumNames& polygonPartNames()
{
    static const tk::EnumNames names { "ppTop", "ppBottom" };
    return names;
}

const tk::EnumNames& capTypeNames()
{
    // No cap is at position 0.
    static const tk::EnumNames names { "ctNone", "ctCenter", "ctFlat" };
    return names;
}

} // namespace engine
