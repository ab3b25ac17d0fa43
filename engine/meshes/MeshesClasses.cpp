/*
 * Lists the mesh file formats with their extensions and classes, and registers the mesh library's
 * classes with the toolkit. registerMeshesClasses() does its work once: the core, texture and
 * scene registrations, then this library's own classes, then the classes of the formats found in
 * meshFormatRegistry(). engineMeshFormats() builds a new list at each call and keeps no state of
 * its own.
 */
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

VectorFileFormatsList engineMeshFormats()
{
    // The order sets the file dialogs' filters and the extension index.
    VectorFileFormatsList formats;
    formats.add("s3dm", "Scene3D Mesh", 0, &vectorFileClassOf<S3dmVectorFile>());
    formats.add("stl", "Stereolithography files", 0, &vectorFileClassOf<StlVectorFile>());
    formats.add("wrl", "VRML files", 0, &vectorFileClassOf<VrmlVectorFile>());
    // These two entries pass a null class and the name engine_formats3ds instead, so code that
    // walks the list has to allow for an entry without a class.
    formats.add("3ds", "3D Studio files", 0, nullptr, "engine_formats3ds");
    formats.add("prj", "3D Studio project files", 0, nullptr, "engine_formats3ds");
    // Both extensions lead to the same class, so a walk over the list meets the class info of
    // ObjVectorFile twice.
    formats.add("obj", "WaveFront model file", 0, &vectorFileClassOf<ObjVectorFile>());
    formats.add("objf", "Stripe model file", 0, &vectorFileClassOf<ObjVectorFile>());
    return formats;
}

void registerMeshesClasses()
{
    // The initializer runs on the first call only, and a concurrent caller waits until it has
    // finished. Should a registration throw, the static stays uninitialised and the next call
    // starts again from the top.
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
        // The formats' classes, for creation by name.
        const VectorFileFormatsList& formats = meshFormatRegistry();
        // An entry with a null class is passed over, as it has no class info to register.
        for (int i = 0; i < formats.count(); ++i)
            if (const VectorFileClass* fileClass = formats.format(i).fileClass)
                tk::registerClass(*fileClass->info);
        return true;
    }();
    (void)registered;
}

} // namespace engine
