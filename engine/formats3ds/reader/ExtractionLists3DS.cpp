/*
 * Binds each lazy list to a counter and an extractor that work on the owning reader, so the list's
 * own logic decides when the chunk tree is searched.
 */
#include "engine/formats3ds/reader/ExtractionLists3DS.h"

#include "engine/formats3ds/reader/ChunkLists3DS.h"
#include "engine/formats3ds/reader/MaterialExtraction3DS.h"
#include "engine/formats3ds/reader/ObjectExtraction3DS.h"
#include "toolkit/base/StringUtils.h"

namespace engine {

// The functions keep a reference to the owner and are not called here, so the owner may still be
// under construction, but it must outlive the list.
MaterialList3DS::MaterialList3DS(File3DS& owner)
    : m_materials([&owner] { return materialEntryCount(owner); },
          [&owner](int index) { return extractMaterialByIndex(owner, index); })
{
}

Material3DS* MaterialList3DS::materialByName(std::string_view name)
{
    // Each step extracts its material if that has not happened yet: a match at index 2 leaves
    // three records extracted.
    for (int i = 0; i < count(); ++i) {
        Material3DS* candidate = material(i);
        if (tk::ansiSameText(candidate->nameStr, name))
            return candidate;
    }
    return nullptr;
}

ObjectList3DS::ObjectList3DS(File3DS& owner)
    : m_meshes([&owner] { return countMeshObjects(owner); }, [&owner](int index) { return extractMeshByIndex(owner, index); })
    , m_omniLights([&owner] { return countOmniLights(owner); },
          [&owner](int index) { return extractOmniLightByIndex(owner, index); })
    , m_spotLights([&owner] { return countSpotLights(owner); },
          [&owner](int index) { return extractSpotLightByIndex(owner, index); })
    , m_cameras([&owner] { return countCameras(owner); }, [&owner](int index) { return extractCameraByIndex(owner, index); })
{
}

void ObjectList3DS::clearLists()
{
    m_meshes.clear();
    m_omniLights.clear();
    m_spotLights.clear();
    m_cameras.clear();
}

} // namespace engine
