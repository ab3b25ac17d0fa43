/*
 * Lets a material carry more textures than its main ones, each entry bound to a texture unit with
 * its own offset and scale. A change to an entry climbs from item to collection to the
 * collection's owner, if that owner can be notified. During rendering the collection applies its
 * entries in order, and each pushes a texture matrix on its unit before applying its texture. The
 * matching unApply must follow in the same context, since it pops those matrices. Without
 * multitexture support neither call does anything.
 */
#include "engine/textures/TextureEx.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

bool hasMultitexture()
{
    return currentGl().has(GlExtension::ARB_multitexture);
}

} // namespace

// A new item takes its collection id as its unit, so the base class must be constructed first.
// Offset 0 and scale 1 leave texture coordinates unchanged.
TextureExItem::TextureExItem(tk::Collection* collection)
    : tk::CollectionItem(collection)
    , m_texture(std::make_unique<Texture>(this))
    , m_textureIndex(id())
    , m_textureOffset(std::make_unique<Coordinates3>(this, Vector4f { 0, 0, 0, 0 }, CoordinatesStyle::Vector))
    , m_textureScale(std::make_unique<Coordinates3>(this, Vector4f { 1, 1, 1, 0 }, CoordinatesStyle::Vector))
{
}

TextureExItem::~TextureExItem() = default;

// The index is published with its setter, so a value written through the property is clamped too.
// The texture, offset and scale are published by getter alone.
const tk::ClassInfo& TextureExItem::staticClassInfo()
{
    using I = TextureExItem;
    static const tk::ClassInfo info("TGLTextureExItem", &tk::CollectionItem::staticClassInfo(),
        {
            tk::objectProperty<I>("Texture", [](const I& i) { return &i.texture(); }),
            tk::property<I>("TextureIndex", &I::textureIndex, &I::setTextureIndex),
            tk::objectProperty<I>("TextureOffset", [](const I& i) { return &i.textureOffset(); }),
            tk::objectProperty<I>("TextureScale", [](const I& i) { return &i.textureScale(); }),
        });
    return info;
}

void TextureExItem::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const TextureExItem*>(&source);
    if (!other) {
        tk::CollectionItem::assign(source);
        return;
    }
    setTexture(*other->m_texture);
    setTextureIndex(other->m_textureIndex);
    setTextureOffset(*other->m_textureOffset);
    setTextureScale(*other->m_textureScale);
    notifyChange(this);
}

std::string TextureExItem::displayName() const
{
    return "Tex [" + std::to_string(m_textureIndex) + "]";
}

// Copies into the owned texture instead of replacing it, so references obtained from texture()
// stay valid.
void TextureExItem::setTexture(const Texture& value)
{
    m_texture->assign(value);
    notifyChange(this);
}

void TextureExItem::setTextureIndex(int value)
{
    // Negative units become 0, so -3 selects unit 0. There is no upper clamp here; the collection
    // skips units that are too high when applying.
    value = std::max(value, 0);
    if (value == m_textureIndex)
        return;
    m_textureIndex = value;
    notifyChange(this);
}

void TextureExItem::setTextureOffset(const Coordinates3& value)
{
    m_textureOffset->assign(value);
    calculateTextureMatrix();
}

void TextureExItem::setTextureScale(const Coordinates3& value)
{
    m_textureScale->assign(value);
    calculateTextureMatrix();
}

void TextureExItem::calculateTextureMatrix()
{
    const Vector4f& offset = m_textureOffset->asVector();
    const Vector4f& scale = m_textureScale->asVector();
    // The comparison is exact. In the identity case m_textureMatrix keeps its previous contents,
    // so the flag must be tested before the matrix is read.
    m_textureMatrixIsIdentity = offset.x == 0 && offset.y == 0 && offset.z == 0 && scale.x == 1 && scale.y == 1 &&
                                scale.z == 1;
    if (!m_textureMatrixIsIdentity)
        m_textureMatrix = createScaleAndTranslationMatrix(scale, offset);
    notifyChange(this);
}

void TextureExItem::coordinateChanged(CustomCoordinates*)
{
    calculateTextureMatrix();
}

// A disabled texture pushes nothing and leaves m_applied false, which tells unApply that there is
// nothing to pop.
void TextureExItem::apply(RenderContextInfo& rci)
{
    m_applied = false;
    if (!m_texture->enabled())
        return;
    onTextureMatrixStack([this](EntryPoints& gl) {
        gl.pushMatrix();
        if (m_textureMatrixIsIdentity)
            gl.loadIdentity();
        else
            gl.loadMatrixf(&m_textureMatrix.x.x);
    });
    // Marked before the picture is read: its handlers may delete the material and this item
    // with it (the walk then ends).
    m_applied = true;
    // Unit 0 takes the ordinary path. The other path counts textures from 1, so index 1 is passed
    // as 2 and lands on unit 1.
    if (m_textureIndex == 0)
        m_texture->apply(rci);
    else
        m_texture->applyAsTextureN(m_textureIndex + 1, rci);
}

