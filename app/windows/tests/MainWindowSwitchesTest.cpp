/*
 * Clicks the menu pairs that show and hide the panels or start and stop the timer, and checks the
 * switched part together with both check marks. A second test compares the working directory and
 * the user name held by the window with those of the system. Neither test connects to the
 * database.
 */
#include "WindowTestSupport.h"

#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Timer.h"

#include <windows.h>

namespace app::test {
namespace {

TEST_F(MainWindowTest, ShowAndHideItemsKeepExactlyOneOfTheirPairChecked)
{
    for (const GroupSwitch& pair : groupSwitches) {
        auto& show = part<tk::MenuItem>(pair.show);
        auto& hide = part<tk::MenuItem>(pair.hide);
        auto& panel = part<tk::Control>(pair.group);
        EXPECT_FALSE(show.checked()) << pair.show;
        EXPECT_TRUE(hide.checked()) << pair.hide;
        // The second click on the same item must change nothing; an item that merely toggled would
        // fail here.
        for (int repeat = 0; repeat < 2; ++repeat) {
            click(pair.show);
            EXPECT_TRUE(panel.visible() && show.checked() && !hide.checked()) << pair.show;
        }
        for (int repeat = 0; repeat < 2; ++repeat) {
            click(pair.hide);
            EXPECT_TRUE(!panel.visible() && !show.checked() && hide.checked()) << pair.hide;
        }
    }
    click("N31");
    EXPECT_TRUE(part<tk::Timer>("Timer1").enabled());
    EXPECT_TRUE(part<tk::MenuItem>("N31").checked());
    EXPECT_FALSE(part<tk::MenuItem>("N32").checked());
    click("N32");
    EXPECT_FALSE(part<tk::Timer>("Timer1").enabled());
    EXPECT_FALSE(part<tk::MenuItem>("N31").checked());
    EXPECT_TRUE(part<tk::MenuItem>("N32").checked());
}

TEST_F(MainWindowTest, TakesTheWorkingDirectoryOnceAndTheWholeUserName)
{
    EXPECT_TRUE(std::filesystem::equivalent(window->workDir(), database.workDir()));
    // Moves the process to another folder after the window was created: workDir must keep the
    // folder taken at the start.
    std::filesystem::current_path(database.dataFolder());
    EXPECT_TRUE(std::filesystem::equivalent(window->workDir(), database.workDir()));

    // Windows limits a user name to 256 characters, so this buffer takes any name whole.
    wchar_t name[512] {};
    DWORD size = 512;
    ASSERT_TRUE(GetUserNameW(name, &size));
    EXPECT_EQ(window->userName(), name);
}

} // namespace
} // namespace app::test
