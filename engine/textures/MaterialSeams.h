#pragma once
// What a material needs of its textures, as small abstract classes: the texture and the
// texture collection implement them, so that the material depends on neither.

#include "toolkit/base/Component.h"

#include <functional>
#include <memory>
#include <string>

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
    // Makes the GL name and the image exist before a display list is compiled. False when
    // reading the picture ran a handler that deleted the component owning the texture (and the
    // texture with it) or the viewer with the context.
    virtual bool prepareBuildList() = 0;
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
