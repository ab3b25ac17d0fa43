/*
 * Hands out tables of enumeration names by constant reference, for a class's property table to
 * pass to tk::enumProperty. SceneViewer does this for its VSync property with vSyncModeNames. Only
 * declarations stand here, so a class that publishes an enumeration depends on the accessor and
 * not on how its table is built.
 */
#pragma once
// The stored words of the scene library: the spellings of its enumerations in component
// streams.

#include "toolkit/base/Properties.h"

namespace engine {

const tk::EnumNames& proxyOptionNames();
const tk::EnumNames& objectsSortingNames();
const tk::EnumNames& visibilityCullingNames();
const tk::EnumNames& camInvarianceModeNames();
const tk::EnumNames& cameraStyleNames();
const tk::EnumNames& cameraKeepFovModeNames();
const tk::EnumNames& lightStyleNames();
const tk::EnumNames& fogModeNames();
const tk::EnumNames& fogDistanceNames();
const tk::EnumNames& normalSmoothingNames();
const tk::EnumNames& normalDirectionNames();
const tk::EnumNames& conePartNames();
const tk::EnumNames& cylinderPartNames();
const tk::EnumNames& cylinderAlignmentNames();
const tk::EnumNames& arrowLinePartNames();
const tk::EnumNames& arrowArcPartNames();
const tk::EnumNames& arrowHeadStackingStyleNames();
const tk::EnumNames& planeStyleNames();
const tk::EnumNames& bufferOptionNames();
const tk::EnumNames& colorDepthNames();
const tk::EnumNames& depthPrecisionNames();
const tk::EnumNames& shadeModelNames();
const tk::EnumNames& antiAliasingNames();
// SceneViewer registers this table with the default VSyncMode::NoSync cast to int, which is 1, so
// the names must follow the enumerators' order: Sync, then NoSync.
const tk::EnumNames& vSyncModeNames();
const tk::EnumNames& pointStyleNames();
const tk::EnumNames& lineNodesAspectNames();
const tk::EnumNames& lineSplineModeNames();
const tk::EnumNames& linesOptionNames();
const tk::EnumNames& cubePartNames();
const tk::EnumNames& annulusPartNames();
const tk::EnumNames& torusPartNames();
const tk::EnumNames& frustrumPartNames();
const tk::EnumNames& polygonPartNames();
const tk::EnumNames& capTypeNames();

} // namespace engine
