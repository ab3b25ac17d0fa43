/*
 * Builds the main window and gives its handler groups the services they share. Construction
 * publishes the handlers, reads the layout, looks up its components and hands the three queries to
 * their data sources, in that order. User actions then arrive through the published names and
 * reach controls through `parts()`, which has nothing to give until the lookup is done. Messages
 * pass through `inform`; `refuse` adds a tk::Abort that ends the handler, and `guarded` turns
 * other standard exceptions into a message.
 */
#include "app/windows/MainWindow.h"

#include "app/Messages.h"
#include "app/windows/CalculationPage.h"
#include "app/windows/InputSetPanel.h"
#include "app/windows/MainWindowParts.h"
#include "app/windows/MountPage.h"
#include "app/windows/ReportAction.h"
#include "app/windows/SceneControl.h"
#include "app/windows/WindowPicture.h"
#include "skin/controls/SkinNumericEdit.h"
#include "skin/forms/dialog/MessageDialog.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Dialogs.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Timer.h"

#include <filesystem>

#include <windows.h>

namespace app {

namespace {

// The whole user name, however long: the first call answers the size it needs. Empty when
// the name cannot be read.
std::wstring windowsUserName()
{
    DWORD size = 0;
    // With no buffer the call fails and only writes the needed length, counted with the closing
    // zero, into `size`.
    GetUserNameW(nullptr, &size);
    if (size == 0)
        return {};
    std::wstring name(size, L'\0');
    if (!GetUserNameW(name.data(), &size) || size == 0)
        return {};
    // The second call leaves in `size` the length with the closing zero, so "Anna" gives 5 and the
    // name keeps 4. Zero was turned away above, as size - 1 would wrap round to a huge length.
    name.resize(size - 1);
    return name;
}

} // namespace

MainWindow::MainWindow(tk::Component* owner)
    : MainWindow(owner, [this] { loadLayout(L"MainWindow"); })
{
}

MainWindow::MainWindow(tk::Component* owner, tk::Stream& layout)
    : MainWindow(owner, [this, &layout] { loadLayout(layout); })
{
}

// Both public constructors delegate here. `readLayout` captures `this` early but is called only in
// the body, when the Form base and the members already exist.
MainWindow::MainWindow(tk::Component* owner, const std::function<void()>& readLayout)
    : tk::Form(owner)
    , m_mountPage(std::make_unique<MountPage>(*this))
    , m_inputSetPanel(std::make_unique<InputSetPanel>(*this))
    , m_calculationPage(std::make_unique<CalculationPage>(*this))
    , m_scene(std::make_unique<SceneControl>(*this))
    , m_report(std::make_unique<ReportAction>(*this))
    , m_windowPicture(std::make_unique<WindowPicture>(*this))
{
    // Comes before the layout is read, because the layout binds its events to these names. The
    // lambdas call `parts()` when they run, not now, as `m_parts` is still null.
    publishHandlers();
    readLayout();
    m_parts = std::make_unique<MainWindowParts>(findMainWindowParts(*this));
    m_parts->frontMountSource.setQuery(&m_frontMounts);
    m_parts->rearMountSource.setQuery(&m_rearMounts);
    m_parts->inputSetSource.setQuery(&m_inputSetRows);
}

// Defined here, where the part classes are complete: the header only declares them, and unique_ptr
// needs the full type to delete.
MainWindow::~MainWindow() = default;

void MainWindow::publishHandlers()
{
    using Notify = tk::NotifyEvent::Function;
    const auto handle = [this](const std::string& name, std::function<void()> action) {
        publishHandler(name, Notify([action = std::move(action)](tk::Persistent*) { action(); }));
    };
    handle("FormCreate", [this] { create(); });
    publishHandler("FormClose", tk::CloseEvent::Function([](tk::Persistent*, tk::CloseAction&) {
        // The splash window is the application's main form: closing it ends the program.
        if (tk::Form* mainForm = tk::application().mainForm())
            mainForm->close();
    }));

    // Each pair of popup items shows or hides one panel and keeps exactly one of the two checked.
    const struct {
        const char* show;
        const char* hide;
        PanelSwitch MainWindowParts::*panel;
    } switches[] = {
        { "N6Click", "N7Click", &MainWindowParts::colours },
        { "N10Click", "N11Click", &MainWindowParts::inputSetTable },
        { "N14Click", "N15Click", &MainWindowParts::resultPanel },
        { "N18Click", "N19Click", &MainWindowParts::inputPanel },
    };
    for (const auto& pair : switches) {
        // `pair` is captured by copy, as the local table is gone by the time an item is clicked.
        handle(pair.show, [this, pair] { (parts().*pair.panel).set(true); });
        handle(pair.hide, [this, pair] { (parts().*pair.panel).set(false); });
    }
    handle("N31Click", [this] { switchTurning(true); });
    handle("N32Click", [this] { switchTurning(false); });

    m_mountPage->publishHandlers();
    m_inputSetPanel->publishHandlers();
    m_calculationPage->publishHandlers();
    m_scene->publishHandlers();
    m_report->publishHandlers();
    m_windowPicture->publishHandlers();
}

void MainWindow::create()
{
    // Must have run before MountPage::connect, which builds the connection string from this
    // directory.
    m_workDir = std::filesystem::current_path().wstring();
    m_userName = windowsUserName();
}

void MainWindow::closeDatabase()
{
    // The queries work through the connection, so they close before it.
    m_inputSetRows.close();
    m_frontMounts.close();
    m_rearMounts.close();
    m_connection.close();
}

void MainWindow::switchTurning(bool on)
{
    parts().turnTimer.setEnabled(on);
    (on ? parts().turnOn : parts().turnOff).setChecked(true);
    (on ? parts().turnOff : parts().turnOn).setChecked(false);
}

void MainWindow::commitEditing()
{
    if (auto* field = dynamic_cast<skin::SkinNumericEdit*>(activeControl()))
        field->commit();
}

void MainWindow::inform(std::wstring_view message)
{
    const std::wstring text(message);
    if (onInform) {
        onInform(text);
        return;
    }
    parts().messageBox.messageDlg(text, skin::MessageType::Information, skin::MessageButton::Yes, 0);
}

void MainWindow::inform(std::string_view message)
{
    inform(std::wstring_view(tk::toWide(message)));
}

void MainWindow::refuse(std::string_view message)
{
    inform(message);
    throw tk::Abort();
}

bool MainWindow::guarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const tk::Abort&) {
        // Passed on without a message, since `refuse` has already shown one; swallowing it here
        // would let the caller carry on after the refusal.
        throw;
    } catch (const std::exception& error) {
        inform(messages::exceptionMessage(error.what()));
        return false;
    }
}

std::optional<std::wstring> MainWindow::chooseFile(tk::SaveDialog& dialog)
{
    if (onChooseFile)
        return onChooseFile(dialog);
    if (!dialog.execute())
        return std::nullopt;
    return dialog.fileName();
}

} // namespace app
