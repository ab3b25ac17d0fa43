#pragma once
// A library item with a material of its own, a texture matrix (offset, scale, rotation about
// Z), an optional second texture taken from another item of the same library and drawn on
// texture unit 1, and an optional shader applied before, after or instead of the material.

#include "engine/core/math/Matrix.h"
#include "engine/core/objects/CoordinatesUpdatableComponent.h"
#include "engine/textures/AbstractLibMaterial.h"
#include "engine/textures/MaterialSeams.h"

#include <memory>
#include <string>

namespace engine {

class Coordinates3;
class LibMaterials;
class Material;
class MaterialLibrary;
class Shader;
class Texture;

class LibMaterial : public AbstractLibMaterial, public TextureNotifiable, public CoordinatesUpdatable {
public:
    // The material and its texture are made with the item; the texture's file names are
    // searched in the library's folders.
    explicit LibMaterial(tk::Collection* collection);
    // Drops shader and second texture, then detaches every user: linked materials lose their
    // link, items lose this item as their second texture.
    ~LibMaterial() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // From another item: material, offset, scale, rotation, matrix, second texture and shader,
    // then the name (made unique).
    void assign(const tk::Persistent& source) override;

    Material* material() override { return m_material.get(); }
    Material& ownMaterial() const { return *m_material; }
    // The material's texture (made with the item).
    Texture& texture() const;
    void setMaterial(const Material& value);

    Coordinates3& textureOffset() const { return *m_textureOffset; }
    void setTextureOffset(const Coordinates3& value);
    Coordinates3& textureScale() const { return *m_textureScale; }
    void setTextureScale(const Coordinates3& value);
    // Degrees.
    float textureRotate() const { return m_textureRotate; }
    void setTextureRotate(float value);
    const Matrix4f& textureMatrix() const { return m_textureMatrix; }
    bool textureMatrixIsIdentity() const { return m_textureMatrixIsIdentity; }
    // Sets the matrix directly (identity when its 64 bytes are the identity's) until the next
    // change of offset, scale or rotation.
    void setTextureMatrix(const Matrix4f& value);
    bool textureOverride() const { return m_textureOverride; }

    // The name of the item whose texture is the second one; resolved at the first apply().
    const std::string& texture2Name() const { return m_texture2Name; }
    void setTexture2Name(const std::string& value);
    LibMaterial* libMatTexture2() const { return m_libMatTexture2; }
    bool hasSecondaryTexture() const override { return m_libMatTexture2 != nullptr; }

    Shader* shader() const { return m_shader; }
    void setShader(Shader* value);

    void apply(RenderContextInfo& rci) override;
    bool unApply(RenderContextInfo& rci) override;
    bool blended() const override;
    void loaded() override;
    // False when a handler run by reading the picture deleted the library or the viewer.
    bool prepareBuildList();
    // The material's handles, then those of the second-texture chain; an item already visited
    // ends the walk, so a chain that loops back stops.
    void destroyHandles();

    // The texture mapping changed: materials hear notifyTexMapChange, items pass it on, other
    // users hear notifyChange.
    void notifyTexMapChange(tk::Persistent* sender) override;
    void notifyUsersOfTexMapChange();
    void coordinateChanged(CustomCoordinates* sender) override;

    // Recomputes the texture matrix from offset, scale and rotation, then tells the users.
    void calculateTextureMatrix();

    LibMaterials* libMaterials() const;
    MaterialLibrary* library() const;

private:
    void searchTextureFile(std::string& fileName);
    // Resolves the second texture when it is wanted; null when not used now.
    LibMaterial* secondTexture(bool unitAvailable);

    std::unique_ptr<Material> m_material;
    std::unique_ptr<Coordinates3> m_textureOffset;
    std::unique_ptr<Coordinates3> m_textureScale;
    float m_textureRotate { 0 };
    bool m_textureMatrixIsIdentity { true };
    bool m_textureOverride { false };
    Matrix4f m_textureMatrix { Matrix4f::identity() };
    std::string m_texture2Name;
    Shader* m_shader { nullptr };
    LibMaterial* m_libMatTexture2 { nullptr };
};

} // namespace engine
