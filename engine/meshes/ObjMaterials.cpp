/*
 * Turns the material names of OBJ text into materials of the mesh's library. resolve() tries the
 * readings of a name, lookUp() asks the library and then the MTL files for one reading, and a
 * material found only in a file is added and filled from it. Files are loaded when first needed
 * and kept by the name written. The keys of the library's names are noted once, after which
 * addMaterial() has to keep them up to date.
 */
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
#include "toolkit/base/StringUtils.h"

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
    // NaN is caught here because clamping would let it through, and rounding it gives no defined
    // result.
    if (text.empty() || !tryParseFloat(text, value) || std::isnan(value))
        return fallback;
    // Clamped before rounding, so that an infinite or huge value fits the integer; -3 becomes 0.
    return static_cast<int>(std::lround(std::clamp<long double>(value, 0, FaceProperties::maxShininess)));
}

// A file name that an OBJ or MTL file gives, kept to the folders that are searched for it (the
// texture folders and the current folder): a name that is absolute, names a drive or climbs
// out with ".." is reduced to its own file name, so that no file elsewhere is read.
std::string withinSearchedFolders(const std::string& fileName)
{
    const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    bool elsewhere = fileName.empty() || isSeparator(fileName.front()) || fileName.find(':') != std::string::npos;
    // Goes through the parts between separators, the one after a trailing separator included. Only
    // a part that is exactly ".." counts, so "a..b" passes while "maps/../x" does not.
    for (std::size_t start = 0; !elsewhere && start <= fileName.size();) {
        std::size_t end = start;
        while (end < fileName.size() && !isSeparator(fileName[end]))
            ++end;
        elsewhere = std::string_view(fileName).substr(start, end - start) == "..";
        start = end + 1;
    }
    if (!elsewhere)
        return fileName;
    // "C:\tex\a.tga" becomes "a.tga". When just ".." remains the result is empty, which callers
    // must expect.
    const std::size_t last = fileName.find_last_of("/\\:");
    const std::string own = last == std::string::npos ? fileName : fileName.substr(last + 1);
    return own == ".." ? std::string() : own;
}

} // namespace

std::vector<std::string> objLibraryFileNames(std::string_view text)
{
    std::vector<std::string> names;
    std::size_t begin = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        // A blank ends a name only after ".mtl", so names may contain blanks: "my file.mtl
        // other.mtl" gives "my file.mtl" and "other.mtl". The end of the text closes the last name
        // whatever its extension.
        const bool afterExtension = at >= begin + 4 && tk::sameText(text.substr(at - 4, 4), ".mtl");
        if (at < text.size() && !(text[at] == ' ' && afterExtension))
            continue;
        if (std::string name = tk::trim(text.substr(begin, at - begin)); !name.empty())
            names.push_back(std::move(name));
        begin = at + 1;
    }
    return names;
}

void ObjMaterialResolver::setLibraryFileNames(std::vector<std::string> names)
{
    m_fileNames = std::move(names);
    // Only the list for these names is dropped; files already loaded stay in m_files and are not
    // read again.
    m_namedFiles.clear();
    m_namedFilesRead = false;
}

const std::vector<const MtlFile*>& ObjMaterialResolver::libraryFiles()
{
    if (m_namedFilesRead)
        return m_namedFiles;
    m_namedFilesRead = true;
    // Files that could not be opened come back null and are left out. A name given twice yields
    // the same pointer and is listed once.
    for (const std::string& name : m_fileNames)
        if (const MtlFile* file = libraryFile(name); file && std::find(m_namedFiles.begin(), m_namedFiles.end(), file) == m_namedFiles.end())
            m_namedFiles.push_back(file);
    return m_namedFiles;
}

const MtlFile* ObjMaterialResolver::libraryFile(const std::string& fileName)
{
    if (const auto known = m_files.find(fileName); known != m_files.end())
        return known->second.get();
    // The entry is made before the search, so a file that is not found stays known as null and is
    // not sought again.
    std::unique_ptr<MtlFile>& slot = m_files[fileName];
    const std::string searched = withinSearchedFolders(fileName);
    if (searched.empty())
        return nullptr;
    // Relative names resolve in the library's texture folders when it has any, else in the
    // current folder.
    std::vector<std::string> candidates;
    // The folder is joined as it stands, so each path in the list has to end with its separator.
    for (const std::string& folder : m_mesh->materialLibrary()->texturePathList())
        candidates.push_back(folder + searched);
    if (candidates.empty())
        candidates.push_back(searched);
    for (const std::string& candidate : candidates) {
        std::unique_ptr<tk::Stream> stream;
        try {
            stream = openFileStream(candidate, FileOpenMode::ReadDenyNone);
        } catch (const tk::Exception&) {
            // A failure to open only moves on to the next folder. Loading happens outside this
            // try, so an error in it reaches the caller.
            continue;
        }
        if (!stream)
            continue;
        slot = std::make_unique<MtlFile>();
        slot->loadFromStream(*stream);
        break;
    }
    return slot.get();
}

