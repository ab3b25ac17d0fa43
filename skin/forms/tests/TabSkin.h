#pragma once
// The skin of the MDI tabs bar tests: the project's test skin with an opaque "tab" section on
// picture 0 and tabs of 16 x 16 pixels.

#include "skin/controls/tests/ControlScreenTest.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"

namespace skin::test {

inline TabControlData& loadTabSkin(SkinData& store)
{
    loadTestSkin(store);
    auto& tab = *dynamic_cast<TabControlData*>(store.control("tab"));
    tab.pictureIndex = 0;
    tab.tabRect = { 0, 0, 16, 16 };
    store.frame.mdiTabsTransparent = false;
    return tab;
}

} // namespace skin::test
