#pragma once
// The sample database: the mount catalogue (Tab_Opory) and the saved input sets
// (Tab_Data), each with an auto-increment key first, protected by the application's
// password.

#include <string>

namespace tools {

// The password the application's connection string carries.
inline constexpr const char* samplePassword = "мокдуст";

// Makes the database file; an existing file is an error.
void makeSampleDatabase(const std::string& path);

} // namespace tools
