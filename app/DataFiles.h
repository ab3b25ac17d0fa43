#pragma once
// Where the program's data lives: every file is in the "Data" folder of the directory the
// program was started from, and the database is reached through one connection string.

#include <string>
#include <string_view>

namespace app {

inline constexpr std::wstring_view databaseFile = L"DB_Brelvanox.mdb";
inline constexpr std::wstring_view inputModelFile = L"3D_Data.STL";
inline constexpr std::wstring_view resultModelFile = L"3D_Result.STL";
inline constexpr std::wstring_view frontMountModelFile = L"418270-3304021.STL";
inline constexpr std::wstring_view rearMountModelFile = L"317053-3304021.STL";

// The database password; the file itself is not encrypted, the password only guards the
// opening.
inline constexpr std::string_view databasePassword = "мокдуст";

// `workDir` + "\Data\" + `fileName`.
std::wstring dataFile(const std::wstring& workDir, std::wstring_view fileName);

// The connection string of the database in the data folder of `workDir` (UTF-8).
std::string databaseConnectionString(const std::wstring& workDir);

} // namespace app
