/*
 * Makes the texture classes known to the rest of the program in one call: to the class registry
 * for creation by name, to the image-source and picture-extension registries, and to the material
 * through its factories. It has to run before materials are loaded or need their textures.
 */
#include "engine/textures/TexturesClasses.h"

#include "engine/core/objects/CoreClasses.h"
#include "engine/textures/BlankImage.h"
#include "engine/textures/CubeMapImage.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Shader.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureEx.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/graphics/Bitmap.h"

namespace engine {

void registerTexturesClasses()
{
    // The initializer of a local static runs once, even with several threads, so repeated calls
    // cost nothing. If it throws, the next call runs it again from the start.
    static const bool registered = [] {
        registerCoreClasses();
        tk::registerClasses({
            &FaceProperties::staticClassInfo(),
            &DepthProperties::staticClassInfo(),
            &BlendingParameters::staticClassInfo(),
            &Material::staticClassInfo(),
            &BlankImage::staticClassInfo(),
            &PersistentImage::staticClassInfo(),
            &PicFileImage::staticClassInfo(),
            &CubeMapImage::staticClassInfo(),
            &Texture::staticClassInfo(),
            &TextureEx::staticClassInfo(),
            &TextureExItem::staticClassInfo(),
            &LibMaterial::staticClassInfo(),
            &LibMaterials::staticClassInfo(),
            &MaterialLibrary::staticClassInfo(),
            &Shader::staticClassInfo(),
        });
        registerTextureImageClass(textureImageClassOf<BlankImage>());
        registerTextureImageClass(textureImageClassOf<PersistentImage>());
        registerTextureImageClass(textureImageClassOf<PicFileImage>());
        registerTextureImageClass(textureImageClassOf<CubeMapImage>());
        // Bitmap files are therefore matched here before pictureClassForExtension is asked.
        registerPictureExtension(".bmp", tk::Bitmap::staticClassInfo());
        // Starts from the current factories and replaces two of them, so any other member keeps
        // its value.
        MaterialTextureFactories factories = materialTextureFactories();
        factories.texture = [](Material& owner) { return std::make_unique<Texture>(&owner); };
        factories.collection = [](Material& owner) { return std::make_unique<TextureEx>(&owner); };
        setMaterialTextureFactories(std::move(factories));
        return true;
    }();
    (void)registered;
}

} // namespace engine
