#pragma once
// The records that the data of 3DS chunks decodes into, one type per stored layout: the type
// of a chunk's record says how its bytes are laid out (see ChunkLayout.h for which tag has
// which). Texts are UTF-8, decoded once from the file's single-byte code page.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct Point3DS {
    float x { 0 };
    float y { 0 };
    float z { 0 };
};

// A colour of three singles, each 0 to 1.
struct Color3DS {
    float r { 0 };
    float g { 0 };
    float b { 0 };
};

struct ByteColor3DS {
    std::uint8_t red { 0 };
    std::uint8_t green { 0 };
    std::uint8_t blue { 0 };
};

struct Face3DS {
    std::uint16_t v1 { 0 };
    std::uint16_t v2 { 0 };
    std::uint16_t v3 { 0 };
    std::uint16_t flag { 0 };
};

struct TexVert3DS {
    float u { 0 };
    float v { 0 };
};

struct TrackHeader3DS {
    std::uint16_t flags { 0 };
    std::uint32_t nu1 { 0 };
    std::uint32_t nu2 { 0 };
    std::uint32_t keyCount { 0 };
};

// The spline parameters a key stores are those whose bit (0 tension to 4 ease from) is set in
// rFlags; the others are 0.
struct KeyHeader3DS {
    std::int32_t time { 0 };
    std::uint16_t rFlags { 0 };
    float tension { 0 };
    float continuity { 0 };
    float bias { 0 };
    float easeTo { 0 };
    float easeFrom { 0 };
};

struct RotKey3DS {
    float angle { 0 };
    float x { 0 };
    float y { 0 };
    float z { 0 };
};

struct Fog3DS {
    float nearPlaneDist { 0 };
    float nearPlaneDensity { 0 };
    float farPlaneDist { 0 };
    float farPlaneDensity { 0 };
};

struct DistanceCue3DS {
    float nearPlaneDist { 0 };
    float nearPlaneDimming { 0 };
    float farPlaneDist { 0 };
    float farPlaneDimming { 0 };
};

struct LayerFog3DS {
    float zMin { 0 };
    float zMax { 0 };
    float density { 0 };
    std::uint32_t type { 0 };
};

// VIEW_TOP to VIEW_BACK; the file stores the width before the target.
struct ViewStandard3DS {
    Point3DS viewTargetCoord;
    float viewWidth { 0 };
};

struct ViewUser3DS {
    Point3DS viewTargetCoord;
    float viewWidth { 0 };
    float xyViewAngle { 0 };
    float yzViewAngle { 0 };
    float bankAngle { 0 };
};

struct PointArray3DS {
    std::vector<Point3DS> points;
};

struct PointFlagArray3DS {
    std::vector<std::uint16_t> flags;
};

struct FaceArray3DS {
    std::vector<Face3DS> faces;
};

struct MshMatGroup3DS {
    std::string materialName;
    std::vector<std::uint16_t> faces;
};

struct TexVerts3DS {
    std::vector<TexVert3DS> coords;
};

struct SmoothGroup3DS {
    std::vector<std::uint32_t> groups;
};

// Rows X, Y, Z and the translation.
struct MeshMatrix3DS {
    std::array<float, 12> elements {};
};

struct MeshTextureInfo3DS {
    std::uint16_t mapType { 0 };
    float xTiling { 0 };
    float yTiling { 0 };
    Point3DS iconPos;
    float iconScaling { 0 };
    std::array<float, 12> xMatrix {};
    float iconWidth { 0 };
    float iconHeight { 0 };
    float cylIconHeight { 0 };
};

// A chunk's content kept as it is stored.
struct RawData3DS {
    std::vector<std::uint8_t> bytes;
};

struct MshBoxmap3DS {
    std::array<std::string, 6> materials;
};

struct DlSpotlight3DS {
    Point3DS spotLightTarg;
    float hotspotAngle { 0 };
    float falloffAngle { 0 };
};

struct DlLocalShadow3DS {
    float localShadowBias { 0 };
    float localShadowFilter { 0 };
    std::int16_t localShadowMapSize { 0 };
};

