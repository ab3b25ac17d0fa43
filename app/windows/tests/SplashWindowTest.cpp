#include "app/windows/AppClasses.h"
#include "app/windows/MainWindow.h"
#include "app/windows/SplashWindow.h"

#include "toolkit/gui/Application.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/Timer.h"

#include <gtest/gtest.h>

#include <chrono>

#include <windows.h>

namespace app {
namespace {

// Runs the message loop until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& condition, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition() && std::chrono::steady_clock::now() < end) {
        tk::application().processMessages();
        Sleep(5);
    }
    return condition();
}

// The start-up of the program: the splash first, as the main form, then the main window,
// created hidden, which the splash shows after one second; closing it ends the program.
TEST(SplashWindow, HandsOverToTheMainWindowAfterOneSecondOnce)
{
    registerAppClasses();
    SplashWindow splash;
    MainWindow mainWindow;
    splash.setMainWindow(&mainWindow);
    EXPECT_FALSE(mainWindow.visible());
    ASSERT_EQ(tk::application().mainForm(), &splash);

    EXPECT_EQ(splash.borderStyle(), tk::BorderStyle::None);
    EXPECT_EQ(splash.clientWidth(), 486);
    EXPECT_EQ(splash.clientHeight(), 356);
    auto* title = dynamic_cast<tk::Label*>(splash.findComponent("Label1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->caption(), L"Расчёт опор подвески силового агрегата v.44.0");

    const auto start = std::chrono::steady_clock::now();
    splash.show();
    ASSERT_TRUE(pumpUntil([&] { return mainWindow.visible(); }, 15000));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_FALSE(splash.visible());
    RECT area {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_NEAR(mainWindow.left() + mainWindow.width() / 2, (area.left + area.right) / 2, 1);
    EXPECT_EQ(mainWindow.caption(), L"Окно главное");
    EXPECT_FALSE(dynamic_cast<tk::Timer*>(splash.findComponent("Timer"))->enabled());

    // Hiding and showing the main window never brings the splash back.
    mainWindow.hide();
    mainWindow.show();
    pumpUntil([] { return false; }, 1500);
    EXPECT_FALSE(splash.visible());

    mainWindow.close();
    EXPECT_TRUE(pumpUntil([] { return tk::application().terminated(); }, 10000));
}

} // namespace
} // namespace app
