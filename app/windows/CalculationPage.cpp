#include "app/windows/CalculationPage.h"

#include "app/CalculationFields.h"
#include "app/InputValidation.h"
#include "app/MountLoadCalculation.h"
#include "app/windows/MainWindow.h"
#include "app/windows/SceneControl.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/RadioGroup.h"

namespace app {

void CalculationPage::publishHandlers()
{
    using Notify = tk::NotifyEvent::Function;
    m_window.publishHandler("РасчётShow", Notify([this](tk::Persistent*) { showFreeLengths(); }));
    m_window.publishHandler("SpeedButtonРасчитатьClick", Notify([this](tk::Persistent*) { calculate(); }));
}

void CalculationPage::showFreeLengths()
{
    m_window.setValue("NELперед", m_window.catalogue().frontMountLength());
    m_window.setValue("NELзад", m_window.catalogue().rearMountLength());
}

void CalculationPage::calculate()
{
    MainWindow& w = m_window;
    w.commitEditing();
    const MountLoadInputs in = inputs();
    if (auto problem = calculationInputProblem(tk::fromWide(w.text("EditФИО")), tk::fromWide(w.text("EditМодель")),
                                               in.distances))
        w.refuse(*problem);

    w.guarded([&] {
        w.part<tk::Control>("GroupBoxРезульРасч").show();
        w.part<tk::MenuItem>("N14").setChecked(true);
        w.part<tk::MenuItem>("N15").setChecked(false);
        w.scene().loadResultModels();
        w.scene().selectView(SceneView::Results);
        w.scene().showArrowsOf(SceneView::Results);
        w.part<tk::Control>("GroupBoxИсхДан").hide();

        // Results the calculation does not reach (after a failure, or the gearbox moment
        // without a choice) keep what their fields show.
        MountLoadResults results = shownResults();
        try {
            calculateMountLoads(in, w.catalogue(), results);
        } catch (...) {
            showResults(results);
            throw;
        }
        showResults(results);
    });
}

MountLoadInputs CalculationPage::inputs() const
{
    MountLoadInputs in;
    for (const InputField& field : inputFields())
        field.value(in) = m_window.value(field.name);
    in.gearboxMounts = gearboxMountsFromItemIndex(m_window.part<tk::RadioGroup>("RadioGroupДаНет").itemIndex());
    return in;
}

MountLoadResults CalculationPage::shownResults() const
{
    MountLoadResults results;
    for (const ResultField& field : resultFields())
        field.value(results) = m_window.value(field.name);
    return results;
}

void CalculationPage::showResults(const MountLoadResults& results)
{
    MountLoadResults shown = results;
    for (const ResultField& field : resultFields())
        m_window.setValue(field.name, field.value(shown));
}

} // namespace app
