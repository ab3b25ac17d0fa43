#pragma once
// What a material needs of its textures and of material libraries, as small abstract classes:
// the texture, the texture collection and the library classes implement them, so that the
// material depends on none of them.

#include "toolkit/base/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material;
struct RenderContextInfo;

// The texture a material owns.
class MaterialTexture : public tk::Persistent {
public:
    virtual bool enabled() const = 0;
    // Obtains the GL name and uploads the image; binds and enables only when enabled.
    virtual void apply(RenderContextInfo& rci) = 0;
    virtual void unApply(RenderContextInfo& rci) = 0;
    // Makes the GL name and the image exist before a display list is compiled.
    virtual void prepareBuildList() = 0;
    virtual void destroyHandles() = 0;
};

// The collection of further textures a material owns, one per texture unit at most in use.
// The collection is a persistent list of its own kind, so it is reached as a persistent object
// through persistent() for streaming and assignment.
class MaterialTextureCollection {
public:
    virtual ~MaterialTextureCollection() = default;

    virtual tk::Persistent& persistent() = 0;
    virtual int count() const = 0;
    virtual bool isTextureEnabled(int unit) const = 0;
    virtual void apply(RenderContextInfo& rci) = 0;
    // Undoes only the items that apply() applied.
    virtual void unApply(RenderContextInfo& rci) = 0;
    // After streaming.
    virtual void loaded() = 0;
};

// How a material makes its owned texture and collection; set once by the library that
// provides them. Without a factory a material has neither.
struct MaterialTextureFactories {
    std::function<std::unique_ptr<MaterialTexture>(Material& owner)> texture;
    std::function<std::unique_ptr<MaterialTextureCollection>(Material& owner)> collection;
};
void setMaterialTextureFactories(MaterialTextureFactories factories);
const MaterialTextureFactories& materialTextureFactories();

// An item of a material library as a material sees it when linked to it.
class AbstractLibMaterial {
public:
    virtual ~AbstractLibMaterial() = default;

    virtual const std::string& name() const = 0;
    virtual void apply(RenderContextInfo& rci) = 0;
    // True asks the caller to draw once more and call unApply() again.
    virtual bool unApply(RenderContextInfo& rci) = 0;
    virtual bool blended() const = 0;
    // The users of an item are the materials linked to it; the item clears their links when it
    // goes.
    virtual void registerUser(Material& user) = 0;
    virtual void unregisterUser(Material& user) = 0;
    // The item's own material, for items that have one (null otherwise).
    virtual Material* material() { return nullptr; }
    virtual bool hasSecondaryTexture() const { return false; }
};

// A material library as a material sees it.
class AbstractMaterialLibrary : public tk::Component {
public:
    using tk::Component::Component;

    // Any item of the library by name; null when there is none.
    virtual AbstractLibMaterial* findMaterial(std::string_view name) const = 0;
    // The item that the given item's own material links to, for following chains of links;
    // null when the chain ends there or the library has no such chains.
    virtual AbstractLibMaterial* linkedMaterial(AbstractLibMaterial&) const { return nullptr; }
};

} // namespace engine

namespace engine {

// Owners that hear when the texture mapping of a part changes.
class TextureNotifiable {
public:
    virtual void notifyTexMapChange(tk::Persistent* sender) = 0;

protected:
    ~TextureNotifiable() = default;
};

} // namespace engine
