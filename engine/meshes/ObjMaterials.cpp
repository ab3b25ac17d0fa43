#include "engine/meshes/ObjMaterials.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/core/text/NumberParsing.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/Conversions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

constexpr Vector4f DefaultAmbient { 0.2f, 0.2f, 0.2f, 1 };
constexpr Vector4f DefaultDiffuse { 0.8f, 0.8f, 0.8f, 1 };

// The shininess of a value, rounded and kept within the material's range; `fallback` when
// it is absent or not a number.
int shininessOf(const std::string& text, int fallback)
{
    long double value = 0;
    if (text.empty() || !tryParseFloat(text, value) || std::isnan(value))
        return fallback;
    return static_cast<int>(std::lround(std::clamp<long double>(value, 0, FaceProperties::maxShininess)));
}

// A file name that an OBJ or MTL file gives, kept to the folders that are searched for it (the
// texture folders and the current folder): a name that is absolute, names a drive or climbs
// out with ".." is reduced to its own file name, so that no file elsewhere is read.
std::string withinSearchedFolders(const std::string& fileName)
{
    const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    bool elsewhere = fileName.empty() || isSeparator(fileName.front()) || fileName.find(':') != std::string::npos;
    for (std::size_t start = 0; !elsewhere && start <= fileName.size();) {
        std::size_t end = start;
        while (end < fileName.size() && !isSeparator(fileName[end]))
            ++end;
        elsewhere = std::string_view(fileName).substr(start, end - start) == "..";
        start = end + 1;
    }
    if (!elsewhere)
        return fileName;
    const std::size_t last = fileName.find_last_of("/\\:");
    const std::string own = last == std::string::npos ? fileName : fileName.substr(last + 1);
    return own == ".." ? std::string() : own;
}

} // namespace

const MtlFile* ObjMaterialResolver::libraryFile(const std::string& fileName)
{
    if (const auto known = m_files.find(fileName); known != m_files.end())
        return known->second.get();
    std::unique_ptr<MtlFile>& slot = m_files[fileName];
    const std::string searched = withinSearchedFolders(fileName);
    if (searched.empty())
        return nullptr;
    // Relative names resolve in the library's texture folders when it has any, else in the
    // current folder.
    std::vector<std::string> candidates;
    for (const std::string& folder : m_mesh->materialLibrary()->texturePathList())
        candidates.push_back(folder + searched);
    if (candidates.empty())
        candidates.push_back(searched);
    for (const std::string& candidate : candidates) {
        std::unique_ptr<tk::Stream> stream;
        try {
            stream = openFileStream(candidate, FileOpenMode::ReadDenyNone);
        } catch (const tk::Exception&) {
            continue;
        }
        if (!stream)
            continue;
        slot = std::make_unique<MtlFile>();
        slot->loadFromStream(*stream);
        for (const std::string_view name : slot->materialNames())
            m_knownNameLengths.insert(name.size());
        break;
    }
    return slot.get();
}

std::string ObjMaterialResolver::resolve(const std::string& libraryFileName, ObjMaterialNameReadings readings)
{
    MaterialLibrary* library = m_mesh ? m_mesh->materialLibrary() : nullptr;
    if (!library)
        return {};
    const LibMaterials& materials = library->materials();
    const std::string whole(readings.current());
    if (materials.getLibMaterialByName(whole))
        return whole;
    const MtlFile* file = libraryFile(libraryFileName);
    if (file && file->hasMaterial(whole))
        return added(whole, file);
    if (!readings.atLast())
        noteLibraryNameLengths(materials);
    while (!readings.atLast()) {
        readings.advance();
        // Neither the library nor the file has a name of another length than those known.
        if (!m_knownNameLengths.contains(readings.current().size()))
            continue;
        const std::string name(readings.current());
        if (materials.getLibMaterialByName(name))
            return name;
        if (file && file->hasMaterial(name))
            return added(name, file);
    }
    // When neither has any reading the name is kept whole, so that "Material #1" and
    // "Material #2" of a file written without a library file stay two materials.
    return added(whole, file);
}

void ObjMaterialResolver::noteLibraryNameLengths(const LibMaterials& materials)
{
    if (m_libraryNamesKnown)
        return;
    for (int index = 0; index < materials.count(); ++index)
        if (const LibMaterial* item = materials.item(index))
            m_knownNameLengths.insert(item->name().size());
    m_libraryNamesKnown = true;
}

LibMaterial& ObjMaterialResolver::addMaterial(const std::string& name)
{
    LibMaterial* item = m_mesh->materialLibrary()->materials().add();
    item->setName(name);
    m_knownNameLengths.insert(item->name().size());
    return *item;
}

std::string ObjMaterialResolver::added(const std::string& name, const MtlFile* file)
{
    LibMaterial& item = addMaterial(name);
    if (file)
        fill(item, *file, name);
    return name;
}

void ObjMaterialResolver::fill(LibMaterial& item, const MtlFile& file, const std::string& materialName)
{
    Material& material = item.ownMaterial();
    FaceProperties& front = material.frontProperties();
    front.ambient().setColor(file.materialVectorProperty(materialName, "Ka", DefaultAmbient));
    Vector4f diffuse = file.materialVectorProperty(materialName, "Kd", DefaultDiffuse);
    diffuse.w = static_cast<float>(strToFloatOrDefault(file.materialStringProperty(materialName, "d"), 1));
    front.diffuse().setColor(diffuse);
    const float alpha = front.diffuse().color().w;
    if (alpha < 1 || std::isnan(alpha))
        material.setBlendingMode(BlendingMode::Transparency);

    const int illumination = tk::strToIntDef(file.materialStringProperty(materialName, "illum"), 1);
    switch (illumination) {
    case 0:
        material.setMaterialOptions({ MaterialOption::NoLighting });
        break;
    case 1:
        break;
    case 2:
        front.specular().setColor(file.materialVectorProperty(materialName, "Ks", Vector4f {}));
        break;
    default:
        material.setMaterialOptions({ MaterialOption::NoLighting });
        front.diffuse().setColor(DefaultDiffuse);
        break;
    }
    front.setShininess(shininessOf(file.materialStringProperty(materialName, "Ns"), 1));

    if (const std::string map = file.materialFileNameProperty(materialName, "map_Kd"); !map.empty()) {
        loadTexture(item, map);
        Texture& texture = item.texture();
        texture.setDisabled(false);
        texture.setTextureMode(TextureMode::Modulate);
    }
    if (const std::string map = file.materialFileNameProperty(materialName, "map_Ke"); !map.empty()) {
        LibMaterial& lightMap = addMaterial(materialName + "_lm");
        item.setTexture2Name(lightMap.name());
        loadTexture(lightMap, map);
        Texture& texture = lightMap.texture();
        texture.setDisabled(false);
        texture.setMinFilter(MinFilter::Linear);
        texture.setTextureWrap(TextureWrap::None);
        texture.setTextureFormat(TextureFormat::RGB);
        texture.setTextureMode(TextureMode::Modulate);
    }
}

void ObjMaterialResolver::loadTexture(LibMaterial& item, const std::string& fileName)
{
    try {
        item.texture().image().loadFromFile(withinSearchedFolders(fileName));
    } catch (const tk::Exception&) {
        if (!m_mesh->ignoreMissingTextures())
            throw;
    }
}

} // namespace engine
