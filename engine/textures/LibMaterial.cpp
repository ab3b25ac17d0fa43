/*
 * Loads one library item's state into GL for drawing and takes it out again. The item keeps a
 * material, a texture matrix derived from offset, scale and rotation, a link to another item for
 * the second texture, and a shader it does not own. Setters change these and notify the registered
 * users; apply() then loads shader, matrix, material and second texture in an order set by the
 * shader's style, and unApply() undoes them. The second texture is stored as a name and resolved
 * during apply(), and each link is registered with its target, so a dying item can clear the
 * pointers others hold to it. Reading a picture may run handlers that delete objects, so apply()
 * checks what is left before touching members again.
 */
#include "engine/textures/LibMaterial.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/FrameWatch.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/objects/OwnerWatch.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Shader.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TexturesClasses.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

// A rotation this small or smaller is taken for none (and not stored).
bool isRotated(float degrees)
{
    return std::abs(static_cast<double>(degrees)) > 1e-40;
}

// Closes the multitexture coordinator's update bracket on every path out of apply().
class CoordinatorBracket {
public:
    CoordinatorBracket(MultitextureCoordinator* coordinator, const RenderContextInfo& rci)
        : m_coordinator(coordinator)
        , m_rci(rci)
    {
        if (m_coordinator)
            m_coordinator->beginUpdate();
    }
    // The coordinator went with the context when a handler deleted the viewer.
    ~CoordinatorBracket()
    {
        // Reads the coordinator and the render context info but nothing of the item, so the
        // bracket closes correctly even when the item was deleted during apply().
        if (m_coordinator && !viewerContextGone(m_rci))
            m_coordinator->endUpdate();
    }
    // A copy would call endUpdate() a second time for one beginUpdate().
    CoordinatorBracket(const CoordinatorBracket&) = delete;
    CoordinatorBracket& operator=(const CoordinatorBracket&) = delete;

private:
    MultitextureCoordinator* m_coordinator;
    const RenderContextInfo& m_rci;
};

// Whether a second texture unit can be used now.
bool secondUnitAvailable(MultitextureCoordinator* coordinator)
{
    // A null coordinator gives false, so callers may use the coordinator without a further test
    // once this returned true.
    return coordinator && currentGl().has(GlExtension::ARB_multitexture) && !coordinator->secondTextureUnitForbidden();
}

} // namespace

LibMaterial::LibMaterial(tk::Collection* collection)
    : AbstractLibMaterial(collection)
    , m_textureOffset(std::make_unique<Coordinates3>(this, Vector4f { 0, 0, 0, 0 }, CoordinatesStyle::Vector))
    , m_textureScale(std::make_unique<Coordinates3>(this, Vector4f { 1, 1, 1, 0 }, CoordinatesStyle::Vector))
{
    // The material makes its texture through the factories the registration installs.
    registerTexturesClasses();
    // Made after the registration above, because the material's texture comes from the factories
    // it installs; the texture() call then makes sure the file search hook is in place from the
    // start.
    m_material = std::make_unique<Material>(this);
    texture();
}

LibMaterial::~LibMaterial()
{
    if (AbstractMaterialLibrary* owningLibrary = materialLibrary())
        owningLibrary->forgetAppliedMaterial(this);
    // Unregisters this item from the shader and from the second texture's item, which would
    // otherwise keep a dangling user pointer.
    setShader(nullptr);
    setTexture2Name({});
    for (Notifiable* user : takeUsers()) {
        if (auto* material = dynamic_cast<Material*>(user)) {
            material->clearLibraryLink();
        } else if (auto* item = dynamic_cast<LibMaterial*>(user)) {
            // The fields are written directly because setTexture2Name() would call
            // unregisterUser() on the item being destroyed here. Clearing the name as well keeps
            // the next apply() from looking it up again.
            item->m_libMatTexture2 = nullptr;
            item->m_texture2Name.clear();
        }
    }
}

const tk::ClassInfo& LibMaterial::staticClassInfo()
{
    using L = LibMaterial;
    // The matrix itself has no property in this list; loaded() rebuilds it from offset, scale and
    // rotation.
    static const tk::ClassInfo info("TGLLibMaterial", &AbstractLibMaterial::staticClassInfo(),
        {
            tk::objectProperty<L>("Material", [](const L& item) { return item.m_material.get(); }),
            tk::objectProperty<L>("TextureOffset", [](const L& item) { return &item.textureOffset(); }),
            tk::objectProperty<L>("TextureScale", [](const L& item) { return &item.textureScale(); }),
            tk::property<L>("TextureRotate", &L::textureRotate, &L::setTextureRotate)
                .stored([](const L& item) { return isRotated(item.textureRotate()); }),
            tk::property<L>("Texture2Name", &L::texture2Name,
                            [](L& item, std::string value) { item.setTexture2Name(value); })
                .defaultValue(std::string {}),
            tk::componentProperty<L>("Shader", &L::shader, &L::setShader),
        });
    return info;
}

