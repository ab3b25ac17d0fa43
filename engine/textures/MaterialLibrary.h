#pragma once
// A component that holds named textured materials. Materials link to its items by name,
// meshes apply them by name, texture files are searched in its folders, and the whole library
// is saved to and read from a binary stream.

#include "engine/textures/AbstractMaterialLibrary.h"
#include "engine/textures/LibMaterials.h"

#include "toolkit/base/Event.h"
#include "toolkit/base/Exception.h"

#include <string>
#include <string_view>

namespace tk {
class Graphic;
class Stream;
}

namespace engine {

class LibMaterial;
class Texture;

// A texture or library item that cannot be found.
class TextureError : public tk::Exception {
    using tk::Exception::Exception;
};

class MaterialLibrary : public AbstractMaterialLibrary {
public:
    explicit MaterialLibrary(tk::Component* owner = nullptr);
    // A material still applied is logged as an error; the destructor never throws.
    ~MaterialLibrary() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    LibMaterials& materials() const;
    void setMaterials(const LibMaterials& value);

    // Asked first for every texture file name of the items; may replace the name.
    tk::Event<MaterialLibrary&, std::string&> onTextureNeeded;

    void destroyHandles();

    // The binary library stream (versions 0 to 4 read, 4 written). Damaged or hostile data
    // throws an exception naming the stream; materials read before the fault stay.
    void saveToStream(tk::Stream& stream);
    // Replaces all materials.
    void loadFromStream(tk::Stream& stream);
    void saveToFile(const std::string& fileName);
    void loadFromFile(const std::string& fileName);
    // Adds the stream's materials; an item whose name is already there takes the stored
    // values.
    void addMaterialsFromStream(tk::Stream& stream);
    void addMaterialsFromFile(const std::string& fileName);

    // A new item named `name` (made unique) with an enabled, mip-mapped, modulating texture:
    // with `persistent` the picture is read from the file now and kept with the item,
    // otherwise the item keeps the file name and reads it when needed. Null when reading it
    // ran an OnTextureNeeded handler that deleted this library.
    LibMaterial* addTextureMaterial(const std::string& name, const std::string& fileName, bool persistent = true);
    // The same, the picture taken from a graphic.
    LibMaterial* addTextureMaterial(const std::string& name, const tk::Graphic& graphic);

    LibMaterial* libMaterialByName(std::string_view name) const;
    // Null for an empty name; a name not found throws TextureError.
    Texture* textureByName(std::string_view name) const;
    std::string getNameOfTexture(const Texture* texture) const;
    std::string getNameOfLibMaterial(const LibMaterial* item) const;

private:
    void readFromStream(tk::Stream& stream, bool adding);
};

// textureByName() of a library that may be null: a null library throws TextureError.
Texture* textureByName(const MaterialLibrary* library, std::string_view name);

} // namespace engine
