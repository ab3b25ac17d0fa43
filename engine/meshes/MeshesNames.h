#pragma once
// The stored words of the mesh library: the spellings of its enumerations in component
// streams.

#include "toolkit/base/Properties.h"

namespace engine {

const tk::EnumNames& actorAnimationModeNames();
const tk::EnumNames& actorAnimationReferenceNames();
const tk::EnumNames& actorFrameInterpolationNames();
const tk::EnumNames& actorOptionNames();
const tk::EnumNames& meshAutoCenteringNames();
const tk::EnumNames& meshNormalsOrientationNames();
const tk::EnumNames& vertexListMeshModeNames();
const tk::EnumNames& vertexModeNames();

} // namespace engine