std::optional<std::string> ObjMaterialResolver::lookUp(std::string_view reading)
{
    const std::string name(reading);
    m_lookedUpCharacters += name.size();
    // The library goes first, so a material it already has is used as it is and not filled again
    // from a file.
    if (m_mesh->materialLibrary()->materials().getLibMaterialByName(name))
        return name;
    for (const MtlFile* file : libraryFiles()) {
        m_lookedUpCharacters += name.size();
        if (file->hasMaterial(name))
            return added(name, file);
    }
    return std::nullopt;
}

std::string ObjMaterialResolver::resolve(std::string_view written)
{
    MaterialLibrary* library = m_mesh ? m_mesh->materialLibrary() : nullptr;
    if (!library)
        return {};
    // Only a text with " #" has shorter readings, so other names spare the walk through the
    // library.
    if (written.find(" #") != std::string_view::npos)
        noteLibraryNames(library->materials());
    // The shorter readings that the library or a file may have are looked up, the longest
    // first, once the whole text is not found.
    std::vector<std::string_view>& candidates = m_candidates;
    candidates.clear();
    std::string_view whole;
    // Readings come shortest first, so whole ends up as the full trimmed text. The keys only sort
    // out readings that cannot be found; lookUp() then compares the names themselves.
    forEachObjMaterialNameReading(written, [&](const ObjMaterialNameReading& reading) {
        whole = reading.text;
        const auto inFile = [&](const MtlFile* file) { return file->mayHaveMaterial(reading.foldedKey); };
        const std::vector<const MtlFile*>& files = libraryFiles();
        if (m_libraryKeys.contains(reading.key) || std::any_of(files.begin(), files.end(), inFile))
            candidates.push_back(reading.text);
    });
    if (std::optional<std::string> found = lookUp(whole))
        return *found;
    // Backwards means longest first, and the size test skips the whole text, which was just looked
    // up. For "Steel #2 # old" the reading "Steel #2" is tried before "Steel".
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate)
        if (candidate->size() < whole.size())
            if (std::optional<std::string> found = lookUp(*candidate))
                return *found;
    // When neither has any reading the name is kept whole, so that "Material #1" and
    // "Material #2" of a file written without a library file stay two materials.
    return added(std::string(whole), libraryFiles().empty() ? nullptr : libraryFiles().front());
}

void ObjMaterialResolver::noteLibraryNames(const LibMaterials& materials)
{
    if (m_libraryNamesKnown)
        return;
    for (int index = 0; index < materials.count(); ++index)
        if (const LibMaterial* item = materials.item(index))
            m_libraryKeys.insert(materialNameKey(item->name()));
    m_libraryNamesKnown = true;
}

LibMaterial& ObjMaterialResolver::addMaterial(const std::string& name)
{
    LibMaterial* item = m_mesh->materialLibrary()->materials().add();
    item->setName(name);
    // Without this a material added after the walk in noteLibraryNames() would be missed as a
    // shorter reading of a later name.
    m_libraryKeys.insert(materialNameKey(item->name()));
    return *item;
}

std::string ObjMaterialResolver::added(const std::string& name, const MtlFile* file)
{
    // The material enters the library before it is filled, so it is there even if loading its
    // texture throws. With no file it keeps the settings of a new material.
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
    // The opacity comes from "d", not from "Kd", and is 1 when absent.
    diffuse.w = static_cast<float>(strToFloatOrDefault(file.materialStringProperty(materialName, "d"), 1));
    front.diffuse().setColor(diffuse);
    const float alpha = front.diffuse().color().w;
    // NaN needs its own test, since comparing it with 1 gives false.
    if (alpha < 1 || std::isnan(alpha))
        material.setBlendingMode(BlendingMode::Transparency);

    // An absent or unreadable value counts as 1, lit without a specular colour; only 2 reads "Ks".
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
        // The light map becomes a material of its own, tied to the first by name: "Wall" gets
        // "Wall_lm" as its second texture.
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
        // The name is reduced by the same rule as those of the MTL files.
        item.texture().image().loadFromFile(withinSearchedFolders(fileName));
    } catch (const tk::Exception&) {
        // When missing textures are ignored the material stays without this image, and fill() goes
        // on with its remaining settings.
        if (!m_mesh->ignoreMissingTextures())
            throw;
    }
}

} // namespace engine
