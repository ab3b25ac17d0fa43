#include "toolkit/document/ShellOpen.h"

#include "toolkit/base/Unicode.h"

#include <windows.h>
#include <shellapi.h>

namespace tk::doc {

bool openWithAssociatedProgram(const std::string& fileName)
{
    const std::wstring name = toWide(fileName);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", name.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values above 32 mean success; the rest are error codes, such as no associated program.
    return result > 32;
}

} // namespace tk::doc
