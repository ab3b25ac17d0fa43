#include "GuiTestSupport.h"

#include "toolkit/base/Exception.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Panel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace tk;

std::unique_ptr<Form> makeChild(const wchar_t* caption)
{
    auto child = std::make_unique<Form>();
    child->setFormStyle(FormStyle::MdiChild);
    child->setCaption(caption);
    child->setBounds(10, 10, 200, 120);
    return child;
}

// The MDI parent must be the main form, so these run in an executable of their own.
TEST(Mdi, ChildrenLiveInTheParentsClientWindowBesideItsAlignedControls)
{
    ASSERT_EQ(application().mainForm(), nullptr);
    Form parent;
    parent.setFormStyle(FormStyle::MdiForm);
    parent.setBounds(0, 0, 600, 400);
    auto* toolbar = new Panel(&parent);
    toolbar->setParent(&parent);
    toolbar->setAlign(Align::Top);
    toolbar->setHeight(30);
    parent.show();
    ASSERT_NE(parent.clientHandle(), nullptr);
    RECT client {};
    GetWindowRect(parent.clientHandle(), &client);
    MapWindowPoints(nullptr, parent.handle(), reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(client.top, 30);
    EXPECT_EQ(client.bottom, parent.clientHeight());

    auto first = makeChild(L"Первый");
    auto second = makeChild(L"Второй");
    first->show();
    second->show();
    test::pumpFor(50);
    EXPECT_EQ(GetParent(first->handle()), parent.clientHandle());
    EXPECT_EQ(parent.mdiChildCount(), 2);
    EXPECT_EQ(parent.activeMdiChild(), second.get());
    parent.next();
    EXPECT_NE(parent.activeMdiChild(), second.get());
    EXPECT_NE(parent.activeMdiChild(), nullptr);
    // The application's active form is the top-level one, not the active child.
    EXPECT_EQ(application().activeForm(), &parent);
    // Showing a child that shows already makes it the active one.
    second->show();
    EXPECT_EQ(parent.activeMdiChild(), second.get());
    first->show();
    EXPECT_EQ(parent.activeMdiChild(), first.get());

    first.reset();
    EXPECT_EQ(parent.mdiChildren(), (std::vector<Form*> { second.get() }));
    EXPECT_EQ(parent.activeMdiChild(), second.get());

    // Without an MDI main form a child has nowhere to live.
    parent.setFormStyle(FormStyle::Normal);
    EXPECT_EQ(parent.clientHandle(), nullptr);
    auto orphan = makeChild(L"Сирота");
    EXPECT_THROW(orphan->show(), Exception);
}

} // namespace
