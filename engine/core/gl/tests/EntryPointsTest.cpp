/*
 * Checks how the table of GL entry points is filled, stubbed and queried, against a scripted
 * driver made of plain functions. The fixture's resolver looks names up in two maps, one for the
 * context and one for the library, and initialize uses what it finds to read the version and
 * extensions and fill the entries. Entries without a function raise tk::Abort when called. The
 * fake functions reach their script through a global pointer, which has to be set while a test
 * runs.
 */
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/EntryResolver.h"
#include "engine/core/gl/GlConstants.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A scripted driver: the strings it reports, its error queue, and which names each lookup finds.
struct FakeDriver {
    std::string version;
    std::string extensions;
    std::vector<std::string> indexedExtensions;
    std::deque<GLenum> errors;
    // Also counts the reads that find the queue empty.
    int errorReads = 0;
    std::map<std::string, EntryResolver::Proc> contextFunctions;
    std::map<std::string, EntryResolver::Proc> libraryFunctions;
    // Names asked of the context lookup, in order; library lookups are not recorded.
    std::vector<std::string> contextQueries;
};

// GL functions carry no user data, so the fakes find the running test's driver here. SetUp sets it
// and TearDown clears it.
FakeDriver* driver = nullptr;

const GLubyte* ENGINE_GLAPI fakeGetString(GLenum name)
{
    const std::string* text = nullptr;
    if (name == GL_VERSION)
        text = &driver->version;
    else if (name == GL_EXTENSIONS)
        text = &driver->extensions;
    // Other names give null. The pointer refers to the driver's own string and holds until that
    // string changes.
    return text ? reinterpret_cast<const GLubyte*>(text->c_str()) : nullptr;
}

const GLubyte* ENGINE_GLAPI fakeGetStringi(GLenum, GLuint index)
{
    // An index past the end throws from at() instead of reading outside the vector.
    return reinterpret_cast<const GLubyte*>(driver->indexedExtensions.at(index).c_str());
}

void ENGINE_GLAPI fakeGetIntegerv(GLenum name, GLint* value)
{
    // For other names the caller's value is left untouched.
    if (name == GL_NUM_EXTENSIONS)
        *value = static_cast<GLint>(driver->indexedExtensions.size());
}

GLenum ENGINE_GLAPI fakeGetError()
{
    ++driver->errorReads;
    if (driver->errors.empty())
        return GL_NO_ERROR;
    // Errors come out oldest first, one per call, as from a GL error queue.
    const GLenum error = driver->errors.front();
    driver->errors.pop_front();
    return error;
}

const GLubyte* ENGINE_GLAPI nullGetString(GLenum)
{
    return nullptr;
}

// This and the next two functions have empty bodies because the tests mostly need just their
// addresses, to see which lookup filled an entry.
void ENGINE_GLAPI fakeClear(GLbitfield)
{
}

void ENGINE_GLAPI fakeDetachObject(GLuint, GLuint)
{
}

void ENGINE_GLAPI fakeBindBuffer(GLenum, GLuint)
{
}

// Brings functions of different signatures to the one pointer type the maps hold. Such a pointer
// must be cast back to its real type before it is called.
template <typename Function>
EntryResolver::Proc proc(Function function)
{
    return reinterpret_cast<EntryResolver::Proc>(function);
}

class EntryPointsTest : public ::testing::Test {
protected:
    void SetUp() override { driver = &m_driver; }
    void TearDown() override { driver = nullptr; }

    // A driver that offers only the GL 1.1 exports of its library.
    void useVersion11Library()
    {
        m_driver.version = "1.1.0 Fake";
        m_driver.libraryFunctions = {{"glGetString", proc(&fakeGetString)},
                                     {"glGetIntegerv", proc(&fakeGetIntegerv)},
                                     {"glGetError", proc(&fakeGetError)}};
    }

    // The lambdas capture the fixture, so the resolver must not outlive it. A missing name gives
    // null, which sends the lookup on to the next candidate.
    EntryResolver resolver()
    {
        return EntryResolver(
            [this](const char* name) {
                m_driver.contextQueries.push_back(name);
                auto found = m_driver.contextFunctions.find(name);
                return found == m_driver.contextFunctions.end() ? nullptr : found->second;
            },
            [this](const char* name) {
                auto found = m_driver.libraryFunctions.find(name);
                return found == m_driver.libraryFunctions.end() ? nullptr : found->second;
            });
    }

    FakeDriver m_driver;
    EntryPoints m_gl;
};

} // namespace

