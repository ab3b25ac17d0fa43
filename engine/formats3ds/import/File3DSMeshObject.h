#pragma once
// A triangle mesh (or a grouping node without geometry) of a loaded 3DS file: it draws its
// geometry carried by its transform at the current frame, unless its vertices were baked.

#include "engine/formats3ds/import/File3DSDummyObject.h"

namespace engine {

class File3DSMeshObject : public File3DSDummyObject {
public:
    using File3DSDummyObject::File3DSDummyObject;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Scale, rotation and position tracks (in that order), the parent named by the motion, the
    // pivot taken off the reference transform; then the frame loaded objects are set to.
    void loadAnimation(const KFMesh3DS& motion);

    void buildList(RenderContextInfo& rci) override;
};

} // namespace engine
