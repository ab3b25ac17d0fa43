#include "GuiTestSupport.h"

#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

namespace {

using namespace tk;

// Ends the application's loop, so it runs in an executable of its own.
TEST(Application, MainFormIsTheFirstFormAndClosingItEndsTheLoop)
{
    ASSERT_EQ(application().mainForm(), nullptr);
    Form splash;
    Form second;
    EXPECT_EQ(application().mainForm(), &splash);
    second.show();
    splash.hide();
    // Closing the main form (hidden) ends the loop although another form is visible.
    PostMessageW(splash.handle(), WM_CLOSE, 0, 0);
    application().run();
    EXPECT_TRUE(application().terminated());
}

} // namespace