void LibMaterial::assign(const tk::Persistent& source)
{
    if (&source == this)
        return;
    if (const auto* other = dynamic_cast<const LibMaterial*>(&source)) {
        m_material->assign(*other->m_material);
        m_textureOffset->assign(*other->m_textureOffset);
        m_textureScale->assign(*other->m_textureScale);
        m_textureRotate = other->m_textureRotate;
        // Comes after offset, scale and rotation, since a change of those can recompute the matrix
        // through coordinateChanged(). The override flag is copied afterwards because
        // setTextureMatrix() sets it to true.
        setTextureMatrix(other->m_textureMatrix);
        m_textureOverride = other->m_textureOverride;
        // Copies the name and not the resolved pointer: the lookup then happens in this item's own
        // collection, which may differ from the source's.
        setTexture2Name(other->m_texture2Name);
        setShader(other->m_shader);
    }
    AbstractLibMaterial::assign(source);
}

Texture& LibMaterial::texture() const
{
    auto* own = dynamic_cast<Texture*>(m_material->texture());
    TK_ASSERT(own, "A library item needs the textures library's classes registered");
    // Set again when the material made a new texture (after its texture was cleared).
    if (!own->onTextureNeeded) {
        auto* self = const_cast<LibMaterial*>(this);
        // The search may rewrite the file name and is not const, hence the const_cast. The hook
        // holds a plain pointer to this item, so it must not be called once the item is gone.
        own->onTextureNeeded = [self](tk::Persistent&, std::string& fileName) { self->searchTextureFile(fileName); };
    }
    return *own;
}

void LibMaterial::setMaterial(const Material& value)
{
    m_material->assign(value);
}

// Lets the library's handler change the name first, then tries the library's folders in list order
// and takes the first file that exists. When none matches, the name stays as the handler left it.
void LibMaterial::searchTextureFile(std::string& fileName)
{
    MaterialLibrary* owningLibrary = library();
    if (!owningLibrary)
        return;
    if (owningLibrary->onTextureNeeded) {
        // The handler may delete the library, whose folder list is read below.
        const OwnerWatch library(owningLibrary);
        owningLibrary->onTextureNeeded(*owningLibrary, fileName);
        if (library.gone())
            return;
    }
    // A name with a colon or a leading slash or backslash counts as a full path and is not
    // searched for in the folders.
    if (fileName.find(':') != std::string::npos || fileName.starts_with('\\') || fileName.starts_with('/'))
        return;
    for (const std::string& folder : owningLibrary->texturePathList()) {
        // No separator is added at this point: folder "maps/" and file "a.png" give "maps/a.png",
        // while "maps" would give "mapsa.png".
        const std::string candidate = folder + fileName;
        if (checkFileExists(candidate)) {
            fileName = candidate;
            return;
        }
    }
}

void LibMaterial::setTextureOffset(const Coordinates3& value)
{
    m_textureOffset->setDirectVector(value.asVector());
    calculateTextureMatrix();
}

void LibMaterial::setTextureScale(const Coordinates3& value)
{
    m_textureScale->setDirectVector(value.asVector());
    calculateTextureMatrix();
}

void LibMaterial::setTextureRotate(float value)
{
    if (value == m_textureRotate)
        return;
    m_textureRotate = value;
    calculateTextureMatrix();
}

void LibMaterial::setTextureMatrix(const Matrix4f& value)
{
    m_textureMatrix = value;
    const Matrix4f identity = Matrix4f::identity();
    // The comparison is bytewise, so a matrix holding -0.0 where the identity has 0.0 is not taken
    // for the identity; it is then simply loaded like any other matrix.
    m_textureMatrixIsIdentity = std::memcmp(&value, &identity, sizeof(Matrix4f)) == 0;
    m_textureOverride = true;
    notifyUsers();
}

