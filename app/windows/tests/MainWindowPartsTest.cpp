/*
 * Creates the main window from its stored layout with one object line altered per case, and
 * expects the constructor to throw a tk::Exception that says which component is wrong. The cases
 * cover a missing name and a name whose class has changed. The unaltered layout comes last and
 * must create the window.
 */
#include "WindowTestSupport.h"

#include "app/windows/AppClasses.h"
#include "app/windows/MainWindow.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <gmock/gmock.h>

#include <string>

#include <windows.h>

namespace app {
namespace {

// A layout whose components do not match what the handlers use stops the window's creation,
// and the message names the component, whichever table or handler uses it.
TEST(MainWindowParts, LayoutThatLacksAComponentFailsAtStartUpNamingIt)
{
    // A plain TEST has no fixture to prepare it, so the classes are registered here, before the
    // first window is read from a layout.
    registerAppClasses();
    const struct {
        const char* what;
        const char* stored;
        const char* changed;
        const char* message;
    } cases[] = {
        { "renamed edit", "object EditФИО: TEdit", "object EditФамилия: TEdit", "has no component EditФИО" },
        { "renamed input field", "object NEСпn: TbsSkinNumericEdit", "object NEСпn2: TbsSkinNumericEdit",
          "has no component NEСпn" },
        { "renamed result field", "object NELсжзлt: TbsSkinNumericEdit", "object NELсжзлt2: TbsSkinNumericEdit",
          "has no component NELсжзлt" },
        { "renamed dialog", "object SaveDialogWord: TSaveDialog", "object SaveDialogDocx: TSaveDialog",
          "has no component SaveDialogWord" },
        { "edit of another class", "object EditМодель: TEdit", "object EditМодель: TMemo",
          "component EditМодель is a TMemo, not a TEdit" },
    };
    const std::string stored = test::storedLayout(L"MainWindow");
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so the layouts differ from the stored one in a
        // single place.
        std::string layout = stored;
        const size_t at = layout.find(c.stored);
        // Stops the test if the stored layout no longer has this line; replace would throw on
        // npos.
        ASSERT_NE(at, std::string::npos) << c.what;
        layout.replace(at, std::string(c.stored).size(), c.changed);
        tk::MemoryStream stream(layout);
        stream.setName("changed layout");
        try {
            MainWindow window(nullptr, stream);
            ADD_FAILURE() << c.what << ": the window was created";
        } catch (const tk::Exception& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message)) << c.what;
        }
    }

    // Shows that the failures above come from the alterations and not from the way the test builds
    // the window.
    tk::MemoryStream unchanged(stored);
    EXPECT_NO_THROW(MainWindow(nullptr, unchanged));
}

} // namespace
} // namespace app
