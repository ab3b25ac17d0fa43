/*
 * Joins path text without checking that the folder or the file exists, and converts the database's
 * path from wide text before putting it into the connection string.
 */
#include "app/DataFiles.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/data/ConnectionString.h"

namespace app {

std::wstring dataFile(const std::wstring& workDir, std::wstring_view fileName)
{
    return workDir + L"\\Data\\" + std::wstring(fileName);
}

std::string databaseConnectionString(const std::wstring& workDir)
{
    return tk::data::ConnectionString::forDatabase(tk::fromWide(dataFile(workDir, databaseFile)), databasePassword);
}

} // namespace app
