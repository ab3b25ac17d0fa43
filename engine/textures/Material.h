#pragma once
// What a scene object applies before it draws and unapplies after: the colours of both face
// sides, the depth settings, a blending mode with its custom parameters, face culling, polygon
// mode, two options, one texture and a collection of further textures. Instead of its own
// settings a material can name an item of a material library; while that link stands the item
// is applied in its place. All GL state goes through the state cache of the render record.

#include "engine/textures/BlendingParameters.h"
#include "engine/textures/DepthProperties.h"
#include "engine/textures/FaceProperties.h"
#include "engine/textures/MaterialSeams.h"
#include "toolkit/base/FlagSet.h"

#include <memory>
#include <string>

namespace engine {

class AbstractLibMaterial;
class AbstractMaterialLibrary;

enum class BlendingMode { Opaque, Transparency, Additive, AlphaTest50, AlphaTest100, Modulate, Custom };
enum class FaceCulling { BufferDefault, Cull, NoCull };
enum class MaterialOption { IgnoreFog, NoLighting };
using MaterialOptions = tk::FlagSet<MaterialOption>;

class Material : public UpdatableObject, public TextureNotifiable {
public:
    explicit Material(tk::Persistent* owner = nullptr);
    ~Material() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    FaceProperties& frontProperties() { return m_frontProperties; }
    const FaceProperties& frontProperties() const { return m_frontProperties; }
    FaceProperties& backProperties() { return m_backProperties; }
    const FaceProperties& backProperties() const { return m_backProperties; }
    DepthProperties& depthProperties() { return m_depthProperties; }
    const DepthProperties& depthProperties() const { return m_depthProperties; }
    BlendingParameters& blendingParams() { return m_blendingParams; }
    const BlendingParameters& blendingParams() const { return m_blendingParams; }
    // The setters assign into the owned parts, then notify.
    void setFrontProperties(const FaceProperties& value);
    void setBackProperties(const FaceProperties& value);
    void setDepthProperties(const DepthProperties& value);
    void setBlendingParams(const BlendingParameters& value);

    // Store and notify on change.
    BlendingMode blendingMode() const { return m_blendingMode; }
    void setBlendingMode(BlendingMode value);
    MaterialOptions materialOptions() const { return m_materialOptions; }
    void setMaterialOptions(MaterialOptions value);
    FaceCulling faceCulling() const { return m_faceCulling; }
    void setFaceCulling(FaceCulling value);
    PolygonMode polygonMode() const { return m_polygonMode; }
    void setPolygonMode(PolygonMode value);

    // The texture and the collection are made on first read (null while no library provides
    // them). Setting a null texture frees it; any other assigns into this material's texture.
    MaterialTexture* texture();
    bool hasTexture() const { return m_texture != nullptr; }
    void setTexture(const MaterialTexture* value);
    MaterialTextureCollection* textureEx();
    bool hasTextureEx() const { return m_textureEx != nullptr; }
    void setTextureEx(const MaterialTextureCollection* value);

    AbstractMaterialLibrary* materialLibrary() const { return m_materialLibrary; }
    // Stores the library and resolves the current name against it.
    void setMaterialLibrary(AbstractMaterialLibrary* value);
    const std::string& libMaterialName() const { return m_libMaterialName; }
    // Links to the library's item of that name. A chain of links 16 items long, counted with
    // the new link in place, is taken for a cycle (a link to the material's own item, or one
    // that closes a loop, makes the chain endless): the link is refused, the error logged, name
    // and link stay unchanged. So applying a material never follows links without end.
    void setLibMaterialName(const std::string& value);
    // Links to an item without looking its name up; a cycle is refused as above.
    void quickAssignMaterial(AbstractMaterialLibrary* library, AbstractLibMaterial& item);
    // Called by an item that goes: forgets library, name and link without notification.
    void clearLibraryLink();

    bool materialIsLinkedToLib() const { return m_currentLibMaterial != nullptr; }
    AbstractLibMaterial* currentLibMaterial() const { return m_currentLibMaterial; }
    bool blended() const;
    bool hasSecondaryTexture() const;
    // The linked item's own material, else this one.
    Material& actualPrimaryMaterial();
    MaterialTexture* actualPrimaryTexture();

    // Sets the GL state for drawing.
    void apply(RenderContextInfo& rci);
    // True asks the caller to draw once more and call unApply() again.
    bool unApply(RenderContextInfo& rci);
    // False when a handler run by reading the picture deleted the texture's owner or the viewer.
    bool prepareBuildList();
    void destroyHandles();
    void loaded();

    // Tells an owner that hears changes; nothing else.
    void notifyChange(tk::Persistent* sender) override;
    void notifyTexMapChange(tk::Persistent* sender) override;

    // From another material, every setting the blending parameters included; any other source
    // goes to the base assignment.
    void assign(const tk::Persistent& source) override;

private:
    void applyBlending(RenderContextInfo& rci);
    void applyTextures(RenderContextInfo& rci);
    void link(AbstractLibMaterial* item);
    // The item after `item` in a chain of links, with this material linked to newLink: the
    // item its material is linked to or, while that material's name is not resolved yet (a
    // stream sets the library after the name), the item the name will resolve to.
    AbstractLibMaterial* nextInChain(AbstractLibMaterial& item, AbstractLibMaterial* newLink) const;
    // Whether linking to newLink makes a chain of 16 items or more; logs the refusal of `name`.
    bool makesTooLongChain(AbstractLibMaterial* newLink, const std::string& name) const;

    FaceProperties m_frontProperties;
    FaceProperties m_backProperties;
    DepthProperties m_depthProperties;
    BlendingMode m_blendingMode { BlendingMode::Opaque };
    BlendingParameters m_blendingParams;
    std::unique_ptr<MaterialTexture> m_texture;
    std::unique_ptr<MaterialTextureCollection> m_textureEx;
    AbstractMaterialLibrary* m_materialLibrary { nullptr };
    std::string m_libMaterialName;
    MaterialOptions m_materialOptions;
    FaceCulling m_faceCulling { FaceCulling::BufferDefault };
    PolygonMode m_polygonMode { PolygonMode::Fill };
    AbstractLibMaterial* m_currentLibMaterial { nullptr };
};

} // namespace engine