void TextureExItem::unApply(RenderContextInfo& rci)
{
    // Tests the recorded flag, not whether the texture is enabled now, so disabling it after apply
    // still gets the push undone. The index must not change in between, because it selects the
    // unit to pop.
    if (!m_applied)
        return;
    if (m_textureIndex == 0)
        m_texture->unApply(rci);
    else
        m_texture->unApplyAsTextureN(m_textureIndex + 1, rci, false);
    // The pop brings back the earlier matrix, which is why unApplyAsTextureN is told not to reload
    // the identity.
    onTextureMatrixStack([](EntryPoints& gl) { gl.popMatrix(); });
    m_applied = false;
}

// Each unit has its own texture matrix stack, so the unit is selected before the operation runs.
// Unit 0 and modelview mode are set again afterwards, as later matrix calls would otherwise change
// a texture matrix.
void TextureExItem::onTextureMatrixStack(const std::function<void(EntryPoints&)>& operation)
{
    BindingState& bindings = requiredCurrentContext().glStates().bindings();
    const bool multitexture = hasMultitexture();
    if (multitexture)
        bindings.setActiveTexture(static_cast<GLuint>(m_textureIndex));
    EntryPoints& gl = currentGl();
    gl.matrixMode(GL_TEXTURE);
    operation(gl);
    gl.matrixMode(GL_MODELVIEW);
    if (multitexture)
        bindings.setActiveTexture(0);
}

// Null when the item has no collection or sits in one of another type; callers must check.
TextureEx* TextureExItem::textureEx() const
{
    return dynamic_cast<TextureEx*>(collection());
}

void TextureExItem::notifyChange(tk::Persistent*)
{
    if (TextureEx* owner = textureEx())
        owner->notifyChange(this);
}

// Passes the original sender on, unlike notifyChange, which puts the item in its place. Does
// nothing if the collection's owner is not a TextureNotifiable.
void TextureExItem::notifyTexMapChange(tk::Persistent* sender)
{
    TextureEx* owner = textureEx();
    if (auto* notifiable = owner ? dynamic_cast<TextureNotifiable*>(owner->owner()) : nullptr)
        notifiable->notifyTexMapChange(sender);
}

TextureEx::TextureEx(tk::Persistent* owner)
    : tk::Collection(factoryOf<TextureExItem>(), owner)
{
    setPropertyName("TextureEx");
}

const tk::ClassInfo& TextureEx::staticClassInfo()
{
    static const tk::ClassInfo info("TGLTextureEx", &tk::Collection::staticClassInfo(), {});
    return info;
}

// Several entries may share a unit, and one enabled entry is enough. The answer does not consider
// whether the context supports that unit.
bool TextureEx::isTextureEnabled(int unit) const
{
    for (int index = 0; index < count(); ++index) {
        const TextureExItem& entry = *item(index);
        if (entry.textureIndex() == unit && entry.texture().enabled())
            return true;
    }
    return false;
}

void TextureEx::apply(RenderContextInfo& rci)
{
    if (!hasMultitexture())
        return;
    // The unit count is asked once per context and kept with its other limits; units past the
    // state cache's own tables are never used.
    StateCache& states = requiredCurrentContext().glStates();
    const int units = std::min(static_cast<int>(states.limits().maxTextureUnits()), BindingState::textureUnitCount);
    std::uint32_t meshCoordinateUnits = 0;
    for (int index = 0; index < count(); ++index) {
        TextureExItem& entry = *item(index);
        // Valid units run from 0 to units - 1: with 4 units, an entry at index 4 is skipped.
        if (entry.textureIndex() >= units)
            continue;
        entry.apply(rci);
        // Once the walk has ended, this collection and its items may be gone, so nothing here may
        // be touched again.
        if (rci.walkEnded)
            return;
        // Collects the units that need the mesh's own texture coordinates; entries with generated
        // coordinates are left out. Units 1 and 2 give the mask 6. The bound of 32 keeps the shift
        // within the mask's width.
        if (entry.applied() && entry.textureIndex() > 0 && entry.textureIndex() < 32 &&
            entry.texture().mappingMode() == TextureMappingMode::User)
            meshCoordinateUnits |= 1u << entry.textureIndex();
    }
    if (meshCoordinateUnits != 0)
        requiredCurrentContext().multitextureCoordinator().mapTexCoordToArbitraryAdd(meshCoordinateUnits);
}

void TextureEx::unApply(RenderContextInfo& rci)
{
    if (!hasMultitexture())
        return;
    // Visits every entry, including those apply skipped; they return at once because their applied
    // flag is not set.
    for (int index = 0; index < count(); ++index)
        item(index)->unApply(rci);
}

// Recomputes every matrix and identity flag from the current offset and scale, so they agree
// however those values were set. Each item also sends a change notification.
void TextureEx::loaded()
{
    for (int index = 0; index < count(); ++index)
        item(index)->calculateTextureMatrix();
}

// The owner receives the collection as sender, not the item that changed. With no owner, or one
// that is not Notifiable, the notification stops here.
void TextureEx::notifyChange(tk::Persistent*)
{
    if (auto* notifiable = dynamic_cast<Notifiable*>(owner()))
        notifiable->notifyChange(this);
}

} // namespace engine
