/*
 * Holds the words by which the mesh library's enumerations are spelled in component streams. Each
 * function builds its table on the first call and returns a reference to that same table from then
 * on. Changing a word here means that streams holding the old spelling no longer match it.
 */
#include "engine/meshes/MeshesNames.h"

namespace engine {

const tk::EnumNames& actorAnimationModeNames()
{
    // The words carry no explicit values, so only their position tells them apart: "aamLoop" is at
    // index 2, and a word inserted before it would move it to 3.
    static const tk::EnumNames names { "aamNone", "aamPlayOnce", "aamLoop", "aamBounceForward", "aamBounceBackward",
        "aamLoopBackward", "aamExternal" };
    return names;
}

const tk::EnumNames& actorAnimationReferenceNames()
{
    static const tk::EnumNames names { "aarMorph", "aarSkeleton", "aarNone" };
    return names;
}

const tk::EnumNames& actorFrameInterpolationNames()
{
    static const tk::EnumNames names { "afpNone", "afpLinear" };
    return names;
}

const tk::EnumNames& actorOptionNames()
{
    static const tk::EnumNames names { "aoSkeletonNormalizeNormals" };
    return names;
}

const tk::EnumNames& meshAutoCenteringNames()
{
    static const tk::EnumNames names { "macCenterX", "macCenterY", "macCenterZ", "macUseBarycenter",
        "macRestorePosition" };
    return names;
}

const tk::EnumNames& meshNormalsOrientationNames()
{
    static const tk::EnumNames names { "mnoDefault", "mnoInvert" };
    return names;
}

const tk::EnumNames& vertexListMeshModeNames()
{
    static const tk::EnumNames names { "mmTriangleStrip", "mmTriangleFan", "mmTriangles", "mmQuadStrip", "mmQuads",
        "mmPolygon" };
    return names;
}

const tk::EnumNames& vertexModeNames()
{
    static const tk::EnumNames names { "vmV", "vmVN", "vmVNC", "vmVNCT", "vmVNT", "vmVT" };
    return names;
}

} // namespace engine
