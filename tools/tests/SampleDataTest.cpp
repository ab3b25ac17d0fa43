/*
 * Runs the sample data maker into a scratch folder and checks what it leaves there: the same files
 * on every run, a database that opens with its password, and models that fit the scene. The
 * database is read back through the program's own data layer, and the models both as raw STL bytes
 * and through the engine's reader, so the tests also show that the program can use the files.
 */
#include "TestFolder.h"
#include "tools/SampleData.h"
#include "tools/SampleDatabase.h"

#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/StlVectorFile.h"
#include "toolkit/data/Connection.h"
#include "toolkit/data/ConnectionString.h"
#include "toolkit/data/Query.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder. It is cleared before the test as well as after, because a run
// that was broken off leaves its files behind, and makeSampleData refuses a folder that exists.
class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    const fs::path root = testsupport::testFolder() / "sample-data";
};

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The map sorts by file name, so results can be compared whatever order the directory is listed
// in.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = contentsOf(entry.path());
    return files;
}

// Starts inside out, so that the first corner replaces both limits; a model without triangles
// keeps these values.
struct Bounds {
    float min[3] { 1e30f, 1e30f, 1e30f };
    float max[3] { -1e30f, -1e30f, -1e30f };
};

// Reads a binary STL and returns the box around its corners; checks its size is right.
Bounds boundsOfStl(const std::string& bytes)
{
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    // A binary STL has an 80-byte header, a 4-byte count and 50 bytes for each triangle: twelve
    // floats and a two-byte attribute.
    EXPECT_EQ(bytes.size(), 84 + 50 * size_t { count });
    Bounds bounds;
    for (std::uint32_t t = 0; t < count; ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                float value = 0;
                // Skips the 12 bytes of the normal, then 12 for each corner and 4 for each axis:
                // triangle 1, corner 2, axis 1 lies at 84 + 50 + 12 + 24 + 4 = 174. Copying avoids
                // reading a float from an unaligned address.
                std::memcpy(&value, bytes.data() + 84 + 50 * t + 12 + 12 * corner + 4 * axis, 4);
                bounds.min[axis] = std::min(bounds.min[axis], value);
                bounds.max[axis] = std::max(bounds.max[axis], value);
            }
        }
    }
    return bounds;
}

} // namespace

TEST_F(SampleDataTest, MakesTheSameFolderTwice)
{
    tools::makeSampleData(root / "first" / "Data");
    tools::makeSampleData(root / "second" / "Data");
    const auto first = filesIn(root / "first" / "Data");
    const auto second = filesIn(root / "second" / "Data");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : first) {
        names.push_back(name);
        // Compared inside EXPECT_TRUE so that a difference prints the file's name and not its
        // binary contents.
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs";
    }
    // The names come in the map's order, by character code: digits before letters, hence 317053
    // before 3D_Data.
    EXPECT_EQ(names, (std::vector<std::string> { "317053-3304021.STL", "3D_Data.STL", "3D_Result.STL",
                                                 "418270-3304021.STL", "DB_Brelvanox.mdb" }));
    // No partial folder may remain after success. A second call for the same folder must throw and
    // leave the files there as they were.
    EXPECT_FALSE(fs::exists(root / "first" / "Data.partial"));
    EXPECT_THROW(tools::makeSampleData(root / "first" / "Data"), std::runtime_error);
    EXPECT_EQ(filesIn(root / "first" / "Data"), first);
}

TEST_F(SampleDataTest, DatabaseHoldsTheCatalogueAndInputSetsBehindThePassword)
{
    tools::makeSampleData(root / "Data");
    tk::data::Connection connection;
    connection.setConnectionString(
        tk::data::ConnectionString::forDatabase((root / "Data" / "DB_Brelvanox.mdb").string(), tools::samplePassword));
    tk::data::Query mounts(connection);
    mounts.setSql("SELECT * FROM Tab_Opory");
    mounts.open();
    EXPECT_EQ(mounts.recordCount(), 10);
    EXPECT_EQ(mounts.fieldCount(), 8);
    // Read straight after open, so these values belong to the first row.
    EXPECT_EQ(mounts.fieldByName("Обозначение").asText(), "418270-3304021");
    EXPECT_DOUBLE_EQ(mounts.fieldByName("Длина(m)").asNumber(), 0.095);

    tk::data::Query sets(connection);
    sets.setSql("SELECT * FROM Tab_Data");
    sets.open();
    EXPECT_EQ(sets.recordCount(), 3);
    EXPECT_EQ(sets.fieldCount(), 38);
    for (; !sets.eof(); sets.next()) {
        SCOPED_TRACE(sets.fieldByName("Модель").asText());
        // locate also moves `mounts` to the row it finds, and the stiffness comparison below reads
        // that row, so the two checks must stay in this order.
        EXPECT_TRUE(mounts.locate("Обозначение", sets.fieldByName("ОпораПеред").asText()));
        EXPECT_EQ(mounts.fieldByName("ЖёсткостьR(N/m)").asText(), sets.fieldByName("ЖёсткостьRП(N/m)").asText());
        // At least one column of each pair must be zero; both being zero passes as well.
        EXPECT_TRUE(sets.fieldByName("Илев(m)").asNumber() == 0 || sets.fieldByName("Иправ(m)").asNumber() == 0);
        EXPECT_TRUE(sets.fieldByName("Ллев(m)").asNumber() == 0 || sets.fieldByName("Лправ(m)").asNumber() == 0);
    }
}

