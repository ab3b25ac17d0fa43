/*
 * Serves the key framer's motions through four lazy lists, one for each kind of node, and keeps
 * the ambient motion in a pointer of its own. Settings are not kept, so segmentFrameCount works
 * from a fresh read each time.
 */
#include "engine/formats3ds/reader/KeyFramer3DS.h"

#include "engine/formats3ds/reader/ChunkLists3DS.h"
#include "engine/formats3ds/reader/Error3DS.h"
#include "engine/formats3ds/reader/File3DS.h"
#include "engine/formats3ds/reader/MotionExtraction3DS.h"

#include <cstdint>
#include <functional>

namespace engine {

namespace {

// The number of nodes of the tag, counted for a list of motions.
std::function<int()> nodeCounter(File3DS& owner, ChunkTag tag)
{
    // The tag is captured by value because the parameter is gone once this function returns, while
    // the list calls the counter later.
    return [&owner, tag] { return countNodesOfTag(owner, tag); };
}

} // namespace

KeyFramer3DS::KeyFramer3DS(File3DS& owner)
    : m_owner(owner)
    , m_meshMotions(nodeCounter(owner, ChunkTag::ObjectNodeTag),
          [&owner](int index) { return extractMeshMotionByIndex(owner, index); })
    , m_omniMotions(nodeCounter(owner, ChunkTag::LightNodeTag),
          [&owner](int index) { return extractOmniLightMotionByIndex(owner, index); })
    , m_spotMotions(nodeCounter(owner, ChunkTag::SpotlightNodeTag),
          [&owner](int index) { return extractSpotLightMotionByIndex(owner, index); })
    , m_cameraMotions(nodeCounter(owner, ChunkTag::CameraNodeTag),
          [&owner](int index) { return extractCameraMotionByIndex(owner, index); })
{
}

KeyFramer3DS::~KeyFramer3DS() = default;

void KeyFramer3DS::clearLists()
{
    m_meshMotions.clear();
    m_omniMotions.clear();
    m_spotMotions.clear();
    m_cameraMotions.clear();
    m_ambientMotion.reset();
}

KFAmbient3DS& KeyFramer3DS::ambientLightMotion()
{
    // If the extraction throws, the pointer stays null and the next call tries again.
    if (!m_ambientMotion)
        m_ambientMotion = std::make_unique<KFAmbient3DS>(extractAmbientMotion(m_owner));
    return *m_ambientMotion;
}

KFSets3DS KeyFramer3DS::settings()
{
    return extractKeyFramerSettings(m_owner);
}

int KeyFramer3DS::segmentFrameCount()
{
    const KFSegment3DS segment = settings().seg;
    // Both ends count, so 0 to 30 gives 31 frames. The 64-bit sum keeps ends that lie far apart
    // from overflowing.
    const std::int64_t frames = std::int64_t { segment.segEnd } - segment.segBegin + 1;
    // Checked before the narrowing to int: 0 to 99999 is just accepted, 0 to 100000 raises.
    if (frames > MaxSegmentFrames)
        m_owner.raiseError(messages3ds::InvalidChunkStructure);
    return frames > 0 ? static_cast<int>(frames) : 0;
}

} // namespace engine
