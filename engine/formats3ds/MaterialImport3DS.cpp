/*
 * Turns the materials named by a model's material groups into materials of the loading mesh's
 * library, and self-illumination maps into entries of its lightmap library. Both lookups go
 * through one index of the file's materials, which grows only as far as the names asked for need,
 * and both remember the names they have handled. A new library material gets its colours,
 * shininess and blending first, then its diffuse, opacity and bump maps. With multitexturing these
 * maps become extra textures of the material itself; otherwise the diffuse map fills its one
 * texture and the others go to library materials of their own.
 */
#include "engine/formats3ds/MaterialImport3DS.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/formats3ds/ExtractionLists3DS.h"
#include "engine/formats3ds/File3DS.h"
#include "engine/formats3ds/Import3DSOptions.h"
#include "engine/formats3ds/MapFileNames.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureEx.h"
#include "toolkit/base/StringUtils.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Keeps the last separator, so that a file name can be appended directly: "models/car.3ds" gives
// "models/". Without a separator the reverse search ends at the start of the string, and the
// folder is empty.
std::string folderOf(const std::string& fileName)
{
    const auto last = std::find_if(fileName.rbegin(), fileName.rend(), isSeparator);
    return std::string(fileName.begin(), last.base());
}

int shininessOf(float fraction)
{
    const float value = fraction * FaceProperties::maxShininess;
    // Written as a negated comparison so that NaN also ends here with 0; converting NaN to an
    // integer below would be undefined.
    if (!(value > 0))
        return 0;
    // Fractions above 1 are held at the maximum before the conversion, so the result lies between
    // 0 and maxShininess.
    return static_cast<int>(std::nearbyint(std::min<float>(value, FaceProperties::maxShininess)));
}

// Truncation goes towards zero, so the sign stays: 2.25 gives 0.25 and -2.25 gives -0.25.
float fractionalPart(float value) { return value - std::trunc(value); }

TextureExItem& addTextureExItem(LibMaterial& item)
{
    // Each call appends one more item, so a material's extra textures stand in the order its maps
    // were added. The cast reaches the concrete collection, which is what can add items.
    auto* collection = dynamic_cast<TextureEx*>(&item.ownMaterial().textureEx()->persistent());
    TK_ASSERT(collection, "Assertion failure");
    return *collection->add();
}

void placeTextureExItem(TextureExItem& texture, const Bitmap3DS& map, int index)
{
    texture.setTextureIndex(index);
    texture.textureScale().setVector(map.uScale, map.vScale, 0);
    // Whole repeats are dropped from the offsets, and U runs the opposite way from V. With both
    // offsets 0.25 and both scales 2, U becomes (1 - 0.25) * 2 = 1.5 and V becomes 0.25 * 2 = 0.5.
    texture.textureOffset().setVector((1 - fractionalPart(map.uOffset)) * map.uScale,
        fractionalPart(map.vOffset) * map.vScale, 0);
}

} // namespace

MaterialImport3DS::MaterialImport3DS(File3DS& file, BaseMesh* mesh, const std::string& modelFileName)
    : m_file(file)
    , m_mesh(mesh)
    , m_modelFolder(folderOf(modelFileName))
{
}

const Material3DS& MaterialImport3DS::definedMaterial(const std::string& name)
{
    // Names are compared in upper case, on both sides of the lookup, so a group may spell its
    // material in another letter case than the file's material list does.
    const std::string folded = tk::ansiUpperCase(name);
    MaterialList3DS& materials = m_file.materials();
    auto found = m_materialsByName.find(folded);
    // The file's materials are read in order only as far as the names asked for need, as a
    // search of them would: a damaged material after them fails no load.
    while (found == m_materialsByName.end() && m_materialsIndexed < materials.count()) {
        const Material3DS* material = materials.material(m_materialsIndexed);
        ++m_materialsIndexed;
        // emplace leaves an existing entry alone, so the first of several materials with the same
        // folded name wins. The loop stops only when the entry just added is the wanted one; the
        // next search goes on from m_materialsIndexed.
        const auto [entry, added] = m_materialsByName.emplace(tk::ansiUpperCase(material->nameStr), material);
        if (added && entry->first == folded)
            found = entry;
    }
    if (found == m_materialsByName.end())
        m_file.raiseError("Assertion failure");
    return *found->second;
}

