/*
 * Opens the database and edits the mount catalogue on behalf of the main window. `connect` points
 * the shared connection at the database below the working directory, opens the queries, prepares
 * the grids and the 3D view, and only then swaps the button for the pages. Adding and deleting
 * work on the catalogue that `connect` has opened, and both end by reopening the rear list.
 */
#include "app/windows/MountPage.h"

#include "app/DataFiles.h"
#include "app/InputValidation.h"
#include "app/Messages.h"
#include "app/windows/GridLayouts.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowParts.h"
#include "app/windows/SceneControl.h"
#include "skin/controls/SkinNumericEdit.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/SpeedButton.h"
#include "toolkit/gui/Timer.h"

namespace app {

void MountPage::publishHandlers()
{
    using Notify = tk::NotifyEvent::Function;
    m_window.publishHandler("SpeedButtonПодключитсяClick", Notify([this](tk::Persistent*) { connect(); }));
    m_window.publishHandler("ButtonВвестиОпВбазуClick", Notify([this](tk::Persistent*) { addMount(); }));
    m_window.publishHandler("ButtonУдалОпИзБазыClick", Notify([this](tk::Persistent*) { deleteMount(); }));
}

void MountPage::connect()
{
    MainWindow& w = m_window;
    const MainWindowParts& parts = w.parts();
    w.guarded([&] {
        tk::SpeedButton& button = parts.connectButton;
        button.setCaption(L"Подождите....");
        parts.turnTimer.setEnabled(false);
        // Lets the waiting caption be painted before the opening below keeps this thread busy.
        tk::application().processMessages();

        // An earlier attempt that failed part-way may have left the database open.
        w.closeDatabase();

        // Has to be set before the input sets and the catalogue open, as their queries go through
        // this connection.
        w.connection().setConnectionString(databaseConnectionString(w.workDir()));
        w.inputSets().open();
        w.catalogue().open();
        parts.savesMenu.setEnabled(true);
        layOutMountGrids();
        layOutInputSetGrid(parts.inputSetGrid);
        w.scene().loadInputModel();
        w.scene().selectView(SceneView::Inputs);
        // Read before the pages show, so that a failure leaves the button to try again.
        const std::vector<std::string> modelNames = w.inputSets().modelNames();
        button.hide();
        parts.pages.show();

        // The list is not cleared: the connection is made only once.
        for (const std::string& model : modelNames)
            parts.models.items().add(model);
    });
}

void MountPage::addMount()
{
    MainWindow& w = m_window;
    const MainWindowParts& parts = w.parts();
    const std::string designation = tk::fromWide(parts.designation.text());
    const std::string height = tk::fromWide(parts.height.text());
    const std::string axial = tk::fromWide(parts.axialStiffness.text());
    const std::string radial = tk::fromWide(parts.radialStiffness.text());
    const std::string fullName = tk::fromWide(parts.userFullName.text());
    // `refuse` throws, so an entry with a problem never reaches the catalogue.
    if (auto problem = mountEntryProblem({ designation, height, axial, radial, fullName }))
        w.refuse(*problem);

    // A match means the designation is taken. The front list is then narrowed to it, so it is
    // restored and its grids are laid out again before the refusal ends the handler.
    if (w.catalogue().narrowFrontListTo(designation)) {
        w.catalogue().restoreFrontList();
        layOutMountGrids();
        w.refuse(messages::duplicateDesignation);
    }
    // Radial stands before axial here, the other way round from the check above. Both are strings,
    // so the compiler would not notice a swap.
    w.catalogue().add({ designation, height, radial, axial, fullName, tk::fromWide(w.userName()),
                        tk::data::Date::today() });
    w.catalogue().reopenRearList();
}

void MountPage::deleteMount()
{
    MainWindow& w = m_window;
    w.guarded([&] {
        // If the removal throws, the line below is skipped and `guarded` shows the error instead
        // of the success message.
        w.catalogue().removeSelectedFrontMount();
        w.inform(messages::deleted);
    });
    w.catalogue().reopenRearList();
}

void MountPage::layOutMountGrids()
{
    layOutMountGrid(m_window.parts().frontMountGrid);
    layOutMountGrid(m_window.parts().rearMountGrid);
}

} // namespace app
