/*
 * Gives the item collection its library interface: adding textured items from files or graphics,
 * finding them by name, and saving and loading them. The collection is made in the constructor and
 * kept by the base class; everything here reaches it through materials(). The file methods only
 * open a stream and pass it on, and both ways of loading end in readFromStream(), told apart by
 * its flag.
 */
#include "engine/textures/MaterialLibrary.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/objects/OwnerWatch.h"
#include "engine/core/system/Logger.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Graphic.h"

namespace engine {

// The base keeps the collection under its abstract type. It has to be a LibMaterials, because
// materials() casts it back without a check.
MaterialLibrary::MaterialLibrary(tk::Component* owner)
    : AbstractMaterialLibrary(owner, std::make_unique<LibMaterials>(this))
{
}

MaterialLibrary::~MaterialLibrary()
{
    if (lastAppliedMaterial())
        globalLogger().logError("Unbalanced material application");
    // The items go while the library is whole: they detach their users and may ask for it.
    materials().clear();
}

const tk::ClassInfo& MaterialLibrary::staticClassInfo()
{
    using L = MaterialLibrary;
    static const tk::ClassInfo info("TGLMaterialLibrary", &AbstractMaterialLibrary::staticClassInfo(),
        {
            tk::objectProperty<L>("Materials", [](const L& library) { return &library.materials(); })
                .stored([](const L& library) { return library.materials().count() > 0; }),
            tk::eventProperty<L>("OnTextureNeeded", &L::onTextureNeeded),
            tk::property<L>("TexturePaths", &L::texturePaths,
                            [](L& library, std::string value) { library.setTexturePaths(value); })
                .defaultValue(std::string {}),
        },
        ownedFactoryOf<L>());
    return info;
}

LibMaterials& MaterialLibrary::materials() const
{
    return static_cast<LibMaterials&>(abstractMaterials());
}

// Copies into the existing collection, so references from materials() stay valid.
void MaterialLibrary::setMaterials(const LibMaterials& value)
{
    materials().assign(value);
}

void MaterialLibrary::destroyHandles()
{
    materials().destroyHandles();
}

namespace {

// An item named `name` (made unique) whose texture is enabled, mip-mapped and modulating.
LibMaterial& addTexturedItem(LibMaterials& materials, const std::string& name)
{
    LibMaterial& item = *materials.add();
    // The name can be changed to keep it unique, so callers should read it from the returned item.
    item.setName(name);
    Texture& texture = item.texture();
    texture.setMinFilter(MinFilter::LinearMipmapLinear);
    texture.setMagFilter(MagFilter::Linear);
    texture.setTextureMode(TextureMode::Modulate);
    // A material passes over a disabled texture when it prepares or unapplies it.
    texture.setDisabled(false);
    return item;
}

} // namespace

LibMaterial* MaterialLibrary::addTextureMaterial(const std::string& name, const std::string& fileName, bool persistent)
{
    LibMaterial& item = addTexturedItem(materials(), name);
    Texture& texture = item.texture();
    if (persistent) {
        // The image class is chosen before image() is called, so that the picture is loaded into
        // an image of that class.
        texture.setImageClassName(PersistentImage::staticClassInfo().name());
        if (!fileName.empty()) {
            // The watch must exist before the load, since a handler run by it can delete the
            // library and the item with it. After that, neither may be touched. With an empty file
            // name nothing is loaded and the item is returned with its image unfilled.
            const OwnerWatch added(&item);
            texture.image().loadFromFile(fileName);
            if (added.gone())
                return nullptr;
        }
    } else {
        // The cast on the next line is valid only because this class has just been set.
        texture.setImageClassName(PicFileImage::staticClassInfo().name());
        static_cast<PicFileImage&>(texture.image()).setPictureFileName(fileName);
    }
    return &item;
}

LibMaterial* MaterialLibrary::addTextureMaterial(const std::string& name, const tk::Graphic& graphic)
{
    LibMaterial& item = addTexturedItem(materials(), name);
    item.texture().image().assign(graphic);
    return &item;
}

LibMaterial* MaterialLibrary::libMaterialByName(std::string_view name) const
{
    return materials().getLibMaterialByName(name);
}

// An empty name means no texture is wanted and gives null, while an unknown name is an error. The
// texture is made if the item has none yet.
Texture* MaterialLibrary::textureByName(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    if (LibMaterial* item = libMaterialByName(name))
        return &item->texture();
    throw TextureError("Error: Material \"" + std::string(name) + "\" not found in current Material Library!");
}

// The library is tested first, so a null one throws even for an empty name.
Texture* textureByName(const MaterialLibrary* library, std::string_view name)
{
    if (!library)
        throw TextureError("Error: Material Library not defined!");
    return library->textureByName(name);
}

// Null gives an empty name without searching the items.
std::string MaterialLibrary::getNameOfTexture(const Texture* texture) const
{
    return texture ? materials().getNameOfTexture(texture) : std::string {};
}

std::string MaterialLibrary::getNameOfLibMaterial(const LibMaterial* item) const
{
    return item ? materials().getNameOfLibMaterial(item) : std::string {};
}

void MaterialLibrary::saveToFile(const std::string& fileName)
{
    // The result is used without a null test, relying on openRequiredFileStream() to report a
    // failed open by an exception. The stream is released on return, also when saving throws.
    std::unique_ptr<tk::Stream> stream = openRequiredFileStream(fileName, FileOpenMode::Create);
    saveToStream(*stream);
}

void MaterialLibrary::loadFromFile(const std::string& fileName)
{
    std::unique_ptr<tk::Stream> stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyNone);
    loadFromStream(*stream);
}

void MaterialLibrary::addMaterialsFromFile(const std::string& fileName)
{
    std::unique_ptr<tk::Stream> stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyNone);
    addMaterialsFromStream(*stream);
}

void MaterialLibrary::loadFromStream(tk::Stream& stream)
{
    // False replaces the present items; addMaterialsFromStream() passes true to keep them and
    // merge the stored ones in by name.
    readFromStream(stream, false);
}

void MaterialLibrary::addMaterialsFromStream(tk::Stream& stream)
{
    readFromStream(stream, true);
}

} // namespace engine
