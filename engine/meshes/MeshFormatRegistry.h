#pragma once
// The mesh-file formats by extension. Entries keep the order of registration, which sets
// the order of the file-dialog filters; a lookup scans from the last entry back, so a later
// registration of an extension hides an earlier one.
//
// An entry may be reserved (registered without a class) to hold its place in that order
// until the library that reads the format fills it in; reserved entries take part in no
// lookup and no filter. A reserved entry names that library, so that a lookup of its
// extension in a program that does not link it says what is missing.

#include "engine/meshes/VectorFile.h"
#include "toolkit/base/Exception.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A file name whose extension no registered format has.
class InvalidVectorFile : public tk::Exception {
    using tk::Exception::Exception;
};

struct VectorFileFormat {
    const VectorFileClass* fileClass { nullptr };
    // Lower case, without the dot.
    std::string extension;
    // Shown in file dialogs; when empty, taken from resource string descResId (0: none).
    std::string description;
    int descResId { 0 };
    // The library (its CMake target) that fills a reserved entry.
    std::string library;
};

struct FileDialogFilters {
    // "Description (*.ext)|*.ext" entries joined by '|', after an "All" entry when opening
    // and more than one format matches.
    std::string descriptions;
    // "*.ext" patterns joined by ';'.
    std::string filters;
};

class VectorFileFormatsList {
public:
    // Appends an entry; `fileClass` null reserves it for `library`. Duplicate extensions are
    // accepted.
    void add(const std::string& extension, const std::string& description, int descResId,
        const VectorFileClass* fileClass, const std::string& library = {});
    // Gives the first reserved entry of `extension` its class; false when there is none.
    bool fill(const std::string& extension, const VectorFileClass& fileClass);
    // Removes every entry whose class is `fileClass`'s class or inherits from it.
    void remove(const tk::ClassInfo& fileClass);

    int count() const { return static_cast<int>(m_formats.size()); }
    const VectorFileFormat& format(int index) const { return m_formats[static_cast<std::size_t>(index)]; }

    // The class of the last entry with this extension (letter case ignored); null when none.
    const VectorFileClass* findExt(const std::string& extension) const;
    // The class for the file name's extension; throws InvalidVectorFile when there is none,
    // naming the library to link when a reserved entry has the extension.
    const VectorFileClass& findFromFileName(const std::string& fileName) const;
    // The filters of the entries of `baseClass` (or descendants) that can be opened (when
    // `canOpen`) or saved (when `canSave`).
    FileDialogFilters buildFilterStrings(const tk::ClassInfo& baseClass, bool canOpen, bool canSave);
    // The extension of the index-th entry (from 1) that can be opened or saved as asked; empty
    // when there is none. It skips no class and no empty extension, so its numbering follows
    // the filters only where those skip nothing. The open dialog's filter index is one more,
    // since "All" comes first there.
    std::string findExtByIndex(int index, bool canOpen, bool canSave) const;

    // Where descriptions given by resource id come from; none by default.
    void setResourceStrings(std::function<std::string(int id)> lookup) { m_resourceStrings = std::move(lookup); }

private:
    static bool matches(const VectorFileFormat& format, bool canOpen, bool canSave);

    std::vector<VectorFileFormat> m_formats;
    std::function<std::string(int id)> m_resourceStrings;
};

// The engine's mesh formats in their fixed order: this library's own, and the reserved
// places of those another library reads.
VectorFileFormatsList engineMeshFormats();

// The one registry of the program, made on first use from engineMeshFormats(). A library
// that reads reserved formats fills their entries as the program starts (before main) in
// every program that links it, so that a format loads with no call, whichever library reads
// it.
VectorFileFormatsList& meshFormatRegistry();

// Registers the class for creation by name and appends its entry (`fileClass` null:
// reserved).
void addMeshFileFormat(const std::string& extension, const std::string& description, const VectorFileClass* fileClass);
// Registers the class for creation by name and fills the reserved entry of `extension`;
// false when there is no such entry.
bool fillMeshFileFormat(const std::string& extension, const VectorFileClass& fileClass);

} // namespace engine
