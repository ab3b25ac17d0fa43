#pragma once
// The main window as the tests drive it: a working directory with the database and the
// models, the window created there and shown, its messages and save dialogs answered by the
// test, and handlers run the way the window runs them, with exceptions going to the
// application's default handler.

#include "AppDatabase.h"

#include "app/windows/MainWindow.h"

#include "toolkit/gui/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app::test {

// A window's layout as the program stores it ("MainWindow", "SplashWindow").
std::string storedLayout(const wchar_t* window);

class MainWindowTest : public ::testing::Test {
protected:
    // The lengths of the two mounts addCatalogueMounts() puts into the catalogue.
    static constexpr double frontMountLength = 0.095;
    static constexpr double rearMountLength = 0.08;

    void SetUp() override;
    void TearDown() override;

    // Creates the main window afresh in the work directory and shows it.
    void openWindow();
    // A component of the window by name and class; throws when there is none.
    template <typename T>
    T& part(std::string_view name) const
    {
        if (auto* found = dynamic_cast<T*>(window->findComponent(name)))
            return *found;
        throw std::runtime_error("The main window has no component " + std::string(name) + " of the expected class");
    }
    // The text of a control, and the value of a numeric field, by name.
    std::wstring text(std::string_view control) const;
    double value(std::string_view numericField) const;
    void setValue(std::string_view numericField, double value);

    // Clicks the control or menu item of that name; an exception goes to the default
    // handler, which records it (a silent abort is not recorded).
    void click(std::string_view name);
    // Puts a front and a rear mount into the catalogue ("418270-3304021", "317053-3304021").
    void addCatalogueMounts();
    // Replaces the Data folder with the one the sample-data tool makes: its database with the
    // sample catalogue and input sets, and its models.
    void useSampleData();
    // Connects with the connect button; the window then shows its pages.
    void connect();
    // Types a text into a control, as the user would (a number with the user's separator).
    void type(std::string_view control, const std::wstring& text);
    // Picks an item of a combo box's list, as the user would.
    void pick(std::string_view combo, int item);
    // Input sent to the screen, as the mouse and the keyboard give it: a click in the middle
    // of the control (a control without a window of its own through its parent's window),
    // and a text typed into a field that a click focused, replacing what it held. The test
    // then handles messages until it sees their effect; typing waits for the whole text.
    void clickOnScreen(std::string_view control);
    void typeOnScreen(std::string_view field, const std::wstring& text);
    // Shows a page of the window's page control with a click on its tab.
    void clickTabOnScreen(std::string_view page);
    // Connects to the database with a click on the button that fills the window, and waits
    // for the pages it opens.
    void connectOnScreen();
    // Clicks the calculate button with the mouse (showing the inputs again, which a
    // calculation hides) and waits for the results; a message or an error fails the test. The
    // click comes after the double-click time, so that it is not the second of a double click.
    void calculateOnScreen();
    // A number as the user types it, with the locale's decimal separator.
    static std::wstring number(std::string_view text);
    // The messages shown so far, then forgets them.
    std::vector<std::wstring> takeMessages();

    AppDatabase database;
    std::unique_ptr<MainWindow> window;
    // What the next save dialog answers; nothing stands for cancel.
    std::optional<std::wstring> chosenFile;
    // The messages of the information box, and those of the default exception handler.
    std::vector<std::wstring> messages;
    std::vector<std::string> errors;

private:
    std::filesystem::path m_previousDirectory;
};

// The pairs of the view's popup menu that show and hide a group of the calculation page.
struct GroupSwitch {
    const char* show;
    const char* hide;
    const char* group;
};
inline constexpr GroupSwitch groupSwitches[] = {
    { "N6", "N7", "GroupBoxЦвета" },
    { "N10", "N11", "PanelТаблИсхДан" },
    { "N14", "N15", "GroupBoxРезульРасч" },
    { "N18", "N19", "GroupBoxИсхДан" },
};

// The main window connected to a catalogue of two mounts, with the last rear mount chosen and
// the user's name typed: where the calculation and the input sets start.
class ConnectedMainWindowTest : public MainWindowTest {
protected:
    void SetUp() override;
};

} // namespace app::test
