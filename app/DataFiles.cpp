#include "app/DataFiles.h"

#include "toolkit/base/Unicode.h"

namespace app {

std::wstring dataFile(const std::wstring& workDir, std::wstring_view fileName)
{
    return workDir + L"\\Data\\" + std::wstring(fileName);
}

std::string databaseConnectionString(const std::wstring& workDir)
{
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + tk::fromWide(dataFile(workDir, databaseFile))
        + ";Mode=ReadWrite|Share Deny None;Persist Security Info=False;Jet OLEDB:Database Password="
        + std::string(databasePassword);
}

} // namespace app
