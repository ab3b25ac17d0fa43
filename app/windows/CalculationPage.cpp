/*
 * Moves values between the page's fields and the input and result structures, and runs the
 * calculation between the two. A click commits the open edit, reads the inputs, checks them,
 * switches the view and panels to the results, calculates and writes the result fields.
 */
#include "app/windows/CalculationPage.h"

#include "app/CalculationFields.h"
#include "app/InputValidation.h"
#include "app/MountLoadCalculation.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowParts.h"
#include "app/windows/SceneControl.h"
#include "skin/controls/SkinNumericEdit.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/RadioGroup.h"

namespace app {

// The handlers capture this page, so it must outlive their use by the window.
void CalculationPage::publishHandlers()
{
    using Notify = tk::NotifyEvent::Function;
    m_window.publishHandler("РасчётShow", Notify([this](tk::Persistent*) { showFreeLengths(); }));
    m_window.publishHandler("SpeedButtonРасчитатьClick", Notify([this](tk::Persistent*) { calculate(); }));
}

void CalculationPage::showFreeLengths()
{
    const MainWindowParts& parts = m_window.parts();
    // Only serves to point out which member's field is meant; the lengths come from the catalogue.
    MountLoadInputs in;
    parts.fieldOf(in, in.frontFreeLength).setValue(m_window.catalogue().frontMountLength());
    parts.fieldOf(in, in.rearFreeLength).setValue(m_window.catalogue().rearMountLength());
}

void CalculationPage::calculate()
{
    MainWindow& w = m_window;
    // Comes before any field is read, so that a value still being typed is part of the inputs.
    w.commitEditing();
    const MainWindowParts& parts = w.parts();
    const MountLoadInputs in = inputs();
    // Checked before the guarded block, so a refusal leaves the panels and the 3D view as they
    // were. The steps after it count on refuse not returning.
    if (auto problem = calculationInputProblem(tk::fromWide(parts.userFullName.text()), tk::fromWide(parts.model.text()),
                                               in.distances))
        w.refuse(*problem);

    w.guarded([&] {
        parts.resultPanel.set(true);
        w.scene().loadResultModels();
        w.scene().selectView(SceneView::Results);
        w.scene().showArrowsOf(SceneView::Results);
        parts.inputPanel.panel.hide();

        // Results the calculation does not reach (after a failure, or the gearbox moment
        // without a choice) keep what their fields show.
        MountLoadResults results = shownResults();
        try {
            calculateMountLoads(in, w.catalogue(), results);
        } catch (...) {
            // Shows what was calculated before the failure, then passes the exception on to
            // guarded.
            showResults(results);
            throw;
        }
        showResults(results);
    });
}

MountLoadInputs CalculationPage::inputs() const
{
    const MainWindowParts& parts = m_window.parts();
    MountLoadInputs in;
    // Entry i of the field table and control i of the window's parts belong together, so both must
    // keep the same order. The result fields below follow the same rule.
    for (std::size_t i = 0; i < inputFieldCount; ++i)
        inputFields()[i].value(in) = parts.inputs[i]->value();
    in.gearboxMounts = gearboxMountsFromItemIndex(parts.gearboxMounts.itemIndex());
    return in;
}

MountLoadResults CalculationPage::shownResults() const
{
    MountLoadResults results;
    for (std::size_t i = 0; i < resultFieldCount; ++i)
        resultFields()[i].value(results) = m_window.parts().results[i]->value();
    return results;
}

void CalculationPage::showResults(const MountLoadResults& results)
{
    // A copy, because the table's accessor is applied to a results object that can be changed.
    MountLoadResults shown = results;
    for (std::size_t i = 0; i < resultFieldCount; ++i)
        m_window.parts().results[i]->setValue(resultFields()[i].value(shown));
}

} // namespace app