std::string MaterialImport3DS::faceGroupMaterial(const std::string& name)
{
    // Looked up before the library is tested, so an undefined name raises an error even when there
    // is no mesh or library to fill.
    const Material3DS& material = definedMaterial(name);
    MaterialLibrary* library = m_mesh ? m_mesh->materialLibrary() : nullptr;
    if (!library)
        return {};
    // A name met before in this load has its library material already.
    if (!m_libraryNames.insert(name).second || library->materials().getLibMaterialByName(name))
        return name;
    LibMaterial* item = library->materials().add();
    item->setName(name);
    fillMaterial(*item, material, *library);
    return name;
}

void MaterialImport3DS::fillMaterial(LibMaterial& item, const Material3DS& material, MaterialLibrary& library)
{
    Material& own = item.ownMaterial();
    FaceProperties& front = own.frontProperties();
    // Transparency turns into the alpha of the diffuse colour, whatever its sign: 0.3 and -0.3
    // both give 0.7.
    front.ambient().setColor(material.ambient.r, material.ambient.g, material.ambient.b, 1);
    front.diffuse().setColor(material.diffuse.r, material.diffuse.g, material.diffuse.b,
        1 - std::fabs(material.transparency));
    // The strength scales the specular colour and is also its alpha: a red of 0.8 at strength 0.5
    // is stored as 0.4 with alpha 0.5.
    const float strength = material.shinStrength;
    front.specular().setColor(material.specular.r * strength, material.specular.g * strength,
        material.specular.b * strength, strength);
    front.setShininess(shininessOf(material.shininess));
    if (material.transparency != 0 || std::isnan(material.transparency))
        own.setBlendingMode(BlendingMode::Transparency);
    // A name of nothing but blanks counts as no map. Only this test trims it; the name goes on to
    // the file search as it was stored.
    if (!tk::trim(material.texture.map.nameStr).empty())
        addDiffuseMap(item, material.texture.map, library);
    if (!tk::trim(material.opacity.map.nameStr).empty())
        addOpacityMap(item, material.opacity.map, library);
    if (!tk::trim(material.bump.map.nameStr).empty())
        addBumpMap(item, material.bump.map, library);
}

void MaterialImport3DS::addDiffuseMap(LibMaterial& item, const Bitmap3DS& map, MaterialLibrary& library)
{
    if (import3DSOptions().useMultiTexture) {
        TextureExItem& extra = addTextureExItem(item);
        if (!loadMap(extra.texture(), map.nameStr, library, "diffuse"))
            return;
        extra.texture().setDisabled(false);
        extra.texture().setTextureMode(TextureMode::Modulate);
        // The texture index is fixed per kind of map, 0 for diffuse, 1 for opacity and 2 for bump,
        // so a material without a diffuse map still has its opacity map at 1.
        placeTextureExItem(extra, map, 0);
        return;
    }
    if (!loadMap(item.texture(), map.nameStr, library, "diffuse"))
        return;
    item.texture().setDisabled(false);
    item.texture().setTextureMode(TextureMode::Modulate);
}

void MaterialImport3DS::addOpacityMap(LibMaterial& item, const Bitmap3DS& map, MaterialLibrary& library)
{
    if (import3DSOptions().useMultiTexture) {
        // The map supplies alpha, which needs blending even where the material's own transparency
        // is 0 and fillMaterial() left the blending mode alone.
        item.ownMaterial().setBlendingMode(BlendingMode::Transparency);
        TextureExItem& extra = addTextureExItem(item);
        extra.texture().setImageAlpha(TextureImageAlpha::AlphaFromIntensity);
        extra.texture().setTextureMode(TextureMode::Modulate);
        if (!loadMap(extra.texture(), map.nameStr, library, "opacity"))
            return;
        extra.texture().setDisabled(false);
        placeTextureExItem(extra, map, 1);
        return;
    }
    // The material's own texture is kept for the diffuse map, so the opacity picture gets a
    // library material of its own, which this one refers to by name as its second texture.
    if (LibMaterial* opacity = addMapMaterial(map, library, "opacity")) {
        item.setTexture2Name(opacity->name());
        item.texture().setDisabled(false);
    }
}

