/*
 * Checks how a skin's sections and pictures are looked up. A name is first turned into an index
 * into the store's control list, and that index, or the name directly, then yields a section of
 * the requested type. A failed index lookup gives -1, and the accessors answer a bad index, an
 * unknown name or a wrong type with a null pointer, so -1 can be passed straight on.
 */
#include "skin/controls/SkinSection.h"

#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "TestSkin.h"

#include <gtest/gtest.h>

namespace {

// The test skin holds one section of every kind, named after its kind's keyword.
class SkinSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        skin::test::loadTestSkin(store);
    }

    skin::SkinData store;
    const std::string editName { skin::controlKindOf(skin::EditControlData()) };
};

TEST_F(SkinSection, FindsASectionByNameOnlyInALoadedStore)
{
    const int index = skin::findSection(&store, editName);
    // A fatal check, because -1 cast to size_t below would index far outside the list.
    ASSERT_GE(index, 0);
    EXPECT_EQ(store.controls()[static_cast<size_t>(index)]->idName, editName);
    EXPECT_EQ(skin::findSection(&store, "no such section"), -1);
    EXPECT_EQ(skin::findSection(nullptr, editName), -1);
    skin::SkinData empty;
    EXPECT_EQ(skin::findSection(&empty, editName), -1);
}

TEST_F(SkinSection, GivesNoSectionOutsideTheListOrOfAnotherKind)
{
    const int index = skin::findSection(&store, editName);
    EXPECT_NE(skin::sectionAt<skin::EditControlData>(&store, index), nullptr);
    EXPECT_EQ(skin::sectionAt<skin::ButtonControlData>(&store, index), nullptr);
    // The size is the first index past the end, so it catches a bound check that is off by one.
    const int past = static_cast<int>(store.controls().size());
    for (int outside : { -1, -2, past, past + 1 })
        EXPECT_EQ(skin::sectionAt(&store, outside), nullptr) << outside;
    EXPECT_EQ(skin::sectionAt(nullptr, 0), nullptr);

    EXPECT_NE(skin::namedSectionAs<skin::EditControlData>(store, editName), nullptr);
    EXPECT_EQ(skin::namedSectionAs<skin::ButtonControlData>(store, editName), nullptr);
    EXPECT_EQ(skin::namedSectionAs<skin::EditControlData>(store, "no such section"), nullptr);
}

TEST_F(SkinSection, GivesAPictureOnlyForANumberInTheList)
{
    // Element 0 is read directly further down, which needs a list that isn't empty.
    ASSERT_FALSE(store.pictures().empty());
    const skin::Bitmap* first = skin::pictureAt(store, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, store.pictures()[0].get());
    const int past = static_cast<int>(store.pictures().size());
    for (int outside : { -1, past, past + 7 })
        EXPECT_EQ(skin::pictureAt(store, outside), nullptr) << outside;
}

} // namespace
