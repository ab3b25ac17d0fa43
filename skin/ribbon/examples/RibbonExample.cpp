// A ribbon of two tabs on a form: each tab has a page of its own, and selecting a tab shows
// its page.
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonClasses.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

TEST(SkinRibbonExample, SelectingATabShowsItsPage)
{
    skin::registerRibbonClasses();
    tk::Form form;
    auto* ribbon = new skin::Ribbon(&form);
    ribbon->setParent(&form);
    ribbon->addTab().page->setCaption(L"Опоры");
    ribbon->addTab().page->setCaption(L"Расчёт");
    ribbon->setTabIndex(1);
    EXPECT_EQ(ribbon->activePage()->caption(), L"Расчёт");
    EXPECT_FALSE(ribbon->tab(0).page->visible());
}
