#pragma once
// The program's database as a new file: the mount catalogue (Tab_Opory) and the saved input
// sets (Tab_Data), each with an auto-increment key first that the program never writes,
// behind the program's password, and no rows. The sample-data tool and the tests start from
// it; the program itself only opens a database.

#include <cstdint>
#include <span>
#include <string>

namespace app {

// Makes the database file at `path` (UTF-8); an existing file is an error and stays
// untouched. The salt is that of the password's stored hash.
void createEmptyDatabase(const std::string& path, std::span<const std::uint8_t> salt);

} // namespace app
