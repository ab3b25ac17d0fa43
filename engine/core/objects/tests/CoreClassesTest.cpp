// A program of its own, so that nothing has registered or read anything before it runs.

#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/CoreClasses.h"
#include "engine/core/objects/DoubleList.h"
#include "engine/core/objects/FourByteList.h"
#include "engine/core/objects/LongWordList.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "engine/core/objects/SingleList.h"
#include "engine/core/objects/TexPointList.h"
#include "engine/core/objects/VectorList.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The class registry is shared by the whole process, so the order of the steps is the test: save,
// fail to load, register, load the same image. Saving works before registration because the name
// comes from the object's own ClassInfo; only reading has to look a class up by name.
TEST(CoreClassesTest, StartUpRegistrationAloneMakesTheStoredNamesKnown)
{
    SingleList weights;
    weights.add(0.5f);
    PersistentObjectList stored;
    stored.add(&weights);
    const std::string image = stored.saveToString();
    // weights is a local variable, so the list must only let go of it with clear(); clean() would
    // free it.
    stored.clear();

    // Reading registers nothing by itself: before start-up registration the name is unknown.
    EXPECT_EQ(tk::getClass("TSingleList"), nullptr);
    PersistentObjectList early;
    EXPECT_THROW(early.loadFromString(image), tk::ClassNotFound);
    early.clean();
    EXPECT_EQ(tk::getClass("TSingleList"), nullptr);

    registerCoreClasses();
    // The repeated call has to change nothing; the loop below still expects each name to lead to
    // the same ClassInfo.
    registerCoreClasses();
    const struct {
        const char* storedName;
        const tk::ClassInfo& info;
    } classes[] = {
        { "TPersistentObjectList", PersistentObjectList::staticClassInfo() },
        { "TAffineVectorList", AffineVectorList::staticClassInfo() },
        { "TVectorList", VectorList::staticClassInfo() },
        { "TTexPointList", TexPointList::staticClassInfo() },
        { "TSingleList", SingleList::staticClassInfo() },
        { "TDoubleList", DoubleList::staticClassInfo() },
        { "T4ByteList", FourByteList::staticClassInfo() },
        { "TLongWordList", LongWordList::staticClassInfo() },
        { "TGLCoordinates2", Coordinates2::staticClassInfo() },
        { "TGLCoordinates3", Coordinates3::staticClassInfo() },
        { "TGLCoordinates4", Coordinates4::staticClassInfo() },
    };
    for (const auto& expected : classes) {
        SCOPED_TRACE(expected.storedName);
        // Compares addresses, so a second ClassInfo with the same name would not pass.
        EXPECT_EQ(tk::getClass(expected.storedName), &expected.info);
        EXPECT_EQ(expected.info.name(), expected.storedName);
    }

    PersistentObjectList loaded;
    loaded.loadFromString(image);
    ASSERT_EQ(loaded.count(), 1);
    // The cast checks the type the reader really created; a static_cast would accept a wrong class
    // unnoticed.
    const auto* read = dynamic_cast<const SingleList*>(loaded.item(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->count(), 1);
    // The loaded object was created by the reader, so here the list has to free it.
    loaded.clean();
}

} // namespace
} // namespace engine
