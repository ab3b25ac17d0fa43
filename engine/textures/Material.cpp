/*
 * Holds the drawing settings of one surface and puts them into the GL state cache, or hands the
 * whole job to the library item the material is linked to. Links are made by name or directly;
 * both ways refuse a cycle first and then go through link(), which keeps the item's list of users
 * in step with m_currentLibMaterial. An apply() is to be followed by unApply(), which takes the
 * same branch as long as the link has not changed between them. Textures come from replaceable
 * factories and are made when first asked for. Changes travel upwards to the owner.
 */
#include "engine/textures/Material.h"

#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/system/Logger.h"
#include "engine/textures/AbstractLibMaterial.h"
#include "engine/textures/AbstractMaterialLibrary.h"
#include "engine/textures/TexturesNames.h"

namespace engine {

namespace {

// A function-local static is built on first use, so the factories can be installed during static
// initialisation in another source file without depending on the order of that initialisation.
MaterialTextureFactories& factories()
{
    static MaterialTextureFactories instance;
    return instance;
}

// A chain of library links this long is taken for a cycle.
constexpr int maxLinkChain = 16;

} // namespace

// Affects only textures and collections made from now on; a material that already has its own
// keeps it. While a factory is empty, texture() or textureEx() returns null, so callers have to
// test the result.
void setMaterialTextureFactories(MaterialTextureFactories value)
{
    factories() = std::move(value);
}

const MaterialTextureFactories& materialTextureFactories()
{
    return factories();
}

const tk::ClassInfo& Material::staticClassInfo()
{
    using M = Material;
    const auto& names = texturesNames();
    // While a link stands the item is applied instead of these settings, so properties with this
    // condition are left out of the stream.
    const auto unlinked = [](const M& material) { return !material.materialIsLinkedToLib(); };
    // MaterialLibrary and LibMaterialName may be read in either order: a name without a library is
    // kept unresolved, and setMaterialLibrary() resolves the kept name again.
    static const tk::ClassInfo info("TGLMaterial", &UpdatableObject::staticClassInfo(),
        {
            tk::objectProperty<M>("BackProperties", [](const M& m) { return &m.backProperties(); }).stored(unlinked),
            tk::objectProperty<M>("FrontProperties", [](const M& m) { return &m.frontProperties(); }).stored(unlinked),
            tk::objectProperty<M>("DepthProperties", [](const M& m) { return &m.depthProperties(); }).stored(unlinked),
            tk::enumProperty<M>("BlendingMode", &M::blendingMode, &M::setBlendingMode, names.blendingMode)
                .defaultValue(static_cast<int>(BlendingMode::Opaque))
                .stored(unlinked),
            tk::objectProperty<M>("BlendingParams", [](const M& m) { return &m.blendingParams(); }),
            tk::setProperty<M>("MaterialOptions", &M::materialOptions, &M::setMaterialOptions, names.materialOption)
                .defaultValue(MaterialOptions {}),
            tk::objectProperty<M>("Texture", [](const M& m) { return const_cast<M&>(m).texture(); })
                .stored([](const M& m) { return !m.materialIsLinkedToLib() && m.hasTexture(); }),
            tk::enumProperty<M>("FaceCulling", &M::faceCulling, &M::setFaceCulling, names.faceCulling)
                .defaultValue(static_cast<int>(FaceCulling::BufferDefault)),
            tk::componentProperty<M>("MaterialLibrary", &M::materialLibrary, &M::setMaterialLibrary),
            tk::property<M>("LibMaterialName", &M::libMaterialName,
                            [](M& m, std::string name) { m.setLibMaterialName(name); }),
            tk::objectProperty<M>("TextureEx", [](const M& m) {
                // Reading the property makes a missing collection. The stored() test below
                // therefore asks hasTextureEx() first, so that deciding whether to write the
                // property makes none and never counts a null one.
                MaterialTextureCollection* collection = const_cast<M&>(m).textureEx();
                return collection ? &collection->persistent() : nullptr;
            })
                .stored([](const M& m) { return m.hasTextureEx() && m.m_textureEx->count() > 0; }),
            tk::enumProperty<M>("PolygonMode", &M::polygonMode, &M::setPolygonMode, names.polygonMode)
                .defaultValue(static_cast<int>(PolygonMode::Fill)),
        },
        ownedFactoryOf<M>());
    return info;
}

Material::Material(tk::Persistent* owner)
    : UpdatableObject(owner)
    , m_frontProperties(this)
    , m_backProperties(this)
    , m_depthProperties(this)
    , m_blendingParams(this)
{
}

// link() registered this material with the item; without the unregistration the item would keep a
// user that no longer exists.
Material::~Material()
{
    if (m_currentLibMaterial)
        m_currentLibMaterial->unregisterUser(*this);
}

// The values are copied into the part this material owns, so references handed out by
// frontProperties() stay valid. The other three part setters work the same way.
void Material::setFrontProperties(const FaceProperties& value)
{
    m_frontProperties.assign(value);
    notifyChange(this);
}

void Material::setBackProperties(const FaceProperties& value)
{
    m_backProperties.assign(value);
    notifyChange(this);
}

void Material::setDepthProperties(const DepthProperties& value)
{
    m_depthProperties.assign(value);
    notifyChange(this);
}

void Material::setBlendingParams(const BlendingParameters& value)
{
    m_blendingParams.assign(value);
    notifyChange(this);
}

void Material::setBlendingMode(BlendingMode value)
{
    setAndNotify(*this, m_blendingMode, value);
}

void Material::setMaterialOptions(MaterialOptions value)
{
    setAndNotify(*this, m_materialOptions, value);
}

void Material::setFaceCulling(FaceCulling value)
{
    setAndNotify(*this, m_faceCulling, value);
}

void Material::setPolygonMode(PolygonMode value)
{
    setAndNotify(*this, m_polygonMode, value);
}

// Even a plain read can make the texture; code that only wants to know whether there is one should
// ask hasTexture().
MaterialTexture* Material::texture()
{
    if (!m_texture && factories().texture)
        m_texture = factories().texture(*this);
    return m_texture.get();
}

void Material::setTexture(const MaterialTexture* value)
{
    // After this the material has no texture until the next texture() call makes a fresh one.
    if (!value) {
        m_texture.reset();
        return;
    }
    if (MaterialTexture* own = texture())
        own->assign(*value);
}

MaterialTextureCollection* Material::textureEx()
{
    if (!m_textureEx && factories().collection)
        m_textureEx = factories().collection(*this);
    return m_textureEx.get();
}

// A null value changes nothing: no collection is made for it, and an existing one keeps its items.
void Material::setTextureEx(const MaterialTextureCollection* value)
{
    if (!value && !m_textureEx)
        return;
    if (MaterialTextureCollection* own = textureEx()) {
        if (value)
            own->persistent().assign(const_cast<MaterialTextureCollection*>(value)->persistent());
    }
}

// The library is stored before the name is resolved, because the lookup uses m_materialLibrary.
// With a null library the link is dropped but the name stays, so a library set later can link it
// again.
void Material::setMaterialLibrary(AbstractMaterialLibrary* value)
{
    m_materialLibrary = value;
    setLibMaterialName(m_libMaterialName);
}

void Material::setLibMaterialName(const std::string& value)
{
    // A missing library or an unknown name gives null. That passes the chain test, the name is
    // still stored, and link() drops any earlier link.
    AbstractLibMaterial* found = m_materialLibrary ? m_materialLibrary->findMaterial(value) : nullptr;
    if (makesTooLongChain(found, value))
        return;
    m_libMaterialName = value;
    link(found);
}

void Material::quickAssignMaterial(AbstractMaterialLibrary* library, AbstractLibMaterial& item)
{
    // Tested before any member changes, so a refusal leaves library, name and link as they were.
    if (makesTooLongChain(&item, item.name()))
        return;
    m_materialLibrary = library;
    m_libMaterialName = item.name();
    link(&item);
}

AbstractLibMaterial* Material::nextInChain(AbstractLibMaterial& item, AbstractLibMaterial* newLink) const
{
    const Material* own = item.material();
    if (!own)
        return nullptr;
    // The chain has come back to this material. Its m_currentLibMaterial still holds the old link
    // here, so the proposed one is followed instead.
    if (own == this)
        return newLink;
    if (own->m_currentLibMaterial)
        return own->m_currentLibMaterial;
    return own->m_materialLibrary ? own->m_materialLibrary->findMaterial(own->m_libMaterialName) : nullptr;
}

// Walks the chain as it would be after linking. An item whose material has no link ends it after
// one step. A link to the item that owns this material gives that same item at each step, so the
// count reaches 16 and the link is refused. A chain of 15 items still passes.
bool Material::makesTooLongChain(AbstractLibMaterial* newLink, const std::string& name) const
{
    int steps = 0;
    for (AbstractLibMaterial* item = newLink; item && steps < maxLinkChain; ++steps)
        item = nextInChain(*item, newLink);
    if (steps < maxLinkChain)
        return false;
    globalLogger().logError("Cyclic reference detected in material \"" + name + "\"");
    return true;
}

void Material::link(AbstractLibMaterial* item)
{
    // Linking to the same item again neither registers this material twice nor sends a
    // notification.
    if (item == m_currentLibMaterial)
        return;
    if (m_currentLibMaterial)
        m_currentLibMaterial->unregisterUser(*this);
    m_currentLibMaterial = item;
    if (item)
        item->registerUser(*this);
    // Sent last, so that an owner reacting to it already sees the new link and registration.
    notifyTexMapChange(this);
}

// The item itself is the caller, so it is not asked to unregister this material; going through
// link(nullptr) would call back into it.
void Material::clearLibraryLink()
{
    m_materialLibrary = nullptr;
    m_libMaterialName.clear();
    m_currentLibMaterial = nullptr;
}

// The two alpha-tested modes and Custom count as not blended, whatever the custom parameters say.
bool Material::blended() const
{
    if (m_currentLibMaterial)
        return m_currentLibMaterial->blended();
    return m_blendingMode == BlendingMode::Transparency || m_blendingMode == BlendingMode::Additive ||
           m_blendingMode == BlendingMode::Modulate;
}

bool Material::hasSecondaryTexture() const
{
    return m_currentLibMaterial && m_currentLibMaterial->hasSecondaryTexture();
}

// Follows a single link: the material returned may itself be linked further. An item without a
// material gives this one, so the result always refers to a material.
Material& Material::actualPrimaryMaterial()
{
    Material* linked = m_currentLibMaterial ? m_currentLibMaterial->material() : nullptr;
    return linked ? *linked : *this;
}

MaterialTexture* Material::actualPrimaryTexture()
{
    return actualPrimaryMaterial().texture();
}

void Material::apply(RenderContextInfo& rci)
{
    if (m_currentLibMaterial) {
        m_currentLibMaterial->apply(rci);
        return;
    }
    StateCache& states = *rci.glStates;
    // With colour material enabled, GL would let vertex colours overwrite the face colours set
    // below.
    states.disable(State::ColorMaterial);
    states.rasterization().setPolygonMode(m_polygonMode);
    // A stipple pattern left enabled by earlier drawing would break up the outlines.
    if (m_polygonMode == PolygonMode::Lines)
        states.disable(State::LineStipple);
    if (m_materialOptions.contains(MaterialOption::NoLighting) || !rci.bufferLighting) {
        states.disable(State::Lighting);
        m_frontProperties.applyNoLighting(rci);
    } else {
        states.enable(State::Lighting);
        m_frontProperties.apply(rci, CullFaceMode::Front);
    }
    // Cull and NoCull override the buffer; BufferDefault follows it. With bufferFaceCull true,
    // BufferDefault culls and NoCull does not.
    const bool cull = m_faceCulling == FaceCulling::Cull ||
                      (m_faceCulling == FaceCulling::BufferDefault && rci.bufferFaceCull);
    if (cull)
        states.enable(State::CullFace);
    else
        states.disable(State::CullFace);
    // Tests the setting, not the outcome above: under BufferDefault the back colours are set even
    // when the buffer culls.
    if (m_faceCulling != FaceCulling::Cull)
        m_backProperties.apply(rci, CullFaceMode::Back);
    if (!rci.ignoreBlendingRequests)
        applyBlending(rci);
    if (m_materialOptions.contains(MaterialOption::IgnoreFog) || !rci.bufferFog)
        states.disable(State::Fog);
    else
        states.enable(State::Fog);
    applyTextures(rci);
    // Applying a texture can end the walk; from then on no member of this material is read.
    if (rci.walkEnded)
        return;
    if (!rci.ignoreDepthRequests)
        m_depthProperties.apply(rci);
}

void Material::applyBlending(RenderContextInfo& rci)
{
    // Must come before the table lookup: Custom is value 6 and the table has rows 0 to 5 only.
    if (m_blendingMode == BlendingMode::Custom) {
        m_blendingParams.apply(rci);
        return;
    }
    struct Row {
        bool blend;
        BlendFunction source;
        BlendFunction destination;
        ComparisonFunction alphaFunction;
        float alphaReference;
    };
    // Every mode but opaque tests alpha; only the blending ones set a blend function.
    static constexpr Row rows[] = {
        { false, BlendFunction::Zero, BlendFunction::Zero, ComparisonFunction::Always, 0 },
        { true, BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha, ComparisonFunction::Greater, 0 },
        { true, BlendFunction::SrcAlpha, BlendFunction::One, ComparisonFunction::Greater, 0 },
        { false, BlendFunction::Zero, BlendFunction::Zero, ComparisonFunction::GreaterEqual, 0.5f },
        { false, BlendFunction::Zero, BlendFunction::Zero, ComparisonFunction::GreaterEqual, 1.0f },
        { true, BlendFunction::DstColor, BlendFunction::Zero, ComparisonFunction::Greater, 0 },
    };
    // The rows stand in the order of BlendingMode, so a new mode needs its row at the same
    // position. AlphaTest50 is value 3: blending off, and fragments pass with an alpha of at least
    // 0.5.
    const Row& row = rows[static_cast<int>(m_blendingMode)];
    StateCache& states = *rci.glStates;
    if (row.blend)
        states.enable(State::Blend);
    else
        states.disable(State::Blend);
    if (m_blendingMode == BlendingMode::Opaque) {
        states.disable(State::AlphaTest);
        return;
    }
    states.enable(State::AlphaTest);
    // With blending disabled GL does not use the blend function, so the one set before is left in
    // place.
    if (row.blend)
        states.blending().setBlendFunc(row.source, row.destination);
    states.blending().setAlphaFunction(row.alphaFunction, row.alphaReference);
}

void Material::applyTextures(RenderContextInfo& rci)
{
    // An enabled extra texture on unit 0 takes the main texture's place. The collection is
    // applied whenever it holds items, also beside the main texture: its items on further
    // units would otherwise never be drawn while the material has a main texture.
    const bool replaced = m_textureEx && m_textureEx->isTextureEnabled(0);
    if (m_texture && !replaced)
        m_texture->apply(rci);
    if (rci.walkEnded)
        return;
    if (m_textureEx && m_textureEx->count() > 0)
        m_textureEx->apply(rci);
}

// Undoes the textures in the reverse order of applyTextures(), with the same unit 0 test, so a
// main texture that was replaced is not unapplied. A material using its own settings needs one
// pass; only a linked item can ask for another.
bool Material::unApply(RenderContextInfo& rci)
{
    if (m_currentLibMaterial)
        return m_currentLibMaterial->unApply(rci);
    if (m_textureEx)
        m_textureEx->unApply(rci);
    if (m_texture && m_texture->enabled() && !(m_textureEx && m_textureEx->isTextureEnabled(0)))
        m_texture->unApply(rci);
    return false;
}

// Having no texture, or a disabled one, counts as success.
bool Material::prepareBuildList()
{
    return !m_texture || !m_texture->enabled() || m_texture->prepareBuildList();
}

void Material::destroyHandles()
{
    if (m_texture)
        m_texture->destroyHandles();
}

void Material::loaded()
{
    if (m_textureEx)
        m_textureEx->loaded();
}

// Passes itself on as the sender, not the part that reported the change. With no owner, or one
// that does not listen, the cast gives null and nothing happens.
void Material::notifyChange(tk::Persistent*)
{
    if (auto* notifiable = dynamic_cast<Notifiable*>(owner()))
        notifiable->notifyChange(this);
}

// An owner that does not distinguish texture changes still hears an ordinary change.
void Material::notifyTexMapChange(tk::Persistent*)
{
    if (auto* notifiable = dynamic_cast<TextureNotifiable*>(owner()))
        notifiable->notifyTexMapChange(this);
    else
        notifyChange(this);
}

void Material::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const Material*>(&source);
    if (!other) {
        UpdatableObject::assign(source);
        return;
    }
    m_backProperties.assign(other->m_backProperties);
    m_frontProperties.assign(other->m_frontProperties);
    // Stored past the setters, so these settings share the notification at the end instead of
    // sending one each.
    m_polygonMode = other->m_polygonMode;
    m_blendingMode = other->m_blendingMode;
    m_materialOptions = other->m_materialOptions;
    if (other->m_texture)
        setTexture(other->m_texture.get());
    else
        m_texture.reset();
    m_faceCulling = other->m_faceCulling;
    // The library must be copied before the name is resolved. The link pointer is not copied:
    // resolving the name registers this material as a user in its own right.
    m_materialLibrary = other->m_materialLibrary;
    setLibMaterialName(other->m_libMaterialName);
    // Both collections are made when missing, so that the copy is exact.
    MaterialTextureCollection* own = textureEx();
    MaterialTextureCollection* theirs = const_cast<Material*>(other)->textureEx();
    // Skipped when no factory provides collections, as both are null then.
    if (own && theirs)
        own->persistent().assign(theirs->persistent());
    m_depthProperties.assign(other->m_depthProperties);
    m_blendingParams.assign(other->m_blendingParams);
    notifyChange(this);
}

} // namespace engine