// Offset 0, scale 1 and no rotation give the identity, which apply() does not load at all.
// Otherwise scale and translation are combined first and the rotation is multiplied in, converted
// to radians: 90 degrees become about 1.5708. A matrix set directly is overwritten and its
// override flag cleared.
void LibMaterial::calculateTextureMatrix()
{
    const Vector4f& offset = m_textureOffset->asVector();
    const Vector4f& scale = m_textureScale->asVector();
    const bool rotated = isRotated(m_textureRotate);
    if (offset.x == 0 && offset.y == 0 && offset.z == 0 && scale.x == 1 && scale.y == 1 && scale.z == 1 && !rotated) {
        m_textureMatrixIsIdentity = true;
        m_textureMatrix = Matrix4f::identity();
    } else {
        m_textureMatrixIsIdentity = false;
        m_textureMatrix = createScaleAndTranslationMatrix(scale, offset);
        if (rotated) {
            constexpr float degreesToRadians = static_cast<float>(std::numbers::pi / 180);
            m_textureMatrix = multiplyMatrices(m_textureMatrix, createRotationMatrixZ(m_textureRotate * degreesToRadians));
        }
    }
    m_textureOverride = false;
    notifyUsers();
}

void LibMaterial::coordinateChanged(CustomCoordinates*)
{
    calculateTextureMatrix();
}

void LibMaterial::setTexture2Name(const std::string& value)
{
    if (value == m_texture2Name)
        return;
    // Unregisters from the old item before dropping the pointer; the new name is resolved by the
    // next apply() that can use a second texture unit.
    if (m_libMatTexture2) {
        m_libMatTexture2->unregisterUser(*this);
        m_libMatTexture2 = nullptr;
    }
    m_texture2Name = value;
    notifyUsers();
}

void LibMaterial::setShader(Shader* value)
{
    if (value == m_shader)
        return;
    if (m_shader)
        m_shader->unregisterUser(*this);
    m_shader = value;
    if (m_shader)
        m_shader->registerUser(*this);
    notifyUsers();
}

LibMaterials* LibMaterial::libMaterials() const
{
    return dynamic_cast<LibMaterials*>(collection());
}

MaterialLibrary* LibMaterial::library() const
{
    return dynamic_cast<MaterialLibrary*>(materialLibrary());
}

// Resolves the name once and keeps the pointer; registering as a user lets the found item clear
// that pointer when it is destroyed. A name that is not found is erased, so later calls do not
// search again until a name is set. An item whose texture is disabled stays linked but yields
// null.
LibMaterial* LibMaterial::secondTexture(bool unitAvailable)
{
    if (m_texture2Name.empty() || !unitAvailable)
        return nullptr;
    if (!m_libMatTexture2) {
        LibMaterials* items = libMaterials();
        LibMaterial* found = items ? items->getLibMaterialByName(m_texture2Name) : nullptr;
        if (!found) {
            m_texture2Name.clear();
            return nullptr;
        }
        m_libMatTexture2 = found;
        found->registerUser(*this);
    }
    return m_libMatTexture2->texture().enabled() ? m_libMatTexture2 : nullptr;
}

// A Replace shader does all the work alone. A HighLevel shader is applied before the matrix and
// material, a LowLevel one after the second texture. unApply() runs in the opposite order and
// tests the same style and flags, so these should not change between the two calls.
void LibMaterial::apply(RenderContextInfo& rci)
{
    MultitextureCoordinator* coordinator = currentMultitextureCoordinator();
    CoordinatorBracket bracket(coordinator, rci);
    const ShaderStyle style = m_shader ? m_shader->shaderStyle() : ShaderStyle::LowLevel;
    if (m_shader) {
        if (style == ShaderStyle::Replace) {
            m_shader->apply(rci, this);
            return;
        }
        if (style == ShaderStyle::HighLevel)
            m_shader->apply(rci, this);
    } else {
        // Without a shader, a program left bound by an earlier object would otherwise still be in
        // effect.
        rci.glStates->bindings().setCurrentProgram(0);
    }
    if (!m_textureMatrixIsIdentity)
        rci.glStates->bindings().setTextureMatrix(m_textureMatrix);
    m_material->apply(rci);
    // The walk may have ended because this item was deleted, so no member is read after this.
    if (rci.walkEnded)
        return;
    // Looked up only now: reading this material's own picture may run a handler that deletes
    // the second texture's material.
    LibMaterial* second = secondTexture(secondUnitAvailable(coordinator));
    if (second) {
        // Reading the second texture's picture may run a handler that deletes this material
        // while the second stays.
        const OwnerWatch self(this);
        Texture& secondTexture = second->texture();
        secondTexture.applyAsTexture2(rci, second->m_textureMatrixIsIdentity ? nullptr : &second->m_textureMatrix);
        if (endWalkIfGone(rci, self.gone()))
            return;
        // Chooses which units receive the mesh's texture coordinates. Both textures in User mode:
        // dual. Only the second, or the first is disabled: second unit. Only the first, or
        // neither: main, since a generated mapping does not take the mesh's coordinates.
        const bool secondTakesMeshCoordinates = secondTexture.mappingMode() == TextureMappingMode::User;
        const Texture& own = texture();
        if (own.enabled() && own.mappingMode() == TextureMappingMode::User) {
            if (secondTakesMeshCoordinates)
                coordinator->mapTexCoordToDual();
            else
                coordinator->mapTexCoordToMain();
        } else if (secondTakesMeshCoordinates) {
            coordinator->mapTexCoordToSecond();
        } else {
            coordinator->mapTexCoordToMain();
        }
    }
    if (m_shader && style == ShaderStyle::LowLevel)
        m_shader->apply(rci, this);
}

