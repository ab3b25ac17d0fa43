#pragma once
// The key framer of a 3DS database: its settings and the motions of its nodes, extracted on
// first access and kept by the File3DS that owns it until it loads again or ends. Records
// handed out are the key framer's own.

#include "engine/formats3ds/reader/LazyRecordList3DS.h"
#include "engine/formats3ds/reader/Motion3DS.h"

#include <memory>

namespace engine {

class File3DS;

class KeyFramer3DS {
public:
    // The most frames a segment may span for segmentFrameCount.
    static constexpr int MaxSegmentFrames = 100000;

    explicit KeyFramer3DS(File3DS& owner);
    ~KeyFramer3DS();

    void clearLists();
    int meshMotionCount() { return m_meshMotions.count(); }
    int omniLightMotionCount() { return m_omniMotions.count(); }
    int spotLightMotionCount() { return m_spotMotions.count(); }
    int cameraMotionCount() { return m_cameraMotions.count(); }
    // Null when there is none of the kind; an index outside the count raises the list index
    // error.
    KFMesh3DS* meshMotion(int index) { return m_meshMotions.at(index); }
    KFOmni3DS* omniLightMotion(int index) { return m_omniMotions.at(index); }
    KFSpot3DS* spotLightMotion(int index) { return m_spotMotions.at(index); }
    KFCamera3DS* cameraMotion(int index) { return m_cameraMotions.at(index); }
    // Extracted on first access; an empty record without ambient node.
    KFAmbient3DS& ambientLightMotion();
    // Read anew on every call (see extractKeyFramerSettings).
    KFSets3DS settings();
    // The frames from the segment's first to its last (0 when the last comes first): one
    // morph target each for an imported mesh. More than MaxSegmentFrames raise Error3DS
    // (invalid chunk structure) naming the file.
    int segmentFrameCount();

private:
    File3DS& m_owner;
    LazyRecordList3DS<KFMesh3DS> m_meshMotions;
    LazyRecordList3DS<KFOmni3DS> m_omniMotions;
    LazyRecordList3DS<KFSpot3DS> m_spotMotions;
    LazyRecordList3DS<KFCamera3DS> m_cameraMotions;
    std::unique_ptr<KFAmbient3DS> m_ambientMotion;
};

} // namespace engine
