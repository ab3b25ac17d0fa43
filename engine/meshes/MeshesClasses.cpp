#include "engine/meshes/MeshesClasses.h"

#include "engine/core/objects/CoreClasses.h"
#include "engine/meshes/Actor.h"
#include "engine/meshes/AnimationController.h"
#include "engine/meshes/FaceGroup.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/IndexTexCoordFaceGroup.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/MorphableMeshObject.h"
#include "engine/meshes/ObjFaceGroup.h"
#include "engine/meshes/ObjVectorFile.h"
#include "engine/meshes/S3dmVectorFile.h"
#include "engine/meshes/Skeleton.h"
#include "engine/meshes/SkeletonMeshObject.h"
#include "engine/meshes/StlVectorFile.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/meshes/VertexListMesh.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "engine/meshes/VrmlVectorFile.h"
#include "engine/scene/SceneClasses.h"
#include "engine/textures/TexturesClasses.h"
#include "toolkit/base/ClassRegistry.h"

namespace engine {

namespace {

struct FormatRow {
    const char* extension;
    const char* description;
    // Null: the format's reader lives elsewhere and fills its entry when it registers.
    const VectorFileClass* fileClass;
};

} // namespace

void registerMeshesClasses()
{
    static const bool registered = [] {
        registerCoreClasses();
        registerTexturesClasses();
        registerSceneClasses();
        tk::registerClasses({
            &FreeForm::staticClassInfo(),
            &Actor::staticClassInfo(),
            &AnimationController::staticClassInfo(),
            &Skeleton::staticClassInfo(),
            &SkeletonFrame::staticClassInfo(),
            &SkeletonBone::staticClassInfo(),
            &SkeletonMeshObject::staticClassInfo(),
            &MeshObject::staticClassInfo(),
            &SkeletonFrameList::staticClassInfo(),
            &MeshMorphTarget::staticClassInfo(),
            &MorphableMeshObject::staticClassInfo(),
            &FaceGroup::staticClassInfo(),
            &VertexIndexFaceGroup::staticClassInfo(),
            &VertexNormalTexIndexFaceGroup::staticClassInfo(),
            &IndexTexCoordFaceGroup::staticClassInfo(),
            &SkeletonCollider::staticClassInfo(),
            &SkeletonColliderList::staticClassInfo(),
            &ObjFaceGroup::staticClassInfo(),
            &VertexListMesh::staticClassInfo(),
        });
        // The order sets the file dialogs' filters and the extension index.
        const FormatRow formats[] = {
            { "s3dm", "Scene3D Mesh", &vectorFileClassOf<S3dmVectorFile>() },
            { "stl", "Stereolithography files", &vectorFileClassOf<StlVectorFile>() },
            { "wrl", "VRML files", &vectorFileClassOf<VrmlVectorFile>() },
            { "3ds", "3D Studio files", nullptr },
            { "prj", "3D Studio project files", nullptr },
            { "obj", "WaveFront model file", &vectorFileClassOf<ObjVectorFile>() },
            { "objf", "Stripe model file", &vectorFileClassOf<ObjVectorFile>() },
        };
        for (const FormatRow& row : formats)
            addMeshFileFormat(row.extension, row.description, row.fileClass);
        return true;
    }();
    (void)registered;
}

} // namespace engine
