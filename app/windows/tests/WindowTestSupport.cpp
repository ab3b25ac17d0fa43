/*
 * Drives the main window for the tests on two levels: click, type and setValue act on the controls
 * directly, while the OnScreen methods send real mouse and keyboard input and then handle messages
 * until the effect shows. SetUp prepares the models, the work directory and the exception handler
 * before openWindow creates the window. What goes wrong afterwards collects in errors and
 * messages, which connect and calculateOnScreen require to be empty, so a test that expects a
 * message takes it out with takeMessages before it goes on.
 */
#include "WindowTestSupport.h"

#include "app/windows/AppClasses.h"
#include "skin/controls/SkinNumericEdit.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/Control.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/tests/GuiTestSupport.h"
#include "tools/SampleData.h"

#include "ScreenInput.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace app::test {

namespace {

// A binary STL file without triangles: what the 3D view loads.
void writeEmptyModel(const std::filesystem::path& path)
{
    std::ofstream file(path, std::ios::binary);
    const std::string header(80, ' ');
    // The format's count is a 32-bit number after an 80-byte header, so the whole file is 80 + 4 =
    // 84 bytes.
    const std::uint32_t triangles = 0;
    file.write(header.data(), static_cast<std::streamsize>(header.size()));
    file.write(reinterpret_cast<const char*>(&triangles), sizeof triangles);
}

} // namespace

std::string storedLayout(const wchar_t* window)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, window, MAKEINTRESOURCEW(10));
    if (!resource)
        throw std::runtime_error("The test program has no layout " + tk::fromWide(window));
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    // A resource has no terminating zero, so its size sets the length, and zero bytes inside the
    // layout are kept.
    return std::string(data, SizeofResource(module, resource));
}

void MainWindowTest::SetUp()
{
    for (const char* model : { "3D_Data.STL", "3D_Result.STL", "418270-3304021.STL", "317053-3304021.STL" })
        writeEmptyModel(database.dataFolder() / model);
    registerAppClasses();
    m_previousDirectory = std::filesystem::current_path();
    // The current directory belongs to the whole process, which is why the previous one is kept
    // for TearDown to restore.
    std::filesystem::current_path(database.workDir());
    tk::application().onException = [this](tk::Persistent*, const std::exception& error) {
        errors.push_back(error.what());
    };
    openWindow();
}

void MainWindowTest::openWindow()
{
    // The old window goes first: the assignment alone would build the new one while the old one
    // still exists.
    window.reset();
    window = std::make_unique<MainWindow>();
    window->onInform = [this](const std::wstring& message) { messages.push_back(message); };
    window->onChooseFile = [this](tk::SaveDialog&) { return chosenFile; };
    window->show();
}

void MainWindowTest::TearDown()
{
    // The window closes while the handler and the work directory are still in place. The handler
    // holds this fixture's address, so it must be cleared before the fixture goes.
    window.reset();
    tk::application().onException = nullptr;
    std::filesystem::current_path(m_previousDirectory);
}

std::wstring MainWindowTest::text(std::string_view control) const
{
    return part<tk::Control>(control).text();
}

double MainWindowTest::value(std::string_view numericField) const
{
    return part<skin::SkinNumericEdit>(numericField).value();
}

void MainWindowTest::setValue(std::string_view numericField, double value)
{
    part<skin::SkinNumericEdit>(numericField).setValue(value);
}

void MainWindowTest::click(std::string_view name)
{
    // An unknown name falls through to part(), whose exception is caught here too and does not
    // leave the method.
    try {
        if (auto* item = dynamic_cast<tk::MenuItem*>(window->findComponent(name)))
            item->click();
        else
            part<tk::Control>(name).click();
    } catch (...) {
        tk::application().handleException(nullptr);
    }
}

void MainWindowTest::addCatalogueMounts()
{
    database.addMount("418270-3304021", frontMountLength, 1200000, 450000);
    database.addMount("317053-3304021", rearMountLength, 900000, 320000);
}

void MainWindowTest::useSampleData()
{
    // This also deletes the empty models SetUp wrote and any mounts added before.
    std::filesystem::remove_all(database.dataFolder());
    tools::makeSampleData(database.dataFolder());
}

