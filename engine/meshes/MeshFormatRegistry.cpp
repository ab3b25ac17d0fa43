/*
 * Keeps the list of mesh file formats and finds the reader class for an extension or file name. An
 * entry may stand without a class, to reserve its extension, until fill() supplies one; such
 * entries take no part in successful lookups or dialog filters. The same list yields the filter
 * text of file dialogs and turns a chosen filter index back into an extension. Extensions are
 * stored and compared in lower case.
 */
#include "engine/meshes/MeshFormatRegistry.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Format.h"
#include "toolkit/base/StringUtils.h"

#include <algorithm>

namespace engine {

namespace {

// The name of the all-formats entry of the open dialog.
constexpr const char* allFormatsText = "All";

// The extension of the file-name part, without its dot; empty when there is none.
std::string fileExtension(const std::string& fileName)
{
    // A dot before the last separator belongs to a folder: "v1.2/model" has no extension, while
    // "v1.2/model.ABC" gives "ABC", its case kept for error messages.
    const auto start = fileName.find_last_of("/\\:");
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (start != std::string::npos && dot < start))
        return {};
    return fileName.substr(dot + 1);
}

} // namespace

void VectorFileFormatsList::add(const std::string& extension, const std::string& description, int descResId,
    const VectorFileClass* fileClass, const std::string& library)
{
    m_formats.push_back({ fileClass, tk::lowerCase(extension), description, descResId, library });
}

// Supplies the class for the first reserved entry of the extension, which keeps its place and
// description. Returns false when none is waiting. The address is stored, so fileClass must live
// as long as the entry.
bool VectorFileFormatsList::fill(const std::string& extension, const VectorFileClass& fileClass)
{
    const std::string ext = tk::lowerCase(extension);
    for (auto& format : m_formats) {
        if (!format.fileClass && format.extension == ext) {
            format.fileClass = &fileClass;
            return true;
        }
    }
    return false;
}

void VectorFileFormatsList::remove(const tk::ClassInfo& fileClass)
{
    // Removes classes derived from the given one as well. Reserved entries have no class to
    // compare and stay.
    std::erase_if(m_formats, [&](const VectorFileFormat& format) {
        return format.fileClass && format.fileClass->info->inheritsFrom(fileClass);
    });
}

const VectorFileClass* VectorFileFormatsList::findExt(const std::string& extension) const
{
    const std::string ext = tk::lowerCase(extension);
    // Searched from the end, so that of two classes for one extension the one later in the list
    // wins.
    for (auto format = m_formats.rbegin(); format != m_formats.rend(); ++format)
        if (format->fileClass && format->extension == ext)
            return format->fileClass;
    return nullptr;
}

const VectorFileClass& VectorFileFormatsList::findFromFileName(const std::string& fileName) const
{
    const std::string ext = fileExtension(fileName);
    if (const VectorFileClass* found = findExt(ext))
        return *found;
    const std::string lowerExt = tk::lowerCase(ext);
    // Tells an extension whose reader is known but absent from one that is wholly unknown, so that
    // the error can name the library.
    const auto reserved = std::find_if(m_formats.begin(), m_formats.end(),
        [&](const VectorFileFormat& format) { return !format.fileClass && format.extension == lowerExt && !format.library.empty(); });
    if (reserved != m_formats.end())
        throw InvalidVectorFile(tk::format(
            "Unknown file extension (%s): its reader is in the library %s, which this program does not link",
            { ext, reserved->library }));
    throw InvalidVectorFile(tk::format("Unknown file extension (%s): no mesh format is registered for it", { ext }));
}

// Needs an entry with a class: both callers test for that first, as the capabilities are read
// through the pointer.
bool VectorFileFormatsList::matches(const VectorFileFormat& format, bool canOpen, bool canSave)
{
    return (canOpen && format.fileClass->capabilities.read) || (canSave && format.fileClass->capabilities.write);
}

FileDialogFilters VectorFileFormatsList::buildFilterStrings(const tk::ClassInfo& baseClass, bool canOpen, bool canSave)
{
    FileDialogFilters result;
    int n = 0;
    for (auto& format : m_formats) {
        if (!format.fileClass || !format.fileClass->info->inheritsFrom(baseClass) || format.extension.empty()
            || !matches(format, canOpen, canSave))
            continue;
        if (n > 0) {
            result.descriptions += '|';
            result.filters += ';';
        }
        // The text is fetched when first needed and kept in the entry, which is why this method is
        // not const.
        if (format.description.empty() && format.descResId != 0 && m_resourceStrings)
            format.description = m_resourceStrings(format.descResId);
        // "%2:s" uses the extension a second time: description "Mesh" and extension "abc" add
        // "Mesh (*.abc)|*.abc".
        result.descriptions = tk::format("%s%s (*.%s)|*.%2:s", { result.descriptions, format.description, format.extension });
        result.filters += "*." + format.extension;
        ++n;
    }
    // For opening, two or more formats get a combined entry in front, such as "All
    // (*.a;*.b)|*.a;*.b|" followed by the single ones. For saving it is left out, since a file is
    // written in one format.
    if (n > 1 && !canSave)
        result.descriptions = tk::format("%s (%s)|%1:s|%s", { allFormatsText, result.filters, result.descriptions });
    return result;
}

std::string VectorFileFormatsList::findExtByIndex(int index, bool canOpen, bool canSave) const
{
    // The index counts from 1 over the entries that match: 2 gives the second one's extension.
    // Zero, a negative index or one past the last gives an empty string.
    if (index <= 0)
        return {};
    for (const auto& format : m_formats) {
        if (!format.fileClass || !matches(format, canOpen, canSave))
            continue;
        if (--index == 0)
            return format.extension;
    }
    return {};
}

VectorFileFormatsList& meshFormatRegistry()
{
    // Made at the first call, so registrations that run during program start find it ready
    // whatever their order.
    static VectorFileFormatsList registry = engineMeshFormats();
    return registry;
}

void addMeshFileFormat(const std::string& extension, const std::string& description, const VectorFileClass* fileClass)
{
    // A null class only reserves the extension and leaves nothing to register.
    if (fileClass)
        tk::registerClass(*fileClass->info);
    meshFormatRegistry().add(extension, description, 0, fileClass);
}

bool fillMeshFileFormat(const std::string& extension, const VectorFileClass& fileClass)
{
    // The class is registered even when no reserved entry is found and the result is false.
    tk::registerClass(*fileClass.info);
    return meshFormatRegistry().fill(extension, fileClass);
}

} // namespace engine
