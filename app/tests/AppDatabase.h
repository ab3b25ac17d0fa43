#pragma once
// A data folder for the application's tests: the database with both tables, protected by the
// application's password, in a folder of this test process, removed afterwards.

#include "toolkit/data/Connection.h"

#include <filesystem>
#include <string>

namespace app::test {

class AppDatabase {
public:
    // Makes "<work dir>/Data/DB_Brelvanox.mdb" under a fresh work directory.
    AppDatabase();
    ~AppDatabase();

    const std::filesystem::path& workDir() const { return m_workDir; }
    std::filesystem::path dataFolder() const { return m_workDir / "Data"; }
    std::string path() const;
    // Connects with the given decimal separator for numbers written and read as text.
    void connect(tk::data::Connection& connection, char decimalSeparator = ',') const;
    // Adds a mount to the catalogue directly.
    void addMount(const std::string& designation, double length, double radial, double axial);

private:
    std::filesystem::path m_workDir;
};

} // namespace app::test