void MainWindowTest::connect()
{
    click("SpeedButtonПодключится");
    // A failed ASSERT leaves only this method; the caller runs on unless it checks for the failure
    // itself.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(messages.empty()) << tk::fromWide(messages.front());
}

void ConnectedMainWindowTest::SetUp()
{
    // The mounts are stored before the window connects, so that its queries find them and last()
    // has a row to choose.
    addCatalogueMounts();
    MainWindowTest::SetUp();
    connect();
    window->rearMountQuery().last();
    type("EditФИО", L"Иванов И.И.");
}

void MainWindowTest::type(std::string_view control, const std::wstring& text)
{
    if (auto* combo = dynamic_cast<tk::ComboBox*>(window->findComponent(control)))
        tk::test::typeText(*combo, text);
    else
        part<tk::Control>(control).setText(text);
}

void MainWindowTest::pick(std::string_view combo, int item)
{
    tk::test::pickItem(part<tk::ComboBox>(combo), item);
}

void MainWindowTest::clickOnScreen(std::string_view name)
{
    auto& control = part<tk::Control>(name);
    // Screen input reaches whatever window lies on top at that point, so the main window must be
    // in front.
    testsupport::bringToFront(window->handle());
    if (auto* windowed = dynamic_cast<tk::WinControl*>(&control))
        testsupport::click(windowed->handle());
    else
        testsupport::clickAt(control.parent()->handle(),
                             { control.left() + control.width() / 2, control.top() + control.height() / 2 });
}

void MainWindowTest::typeOnScreen(std::string_view name, const std::wstring& text)
{
    auto& field = part<tk::WinControl>(name);
    clickOnScreen(name);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return GetFocus() == field.handle(); })) << "no focus in " << name;
    // Home, then Shift+End, selects the whole text, so the first character typed replaces it.
    testsupport::pressKey(VK_HOME);
    testsupport::pressKey(VK_END, { VK_SHIFT });
    testsupport::typeText(text);
    ASSERT_TRUE(tk::test::pumpUntil([&] { return field.text() == text; }))
        << name << " shows " << tk::fromWide(field.text());
}

void MainWindowTest::clickTabOnScreen(std::string_view name)
{
    auto& pages = part<tk::PageControl>("Закладки");
    auto& page = part<tk::TabSheet>(name);
    const auto index = std::find(pages.pages().begin(), pages.pages().end(), &page) - pages.pages().begin();
    RECT tab {};
    // A page missing from the list gives an index equal to the page count, for which the message
    // fails and the assertion stops the click.
    ASSERT_TRUE(SendMessageW(pages.handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab)));
    testsupport::bringToFront(window->handle());
    testsupport::clickAt(pages.handle(), { (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2 });
    ASSERT_TRUE(tk::test::pumpUntil([&] { return pages.activePage() == &page && page.showing(); })) << name;
}

void MainWindowTest::connectOnScreen()
{
    clickOnScreen("SpeedButtonПодключится");
    // An error ends the wait at once, and the next check then reports its text.
    ASSERT_TRUE(tk::test::pumpUntil([&] { return part<tk::PageControl>("Закладки").showing() || !errors.empty(); }));
    ASSERT_TRUE(errors.empty()) << errors.front();
}

void MainWindowTest::calculateOnScreen()
{
    part<tk::Control>("GroupBoxИсхДан").show();
    auto& results = part<tk::Control>("GroupBoxРезульРасч");
    // Results still visible from an earlier calculation would end the wait below before the new
    // click had any effect.
    results.hide();
    tk::test::pumpFor(static_cast<int>(GetDoubleClickTime()));
    clickOnScreen("SpeedButtonРасчитать");
    ASSERT_TRUE(tk::test::pumpUntil([&] { return results.visible() || !messages.empty() || !errors.empty(); }));
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(messages.empty()) << tk::fromWide(messages.front());
}

std::wstring MainWindowTest::number(std::string_view text)
{
    std::wstring typed = tk::toWide(text);
    // With a decimal comma "0.39256" becomes "0,39256"; all other characters stay as they are.
    for (wchar_t& c : typed) {
        if (c == L'.')
            c = static_cast<wchar_t>(tk::userFormatSettings().decimalSeparator);
    }
    return typed;
}

std::vector<std::wstring> MainWindowTest::takeMessages()
{
    return std::exchange(messages, {});
}

} // namespace app::test
