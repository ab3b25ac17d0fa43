#pragma once
// The further textures of a material: each item puts its own texture on a texture unit of its
// choice, under its own texture matrix (an offset and a scale), and undoes it afterwards.

#include "engine/core/math/Matrix.h"
#include "engine/core/objects/CoordinatesUpdatableComponent.h"
#include "engine/core/objects/Notifiable.h"
#include "engine/textures/MaterialSeams.h"
#include "toolkit/base/Collection.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Coordinates3;
class EntryPoints;
class Texture;
class TextureEx;

class TextureExItem : public tk::CollectionItem,
                      public Notifiable,
                      public TextureNotifiable,
                      public CoordinatesUpdatable {
public:
    // The unit starts as the item's ID in its collection.
    explicit TextureExItem(tk::Collection* collection);
    ~TextureExItem() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // From another item: texture, unit, offset and scale through their setters.
    void assign(const tk::Persistent& source) override;
    std::string displayName() const override;

    Texture& texture() const { return *m_texture; }
    void setTexture(const Texture& value);
    int textureIndex() const { return m_textureIndex; }
    // Negative units become 0.
    void setTextureIndex(int value);
    Coordinates3& textureOffset() const { return *m_textureOffset; }
    void setTextureOffset(const Coordinates3& value);
    Coordinates3& textureScale() const { return *m_textureScale; }
    void setTextureScale(const Coordinates3& value);

    bool textureMatrixIsIdentity() const { return m_textureMatrixIsIdentity; }
    const Matrix4f& textureMatrix() const { return m_textureMatrix; }
    bool applied() const { return m_applied; }

    // Pushes the unit's texture matrix, loads the item's own and applies the texture there;
    // a disabled texture is left alone.
    void apply(RenderContextInfo& rci);
    // Undoes apply() when it applied, popping the unit's texture matrix.
    void unApply(RenderContextInfo& rci);
    // Recomputes the texture matrix from the offset and the scale.
    void calculateTextureMatrix();

    void notifyChange(tk::Persistent* sender) override;
    void notifyTexMapChange(tk::Persistent* sender) override;
    void coordinateChanged(CustomCoordinates* sender) override;

private:
    // Runs the operation on the texture matrix stack of the item's unit; unit 0 and the
    // model-view stack are current again afterwards.
    void onTextureMatrixStack(const std::function<void(EntryPoints&)>& operation);
    TextureEx* textureEx() const;

    std::unique_ptr<Texture> m_texture;
    int m_textureIndex { 0 };
    std::unique_ptr<Coordinates3> m_textureOffset;
    std::unique_ptr<Coordinates3> m_textureScale;
    bool m_textureMatrixIsIdentity { false };
    Matrix4f m_textureMatrix { Matrix4f::identity() };
    bool m_applied { false };
};

class TextureEx : public tk::Collection, public MaterialTextureCollection {
public:
    // `owner` is the material, which hears the collection's changes.
    explicit TextureEx(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    TextureExItem* item(int index) const { return itemAs<TextureExItem>(index); }
    TextureExItem* add() { return static_cast<TextureExItem*>(tk::Collection::add()); }

    // MaterialTextureCollection
    tk::Persistent& persistent() override { return *this; }
    int count() const override { return tk::Collection::count(); }
    // Whether an item on that unit has an enabled texture.
    bool isTextureEnabled(int unit) const override;
    // Applies the items whose unit the context has, in order; units that take the mesh's
    // texture coordinates are added to the multitexture mapping.
    void apply(RenderContextInfo& rci) override;
    void unApply(RenderContextInfo& rci) override;
    void loaded() override;

    // Tells the owning material.
    void notifyChange(tk::Persistent* sender);
};

} // namespace engine