void MaterialImport3DS::addBumpMap(LibMaterial& item, const Bitmap3DS& map, MaterialLibrary& library)
{
    if (import3DSOptions().useMultiTexture) {
        TextureExItem& extra = addTextureExItem(item);
        if (!loadMap(extra.texture(), map.nameStr, library, "bump"))
            return;
        extra.texture().setDisabled(false);
        extra.texture().setTextureMode(TextureMode::Modulate);
        placeTextureExItem(extra, map, 2);
        return;
    }
    if (addMapMaterial(map, library, "bump"))
        item.texture().setDisabled(false);
}

LibMaterial* MaterialImport3DS::addMapMaterial(const Bitmap3DS& map, MaterialLibrary& library, const char* kind)
{
    // The material has to exist before the load, because its texture receives the picture. When
    // the map is skipped it is destroyed again, so that no nameless material is left over.
    LibMaterial* item = library.materials().add();
    if (!loadMap(item->texture(), map.nameStr, library, kind)) {
        delete item;
        return nullptr;
    }
    Texture& texture = item->texture();
    texture.setDisabled(false);
    texture.setImageAlpha(TextureImageAlpha::AlphaFromIntensity);
    texture.setTextureMode(TextureMode::Modulate);
    item->setName(map.nameStr);
    return item;
}

int MaterialImport3DS::lightmapIndex(const std::string& name)
{
    // The answer -1 is remembered too, so a material without a lightmap is examined only once.
    if (const auto known = m_lightmapIndexes.find(name); known != m_lightmapIndexes.end())
        return known->second;
    const int index = newLightmapIndex(name);
    m_lightmapIndexes.emplace(name, index);
    return index;
}

int MaterialImport3DS::newLightmapIndex(const std::string& name)
{
    const Material3DS& material = definedMaterial(name);
    MaterialLibrary* library = m_mesh ? m_mesh->lightmapLibrary() : nullptr;
    const std::string& mapName = material.illumMap.map.nameStr;
    if (!library || tk::trim(mapName).empty())
        return -1;
    // Lightmap materials are named after the map and not after the 3DS material, so two materials
    // with the same map share one entry and one index.
    LibMaterial* item = library->materials().getLibMaterialByName(mapName);
    if (!item) {
        item = library->materials().add();
        // Named before the load: if the picture is then skipped, the entry stays under this name,
        // and later materials with the map find it without another attempt. Its texture is enabled
        // only after a successful load.
        item->setName(mapName);
        if (loadMap(item->texture(), mapName, *library, "light")) {
            item->texture().setDisabled(false);
            item->texture().setTextureMode(TextureMode::Modulate);
        }
    }
    return library->materials().indexOf(item);
}

std::string MaterialImport3DS::findMapFile(const std::string& name, const MaterialLibrary& library) const
{
    if (isRefusedMapFileName(name))
        return {};
    // Folder and name are joined with nothing between them, so each folder must already end in a
    // separator, as folderOf() provides. The model's folder stands first and so wins over the
    // texture folders when both hold the file.
    std::vector<std::string> candidates { m_modelFolder + name };
    for (const std::string& folder : library.texturePathList())
        candidates.push_back(folder + name);
    const auto found = std::find_if(candidates.begin(), candidates.end(), checkFileExists);
    return found == candidates.end() ? std::string() : *found;
}

bool MaterialImport3DS::loadMap(Texture& texture, const std::string& name, MaterialLibrary& library, const char* kind)
{
    try {
        const std::string fileName = findMapFile(name, library);
        if (fileName.empty())
            throw TextureError("Could not open file: " + name);
        texture.image().loadFromFile(fileName);
        return true;
    } catch (const tk::Exception& error) {
        // Without a mesh nothing can ask for missing textures to be ignored, so the failure is
        // raised.
        if (m_mesh && m_mesh->ignoreMissingTextures())
            return false;
        throw File3DSError(std::string("Loading ") + kind + " map texture failed: " + error.what() + " in "
            + library.texturePaths());
    }
}

} // namespace engine
