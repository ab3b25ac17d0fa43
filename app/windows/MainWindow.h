#pragma once
// The program's working window, built from its stored layout: the mount catalogue page, the
// calculation page with its 3D view and input-set table, and the about page. The handlers
// the layout binds live in the window's parts (one per concern); this class holds what they
// share: the database and its queries, the working directory and user name, the message box
// and the layout's components the handlers use, found once after loading.

#include "app/InputSets.h"
#include "app/MountCatalogue.h"

#include "toolkit/data/Connection.h"
#include "toolkit/data/Query.h"
#include "toolkit/gui/Form.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tk {
class SaveDialog;
class Stream;
} // namespace tk

namespace app {

class CalculationPage;
class InputSetPanel;
class MountPage;
class ReportAction;
class SceneControl;
class WindowPicture;
struct MainWindowParts;

class MainWindow : public tk::Form {
public:
    // Creates the window hidden, from the layout stored in the program's resources; throws
    // naming a component the handlers need that the layout lacks.
    explicit MainWindow(tk::Component* owner = nullptr);
    // The same from another layout.
    MainWindow(tk::Component* owner, tk::Stream& layout);
    ~MainWindow() override;

    // The directory that was current when the window was created; data files lie below it.
    const std::wstring& workDir() const { return m_workDir; }
    // The Windows user name, whole.
    const std::wstring& userName() const { return m_userName; }

    tk::data::Connection& connection() { return m_connection; }
    tk::data::Query& frontMountQuery() { return m_frontMounts; }
    tk::data::Query& rearMountQuery() { return m_rearMounts; }
    tk::data::Query& inputSetQuery() { return m_inputSetRows; }
    MountCatalogue& catalogue() { return m_catalogue; }
    InputSets& inputSets() { return m_inputSets; }
    SceneControl& scene() { return *m_scene; }
    // Closes the three queries and the connection, so that connecting can start afresh.
    void closeDatabase();

    // The components of the layout that the handlers use.
    const MainWindowParts& parts() const { return *m_parts; }

    // Ends the editing of the numeric field that has the focus, so that it shows and holds
    // the value that handlers then read: the buttons that run them take no focus.
    void commitEditing();

    // Shows a message in the window's information box.
    void inform(std::wstring_view message);
    void inform(std::string_view message);
    // Shows the message, then ends the running handler silently.
    [[noreturn]] void refuse(std::string_view message);
    // Runs `action`; an exception it raises is shown as "Возникло иключение: " and its text
    // and goes no further. Answers whether the action ran through.
    bool guarded(const std::function<void()>& action);

    // Starts or stops the 3D view's turning, as the two items of its menu do.
    void switchTurning(bool on);

    // Runs a save dialog; the chosen name, or nothing when the user cancelled.
    std::optional<std::wstring> chooseFile(tk::SaveDialog& dialog);

    // Replace the information box and the save dialogs (tests drive the window without
    // modal windows through these).
    std::function<void(const std::wstring& message)> onInform;
    std::function<std::optional<std::wstring>(tk::SaveDialog& dialog)> onChooseFile;

private:
    MainWindow(tk::Component* owner, const std::function<void()>& readLayout);
    void publishHandlers();
    void create();

    std::wstring m_workDir;
    std::wstring m_userName;
    tk::data::Connection m_connection;
    tk::data::Query m_frontMounts { m_connection };
    tk::data::Query m_rearMounts { m_connection };
    tk::data::Query m_inputSetRows { m_connection };
    MountCatalogue m_catalogue { m_frontMounts, m_rearMounts };
    InputSets m_inputSets { m_inputSetRows };
    std::unique_ptr<MountPage> m_mountPage;
    std::unique_ptr<InputSetPanel> m_inputSetPanel;
    std::unique_ptr<CalculationPage> m_calculationPage;
    std::unique_ptr<SceneControl> m_scene;
    std::unique_ptr<ReportAction> m_report;
    std::unique_ptr<WindowPicture> m_windowPicture;
    std::unique_ptr<MainWindowParts> m_parts;
};

} // namespace app
