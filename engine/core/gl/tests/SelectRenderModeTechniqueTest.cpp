/*
 * Checks picking through GL's selection mode against a recording driver that plays back prepared
 * hit records. A pass starts the technique, names objects in turn and stops; the stop reports
 * whether the hits fitted the buffer. Filling a pick list afterwards turns names back into the
 * objects of that pass, and after an overflow the caller repeats the pass with the enlarged
 * buffer.
 */
#include "engine/core/gl/SelectRenderModeTechnique.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/objects/UpdatableComponent.h"
#include "engine/core/testing/RecordingGl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::GlCall;
using testing::RecordingGl;

class SelectRenderModeTechniqueTest : public ::testing::Test {
protected:
    SelectRenderModeTechniqueTest()
    {
        m_driver.install(m_gl);
        setCurrentGl(&m_gl);
        for (auto& object : m_objects)
            object = std::make_unique<UpdatableComponent>();
    }
    // Clears the current GL pointer before the entry points it refers to are destroyed with the
    // fixture's members.
    ~SelectRenderModeTechniqueTest() override { setCurrentGl(nullptr); }

    // One selection pass that names the first `objects` objects.
    bool pass(int objects)
    {
        m_technique.start();
        for (int i = 0; i < objects; ++i)
            m_technique.setCurrentObject(m_objects[static_cast<std::size_t>(i)].get());
        return m_technique.stop();
    }
    UpdatableComponent* object(int index) { return m_objects[static_cast<std::size_t>(index)].get(); }

    RecordingGl m_driver;
    EntryPoints m_gl;
    SelectRenderModeTechnique m_technique;
    // The braces select the size constructor, since an int does not convert to a unique_ptr. This
    // makes 600 null pointers, which the fixture's constructor then fills.
    std::vector<std::unique_ptr<UpdatableComponent>> m_objects {600};
};

TEST_F(SelectRenderModeTechniqueTest, StartSizesTheBufferFromTheGuessAndNamesObjectsInTurn)
{
    m_technique.setObjectCountGuess(3);
    EXPECT_EQ(m_technique.objectCountGuess(), 8);
    EXPECT_TRUE(pass(2));
    // The guess of 3 is raised to 8, and 8 hits of four values each need 32 entries. The pushed
    // name gives loadName an entry to replace, as GL refuses it on an empty name stack.
    EXPECT_EQ(m_driver.calls, (std::vector<GlCall> {{"selectBuffer", {32}}, {"renderMode", {GL_SELECT}}, {"initNames", {}},
                                  {"pushName", {0}}, {"loadName", {0}}, {"loadName", {1}}, {"flush", {}},
                                  {"renderMode", {GL_RENDER}}}));
    EXPECT_EQ(m_technique.hits(), 0);
}

TEST_F(SelectRenderModeTechniqueTest, HitRecordsBecomeHitsUnlessTheyNameNoKnownObject)
{
    // A record is the name count, the near and far depths as 32-bit integers, then the names. The
    // first name is the object's index in the pass and later ones are sub-objects.
    m_driver.selectionHits = {
        {3, 0x80000000u, 0xFFFFFFFFu, 1, 7, 9}, // object 1 with two sub-objects
        {0, 5, 6},                              // no names
        {1, 0, 0, 5},                           // a name no object was given
        {1, 0x20000000u, 0x40000000u, 2},
        {1000, 0, 0, 0},                        // more names than the buffer holds
    };
    ASSERT_TRUE(pass(3));
    // The hit count is the driver's raw number; unusable records are dropped only when the list is
    // filled, which leaves two.
    EXPECT_EQ(m_technique.hits(), 5);
    std::unique_ptr<PickList> list;
    m_technique.fillPickingList(list);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->hit(0), object(1));
    EXPECT_EQ(list->subObjects(0), (std::vector<std::int32_t> {7, 9}));
    // Depths are scaled to the range 0 to 1: 0x80000000 is half of the 32-bit range, and
    // 0x20000000 below is an eighth.
    EXPECT_EQ(list->nearDepth(0), 0.5f);
    EXPECT_EQ(list->farDepth(0), 1.0f);
    EXPECT_EQ(list->hit(1), object(2));
    EXPECT_TRUE(list->subObjects(1).empty());
    EXPECT_EQ(list->nearDepth(1), 0.125f);

    // The names are spent once read.
    m_technique.fillPickingList(*list);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(SelectRenderModeTechniqueTest, OverflowAsksForAnotherPassWithTwiceTheGuess)
{
    // Nine records of four values need 36 entries, more than the 32 of the first pass. Doubling
    // the guess to 16 gives 64, so the second pass fits.
    m_driver.selectionHits.assign(9, {1, 0, 0, 0});
    PickList list(PickSortType::Default);
    list.addHit(object(5), {}, 0, 0);
    EXPECT_FALSE(pass(1));
    EXPECT_LT(m_technique.hits(), 0);
    EXPECT_EQ(m_technique.objectCountGuess(), 16);
    m_technique.fillPickingList(list);
    // The hit added beforehand is gone: filling empties the list even when the pass yielded
    // nothing to read.
    EXPECT_EQ(list.count(), 0);

    EXPECT_TRUE(pass(1));
    EXPECT_EQ(m_technique.hits(), 9);
}

TEST_F(SelectRenderModeTechniqueTest, ObjectNamesGoBeyondTheFirstStackSize)
{
    m_driver.selectionHits = {{1, 0, 0, 599}};
    // Names run from 0 to 599, so the last object can be found only if the name table grew during
    // the pass without losing entries.
    ASSERT_TRUE(pass(600));
    PickList list(PickSortType::Default);
    m_technique.fillPickingList(list);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.hit(0), object(599));
}

} // namespace
} // namespace engine