TEST_F(SampleDataTest, EmptyDatabaseHasTheTablesAndThePasswordButNoRows)
{
    tools::makeSampleData(root / "Data", tools::DatabaseRows::None);
    EXPECT_EQ(filesIn(root / "Data").size(), 5u) << "the models come with it";
    const std::string file = (root / "Data" / "DB_Brelvanox.mdb").string();
    tk::data::Connection connection;
    connection.setConnectionString(tk::data::ConnectionString::forDatabase(file, tools::samplePassword));
    // Field counts are known even without rows, so they show that the empty tables have all their
    // columns.
    for (const auto& [table, columns] : { std::pair { "Tab_Opory", 8 }, std::pair { "Tab_Data", 38 } }) {
        tk::data::Query query(connection);
        query.setSql(std::string("SELECT * FROM ") + table);
        query.open();
        EXPECT_EQ(query.recordCount(), 0) << table;
        EXPECT_EQ(query.fieldCount(), columns) << table;
    }
    // A second connection with a wrong password proves that the file is really protected; without
    // this, the successful opening above would also pass on a database that has no password.
    tk::data::Connection intruder;
    intruder.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file + ";Jet OLEDB:Database Password=wrong");
    tk::data::Query query(intruder);
    query.setSql("SELECT * FROM Tab_Opory");
    EXPECT_ANY_THROW(query.open());
}

TEST_F(SampleDataTest, ModelsSitWhereTheSceneExpectsThem)
{
    tools::makeSampleData(root / "Data");
    // Each mount stands centred under the tip of its arrow, as tall as the catalogue's free
    // length below it, and its centre bolt reaches up to the unit's origin, on which the
    // brackets' feet rest: the scene places the front mounts 0.2 and the rear ones 0.5 units
    // below the unit, at 0.009 units a millimetre, and the arrows' tips 1.5 units below it.
    const struct {
        const char* file;
        float height;
        float placedAt;
    } mounts[] { { "418270-3304021.STL", 95, -0.2f }, { "317053-3304021.STL", 80, -0.5f } };
    for (const auto& mount : mounts) {
        SCOPED_TRACE(mount.file);
        const Bounds bounds = boundsOfStl(contentsOf(root / "Data" / mount.file));
        // Equal distances on both sides of zero mean that the model is centred on its own axis in
        // x and z.
        EXPECT_NEAR(bounds.min[0], -bounds.max[0], 1e-3);
        EXPECT_NEAR(bounds.min[2], -bounds.max[2], 1e-3);
        // Turns scene units into millimetres. For the front mount, (-1.5 + 0.2) / 0.009 = -144.4
        // is the arrow's tip, and 95 less gives a lowest point of -239.4; its top is 0.2 / 0.009 =
        // 22.2. For the rear mount the limits are -191.1 and 55.6.
        EXPECT_NEAR(bounds.min[1], (-1.5f - mount.placedAt) / 0.009f - mount.height, 1e-2);
        EXPECT_NEAR(bounds.max[1], -mount.placedAt / 0.009f, 1e-2);
    }
    // The unit stands on the arrows' line, y = 0, over the gearbox's (x = -495) and the
    // engine's (x = 361) centres of gravity; its brackets reach over the front (x = 607.7,
    // z = 315) and rear (x = -103, z = 360) mounts, which the unit alone does not.
    const Bounds unit = boundsOfStl(contentsOf(root / "Data" / "3D_Data.STL"));
    const Bounds withBrackets = boundsOfStl(contentsOf(root / "Data" / "3D_Result.STL"));
    for (const Bounds& bounds : { unit, withBrackets }) {
        // Compared exactly, unlike the mounts: the lowest corner has to lie on y = 0 itself, not
        // merely near it.
        EXPECT_EQ(bounds.min[1], 0);
        EXPECT_LT(bounds.min[0], -495);
        EXPECT_GT(bounds.max[0], 607.7f);
    }
    // The unit alone ends short of the front mounts' z, so the reach past 360 on both sides must
    // come from the brackets.
    EXPECT_LT(unit.max[2], 315);
    EXPECT_GT(withBrackets.max[2], 360);
    EXPECT_LT(withBrackets.min[2], -360);
}

TEST_F(SampleDataTest, ModelsLoadThroughTheProgramsReaderAsWritten)
{
    tools::makeSampleData(root / "Data");
    for (const char* file : { "3D_Data.STL", "3D_Result.STL", "418270-3304021.STL", "317053-3304021.STL" }) {
        SCOPED_TRACE(file);
        const std::string bytes = contentsOf(root / "Data" / file);
        // The title has 18 characters, and 62 zero bytes fill the header up to 80.
        EXPECT_EQ(bytes.substr(0, 80), "Scene3D STL export" + std::string(62, '\0'));
        engine::MeshObjectList objects;
        engine::StlVectorFile(&objects).loadFromFile((root / "Data" / file).string());
        // ASSERT and not EXPECT, because the next line uses object 0 and would have nothing to
        // read without it.
        ASSERT_EQ(objects.count(), 1);
        const engine::AffineVectorList& vertices = objects.meshObject(0)->vertices();
        // Three vertices for each 50-byte record, in file order. Vertex 7 is corner 1 of triangle
        // 2, at 84 + 100 + 12 + 12 = 208. The count is asserted first because the loop uses it to
        // index into the bytes.
        ASSERT_EQ(std::size_t(vertices.count()), (bytes.size() - 84) / 50 * 3);
        // Every facet's stored normal agrees with its corners, so none is turned round.
        for (int i = 0; i < vertices.count(); ++i)
            ASSERT_EQ(std::memcmp(&vertices.list()[i], bytes.data() + 84 + 50 * (i / 3) + 12 + 12 * (i % 3), 12), 0) << i;
    }
}
