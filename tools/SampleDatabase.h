#pragma once
// The sample database: the application's empty database (its mount catalogue Tab_Opory and
// its saved input sets Tab_Data, protected by its password) filled with ten mounts and three
// input sets, or left empty.

#include <string>

namespace tools {

// The password the application's connection string carries.
inline constexpr const char* samplePassword = "мокдуст";

// What the database holds besides its two tables.
enum class DatabaseRows { Sample, None };

// Makes the database file, with the sample rows or with none; an existing file is an error.
void makeSampleDatabase(const std::string& path, DatabaseRows rows = DatabaseRows::Sample);

} // namespace tools