// The result of the shader's unApply() is handed back to the caller. When a LowLevel shader
// returns true, the method stops there and leaves material, second texture and matrix loaded; they
// are taken out by the later call in which it returns false.
bool LibMaterial::unApply(RenderContextInfo& rci)
{
    bool result = false;
    const ShaderStyle style = m_shader ? m_shader->shaderStyle() : ShaderStyle::LowLevel;
    if (m_shader) {
        if (style == ShaderStyle::Replace)
            return m_shader->unApply(rci);
        if (style == ShaderStyle::LowLevel) {
            result = m_shader->unApply(rci);
            if (result)
                return true;
        }
    }
    MultitextureCoordinator* coordinator = currentMultitextureCoordinator();
    // Uses the pointer resolved by apply() and starts no new lookup, so a second texture that was
    // never applied is not unapplied.
    if (m_libMatTexture2 && m_libMatTexture2->texture().enabled() && secondUnitAvailable(coordinator)) {
        m_libMatTexture2->texture().unApplyAsTexture2(rci, !m_libMatTexture2->m_textureMatrixIsIdentity);
        coordinator->mapTexCoordToMain();
    }
    m_material->unApply(rci);
    // The matrix was loaded whether or not the texture is enabled; it must not stay for the
    // next object.
    if (!m_textureMatrixIsIdentity)
        rci.glStates->bindings().resetTextureMatrix();
    if (m_shader && style == ShaderStyle::HighLevel)
        return m_shader->unApply(rci);
    return result;
}

bool LibMaterial::blended() const
{
    return m_material->blended();
}

void LibMaterial::loaded()
{
    // Rebuilds the matrix from the three values as they stand after loading, which drops a matrix
    // set directly before.
    calculateTextureMatrix();
    m_material->loaded();
}

bool LibMaterial::prepareBuildList()
{
    Texture& own = texture();
    // A disabled texture counts as prepared, and its picture is not read.
    return !own.enabled() || own.prepareBuildList();
}

void LibMaterial::destroyHandles()
{
    std::vector<const LibMaterial*> visited;
    for (LibMaterial* item = this; item;) {
        if (std::find(visited.begin(), visited.end(), item) != visited.end())
            break;
        visited.push_back(item);
        item->m_material->destroyHandles();
        LibMaterials* items = item->libMaterials();
        // Follows the names, not the resolved pointers, so second textures that apply() has not
        // looked up yet are reached too. With A naming B and B naming A, the walk handles A, then
        // B, and stops on meeting A again.
        item = item->m_texture2Name.empty() || !items ? nullptr : items->getLibMaterialByName(item->m_texture2Name);
    }
}

void LibMaterial::notifyTexMapChange(tk::Persistent*)
{
    notifyUsersOfTexMapChange();
}

void LibMaterial::notifyUsersOfTexMapChange()
{
    // Items can use each other as second textures in a loop; an item that is already notifying
    // returns here, which ends the recursion.
    if (notifying())
        return;
    NotifyingScope scope(*this);
    // Works on a copy, because a notified user may register or unregister users. Each one is
    // looked up in the live list before its call, so a user that left meanwhile is skipped.
    const std::vector<Notifiable*> current = users();
    for (Notifiable* user : current) {
        if (std::find(users().begin(), users().end(), user) == users().end())
            continue;
        if (auto* material = dynamic_cast<Material*>(user))
            material->notifyTexMapChange(this);
        else if (auto* item = dynamic_cast<LibMaterial*>(user))
            item->notifyUsersOfTexMapChange();
        else
            user->notifyChange(this);
    }
}

} // namespace engine
