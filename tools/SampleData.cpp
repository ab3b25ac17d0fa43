#include "tools/SampleData.h"

#include "tools/SampleDatabase.h"
#include "tools/SampleModels.h"
#include "tools/StlWriter.h"

#include <stdexcept>

namespace tools {

namespace {

constexpr const char* databaseFile = "DB_Brelvanox.mdb";
constexpr const char* inputModelFile = "3D_Data.STL";
constexpr const char* resultModelFile = "3D_Result.STL";
constexpr const char* frontMountFile = "418270-3304021.STL";
constexpr const char* rearMountFile = "317053-3304021.STL";

} // namespace

void makeSampleData(const std::filesystem::path& folder, DatabaseRows rows)
{
    if (std::filesystem::exists(folder))
        throw std::runtime_error("Cannot make \"" + folder.string() + "\": it exists");
    std::filesystem::path partial = folder;
    partial += ".partial";
    std::filesystem::remove_all(partial);
    std::filesystem::create_directories(partial);

    makeSampleDatabase((partial / databaseFile).string(), rows);
    writeBinaryStl((partial / inputModelFile).string(), powerUnit(), "Power unit, millimetres");
    writeBinaryStl((partial / resultModelFile).string(), powerUnitWithBrackets(),
                   "Power unit with mount brackets, millimetres");
    writeBinaryStl((partial / frontMountFile).string(), frontMount(), "Front mount 418270-3304021, millimetres");
    writeBinaryStl((partial / rearMountFile).string(), rearMount(), "Rear mount 317053-3304021, millimetres");

    std::filesystem::rename(partial, folder);
}

} // namespace tools
