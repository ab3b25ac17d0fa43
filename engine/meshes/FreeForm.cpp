#include "engine/meshes/FreeForm.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

FreeForm::FreeForm(tk::Component* owner)
    : BaseMesh(owner)
{
    setUseMeshMaterials(true);
}

const tk::ClassInfo& FreeForm::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFreeForm", &BaseMesh::staticClassInfo(), {}, ownedFactoryOf<FreeForm>());
    return info;
}

} // namespace engine
