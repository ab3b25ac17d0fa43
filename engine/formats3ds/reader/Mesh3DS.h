#pragma once
// The record of one triangle mesh of a 3DS file, as the mesh extraction fills it. A record
// constructed empty is all zero; defaults() gives the values an extraction starts from.
//
// An extracted mesh is consistent: every face corner names a vertex, every material group's
// face index names a face, the texture vertices are none or one per vertex and the smoothing
// masks none or one per face.

#include "engine/formats3ds/reader/Records3DS.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The planar, cylindrical or spherical mapping icon of a mesh.
struct MapInfo3DS {
    std::uint16_t mapType { 0 };
    float tileX { 0 };
    float tileY { 0 };
    float cenX { 0 };
    float cenY { 0 };
    float cenZ { 0 };
    float scale { 0 };
    // Rows X, Y, Z and the translation.
    std::array<float, 12> matrix {};
    float pw { 0 };
    float ph { 0 };
    float ch { 0 };
};

// One material group: the faces (indices into the mesh's faces) drawn with the material.
struct ObjMat3DS {
    std::string nameStr;
    std::vector<std::uint16_t> faceIndex;
};

struct Mesh3DS {
    std::string nameStr;
    bool isHidden { false };
    bool isvisLofter { false };
    bool isMatte { false };
    bool isNoCast { false };
    bool isFast { false };
    bool isNorcvShad { false };
    bool isFrozen { false };
    // At most 65535 vertices and 65535 faces: the format counts them in 16 bits.
    std::vector<Point3DS> vertexArray;
    std::vector<std::uint16_t> vFlagArray;
    // Empty, or one per vertex.
    std::vector<TexVert3DS> textArray;
    bool useMapInfo { false };
    MapInfo3DS map;
    // Rows X, Y, Z and the translation of the mesh's local frame.
    std::array<float, 12> locMatrix {};
    std::vector<Face3DS> faceArray;
    // The smoothing-group masks: empty, or one per face.
    std::vector<std::uint32_t> smoothArray;
    bool useBoxMap { false };
    std::array<std::string, 6> boxMapStr;
    std::uint8_t meshColor { 0 };
    std::vector<ObjMat3DS> matArray;
    bool useProc { false };
    std::string procNameStr;
    std::vector<std::uint8_t> procData;

    // The mapping icon's tiling, scale, sizes and matrix diagonal (X and Y) 1, all else 0.
    static Mesh3DS defaults();
};

} // namespace engine