TEST_F(EntryPointsTest, Version11DriverStubsEveryLaterFunction)
{
    useVersion11Library();
    // At version 1.1 the extensions come from this one string, since glGetStringi does not exist
    // yet.
    m_driver.extensions = "GL_EXT_texture GL_EXT_texture3D GL_ARB_multitexture";
    m_gl.initialize(resolver());

    EXPECT_TRUE(m_gl.isInitialized());
    EXPECT_TRUE(m_gl.supports(GlVersion::V1_0));
    EXPECT_TRUE(m_gl.supports(GlVersion::V1_1));
    EXPECT_FALSE(m_gl.supports(GlVersion::V1_2));
    EXPECT_TRUE(m_gl.has(GlExtension::EXT_texture3D));
    EXPECT_TRUE(m_gl.has(GlExtension::ARB_multitexture));
    EXPECT_FALSE(m_gl.has(GlExtension::ARB_texture_cube_map));
    EXPECT_EQ(m_gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_THROW(m_gl.bindBuffer(GL_ARRAY_BUFFER, 1), tk::Abort);
    EXPECT_THROW(m_gl.getStringi(GL_EXTENSIONS, 0), tk::Abort);
    // glBegin belongs to GL 1.1, but this library does not export it, so it is stubbed like the
    // later functions.
    EXPECT_THROW(m_gl.begin(GL_TRIANGLES), tk::Abort);
}

TEST_F(EntryPointsTest, LookupFollowsTheSuffixChainAndTheAlternativeNames)
{
    useVersion11Library();
    // Offers suffixed names only. glDetachObjectARB is the alternative name for glDetachShader,
    // and glVertexArrayRangeNVARB is a trap that must not be found. Unrelated entries can share
    // one fake, as only addresses are compared.
    m_driver.contextFunctions = {{"glBindBufferARB", proc(&fakeBindBuffer)},
                                 {"glDetachObjectARB", proc(&fakeDetachObject)},
                                 {"glVertexArrayRangeNVARB", proc(&fakeBindBuffer)},
                                 {"glProgramStringARB", proc(&fakeBindBuffer)},
                                 {"glGetProgramLocalParameterfvARB", proc(&fakeBindBuffer)}};
    m_gl.initialize(resolver());

    EXPECT_EQ(reinterpret_cast<EntryResolver::Proc>(m_gl.bindBuffer), proc(&fakeBindBuffer));
    EXPECT_EQ(reinterpret_cast<EntryResolver::Proc>(m_gl.detachShader), proc(&fakeDetachObject));
    // The assembly-program functions, which the headers declare with the fragment programs,
    // are fields under their plain names and found through the suffix chain.
    EXPECT_EQ(reinterpret_cast<EntryResolver::Proc>(m_gl.programString), proc(&fakeBindBuffer));
    EXPECT_EQ(reinterpret_cast<EntryResolver::Proc>(m_gl.getProgramLocalParameterfv), proc(&fakeBindBuffer));
    // Names that carry their vendor suffix are asked for as they are, never with another suffix.
    EXPECT_THROW(m_gl.vertexArrayRangeNV(0, nullptr), tk::Abort);

    // The library export comes after "ARB" and before "EXT", "NV", "ATI" and "OES".
    auto chain = [this](const std::string& name) {
        // Keeps a query that equals the name or goes on with something other than a lower-case
        // letter: for glGetString, glGetStringARB stays, while glGetStringi is left out as another
        // function.
        std::vector<std::string> asked;
        for (const std::string& query : m_driver.contextQueries) {
            if (query.rfind(name, 0) == 0 && (query.size() == name.size() || !std::islower(query[name.size()])))
                asked.push_back(query);
        }
        return asked;
    };
    // Nothing offers glGenQueries, so the chain runs to its end. The library lookup between ARB
    // and EXT does not show, as it is not recorded.
    EXPECT_EQ(chain("glGenQueries"), (std::vector<std::string> {"glGenQueries", "glGenQueriesARB", "glGenQueriesEXT",
                                                                  "glGenQueriesNV", "glGenQueriesATI", "glGenQueriesOES"}));
    // The library supplies glGetString after the ARB query, so EXT is never asked. The pair
    // appears twice because initialize looks this entry up twice.
    EXPECT_EQ(chain("glGetString"), (std::vector<std::string> {"glGetString", "glGetStringARB", "glGetString",
                                                                 "glGetStringARB"}));
}

TEST_F(EntryPointsTest, Version3ReadsExtensionsByIndex)
{
    useVersion11Library();
    m_driver.version = "3.3 (Core Profile) Mesa";
    m_driver.contextFunctions = {{"glGetStringi", proc(&fakeGetStringi)}};
    m_driver.indexedExtensions = {"GL_ARB_texture_rg", "GL_EXT_texture_array", "GL_KHR_debug"};
    // From version 3.0 the indexed list counts and this string must be ignored, so
    // ARB_vertex_blend has to read as absent.
    m_driver.extensions = "GL_ARB_vertex_blend";
    m_gl.initialize(resolver());

    EXPECT_TRUE(m_gl.supports(GlVersion::V3_3));
    EXPECT_FALSE(m_gl.supports(GlVersion::V4_0));
    EXPECT_EQ(m_gl.version().major, 3);
    EXPECT_TRUE(m_gl.has(GlExtension::ARB_texture_rg));
    EXPECT_TRUE(m_gl.has(GlExtension::EXT_texture_array));
    EXPECT_TRUE(m_gl.has(GlExtension::KHR_debug));
    EXPECT_FALSE(m_gl.has(GlExtension::ARB_vertex_blend));
}

TEST_F(EntryPointsTest, NullDriverStringsReadAsEmpty)
{
    // A null version reads as 0.0, yet an initialized set still reports V1_0, the lowest level.
    m_driver.libraryFunctions = {{"glGetString", proc(&nullGetString)}};
    m_gl.initialize(resolver());
    EXPECT_EQ(m_gl.version().major, 0);
    EXPECT_TRUE(m_gl.supports(GlVersion::V1_0));
    EXPECT_FALSE(m_gl.supports(GlVersion::V1_1));
    EXPECT_FALSE(m_gl.has(GlExtension::ARB_multitexture));
}

TEST_F(EntryPointsTest, TemporaryInitialisationReadsOnlyTheBaseEntries)
{
    useVersion11Library();
    m_driver.extensions = "GL_ARB_multitexture";
    // Closing first fills the table with stubs, so entries that the temporary initialisation
    // leaves out raise tk::Abort instead of being null.
    m_gl.close();
    m_gl.initialize(resolver(), true);

    EXPECT_TRUE(m_gl.supports(GlVersion::V1_1));
    EXPECT_FALSE(m_gl.has(GlExtension::ARB_multitexture));
    EXPECT_EQ(m_gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    // An export that turns up after initialize is not picked up; the entry keeps its stub.
    m_driver.libraryFunctions["glClear"] = proc(&fakeClear);
    EXPECT_THROW(m_gl.clear(GL_COLOR_BUFFER_BIT), tk::Abort);
}

TEST_F(EntryPointsTest, CloseStubsEveryEntryAndClearsEveryFlag)
{
    useVersion11Library();
    m_driver.extensions = "GL_ARB_multitexture";
    m_gl.initialize(resolver());
    m_gl.close();

    EXPECT_FALSE(m_gl.isInitialized());
    EXPECT_FALSE(m_gl.supports(GlVersion::V1_0));
    EXPECT_FALSE(m_gl.has(GlExtension::ARB_multitexture));
    // Even the entries that initialize itself relies on are stubbed again.
    EXPECT_THROW(m_gl.getError(), tk::Abort);
    EXPECT_THROW(m_gl.getString(GL_VERSION), tk::Abort);
    m_gl.checkError();  // never raises, even with every entry stubbed
}

TEST_F(EntryPointsTest, CheckErrorDrainsTheQueueWithinABound)
{
    useVersion11Library();
    m_gl.initialize(resolver());

    m_driver.errors = {GL_INVALID_ENUM, GL_INVALID_VALUE};
    m_gl.checkError();
    EXPECT_TRUE(m_driver.errors.empty());

    // Twenty errors exceed the bound: checkError stops after 8 reads and clearError after 7, which
    // leaves 5 queued. Without a bound, a driver that keeps reporting an error would hang the
    // caller.
    m_driver.errors.assign(20, GL_OUT_OF_MEMORY);
    m_driver.errorReads = 0;
    m_gl.checkError();
    EXPECT_EQ(m_driver.errorReads, 8);

    m_driver.errorReads = 0;
    m_gl.clearError();
    EXPECT_EQ(m_driver.errorReads, 7);
}

TEST(CurrentGl, InactiveSetIsCurrentWhenNoContextIs)
{
    EntryPoints set;
    // With no context there is still a set to call through, so currentGl() always has something to
    // refer to, and its entries raise.
    EXPECT_EQ(&currentGl(), &inactiveGl());
    EXPECT_THROW(currentGl().getError(), tk::Abort);
    EXPECT_FALSE(currentGl().supports(GlVersion::V1_0));
    setCurrentGl(&set);
    EXPECT_EQ(&currentGl(), &set);
    // Null selects the inactive set. This must happen before the local set goes out of scope, or
    // the current set would dangle.
    setCurrentGl(nullptr);
    EXPECT_EQ(&currentGl(), &inactiveGl());
}
