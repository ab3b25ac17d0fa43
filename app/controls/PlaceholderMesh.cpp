#include "app/controls/PlaceholderObject.h"

#include "toolkit/base/FileStream.h"
#include "toolkit/base/Unicode.h"

namespace app {

void PlaceholderMesh::loadFromFile(const std::wstring& fileName)
{
    if (fileName.empty()) {
        m_fileName.clear();
        return;
    }
    // Opening the file raises the exception that names a missing one before anything of
    // the mesh changes.
    const tk::FileStream file(tk::fromWide(fileName), tk::FileMode::OpenRead);
    m_fileName = fileName;
}

} // namespace app
