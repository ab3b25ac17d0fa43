#pragma once
// The records of the key framer of a 3DS file: its settings and one motion per animated node,
// as the key-framer extraction fills them. A record constructed empty is all zero: no keys.

#include "engine/formats3ds/reader/Records3DS.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One track of keys: the track's flags, and a key header and a value per key, in file order.
template <class Value>
struct MotionTrack3DS {
    std::uint16_t flags { 0 };
    std::vector<KeyHeader3DS> keys;
    // One per key; none for a track whose keys carry no value (the hide track).
    std::vector<Value> values;

    int count() const { return static_cast<int>(keys.size()); }
};

struct KFKeyInfo3DS {
    int length { 0 };
    int curFrame { 0 };
};

struct KFSegment3DS {
    bool use { false };
    int segBegin { 0 };
    int segEnd { 0 };
};

struct KFSets3DS {
    KFKeyInfo3DS anim;
    KFSegment3DS seg;
};

struct KFCamera3DS {
    std::string nameStr;
    std::string parentStr;
    std::uint16_t flags1 { 0 };
    std::uint16_t flags2 { 0 };
    MotionTrack3DS<Point3DS> pos;
    MotionTrack3DS<float> fov;
    MotionTrack3DS<float> roll;
    // The target node's parent, position track and flags; empty without target node.
    std::string tParentStr;
    MotionTrack3DS<Point3DS> tPos;
    std::uint16_t tFlags1 { 0 };
    std::uint16_t tFlags2 { 0 };
};

struct KFAmbient3DS {
    std::uint16_t flags1 { 0 };
    std::uint16_t flags2 { 0 };
    MotionTrack3DS<Color3DS> color;
};

struct KFMesh3DS {
    // The node's name, with "." and the instance name when it has one.
    std::string nameStr;
    std::string parentStr;
    std::uint16_t flags1 { 0 };
    std::uint16_t flags2 { 0 };
    Point3DS pivot;
    std::string instanceStr;
    Point3DS boundMin;
    Point3DS boundMax;
    MotionTrack3DS<Point3DS> pos;
    // Angles in radians about the key's axis.
    MotionTrack3DS<RotKey3DS> rot;
    MotionTrack3DS<Point3DS> scale;
    // The morph targets' names.
    MotionTrack3DS<std::string> morph;
    MotionTrack3DS<NoValue3DS> hide;
    // The morph smoothing angle.
    float msAngle { 0 };
};

struct KFOmni3DS {
    std::string name;
    std::string parent;
    std::uint16_t flags1 { 0 };
    std::uint16_t flags2 { 0 };
    MotionTrack3DS<Point3DS> pos;
    MotionTrack3DS<Color3DS> color;
};

struct KFSpot3DS {
    std::string name;
    std::string parent;
    std::uint16_t flags1 { 0 };
    std::uint16_t flags2 { 0 };
    MotionTrack3DS<Point3DS> pos;
    MotionTrack3DS<Color3DS> color;
    MotionTrack3DS<float> hot;
    MotionTrack3DS<float> fall;
    MotionTrack3DS<float> roll;
    // The target node's parent, position track and flags.
    std::string tParent;
    MotionTrack3DS<Point3DS> tPos;
    std::uint16_t tFlags1 { 0 };
    std::uint16_t tFlags2 { 0 };
};

} // namespace engine