struct NCamera3DS {
    Point3DS cameraPos;
    Point3DS targetPos;
    float cameraBank { 0 };
    float cameraFocalLength { 0 };
};

struct CamRanges3DS {
    float nearPlane { 0 };
    float farPlane { 0 };
};

struct ViewportLayout3DS {
    std::int16_t form { 0 };
    // The index of the active viewport among the layout's viewport data chunks.
    std::int16_t top { 0 };
    std::int16_t ready { 0 };
    std::int16_t wState { 0 };
    std::int16_t swapWS { 0 };
    std::int16_t swapPort { 0 };
    std::int16_t swapCur { 0 };
};

struct ViewportData3DS {
    std::int16_t flags { 0 };
    std::int16_t axisLockout { 0 };
    std::int16_t winXPos { 0 };
    std::int16_t winYPos { 0 };
    std::int16_t winWidth { 0 };
    std::int16_t winHeight { 0 };
    std::int16_t view { 0 };
    float zoomFactor { 0 };
    Point3DS center;
    float horizAng { 0 };
    float vertAng { 0 };
    std::string camName;
};

struct ViewportSize3DS {
    std::uint16_t xPos { 0 };
    std::uint16_t yPos { 0 };
    std::uint16_t width { 0 };
    std::uint16_t height { 0 };
};

struct MatAcubic3DS {
    std::uint8_t shadeLevel { 0 };
    std::uint8_t antialias { 0 };
    std::int16_t flags { 0 };
    std::uint32_t mapSize { 0 };
    std::uint32_t frameInterval { 0 };
};

struct KFSeg3DS {
    std::int32_t first { 0 };
    std::int32_t last { 0 };
};

struct KFHdr3DS {
    std::int16_t revision { 0 };
    std::string fileName;
    std::int32_t animLength { 0 };
};

struct NodeHdr3DS {
    std::string objName;
    std::uint16_t flags1 { 0 };
    std::uint16_t flags2 { 0 };
    // The node id of the parent node, -1 for none.
    std::int16_t parentIndex { 0 };
};

struct BoundBox3DS {
    Point3DS min;
    Point3DS max;
};

// The value of a hide track's keys: they carry none.
struct NoValue3DS { };

// A key-framer track: its header, then a key header and a value per key, in file order.
template <class Value>
struct KeyTrack3DS {
    TrackHeader3DS header;
    std::vector<KeyHeader3DS> keys;
    std::vector<Value> values;
};

using PositionTrack3DS = KeyTrack3DS<Point3DS>; // POS_TRACK_TAG, SCL_TRACK_TAG
using RotationTrack3DS = KeyTrack3DS<RotKey3DS>;
using AngleTrack3DS = KeyTrack3DS<float>; // FOV, ROLL, HOT and FALL tracks
using ColorTrack3DS = KeyTrack3DS<Color3DS>;
using MorphTrack3DS = KeyTrack3DS<std::string>;
using HideTrack3DS = KeyTrack3DS<NoValue3DS>;

// The decoded data of one chunk. The integer, single and text alternatives serve every tag
// that stores one such value alone.
using ChunkData = std::variant<std::int32_t, std::int16_t, std::uint16_t, std::uint8_t, float, std::string,
    Color3DS, ByteColor3DS, Point3DS, Fog3DS, DistanceCue3DS, LayerFog3DS, ViewStandard3DS, ViewUser3DS,
    PointArray3DS, PointFlagArray3DS, FaceArray3DS, MshMatGroup3DS, TexVerts3DS, SmoothGroup3DS, MeshMatrix3DS,
    MeshTextureInfo3DS, RawData3DS, MshBoxmap3DS, DlSpotlight3DS, DlLocalShadow3DS, NCamera3DS, CamRanges3DS,
    ViewportLayout3DS, ViewportData3DS, ViewportSize3DS, MatAcubic3DS, KFSeg3DS, KFHdr3DS, NodeHdr3DS,
    BoundBox3DS, PositionTrack3DS, RotationTrack3DS, AngleTrack3DS, ColorTrack3DS, MorphTrack3DS, HideTrack3DS>;

} // namespace engine
