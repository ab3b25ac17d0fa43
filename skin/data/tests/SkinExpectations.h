#pragma once
// Checks that tests of skin stores share: the messages of a change, the messages a store sent,
// a fresh folder for files, and field-by-field and pixel-by-pixel equality of two stores, their
// pictures and the alpha images built from them.

#include "skin/data/SkinData.h"
#include "skin/graphics/SkinMessages.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace skin::test {

// The messages of one change of a store, in their order.
inline const std::vector<unsigned> changeProtocol { skin::msg::BeforeChangeSkinData, skin::msg::ChangeSkinData,
                                                   skin::msg::AfterChangeSkinData };

// A message the store sent, with whether it was changing and empty at that moment.
struct Sent {
    unsigned message;
    bool changing;
    bool empty;
    bool operator==(const Sent&) const = default;
};

struct RecordedStore {
    skin::SkinData store;
    std::vector<Sent> sent;
    RecordedStore()
    {
        store.setMessageSink([this](unsigned message) {
            sent.push_back({ message, store.changeSkinDataProcess(), store.empty() });
        });
    }
};

inline std::vector<unsigned> messagesOf(const std::vector<Sent>& sent)
{
    std::vector<unsigned> messages;
    for (const Sent& s : sent)
        messages.push_back(s.message);
    return messages;
}

inline std::filesystem::path freshFolder(const std::string& name)
{
    const std::filesystem::path folder = testsupport::testFolder() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline bool samePixels(const skin::Bitmap& a, const skin::Bitmap& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Both images absent, or both present with the same pixels.
inline bool sameImage(const skin::Bitmap* a, const skin::Bitmap* b)
{
    return a == b || (a && b && samePixels(*a, *b));
}

// The alpha images an object builds for a layered frame, as far as its kind has them.
inline void expectSameAlphaImages(const skin::ObjectData& a, const skin::ObjectData& b)
{
    const auto* x = dynamic_cast<const skin::ButtonObjectData*>(&a);
    const auto* y = dynamic_cast<const skin::ButtonObjectData*>(&b);
    if (!x || !y)
        return;
    const auto* xStd = dynamic_cast<const skin::StdButtonObjectData*>(x);
    const auto* yStd = dynamic_cast<const skin::StdButtonObjectData*>(y);
    for (const skin::ButtonState state :
         { skin::ButtonState::Normal, skin::ButtonState::Active, skin::ButtonState::Down, skin::ButtonState::Inactive }) {
        EXPECT_TRUE(sameImage(x->alphaImage(state), y->alphaImage(state))) << a.idName << " " << int(state);
        if (xStd && yStd) {
            EXPECT_TRUE(sameImage(xStd->restoreAlphaImage(state), yStd->restoreAlphaImage(state)))
                << a.idName << " restore " << int(state);
        }
    }
}

inline void expectSameSkin(const skin::SkinData& a, const skin::SkinData& b)
{
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.pictureName, b.pictureName);
    EXPECT_EQ(a.inactivePictureName, b.inactivePictureName);
    EXPECT_EQ(a.maskName, b.maskName);
    EXPECT_TRUE(samePixels(a.picture(), b.picture()));
    EXPECT_TRUE(samePixels(a.inactivePicture(), b.inactivePicture()));
    EXPECT_TRUE(samePixels(a.mask(), b.mask()));
    ASSERT_EQ(a.pictureNames(), b.pictureNames());
    for (std::size_t i = 0; i < a.pictures().size(); ++i)
        EXPECT_TRUE(samePixels(*a.pictures()[i], *b.pictures()[i])) << a.pictureNames()[i];
    EXPECT_TRUE(a.popupWindow.sameFields(b.popupWindow));
    EXPECT_TRUE(a.layerFrame.sameFields(b.layerFrame));
    EXPECT_TRUE(sameImage(a.layerFrame.sourceBitmap(), b.layerFrame.sourceBitmap()));
    EXPECT_TRUE(sameImage(a.layerFrame.sourceInactiveBitmap(), b.layerFrame.sourceInactiveBitmap()));
    EXPECT_TRUE(a.hintWindow.sameFields(b.hintWindow));
    EXPECT_TRUE(a.skinColors.sameFields(b.skinColors));
    ASSERT_EQ(a.objects().size(), b.objects().size());
    for (std::size_t i = 0; i < a.objects().size(); ++i) {
        const skin::ObjectData& x = *a.objects()[i];
        const skin::ObjectData& y = *b.objects()[i];
        ASSERT_EQ(skin::objectKindOf(x), skin::objectKindOf(y));
        EXPECT_EQ(x.idName, y.idName);
        EXPECT_TRUE(x.sameFields(y)) << x.idName;
        expectSameAlphaImages(x, y);
    }
    ASSERT_EQ(a.controls().size(), b.controls().size());
    for (std::size_t i = 0; i < a.controls().size(); ++i) {
        const skin::ControlData& x = *a.controls()[i];
        const skin::ControlData& y = *b.controls()[i];
        ASSERT_EQ(skin::controlKindOf(x), skin::controlKindOf(y));
        EXPECT_EQ(x.idName, y.idName);
        EXPECT_TRUE(x.sameFields(y)) << x.idName;
    }
}

} // namespace skin::test
