#include "app/DataFiles.h"

#include "toolkit/base/Unicode.h"

namespace app {

std::wstring dataFile(const std::wstring& workDir, std::wstring_view fileName)
{
    return workDir + L"\\Data\\" + std::wstring(fileName);
}

std::string connectionStringFor(const std::string& databasePath)
{
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + databasePath
        + ";Mode=ReadWrite|Share Deny None;Persist Security Info=False;Jet OLEDB:Database Password="
        + std::string(databasePassword);
}

std::string databaseConnectionString(const std::wstring& workDir)
{
    return connectionStringFor(tk::fromWide(dataFile(workDir, databaseFile)));
}

} // namespace app
