#include "app/windows/MountPage.h"

#include "app/DataFiles.h"
#include "app/InputValidation.h"
#include "app/Messages.h"
#include "app/windows/GridLayouts.h"
#include "app/windows/MainWindow.h"
#include "app/windows/SceneControl.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/ComboBox.h"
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
    w.guarded([&] {
        auto& button = w.part<tk::SpeedButton>("SpeedButtonПодключится");
        button.setCaption(L"Подождите....");
        w.part<tk::Timer>("Timer1").setEnabled(false);
        tk::application().processMessages();

        w.connection().setConnectionString(databaseConnectionString(w.workDir()));
        w.inputSets().open();
        w.catalogue().open();
        w.part<tk::MenuItem>("N1").setEnabled(true);
        layOutMountGrids();
        layOutInputSetGrid(w);
        w.scene().loadInputModel();
        w.scene().selectView(SceneView::Inputs);
        button.hide();
        w.part<tk::PageControl>("Закладки").show();

        // The list is not cleared: the connection is made only once.
        auto& models = w.part<tk::ComboBox>("ComboBoxМодели");
        for (const std::string& model : w.inputSets().modelNames())
            models.items().add(model);
    });
}

void MountPage::addMount()
{
    MainWindow& w = m_window;
    const std::string designation = tk::fromWide(w.text("EditОбознОпоры"));
    const std::string height = tk::fromWide(w.text("NEВысота"));
    const std::string axial = tk::fromWide(w.text("NEЖесткОсев"));
    const std::string radial = tk::fromWide(w.text("NEЖесткРадиаль"));
    const std::string fullName = tk::fromWide(w.text("EditФИО"));
    if (auto problem = mountEntryProblem({ designation, height, axial, radial, fullName }))
        w.refuse(*problem);

    if (w.catalogue().narrowFrontListTo(designation)) {
        w.catalogue().restoreFrontList();
        layOutMountGrids();
        w.refuse(messages::duplicateDesignation);
    }
    w.catalogue().add({ designation, height, radial, axial, fullName, tk::fromWide(w.userName()),
                        tk::data::Date::today() });
    w.catalogue().reopenRearList();
}

void MountPage::deleteMount()
{
    MainWindow& w = m_window;
    w.guarded([&] {
        w.catalogue().removeSelectedFrontMount();
        w.inform(messages::deleted);
    });
    w.catalogue().reopenRearList();
}

void MountPage::layOutMountGrids()
{
    layOutMountGrid(m_window, "DBGridСпереди");
    layOutMountGrid(m_window, "DBGridСзади");
}

} // namespace app
